#include "catalogue/productos_registro.h"
#include "catalogue/precios_producto.h"
#include "core/datos/cambios.h"
#include "core/datos/conexiones.h"
#include "core/datos/errorbd.h"
#include "core/numeros.h"

#include <QHash>
#include <QVariantList>
#include <cstring>
#include <variant>

namespace productos {
namespace {

// How a box's text becomes the value of its column.
enum class Regla { Texto, Numero, Entero };

// The columns a change writes, in the table's order, and the box that feeds each. The five looked-up
// codes and id_comanda are filled in separately (casilla < 0).
struct Columna {
    const char *nombre;
    int casilla; // Text_datos index, or one of the constants below
    Regla regla;
};
constexpr int kFamilia = -1, kMarca = -2, kTipo = -3, kUnidad = -4, kLugar = -5, kComanda = -6, kExento = -7,
              kPorcentajeA = kCasillaPorcentaje, kUnidadesInd = kCasillaUnidades;

// The number boxes as the window names them, and what their columns take. Costs and prices are never
// negative; the stock may go below 0.
struct CajaNumero {
    const char *columna;
    const char *caja;
    RangoNumero rango;
};
constexpr CajaNumero kCajasNumero[] = {
    {"costo", "Costo/Neto", rango::NoNegativo},
    {"cantidad", "Cantidad", rango::Doble},
    {"cantidad_min", "Cantidad Mínima", rango::Doble},
    {"cant_max", "Cantidad Maxima", rango::Entero},
    {"precio", "P1 Precio de venta sin IVA", rango::NoNegativo},
    {"precio1", "P2 Precio de venta sin IVA", rango::NoNegativo},
    {"precio2", "P3 Precio de venta sin IVA", rango::NoNegativo},
    {"precio3", "P4 Precio de venta sin IVA", rango::NoNegativo},
    {"preciofinal", "P1 Precio con IVA", rango::NoNegativo},
    {"preciofinal2", "P2 Precio con IVA", rango::NoNegativo},
    {"preciofinal3", "P3 Precio con IVA", rango::NoNegativo},
    {"preciofinal4", "P4 Precio con IVA", rango::NoNegativo},
    {"porcentajea", "%  A", rango::Doble},
    {"porcentajeb", "%  B", rango::Doble},
    {"porcentajec", "%  C", rango::Doble},
    {"cantdesca1", "Cant. para Descuento (A, desde)", rango::Doble},
    {"cantdesca2", "Cant. para Descuento (A, hasta)", rango::Doble},
    {"cantdescb1", "Cant. para Descuento (B, desde)", rango::Doble},
    {"cantdescb2", "Cant. para Descuento (B, hasta)", rango::Doble},
    {"cantdescc1", "Cant. para Descuento (C, desde)", rango::Doble},
    {"cantdescc2", "Cant. para Descuento (C, hasta)", rango::Doble},
    {"cantdescd1", "Cant. para Descuento (D, desde)", rango::Doble},
    {"cantdescd2", "Cant. para Descuento (D, hasta)", rango::Doble},
    {"pordes1", "% de descuento (A)", rango::Doble},
    {"pordes2", "% de descuento (B)", rango::Doble},
    {"pordes3", "% de descuento (C)", rango::Doble},
    {"pordes4", "% de descuento (D)", rango::Doble},
    {"und_ind", "Ud.Independiente", rango::Entero},
};

const CajaNumero *cajaNumero(const char *columna)
{
    for (const CajaNumero &c : kCajasNumero)
        if (std::strcmp(c.columna, columna) == 0)
            return &c;
    return nullptr;
}

// What the user calls a column's box, for a change refused because another user changed it too.
QString nombreColumna(const char *columna)
{
    if (const CajaNumero *c = cajaNumero(columna))
        return QString::fromUtf8(c->caja);
    static const QHash<QString, QString> otras = {
        {QStringLiteral("nombre_producto"), QStringLiteral("Nombre")},
        {QStringLiteral("descripcion"), QStringLiteral("Descripción")},
        {QStringLiteral("exento"), QStringLiteral("Exento")},
        {QStringLiteral("cod_categoria"), QStringLiteral("Familia")},
        {QStringLiteral("garantia"), QStringLiteral("Garantía")},
        {QStringLiteral("id_tipoproducto"), QStringLiteral("Tipo de Producto")},
        {QStringLiteral("id_marca"), QStringLiteral("Marca")},
        {QStringLiteral("ubicacion"), QStringLiteral("Ubicación")},
        {QStringLiteral("cod_tipounidad"), QStringLiteral("Unidad")},
        {QStringLiteral("id_comanda"), QStringLiteral("Comanda")},
        {QStringLiteral("id_lugarcomanda"), QStringLiteral("Lugar de la Comanda")},
    };
    return otras.value(QString::fromLatin1(columna), QString::fromLatin1(columna));
}

constexpr Columna kColumnas[] = {
    {"nombre_producto", 1, Regla::Texto},
    {"descripcion", 2, Regla::Texto},
    {"costo", 3, Regla::Numero},
    {"cantidad", 5, Regla::Numero},
    {"cantidad_min", 6, Regla::Numero},
    {"cant_max", 7, Regla::Entero},
    {"exento", kExento, Regla::Texto},
    {"precio", 9, Regla::Numero},
    {"precio1", 11, Regla::Numero},
    {"precio2", 13, Regla::Numero},
    {"precio3", 15, Regla::Numero},
    {"cod_categoria", kFamilia, Regla::Entero},
    {"garantia", 4, Regla::Texto},
    {"preciofinal", 8, Regla::Numero},
    {"preciofinal2", 10, Regla::Numero},
    {"preciofinal3", 12, Regla::Numero},
    {"preciofinal4", 14, Regla::Numero},
    {"id_tipoproducto", kTipo, Regla::Entero},
    {"porcentajea", kPorcentajeA, Regla::Numero},
    {"porcentajeb", kPorcentajeA - 1, Regla::Numero},
    {"porcentajec", kPorcentajeA - 2, Regla::Numero},
    {"cantdesca1", 16, Regla::Numero},
    {"cantdesca2", 17, Regla::Numero},
    {"cantdescb1", 18, Regla::Numero},
    {"cantdescb2", 19, Regla::Numero},
    {"cantdescc1", 20, Regla::Numero},
    {"cantdescc2", 21, Regla::Numero},
    {"cantdescd1", 22, Regla::Numero},
    {"cantdescd2", 23, Regla::Numero},
    {"pordes1", 24, Regla::Numero},
    {"pordes2", 25, Regla::Numero},
    {"pordes3", 26, Regla::Numero},
    {"pordes4", 27, Regla::Numero},
    {"id_marca", kMarca, Regla::Entero},
    {"ubicacion", 28, Regla::Texto},
    {"und_ind", kUnidadesInd, Regla::Entero},
    {"cod_tipounidad", kUnidad, Regla::Entero},
    {"id_comanda", kComanda, Regla::Entero},
    {"id_lugarcomanda", kLugar, Regla::Entero},
};

// The code of the row whose name column holds the text; nothing when no row has it. Table and column
// names are the program's own.
std::optional<QVariant> codigoPorNombre(const char *tabla, const char *nombre, const char *codigo, const QString &texto)
{
    Recordset rs = Consultar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(codigo), QLatin1String(tabla), QLatin1String(nombre)),
        {texto});
    if (rs.eof())
        return std::nullopt;
    return rs.valor(QLatin1String(codigo));
}

// The name of the row that has the code; empty when none has it.
QString nombrePorCodigo(const char *tabla, const char *nombre, const char *codigo, const QVariant &valor)
{
    Recordset rs = Consultar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(nombre), QLatin1String(tabla), QLatin1String(codigo)),
        {valor});
    return rs.eof() ? QString() : rs.texto(QLatin1String(nombre));
}

QString textoDe(const Casillas &c, int casilla)
{
    if (casilla >= 0)
        return c.datos[casilla];
    if (casilla == kExento)
        return c.exento;
    if (casilla == kUnidadesInd)
        return c.unidadesIndividuales;
    if (casilla <= kPorcentajeA && casilla > kPorcentajeA - 3)
        return c.porcentaje[kPorcentajeA - casilla];
    return {};
}

QVariant valorDe(const Casillas &c, const Codigos &k, const Columna &col)
{
    switch (col.casilla) {
    case kFamilia: return k.familia;
    case kMarca: return k.marca;
    case kTipo: return k.tipo;
    case kUnidad: return k.unidad;
    case kLugar: return k.lugar;
    case kComanda: return c.comanda == QStringLiteral("SI") ? 1 : 0;
    default: break;
    }
    const QString texto = textoDe(c, col.casilla);
    if (col.regla == Regla::Texto)
        return texto;
    // numbers are read as people type them, checked beforehand by numeroRechazado; an empty box is 0
    const double v = LeerTecleado(texto).valor;
    return col.regla == Regla::Entero ? QVariant(qint64(v)) : QVariant(v);
}
}

namespace {
// Whether the box of that column holds what was shown: a list by the name picked, the rest by the
// value its rule reads.
bool sinCambio(const Casillas &c, const Casillas &mostradas, const Codigos &k, const Columna &col)
{
    switch (col.casilla) {
    case kFamilia: return c.familia == mostradas.familia;
    case kMarca: return c.marca == mostradas.marca;
    case kTipo: return c.tipo == mostradas.tipo;
    case kUnidad: return c.unidad == mostradas.unidad;
    case kLugar: return c.lugarComanda == mostradas.lugarComanda;
    default: return valorDe(c, k, col) == valorDe(mostradas, k, col);
    }
}
}

std::optional<NumeroRechazado> numeroRechazado(const Casillas &c)
{
    for (const Columna &col : kColumnas) {
        const CajaNumero *caja = cajaNumero(col.nombre);
        if (!caja)
            continue;
        const NumeroTecleado n = LeerTecleado(textoDe(c, col.casilla), caja->rango);
        if (!n.ok())
            return NumeroRechazado{col.casilla, MensajeNumero(n, QString::fromUtf8(caja->caja), caja->rango)};
    }
    return std::nullopt;
}

int largoMaximo(int casilla)
{
    switch (casilla) {
    case 0: return 44;
    case 1: return 100;
    case 2: return 449;
    case 4: return 15;
    case 28: return 25;
    default: return 32767;
    }
}

std::variant<Codigos, Falta> buscarCodigos(const Casillas &c)
{
    auto familia = codigoPorNombre("categoria", "categoria", "cod_categoria", c.familia);
    if (!familia)
        return Falta::Familia;
    auto marca = codigoPorNombre("marcas", "marca", "id_marca", c.marca);
    if (!marca)
        return Falta::Marca;
    auto tipo = codigoPorNombre("tipo_producto", "tipoproducto", "id_tipoproducto", c.tipo);
    if (!tipo)
        return Falta::Tipo;
    auto unidad = codigoPorNombre("tipo_unidad", "unidad", "cod_tipounidad", c.unidad);
    if (!unidad)
        return Falta::Unidad;
    auto lugar = codigoPorNombre("lugarcomanda", "lugar", "id_lugarcomanda", c.lugarComanda);
    if (!lugar)
        return Falta::LugarComanda;
    return Codigos{*familia, *marca, *tipo, *unidad, *lugar};
}

bool codigoRepetido(const QString &codigo)
{
    return !Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto = ?"), {codigo.trimmed()}).eof();
}

void insertar(const Casillas &c, const Codigos &k, const std::optional<QByteArray> &foto)
{
    QString columnas = QStringLiteral("cod_producto, foto");
    QString marcas = QStringLiteral("?, ?");
    QVariantList valores{c.codigo(), foto ? QVariant(*foto) : QVariant(QByteArray(""))};
    for (const Columna &col : kColumnas) {
        columnas += QStringLiteral(", ") + QLatin1String(col.nombre);
        marcas += QStringLiteral(", ?");
        valores << valorDe(c, k, col);
    }
    // the row and its picture go in one statement: a product is never left stored without the picture
    // the user was told was saved with it
    Ejecutar(QStringLiteral("INSERT INTO productos (%1) VALUES (%2)").arg(columnas, marcas), valores);
}

qint64 actualizar(const Casillas &c, const Codigos &k, qint64 id, const std::optional<QByteArray> &foto,
                  const std::optional<Casillas> &mostradas, const QVariantMap &leidos)
{
    EdicionRegistro e;
    e.tabla = QStringLiteral("productos");
    e.columnaClave = QStringLiteral("id_producto");
    e.clave = id;
    e.leidos = leidos;
    for (const Columna &col : kColumnas) {
        const QString nombre = QLatin1String(col.nombre);
        e.nombres.insert(nombre, nombreColumna(col.nombre));
        // a box the user left as shown is not written: another user may have changed it meanwhile
        if (mostradas && sinCambio(c, *mostradas, k, col))
            continue;
        const QVariant valor = valorDe(c, k, col);
        if (mostradas && (col.casilla == 5 || col.casilla == kUnidadesInd)) {
            // the shown text read by the same rule as the box's
            const QVariant mostradoValor = valorDe(*mostradas, k, col);
            e.sumar.insert(nombre,
                           col.regla == Regla::Entero ? QVariant(valor.toLongLong() - mostradoValor.toLongLong())
                                                      : QVariant(valor.toDouble() - mostradoValor.toDouble()));
            continue;
        }
        e.ahora.insert(nombre, valor);
    }
    if (foto)
        e.siempre.insert(QStringLiteral("foto"), *foto);
    return escribirEdicion(e);
}

namespace {
// The lines of open sales and open tables that name the product: they are billed from it. `bloquear`
// reads them locking, so lines written just now are seen.
bool enVentaAbierta(const QString &codigo, bool bloquear)
{
    const QString cierre = bloquear ? QStringLiteral(" LIMIT 1 LOCK IN SHARE MODE") : QStringLiteral(" LIMIT 1");
    return !Consultar(QStringLiteral("SELECT 1 AS x FROM ventasmesas WHERE cod_producto = ?") + cierre, {codigo}).eof()
        || !Consultar(QStringLiteral("SELECT 1 AS x FROM temp_venta WHERE id_producto = ?") + cierre, {codigo}).eof();
}
} // namespace

bool enVentaAbierta(const QString &codigo) { return enVentaAbierta(codigo, false); }

qint64 eliminar(qint64 id)
{
    Transaccion t;
    const Recordset fila = Consultar(QStringLiteral("SELECT cod_producto FROM productos WHERE id_producto = ? FOR UPDATE"), {id});
    if (fila.eof())
        return 0;
    // rows left behind would be taken up by the next product saved under the same code: its components,
    // its promotion price
    const QString codigo = fila.texto(QStringLiteral("cod_producto"));
    // after the product row is locked: a dish being written waits for that row, which its stock moves
    // on, and finds the product gone, so it is priced again
    if (enVentaAbierta(codigo, true))
        throw ErrorBD(kEnVentaAbierta);
    Ejecutar(QStringLiteral("DELETE FROM productos_compuestos WHERE cod_producto_ma = ?"), {codigo});
    Ejecutar(QStringLiteral("DELETE FROM promociones WHERE cod_producto = ?"), {codigo});
    const qint64 filas = Ejecutar(QStringLiteral("DELETE FROM productos WHERE id_producto = ?"), {id}).filasAfectadas();
    t.confirmar();
    return filas;
}

Casillas leer(const Recordset &fila)
{
    Casillas c;
    c.datos[0] = fila.texto(QStringLiteral("cod_producto"));
    for (const Columna &col : kColumnas) {
        const QString nombre = QLatin1String(col.nombre);
        QString *destino = nullptr;
        if (col.casilla >= 0)
            destino = &c.datos[col.casilla];
        else if (col.casilla == kExento)
            destino = &c.exento;
        else if (col.casilla == kUnidadesInd)
            destino = &c.unidadesIndividuales;
        else if (col.casilla <= kPorcentajeA && col.casilla > kPorcentajeA - 3)
            destino = &c.porcentaje[kPorcentajeA - col.casilla];
        if (destino)
            *destino = col.regla == Regla::Texto ? fila.texto(nombre) : precios::TextoNumero(fila.numero(nombre));
    }
    c.familia = nombrePorCodigo("categoria", "categoria", "cod_categoria", fila.entero(QStringLiteral("cod_categoria")));
    c.marca = nombrePorCodigo("marcas", "marca", "id_marca", fila.valor(QStringLiteral("id_marca")));
    c.tipo = nombrePorCodigo("tipo_producto", "tipoproducto", "id_tipoproducto", fila.valor(QStringLiteral("id_tipoproducto")));
    c.unidad = nombrePorCodigo("tipo_unidad", "unidad", "cod_tipounidad", fila.valor(QStringLiteral("cod_tipounidad")));
    c.lugarComanda = nombrePorCodigo("lugarcomanda", "lugar", "id_lugarcomanda", fila.valor(QStringLiteral("id_lugarcomanda")));
    c.comanda = fila.entero(QStringLiteral("id_comanda")) == 1 ? QStringLiteral("SI") : QStringLiteral("NO");
    return c;
}

QByteArray foto(const Recordset &fila) { return fila.valor(QStringLiteral("foto")).toByteArray(); }

Recordset porId(qint64 id) { return Consultar(QStringLiteral("SELECT * FROM productos WHERE id_producto = ?"), {id}); }

Recordset paraNavegar(qint64 id)
{
    return Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE id_producto = ?"), {id});
}

Recordset vecino(Hacia hacia, qint64 id)
{
    switch (hacia) {
    case Hacia::Primero: return Consultar(QStringLiteral("SELECT id_producto FROM productos ORDER BY id_producto LIMIT 1"));
    case Hacia::Ultimo: return Consultar(QStringLiteral("SELECT id_producto FROM productos ORDER BY id_producto DESC LIMIT 1"));
    case Hacia::Proximo:
        return Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE id_producto > ? ORDER BY id_producto LIMIT 1"),
                         {id});
    case Hacia::Previo:
        return Consultar(
            QStringLiteral("SELECT id_producto FROM productos WHERE id_producto < ? ORDER BY id_producto DESC LIMIT 1"), {id});
    }
    return {};
}

std::optional<qint64> idDeCodigo(const QString &codigo)
{
    Recordset rs = Consultar(QStringLiteral("SELECT id_producto FROM productos WHERE cod_producto = ?"), {codigo.trimmed()});
    if (rs.eof())
        return std::nullopt;
    return rs.entero(QStringLiteral("id_producto"));
}
}
