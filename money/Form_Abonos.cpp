/*
 * Takes instalments against a credit invoice or a delivery note, from finding the document to
 * closing it once paid. ModoDocumento fixes the kind and, through clase(), the searches, the sums
 * and the writes. Picking a row loads number, debt and exchange rate; llenarPagos and totalizar
 * then show the instalments and totals, and run again after a registration or a deletion.
 * AgregarPago hands a stored instalment to registrado, which may offer to close the document. An
 * instalment in doubt waits in m_pendiente until its fate is known.
 */
#include "money/Form_Abonos.h"
#include "core/codigos.h"
#include "core/controles.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/dialogos.h"
#include "core/editor/busqueda_viva.h"
#include "core/editor/editor_registros.h"
#include "core/frontera.h"
#include "core/modelo_paginado.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "documentos/totales.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// &H0000FFFF& / &H00C00000& for the chosen kind, &H00C08B10& / white for the other
const QColor kFondoElegido(0xFF, 0xFF, 0x00);
// The colours noted above are in blue, green, red order while QColor takes red first, so the bytes
// turn round: &H00C00000& has C0 as its blue byte and becomes (00, 00, C0), and &H00C08B10&
// becomes (10, 8B, C0).
const QColor kLetraElegido(0x00, 0x00, 0xC0);
const QColor kFondoOtro(0x10, 0x8B, 0xC0);

const QString kTituloVerifique = QStringLiteral("Verifique la información");

using totales::FormatoDivisa;
using totales::FormatoMoneda;

using controles::boton;
using controles::caja;
using controles::etiqueta;
using controles::lista;

// The frame fills its own background, without which a panel laid over other widgets would let them
// show through.
QFrame *marco(QWidget *padre, const char *nombre)
{
    auto *f = new QFrame(padre);
    f->setObjectName(QString::fromLatin1(nombre));
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    return f;
}
}

Form_Abonos::Form_Abonos(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Form_Abonos"));
    setWindowTitle(QStringLiteral("Abonos "));
    // The white window colour set below is painted only because the widget fills its own
    // background.
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);

    Frame_Principal = new QFrame(this);
    Frame_Principal->setObjectName(QStringLiteral("Frame_Principal"));
    Frame_Principal->setFrameShape(QFrame::NoFrame);
    auto *raiz = new QVBoxLayout(this);
    // Keeps the contents at their own size, centred at the top, when showEvent maximizes the
    // window.
    raiz->addWidget(Frame_Principal, 0, Qt::AlignHCenter | Qt::AlignTop);

    QWidget *p = Frame_Principal;
    Text_CFPC = caja(p, "Text_CFPC");
    Text_CFPC->setMaxLength(15);
    Text_NFPC = caja(p, "Text_NFPC");
    Text_NFPC->setMaxLength(11);
    Labb_Fact12 = etiqueta(p, "Labb_Fact12", QStringLiteral("FACT"));
    Labb_Fact1 = etiqueta(p, "Labb_Fact1", QStringLiteral("NE"));
    for (QLabel *l : {Labb_Fact12, Labb_Fact1}) {
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumSize(90, 36);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(14);
        l->setFont(f);
        // pintarSelector colours these labels through their Window role, which a QLabel paints
        // only with autofill on.
        l->setAutoFillBackground(true);
        l->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal; eventFilter catches the mouse release and switches the
        // kind.
        l->installEventFilter(this);
    }
    DataGrid_facturas = new QTableView(p);
    DataGrid_facturas->setObjectName(QStringLiteral("DataGrid_facturas"));
    m_documentos = new ModeloPaginado(DataGrid_facturas);
    DataGrid_facturas->setModel(m_documentos);
    EditorRegistros::prepararGrid(DataGrid_facturas);
    DataGrid_facturas->setMinimumSize(controles::tw(9000), controles::tw(4200));
    DataGrid1 = new QTableView(p);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_pagos = new ModeloRecordset(DataGrid1);
    DataGrid1->setModel(m_pagos);
    EditorRegistros::prepararGrid(DataGrid1);
    DataGrid1->setMinimumSize(controles::tw(3900), controles::tw(2400));
    Image1 = etiqueta(p, "Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(40, 40));
    Image1->setToolTip(QStringLiteral("Eliminar el pago seleccionado"));
    Image1->setCursor(Qt::PointingHandCursor);
    // Like the two selector labels, the bin is clicked through eventFilter, which calls
    // EliminarPago.
    Image1->installEventFilter(this);
    Text_EfectivoFinal = caja(p, "Text_EfectivoFinal");
    Text_Divisa = caja(p, "Text_Divisa");
    for (QLineEdit *t : {Text_EfectivoFinal, Text_Divisa}) {
        // Both totals are written by totalizar and cannot be typed into.
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
    }
    Command5 = boton(p, "Command5", QStringLiteral("Buscar"));
    Command1 = boton(p, "Command1", QStringLiteral("Agregar Pago"));
    Command17 = boton(p, "Command17", QStringLiteral("Salir"));
    Command5->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Command17->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton *b : {Command5, Command1, Command17}) {
        b->setMinimumSize(controles::tw(2000), controles::tw(1200));
        b->setIconSize(QSize(32, 32));
    }

    auto *g = new QGridLayout(p);
    auto *cajaBuscar = new QGridLayout;
    cajaBuscar->addWidget(new QLabel(QStringLiteral("BUSCAR"), p), 0, 0, 1, 2);
    cajaBuscar->addWidget(new QLabel(QStringLiteral("Cedula del Cliente"), p), 1, 0);
    cajaBuscar->addWidget(new QLabel(QStringLiteral("Nº de Factura"), p), 1, 1);
    cajaBuscar->addWidget(Text_CFPC, 2, 0);
    cajaBuscar->addWidget(Text_NFPC, 2, 1);
    // The two selector labels start at row 1 and span two rows, so each stands beside both the
    // captions in row 1 and the boxes in row 2.
    cajaBuscar->addWidget(Labb_Fact12, 1, 2, 2, 1);
    cajaBuscar->addWidget(Labb_Fact1, 1, 3, 2, 1);
    g->addLayout(cajaBuscar, 0, 0);
    g->addWidget(DataGrid_facturas, 1, 0);
    auto *pagos = new QGridLayout;
    pagos->addWidget(new QLabel(QStringLiteral("PAGOS"), p), 0, 0);
    // The grid starts at row 1 and spans four rows, 1 to 4, level with the two captions and two
    // totals stacked in column 2.
    pagos->addWidget(DataGrid1, 1, 0, 4, 1);
    pagos->addWidget(Image1, 1, 1, Qt::AlignTop);
    pagos->addWidget(new QLabel(QStringLiteral("SUBTOTAL"), p), 1, 2);
    pagos->addWidget(Text_EfectivoFinal, 2, 2);
    pagos->addWidget(new QLabel(QStringLiteral("DIVISAS"), p), 3, 2);
    pagos->addWidget(Text_Divisa, 4, 2);
    g->addLayout(pagos, 2, 0);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(Command5);
    derecha->addWidget(Command1);
    derecha->addWidget(Command17);
    derecha->addStretch();
    g->addLayout(derecha, 0, 1, 3, 1);

    // the payment panel, over the lists
    Frame1 = marco(p, "Frame1");
    // Frame1 belongs to no layout, so it keeps this fixed place and covers the lists instead of
    // pushing them aside.
    Frame1->setGeometry(controles::tw(120), controles::tw(240), controles::tw(8415), controles::tw(8415));
    Label5 = etiqueta(Frame1, "Label5");
    Label6 = etiqueta(Frame1, "Label6");
    Label_Deuda = etiqueta(Frame1, "Label_Deuda");
    Combo_modo_de_pago = lista(Frame1, "Combo_modo_de_pago");
    // Only the text is preset, without picking an entry; elegirModo does not run for it, and
    // Débito asks for no bank or Zelle details.
    Combo_modo_de_pago->setEditText(QStringLiteral("Débito"));
    Combo_modo_de_pago->installEventFilter(this);
    // modos() reads m_modos when the list is filled, not here, so the modes may be loaded later,
    // at the end of the constructor.
    RellenarAlEntrar(Combo_modo_de_pago, [this] { return modos(); });
    Text_efectivo = caja(Frame1, "Text_efectivo");
    CajaDeNumero(Text_efectivo);
    Text_efectivo->setAlignment(Qt::AlignCenter);
    QFont grande = Text_efectivo->font();
    grande.setPointSize(16);
    Text_efectivo->setFont(grande);
    Label_tooltip = etiqueta(Frame1, "Label_tooltip");
    Label_tooltip->setAutoFillBackground(true);
    colorearFondo(Label_tooltip, kFondoElegido);
    Label_tooltip->hide();
    Command3 = boton(Frame1, "Command3", QStringLiteral("Agregar Pago"));
    auto *fp = new QVBoxLayout(Frame1);
    auto *datos = new QFormLayout;
    datos->addRow(QStringLiteral("CI/RIF:"), Label5);
    datos->addRow(QStringLiteral("Nº:"), Label6);
    datos->addRow(QStringLiteral("Monto:"), Label_Deuda);
    datos->addRow(QStringLiteral("Modo de Pago"), Combo_modo_de_pago);
    fp->addLayout(datos);
    fp->addWidget(Label_tooltip);
    fp->addWidget(new QLabel(QStringLiteral("MONTO"), Frame1));
    fp->addWidget(Text_efectivo);
    fp->addWidget(Command3);
    fp->addStretch();

    Frame_DatosTransferecnia = marco(Frame1, "Frame_DatosTransferecnia");
    // Placed by hand as well, inside Frame1 but outside its layout, so it lies over the panel.
    Frame_DatosTransferecnia->setGeometry(controles::tw(120), controles::tw(3240), controles::tw(7695), controles::tw(5115));
    Frame2 = marco(Frame_DatosTransferecnia, "Frame2");
    Combo_Bancos = lista(Frame2, "Combo_Bancos");
    // lineEdit() exists only on an editable combo, so lista() must go on returning one.
    Combo_Bancos->lineEdit()->setMaxLength(15);
    Combo_Bancos->installEventFilter(this);
    // Unlike the payment modes, the banks are queried each time the list is filled, so a bank
    // added meanwhile appears.
    RellenarAlEntrar(Combo_Bancos, [] {
        return ListaDe(QStringLiteral("SELECT banco FROM bancos ORDER BY id_banco"), QStringLiteral("banco"));
    });
    Text_Nu_Refencia = caja(Frame2, "Text_Nu_Refencia");
    Text_Nu_Refencia->setMaxLength(15);
    Command2 = boton(Frame2, "Command2", QStringLiteral("Aceptar"));
    auto *f2 = new QFormLayout(Frame2);
    f2->addRow(QStringLiteral("Banco"), Combo_Bancos);
    f2->addRow(QStringLiteral("Nº de referencia"), Text_Nu_Refencia);
    f2->addRow(Command2);
    Frame3 = marco(Frame_DatosTransferecnia, "Frame3");
    // Index 0 is the mail and index 1 the sender; AgregarPago reads them by these positions.
    Text_Zelle = {caja(Frame3, "Text_Zelle[0]"), caja(Frame3, "Text_Zelle[1]")};
    for (QLineEdit *t : Text_Zelle)
        t->setMaxLength(44);
    Command4 = boton(Frame3, "Command4", QStringLiteral("Aceptar"));
    auto *f3 = new QFormLayout(Frame3);
    f3->addRow(QStringLiteral("Correo"), Text_Zelle[0]);
    f3->addRow(QStringLiteral("Envia"), Text_Zelle[1]);
    f3->addRow(Command4);
    auto *apilados = new QGridLayout(Frame_DatosTransferecnia);
    // Both detail frames share cell 0,0; elegirModo shows one and hides the other before the user
    // sees them.
    apilados->addWidget(Frame2, 0, 0);
    apilados->addWidget(Frame3, 0, 0);
    Frame_DatosTransferecnia->hide();
    Frame1->hide();

    // events
    connect(Text_CFPC, &QLineEdit::textChanged, this, seguro([this](const QString &t) { buscar(true, t); }));
    connect(Text_NFPC, &QLineEdit::textChanged, this, seguro([this](const QString &t) { buscar(false, t); }));
    alElegirFila(DataGrid_facturas, this, [this](int fila) { elegirDocumento(fila); });
    // id_pago comes from the model, which still holds the column that llenarPagos hides in the
    // view.
    alElegirFila(DataGrid1, this,
                 [this](int fila) { IdPagoSeleccionado = m_pagos->valor(fila, QStringLiteral("id_pago")).toLongLong(); });
    connect(Command1, &QPushButton::clicked, this, seguro([this] { abrirPanel(); }));
    // Buscar only uncovers the lists by hiding the payment panel; the search itself runs as the
    // boxes change.
    connect(Command5, &QPushButton::clicked, this, [this] { Frame1->hide(); });
    connect(Command17, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the parent is the sub-window, which has to be closed so that its
        // frame goes too; it closes this widget in turn, so closeEvent still runs.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });
    // activated fires for a choice by the user, even of the entry already shown, and not for texts
    // set by code.
    connect(Combo_modo_de_pago, qOverload<int>(&QComboBox::activated), this, seguro([this] { elegirModo(); }));
    connect(Combo_modo_de_pago->lineEdit(), &QLineEdit::returnPressed, this, [this] { Text_efectivo->setFocus(); });
    connect(Text_efectivo, &QLineEdit::textChanged, this, [this](const QString &t) { mostrarMontoTecleado(t); });
    connect(Text_efectivo, &QLineEdit::returnPressed, this, [this] { Command3->setFocus(); });
    connect(Command3, &QPushButton::clicked, this, seguro([this] { AgregarPago(); }));
    // Accepting the details only uncovers the amount box; the bank, reference and Zelle texts stay
    // in their boxes until AgregarPago reads them.
    for (QPushButton *b : {Command2, Command4})
        connect(b, &QPushButton::clicked, this, [this] {
            Frame_DatosTransferecnia->hide();
            Text_efectivo->setFocus();
        });

    pintarSelector();
    // The modes are read first; if that throws, the document list is left unfilled as well.
    protegido([this] {
        m_modos = AbrirModosPagos();
        llenar_GFpc();
    });
}

void Form_Abonos::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_centrado)
        return;
    // Set before showMaximized, which can bring another show event. Only the first showing
    // maximizes, so a size the user picks later is kept.
    m_centrado = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMaximized();
}

void Form_Abonos::closeEvent(QCloseEvent *e)
{
    // The base class goes first because it settles whether the close is accepted; a refused close
    // must leave the bars as they are.
    QWidget::closeEvent(e);
    if (e->isAccepted())
        ventanas::mostrarBarras(true, true);
}

// Watches without consuming: after its own reaction each event goes on to the base class, so the
// labels and combos still behave as usual.
bool Form_Abonos::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == Labb_Fact12)
            protegido([this] { cambiarClase(0); });
        else if (o == Labb_Fact1)
            protegido([this] { cambiarClase(1); });
        else if (o == Image1)
            protegido([this] { EliminarPago(); });
    } else if (e->type() == QEvent::FocusIn) {
        if (o == Combo_modo_de_pago || o == Combo_Bancos)
            colorearFondo(static_cast<QWidget *>(o), kColorFoco);
    } else if (e->type() == QEvent::FocusOut && o == Combo_modo_de_pago) {
        colorearFondo(Combo_modo_de_pago, Qt::white);
    }
    return QWidget::eventFilter(o, e);
}

// ---- lists

void Form_Abonos::pintarSelector()
{
    // With ModoDocumento at 1, "NE" turns blue on yellow and "FACT" white on blue; a value other
    // than 0 or 1 would leave both looking unchosen.
    const auto pintar = [](QLabel *l, bool elegido) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, elegido ? kFondoElegido : kFondoOtro);
        pal.setColor(QPalette::WindowText, elegido ? kLetraElegido : QColor(Qt::white));
        l->setPalette(pal);
    };
    pintar(Labb_Fact12, ModoDocumento == 0);
    pintar(Labb_Fact1, ModoDocumento == 1);
}

// The kind is stored first, since the repaint and clase() read it. The old document is dropped
// before the new list loads, so a failed load cannot leave it picked.
void Form_Abonos::cambiarClase(int modo)
{
    ModoDocumento = modo;
    pintarSelector();
    // an instalment must never meet a number picked under the other kind
    olvidarDocumento();
    if (modo == 1)
        llenar_GFpcNE();
    else
        llenar_GFpc();
}

// Returns the window to having nothing picked: with NumeroDocumento at 0, abrirPanel refuses to
// open and EliminarPago does nothing. The panel is hidden too, because AgregarPago takes number
// and customer from its labels, which are now empty.
void Form_Abonos::olvidarDocumento()
{
    NumeroDocumento = 0;
    DeudaDocumento = 0;
    IdPagoSeleccionado = 0;
    Label5->clear();
    Label6->clear();
    Label_Deuda->clear();
    m_pagos->fijar(Recordset());
    Text_EfectivoFinal->clear();
    Text_Divisa->clear();
    Frame1->hide();
}

// Every document list goes through here, full or searched, so titles and widths are set again
// after each new query.
void Form_Abonos::listar(const abonos::Consulta &c)
{
    m_documentos->fijar(c);
    RangoRejillasFNE();
}

// Columns are addressed by position, so the queries for both kinds, listed or searched, must keep
// one column order. The titles do not change with the kind: column 0 reads "Nº FACTURA" for
// delivery notes too.
void Form_Abonos::RangoRejillasFNE()
{
    m_documentos->fijarTitulo(0, QStringLiteral("Nº FACTURA"));
    m_documentos->fijarTitulo(2, QStringLiteral("CI/RIF"));
    DataGrid_facturas->setColumnWidth(1, controles::tw(1000) + 20);
    DataGrid_facturas->setColumnWidth(2, controles::tw(1200) + 20);
    for (int c = 3; c <= 5; ++c)
        DataGrid_facturas->setColumnWidth(c, controles::tw(1200) + 20);
    DataGrid_facturas->setColumnHidden(6, true);
}

// Both lists fix their kind themselves instead of asking clase(), so ModoDocumento must already
// match, or a pick would read the row under the other kind.
void Form_Abonos::llenar_GFpc() { listar(abonos::lista(abonos::Clase::Factura)); }
void Form_Abonos::llenar_GFpcNE() { listar(abonos::lista(abonos::Clase::Nota)); }

void Form_Abonos::buscar(bool porCedula, const QString &texto)
{
    DeudaDocumento = 0;
    IdPagoSeleccionado = 0;
    listar(porCedula ? abonos::buscarPorCedula(clase(), texto) : abonos::buscarPorNumero(clase(), texto));
}

// Asks the configuration each time instead of reusing m_tasa, which keeps the rate behind the
// totals on screen.
double Form_Abonos::leerTasa() { return LeerConfiguracion().tasa; }

// The order matters: llenarPagos needs NumeroDocumento, and totalizar needs both m_tasa and the
// customer in Label5, so these are set before either runs.
void Form_Abonos::elegirDocumento(int fila)
{
    m_tasa = leerTasa();
    NumeroDocumento = m_documentos->valor(fila, abonos::columnaNumero(clase())).toInt();
    // Debt and customer come from reading the document itself, not from the listed row.
    const abonos::Documento d = abonos::leerDocumento(clase(), NumeroDocumento);
    DeudaDocumento = d.deuda;
    Label5->setText(d.cedula);
    Label6->setText(QString::number(NumeroDocumento));
    Label_Deuda->setText(FormatoDivisa(d.deuda));
    llenarPagos();
    totalizar();
}

void Form_Abonos::llenarPagos()
{
    // Reloading replaces the rows, so the chosen payment is forgotten too; otherwise the bin could
    // delete a payment no longer marked.
    IdPagoSeleccionado = 0;
    m_pagos->fijar(abonos::instalmentos(clase(), NumeroDocumento),
                   {{QStringLiteral("id_pago"), QString()},
                    {QStringLiteral("monto"), QStringLiteral(" MONTO "), formatoMontoGrid, Qt::AlignCenter},
                    {QStringLiteral("modo"), QStringLiteral(" TIPO "), {}, Qt::AlignCenter}});
    DataGrid1->setColumnHidden(0, true);
    DataGrid1->setColumnWidth(1, controles::tw(1500));
    DataGrid1->setColumnWidth(2, controles::tw(2000));
}

void Form_Abonos::totalizar()
{
    // One set of sums is shown twice, in local and in foreign currency, both worked out at m_tasa;
    // the caller must therefore have set the rate first.
    const abonos::Sumas s = abonos::sumas(clase(), Label5->text(), NumeroDocumento);
    Text_EfectivoFinal->setText(FormatoMoneda(s.enMonedaLocal(m_tasa)));
    Text_Divisa->setText(FormatoDivisa(s.enDivisas(m_tasa)));
}

// ---- payment panel

void Form_Abonos::abrirPanel()
{
    // Zero stands for nothing picked, so there is no document a payment could be put against.
    if (NumeroDocumento <= 0) {
        dialogos::mensaje(QStringLiteral("Debe seleccionar un numero de factura"), kTituloVerifique, dialogos::Icono::Error);
        return;
    }
    Frame1->show();
    // The panel overlaps the lists, and raise() puts it above its siblings whatever their stacking
    // order.
    Frame1->raise();
}

QStringList Form_Abonos::modos() const
{
    // Uses the recordset loaded once by the constructor, the same one AgregarPago looks the chosen
    // text up in, so what is offered and what is accepted agree. A mode added later appears when
    // the window is opened again.
    QStringList l;
    for (int i = 0; i < m_modos.RecordCount(); ++i)
        l << m_modos.valorEn(i, QStringLiteral("modo")).toString();
    return l;
}

void Form_Abonos::elegirModo()
{
    Text_efectivo->setEnabled(true);
    const QString modo = Combo_modo_de_pago->currentText();
    // The names are compared exactly, accents included, so renaming a mode in its table would send
    // it to the last branch, where no details are asked for.
    if (modo == QStringLiteral("Pago Movil") || modo == QStringLiteral("Transferencia")) {
        Frame_DatosTransferecnia->show();
        Frame_DatosTransferecnia->raise();
        Frame2->show();
        Frame3->hide();
        Combo_Bancos->setFocus();
    } else if (modo == QStringLiteral("Zelle")) {
        Frame_DatosTransferecnia->show();
        Frame_DatosTransferecnia->raise();
        Frame3->show();
        Frame2->hide();
        Text_Zelle[0]->setFocus();
    } else {
        // Any other mode gets no details panel, and only Débito moves the focus on to the amount.
        Frame_DatosTransferecnia->hide();
        if (modo == QStringLiteral("Débito"))
            Text_efectivo->setFocus();
    }
}

void Form_Abonos::mostrarMontoTecleado(const QString &texto)
{
    if (texto.isEmpty()) {
        Label_tooltip->hide();
        return;
    }
    // what will be registered, read as the registration reads it
    const std::optional<double> v = abonos::leerMonto(texto);
    // Text that does not read as an amount is echoed just as typed instead of being formatted.
    Label_tooltip->setText(v ? FormatoDivisa(*v) : texto);
    Label_tooltip->show();
}

// Asks by the stored key what became of the instalment left in doubt. True ends the button press:
// either the server still cannot tell and the instalment goes on waiting, or it proved stored and
// is followed up now. False lets AgregarPago go on, with nothing pending or with the old attempt
// known not to be stored.
bool Form_Abonos::resolverPendiente()
{
    if (!m_pendiente)
        return false;
    switch (clave_documento::Buscar(m_pendiente->clave, true, QString::fromLatin1(conexiones::cnLocal))) {
    case clave_documento::Estado::Incierto:
        dialogos::mensaje(clave_documento::kIncierto, {}, dialogos::Icono::Advertencia);
        return true;
    // The pending record is emptied before registrado runs, so a question it shows or an error it
    // raises cannot make the same instalment be followed up twice.
    case clave_documento::Estado::Guardado: registrado(std::exchange(m_pendiente, std::nullopt)->registrado); return true;
    // Nothing was stored, so this same press goes on to register what the panel holds now, under a
    // new key.
    case clave_documento::Estado::NoGuardado: m_pendiente.reset(); return false;
    }
    return false;
}

// Checks the mode, asks about the IGTF where one is due, then registers and acts on the outcome.
// Past resolverPendiente, each early return leaves the panel open with its contents, so the
// cashier can correct and press again.
void Form_Abonos::AgregarPago()
{
    if (resolverPendiente())
        return;
    const std::optional<abonos::ModoPago> modo = abonos::buscarModo(m_modos, Combo_modo_de_pago->currentText());
    if (!modo) {
        dialogos::mensaje(QStringLiteral("Debe seleccionar un modo de pago"), QStringLiteral("Falta Datos"),
                          dialogos::Icono::Error);
        return;
    }
    // One reading of the rate serves the IGTF question, the registration and later the totals, so
    // all three agree.
    const double tasa = leerTasa();
    // a payment in a mode that pays the IGTF pays it here too: the cashier collects it with the instalment
    if (const std::optional<double> monto = abonos::leerMonto(Text_efectivo->text()); monto && tasa > 0) {
        const abonos::Igtf igtf = abonos::igtfDe(clase(), LeerEntero(Label6->text()), Label5->text(), *modo, *monto, tasa);
        const bool enDivisa = modo->divisa == codigos::divisa::Extranjera;
        // Tax and payment are worded in the currency of the mode: FormatoDivisa for a
        // foreign-currency mode, FormatoMonto for the rest. The local equivalent in %2 uses
        // FormatoMonto in both cases.
        const auto enSuMoneda = [enDivisa](double v) { return enDivisa ? FormatoDivisa(v) : FormatoMonto(v); };
        // The question appears only when there is a tax to collect; a refusal stops before
        // anything is registered.
        if (igtf.cobra()
            && !dialogos::pregunta(QStringLiteral("Este pago paga IGTF: %1 (%2 en moneda local). ¿Registrar el pago de %3 y "
                                                  "cobrar su IGTF?")
                                       .arg(enSuMoneda(igtf.enSuMoneda), FormatoMonto(igtf.local), enSuMoneda(*monto)),
                                   QStringLiteral("IGTF"), dialogos::Icono::Pregunta))
            return;
    }
    abonos::Abono a;
    a.clase = clase();
    a.numero = LeerEntero(Label6->text());
    a.cedula = Label5->text();
    // The debt as read when the document was picked, not read again here.
    a.deuda = DeudaDocumento;
    a.modo = *modo;
    // The amount travels as typed; the MontoNoValido branch reads the same text again to word what
    // is wrong with it.
    a.monto = Text_efectivo->text();
    // The bank and Zelle boxes are copied whatever the mode; a bank that will not do comes back as
    // BancoDesconocido.
    a.banco = Combo_Bancos->currentText();
    a.referencia = Text_Nu_Refencia->text();
    a.correo = Text_Zelle[0]->text();
    a.envia = Text_Zelle[1]->text();
    a.idUsuario = sesion().IdUsuario;
    a.fecha = reloj::hoy();
    a.turno = sesion().TurnoActual;
    // Each attempt gets a fresh key, by which resolverPendiente can later ask whether this very
    // instalment was stored.
    a.clave = conexiones::nuevaClave();
    // Filled before the call, so that the normal path and the catch pass on the same document,
    // debt and rate.
    Registrado hecho{a.clase, a.numero, DeudaDocumento, tasa, {}};
    try {
        hecho.resultado = abonos::registrar(a, tasa);
    } catch (const clave_documento::Incierto<abonos::ResultadoAbono> &e) {
        // the panel keeps the instalment as typed
        hecho.resultado = e.documento();
        // Keeps the key together with the result carried by the exception, so that registrado can
        // still offer the closing if the instalment turns out to be stored.
        m_pendiente = Pendiente{e.clave(), hecho};
        dialogos::mensaje(clave_documento::kIncierto, {}, dialogos::Icono::Advertencia);
        return;
    }
    const abonos::ResultadoAbono &r = hecho.resultado;
    using R = abonos::Resultado;
    // Refusals explain themselves and return; Registrado and Completo leave the switch, and
    // registrado tells those two apart.
    switch (r.resultado) {
    case R::TasaNoValida:
        dialogos::mensaje(QStringLiteral("La tasa de cambio debe ser mayor a cero"), kTituloVerifique, dialogos::Icono::Error);
        return;
    case R::MontoNoValido:
        dialogos::mensaje(MensajeNumero(LeerTecleado(a.monto, rango::Pago), QStringLiteral("MONTO"), rango::Pago),
                          QStringLiteral("Verifique el monto"), dialogos::Icono::Error);
        return;
    case R::BancoDesconocido:
        dialogos::mensaje(QStringLiteral("Debe seleccionar un banco"), QStringLiteral("Faltan Datos"), dialogos::Icono::Error);
        return;
    case R::Excede:
        dialogos::mensaje(QStringLiteral("El monto del pago, es mayor a la deuda"), QStringLiteral("Verifique el monto"),
                          dialogos::Icono::Error);
        return;
    case R::Cerrado: dialogos::mensaje(kYaCerrado, {}, dialogos::Icono::Error); return;
    case R::Registrado:
    case R::Completo: break;
    }
    registrado(hecho);
}

void Form_Abonos::registrado(const Registrado &hecho)
{
    // The totals are worked out at the rate the instalment was registered with, not at that of the
    // earlier pick.
    m_tasa = hecho.tasa;
    Frame1->hide();
    llenarPagos();
    totalizar();
    if (hecho.resultado.resultado != abonos::Resultado::Completo)
        return;
    if (!dialogos::pregunta(QStringLiteral("El pago de la deuda esta completo desea Cancelar esta factura"),
                            QStringLiteral("Pago de Factura"), dialogos::Icono::Pregunta))
        return;
    // Closes the document kept in hecho, which need not be the one on screen when a pending
    // instalment is settled after another pick. The rate is read again because the question may
    // have stayed open for a while.
    switch (abonos::cerrar(hecho.clase, hecho.numero, hecho.deuda, leerTasa())) {
    case abonos::Cierre::Cerrado:
        dialogos::mensaje(QStringLiteral("El pago se ha realizado completamente"), QStringLiteral("Factura Terminada"),
                          dialogos::Icono::Informacion);
        // The closing changes what the list should hold, so it is read again for the kind now
        // chosen.
        if (ModoDocumento == 1)
            llenar_GFpcNE();
        else
            llenar_GFpc();
        break;
    case abonos::Cierre::YaCerrado: dialogos::mensaje(kYaCerrado, {}, dialogos::Icono::Error); break;
    case abonos::Cierre::Incompleto:
        // Payments may have changed elsewhere before the user answered; the document stays open,
        // and the grid and totals are read again to show why.
        dialogos::mensaje(QStringLiteral("Los pagos de este documento cambiaron y ya no suman su deuda; no fue cerrado"),
                          QStringLiteral("Pago de Factura"), dialogos::Icono::Error);
        llenarPagos();
        totalizar();
        break;
    }
}

void Form_Abonos::EliminarPago()
{
    // Both must be set, since the deletion names the payment and its document. With nothing marked
    // the click is ignored without a message.
    if (IdPagoSeleccionado <= 0 || NumeroDocumento <= 0)
        return;
    const double tasa = leerTasa();
    // Only delivery notes insist on a rate above zero; for an invoice the deletion goes ahead with
    // the configured rate. Written as not greater than zero, the test also catches a NaN.
    if (clase() == abonos::Clase::Nota && !(tasa > 0)) {
        dialogos::mensaje(QStringLiteral("La tasa de cambio debe ser mayor a cero"), kTituloVerifique, dialogos::Icono::Error);
        return;
    }
    switch (abonos::eliminar(clase(), NumeroDocumento, IdPagoSeleccionado, tasa)) {
    case abonos::Borrado::Eliminado:
        dialogos::mensaje(QStringLiteral("El pago ha sido eliminado con exito"), {}, dialogos::Icono::Informacion);
        break;
    case abonos::Borrado::Cerrado:
        dialogos::mensaje(QStringLiteral("Este documento ya fue pagado por completo y cerrado; sus pagos no se pueden eliminar"),
                          QStringLiteral("Pago de Factura"), dialogos::Icono::Error);
        break;
    case abonos::Borrado::Incierto:
        dialogos::mensaje(QStringLiteral("Se perdió la conexión con el servidor mientras se eliminaba el pago, y el servidor "
                                         "todavía no responde: no se sabe si quedó eliminado. Cuando responda, revise los "
                                         "pagos antes de eliminar otro."),
                          QStringLiteral("Pago de Factura"), dialogos::Icono::Advertencia);
        // Leaves without reading the grid again, as the server is not answering; the user is told
        // to look at the payments once it does.
        return;
    // The payment was not there to delete; no message is shown, but the reload below brings the
    // grid up to date.
    case abonos::Borrado::NoEsta: break;
    }
    // Reached after a deletion, after a refusal because the document is closed, and when the
    // payment was not found, so in each case the screen shows the present state at the rate just
    // read.
    m_tasa = tasa;
    llenarPagos();
    totalizar();
}
