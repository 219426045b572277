// The shop sales window's small tools: the change of seller at the checkout, the day's rate (F8), and
// the service-provider search that no control opens.
#include "sales/Form_venta.h"
#include "documentos/panel_entrada.h"
#include "documentos/panel_cobro.h"
#include "core/inicio/ingreso.h"
#include "core/al_evento.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/nota_credito.h"
#include "core/numeros.h"
#include "core/textos.h"
#include "core/utilidades.h"
#include "documentos/totales.h"
#include "sales/vendedor_venta.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {
// Shared by the failure messages of the change of seller, so they all appear under one title.
const QString kTituloVendedor = QStringLiteral("Verifique y vuelva a probar");

// Names a new widget and hands the same pointer back, so creating, naming and assigning fit in one
// expression. The name is read as Latin-1, so it has to stay plain ASCII.
template <class T> T *con(T *w, const char *nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}
}

// Fills Frame_ProveedoreServicios, which must exist by now. The widgets are children of the frame
// and the model is a child of the window, so Qt deletes them with their parents. This has to run
// before conectarHerramientas, which connects to the pointers set here.
void Form_venta::construirHerramientas()
{
    auto *g = new QGridLayout(Frame_ProveedoreServicios);
    g->setContentsMargins(10, 22, 10, 10);
    Text_Usuarios = con(new QLineEdit(Frame_ProveedoreServicios), "Text_Usuarios");
    Image5 = con(new QToolButton(Frame_ProveedoreServicios), "Image5");
    Image5->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Image5->setAutoRaise(true);
    DataGrid_Usuarios = grillaDatos(Frame_ProveedoreServicios, QStringLiteral("DataGrid_Usuarios"));
    modeloProveedores = new ModeloRecordset(this);
    DataGrid_Usuarios->setModel(modeloProveedores);
    Text_usuarioselc = con(new QLineEdit(Frame_ProveedoreServicios), "Text_usuarioselc");
    Text_usuarioselc->setReadOnly(true);
    Boton_PS = con(new QPushButton(QStringLiteral("Aceptar"), Frame_ProveedoreServicios), "Boton_PS");
    // Stays disabled until DataGrid_Usuarios_Pick has put a name in Text_usuarioselc, so nothing
    // can be accepted without a provider.
    Boton_PS->setEnabled(false);
    g->addWidget(Text_Usuarios, 0, 0, 1, 2);
    g->addWidget(Image5, 0, 2);
    g->addWidget(DataGrid_Usuarios, 1, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Proveedor Seleccionado"), Frame_ProveedoreServicios), 2, 0);
    g->addWidget(Text_usuarioselc, 2, 1);
    g->addWidget(Boton_PS, 2, 2);
    g->setColumnStretch(1, 1);
}

void Form_venta::conectarHerramientas()
{
    // discounts
    connect(Text_Clave, &QLineEdit::returnPressed, this, [this] { Command17->setFocus(); });
    // With autoDefault a focused push button takes Enter as a click. Enter in Text_Clave therefore
    // moves the focus here, and a second Enter runs Command17_Click.
    Command17->setAutoDefault(true);
    connect(Command17, &QPushButton::clicked, this, seguro([this] { Command17_Click(); }));
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    new AlEvento(Label_Descuento, QEvent::MouseButtonRelease, seguro([this] { Label_Descuento_Click(); }));

    // seller
    connect(Frame_Cobro, &PanelCobro::vendedorPedido, this, [this] { Image7_Click(); });
    // The panel receives a function, not a finished list, so the names are read whenever it calls
    // this and not once while the window is being connected.
    Frame_Cobro->fijarVendedores([] { return vendedor_venta::NombresVendedores(); });
    connect(Frame_Cobro, &PanelCobro::vendedorAceptado, this, seguro([this] { Command14_Click(); }));

    // rate
    connect(mt_menu, &QAction::triggered, this, seguro([this] { mt_menu_Click(); }));
    // textChanged also fires on setText, so the preview follows the rate that mt_menu_Click fills
    // in as well as what is typed.
    connect(Text_Tasa, &QLineEdit::textChanged, this, [this] { Text_Tasa_Change(); });
    connect(Text_Tasa, &QLineEdit::returnPressed, this, seguro([this] { Text_Tasa_Enter(); }));
    connect(Command5, &QPushButton::clicked, Frame3, &QWidget::hide);

    // service providers
    connect(Text_Usuarios, &QLineEdit::textChanged, this, seguro([this] { Text_Usuarios_Change(); }));
    connect(DataGrid_Usuarios, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { DataGrid_Usuarios_Pick(i); }));
    connect(Image5, &QToolButton::clicked, this, [this] { Image5_Click(); });
    // A tool button with autoRaise is drawn flat. Turning it off between press and release gives
    // the button a visible frame while it is held down.
    new AlEvento(Image5, QEvent::MouseButtonPress, [this] { Image5->setAutoRaise(false); });
    new AlEvento(Image5, QEvent::MouseButtonRelease, [this] { Image5->setAutoRaise(true); });
}

// ---- seller ----

void Form_venta::Image7_Click() { Frame_Cobro->abrirVendedor(QRect(224, 256, 361, 209)); }

// Changes the seller in three steps: the name must exist, the password is asked for, and
// CambiarVendedor decides. The first check spares the user a password prompt for an unknown name.
// The panel closes only on Hecho; after a cancel or a refusal it stays open for another try.
void Form_venta::Command14_Click()
{
    const QString nombre = Frame_Cobro->vendedorElegido();
    if (!vendedor_venta::VendedorExiste(nombre)) {
        dialogos::mensaje(QStringLiteral("Usuario no encontrado"), kTituloVendedor, dialogos::Icono::Error);
        return;
    }
    bool cancelado = false;
    const QString clave =
        dialogos::entrada(QStringLiteral("Contraseña de ") + nombre, QStringLiteral("VENDEDOR"), {}, &cancelado, true);
    if (cancelado)
        return;
    // CambiarVendedor fills this through the pointer; it is read only in the Espera case, to word
    // the message about waiting.
    int espera = 0;
    switch (vendedor_venta::CambiarVendedor(nombre, clave, &espera)) {
    case vendedor_venta::CambioVendedor::Hecho: Frame_Cobro->cerrarVendedor(); break;
    // Tested again although the name was found above, because the user can disappear while the
    // password prompt is open.
    case vendedor_venta::CambioVendedor::NoEncontrado:
        dialogos::mensaje(QStringLiteral("Usuario no encontrado"), kTituloVendedor, dialogos::Icono::Error);
        break;
    case vendedor_venta::CambioVendedor::Espera:
        dialogos::mensaje(ingreso::TextoEspera(espera), kTituloVendedor, dialogos::Icono::Error);
        break;
    case vendedor_venta::CambioVendedor::ClaveNoValida:
        dialogos::mensaje(QStringLiteral("La contraseña no es válida. Vuelva a intentarlo"), kTituloVendedor,
                          dialogos::Icono::Error);
        break;
    }
}

// ---- the day's rate ----

void Form_venta::mt_menu_Click()
{
    // Placed relative to the search frame, so it follows wherever the layout puts it: a frame at
    // (20, 50) brings this one to (160, 80).
    Frame3->move(Frame_Busqueda->geometry().topLeft() + QPoint(140, 30));
    Frame3->show();
    Frame3->raise();
    // Starts from the rate in force with four decimals. The text is then selected whole, so the
    // first key typed replaces it.
    Text_Tasa->setText(FormatoNumero(ConfiguracionVigente().tasa, 4));
    Text_Tasa->setFocus();
    Text_Tasa->selectAll();
}

// Only previews what is typed; nothing is stored until Enter reaches Text_Tasa_Enter.
void Form_venta::Text_Tasa_Change()
{
    const QString t = Text_Tasa->text();
    if (t.isEmpty()) {
        label_tooltip2->hide();
        return;
    }
    // the rate as it will be read; a text that is no number is shown as typed
    const std::optional<double> v = LeerNumeroEstricto(t);
    label_tooltip2->setText(v ? totales::FormatoDivisa(*v) : t);
    label_tooltip2->show();
}

void Form_venta::Text_Tasa_Enter()
{
    // every conversion divides by the rate: only a number above 0 is stored
    const std::optional<double> tasa = LeerTasaTecleada(Text_Tasa->text());
    if (!tasa) {
        dialogos::mensaje(QStringLiteral("La tasa debe ser un número mayor que cero; no se modificó."),
                          QStringLiteral("Modificación Tasa"), dialogos::Icono::Error);
        return;
    }
    // A false result leaves through its own message, so the confirmation below appears only after
    // the rate was really stored.
    if (!GuardarTasa(*tasa)) {
        dialogos::mensaje(QStringLiteral("No se pudo guardar la tasa; no hay fila de configuración."),
                          QStringLiteral("Modificación Tasa"), dialogos::Icono::Error);
        return;
    }
    // the frame stays open; lines and payments read the rate again as they are taken
    dialogos::mensaje(QStringLiteral("Datos Actualizados"), {}, dialogos::Icono::Informacion);
}

// ---- service providers ----

void Form_venta::Text_Usuarios_Change()
{
    // Runs again at each change of the text. The pattern travels as a bound parameter, so a quote
    // in a name does not break the statement.
    modeloProveedores->fijar(Consultar(QStringLiteral("SELECT nombre_usuario FROM usuarios WHERE nombre_usuario LIKE ?"),
                                       {PatronLike(Text_Usuarios->text())}),
                             {{QStringLiteral("nombre_usuario"), QStringLiteral("PROVEEDOR SERVICIO")}});
    DataGrid_Usuarios->setColumnWidth(0, 233);
}

void Form_venta::DataGrid_Usuarios_Pick(const QModelIndex &fila)
{
    if (!fila.isValid())
        return;
    // The value is looked up by field name in the clicked row, so it makes no difference which
    // cell was clicked.
    Text_usuarioselc->setText(modeloProveedores->valor(fila.row(), QStringLiteral("nombre_usuario")).toString());
    Boton_PS->setEnabled(true);
    Boton_PS->setFocus();
}

// Closes the search without choosing and lets the entry panel continue. The name already picked is
// not cleared here.
void Form_venta::Image5_Click()
{
    Frame_ProveedoreServicios->hide();
    m_entrada->listoParaProcesar();
}
