/*
 * Keeps one copy in memory of the configuration row, tells windows when it changes, and writes
 * their edits back. AbrirConfiguracion reads the row, replaces the copy and runs the registered
 * appliers if something differs. Sales go through ConfiguracionDeVenta, which reuses the copy
 * until a write or CaducarConfiguracionDeVenta marks it stale. Single settings are saved by a
 * direct UPDATE, while windows that show several pass the values they displayed along with the new
 * ones. Most saves then read the row again, so the appliers also hear of this program's own
 * changes.
 */
#include "core/configuracion.h"
#include "core/datos/cambios.h"
#include "core/numeros.h"

#include <QDebug>
#include <QPointer>
#include <vector>

namespace {
DatosConfiguracion &vigente()
{
    static DatosConfiguracion c;
    return c;
}

// Whether vigente() may serve the sale in hand as it is (ConfiguracionDeVenta).
bool g_deVenta = false;

// The QPointer turns null when the owner is destroyed, which is how an applier ends: there is no
// call to unregister one.
struct Aplicador {
    QPointer<QObject> dueno;
    std::function<void(const DatosConfiguracion &)> aplicar;
};
std::vector<Aplicador> &aplicadores()
{
    static std::vector<Aplicador> a;
    return a;
}

void aplicarCambio()
{
    // a copy: an applier may close a window, and with it another applier
    auto &lista = aplicadores();
    // Drops the appliers whose owners are gone, so the list does not grow with each window opened
    // and closed.
    std::erase_if(lista, [](const Aplicador &a) { return a.dueno.isNull(); });
    const std::vector<Aplicador> copia = lista;
    for (const Aplicador &a : copia) {
        // Tested again for each entry, because an applier run earlier in this loop may have
        // destroyed this one's owner after the copy was made.
        if (a.dueno.isNull())
            continue;
        // the row is stored: a window that cannot show it does not make the save look failed
        try {
            a.aplicar(vigente());
        } catch (const std::exception &e) {
            qWarning().noquote() << "configuración no aplicada:" << QString::fromLocal8Bit(e.what());
        }
    }
}

// After a write of this program: the shared row as stored from now on.
bool releerTrasGuardar(bool guardado)
{
    if (!guardado)
        return false;
    try {
        // If this read fails, g_deVenta is still false from the write before it, so the next
        // ConfiguracionDeVenta tries the read again. The caller still gets true, since the row was
        // stored.
        AbrirConfiguracion();
    } catch (const ErrorBD &e) {
        qWarning().noquote() << "configuración guardada y no releída:" << e.mensaje();
    }
    return true;
}

// One UPDATE of the row; the count of rows it matched. The sale's copy goes stale even when the
// transaction around it rolls back: a read too many, never a value the row no longer has.
bool actualizar(const QString &asignaciones, const QVariantList &valores)
{
    // Cleared before the statement runs, so the copy is stale even if Ejecutar throws.
    g_deVenta = false;
    // There is no WHERE: the value goes into whatever rows the table has, among them the one
    // LeerConfiguracion picks. An empty table gives 0 and so false.
    return Ejecutar(QStringLiteral("UPDATE configuracion SET ") + asignaciones, valores).filasAfectadas() > 0;
}
}

// Reads the row with the lowest id through the connection `con` and touches no shared state, so it
// can be called without disturbing the copy or the appliers. A new setting needs its column in the
// SELECT as well as its assignment below.
DatosConfiguracion LeerConfiguracion(const QString &con)
{
    const Recordset r = ConsultarEn(
        con,
        QStringLiteral("SELECT por_iva, valor_divisa, modo_venta, igtf, por_igtf, trama_igtf, dato1, por_m, max_desc, "
                       "cantdesc, cantdesc2, cantdesc3, pordesc1, pordesc2, pordesc3, empresa, rif, direccion, telefonos, "
                       "id_maquinafiscal, variasimpresoras, puerto, puertowindows, impresion, tamletra, impresoraw, "
                       "pclaverest, dato3, agregarnota, cobrarfacturas, cobrarpedidos, cobrarne, mostrardivisa, "
                       "mostrarmarca, activar_fiscal, activarverpc, admin_mv, tiposistema, activarbusprom, "
                       "activarfamiliasver FROM configuracion ORDER BY id LIMIT 1"));
    DatosConfiguracion c;
    // With no row the caller gets the defaults, and `existe` is not set to true;
    // AbrirFilaConfiguracion turns that into an error.
    if (r.eof())
        return c;
    const auto entero = [&r](const char *columna) { return int(r.entero(QString::fromLatin1(columna))); };
    const auto texto = [&r](const char *columna) { return r.texto(QString::fromLatin1(columna)); };
    const auto numero = [&r](const char *columna) { return r.numero(QString::fromLatin1(columna)); };
    c.existe = true;
    c.porIva = numero("por_iva");
    c.tasa = numero("valor_divisa");
    c.modoVenta = entero("modo_venta");
    c.igtf = entero("igtf");
    c.porIgtf = numero("por_igtf");
    c.tramaIgtf = entero("trama_igtf");
    c.dato1 = texto("dato1");
    c.porMesonero = numero("por_m");
    c.maxDescuento = numero("max_desc");
    // The two lists run in parallel, and the first quantity column carries no number: cantdesc
    // goes with pordesc1, cantdesc2 with pordesc2, cantdesc3 with pordesc3.
    const char *cantidades[3] = {"cantdesc", "cantdesc2", "cantdesc3"};
    const char *porcentajes[3] = {"pordesc1", "pordesc2", "pordesc3"};
    for (int i = 0; i < 3; ++i) {
        c.cantidadesDescuento[i] = entero(cantidades[i]);
        c.porcentajesDescuento[i] = numero(porcentajes[i]);
    }
    c.empresa = texto("empresa");
    c.rif = texto("rif");
    c.direccion = texto("direccion");
    c.telefonos = texto("telefonos");
    c.serialImpresora = texto("id_maquinafiscal");
    c.variasImpresoras = entero("variasimpresoras");
    c.puerto = texto("puerto");
    c.puertoWindows = texto("puertowindows");
    c.impresion = entero("impresion");
    c.tamLetra = entero("tamletra");
    c.impresoraPrincipal = texto("impresoraw");
    // Some columns hold something other than their names say: pclaverest is the kitchen printer
    // and dato3 the bar printer, just as dato1 holds the flag GuardarMesonero writes. kEscritas
    // must keep the same pairs, or a save would land in another setting.
    c.impresoraCocina = texto("pclaverest");
    c.impresoraBarra = texto("dato3");
    c.agregarNota = entero("agregarnota");
    c.cobrarFacturas = entero("cobrarfacturas");
    c.cobrarPedidos = entero("cobrarpedidos");
    c.cobrarNe = entero("cobrarne");
    c.mostrarDivisa = entero("mostrardivisa");
    c.mostrarMarca = entero("mostrarmarca");
    c.activarFiscal = entero("activar_fiscal");
    c.activarVerPc = entero("activarverpc");
    c.adminMv = entero("admin_mv");
    c.tipoSistema = entero("tiposistema");
    c.activarBusProm = entero("activarbusprom");
    c.activarFamiliasVer = entero("activarfamiliasver");
    return c;
}

const DatosConfiguracion &AbrirConfiguracion()
{
    // read before it replaces anything: a failed read leaves every window the last good row
    DatosConfiguracion leida = LeerConfiguracion();
    // Compared before the move below overwrites the old values. A field that the comparison of
    // DatosConfiguracion left out could change without any applier being told.
    const bool cambio = !(leida == vigente());
    vigente() = std::move(leida);
    // Set before the appliers run, so one that asks for ConfiguracionDeVenta is served from the
    // new copy without another query. Without a row it stays false, and each sale looks again.
    g_deVenta = vigente().existe;
    if (cambio)
        aplicarCambio();
    return vigente();
}

// Only registers: `aplicar` first runs at the next change, so a window must show the current
// values itself when it opens. A null owner would be dropped at that change without being called,
// and registering twice runs the applier twice.
void AlCambiarConfiguracion(QObject *dueno, std::function<void(const DatosConfiguracion &)> aplicar)
{
    aplicadores().push_back({dueno, std::move(aplicar)});
}

// Gives the copy without reading the database. The reference follows later reads, so a caller that
// needs the values as they were shown must keep its own copy.
const DatosConfiguracion &ConfiguracionVigente() { return vigente(); }

const DatosConfiguracion &AbrirFilaConfiguracion()
{
    const DatosConfiguracion &c = AbrirConfiguracion();
    // By now the shared copy already holds the defaults and the appliers have been told, so the
    // exception stops the caller but does not bring back the earlier row.
    if (!c.existe)
        throw ErrorBD(QStringLiteral("No hay fila de configuración."), QStringLiteral("TQ"));
    return c;
}

// Queries only when the copy is stale, so the repeated calls of one sale cost a single read.
// Throws like AbrirFilaConfiguracion when that read finds no row.
const DatosConfiguracion &ConfiguracionDeVenta()
{
    if (!g_deVenta)
        return AbrirFilaConfiguracion();
    return vigente();
}

void CaducarConfiguracionDeVenta() { g_deVenta = false; }

std::optional<double> LeerTasaTecleada(const QString &texto)
{
    const std::optional<double> v = LeerNumeroEstricto(texto);
    // Written as !(v > 0) rather than v <= 0 so that NaN is refused along with zero and negatives:
    // every comparison with NaN is false.
    if (!v || !(*v > 0))
        return std::nullopt;
    return v;
}

bool GuardarTasa(double tasa) { return releerTrasGuardar(actualizar(QStringLiteral("valor_divisa = ?"), {tasa})); }

// Does not read the row again: ConfiguracionVigente keeps the earlier percentage and no applier
// runs until the next AbrirConfiguracion. A sale does get the new one, because actualizar marked
// its copy stale.
bool GuardarPorIva(double porIva) { return actualizar(QStringLiteral("por_iva = ?"), {porIva}); }

bool GuardarMesonero(bool activo)
{
    // dato1 is a text column to this program, hence "1" and "0" as texts where the two switches
    // below store integers.
    return releerTrasGuardar(actualizar(QStringLiteral("dato1 = ?"), {activo ? QStringLiteral("1") : QStringLiteral("0")}));
}

bool GuardarBusquedaPromociones(bool activa)
{
    return releerTrasGuardar(actualizar(QStringLiteral("activarbusprom = ?"), {activa ? 1 : 0}));
}

bool GuardarVerFamilias(bool activa)
{
    return releerTrasGuardar(actualizar(QStringLiteral("activarfamiliasver = ?"), {activa ? 1 : 0}));
}

namespace {
// The settings the windows that show several of them write, by column, with what the user calls each.
struct ColumnaEscrita {
    const char *columna;
    const char *nombre;
    QVariant (*valor)(const DatosConfiguracion &c);
};
// guardarCambiados finds columns only through this table: a name asked for there but absent here
// is skipped without an error, and its setting is not saved. The names hold accented letters and
// are read as UTF-8.
const ColumnaEscrita kEscritas[] = {
    {"puerto", "Puerto fiscal", [](const DatosConfiguracion &c) { return QVariant(c.puerto); }},
    {"impresion", "Imprimir tickets", [](const DatosConfiguracion &c) { return QVariant(c.impresion); }},
    {"puertowindows", "Puerto de tickets", [](const DatosConfiguracion &c) { return QVariant(c.puertoWindows); }},
    {"tamletra", "Tamaño de letra", [](const DatosConfiguracion &c) { return QVariant(c.tamLetra); }},
    {"impresoraw", "Impresora principal", [](const DatosConfiguracion &c) { return QVariant(c.impresoraPrincipal); }},
    {"pclaverest", "Impresora de cocina", [](const DatosConfiguracion &c) { return QVariant(c.impresoraCocina); }},
    {"dato3", "Impresora de barra", [](const DatosConfiguracion &c) { return QVariant(c.impresoraBarra); }},
    {"agregarnota", "Agregar nota", [](const DatosConfiguracion &c) { return QVariant(c.agregarNota); }},
    {"cobrarpedidos", "Cobrar pedidos", [](const DatosConfiguracion &c) { return QVariant(c.cobrarPedidos); }},
    {"cobrarfacturas", "Cobrar facturas", [](const DatosConfiguracion &c) { return QVariant(c.cobrarFacturas); }},
    {"igtf", "IGTF", [](const DatosConfiguracion &c) { return QVariant(c.igtf); }},
    {"mostrarmarca", "Mostrar marca", [](const DatosConfiguracion &c) { return QVariant(c.mostrarMarca); }},
    {"cobrarne", "Cobrar notas de entrega", [](const DatosConfiguracion &c) { return QVariant(c.cobrarNe); }},
    {"mostrardivisa", "Mostrar divisa", [](const DatosConfiguracion &c) { return QVariant(c.mostrarDivisa); }},
    {"activarverpc", "Activar ver PC", [](const DatosConfiguracion &c) { return QVariant(c.activarVerPc); }},
    {"admin_mv", "Administrar modificar venta", [](const DatosConfiguracion &c) { return QVariant(c.adminMv); }},
    {"activar_fiscal", "Activar impresora fiscal", [](const DatosConfiguracion &c) { return QVariant(c.activarFiscal); }},
    {"tiposistema", "Tipo de Sistema", [](const DatosConfiguracion &c) { return QVariant(c.tipoSistema); }},
    {"id_maquinafiscal", "Referencia de la impresora", [](const DatosConfiguracion &c) { return QVariant(c.serialImpresora); }},
    {"trama_igtf", "Trama IGTF", [](const DatosConfiguracion &c) { return QVariant(c.tramaIgtf); }},
    {"variasimpresoras", "Multiples Impresoras", [](const DatosConfiguracion &c) { return QVariant(c.variasImpresoras); }},
};

// The columns of `columnas` that the user changed from `mostrada` to `ahora`, written through the one
// guarded write of a shared row, then the shared row read again.
bool guardarCambiados(const DatosConfiguracion &mostrada, const DatosConfiguracion &ahora, const QStringList &columnas,
                      const QVariantMap &siempre = {})
{
    g_deVenta = false;
    // The same order and limit as LeerConfiguracion, so the edit is keyed to the very row whose
    // values the window showed.
    const Recordset fila = Consultar(QStringLiteral("SELECT id FROM configuracion ORDER BY id LIMIT 1"));
    if (fila.eof())
        return false;
    EdicionRegistro e;
    e.tabla = QStringLiteral("configuracion");
    e.columnaClave = QStringLiteral("id");
    e.clave = fila.valor(QStringLiteral("id"));
    for (const ColumnaEscrita &c : kEscritas) {
        const QString columna = QString::fromLatin1(c.columna);
        if (!columnas.contains(columna))
            continue;
        // Both values go in under the same column name, so escribirEdicion can tell what the user
        // changed from what was merely on display. If `mostrada` were read afresh instead of being
        // what the window showed, that difference would be lost.
        e.mostrados.insert(columna, c.valor(mostrada));
        e.ahora.insert(columna, c.valor(ahora));
        e.nombres.insert(columna, QString::fromUtf8(c.nombre));
    }
    e.siempre = siempre;
    // A count of 0 returns false and skips the new read, leaving the shared copy as it was but
    // stale for sales.
    return releerTrasGuardar(escribirEdicion(e) > 0);
}
} // namespace

bool GuardarPuertoFiscal(const DatosConfiguracion &mostrada, const QString &puerto)
{
    // Starts from what was shown so that the port is the one value that can differ.
    DatosConfiguracion ahora = mostrada;
    ahora.puerto = puerto;
    return guardarCambiados(mostrada, ahora, {QStringLiteral("puerto")});
}

// `c` may differ from `mostrada` elsewhere, but only the six columns listed are compared and
// written. A printing setting added to the window must be added to this list and to kEscritas.
bool GuardarImpresion(const DatosConfiguracion &mostrada, const DatosConfiguracion &c)
{
    return guardarCambiados(mostrada, c,
                            {QStringLiteral("impresion"), QStringLiteral("puertowindows"), QStringLiteral("tamletra"),
                             QStringLiteral("impresoraw"), QStringLiteral("pclaverest"), QStringLiteral("dato3")});
}

// puerto and variasimpresoras are not in this list, so a change to either in `c` is not stored
// here; GuardarPuertoFiscal and GuardarVariasImpresoras write them.
bool GuardarParametros(const DatosConfiguracion &mostrada, const DatosConfiguracion &c)
{
    return guardarCambiados(mostrada, c,
                            {QStringLiteral("agregarnota"), QStringLiteral("cobrarpedidos"), QStringLiteral("cobrarfacturas"),
                             QStringLiteral("igtf"), QStringLiteral("mostrarmarca"), QStringLiteral("tiposistema"),
                             QStringLiteral("id_maquinafiscal"), QStringLiteral("trama_igtf"), QStringLiteral("cobrarne"),
                             QStringLiteral("mostrardivisa"), QStringLiteral("activarverpc"), QStringLiteral("admin_mv"),
                             QStringLiteral("activar_fiscal")});
}

bool GuardarVariasImpresoras(const DatosConfiguracion &mostrada, bool varias)
{
    DatosConfiguracion ahora = mostrada;
    ahora.variasImpresoras = varias ? 1 : 0;
    return guardarCambiados(mostrada, ahora, {QStringLiteral("variasimpresoras")});
}
