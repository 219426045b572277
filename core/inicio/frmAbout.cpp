/*
 * Builds two small windows in code, one with the product's details and one that shows message
 * text. Each constructor creates its widgets inside a frame, and Qt's parent links free them with
 * the window. The position is set on the first show event, and a flag leaves it alone on later
 * ones.
 */
#include "core/inicio/frmAbout.h"
#include "core/inicio/dibujos.h"
#include "core/utilidades.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A child widget does not paint its own Window colour by default, so setting the palette without
// autoFillBackground would show nothing.
void fondo(QWidget *w, const QColor &color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}
}

frmAbout::frmAbout(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ACERCA DE...."));
    // The value in the note is ordered blue, green, red: F5, E8, 3A becomes QColor(3A, E8, F5).
    fondo(this, QColor(0x3A, 0xE8, 0xF5)); // &H00F5E83A&

    auto *marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Shape1"));
    marco->setFrameShape(QFrame::Box);
    marco->setLineWidth(2);
    auto *logo = new QLabel(marco);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(dibujos::iconoPrograma().pixmap(64, 64));
    logo->setAlignment(Qt::AlignCenter);
    Label_Name = new QLabel(QStringLiteral("...:: TARV QUEN 2.16.02 ::..."), marco);
    Label_Name->setObjectName(QStringLiteral("Label_Name"));
    Label_Name->setAlignment(Qt::AlignCenter);
    QFont f = Label_Name->font();
    f.setPointSize(18);
    f.setBold(true);
    Label_Name->setFont(f);
    lblDescription = new QLabel(QStringLiteral("Soporte técnico TARV QUEN — WhatsApp +58 412 000 0000 — "
                                               "@tarvquen — www.tarvquen.com.ve"),
                                marco);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setAlignment(Qt::AlignCenter);
    lblDescription->setWordWrap(true);
    fondo(lblDescription, Qt::white);

    auto *c = new QVBoxLayout(marco);
    c->addWidget(logo);
    c->addWidget(Label_Name);
    c->addWidget(lblDescription);
    auto *capa = new QVBoxLayout(this);
    // Ties the window to its layout's size hint, so the user cannot resize it and a longer text
    // makes it grow.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addWidget(marco);
}

void frmAbout::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Show events come again after each hide; the flag keeps a window the user has moved where it
    // was left.
    if (m_colocada)
        return;
    m_colocada = true;
    ColocarVentanaFija(this);
}

Mensajeria::Mensajeria(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Mensajeria"));
    setWindowTitle(QStringLiteral("Mensajería"));
    // CustomizeWindowHint drops the default decorations, leaving just those listed, and Qt::Window
    // keeps this a separate window even with a parent. Changing flags hides a visible widget, so
    // it is done before the first show.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);

    auto *marco = new QFrame(this);
    fondo(marco, Qt::white);
    Usuario = new QLabel(QStringLiteral("Tienes un nuevo mensaje"), marco);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Mensaje = new QPlainTextEdit(marco);
    Mensaje->setObjectName(QStringLiteral("Mensaje"));
    Mensaje->setReadOnly(true);
    Mensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f = Mensaje->font();
    f.setBold(true);
    f.setItalic(true);
    Mensaje->setFont(f);
    QPalette p = Mensaje->palette();
    // A text edit paints its text area with Base; the Window role that fondo sets would not colour
    // it.
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xFF)); // &H00FFC0C0&
    Mensaje->setPalette(p);
    Salir = new QToolButton(marco);
    Salir->setObjectName(QStringLiteral("Salir"));
    Salir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Salir->setAutoRaise(true);
    // close() hides the window; it is destroyed only if WA_DeleteOnClose is set, which is not done
    // here.
    connect(Salir, &QToolButton::clicked, this, &QWidget::close);

    auto *c = new QVBoxLayout(marco);
    c->addWidget(Usuario);
    c->addWidget(Mensaje);
    c->addWidget(Salir, 0, Qt::AlignRight);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(marco);
    setFixedSize(420, 300);
}

void Mensajeria::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_centrada)
        return;
    m_centrada = true;
    CentrarFormulario(this);
}
