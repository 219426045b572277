/*
 * Base for small settings windows: it builds the frame and the save button, and a derived class
 * adds its boxes to cuerpo() and writes its values in guardar(). A click on the button checks the
 * user's level and only then calls guardar(). There, leerNumero turns a box's text into a
 * percentage or reports why it cannot.
 */
#include "catalogue/ventana_ajuste.h"
#include "core/acceso_administrativo.h"
#include "core/editor/editor_registros.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/inicio/boton_imagen.h"
#include "core/utilidades.h"

#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

VentanaAjuste::VentanaAjuste(const QString &nombre, const QString &titulo, QWidget *padre) : QWidget(padre)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // A child widget paints no background of its own without this, and the colour set below would
    // not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kColorFondoEditor);
    setPalette(p);

    auto *raiz = new QVBoxLayout(this);
    m_cuerpo = new QVBoxLayout;
    raiz->addLayout(m_cuerpo);
    Command1 = new BotonImagen(style()->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Guardar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    raiz->addWidget(Command1, 0, Qt::AlignHCenter);
    // The window follows the size its contents ask for, so boxes added after this constructor
    // still enlarge it.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    // these windows change what every sale is priced and taxed with: the level is checked again where
    // they write, for a window left open when another user logged in
    connect(Command1, &QToolButton::clicked, this, seguro([this] {
                if (PermitirOperacionAdministrativa())
                    guardar();
            }));
}

QLineEdit *VentanaAjuste::cajaGrande(const QString &nombre)
{
    auto *c = new QLineEdit(this);
    c->setObjectName(nombre);
    c->setAlignment(Qt::AlignCenter);
    QFont letra = c->font();
    letra.setPointSizeF(letra.pointSizeF() * 2);
    letra.setBold(true);
    c->setFont(letra);
    return c;
}

void VentanaAjuste::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A show event comes again each time a hidden window reappears; the flag keeps it where the
    // user left it.
    if (!m_centrada) {
        m_centrada = true;
        CentrarFormulario(this);
    }
}

QLineEdit *VentanaAjuste::cajaPorcentaje(const QString &nombre)
{
    QLineEdit *c = cajaGrande(nombre);
    CajaDeNumero(c);
    return c;
}

// An empty box gives an optional that holds 0, so callers must test the optional and not the
// number.
std::optional<double> VentanaAjuste::leerNumero(QLineEdit *caja, const QString &rechazo, const QString &titulo)
{
    if (caja->text().trimmed().isEmpty())
        return 0.0;
    const std::optional<double> v = LeerNumeroEstricto(caja->text());
    if (!v) {
        dialogos::mensaje(rechazo, titulo, dialogos::Icono::Error);
        caja->setFocus();
        return v;
    }
    // a percentage above the whole, or finer than a hundredth, is refused as typed, never rounded
    const NumeroTecleado n = LeerTecleado(caja->text(), rango::Porcentaje);
    // The text is read a second time only for its limits: 150 is a number but out of range, and
    // 12.345 has too many decimals, so both end in nullopt with the focus back in the box.
    if (n.fallo == FalloNumero::FueraDeRango || n.fallo == FalloNumero::Decimales) {
        dialogos::mensaje(MensajeNumero(n, titulo, rango::Porcentaje), titulo, dialogos::Icono::Error);
        caja->setFocus();
        return std::nullopt;
    }
    return v;
}
