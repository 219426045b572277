#include "documentos/clave_documento.h"

#include "core/datos/conexiones.h"

namespace clave_documento {

bool Perdida(const ErrorBD &e)
{
    // the link dropped, or a new one did not open (no route, refused, unknown host)
    if (e.conexionPerdida() || e.escrituraIncierta())
        return true;
    const QStringList codigos = e.codigo().split(u';');
    return codigos.contains(QLatin1String("2002")) || codigos.contains(QLatin1String("2003"))
        || codigos.contains(QLatin1String("2005"));
}

void Anotar(const Clave &c, int numero, const QDate &fecha, const QString &con)
{
    EjecutarEn(con, QStringLiteral("INSERT INTO claves_documentos (clave, tipo, numero, fecha) VALUES (?, ?, ?, ?)"),
               {c.texto, static_cast<int>(c.cabecera), numero, fecha});
}

Estado Buscar(const Clave &c, bool enElCommit, const QString &con)
{
    const char *tabla = c.cabecera == Cabecera::Factura ? "facturas"
        : c.cabecera == Cabecera::Pedido                ? "pedidos"
        : c.cabecera == Cabecera::NotaEntrega           ? "notasentrega"
        : c.cabecera == Cabecera::FacturaPorCobrar      ? "facturas_fpc"
                                                        : "claves_documentos";
    // a shared read of the key waits while the session that wrote it still holds it, and then sees
    // whether it committed
    const QString sql = QStringLiteral("SELECT 1 AS n FROM %1 WHERE clave = ?%2")
                            .arg(QLatin1String(tabla), enElCommit ? QStringLiteral(" LOCK IN SHARE MODE") : QString());
    // the first try may only find the dead link (a connection that held a named lock is not opened again
    // by the statement that finds it lost): the second goes on a new one
    for (int intento = 0; intento < 2; ++intento) {
        try {
            return ConsultarEn(con, sql, {c.texto}).eof() ? Estado::NoGuardado : Estado::Guardado;
        } catch (const ErrorBD &e) {
            if (!Perdida(e))
                break;
        }
    }
    return enElCommit ? Estado::Incierto : Estado::NoGuardado;
}
} // namespace clave_documento
