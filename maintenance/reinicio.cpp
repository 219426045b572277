#include "maintenance/reinicio.h"
#include "core/ajustes.h"
#include "core/datos/conexiones.h"
#include "core/esquema/registro_esquema.h"
#include "core/codigos.h"
#include "core/frontera.h"
#include "documentos/cobros.h"
#include "documentos/fiscal_pendiente.h"
#include "documentos/recuperados.h"
#include "documentos/transacciones.h"

namespace reinicio {
namespace {

const QString kExito = QStringLiteral("Se ha reiniciado con exito");

QString con() { return QString::fromLatin1(conexiones::cnLocal); }
QString citado(const QString &nombre) { return QLatin1Char('`') + nombre + QLatin1Char('`'); }

QVector<Tabla> simples(std::initializer_list<const char *> nombres)
{
    QVector<Tabla> r;
    for (const char *n : nombres)
        r.append({QString::fromLatin1(n), Semilla::Ninguna});
    return r;
}
QVector<Tabla> sembrada(const char *nombre, Semilla s = Semilla::Registro) { return {{QString::fromLatin1(nombre), s}}; }

QVector<Tabla> staging()
{
    QVector<Tabla> r;
    for (const esquema::DefinicionTabla &t : esquema::tablasReportes())
        r.append({t.nombre, Semilla::Ninguna});
    return r;
}

// Of a table's rows, those no invoice owns: a row carrying an invoice's key is that invoice's (see
// tomarParaFacturas), whatever kind it was written as.
QString sinFactura(const QString &tabla)
{
    return QStringLiteral(" AND (%1.clave IS NULL OR NOT EXISTS (SELECT 1 FROM facturas f WHERE f.clave = %1.clave))").arg(tabla);
}

// What a series' documents left in other tables, found by their kind: their lines and rows of products
// sold (`deLineas`), then `otras` (payments, instalments, pointers), and an invoice's pointer to a
// document of the series it came from (`origen`, when the series is one).
QStringList restosDe(const QString &deLineas, const QStringList &otras, recuperados::Origen::Tipo origen)
{
    QStringList r{QStringLiteral("DELETE FROM ventas WHERE ") + deLineas + sinFactura(QStringLiteral("ventas")),
                  QStringLiteral("DELETE FROM ventas_productos WHERE ") + deLineas
                      + sinFactura(QStringLiteral("ventas_productos"))};
    r += otras;
    if (origen != recuperados::Origen::Ninguno)
        r << QStringLiteral("UPDATE facturas SET origen = 0, nu_origen = 0 WHERE origen = %1").arg(origen);
    return r;
}

QString deTipo(int idTpv, std::optional<int> tipo = std::nullopt)
{
    return QStringLiteral("id_tpv = %1").arg(idTpv) + (tipo ? QStringLiteral(" AND tipo = %1").arg(*tipo) : QString());
}

// Payments of tipo 1 of a kind's heads: those carrying a head's key; one stored before payments carried
// it, under a head's number and user, where an invoice's and an order's look alike.
QString pagosDe(const QString &cabeza, const QString &numero)
{
    return QStringLiteral("(pagos.clave IN (SELECT c.clave FROM %1 c WHERE c.clave IS NOT NULL) OR (pagos.clave IS NULL AND "
                          "EXISTS (SELECT 1 FROM %1 c WHERE c.%2 = pagos.nu_factura AND c.id_usuario = pagos.id_usuario)))")
        .arg(cabeza, numero);
}
// The same, of the rows stored before payments carried a key alone: only among those is another kind's
// head of the same number and user a doubt.
QString pagosSinClaveDe(const QString &cabeza, const QString &numero)
{
    return QStringLiteral("(pagos.clave IS NULL AND EXISTS (SELECT 1 FROM %1 c WHERE c.%2 = pagos.nu_factura AND "
                          "c.id_usuario = pagos.id_usuario))")
        .arg(cabeza, numero);
}

// The documents of a kind gone with the reset are not issued by the fiscal printer later.
QString retirarFiscales(int tipo)
{
    return QStringLiteral("UPDATE fiscal_pendientes SET estado = %1, comandos = '', resuelto = NOW() WHERE estado = %2 AND "
                          "tipo = %3")
        .arg(fiscal_pendiente::NoNecesario)
        .arg(fiscal_pendiente::Pendiente)
        .arg(tipo);
}

// Invoices: their payments (by the invoices' keys; before payments carried one, those under an invoice's
// number and user, where an order of the same number and user is not told apart), and a note's or
// order's pointer to the invoice it became.
QStringList filasDeFacturas()
{
    return restosDe(deTipo(codigos::documento::Factura, codigos::tipoVenta::Factura),
                    {QStringLiteral("DELETE FROM pagos WHERE tipo = %1 AND ").arg(codigos::documentoPago::Factura)
                         + pagosDe(QStringLiteral("facturas"), QStringLiteral("nu_factura")),
                     QStringLiteral("UPDATE notasentrega SET nu_factura = 0"),
                     QStringLiteral("UPDATE pedidos SET nu_factura = 0"), retirarFiscales(fiscal_pendiente::Factura)},
                    recuperados::Origen::Ninguno);
}

// Orders: their payments (by the orders' keys; before payments carried one, where no invoice of the same
// number and user could own them).
QStringList filasDePedidos()
{
    return restosDe(deTipo(codigos::documento::Factura, codigos::tipoVenta::Pedido),
                    {QStringLiteral("DELETE FROM pagos WHERE tipo = %1 AND ").arg(codigos::documentoPago::Factura)
                         + pagosDe(QStringLiteral("pedidos"), QStringLiteral("id_pedido")) + QStringLiteral(" AND NOT ")
                         + pagosSinClaveDe(QStringLiteral("facturas"), QStringLiteral("nu_factura")),
                     retirarFiscales(fiscal_pendiente::Pedido)},
                    recuperados::Origen::Pedido);
}

// Delivery notes: their payments and instalments, and the receipts (numbered in the notes' series).
QStringList filasDeNotas()
{
    return restosDe(deTipo(codigos::documento::NotaEntrega),
                    {QStringLiteral("DELETE FROM pagos WHERE tipo IN (%1, %2)")
                             .arg(codigos::documentoPago::NotaEntrega)
                             .arg(codigos::documentoPago::Recibo)
                         + sinFactura(QStringLiteral("pagos")),
                     QStringLiteral("DELETE FROM pagos_abonos WHERE tipo = %1").arg(codigos::documentoPago::Recibo)
                         + sinFactura(QStringLiteral("pagos_abonos"))},
                    recuperados::Origen::NotaEntrega);
}

// Invoices on credit: their instalments.
QStringList filasDeFacturasPorCobrar()
{
    return restosDe(deTipo(codigos::documento::FacturaPorCobrar),
                    {QStringLiteral("DELETE FROM pagos_abonos WHERE tipo = %1").arg(codigos::documentoPago::FacturaPorCobrar)
                     + sinFactura(QStringLiteral("pagos_abonos"))},
                    recuperados::Origen::FacturaPorCobrar);
}

QVector<Trabajo> crearTrabajos()
{
    const auto pregunta = [](const char *t) { return QString::fromUtf8(t); };
    return {
        {1, "Command5", "Borrar Temporales y Rpts", pregunta(" ¿Esta usted seguro de querer borrar la bd local?"), staging(),
         "Se ha borrado con exito la bd local"},
        // the invoice counter goes empty with the invoices: the sales windows start it again at 0; what
        // credit notes gave back of them goes too, or the next invoices of those numbers would be
        // taken as already returned
        {2, "Command6", "Reiniciar Facturas", pregunta(" ¿Esta usted seguro de querer borrar las facturas?"),
         simples({"facturas", "nu_factura", "devoluciones"}), QString::fromUtf8("Se ha reiniciado con exito la facturación"),
         filasDeFacturas()},
        {3,
         "Command7",
         "Reiniciar Notas de Entregas",
         pregunta(" ¿Esta usted seguro de querer borrar las NE"),
         {{"notasentrega", Semilla::Ninguna}, {"nu_entrega", Semilla::ContadorEnCero}},
         "Se ha reiniciado con exito las Notas de Entregas",
         filasDeNotas(),
         recuperados::Origen::NotaEntrega},
        {4, "Command8", "Reiniciar Pedidos", pregunta(" ¿Esta usted seguro de querer borrar los Pedidos?"),
         simples({"pedidos", "pedidos_anulados"}), "Se ha reiniciado con exito los Pedidos", filasDePedidos(),
         recuperados::Origen::Pedido},
        {5, "Command10", "Reiniciar Ventas", pregunta(" ¿Esta usted seguro de querer borrar las ventas"),
         simples({"libro_ventas", "nu_libro_ventas", "ventas", "ventasmesas", "devoluciones"}),
         "Se ha reiniciado las ventas con exito"},
        {6,
         "Command11",
         "Reiniciar Compras",
         pregunta(" ¿Esta usted seguro de querer borrar las compras?"),
         simples({"compras", "compras_productos", "libro_compras"}),
         {}},
        {7,
         "Command14",
         "Reiniciar Facturas por Cobrar",
         pregunta(" ¿Esta usted seguro de querer borrar las fpc?"),
         {{"facturas_fpc", Semilla::Ninguna}, {"nu_facturaporcobrar", Semilla::ContadorEnCero}},
         kExito,
         filasDeFacturasPorCobrar(),
         recuperados::Origen::FacturaPorCobrar},
        {8, "Command15", "Reiniciar Pagos", pregunta(" ¿Esta usted seguro de querer borrar los pagos"),
         simples({"pagos", "pagos_abonos"}), kExito},
        {9, "Command9", "Reiniciar Productos", pregunta(" ¿Esta usted seguro de querer borrar los productos?"),
         simples({"productos"}), kExito},
        {10, "Command12", "Reiniciar Productos T.", pregunta(" ¿Esta usted seguro de querer borrar los productos terminados?"),
         simples({"productos_terminados"}), kExito},
        {11, "Command13", "Reiniciar Productos F.", pregunta(" ¿Esta usted seguro de querer borrar los productos finales?"),
         simples({"productos_fabrica"}), kExito},
        {12, "Command16", "Reiniciar Clientes", pregunta(" ¿Esta usted seguro de querer borrar los cliente?"),
         simples({"clientes"}), kExito},
        {13, "Command26", "Reiniciar Familias", pregunta(" ¿Esta usted seguro de querer borrar las Familias?"),
         simples({"categoria"}), kExito},
        {14, "Command27", "Reiniciar Productos Eliminados",
         pregunta(" ¿Esta usted seguro de querer borrar los productos eliminados?"), simples({"productos_eliminados"}), kExito},
        {15, "Command28", "Reiniciar Comandas Rest", pregunta(" ¿Esta usted seguro de querer borrar las Comandas?"),
         sembrada("lugarcomanda"), kExito},
        {16, "Command29", "Reiniciar Comandas Frigorifico", pregunta(" ¿Esta usted seguro de querer borrar las Comandas F?"),
         sembrada("lugarcomanda", Semilla::LugaresReducidos), kExito},
        {17, "Command30", "Reiniciar Mesas", pregunta(" ¿Esta usted seguro de querer borrar las mesas"), sembrada("mesas"),
         kExito},
        {18, "Command31", "Reiniciar Productos Comp",
         pregunta(" ¿Esta usted seguro de querer borrar la tabla de productos compuestos"), simples({"productos_compuestos"}),
         kExito},
        {19, "Command40", "Reiniciar Coociones", pregunta(" ¿Esta usted seguro de querer borrar los tipos de cocciones"),
         sembrada("cocciones"), kExito},
        {20, "Command41", "Reiniciar T. Entrega", pregunta(" ¿Esta usted seguro de querer borrar los tipos de entrega"),
         sembrada("tipo_entrega"), kExito},
        {21, "Command42", "Reiniciar Configuracion", pregunta(" ¿Esta usted seguro de querer reiniciar la configuración"),
         sembrada("configuracion"), kExito},
        {22, "Command43", "Reiniciar Promociones", pregunta(" ¿Esta usted seguro de querer reiniciar las promociones"),
         simples({"promociones"}), kExito},
        {23, "Command44", QString::fromUtf8("Reiniciar Produccón"),
         pregunta(" ¿Esta usted seguro de querer reiniciar la producción"), simples({"produccion"}), kExito},
        {24,
         "Command45",
         "Reiniciar Cambios",
         pregunta(" ¿Esta usted seguro de querer reiniciar cambios de productos"),
         simples({"productos_cambios"}),
         {}},
        {25, "Command46", "Reiniciar PC Mesas", pregunta(" ¿Esta usted seguro de querer reiniciar cambios de productos"),
         simples({"pc_mesas"}), kExito},
        {26, "Command47", "Reiniciar Empleados", pregunta(" ¿Esta usted seguro de querer reiniciar los empleados"),
         simples({"empleados", "empleados_vales"}), kExito},
        {27, "Command49", "Reiniciar Gastos", pregunta(" ¿Esta usted seguro de querer reiniciar los gastos"), simples({"gastos"}),
         kExito},
        {28, "Command50", QString::fromUtf8("Reiniciar Nº Recibo"),
         pregunta(" ¿Esta usted seguro de querer reiniciar los Nº de Recibo"), sembrada("nu_recibo"), kExito},
        {29, "Command51", "Reiniciar Ventas Productos", pregunta(" ¿Esta usted seguro de querer reiniciar Ventas de Productos"),
         simples({"ventas_productos"}), kExito},
    };
}

// The database the job works in must be the configured one: every statement names its tables
// without a database, so a connection left in another database would reset that one.
void comprobarBase()
{
    const QString actual = ConsultarEn(con(), QStringLiteral("SELECT DATABASE() AS b")).texto(QStringLiteral("b"));
    if (actual.isEmpty() || actual != ajustes::valor(QStringLiteral("base_datos")))
        throw ErrorBD(QStringLiteral("La conexión no está en la base de datos del sistema; no se cambió nada."),
                      QStringLiteral("TQ"));
}

// Short waits while the job runs, the session's own values back afterwards.
class EsperaCorta
{
public:
    EsperaCorta()
    {
        Recordset r =
            EjecutarEn(con(), QStringLiteral("SELECT @@SESSION.lock_wait_timeout AS a, @@SESSION.innodb_lock_wait_timeout AS b"));
        m_ddl = r.entero(QStringLiteral("a"));
        m_filas = r.entero(QStringLiteral("b"));
        fijar(kEsperaBloqueo, kEsperaBloqueo);
    }
    ~EsperaCorta()
    {
        try {
            fijar(m_ddl, m_filas);
        } catch (...) {
        }
    }

private:
    static void fijar(qint64 ddl, qint64 filas)
    {
        EjecutarEn(con(),
                   QStringLiteral("SET SESSION lock_wait_timeout = %1, innodb_lock_wait_timeout = %2").arg(ddl).arg(filas));
    }
    qint64 m_ddl = 0, m_filas = 0;
};

std::function<void(Momento)> &observador()
{
    static std::function<void(Momento)> o;
    return o;
}
void avisar(Momento m)
{
    if (observador())
        observador()(m);
}

// A counter that goes with its documents keeps its rows (one per user, or the shared one), each back
// at 0; one without rows gets the registry's.
void contadorEnCero(const esquema::DefinicionTabla &def)
{
    if (ConsultarEn(con(), QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(citado(def.nombre))).eof())
        for (const esquema::Sentencia &s : esquema::sentenciasSemilla(def))
            EjecutarEn(con(), s.sql, s.valores);
    EjecutarEn(con(), QStringLiteral("UPDATE %1 SET numero = 0").arg(citado(def.nombre)));
}

// The table emptied and seeded as the job says. Its keys' counter is not set back: a key the table
// gave once names that row for good, wherever another table kept it.
void vaciar(const Tabla &t, const esquema::DefinicionTabla &def)
{
    if (t.semilla == Semilla::ContadorEnCero)
        return contadorEnCero(def);
    EjecutarEn(con(), QStringLiteral("DELETE FROM %1").arg(citado(def.nombre)));
    switch (t.semilla) {
    case Semilla::Ninguna:
    case Semilla::ContadorEnCero: return;
    case Semilla::Registro:
        for (const esquema::Sentencia &s : esquema::sentenciasSemilla(def))
            EjecutarEn(con(), s.sql, s.valores);
        return;
    case Semilla::LugaresReducidos:
        EjecutarEn(con(),
                   QStringLiteral("INSERT INTO %1 (`id_lugarcomanda`,`lugar`) VALUES (1,'NINGUNA'),(2,'CUARTO FRIO'),"
                                  "(3,'CUARTO CALIENTE')")
                       .arg(citado(def.nombre)));
        return;
    }
}

// The documents of the series that an invoice took over: their lines, rows of products sold, payments and
// instalments, found by the one function of each that says which are the document's, carry the invoice's
// key from now on, so that they stay with it when the job empties the series (and the invoice, its origin
// gone, finds them as its own). An invoice stored before heads carried a key has none to give them.
void tomarParaFacturas(recuperados::Origen::Tipo tipo)
{
    for (Recordset f = ConsultarEn(con(),
                                   QStringLiteral("SELECT clave, nu_origen, cedula FROM facturas WHERE origen = ? AND "
                                                  "clave IS NOT NULL ORDER BY id_factura"),
                                   {tipo});
         !f.eof(); f.MoveNext()) {
        const QString clave = f.texto(QStringLiteral("clave"));
        const recuperados::Origen origen{tipo, f.entero(QStringLiteral("nu_origen"))};
        QString cedula = f.texto(QStringLiteral("cedula"));
        QString usuario;
        if (tipo == recuperados::Origen::Pedido) {
            const Recordset p =
                ConsultarEn(con(), QStringLiteral("SELECT cedula, id_usuario FROM pedidos WHERE id_pedido = ?"), {origen.numero});
            if (!p.eof()) {
                cedula = p.texto(QStringLiteral("cedula"));
                usuario = p.texto(QStringLiteral("id_usuario"));
            }
        }
        // the lines, by the origin's own condition; its rows of products sold, by its key, or before rows
        // carried one, by its number and kind
        if (const std::optional<recuperados::Lineas> l = recuperados::LineasDe(origen, con())) {
            EjecutarEn(con(), QStringLiteral("UPDATE ventas v SET v.clave = ? WHERE ") + l->condicion,
                       QVariantList{clave} + l->valores);
        }
        const QString suya = recuperados::ClaveDeSusFilas(origen, con());
        const bool sinCabeza = recuperados::ClaveDe(origen, con()).isEmpty();
        const int idTpv = tipo == recuperados::Origen::NotaEntrega ? codigos::documento::NotaEntrega
            : tipo == recuperados::Origen::FacturaPorCobrar        ? codigos::documento::FacturaPorCobrar
                                                                   : codigos::documento::Factura;
        if (!suya.isEmpty())
            EjecutarEn(con(), QStringLiteral("UPDATE ventas_productos SET clave = ? WHERE clave = ?"), {clave, suya});
        else if (sinCabeza) // an invoice on credit collected: its head went, its rows are of its number and kind
            EjecutarEn(con(),
                       QStringLiteral("UPDATE ventas_productos SET clave = ? WHERE nu_factura = ? AND id_tpv = ?")
                           + sinFactura(QStringLiteral("ventas_productos")),
                       {clave, origen.numero, idTpv});
        else
            EjecutarEn(con(),
                       QStringLiteral("UPDATE ventas_productos SET clave = ? WHERE clave IS NULL AND nu_factura = ? AND "
                                      "id_tpv = ?")
                           + (tipo == recuperados::Origen::Pedido
                                  ? QStringLiteral(" AND tipo = %1").arg(codigos::tipoVenta::Pedido)
                                  : QString()),
                       {clave, origen.numero, idTpv});
        // its money
        QVector<cobros::PagoGuardado> pagos, abonos;
        if (tipo == recuperados::Origen::NotaEntrega) {
            const cobros::DineroNota d = cobros::DineroDeNota(origen.numero, cedula, con());
            pagos = d.anticipo;
            abonos = d.abonos;
        } else if (tipo == recuperados::Origen::Pedido) {
            pagos = cobros::PagosDePedido(origen.numero, cedula, usuario, con());
        } else {
            abonos = cobros::AbonosDeFacturaPorCobrar(origen.numero, cedula, con());
        }
        for (const auto &[tabla, lista] : {std::pair{"pagos", &pagos}, {"pagos_abonos", &abonos}}) {
            for (const cobros::PagoGuardado &p : *lista)
                EjecutarEn(con(), QStringLiteral("UPDATE %1 SET clave = ? WHERE id_pago = ?").arg(QLatin1String(tabla)),
                           {clave, p.id});
            // and whatever else the document wrote under its key (a note's record of what it was paid)
            if (!suya.isEmpty())
                EjecutarEn(con(), QStringLiteral("UPDATE %1 SET clave = ? WHERE clave = ?").arg(QLatin1String(tabla)),
                           {clave, suya});
        }
    }
}

// What the administrator is told: the program's words; the server's go to the log.
ErrorBD fallo(const ErrorBD &e, const QString &texto)
{
    AnotarError(e, QStringLiteral("reinicio de tablas"));
    return ErrorBD(texto, QStringLiteral("TQ"), e.sentencia());
}
} // namespace

const QVector<Trabajo> &trabajos()
{
    static const QVector<Trabajo> t = crearTrabajos();
    return t;
}

const Trabajo *trabajo(int codigo)
{
    for (const Trabajo &t : trabajos())
        if (t.codigo == codigo)
            return &t;
    return nullptr;
}

void fijarObservador(std::function<void(Momento)> o) { observador() = std::move(o); }

void ejecutar(const Trabajo &t)
{
    comprobarBase();
    // one job at a time
    BloqueoServidor unoALaVez(esquema::kBloqueoCambio, con(), kEsperaBloqueo,
                              QStringLiteral("Otro usuario está reiniciando tablas; no se cambió nada. Intente de nuevo "
                                             "cuando termine."));
    EsperaCorta espera;
    try {
        // every table of the job in one transaction: all of them change, or none
        Transaccion tx(con());
        if (t.tomadasPorFacturas != recuperados::Origen::Ninguno)
            tomarParaFacturas(recuperados::Origen::Tipo(t.tomadasPorFacturas));
        for (const QString &sentencia : t.antes)
            EjecutarEn(con(), sentencia);
        for (const Tabla &tabla : t.tablas) {
            const esquema::DefinicionTabla *def = esquema::tabla(tabla.nombre);
            if (!def)
                throw ErrorBD(QStringLiteral("La tabla %1 no está definida.").arg(tabla.nombre), QStringLiteral("TQ"));
            vaciar(tabla, *def);
        }
        avisar(Momento::Construidas);
        tx.confirmar();
    } catch (const ErrorBD &e) {
        if (e.codigo() == QLatin1String("TQ"))
            throw ErrorBD(e.mensaje() + QStringLiteral("\nNo se cambió nada."), e.codigo(), e.sentencia());
        if (transacciones::EsConflictoDeBloqueo(e))
            throw fallo(e,
                        QStringLiteral("Otra ventana o usuario está usando estas tablas; no se cambió nada. "
                                       "Intente de nuevo cuando nadie las use."));
        throw fallo(e, ExplicarError(e) + QStringLiteral("\nNo se cambió nada."));
    }
    avisar(Momento::Cambiadas);
}
}
