#include "core/reportes/datos_reporte.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"
#include "platform/informes/composicion_informe.h"

#include <QTextDocument>
#include <algorithm>

namespace {

// A report of more rows than this is read and laid out a page at a time.
constexpr qsizetype kFilasPorPaginas = 2000;

QList<informes::Fila> filasDe(Recordset &rs)
{
    // A long report has hundreds of thousands of rows: each row's names are put in their order once.
    QList<QPair<QString, int>> columnas;
    for (int c = 0; c < rs.columnas().size(); ++c)
        columnas.append({rs.columnas().at(c).toLower(), c});
    std::sort(columnas.begin(), columnas.end());
    QList<informes::Fila> filas;
    filas.reserve(rs.RecordCount());
    for (int i = 0; i < rs.RecordCount(); ++i) {
        rs.irA(i);
        informes::Fila fila;
        for (const auto &[nombre, c] : columnas)
            fila.insert(fila.cend(), nombre, rs.valor(c));
        filas.append(std::move(fila));
    }
    return filas;
}

QVariantList valoresDe(const informes::Fuente &fuente)
{
    QVariantList valores;
    if (!fuente.columnaUsuario.isEmpty())
        valores.append(sesion().IdUsuario.toLongLong());
    return valores;
}

// The staged rows copied, numbered in the report's order, into a table of this connection's own: the
// staging table is another user's once its lock is released, and the pages are read long after.
class OrigenTemporal : public informes::Origen
{
public:
    OrigenTemporal(const QString &tabla, qsizetype filas) : m_tabla(tabla), m_filas(filas) {}
    ~OrigenTemporal() override
    {
        try {
            EjecutarAux(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + m_tabla);
        } catch (...) {
            // the connection is gone, and the table with it
        }
    }
    qsizetype hasta(qsizetype n) override { return std::min(n, m_filas); }
    QList<informes::Fila> leer(qsizetype desde, qsizetype cuantas) override
    {
        Recordset rs = ConsultarAux(QStringLiteral("SELECT * FROM ") + m_tabla
                                        + QStringLiteral(" WHERE tq_orden > ? AND tq_orden <= ? ORDER BY tq_orden"),
                                    {desde, desde + cuantas});
        return filasDe(rs);
    }
    QList<informes::Fila> muestra() override { return m_muestra; }

    // The rows with each column's longest texts and its largest and smallest numbers: the widths come
    // out as over every row without every row crossing the network.
    void medir(const informes::Definicion &d)
    {
        Recordset una = ConsultarAux(QStringLiteral("SELECT * FROM ") + m_tabla + QStringLiteral(" WHERE tq_orden = 1"));
        QStringList hay;
        for (const QString &c : una.columnas())
            hay.append(c.toLower());
        QStringList partes;
        const auto parte = [&](const QString &orden, int cuantas) {
            partes.append(QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT %3").arg(m_tabla, orden).arg(cuantas));
        };
        for (const informes::Columna &c : d.columnas) {
            for (const QString &columna : {c.columna.toLower(), c.detalle.toLower()}) {
                if (columna.isEmpty() || !hay.contains(columna))
                    continue;
                if (!informes::seParte(c.formato) && c.formato != informes::Formato::Codigo
                    && c.formato != informes::Formato::Fecha && columna == c.columna.toLower()) {
                    parte(columna + QStringLiteral(" DESC"), 2);
                    parte(columna, 2);
                } else {
                    parte(QStringLiteral("CHAR_LENGTH(%1) DESC").arg(columna), 8);
                }
            }
        }
        // one statement a part: a temporary table can be named only once in a statement
        for (const QString &sql : partes) {
            Recordset rs = ConsultarAux(sql);
            m_muestra += filasDe(rs);
        }
    }

private:
    QString m_tabla;
    qsizetype m_filas = 0;
    QList<informes::Fila> m_muestra;
};

}

informes::Datos LeerDatosReporte(const informes::Definicion &definicion, const QVariantMap &parametros)
{
    informes::Datos datos;
    datos.parametros = parametros;
    for (const informes::Fuente &fuente : definicion.fuentes) {
        // The staging tables are written and read on the second connection.
        const QString calculadas = &fuente == &definicion.fuentes.first() ? definicion.calculadas : QString();
        Recordset rs = ConsultarAux(informes::consulta(fuente, calculadas), valoresDe(fuente));
        datos.tablas.insert(fuente.tabla, filasDe(rs));
    }
    return datos;
}

std::shared_ptr<informes::Origen> OrigenDeReporte(const informes::Definicion &definicion, const QVariantMap &parametros)
{
    if (!informes::paginable(definicion))
        return nullptr;
    const informes::Fuente &fuente = definicion.fuentes.first();
    const QVariantList valores = valoresDe(fuente);
    const QString donde =
        fuente.columnaUsuario.isEmpty() ? QString() : QStringLiteral(" WHERE ") + fuente.columnaUsuario + QStringLiteral(" = ?");
    const qsizetype filas =
        ConsultarAux(QStringLiteral("SELECT COUNT(*) AS n FROM ") + fuente.tabla + donde, valores).entero(QStringLiteral("n"));
    if (filas <= kFilasPorPaginas)
        return nullptr;
    static int numero = 0;
    const QString tabla = QStringLiteral("tmp_informe_%1").arg(++numero);
    EjecutarAux(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + tabla);
    EjecutarAux(
        QStringLiteral(
            "CREATE TEMPORARY TABLE %1 (PRIMARY KEY (tq_orden)) SELECT ROW_NUMBER() OVER (%2) AS tq_orden, t.*%3 FROM %4 t%5")
            .arg(tabla, fuente.orden.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + fuente.orden,
                 definicion.calculadas.isEmpty() ? QString() : QStringLiteral(", ") + definicion.calculadas, fuente.tabla, donde),
        valores);
    auto origen = std::make_shared<OrigenTemporal>(tabla, filas);
    origen->medir(definicion);
    // the report's other tables are short: read whole
    informes::Definicion otras = definicion;
    otras.fuentes.removeFirst();
    origen->datos = LeerDatosReporte(otras, parametros);
    origen->datos.tablas.insert(fuente.tabla, origen->leer(0, 1));
    return origen;
}

bool GuardarReportePdf(int numero, const QString &ruta, QString *error)
{
    const informes::Reporte *reporte = informes::reporte(numero);
    const informes::Definicion *definicion = reporte ? informes::definicion(reporte->definicion) : nullptr;
    if (!definicion) {
        if (error)
            *error = kReporteNoEncontrado;
        return false;
    }
    if (auto origen = OrigenDeReporte(*definicion)) {
        informes::Paginado paginado(*definicion, std::move(origen), reporte->titulo);
        return informes::guardarPdf(paginado, ruta, error);
    }
    const auto documento = informes::componer(*definicion, LeerDatosReporte(*definicion), reporte->titulo);
    return informes::guardarPdf(*documento, ruta, error);
}
