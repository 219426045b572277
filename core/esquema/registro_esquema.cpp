#include "core/esquema/registro_esquema.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/redondeo_sql.h"
#include "core/esquema/tablas.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <stdexcept>

namespace esquema {
namespace detalle {

QString citado(const QString &nombre) { return QLatin1Char('`') + nombre + QLatin1Char('`'); }

QString crear(const QString &nombre, const QStringList &columnas, const QStringList &claves)
{
    QStringList partes;
    for (const QString &c : columnas) {
        const qsizetype espacio = c.indexOf(QLatin1Char(' '));
        partes << QStringLiteral("  ") + citado(c.left(espacio)) + c.mid(espacio);
    }
    for (const QString &k : claves)
        partes << QStringLiteral("  ") + k;
    return QStringLiteral("CREATE TABLE ") + citado(nombre) + QStringLiteral(" (\n") + partes.join(QStringLiteral(",\n"))
        + QStringLiteral("\n) ENGINE=InnoDB DEFAULT CHARSET=utf8");
}

QString clavePrimaria(const QString &columna) { return QStringLiteral("PRIMARY KEY (") + citado(columna) + QLatin1Char(')'); }

QString columnaClaveDelDocumento()
{
    return QStringLiteral("clave char(32) CHARACTER SET ascii COLLATE ascii_bin NULL DEFAULT NULL INVISIBLE");
}

QString indice(const QString &nombre, const QString &columna)
{
    return QStringLiteral("KEY ") + citado(nombre) + QStringLiteral(" (") + citado(columna) + QLatin1Char(')');
}

QString indice(const QString &nombre, const QStringList &columnas)
{
    QStringList citadas;
    for (const QString &c : columnas)
        citadas << citado(c);
    return QStringLiteral("KEY ") + citado(nombre) + QStringLiteral(" (") + citadas.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString indiceUnico(const QString &nombre, const QString &columna) { return QStringLiteral("UNIQUE ") + indice(nombre, columna); }

QString insertar(const QString &tabla, const QStringList &columnas, const QStringList &filas)
{
    QStringList nombres;
    for (const QString &c : columnas)
        nombres << citado(c);
    return QStringLiteral("INSERT INTO ") + citado(tabla) + QStringLiteral(" (") + nombres.join(QLatin1Char(','))
        + QStringLiteral(") VALUES ") + filas.join(QLatin1Char(','));
}

QString insertarFila(const QString &tabla, const QVector<QPair<QString, QString>> &fila)
{
    QStringList columnas, valores;
    for (const auto &[columna, valor] : fila) {
        columnas << columna;
        valores << valor;
    }
    return insertar(tabla, columnas, {QLatin1Char('(') + valores.join(QLatin1Char(',')) + QLatin1Char(')')});
}
QVector<QPair<QString, QString>> columnasAnadidas(const QStringList &columnas, const QStringList &nombres)
{
    QVector<QPair<QString, QString>> r;
    for (const QString &nombre : nombres)
        for (const QString &c : columnas)
            if (c.startsWith(nombre + u' '))
                r.append({nombre, c.mid(nombre.size() + 1)});
    if (r.size() != nombres.size())
        throw std::logic_error("esquema::columnasAnadidas: a column added is not among the table's columns");
    return r;
}
} // namespace detalle

namespace {

// The creation order of the data tables. The database creation opens the main connection right after
// the seventh (condiciones_compra), so this order is part of its behaviour, not a matter of taste.
const char *const kOrdenDatos[] = {
    "aperturas",
    "bancos",
    "categoria",
    "clientes",
    "compras",
    "compras_productos",
    "condiciones_compra",
    "configuracion",
    "cotizaciones",
    "cotizaciones_pc",
    "facturas",
    "facturas_fpc",
    "facturasporcobrar",
    "libro_compras",
    "libro_ventas",
    "lugarcomanda",
    "marcas",
    "mesas",
    "modo_fiscal",
    "modospagos",
    "monedas",
    "notasentrega",
    "nu_cotizacion",
    "nu_entrega",
    "nu_factura",
    "nu_facturaporcobrar",
    "nu_procedimiento",
    "pagos",
    "pagos_abonos",
    "pedidos",
    "pedidos_anulados",
    "por_vendedor",
    "precios",
    "procedimientos",
    "procedimientos_pc",
    "productos",
    "productos_fabrica",
    "productos_terminados",
    "proveedores",
    "tipo_producto",
    "tipo_transacciones",
    "tipo_unidad",
    "tipos_clientes",
    "tipos_ventas",
    "usuarios",
    "ventas",
    "ventasmesas",
    "ventasnotaentrega",
    "productos_eliminados",
    "cocciones",
    "tipo_entrega",
    "productos_compuestos",
    "promociones",
    "productos_cambios",
    "produccion",
    "pc_mesas",
    "empleados",
    "empleados_vales",
    "temp_compras",
    "temp_eproductosterminados",
    "temp_venta",
    "temp_pagos",
    "depositos",
    "gastos",
    "nu_recibo",
    "ventas_productos",
    "claves_documentos",
    "devoluciones",
    "fiscal_pendientes",
    "nu_libro_ventas",
    "ingresos_fallidos",
    "claves_sistema",
    "cambios_registros",
    "sesiones_programa",
};

QVector<DefinicionTabla> ordenarDatos()
{
    QHash<QString, DefinicionTabla> porNombre;
    for (const auto &grupo : {detalle::tablasConfiguracion(), detalle::tablasCatalogo(), detalle::tablasTercerosDinero(),
                              detalle::tablasDocumentos(), detalle::tablasTrabajo()})
        for (const DefinicionTabla &t : grupo)
            porNombre.insert(t.nombre, t);
    QVector<DefinicionTabla> r;
    for (const char *nombre : kOrdenDatos)
        r << porNombre.take(QString::fromLatin1(nombre));
    Q_ASSERT_X(porNombre.isEmpty(), "esquema", "a defined table is missing from the creation order");
    return r;
}
} // namespace

const QVector<DefinicionTabla> &tablasDatos()
{
    static const QVector<DefinicionTabla> tablas = ordenarDatos();
    return tablas;
}

const QVector<DefinicionTabla> &tablasReportes()
{
    static const QVector<DefinicionTabla> tablas = detalle::tablasEstadoReportes();
    return tablas;
}

const DefinicionTabla *tabla(const QString &nombre)
{
    for (const auto *lista : {&tablasDatos(), &tablasReportes()})
        for (const DefinicionTabla &t : *lista)
            if (t.nombre == nombre)
                return &t;
    return nullptr;
}

DefinicionTabla renombrada(const DefinicionTabla &t, const QString &nombre)
{
    // Every statement of a definition opens with its table's quoted name (detalle::crear and
    // detalle::insertar write them so), which is all that changes.
    const auto cambiar = [&](const QString &sql, const QString &inicio) -> QString {
        const QString viejo = inicio + detalle::citado(t.nombre);
        if (!sql.startsWith(viejo))
            throw std::logic_error("esquema::renombrada: a statement does not open with its table");
        return inicio + detalle::citado(nombre) + sql.mid(viejo.size());
    };
    DefinicionTabla r = t;
    r.nombre = nombre;
    r.crear = cambiar(t.crear, QStringLiteral("CREATE TABLE "));
    for (QString &s : r.semillas)
        s = cambiar(s, QStringLiteral("INSERT INTO "));
    return r;
}

QVector<Sentencia> sentenciasSemilla(const DefinicionTabla &t)
{
    QVector<Sentencia> r;
    for (int i = 0; i < t.semillas.size(); ++i)
        r.append({t.semillas.at(i), t.valores ? t.valores(i) : QVariantList{}});
    return r;
}

void crearTabla(const DefinicionTabla &t, const QString &conexion) { EjecutarEn(conexion, t.crear); }

void sembrarTabla(const DefinicionTabla &t, const QString &conexion)
{
    for (const Sentencia &s : sentenciasSemilla(t))
        EjecutarEn(conexion, s.sql, s.valores);
}

namespace {
// The columns of a table's CREATE TABLE text as detalle::crear writes it, in order: each line that
// opens with a quoted name, its name and its definition.
QVector<QPair<QString, QString>> columnasDe(const DefinicionTabla &t)
{
    static const QRegularExpression linea(QStringLiteral("^  `([^`]+)` (.*?),?$"), QRegularExpression::MultilineOption);
    QVector<QPair<QString, QString>> r;
    for (auto it = linea.globalMatch(t.crear); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r.append({m.captured(1), m.captured(2)});
    }
    return r;
}

// Each table's columns on the server (lower-case name to COLUMN_TYPE), of one table or of all.
QHash<QString, QHash<QString, QString>> columnasEnServidor(const QString &conexion, const QString &tabla = {})
{
    QHash<QString, QHash<QString, QString>> r;
    for (Recordset c = ConsultarEn(conexion,
                                   QStringLiteral("SELECT TABLE_NAME AS t, COLUMN_NAME AS c, COLUMN_TYPE AS tipo "
                                                  "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE()")
                                       + (tabla.isEmpty() ? QString() : QStringLiteral(" AND TABLE_NAME = ?")),
                                   tabla.isEmpty() ? QVariantList{} : QVariantList{tabla});
         !c.eof(); c.MoveNext())
        r[c.texto(QStringLiteral("t")).toLower()].insert(c.texto(QStringLiteral("c")).toLower(), c.texto(QStringLiteral("tipo")));
    return r;
}

// Brings one existing table (`actuales`: its columns on the server) to its definition: every column the
// definition has and the table lacks is added where a new table has it, so the columns by position stay
// those of a database made today; a corrected column of another type is changed.
void ajustarTabla(const DefinicionTabla &t, const QHash<QString, QString> &actuales, const QString &conexion)
{
    if (actuales.isEmpty())
        return; // no such table: never one made here
    // names and definitions from the registry, never from input
    const auto alterar = [&](const QString &cambio) {
        EjecutarEn(conexion, QStringLiteral("ALTER TABLE ") + detalle::citado(t.nombre) + u' ' + cambio);
    };
    QString anterior;
    for (const auto &[columna, definicion] : columnasDe(t)) {
        if (!actuales.contains(columna.toLower())) {
            const QString alAnadir = t.definicionAlAnadir.value(columna);
            const QString lugar =
                anterior.isEmpty() ? QStringLiteral(" FIRST") : QStringLiteral(" AFTER ") + detalle::citado(anterior);
            try {
                alterar(QStringLiteral("ADD COLUMN ") + detalle::citado(columna) + u' '
                        + (alAnadir.isEmpty() ? definicion : alAnadir) + lugar);
            } catch (const ErrorBD &e) {
                // another terminal logging in at the same moment added it between the look and the change
                // (1060): the column is there, as this one would have made it
                if (!e.codigo().split(u';').contains(QLatin1String("1060")))
                    throw;
            }
            // the rows stored before got the value they must have; the rows from now on get the column's own
            if (!alAnadir.isEmpty())
                alterar(QStringLiteral("MODIFY ") + detalle::citado(columna) + u' ' + definicion);
        }
        anterior = columna;
    }
    for (const auto &[columna, definicion] : t.columnasCorregidas) {
        const auto it = actuales.constFind(columna.toLower());
        if (it == actuales.cend())
            continue; // added above, as it is now
        if (it->compare(definicion.section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive) != 0)
            alterar(QStringLiteral("MODIFY ") + detalle::citado(columna) + u' ' + definicion);
    }
}
} // namespace

void ajustar(const QString &nombre, const QString &conexion)
{
    if (const DefinicionTabla *t = tabla(nombre))
        ajustarTabla(*t, columnasEnServidor(conexion, nombre).value(nombre), conexion);
}

QStringList completarIndices(const QString &conexion)
{
    QSet<QString> existentes;
    for (Recordset r = ConsultarEn(conexion,
                                   QStringLiteral("SELECT DISTINCT TABLE_NAME, INDEX_NAME FROM information_schema.STATISTICS "
                                                  "WHERE TABLE_SCHEMA = DATABASE()"));
         !r.eof(); r.MoveNext())
        existentes.insert(r.texto(QStringLiteral("TABLE_NAME")).toLower() + u'.' + r.texto(QStringLiteral("INDEX_NAME")));
    if (existentes.isEmpty())
        return {}; // no tables yet: the first run creates them whole

    // columns first: a key may be over a column an older table lacks
    const QHash<QString, QHash<QString, QString>> columnas = columnasEnServidor(conexion);
    for (const auto *lista : {&tablasDatos(), &tablasReportes()})
        for (const DefinicionTabla &t : *lista)
            ajustarTabla(t, columnas.value(t.nombre), conexion);

    QStringList agregados;
    const auto existe = [&existentes](const QString &tabla) {
        for (const QString &e : std::as_const(existentes))
            if (e.startsWith(tabla + u'.'))
                return true;
        return false;
    };
    // tables added since, whole (they come with their keys, so the keys below leave them alone)
    for (const DefinicionTabla &t : tablasDatos()) {
        if (!t.creadaDespues || existe(t.nombre))
            continue;
        try {
            crearTabla(t, conexion);
            agregados << t.nombre;
        } catch (const ErrorBD &e) {
            // another terminal starting at the same moment made it first (1050), or this account may
            // not create tables: the documents that need it are refused with the server's own message
            if (!e.codigo().split(u';').contains(QLatin1String("1050")))
                qWarning().noquote() << "No se pudo crear la tabla" << t.nombre << ":" << e.mensaje();
        }
    }

    // the keys are read back from the registry's own CREATE TABLE text
    static const QRegularExpression clave(QStringLiteral("^\\s*((?:UNIQUE )?KEY `([^`]+)` \\(.*\\))\\s*,?$"),
                                          QRegularExpression::MultilineOption);
    for (const DefinicionTabla &t : tablasDatos()) {
        if (!existe(t.nombre))
            continue;
        for (auto it = clave.globalMatch(t.crear); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString nombre = t.nombre + u'.' + m.captured(2);
            if (existentes.contains(nombre))
                continue;
            try {
                // names and columns from the registry, never from input
                EjecutarEn(conexion,
                           QStringLiteral("ALTER TABLE ") + detalle::citado(t.nombre) + QStringLiteral(" ADD ") + m.captured(1));
                agregados << nombre;
            } catch (const ErrorBD &e) {
                // another terminal starting at the same moment added it first (1061), or this account
                // may not alter tables: the program works without the key, only slower
                if (!e.codigo().split(u';').contains(QLatin1String("1061")))
                    qWarning().noquote() << "No se pudo agregar el índice" << nombre << ":" << e.mensaje();
            }
        }
    }
    return agregados;
}

QStringList soltarRestosDeCambio(const QString &conexion)
{
    QStringList restos;
    for (Recordset r = ConsultarEn(conexion,
                                   QStringLiteral("SELECT TABLE_NAME AS t FROM information_schema.TABLES "
                                                  "WHERE TABLE_SCHEMA = DATABASE() AND (TABLE_NAME LIKE ? OR TABLE_NAME LIKE ?)"),
                                   QVariantList{QString(kPrefijoNuevo + u'%'), QString(kPrefijoViejo + u'%')});
         !r.eof(); r.MoveNext()) {
        const QString t = r.texto(QStringLiteral("t"));
        // LIKE takes '_' for any character: only the program's own prefixes count
        if (t.startsWith(kPrefijoNuevo) || t.startsWith(kPrefijoViejo))
            restos << t;
    }
    if (restos.isEmpty())
        return {};
    QStringList citados;
    for (const QString &t : std::as_const(restos))
        citados << detalle::citado(t);
    // names the server listed, with the program's prefixes: never text from a user
    EjecutarEn(conexion, QStringLiteral("DROP TABLE IF EXISTS ") + citados.join(QStringLiteral(", ")));
    return restos;
}

qint64 enlazarDevoluciones(const QString &conexion)
{
    // Of the invoices that bore the number (of the row's user, where it names one: a counter switch or a
    // user's own series may have given one number to several), the one of the note's own customer that
    // sold the product returned; the first of them when that still leaves several.
    return EjecutarEn(conexion,
                      QStringLiteral(
                          "UPDATE devoluciones d SET d.id_factura = (SELECT f.id_factura FROM facturas f "
                          "WHERE f.nu_factura = d.nu_factura AND (d.id_usuario = 0 OR f.id_usuario = d.id_usuario) "
                          "ORDER BY EXISTS (SELECT 1 FROM ventas n WHERE n.nu_factura = d.nu_nota AND n.id_tpv = ? "
                          "AND n.cedula = f.cedula) DESC, "
                          "EXISTS (SELECT 1 FROM ventas v WHERE v.nu_factura = f.nu_factura AND v.id_tpv = ? "
                          "AND v.id_usuario = f.id_usuario AND v.cedula = f.cedula AND v.cod_producto = d.cod_producto) DESC, "
                          "f.id_factura LIMIT 1) "
                          "WHERE d.id_factura = 0 AND EXISTS (SELECT 1 FROM facturas f WHERE f.nu_factura = d.nu_factura "
                          "AND (d.id_usuario = 0 OR f.id_usuario = d.id_usuario))"),
                      {codigos::documento::NotaCredito, codigos::documento::Factura})
        .filasAfectadas();
}

qint64 enlazarFilasAnteriores(const QString &conexion)
{
    using namespace codigos;
    // Each head's rows as the readers found them before rows carried the key (number, kind, user or
    // customer), and of the day the document was written: rows an older version's reset left under a
    // number that came round again are of earlier days. An invoice on credit's lines and a note's
    // instalments may come on later days, from any till.
    struct Enlace {
        const char *tabla, *cabeza, *condicion;
        int a, b;
    };
    const Enlace enlaces[] = {
        {"ventas", "facturas",
         "r.id_tpv = %1 AND r.tipo = %2 AND r.nu_factura = c.nu_factura AND r.id_usuario = c.id_usuario "
         "AND r.fecha = c.fecha",
         documento::Factura, tipoVenta::Factura},
        {"ventas_productos", "facturas",
         "r.id_tpv = %1 AND r.tipo = %2 AND r.nu_factura = c.nu_factura AND r.id_usuario = c.id_usuario AND r.fecha = c.fecha",
         documento::Factura, tipoVenta::Factura},
        {"pagos", "facturas", "r.tipo = %1 AND r.nu_factura = c.nu_factura AND r.id_usuario = c.id_usuario AND r.fecha = c.fecha",
         documentoPago::Factura, 0},
        // an order's lines carry its number in nu_pedido, or (printed as an invoice's) in nu_factura: two
        // statements, each through its key
        {"ventas", "pedidos",
         "r.id_tpv = %1 AND r.tipo = %2 AND r.nu_pedido = c.id_pedido AND r.id_usuario = c.id_usuario AND r.fecha = c.fecha",
         documento::Factura, tipoVenta::Pedido},
        {"ventas", "pedidos",
         "r.id_tpv = %1 AND r.tipo = %2 AND r.nu_pedido = 0 AND r.nu_factura = c.id_pedido AND r.id_usuario = c.id_usuario "
         "AND r.fecha = c.fecha",
         documento::Factura, tipoVenta::Pedido},
        {"ventas_productos", "pedidos",
         "r.id_tpv = %1 AND r.tipo = %2 AND r.nu_factura = c.id_pedido AND r.id_usuario = c.id_usuario AND r.fecha = c.fecha",
         documento::Factura, tipoVenta::Pedido},
        {"pagos", "pedidos",
         "r.tipo = %1 AND r.nu_factura = c.id_pedido AND r.id_usuario = c.id_usuario AND r.cedula = c.cedula "
         "AND r.fecha = c.fecha",
         documentoPago::Factura, 0},
        {"ventas", "notasentrega",
         "r.id_tpv = %1 AND r.nu_factura = c.numero AND r.id_usuario = c.id_usuario AND r.fecha = c.fecha",
         documento::NotaEntrega, 0},
        {"ventas_productos", "notasentrega",
         "r.id_tpv = %1 AND r.nu_factura = c.numero AND r.id_usuario = c.id_usuario AND r.fecha = c.fecha",
         documento::NotaEntrega, 0},
        {"pagos", "notasentrega", "r.tipo = %1 AND r.nu_factura = c.numero AND r.cedula = c.cedula AND r.fecha = c.fecha",
         documentoPago::NotaEntrega, 0},
        {"pagos_abonos", "notasentrega", "r.tipo = %1 AND r.nu_factura = c.numero AND r.cedula = c.cedula AND r.fecha >= c.fecha",
         documentoPago::Recibo, 0},
        {"ventas", "facturas_fpc", "r.id_tpv = %1 AND r.nu_factura = c.nu_fpc AND r.fecha >= c.fecha",
         documento::FacturaPorCobrar, 0},
        {"ventas_productos", "facturas_fpc", "r.id_tpv = %1 AND r.nu_factura = c.nu_fpc AND r.fecha >= c.fecha",
         documento::FacturaPorCobrar, 0},
        {"pagos_abonos", "facturas_fpc", "r.tipo = %1 AND r.nu_factura = c.nu_fpc AND r.cedula = c.cedula AND r.fecha >= c.fecha",
         documentoPago::FacturaPorCobrar, 0},
    };
    qint64 n = 0;
    // kinds and names from the program, never from input
    for (const Enlace &e : enlaces) {
        QString condicion = QString::fromLatin1(e.condicion).arg(e.a);
        if (condicion.contains(QLatin1String("%2")))
            condicion = condicion.arg(e.b);
        n += EjecutarEn(conexion,
                        QStringLiteral("UPDATE %1 r JOIN %2 c ON c.filas_con_clave = 0 AND c.clave IS NOT NULL AND "
                                       "r.clave IS NULL AND %3 SET r.clave = c.clave")
                            .arg(QLatin1String(e.tabla), QLatin1String(e.cabeza), condicion))
                 .filasAfectadas();
    }
    // from now on their rows are those of their key, as a document written today: a row left without one
    // is no document's
    for (const char *cabeza : {"facturas", "pedidos", "notasentrega", "facturas_fpc"})
        EjecutarEn(conexion,
                   QStringLiteral("UPDATE %1 SET filas_con_clave = 1 WHERE filas_con_clave = 0 AND clave IS NOT NULL")
                       .arg(QLatin1String(cabeza)));
    return n;
}

qint64 valorarPagosAnteriores(const QString &conexion)
{
    // The rate of a day: that of the day's invoice, or line of an invoice or a delivery note, with the most
    // foreign money, whose two amounts were written at one rate and in cents, so their quotient is the rate
    // to the fourth or fifth figure. (A note's head and an invoice on credit's keep dollars in both.)
    const QString tasas =
        QStringLiteral("SELECT fecha, tasa FROM (SELECT fecha, total / divisa AS tasa, ROW_NUMBER() OVER (PARTITION BY fecha "
                       "ORDER BY divisa DESC) AS n FROM (SELECT fecha, total, totaldivisa AS divisa FROM facturas UNION ALL "
                       "SELECT fecha, precio, montodivisa FROM ventas WHERE id_tpv IN (%1, %2)) h "
                       "WHERE divisa > 0 AND total > 0) r WHERE n = 1")
            .arg(codigos::documento::Factura)
            .arg(codigos::documento::NotaEntrega);
    qint64 n = 0;
    for (const char *tabla : {"pagos", "pagos_abonos"})
        n += EjecutarEn(conexion,
                        QStringLiteral("UPDATE %1 p JOIN modospagos m ON m.id_modopago = p.id_modopago JOIN (%2) d "
                                       "ON d.fecha = p.fecha SET p.monto_local = " TQ_SQL_CENTIMOS(
                                           "p.monto * d.tasa") " "
                                                               "WHERE p.monto_local = 0 AND p.monto > 0 AND m.divisa = ?")
                            .arg(QLatin1String(tabla), tasas),
                        {codigos::divisa::Extranjera})
                 .filasAfectadas();
    return n;
}

QStringList terminarCambiosInterrumpidos(const QString &conexion)
{
    try {
        BloqueoServidor bloqueo(kBloqueoCambio, conexion, 0);
        return soltarRestosDeCambio(conexion);
    } catch (const ErrorBD &e) {
        // a job is at work on another terminal: its tables are not leftovers, and the next login looks again
        if (e.codigo() != QLatin1String("TQ"))
            throw;
        return {};
    }
}

void crearTodo()
{
    if (!conexiones::estaAbierta(QString::fromLatin1(conexiones::cnEsquema)))
        AbrirConexionEsquema();
    for (const auto *lista : {&tablasReportes(), &tablasDatos()})
        for (const DefinicionTabla &t : *lista) {
            crearTabla(t);
            sembrarTabla(t);
        }
}
}
