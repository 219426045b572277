/*
 * Shows the start-up picture and moves on to the login window. The constructor builds the widgets
 * and starts two timers, one that advances the bar and one that ends the wait. The second timer, a
 * key that types text and a click on the frame all end in irAlIngreso, where a flag lets only the
 * first through.
 */
#include "core/inicio/frmSplash.h"
#include "core/frontera.h"
#include "core/inicio/dibujos.h"
#include "core/inicio/principal.h"
#include "core/utilidades.h"
#include "core/ventanas.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

frmSplash::frmSplash(QWidget *padre) : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowIcon(dibujos::iconoPrograma());
    setFixedSize(504, 412);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(dibujos::kAzulOscuro));
    setPalette(pal);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(6, 6, width() - 12, height() - 12);
    // The rule names Frame1 because QLabel derives from QFrame: a plain QFrame selector would also
    // restyle the labels inside.
    Frame1->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: white; border-radius: 4px; }"));
    // Labels and the progress bar ignore mouse events, which then pass to their parent, so a click
    // on the picture reaches this filter too.
    Frame1->installEventFilter(this);

    Image2 = new QLabel(Frame1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry((Frame1->width() - 376) / 2, 12, 376, 298);
    Image2->setScaledContents(true);

    Label_version = new QLabel(Frame1);
    Label_version->setObjectName(QStringLiteral("Label_version"));
    Label_version->setAlignment(Qt::AlignCenter);
    Label_version->setGeometry(0, 320, Frame1->width(), 26);
    Label_version->setStyleSheet(QStringLiteral("color: #123A5E; font-weight: bold; font-size: 11pt;"));

    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // One step per second for the four seconds of Timer2. QProgressBar ignores a value outside its
    // range, so a late fifth tick leaves the bar full.
    ProgressBar1->setRange(0, 4);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(Image2->x(), 356, 376, 14);
    ProgressBar1->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid #9DB8D2; border-radius: 6px; background: #DCEBF7; }"
                       "QProgressBar::chunk { border-radius: 5px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 #1F6FB2, stop:1 #2E8B57); }"));

    // Load
    Label_version->setText(inicio::textoVersion());
    // The picture is drawn at the label's size, so the geometry must be set before this.
    Image2->setPixmap(dibujos::imagenSplash(Image2->size()));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, seguro([this] {
                m_pasos = (m_pasos + 1) % 60;
                ProgressBar1->setValue(m_pasos);
            }));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(4000);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, seguro([this] { irAlIngreso(); }));
    // The wait counts from construction, not from the first show.
    Timer1->start();
    Timer2->start();
}

void frmSplash::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    // Without activation and focus the keys that skip the wait might go to another window.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void frmSplash::irAlIngreso()
{
    // A key, a click and the timer can each arrive; a second pass would ask for the login window
    // again.
    if (m_terminado)
        return;
    m_terminado = true;
    Timer1->stop();
    Timer2->stop();
    // the login first: closing the only window on screen would end the program
    ventanas::mostrar(QStringLiteral("Form_Login"));
    close();
}

void frmSplash::keyPressEvent(QKeyEvent *e)
{
    // any key that types something (Enter, Esc and Backspace too) skips the wait
    if (!e->text().isEmpty()) {
        protegido([this] { irAlIngreso(); });
        return;
    }
    // Keys that carry no text, such as the arrows or F1, do not skip the wait.
    QWidget::keyPressEvent(e);
}

bool frmSplash::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Frame1 && evento->type() == QEvent::MouseButtonRelease) {
        protegido([this] { irAlIngreso(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
