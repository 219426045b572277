/*
 * Builds the statements that clear and refill a user's staging rows, and sends them. The
 * Sentencias functions only return text with bound values; the Vaciar and Agregar ones run exactly
 * those on the connection given, so both ways of staging write the same rows. The user id is taken
 * from the session while the values are built, not from the caller's row.
 */
#include "core/reportes/rpt_facturas.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"

#include <algorithm>

namespace {
// An id that is empty or not a number gives 0 here.
qint64 usuario() { return sesion().IdUsuario.toLongLong(); }

// The staging columns are narrower than the documents' own (a unit name of 15 characters into 10, a
// company name into 45): the text is cut to the column, since the strict server would refuse the form.
QString cabe(const QString &texto, int ancho) { return texto.left(ancho); }
}

QPair<QString, QVariantList> SentenciaVaciarRptFacturas()
{
    return {QStringLiteral("DELETE FROM rpt_facturas WHERE id_usuario = ?"), {usuario()}};
}

// User 7 locks "rpt_facturas 7". The text is joined as given, so a caller must write the id as the
// overload below does, in plain decimal, to name the same lock.
QString BloqueoRptFacturas(const QString &idUsuario) { return QStringLiteral("rpt_facturas ") + idUsuario; }

QString BloqueoRptFacturas() { return BloqueoRptFacturas(QString::number(usuario())); }

void VaciarRptFacturas(const QString &conexion)
{
    const auto [sql, valores] = SentenciaVaciarRptFacturas();
    EjecutarEn(conexion, sql, valores);
}

void AgregarRptFacturas(const FilaRptFacturas &f, const QString &conexion)
{
    AgregarRptFacturas(QVector<FilaRptFacturas>{f}, conexion);
}

QVector<QPair<QString, QVariantList>> SentenciasAgregarRptFacturas(const QVector<FilaRptFacturas> &filas)
{
    // Must equal the columns named in cabecera and the values streamed per row, in the same order:
    // the slices are cut by multiplying with it.
    constexpr int kColumnas = 28;
    QVariantList valores;
    valores.reserve(filas.size() * kColumnas);
    for (const FilaRptFacturas &f : filas)
        valores << cabe(f.nu_factura, 45) << cabe(f.nombre, 100) << cabe(f.direccion, 1000) << cabe(f.telefono, 45)
                << cabe(f.cedula, 45) << f.precio << cabe(f.cod_producto, 45) << cabe(f.descripcion, 1000) << f.iva << f.cantidad
                << f.subtotal << cabe(f.garantia, 45) << f.iva_final << f.sub_final << f.exento << f.base << f.total
                << cabe(f.cpago, 45) << usuario() << cabe(f.empresa, 45) << cabe(f.direccion_empresa, 2000)
                << cabe(f.rif_empresa, 45) << cabe(f.dato1, 45) << cabe(f.nota, 2000) << cabe(f.vendedor, 45)
                << cabe(f.unidad, 10) << cabe(f.fecha, 10) << f.dato;
    // in the slices conexiones::insertarFilas sends
    const QString cabecera = QStringLiteral(
        "INSERT INTO rpt_facturas (nu_factura, nombre, direccion, telefono, cedula, precio, cod_producto, descripcion, iva, "
        "cantidad, subtotal, garantia, iva_final, sub_final, exento, base, total, cpago, id_usuario, empresa, "
        "direccion_empresa, rif_empresa, dato1, nota, vendedor, unidad, fecha, dato) VALUES ");
    const QString fila = u'(' + conexiones::signos(kColumnas) + u')';
    const int porSentencia = conexiones::filasPorSentencia(kColumnas);
    QVector<QPair<QString, QVariantList>> sentencias;
    // With 100 rows per statement, 250 rows make statements of 100, 100 and 50, the second taking
    // its values from position 2800. An empty list makes no statement.
    for (qsizetype desde = 0; desde < filas.size(); desde += porSentencia) {
        const int n = int(std::min<qsizetype>(porSentencia, filas.size() - desde));
        sentencias.append({cabecera + QStringList(n, fila).join(u','), valores.mid(desde * kColumnas, n * kColumnas)});
    }
    return sentencias;
}

void AgregarRptFacturas(const QVector<FilaRptFacturas> &filas, const QString &conexion)
{
    for (const auto &[sql, valores] : SentenciasAgregarRptFacturas(filas))
        EjecutarEn(conexion, sql, valores);
}
