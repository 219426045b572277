#include "core/reportes/datos_reporte.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"
#include "platform/informes/composicion_informe.h"

#include <QTextDocument>
#include <algorithm>

informes::Datos LeerDatosReporte(const informes::Definicion &definicion, const QVariantMap &parametros)
{
    informes::Datos datos;
    datos.parametros = parametros;
    for (const informes::Fuente &fuente : definicion.fuentes) {
        QVariantList valores;
        if (!fuente.columnaUsuario.isEmpty())
            valores.append(sesion().IdUsuario.toLongLong());
        // The staging tables are written and read on the second connection.
        const QString calculadas = &fuente == &definicion.fuentes.first() ? definicion.calculadas : QString();
        Recordset rs = ConsultarAux(informes::consulta(fuente, calculadas), valores);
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
        datos.tablas.insert(fuente.tabla, filas);
    }
    return datos;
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
    const auto documento = informes::componer(*definicion, LeerDatosReporte(*definicion), reporte->titulo);
    return informes::guardarPdf(*documento, ruta, error);
}
