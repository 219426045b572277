#include "catalogue/produccion.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/sesion.h"
#include "core/textos.h"
#include "core/ventanas.h"
#include "documentos/existencias.h"
#include "documentos/transacciones.h"

#include <map>

namespace produccion {
namespace {
const QString kCon = QString::fromLatin1(conexiones::cnLocal);
const QString kStaging = QStringLiteral("rpt_eproductosterminados");
constexpr int kReporteOrden = 10;

Recordset sql(const QString &texto, const QVariantList &valores = {})
{
    return conexiones::ejecutar(kCon, texto, valores, false);
}

// The products that carry the final product's name, the first stored first. Found by name once, then
// moved by their own key, so a production never holds more of the catalogue than it changes.
QStringList productosLlamados(const QString &nombre)
{
    QStringList codigos;
    for (Recordset r = sql(QStringLiteral("SELECT cod_producto FROM productos WHERE nombre_producto = ? ORDER BY id_producto"),
                           {nombre});
         !r.eof(); r.MoveNext())
        codigos << r.texto(QStringLiteral("cod_producto"));
    return codigos;
}

// Raw materials out, products in. Each raw material once and in code order, so two productions that
// share materials wait for each other rather than deadlock.
void mover(const std::map<QString, double> &consumo, const QStringList &productos, double cantidad)
{
    for (const auto &[codigo, q] : consumo)
        sql(QStringLiteral("UPDATE productos_fabrica SET cantidad = cantidad - ? WHERE cod_productof = ?"), {q, codigo});
    QVector<existencias::Movimiento> entradas;
    for (const QString &c : productos)
        entradas.append({c, cantidad, 0, false});
    existencias::Mover(entradas, existencias::Sentido::Entrada, kCon);
}
} // namespace

std::optional<double> CantidadTecleada(const QString &texto, const QString &caja)
{
    const NumeroTecleado q = LeerTecleado(texto);
    if (q.ok())
        return q.valor;
    dialogos::mensaje(MensajeNumero(q, caja), QString(), dialogos::Icono::Error);
    return std::nullopt;
}

QString MensajeSinProducto(const QString &nombre)
{
    return QStringLiteral("No hay ningún producto llamado «%1»: no se movió el inventario.").arg(nombre);
}

QString MensajeSinReceta(const QString &nombre)
{
    return QStringLiteral("No hay ninguna receta de «%1»: no se movió el inventario.").arg(nombre);
}

QString MensajeSinCantidadFinal(const QString &nombre)
{
    return QStringLiteral("La receta de «%1» no indica cuántas unidades produce (cantidad final mayor que 0): "
                          "no se movió el inventario.")
        .arg(nombre);
}

Corrida Correr(double cantidad, const QString &nombreFinal)
{
    return transacciones::ConReintentos([&] {
        Transaccion t(kCon);
        Corrida c;
        const QStringList productos = productosLlamados(nombreFinal);
        if (productos.isEmpty()) {
            c.resultado = Resultado::SinProducto;
            return c;
        }
        std::map<QString, double> consumo;
        for (Recordset r = sql(QStringLiteral("SELECT nombre, id_productof, cantidad FROM temp_eproductosterminados "
                                              "ORDER BY id_productot"));
             !r.eof(); r.MoveNext()) {
            const Linea l{r.texto(QStringLiteral("nombre")), r.texto(QStringLiteral("id_productof")),
                          cantidad * r.numero(QStringLiteral("cantidad"))};
            consumo[l.codigo] += l.necesaria;
            c.lineas.append(l);
        }
        // an empty list makes nothing
        if (!c.lineas.isEmpty())
            mover(consumo, productos, cantidad);
        t.confirmar();
        return c;
    });
}

void CorrerDesdeLista(const QString &nombreFinal)
{
    bool cancelado = false;
    const QString texto = dialogos::entrada(QStringLiteral("Ingrese la cantidad  a producir "), QStringLiteral("Impresión"),
                                            QString(), &cancelado);
    if (cancelado || texto.trimmed().isEmpty())
        return;
    const auto cantidad = CantidadTecleada(texto, QStringLiteral("Ingrese la cantidad  a producir"));
    if (!cantidad)
        return;
    if (!dialogos::pregunta(QStringLiteral(" ¿Esta seguro de producir este producto?"), QStringLiteral("confirmar"),
                            dialogos::Icono::Pregunta))
        return;
    const Corrida c = Correr(*cantidad, nombreFinal);
    if (c.resultado == Resultado::SinProducto) {
        dialogos::mensaje(MensajeSinProducto(nombreFinal), kTituloProduccion, dialogos::Icono::Advertencia);
        return;
    }
    if (!c.lineas.isEmpty())
        dialogos::mensaje(QStringLiteral("El producto ha sido agregado con éxito"), QStringLiteral("Proceso Exitoso"),
                          dialogos::Icono::Informacion);
    ImprimirOrden(c.lineas, nombreFinal, *cantidad);
}

Resultado ProducirReceta(const QString &nombreFinal, double cantidad)
{
    return transacciones::ConReintentos([&] {
        Transaccion t(kCon);
        // several recipes may carry one name: the first one stored is the one made
        const Recordset primera = sql(QStringLiteral("SELECT MIN(numero) AS numero FROM productos_terminados WHERE nombre = ?"),
                                      {nombreFinal});
        if (primera.eof() || primera.valor(QStringLiteral("numero")).isNull())
            return Resultado::SinReceta;
        std::map<QString, double> consumo;
        for (Recordset r = sql(QStringLiteral("SELECT id_productof, cantidad, cantidadfinal FROM productos_terminados "
                                              "WHERE numero = ? AND nombre = ? ORDER BY id_productot"),
                               {primera.entero(QStringLiteral("numero")), nombreFinal});
             !r.eof(); r.MoveNext()) {
            const double hace = r.numero(QStringLiteral("cantidadfinal"));
            if (!(hace > 0))
                return Resultado::SinCantidadFinal;
            consumo[r.texto(QStringLiteral("id_productof"))] += r.numero(QStringLiteral("cantidad")) * cantidad / hace;
        }
        const QStringList productos = productosLlamados(nombreFinal);
        if (productos.isEmpty())
            return Resultado::SinProducto;
        mover(consumo, productos, cantidad);
        const QDateTime ahora = reloj::ahora();
        sql(QStringLiteral("INSERT INTO produccion (id_produccion, cod_producto, cantidad, fecha, id_usuario, hora) "
                           "VALUES (NULL, ?, ?, ?, ?, ?)"),
            {productos.first(), cantidad, ahora.date(), sesion().IdUsuario.toLongLong(),
             ahora.time().toString(QStringLiteral("HH:mm"))});
        t.confirmar();
        return Resultado::Hecho;
    });
}

Recordset NombresDeRecetas(const QString &texto)
{
    return sql(QStringLiteral("SELECT DISTINCT nombre FROM productos_terminados WHERE nombre LIKE ? ORDER BY nombre"),
               {PatronLike(texto)});
}

bool ProducirDesdeVentana(const QString &nombreFinal, const QString &texto)
{
    // an empty box is a production of 0, recorded as such
    const auto cantidad = CantidadTecleada(texto, QStringLiteral("Cantidad"));
    if (!cantidad)
        return false;
    if (!dialogos::pregunta(kPreguntaProducir, QStringLiteral("confirmar"), dialogos::Icono::Pregunta))
        return false;
    switch (ProducirReceta(nombreFinal, *cantidad)) {
    case Resultado::Hecho:
        dialogos::mensaje(kProduccionCreada, kTituloProduccion, dialogos::Icono::Informacion);
        return true;
    case Resultado::SinProducto:
        dialogos::mensaje(MensajeSinProducto(nombreFinal), kTituloProduccion, dialogos::Icono::Advertencia);
        return false;
    case Resultado::SinCantidadFinal:
        dialogos::mensaje(MensajeSinCantidadFinal(nombreFinal), kTituloProduccion, dialogos::Icono::Advertencia);
        return false;
    case Resultado::SinReceta:
        // nothing picked, or its recipes deleted since the pick
        dialogos::mensaje(MensajeSinReceta(nombreFinal), kTituloProduccion, dialogos::Icono::Advertencia);
        return false;
    }
    return false;
}

void ImprimirOrden(const QVector<Linea> &lineas, const QString &nombreFinal, double cantidad)
{
    const QString usuario = sesion().IdUsuario;
    BloqueoServidor bloqueo(kStaging);
    {
        Transaccion t(QString::fromLatin1(conexiones::cnLocal2));
        EjecutarAux(QStringLiteral("DELETE FROM rpt_eproductosterminados WHERE usuario = ?"), {usuario});
        for (const Linea &l : lineas)
            EjecutarAux(QStringLiteral("INSERT INTO rpt_eproductosterminados (id_productotrpt, nombre, id_productof, cantidad, "
                                       "nombrepf, fecha, usuario, cantidadfinal) VALUES (0, ?, ?, ?, ?, ?, ?, ?)"),
                        {l.nombre, l.codigo, l.necesaria, nombreFinal, reloj::hoy(), usuario, cantidad});
        t.confirmar();
    }
    Form_Reportes::PasarParametros(sesion().NombreUsuario, 0);
    sesion().NumeroReporte = kReporteOrden;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}
} // namespace produccion
