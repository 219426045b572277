#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/frontera.h"
#include "core/regional.h"

#include <QLibraryInfo>
#include <QPointer>
#include <QWidget>
#include <QTranslator>

Aplicacion::Aplicacion(int &argc, char **argv) : QApplication(argc, argv) { configurarAplicacion(); }

bool Aplicacion::notify(QObject *receptor, QEvent *evento)
{
    bool r = false;
    protegido([&] { r = QApplication::notify(receptor, evento); });
    return r;
}

void configurarAplicacion()
{
    QCoreApplication::setOrganizationName(QStringLiteral("tarvquen"));
    QCoreApplication::setApplicationName(QStringLiteral("tarvquen"));
    // no display name: the window system would append it to every caption the windows set exactly
    regional::aplicar();
    // Qt's own texts (file and print dialogs, standard buttons) in the program's language
    static QTranslator *qt = nullptr;
    if (!qt && QCoreApplication::instance()) {
        qt = new QTranslator(QCoreApplication::instance());
        if (qt->load(regional::local(), QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
    }
    conexiones::prepararOdbc();
}

int ejecutarHastaSalir(QApplication &app)
{
    const int codigo = app.exec();
    // The windows go first, with the result sets and readers they hold on the connections; then each
    // connection's prepared statements, then the connection. Left to Qt's teardown, the statements were
    // freed after the driver had let their connections go, and every quit ended in a crash.
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    QList<QPointer<QWidget>> vivas(ventanas.begin(), ventanas.end());
    for (const QPointer<QWidget> &w : std::as_const(vivas))
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    conexiones::cerrarTodas();
    return codigo;
}
