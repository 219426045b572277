#include "core/aplicacion.h"
#include "core/ventanas.h"

#include <QMainWindow>

int main(int argc, char *argv[])
{
    Aplicacion app(argc, argv);
    registrarTodasLasVentanas();
    QWidget *inicio = ventanas::mostrar(QStringLiteral("frmSplash"));
    if (!inicio) {
        // until the start-up windows exist the program shows an empty main window
        auto *w = new QMainWindow;
        w->setWindowTitle(QStringLiteral("TARV QUEN"));
        w->resize(1024, 700);
        w->show();
    }
    return app.exec();
}
