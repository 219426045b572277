#include "core/dialogos.h"
#include "core/datos/errorbd.h"
#include "core/frontera.h"

#include <QDebug>

#include <QPushButton>
#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QProgressDialog>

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

// What a box is asked to show, as it is shown. The server's own words never reach the user (English, for
// whoever keeps the server): a step that passed on what it caught as it came gets the program's
// explanation in their place, and the slip is logged and marked for whoever stands in for the boxes.
Llamada llamada(Llamada::Tipo tipo, const QString &texto, const QString &t, Icono icono, bool noPorDefecto = false)
{
    Llamada l{tipo, texto, titulo(t), icono, noPorDefecto};
    // one pass per remembered error at most: an explanation never holds a server's words
    for (int vuelta = 0; vuelta < 16; ++vuelta) {
        const std::optional<ErrorBD> e = ErrorBD::palabrasDelServidorEn(l.texto);
        if (!e)
            break;
        qWarning().noquote() << "Un mensaje iba a mostrar las palabras del servidor:" << l.texto;
        QString explicacion = ExplicarError(*e);
        bool reemplazadas = false;
        for (const QString &linea : e->mensaje().split(u'\n', Qt::SkipEmptyParts)) {
            const QString palabras = linea.trimmed();
            if (!palabras.isEmpty() && l.texto.contains(palabras)) {
                l.texto.replace(palabras, explicacion);
                explicacion.clear();
                reemplazadas = true;
            }
        }
        // shown some other way (another case, a piece of them): the program's explanation is all the box says
        if (!reemplazadas || ErrorBD::palabrasDelServidorEn(l.texto))
            l.texto = ExplicarError(*e);
        l.palabrasDelServidor = true;
    }
    return l;
}

// A box sized to its prompt alone would cut a longer title in its title bar ("CONFI...ACION"): room for
// the title, in a bold face, and the title bar's buttons.
int anchoParaTitulo(const QString &t)
{
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    return qMax(320, QFontMetrics(negrita).horizontalAdvance(t) * 3 / 2 + 160);
}

// A message box lays itself out around its text and buttons and ignores a minimum width: a spacer as
// wide as the title, across its whole grid, holds it open ("Actualiza...o de Caja" otherwise).
void anchoDelTitulo(QMessageBox &box)
{
    auto *rejilla = qobject_cast<QGridLayout *>(box.layout());
    if (!rejilla)
        return;
    rejilla->addItem(new QSpacerItem(anchoParaTitulo(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                     rejilla->rowCount(), 0, 1, rejilla->columnCount());
}
}

QString tituloAplicacion() { return QStringLiteral("TARV QUEN"); }

void instalar(Proveedor *p) { proveedor() = p; }

Progreso::Progreso(const QString &t, int pasos)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_dialogo = std::make_unique<QProgressDialog>(QString(), QString(), 0, qMax(1, pasos), QApplication::activeWindow());
    m_dialogo->setWindowTitle(titulo(t));
    m_dialogo->setWindowModality(Qt::ApplicationModal);
    m_dialogo->setMinimumDuration(0);
    m_dialogo->setAutoClose(false);
    m_dialogo->setAutoReset(false);
    m_dialogo->setMinimumWidth(420);
}

Progreso::~Progreso()
{
    m_dialogo.reset();
    QApplication::restoreOverrideCursor();
}

void Progreso::paso(const QString &texto)
{
    m_dialogo->setLabelText(texto);
    m_dialogo->setValue(qMin(m_hechos++, m_dialogo->maximum()));
    m_dialogo->show();
    // the job runs on this thread: the window is painted now, before the step's statements run
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (proveedor())
        proveedor()->progreso(texto);
}

namespace {
quint64 g_errores = 0;
}

quint64 erroresMostrados() { return g_errores; }

void mensaje(const QString &texto, const QString &t, Icono icono)
{
    if (icono == Icono::Error)
        ++g_errores;
    const Llamada l = llamada(Llamada::Mensaje, texto, t, icono);
    if (proveedor())
        return proveedor()->mensaje(l);
    QMessageBox box(iconoQt(icono), l.titulo, l.texto, QMessageBox::Ok, QApplication::activeWindow());
    anchoDelTitulo(box);
    box.exec();
}

bool pregunta(const QString &texto, const QString &t, Icono icono, bool noPorDefecto)
{
    const Llamada l = llamada(Llamada::Pregunta, texto, t, icono, noPorDefecto);
    if (proveedor())
        return proveedor()->pregunta(l);
    QMessageBox box(iconoQt(icono), l.titulo, l.texto, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *si = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(noPorDefecto ? no : si);
    anchoDelTitulo(box);
    box.exec();
    return box.clickedButton() == si;
}

QString entrada(const QString &texto, const QString &t, const QString &defecto, bool *cancelado, bool oculto)
{
    const Llamada l = llamada(Llamada::Entrada, texto, t, Icono::Ninguno);
    if (proveedor()) {
        bool c = false;
        const QString r = proveedor()->entrada(l, defecto, &c, oculto);
        if (cancelado)
            *cancelado = c;
        return c ? QString() : r;
    }
    QInputDialog d(QApplication::activeWindow());
    d.setWindowTitle(l.titulo);
    d.setLabelText(l.texto);
    d.setTextEchoMode(oculto ? QLineEdit::Password : QLineEdit::Normal);
    d.setTextValue(defecto);
    // its layout sets its own minimum; the width is given as its size
    d.resize(qMax(d.sizeHint().width(), anchoParaTitulo(l.titulo)), d.sizeHint().height());
    const bool ok = d.exec() == QDialog::Accepted;
    if (cancelado)
        *cancelado = !ok;
    return ok ? d.textValue() : QString();
}
}
