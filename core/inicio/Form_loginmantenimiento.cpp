/*
 * Checks a login for the maintenance window and decides how much of that window it opens.
 * comprobar() first tries the typed pair as an ordinary account; a valid one opens
 * Form_mantenimiento covered, after renovarClavesDeFabrica() has made an administrator replace the
 * shipped secrets. Failing that, the login is compared with the configured maintenance user and
 * the password with the maintenance secret, which opens the window uncovered. Database errors are
 * not caught here: they reach the error boundary through seguro(), and the form stays open.
 */
#include "core/inicio/Form_loginmantenimiento.h"
#include "core/ajustes.h"
#include "core/claves_sistema.h"
#include "core/codigos.h"
#include "core/sesion.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/inicio/acceso_mantenimiento.h"
#include "core/inicio/boton_imagen.h"
#include "core/inicio/claves_nuevas.h"
#include "core/inicio/dibujos.h"
#include "core/inicio/ingreso.h"
#include "core/utilidades.h"
#include "core/ventanas.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>

namespace {
const QString kMantenimiento = QStringLiteral("Form_mantenimiento");
const QString kTituloClaves = QStringLiteral("Claves de mantenimiento");

// While a maintenance secret has no value of the owner's it opens nothing. An administrator whose own
// password is no longer a shipped one, logging in here with it, is asked for them: the database takes
// them from that session only.
bool renovarClavesDeFabrica(const QString &token)
{
    QVector<claves_sistema::Clave> faltan = claves_sistema::deFabrica();
    // Clave::Descuento is left out, so its shipped value alone does not keep maintenance closed;
    // the notice after the main login does not leave it out.
    faltan.removeAll(claves_sistema::Clave::Descuento);
    if (faltan.isEmpty())
        return true;
    dialogos::mensaje(QStringLiteral("La clave de mantenimiento y los códigos de acceso no tienen aún un valor suyo: los que "
                                     "trae el sistema no abren nada. Escriba ahora los suyos: se guardan cifrados en la "
                                     "base de datos y valen en todas las cajas."),
                      kTituloClaves, dialogos::Icono::Advertencia);
    // all or none: a cancel half-way leaves them as they were
    QVector<QPair<claves_sistema::Clave, QString>> nuevas;
    // This pass only asks. Nothing is stored until each secret has a new value, so with three
    // missing and a cancel at the second, the first answer is discarded too.
    for (const claves_sistema::Clave c : faltan) {
        const std::optional<QString> nueva = claves_nuevas::secreto(c, kTituloClaves);
        if (!nueva) {
            dialogos::mensaje(
                QStringLiteral("El mantenimiento no se abre hasta que cambie %1.").arg(claves_sistema::descripcion(c)),
                kTituloClaves, dialogos::Icono::Advertencia);
            return false;
        }
        nuevas.append({c, *nueva});
    }
    for (const auto &[c, nueva] : std::as_const(nuevas)) {
        QString error;
        // The token belongs to the account just checked in this form, not to the session. The
        // first value refused ends the loop with the text fijar() gave, and the false result keeps
        // maintenance closed.
        if (!claves_sistema::fijar(token, c, nueva, &error)) {
            dialogos::mensaje(error, kTituloClaves, dialogos::Icono::Error);
            return false;
        }
    }
    return true;
}

bool esAdministrador(const QString &nivel)
{
    // Both administrator levels can be asked for new secrets; any other level skips that step and
    // goes straight to the covered window.
    return nivel == codigos::nivel::Administrador || nivel == codigos::nivel::AdministradorOculto;
}
}

Form_loginmantenimiento::Form_loginmantenimiento(QWidget *padre)
    : QWidget(padre, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form_loginmantenimiento"));
    setWindowTitle(QStringLiteral("INGRESO A MANTENIMIENTO"));
    setWindowIcon(dibujos::iconoPrograma());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x10, 0x8B, 0xC0)); // &H00C08B10&
    setPalette(pal);
    setFixedSize(400, 250);

    Frame1 = new QGroupBox(QStringLiteral("Introduzca sus datos a Continuación "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(12, 12, 376, 226);
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { background: white; font-weight: bold; border: 1px solid #9DB8D2;"
                                         " border-radius: 4px; margin-top: 10px; }"
                                         "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }"));
    const char *titulos[2] = {"USUARIO", "CONTRASEÑA"};
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(titulos[i]), Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(16, 28 + i * 56, 200, 20);
        Text_datos[i] = new QLineEdit(Frame1);
        Text_datos[i]->setObjectName(QStringLiteral("Text_datos_%1").arg(i));
        Text_datos[i]->setGeometry(16, 48 + i * 56, 220, 28);
    }
    Text_datos[1]->setEchoMode(QLineEdit::Password);
    Text_datos[1]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    Command1 = new BotonImagen(dibujos::icono(dibujos::Icono::Aceptar), QStringLiteral("Aceptar"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(250, 40, 110, 76);
    Command2 = new BotonImagen(dibujos::icono(dibujos::Icono::Cancelar), QStringLiteral("Cerrar"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(250, 126, 110, 76);

    m_campos = new FiltroCampos(this, kColorFocoUsuarios);
    m_campos->agregar(Text_datos[0]);
    m_campos->agregar(Text_datos[1]);
    // Enter in the password goes to the accept button without pressing it
    connect(m_campos, &FiltroCampos::enter, this, [this](int i) {
        if (i == 1)
            Command1->setFocus(Qt::TabFocusReason);
    });
    connect(Command1, &QToolButton::clicked, this, seguro([this] { comprobar(); }));
    // Closes just this form; the program goes on, unlike with Command2 of the login window.
    connect(Command2, &QToolButton::clicked, this, &QWidget::close);
    setTabOrder(Text_datos[0], Text_datos[1]);
    setTabOrder(Text_datos[1], Command1);
    setTabOrder(Command1, Command2);
    CentrarFormulario(this);
}

void Form_loginmantenimiento::comprobar()
{
    const QString login = Text_datos[0]->text();
    const QString clave = Text_datos[1]->text();
    const QString titulo = QStringLiteral("Inicio de sesión");
    // The accounts are checked afresh: a user removed or put in "Baja" since the main login must not get in.
    ingreso::Usuario usuario;
    int espera = 0;
    const ingreso::Resultado r = ingreso::comprobar(login, clave, &usuario, &espera);
    // A throttled account stops here, so the same attempt does not go on to be tried as the
    // maintenance login.
    if (r == ingreso::Resultado::Espera) {
        dialogos::mensaje(ingreso::TextoEspera(espera), titulo, dialogos::Icono::Error);
        return;
    }
    if (r == ingreso::Resultado::DeFabrica) {
        dialogos::mensaje(QStringLiteral("Su contraseña es la que trae el sistema: cámbiela primero al ingresar al sistema."),
                          titulo, dialogos::Icono::Error);
        return;
    }
    if (r == ingreso::Resultado::Valida) {
        // The level is tested first, so a seller is never asked for secrets. A cancel or a refused
        // value leaves this form open with its fields filled.
        if (esAdministrador(usuario.NivelUsuario) && !renovarClavesDeFabrica(usuario.Token))
            return;
        // The cast gives null when the window did not open or does not implement
        // AccesoMantenimiento; this form then stays open.
        auto *w = dynamic_cast<AccesoMantenimiento *>(ventanas::mostrar(kMantenimiento));
        if (!w)
            return;
        // Called on an already open window too, so one that the maintenance login had uncovered is
        // covered for this account.
        w->cubrir(usuario.NivelUsuario);
        close();
        if (QWidget *m = ventanas::abierta(QStringLiteral("MDI_ppal"))) {
            m->raise();
            m->activateWindow();
        }
        return;
    }
    // Reached when the account check gave neither a wait, a shipped password nor a valid login; a
    // suspended account gets this far. The match is exact, capitals included.
    if (login == ajustes::valor(QStringLiteral("usuario_mantenimiento"))) {
        // the secret's own throttle, whatever login a till calls it by; a secret nobody set yet opens
        // nothing, and says no more than a wrong one
        const ingreso::Comprobacion c = ingreso::comprobarClave(ingreso::Clase::Mantenimiento, login, clave);
        if (c.resultado == ingreso::Resultado::Espera) {
            dialogos::mensaje(ingreso::TextoEspera(c.espera), titulo, dialogos::Icono::Error);
            return;
        }
        if (c.resultado == ingreso::Resultado::Valida) {
            // Stored before the window is opened, so it is already in the session while the window
            // is being built.
            sesion().TokenMantenimiento = c.usuario.Token;
            // an open window is only brought forward: a covered one stays covered until it is closed
            const bool yaAbierta = ventanas::abierta(kMantenimiento) != nullptr;
            // yaAbierta had to be read before this call, after which the window counts as open
            // either way.
            auto *w = dynamic_cast<AccesoMantenimiento *>(ventanas::mostrar(kMantenimiento));
            if (!w)
                return;
            if (!yaAbierta)
                w->descubrir();
            close();
            return;
        }
    }
    // Common end of the remaining failures: an unknown user, a suspended account and a wrong
    // maintenance secret get the same words, so the box does not tell them apart.
    dialogos::mensaje(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"), titulo, dialogos::Icono::Error);
    Text_datos[1]->setFocus(Qt::OtherFocusReason);
}
