#include "core/frontera.h"
#include "core/datos/errorbd.h"
#include "core/dialogos.h"

#include <QDebug>

void mostrarError(const std::exception_ptr &error)
{
    QString texto;
    try {
        std::rethrow_exception(error);
    } catch (const ErrorBD &e) {
        texto = e.mensaje();
        // the statement, never its values, goes to the log
        qWarning().noquote() << "ErrorBD" << e.codigo() << e.mensaje() << "en:" << e.sentencia();
    } catch (const std::exception &e) {
        texto = QString::fromLocal8Bit(e.what());
        qWarning().noquote() << "Error:" << texto;
    } catch (...) {
        texto = QStringLiteral("Error inesperado.");
    }
    dialogos::mensaje(texto, {}, dialogos::Icono::Error);
}
