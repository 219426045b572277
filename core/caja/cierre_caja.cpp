#include "core/caja/cierre_caja.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/configuracion.h"
#include "core/datos/tablas.h"
#include "core/dinero.h"
#include "core/numeros.h"

#include <QDebug>

#include <algorithm>

namespace caja {
namespace {
const QString cnRemota = QString::fromLatin1(conexiones::cnRemota);

// The deleted-item rows hold their time as typed by the restaurant window; the summary carries it as
// "hh:mm:ss" when it reads as a time, unchanged otherwise.
QString horaEliminacion(const QString &texto)
{
    for (const char *formato : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm:ss ap", "h:mm AP"}) {
        const QTime t = QTime::fromString(texto.trimmed(), QString::fromLatin1(formato));
        if (t.isValid())
            return textoHora(t);
    }
    return texto;
}

// Whatever happens during the upload, the remote connection does not outlive it.
struct CierreConexionRemota {
    ~CierreConexionRemota() { conexiones::cerrar(cnRemota); }
};

bool yaEnviado(const ResumenCierre &r)
{
    return !ConsultarRemoto(QStringLiteral("SELECT id_cierre FROM cierrescajas WHERE rif = ? AND fecha_cierre = ? AND turno = ? "
                                           "AND id_usuario = ?"),
                            {r.rif, r.fechaCierre, r.turno, r.usuario})
                .eof();
}

// One statement for many rows: a day's products sold are thousands of rows, and over a slow link each
// statement costs a round trip. Each row starts with NULL for the remote table's own key.
void insertarFilas(const QString &tabla, int columnas, const QVector<QVariantList> &filas)
{
    QVariantList valores;
    for (const QVariantList &f : filas)
        valores << QVariant() << f;
    // the table name comes from this file, never from input
    conexiones::insertarFilas(cnRemota, QStringLiteral("INSERT INTO ") + tabla, columnas + 1, valores);
}

void escribir(const ResumenCierre &r)
{
    EjecutarRemoto(
        QStringLiteral("INSERT INTO cierrescajas VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {r.rif, r.fechaApertura, r.horaApertura, r.fechaCierre, r.turno, r.fondo, r.usuario, r.ingreso, r.divisa, r.horaCierre});
    const QVariant idCierre = conexiones::ultimoId(cnRemota);
    QVector<QVariantList> filas;
    for (const ModoCierre &m : r.modos)
        filas.append({m.modo, m.monto, idCierre});
    if (r.notasCredito.cantidad > 0)
        filas.append({textoNotasCredito(r.notasCredito.cantidad), r.notasCredito.total, idCierre});
    insertarFilas(QStringLiteral("cierres_modospagos"), 3, filas);
    filas.clear();
    for (const ProductoVendido &p : r.productos)
        filas.append({p.nombre, r.fechaCierre, p.cantidad, r.rif, r.usuario, r.turno, p.restante});
    insertarFilas(QStringLiteral("productos_vendidos"), 7, filas);
    filas.clear();
    for (const ProductoEliminado &e : r.eliminados)
        filas.append({e.nombre, e.cantidad, r.fechaCierre, e.hora, e.usuarioElimina, e.mesa, r.turno, r.rif, e.usuarioElimina});
    insertarFilas(QStringLiteral("productos_eliminados"), 9, filas);
}
}

NotasCredito notasCredito(qint64 usuario, const QDate &desde, const QDate &hasta, std::optional<int> turno, double porcentajeIva)
{
    // a note's lines share its rate
    QVariantList v{porcentajeIva, codigos::documento::NotaCredito, usuario, desde, hasta};
    QString sql = QStringLiteral("SELECT v.nu_factura, SUM(IF(%1, v.precio * v.cantidad, 0)) AS gravada, "
                                 "SUM(IF(%1, 0, v.precio * v.cantidad)) AS exenta, MAX(%2) AS por_iva, "
                                 "SUM(v.total) AS repartido, COUNT(v.total) AS con_parte, COUNT(*) AS lineas FROM ventas v "
                                 "LEFT JOIN productos p ON p.cod_producto = v.cod_producto "
                                 "WHERE v.id_tpv = ? AND v.id_usuario = ? AND v.fecha BETWEEN ? AND ?")
                      .arg(QLatin1String(dinero::kSqlGravado), dinero::SqlPorcentajeIvaVendido());
    if (turno) {
        sql += QStringLiteral(" AND v.turno = ?");
        v.append(*turno);
    }
    NotasCredito n;
    // each note as its document added it up: the shares its lines store add up to it; a note stored
    // before lines carried their share is added up again from its lines, subtotal and IVA rounded apart
    for (Recordset r = Consultar(sql + QStringLiteral(" GROUP BY v.nu_factura"), v); !r.eof(); r.MoveNext()) {
        ++n.cantidad;
        if (r.entero(QStringLiteral("con_parte")) == r.entero(QStringLiteral("lineas"))) {
            n.total += r.numero(QStringLiteral("repartido"));
            continue;
        }
        const double gravada = -r.numero(QStringLiteral("gravada"));
        const double exenta = -r.numero(QStringLiteral("exenta"));
        n.total -= RedondearPar(gravada + exenta) + RedondearPar(dinero::Iva(gravada, r.numero(QStringLiteral("por_iva"))));
    }
    n.total = Centimos(n.total);
    return n;
}

QString textoNotasCredito(int cantidad) { return QStringLiteral("NOTAS DE CREDITO (%1)").arg(cantidad); }

double factorIva() { return dinero::FactorIva(true, LeerConfiguracion().porIva); }

ResumenCierre leerResumen(const QString &rif, qint64 usuario, const Turno &turno, const QDate &fechaCierre,
                          const QString &horaCierre, double factor)
{
    ResumenCierre r;
    r.rif = rif;
    r.usuario = usuario;
    r.turno = turno.turno;
    r.fechaApertura = turno.fechaApertura;
    r.horaApertura = turno.horaApertura;
    r.fechaCierre = fechaCierre;
    r.horaCierre = horaCierre;
    r.fondo = turno.fondo;
    const QVariantList delTurno{r.fechaApertura, r.fechaCierre, usuario, r.turno};

    // IVA only on taxed lines, whatever the document type, at the rate each was sold at; a line whose
    // product is gone has no "NO" to show, so it counts as exempt
    const double porIva = (factor - 1) * 100;
    Recordset totales = Consultar(QStringLiteral("SELECT SUM(%1) AS ingreso, SUM(%2) AS divisa "
                                                 "FROM ventas v LEFT JOIN productos p ON p.cod_producto = v.cod_producto "
                                                 "WHERE v.fecha BETWEEN ? AND ? AND v.id_usuario = ? AND v.turno = ?")
                                      .arg(dinero::SqlMontoVendido(), dinero::SqlDivisaVendida()),
                                  QVariantList{porIva, porIva} + delTurno);
    if (!totales.eof()) {
        r.ingreso = Centimos(totales.numero(QStringLiteral("ingreso")));
        r.divisa = Centimos(totales.numero(QStringLiteral("divisa"))); // foreign money is kept in cents too
    }
    if (r.ingreso == 0)
        r.divisa = 0;
    r.notasCredito = notasCredito(usuario, r.fechaApertura, r.fechaCierre, r.turno, porIva);

    // one statement per table: the money the shift took summed by mode (what the documents' payments put
    // in the drawer and the instalments its till collected, each kept in its mode's currency), the products
    // sold with their stock
    Recordset modos = Consultar(
        QStringLiteral("SELECT m.modo, s.monto FROM modospagos m JOIN (SELECT id_modopago, SUM(monto) AS monto FROM ("
                       "SELECT p.id_modopago, ")
            + dinero::SqlEnCaja()
            + QStringLiteral(" AS monto FROM pagos p WHERE p.id_usuario = ? AND p.fecha BETWEEN ? AND ? AND p.turno = ? "
                             "UNION ALL SELECT a.id_modopago, ")
            + dinero::SqlEnCaja(QStringLiteral("a"))
            + QStringLiteral(" FROM pagos_abonos a WHERE a.id_usuario = ? "
                             "AND a.fecha BETWEEN ? AND ? AND a.turno = ? AND a.turno > 0) t GROUP BY id_modopago) s "
                             "ON s.id_modopago = m.id_modopago WHERE s.monto > 0 ORDER BY m.divisa, m.modo"),
        {usuario, r.fechaApertura, r.fechaCierre, r.turno, usuario, r.fechaApertura, r.fechaCierre, r.turno});
    for (; !modos.eof(); modos.MoveNext())
        r.modos.append({modos.texto(QStringLiteral("modo")), modos.numero(QStringLiteral("monto"))});

    // products that share a name make one row; the stock is that of one of them
    Recordset vendidos = Consultar(QStringLiteral("SELECT x.nombre_producto, x.cantidad, e.cantidad AS existencia FROM "
                                                  "(SELECT MIN(v.cod_producto) AS cod_producto, p.nombre_producto, "
                                                  "SUM(v.cantidad) AS cantidad FROM ventas v, productos p "
                                                  "WHERE p.cod_producto = v.cod_producto AND v.fecha BETWEEN ? AND ? "
                                                  "AND v.id_usuario = ? AND v.turno = ? GROUP BY p.nombre_producto) x "
                                                  "LEFT JOIN productos e ON e.cod_producto = x.cod_producto "
                                                  "ORDER BY x.nombre_producto"),
                                   delTurno);
    for (; !vendidos.eof(); vendidos.MoveNext()) {
        const double stock = vendidos.numero(QStringLiteral("existencia"));
        r.productos.append({vendidos.texto(QStringLiteral("nombre_producto")), vendidos.numero(QStringLiteral("cantidad")),
                            stock > 0 ? stock : 0.0});
    }

    Recordset eliminados =
        Consultar(QStringLiteral("SELECT p.nombre_producto, v.cantidad, v.hora, v.mesa, v.id_usuarioe "
                                 "FROM productos_eliminados v, productos p WHERE p.cod_producto = v.cod_producto "
                                 "AND v.fecha BETWEEN ? AND ? AND v.id_usuario = ? AND v.turno = ? ORDER BY v.id_pe"),
                  delTurno);
    for (; !eliminados.eof(); eliminados.MoveNext())
        r.eliminados.append({eliminados.texto(QStringLiteral("nombre_producto")), eliminados.numero(QStringLiteral("cantidad")),
                             horaEliminacion(eliminados.texto(QStringLiteral("hora"))),
                             eliminados.entero(QStringLiteral("id_usuarioe")), eliminados.texto(QStringLiteral("mesa"))});
    return r;
}

Subida subirResumen(const ResumenCierre &r)
{
    CierreConexionRemota alTerminar;
    if (!AbrirConexionRemota()) {
        qWarning() << "Cierre de caja: no se pudo conectar con el servidor remoto";
        return Subida::Fallido;
    }
    try {
        // all or nothing: a half-sent closing would block its own resend, since the closing row is
        // what tells a sent summary from a missing one
        Transaccion t(cnRemota);
        if (yaEnviado(r))
            return Subida::YaEnviado;
        escribir(r);
        t.confirmar();
        return Subida::Enviado;
    } catch (const ErrorBD &e) {
        qWarning().noquote() << "Cierre de caja: el servidor remoto rechazó el resumen:" << e.mensaje() << "en:" << e.sentencia();
        return Subida::Fallido;
    }
}
}
