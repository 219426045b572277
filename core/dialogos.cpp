#include "core/dialogos.h"

#include <QPushButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace dialogos {
namespace {
Proveedor *&proveedor()
{
    static Proveedor *p = nullptr;
    return p;
}

QMessageBox::Icon iconoQt(Icono i)
{
    switch (i) {
    case Icono::Informacion: return QMessageBox::Information;
    case Icono::Advertencia: return QMessageBox::Warning;
    case Icono::Error: return QMessageBox::Critical;
    case Icono::Pregunta: return QMessageBox::Question;
    case Icono::Ninguno: break;
    }
    return QMessageBox::NoIcon;
}

QString titulo(const QString &t) { return t.isEmpty() ? tituloAplicacion() : t; }
}

QString tituloAplicacion()
{
    return QStringLiteral("TARV QUEN");
}

void instalar(Proveedor *p) { proveedor() = p; }

void mensaje(const QString &texto, const QString &t, Icono icono)
{
    const Llamada l{Llamada::Mensaje, texto, titulo(t), icono};
    if (proveedor())
        return proveedor()->mensaje(l);
    QMessageBox box(iconoQt(icono), l.titulo, texto, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool pregunta(const QString &texto, const QString &t, Icono icono, bool noPorDefecto)
{
    const Llamada l{Llamada::Pregunta, texto, titulo(t), icono, noPorDefecto};
    if (proveedor())
        return proveedor()->pregunta(l);
    QMessageBox box(iconoQt(icono), l.titulo, texto, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *si = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(noPorDefecto ? no : si);
    box.exec();
    return box.clickedButton() == si;
}

QString entrada(const QString &texto, const QString &t, const QString &defecto, bool *cancelado, bool oculto)
{
    const Llamada l{Llamada::Entrada, texto, titulo(t), Icono::Ninguno};
    if (proveedor()) {
        bool c = false;
        const QString r = proveedor()->entrada(l, defecto, &c, oculto);
        if (cancelado)
            *cancelado = c;
        return c ? QString() : r;
    }
    bool ok = false;
    const QString r = QInputDialog::getText(QApplication::activeWindow(), l.titulo, texto,
                                            oculto ? QLineEdit::Password : QLineEdit::Normal, defecto, &ok);
    if (cancelado)
        *cancelado = !ok;
    return ok ? r : QString();
}
}
