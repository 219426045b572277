/*
 * Builds the login window and carries a user from a typed name and password to an open main
 * window. The constructor lays out the widgets and then tries the local connection; when that
 * fails the window still opens, and the accept button tries again. That button leads to
 * comprobar(), which checks the account, makes a user with a shipped password choose another,
 * fills the session, opens the second connection and only then shows MDI_ppal. CampoActivo tells
 * the on-screen keypad's buttons which field they act on, and the window's height doubles as the
 * record of whether the keypad is shown.
 */
#include "core/inicio/Form_Login.h"
#include "core/claves_sistema.h"
#include "core/codigos.h"
#include "core/ajustes.h"
#include "core/creacion_bd.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/inicio/boton_imagen.h"
#include "core/inicio/claves_nuevas.h"
#include "core/inicio/dibujos.h"
#include "core/inicio/ingreso.h"
#include "core/inicio/principal.h"
#include "core/sesion.h"
#include "core/textos.h"
#include "core/utilidades.h"
#include "core/ventanas.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <optional>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {
const QColor kFondoVersion(0x3A, 0xE8, 0xF5); // &H00F5E83A&
const QColor kLetraVersion(0x00, 0x00, 0x80); // &H00800000&

// What failed and what to do, for any failure of the login but a missing database.
QString textoSinConexion(const ErrorBD &e)
{
    const QString servidor =
        QStringLiteral("%1:%2").arg(ajustes::valor(QStringLiteral("servidor")), ajustes::valor(QStringLiteral("puerto")));
    // codigo() can hold several codes joined by semicolons. Splitting first makes the test below
    // compare whole codes: 1045 is found in "1045;28000" but not inside a longer number such as
    // 10450.
    const QStringList codigos = e.codigo().split(u';');
    QString causa;
    QString remedio;
    // 1045 and 1044 are MariaDB's access-denied errors, for the login and for the database. The
    // server did answer, so the remedy is the credentials; any other code is told as a failed
    // connection.
    if (codigos.contains(QLatin1String("1045")) || codigos.contains(QLatin1String("1044"))) {
        causa = QStringLiteral("El servidor de base de datos %1 rechazó el usuario o la clave configurados.").arg(servidor);
        remedio = QStringLiteral("Corrija el usuario y la clave del servidor en los ajustes (%1) y vuelva a intentarlo.")
                      .arg(ajustes::archivo());
    } else {
        causa = QStringLiteral("No se pudo conectar con el servidor de base de datos %1.").arg(servidor);
        remedio = QStringLiteral("Compruebe que el servidor MariaDB esté en marcha (./run.sh lo inicia) y que el servidor "
                                 "y el puerto de los ajustes (%1) sean los correctos; luego vuelva a intentarlo.")
                      .arg(ajustes::archivo());
    }
    // the server's own words are for whoever keeps it: the log has them
    AnotarError(e, QStringLiteral("ingreso"));
    return causa + QStringLiteral("\n\n") + remedio;
}
}

Form_Login::Form_Login(QWidget *padre)
    : QWidget(padre, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form_Login"));
    setWindowTitle(QStringLiteral("INGRESO AL SISTEMA"));
    setWindowIcon(dibujos::iconoPrograma());
    // construir() has to run first: cargar() writes to Label_version and fijarAltura() shows or
    // hides Frame_bton_Numericos, and both are created there.
    construir();
    cargar();
}

namespace {
// An administrator is told while the maintenance secrets still have the values the system ships with.
void avisarClavesDeFabrica(const QString &nivel)
{
    if (nivel != codigos::nivel::Administrador)
        return;
    QVector<claves_sistema::Clave> faltan;
    // The notice comes after the login has succeeded, so a database error while reading the list
    // is logged and the notice dropped, rather than shown as if the login had failed.
    try {
        faltan = claves_sistema::deFabrica();
    } catch (const ErrorBD &e) {
        AnotarError(e, QStringLiteral("claves de mantenimiento"));
        return;
    }
    if (faltan.isEmpty())
        return;
    QStringList que;
    for (const claves_sistema::Clave c : faltan)
        que << claves_sistema::descripcion(c);
    dialogos::mensaje(QStringLiteral("Tienen aún el valor que trae el sistema, que cualquiera puede conocer: %1. Cámbielos "
                                     "en Configuración > Mantenimiento, entrando con el usuario de mantenimiento.")
                          .arg(que.join(QStringLiteral(", "))),
                      QStringLiteral("Claves de mantenimiento"), dialogos::Icono::Advertencia);
}
} // namespace

void Form_Login::construir()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Label_version = new QLabel(this);
    Label_version->setObjectName(QStringLiteral("Label_version"));
    Label_version->setAlignment(Qt::AlignCenter);
    Label_version->setGeometry(0, 0, kAncho, 32);
    Label_version->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold; font-size: 11pt; }")
                                     .arg(kFondoVersion.name(), kLetraVersion.name()));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(dibujos::logo(QSize(104, 104)));
    Image1->setGeometry(22, 48, 104, 104);

    const char *titulos[2] = {"Usuario:", "Clave:"};
    for (int i = 0; i < 2; ++i) {
        lblLabels[i] = new QLabel(QString::fromUtf8(titulos[i]), this);
        lblLabels[i]->setObjectName(QStringLiteral("lblLabels_%1").arg(i));
        lblLabels[i]->setGeometry(146, 46 + i * 58, 200, 22);
        QFont f = lblLabels[i]->font();
        f.setBold(true);
        lblLabels[i]->setFont(f);
        lblLabels[i]->setStyleSheet(QStringLiteral("color: #123A5E;"));

        Text_datos[i] = new QLineEdit(this);
        Text_datos[i]->setObjectName(QStringLiteral("Text_datos_%1").arg(i));
        Text_datos[i]->setGeometry(146, 68 + i * 58, 262, 30);
        QFont g = Text_datos[i]->font();
        g.setPointSize(g.pointSize() + 2);
        Text_datos[i]->setFont(g);
    }
    Text_datos[1]->setEchoMode(QLineEdit::Password);
    // the password shows "*" for each character, as cashiers know it
    Text_datos[1]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    // The filter reports a field by its index, and the foco and enter handlers read 0 as the login
    // and 1 as the password, so the fields must be added in that order.
    m_campos = new FiltroCampos(this, kColorFocoUsuarios);
    m_campos->agregar(Text_datos[0]);
    m_campos->agregar(Text_datos[1]);
    connect(m_campos, &FiltroCampos::foco, this, [this](int i) { CampoActivo = i + 1; });

    Image10 = new QLabel(this);
    Image10->setObjectName(QStringLiteral("Image10"));
    Image10->setPixmap(dibujos::iconoTeclado(QSize(34, 34)));
    Image10->setGeometry(22, 196, 34, 34);
    Image10->setCursor(Qt::PointingHandCursor);
    Image10->setToolTip(QStringLiteral("Teclado numérico"));
    Image10->installEventFilter(this);

    Command1 = new BotonImagen(dibujos::icono(dibujos::Icono::Aceptar), QStringLiteral("Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(206, 172, 96, 84);
    Command2 = new BotonImagen(dibujos::icono(dibujos::Icono::Cancelar), QStringLiteral("Cancelar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(312, 172, 96, 84);

    Frame_bton_Numericos = new QFrame(this);
    Frame_bton_Numericos->setObjectName(QStringLiteral("Frame_bton_Numericos"));
    // The frame fills the strip that only the tall window has: it starts at y 285 and is 584 - 285
    // - 14 = 285 high, ending at 570 with 14 pixels free below.
    Frame_bton_Numericos->setGeometry(22, kAltoSinTeclado, kAncho - 44, kAltoConTeclado - kAltoSinTeclado - 14);
    Frame_bton_Numericos->setFrameShape(QFrame::StyledPanel);
    Frame_bton_Numericos->setStyleSheet(
        QStringLiteral("QFrame#Frame_bton_Numericos { background: #DCEBF7; border: 1px solid #9DB8D2; border-radius: 6px; }"
                       "QPushButton { background: white; border: 1px solid #9DB8D2; border-radius: 5px; color: #123A5E;"
                       " font-size: 16pt; font-weight: bold; }"
                       "QPushButton:pressed { background: #BFD7EE; }"));
    auto *rejilla = new QGridLayout(Frame_bton_Numericos);
    rejilla->setContentsMargins(10, 10, 10, 10);
    rejilla->setSpacing(8);
    for (int n = 0; n < 10; ++n) {
        Bton_numerico[n] = new QPushButton(QString::number(n), Frame_bton_Numericos);
        Bton_numerico[n]->setObjectName(QStringLiteral("Bton_numerico_%1").arg(n));
        // the field being typed into keeps the focus while the keypad is used
        Bton_numerico[n]->setFocusPolicy(Qt::NoFocus);
        Bton_numerico[n]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Puts 7 8 9 on top, as on a numeric keypad: 7 gives row 2 - 6 / 3 = 0, column 0; 3 gives
        // row 2, column 2. The 0 is left for the bottom row, between the two command buttons.
        if (n > 0)
            rejilla->addWidget(Bton_numerico[n], 2 - (n - 1) / 3, (n - 1) % 3);
        connect(Bton_numerico[n], &QPushButton::clicked, this, seguro([this, n] {
                    QLineEdit *c = campoDestino();
                    // text() returns the real characters even in the password field, whose echo
                    // mode changes just what is drawn. The digit goes at the end, wherever the
                    // cursor was.
                    c->setText(c->text() + QString::number(n));
                }));
    }
    Bton_Limpiar = new QPushButton(QStringLiteral("Limpiar"), Frame_bton_Numericos);
    Bton_Limpiar->setObjectName(QStringLiteral("Bton_Limpiar"));
    Bton_Ok = new QPushButton(QStringLiteral("Aceptar"), Frame_bton_Numericos);
    Bton_Ok->setObjectName(QStringLiteral("Bton_Ok"));
    for (QPushButton *b : {Bton_Limpiar, Bton_Ok}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    }
    rejilla->addWidget(Bton_Limpiar, 3, 0);
    rejilla->addWidget(Bton_numerico[0], 3, 1);
    rejilla->addWidget(Bton_Ok, 3, 2);
    connect(Bton_Limpiar, &QPushButton::clicked, this, seguro([this] { campoDestino()->clear(); }));
    // Works in two steps: from the login field it moves to the password, and the foco signal then
    // sets CampoActivo to 2, so the next press submits. With no field focused yet (0) it submits
    // at once.
    connect(Bton_Ok, &QPushButton::clicked, this, seguro([this] {
                if (CampoActivo == 1)
                    Text_datos[1]->setFocus(Qt::OtherFocusReason);
                else
                    Command1->click();
            }));

    // Enter in the password field goes to "Aceptar" without pressing it
    connect(m_campos, &FiltroCampos::enter, this, [this](int i) {
        if (i == 1)
            Command1->setFocus(Qt::TabFocusReason);
    });
    connect(Command1, &QToolButton::clicked, this, seguro([this] { comprobar(); }));
    connect(Command2, &QToolButton::clicked, this, seguro([] { inicio::terminarPrograma(); }));
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, Command2, &QToolButton::click);

    setTabOrder(Text_datos[0], Text_datos[1]);
    setTabOrder(Text_datos[1], Command1);
    setTabOrder(Command1, Command2);

    // design size: the keypad shows until the load has reached the database
    fijarAltura(kAltoConTeclado);
}

void Form_Login::cargar()
{
    // Any failure ends the load where it happened; the window opens all the same and each attempt to
    // log in tries the connection again and says what failed.
    try {
        // The keypad is hidden only once the connection is open. If AbrirConexion() throws, the
        // window keeps its full height of 584 and the version label stays blank until comprobar()
        // manages to connect.
        AbrirConexion();
        fijarAltura(kAltoSinTeclado);
        CentrarFormulario(this);
        Label_version->setText(inicio::textoVersion());
    } catch (const ErrorBD &e) {
        qWarning().noquote() << "Ingreso: sin conexión local:" << e.mensaje();
    }
}

// The window's size is set here alone, so height and keypad cannot disagree: 285 hides the frame,
// 584 shows it. tecladoVisible() relies on this and looks at nothing but the height.
void Form_Login::fijarAltura(int alto)
{
    setFixedSize(kAncho, alto);
    Frame_bton_Numericos->setVisible(alto >= kAltoConTeclado);
}

bool Form_Login::tecladoVisible() const { return height() >= kAltoConTeclado; }

// Recentres because the new height would otherwise be added or taken at the bottom edge. The focus
// goes to the login field, whichever field had it before.
void Form_Login::mostrarTeclado(bool mostrar)
{
    fijarAltura(mostrar ? kAltoConTeclado : kAltoSinTeclado);
    CentrarFormulario(this);
    Text_datos[0]->setFocus(Qt::OtherFocusReason);
}

// CampoActivo 0, no field focused yet, counts as the password along with 2; the result is never
// null.
QLineEdit *Form_Login::campoDestino() const { return CampoActivo == 1 ? Text_datos[0] : Text_datos[1]; }

// Returning true consumes the event. The work runs inside protegido() because an exception must
// not escape through Qt's event delivery. The mouse button is not examined, so any of them works.
bool Form_Login::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Image10) {
        // a double-click arrives after a click, so it shows and then hides the keypad, as it always has
        if (evento->type() == QEvent::MouseButtonPress) {
            protegido([this] { mostrarTeclado(true); });
            return true;
        }
        if (evento->type() == QEvent::MouseButtonDblClick) {
            protegido([this] { mostrarTeclado(false); });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Runs one login attempt: the try block leaves its outcome in r, and the switch tells the user or
// lets a valid login through. r has no initial value, so a path that fails before setting it must
// return before the switch, as the catch does.
void Form_Login::comprobar()
{
    ingreso::Usuario u;
    ingreso::Resultado r;
    int espera = 0;
    try {
        // the server may have come up, or the database been created, since the window opened
        if (!conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal))) {
            AbrirConexion();
            Label_version->setText(inicio::textoVersion());
        }
        r = ingreso::comprobar(Text_datos[0]->text(), Text_datos[1]->text(), &u, &espera);
        // a password the system ships opens nothing until its user chose his own
        if (r == ingreso::Resultado::DeFabrica) {
            // nueva is empty when the dialog gave no password. In that case, or when the change is
            // refused, the attempt ends with no message from here and the fields as they were.
            const std::optional<QString> nueva = claves_nuevas::propia(
                QStringLiteral("Cambio de contraseña"),
                QStringLiteral("Su contraseña es la que trae el sistema, que cualquiera puede conocer. Escriba ahora la "
                               "suya para entrar."));
            if (!nueva || !ingreso::fijarClavePropia(u.Token, *nueva))
                return;
            // The login is checked again with the new password, because r and u still describe the
            // attempt with the shipped one; the session below is filled from this second result.
            r = ingreso::comprobar(Text_datos[0]->text(), *nueva, &u, &espera);
        }
        if (r == ingreso::Resultado::Valida) {
            // The session is filled before the main window exists: MDI_ppal reads the level and
            // the user name from it while it is being built.
            Sesion &s = sesion();
            s.Token = u.Token;
            s.NombreUsuario = u.NombreUsuario;
            s.NivelUsuario = u.NivelUsuario;
            s.IdUsuario = u.IdUsuario;
            s.TipoDocumentoUsuario = u.TipoDocumentoUsuario;
            s.PuedeCobrar = u.PuedeCobrar;
            s.ModoFiscalUsuario = u.ModoFiscalUsuario;
            // Still inside the try, so a database error here goes to the catch below and the main
            // window is not opened.
            AbrirConexion2();
        }
    } catch (const ErrorBD &e) {
        qWarning().noquote() << "Ingreso:" << e.mensaje();
        // Only a missing database is a first run. The prompt's other code drops the database, so it is
        // never offered because a server is down or refuses the password.
        if (BaseDatosInexistente(e))
            PedirCreacionBD();
        else
            dialogos::mensaje(textoSinConexion(e), QStringLiteral("INGRESO AL SISTEMA"), dialogos::Icono::Error);
        return;
    }

    switch (r) {
    case ingreso::Resultado::SinUsuarios: return;
    case ingreso::Resultado::Suspendida:
        dialogos::mensaje(QStringLiteral("Su cuenta se encuentra  suspendida, por favor ponerse en contacto con la "
                                         "administración y ponerse al día"),
                          QStringLiteral("Corte por falta de pago"), dialogos::Icono::Error);
        return;
    // NoAdministrador and DeFabrica get the same words as a wrong password, so the box does not
    // reveal which it was. DeFabrica arrives here only if the second check still reports it.
    case ingreso::Resultado::NoValida:
    case ingreso::Resultado::NoAdministrador:
    case ingreso::Resultado::DeFabrica:
        dialogos::mensaje(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"), QStringLiteral("Inicio de sesión"),
                          dialogos::Icono::Error);
        Text_datos[1]->setFocus(Qt::OtherFocusReason);
        return;
    case ingreso::Resultado::Espera:
        dialogos::mensaje(ingreso::TextoEspera(espera), QStringLiteral("Inicio de sesión"), dialogos::Icono::Error);
        Text_datos[1]->setFocus(Qt::OtherFocusReason);
        return;
    case ingreso::Resultado::Valida: break;
    }
    // the main window first: closing the last window on screen would end the program
    ventanas::mostrar(QStringLiteral("MDI_ppal"));
    close();
    avisarClavesDeFabrica(u.NivelUsuario);
}
