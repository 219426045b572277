#include "core/reportes/datos_reporte.h"
#include "core/datos/conexiones.h"
#include "core/sesion.h"
#include "platform/informes/composicion_informe.h"

#include <QTextDocument>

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
        const Recordset rs = ConsultarAux(informes::consulta(fuente, calculadas), valores);
        QList<informes::Fila> filas;
        filas.reserve(rs.RecordCount());
        for (int i = 0; i < rs.RecordCount(); ++i) {
            informes::Fila fila;
            for (const QString &columna : rs.columnas())
                fila.insert(columna.toLower(), rs.valorEn(i, columna));
            filas.append(fila);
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
