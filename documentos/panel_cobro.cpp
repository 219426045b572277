#include "documentos/panel_cobro.h"

#include "core/al_evento.h"
#include "core/datos/tablas.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/nota_credito.h"
#include "core/numeros.h"
#include "core/utilidades.h"
#include "documentos/clientes.h"
#include "documentos/totales.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QColor kVerdeClaro(0x80, 0xFF, 0x80);    // the payment-mode tiles
const QColor kAmarilloClaro(0xFF, 0xFF, 0x80); // the picked tile
const QColor kBillete(0x3A, 0xE8, 0xF5);       // the denomination tiles

const QString kDebito = QStringLiteral("Débito");
const QString kZelle = QStringLiteral("Zelle");

template <class T> T *con(T *w, const QString &nombre)
{
    w->setObjectName(nombre);
    return w;
}
template <class T> T *con(T *w, const char *nombre) { return con(w, QString::fromLatin1(nombre)); }
QString n(const char *nombre, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i); }

QLabel *encabezado(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setProperty("encabezado", true);
    return l;
}

QIcon icono(QStyle::StandardPixmap sp) { return QApplication::style()->standardIcon(sp); }
} // namespace

PanelCobro::PanelCobro(ControladorVenta &venta, const Nombres &nombres, const Opciones &opciones, QWidget *padre)
    : QGroupBox(QStringLiteral("Datos del Cliente"), padre), m_venta(venta), m_opciones(opciones)
{
    setObjectName(QStringLiteral("Frame_Cobro"));
    construir(nombres);
    conectar();
    hide();
}

void PanelCobro::construir(const Nombres &nombres)
{
    setStyleSheet(QStringLiteral(
        // the title sits inside the frame, so nothing of what lies behind it shows through
        "#Frame_Cobro { background: #f7f9fc; border: 2px solid #0b5e86; margin-top: 0; padding-top: 22px; }"
        "#Frame_Cobro::title { subcontrol-origin: padding; subcontrol-position: top left; left: 8px; top: 4px; }"
        "QLabel[encabezado=\"true\"] { color: #17324d; font-weight: bold; }"
        "#Tex_mt, #Text_efectivo, #Text_vuelto, #Text6 { font-size: 14pt; font-weight: bold; }"
        "#Tex_mt, #Text6 { color: #0b3d5c; }"
        "#Text_vuelto { color: #1d6b35; }"
        "#Text_ValorF, #Text_EfectivoFinal, #Text7, #Text8, #Text9 { font-size: 11pt; font-weight: bold; color: #17324d; }"
        "#Label_Vueltodivisa { color: #1d6b35; font-size: 12pt; font-weight: bold; }"
        "#Label_tooltip { color: #0b5e86; font-size: 11pt; font-weight: bold; }"
        "#Frame_IGTF { background: #fff6d6; border: 1px solid #d8c37a; border-radius: 4px; }"
        "#Frame_IGTF QLabel { font-weight: bold; color: #6b5300; }"
        "#Frame_DatosTransferecnia { background: white; border: 2px solid #0b5e86; border-radius: 6px; }"
        "#Frame_DatosTransferecnia QGroupBox { border: 0; margin-top: 0; background: transparent; }"
        "#boton_aceptar { background: #2e9b4f; color: white; font-size: 12pt; font-weight: bold; border: 1px solid #1d6b35;"
        "  border-radius: 5px; padding: 6px 18px; }"
        "#boton_aceptar:disabled { background: #a9cdb4; color: #eef6f0; }"));
    auto *raiz = new QHBoxLayout(this);
    raiz->setContentsMargins(12, 8, 12, 10);
    raiz->setSpacing(10);
    auto *v = new QVBoxLayout;
    v->setSpacing(7);
    raiz->addLayout(v, 1);
    columnaDerecha = new QVBoxLayout;
    raiz->addLayout(columnaDerecha);

    // the customer
    auto *cliente = new QGridLayout;
    cliente->setHorizontalSpacing(6);
    cliente->setVerticalSpacing(4);
    Combo_CI = con(new QComboBox(this), "Combo_CI");
    Combo_CI->addItems({QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("J")});
    // a letter outside the list can be typed, so a customer picked from the search keeps the letter stored
    Combo_CI->setEditable(true);
    Combo_CI->lineEdit()->setMaxLength(1);
    Combo_CI->setCurrentText(QStringLiteral("V"));
    Combo_CI->setFixedWidth(54);
    const char *datos[4] = {"C.I. ó RIF", "Nombre", "Dirección", "Teléfonos"};
    for (int i = 0; i < 4; ++i) {
        Text_Datos[i] = con(new QLineEdit(this), n(nombres.datos, i));
        Text_Datos[i]->setEnabled(false);
        cliente->addWidget(encabezado(QString::fromUtf8(datos[i]), this), i, 0);
        if (i == 0)
            cliente->addWidget(Text_Datos[i], i, 2);
        else
            cliente->addWidget(Text_Datos[i], i, 1, 1, 2);
    }
    // the widths of the columns a customer is stored in (the key is the letter, "-" and the number)
    Text_Datos[0]->setMaxLength(13);
    Text_Datos[1]->setMaxLength(100);
    Text_Datos[2]->setMaxLength(254);
    Text_Datos[3]->setMaxLength(100);
    cliente->addWidget(Combo_CI, 0, 1);
    const auto imagen = [this](const char *nombre, const char *tip, QStyle::StandardPixmap sp) {
        auto *b = con(new QToolButton(this), nombre);
        b->setToolTip(QString::fromUtf8(tip));
        b->setIcon(icono(sp));
        b->setIconSize(QSize(20, 20));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    imagenClientes = imagen(nombres.clientes, "Clientes", QStyle::SP_FileDialogContentsView);
    imagenVendedor = imagen(nombres.vendedor, "Cambiar al Vendedor", QStyle::SP_BrowserReload);
    Image_NC = imagen("Image_NC", "Activar Nota de Credito", QStyle::SP_ArrowBack);
    filaImagenes = new QHBoxLayout;
    filaImagenes->setSpacing(2);
    for (QToolButton *b : {imagenClientes, imagenVendedor, Image_NC})
        filaImagenes->addWidget(b);
    filaImagenes->addStretch(1);
    cliente->addLayout(filaImagenes, 0, 3);
    cliente->setColumnStretch(2, 1);
    v->addLayout(cliente);

    // the customer search floats over the checkout while it is open
    Frame_BusquedaCliente = con(new QGroupBox(QStringLiteral("BUSQUEDA"), this), "Frame_BusquedaCliente");
    Frame_BusquedaCliente->setAutoFillBackground(true);
    auto *bc = new QGridLayout(Frame_BusquedaCliente);
    BuscarPor = con(new QComboBox(Frame_BusquedaCliente), "BuscarPor");
    BuscarPor->addItems({QStringLiteral("Cédula"), QStringLiteral("Nombre")});
    BuscarPor->setCurrentText(QStringLiteral("Nombre"));
    Palabra = con(new QLineEdit(Frame_BusquedaCliente), "Palabra");
    RejaConsulta = grillaDatos(Frame_BusquedaCliente, QStringLiteral("RejaConsulta"));
    RejaConsulta->horizontalHeader()->setStretchLastSection(true);
    modeloClientes = new ModeloRecordset(this);
    RejaConsulta->setModel(modeloClientes);
    Atras = con(new QPushButton(QStringLiteral("X"), Frame_BusquedaCliente), "Atras");
    Atras->setFixedWidth(34);
    bc->setContentsMargins(8, 20, 8, 8);
    bc->addWidget(encabezado(QStringLiteral("Buscar por"), Frame_BusquedaCliente), 0, 0);
    bc->addWidget(BuscarPor, 0, 1);
    bc->addWidget(encabezado(QStringLiteral(" Palabra clave"), Frame_BusquedaCliente), 0, 2);
    bc->addWidget(Palabra, 0, 3);
    bc->addWidget(Atras, 0, 4);
    bc->addWidget(RejaConsulta, 1, 0, 1, 5);
    bc->setColumnStretch(3, 1);
    Frame_BusquedaCliente->hide();

    Frame_Vendedor = con(new QGroupBox(QStringLiteral("VENDEDOR"), this), "Frame_Vendedor");
    Frame_Vendedor->setAutoFillBackground(true);
    auto *fv = new QGridLayout(Frame_Vendedor);
    fv->setContentsMargins(14, 26, 14, 14);
    Combo_Usuario = con(new QComboBox(Frame_Vendedor), "Combo_Usuario");
    Command14 = con(new QPushButton(QStringLiteral("Aceptar"), Frame_Vendedor), "Command14");
    cerrarVendedor = con(new QPushButton(QStringLiteral("X"), Frame_Vendedor), nombres.cerrarVendedor);
    cerrarVendedor->setFixedWidth(30);
    fv->addWidget(cerrarVendedor, 0, 1, Qt::AlignRight);
    fv->addWidget(Combo_Usuario, 1, 0, 1, 2);
    fv->addWidget(Command14, 3, 0, 1, 2, Qt::AlignRight);
    fv->setRowStretch(2, 1);
    Frame_Vendedor->hide();

    // the payment mode: the list, the mode tiles and the cash-note tiles
    auto *modo = new QHBoxLayout;
    Combo_modo_de_pago = con(new QComboBox(this), "Combo_modo_de_pago");
    Combo_modo_de_pago->setEditable(true);
    Combo_modo_de_pago->setInsertPolicy(QComboBox::NoInsert);
    Combo_modo_de_pago->setEditText(kDebito);
    Combo_modo_de_pago->setEnabled(false);
    modo->addWidget(encabezado(QStringLiteral("Modos de Pago"), this));
    modo->addWidget(Combo_modo_de_pago, 1);
    v->addLayout(modo);
    const auto mosaico = [this](QFrame *&marco, const char *nombreMarco, QLabel **tiles, const char *nombre, int porFila) {
        marco = con(new QFrame(this), nombreMarco);
        auto *l = new QGridLayout(marco);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(5);
        for (int i = 0; i < 8; ++i) {
            tiles[i] = con(new QLabel(marco), n(nombre, i));
            tiles[i]->setAlignment(Qt::AlignCenter);
            tiles[i]->setWordWrap(true);
            tiles[i]->setMinimumSize(56, 32);
            tiles[i]->setAutoFillBackground(true);
            tiles[i]->setFrameShape(QFrame::Box);
            tiles[i]->setCursor(Qt::PointingHandCursor);
            QFont letra = tiles[i]->font();
            letra.setBold(true);
            tiles[i]->setFont(letra);
            tiles[i]->installEventFilter(this);
            l->addWidget(tiles[i], i / porFila, i % porFila);
        }
    };
    mosaico(Frame_MediosPagos, "Frame_MediosPagos", Label_MedioPago, "Label_MedioPago", 4);
    mosaico(Frame_Monedas, "Frame_Monedas", Label_Monedas, "Label_Monedas", 8);
    for (QLabel *billete : Label_Monedas)
        colorearFondo(billete, kBillete);
    v->addWidget(Frame_MediosPagos);
    v->addWidget(Frame_Monedas);

    // the amounts: what is due and what is typed on the left, what is paid and still due on the right
    const auto caja = [this](const char *nombre) {
        auto *c = con(new QLineEdit(this), nombre);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return c;
    };
    Text_efectivo = caja("Text_efectivo");
    Text_efectivo->setEnabled(false);
    Text_vuelto = caja("Text_vuelto");
    Tex_mt = caja("Tex_mt");
    Text_ValorF = caja("Text_ValorF");
    Text_EfectivoFinal = caja("Text_EfectivoFinal");
    Text6 = caja("Text6");
    Text7 = caja("Text7");
    for (QLineEdit *c : {Text_vuelto, Tex_mt, Text_ValorF, Text_EfectivoFinal, Text6, Text7})
        c->setReadOnly(true);
    Label_tooltip = con(new QLabel(this), "Label_tooltip");
    Label_tooltip->hide();
    Label_Vueltodivisa = con(new QLabel(this), "Label_Vueltodivisa");
    Label_Vueltodivisa->hide();
    auto *montos = new QGridLayout;
    montos->setHorizontalSpacing(6);
    montos->setVerticalSpacing(5);
    const struct {
        const char *titulo;
        QLineEdit *caja;
        QLabel *nota;
        int fila, columna;
    } cajas[] = {{"MONTO", Tex_mt, nullptr, 0, 0},        {"MONTO EN DIVISAS", Text_ValorF, nullptr, 1, 0},
                 {"PAGO", Text_efectivo, Label_tooltip, 2, 0}, {"VUELTO ", Text_vuelto, Label_Vueltodivisa, 3, 0},
                 {"PAGADO", Text_EfectivoFinal, nullptr, 0, 3}, {"Restante en ", Text6, nullptr, 1, 3},
                 {"Restante en $", Text7, nullptr, 2, 3}};
    for (const auto &c : cajas) {
        montos->addWidget(encabezado(QString::fromUtf8(c.titulo), this), c.fila, c.columna);
        montos->addWidget(c.caja, c.fila, c.columna + 1);
        if (c.nota)
            montos->addWidget(c.nota, c.fila, c.columna + 2);
    }
    for (int col : {1, 4})
        montos->setColumnStretch(col, 1);
    montos->setColumnMinimumWidth(2, 64);
    v->addLayout(montos);

    Frame_IGTF = con(new QFrame(this), "Frame_IGTF");
    auto *ig = new QHBoxLayout(Frame_IGTF);
    ig->setContentsMargins(8, 3, 8, 3);
    Text8 = con(new QLineEdit(Frame_IGTF), "Text8");
    Text9 = con(new QLineEdit(Frame_IGTF), "Text9");
    Text8->setReadOnly(true);
    Text9->setReadOnly(true);
    ig->addWidget(new QLabel(QStringLiteral("IGTF:"), Frame_IGTF));
    ig->addWidget(Text8, 1);
    ig->addSpacing(12);
    ig->addWidget(new QLabel(QStringLiteral("TOTAL + IGTF:"), Frame_IGTF));
    ig->addWidget(Text9, 1);
    v->addWidget(Frame_IGTF);
    Frame_IGTF->hide();

    auto *pagosTomados = new QHBoxLayout;
    DataGrid3 = grillaDatos(this, QStringLiteral("DataGrid3"));
    modeloPagos = new ModeloRecordset(this);
    DataGrid3->setModel(modeloPagos);
    DataGrid3->setMinimumHeight(70);
    DataGrid3->horizontalHeader()->setStretchLastSection(true);
    Image2 = imagen("Image2", "Borrar los Pagos", QStyle::SP_TrashIcon);
    Image2->setIconSize(QSize(22, 22));
    pagosTomados->addWidget(DataGrid3, 1);
    pagosTomados->addWidget(Image2, 0, Qt::AlignTop);
    v->addLayout(pagosTomados, 1);

    // the transfer panel floats over the tiles while it is open
    Frame_DatosTransferecnia = con(new QFrame(this), "Frame_DatosTransferecnia");
    auto *dt = new QVBoxLayout(Frame_DatosTransferecnia);
    dt->setContentsMargins(10, 8, 10, 8);
    Frame1 = con(new QGroupBox(Frame_DatosTransferecnia), "Frame1");
    auto *f1 = new QGridLayout(Frame1);
    Combo_Bancos = con(new QComboBox(Frame1), "Combo_Bancos");
    Combo_Bancos->setEditable(true);
    Combo_Bancos->setInsertPolicy(QComboBox::NoInsert);
    Text_Nu_Refencia = con(new QLineEdit(Frame1), "Text_Nu_Refencia");
    Text_Nu_Refencia->setMaxLength(15);
    aceptarBanco = con(new QPushButton(QStringLiteral("Aceptar"), Frame1), nombres.aceptarBanco);
    f1->addWidget(encabezado(QStringLiteral("Banco"), Frame1), 0, 0);
    f1->addWidget(Combo_Bancos, 0, 1);
    f1->addWidget(encabezado(QStringLiteral("Nº de referencia"), Frame1), 1, 0);
    f1->addWidget(Text_Nu_Refencia, 1, 1);
    f1->addWidget(aceptarBanco, 2, 1, Qt::AlignRight);
    f1->setColumnStretch(1, 1);
    Frame2 = con(new QGroupBox(Frame_DatosTransferecnia), "Frame2");
    auto *f2 = new QGridLayout(Frame2);
    const char *zelle[2] = {"Correo", "Envia"};
    for (int i = 0; i < 2; ++i) {
        Text_Zelle[i] = con(new QLineEdit(Frame2), n("Text_Zelle", i));
        Text_Zelle[i]->setMaxLength(44);
        f2->addWidget(encabezado(QString::fromLatin1(zelle[i]), Frame2), i, 0);
        f2->addWidget(Text_Zelle[i], i, 1);
    }
    aceptarZelle = con(new QPushButton(QStringLiteral("Aceptar"), Frame2), nombres.aceptarZelle);
    f2->addWidget(aceptarZelle, 2, 1, Qt::AlignRight);
    f2->setColumnStretch(1, 1);
    dt->addWidget(Frame1);
    dt->addWidget(Frame2);
    Frame_DatosTransferecnia->hide();

    // the document: its date, the credit note's date, and the window's own switches
    filaDocumento = new QHBoxLayout;
    DTPicker2 = con(new QDateEdit(this), "DTPicker2");
    DTPicker2->setCalendarPopup(true);
    DTPicker2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Frame_FNC = con(new QFrame(this), "Frame_FNC");
    auto *fnc = new QHBoxLayout(Frame_FNC);
    fnc->setContentsMargins(0, 0, 0, 0);
    Label_NC = con(new QLabel(QStringLiteral("Fecha NC.:"), Frame_FNC), "Label_NC");
    DTPicker1 = con(new QDateEdit(Frame_FNC), "DTPicker1");
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Command20 = con(new QPushButton(QStringLiteral("X"), Frame_FNC), "Command20");
    fnc->addWidget(Label_NC);
    fnc->addWidget(DTPicker1);
    fnc->addWidget(Command20);
    Label_NC->hide();
    DTPicker1->hide();
    Frame_FNC->hide();
    filaDocumento->addStretch(1);
    filaDocumento->addWidget(DTPicker2);
    filaDocumento->addWidget(Frame_FNC);
    v->addLayout(filaDocumento);

    filaBotones = new QHBoxLayout;
    boton_aceptar = con(new QPushButton(QStringLiteral("FACTURAR"), this), "boton_aceptar");
    boton_aceptar->setEnabled(false);
    boton_aceptar->setMinimumHeight(38);
    botonNotaEntrega = con(new QPushButton(QStringLiteral("NE"), this), nombres.notaEntrega);
    botonNotaEntrega->setToolTip(QStringLiteral("NOTA DE ENTREGA"));
    botonNotaEntrega->setEnabled(false);
    botonCerrar = con(new QPushButton(QStringLiteral("X"), this), nombres.cerrar);
    filaBotones->addWidget(boton_aceptar, 2);
    filaBotones->addWidget(botonNotaEntrega, 1);
    filaBotones->addStretch(1);
    filaBotones->addWidget(botonCerrar);
    v->addLayout(filaBotones);
}

void PanelCobro::conectar()
{
    connect(botonCerrar, &QPushButton::clicked, this, &QWidget::hide);

    // the payment mode
    auto *modo = new FiltroCampos(this);
    modo->fijarAvanceConEnter(false);
    modo->agregar(Combo_modo_de_pago);
    RellenarAlEntrar(Combo_modo_de_pago, [] {
        return ListaDe(QStringLiteral("SELECT modo FROM modospagos ORDER BY id_modopago"), QStringLiteral("modo"));
    });
    connect(modo, &FiltroCampos::enter, this, [this] { Text_efectivo->setFocus(); });
    connect(Combo_modo_de_pago, &QComboBox::activated, this, seguro([this] { Combo_modo_de_pago_Click(); }));

    // the transfer panel
    auto *banco = new FiltroCampos(this);
    banco->fijarAvanceConEnter(false);
    banco->agregar(Combo_Bancos);
    RellenarAlEntrar(Combo_Bancos, [] { return ListaDe(QStringLiteral("SELECT banco FROM bancos ORDER BY id_banco"), QStringLiteral("banco")); });
    connect(Text_Nu_Refencia, &QLineEdit::returnPressed, this, [this] { aceptarBanco->setFocus(); });
    auto *zelle = new FiltroCampos(this);
    zelle->fijarAvanceConEnter(false);
    zelle->agregar(Text_Zelle[0]);
    zelle->agregar(Text_Zelle[1]);
    connect(zelle, &FiltroCampos::enter, this, [this](int i) {
        if (i == 0)
            Text_Zelle[1]->setFocus();
        else
            aceptarZelle->setFocus();
    });
    for (QPushButton *aceptar : {aceptarBanco, aceptarZelle})
        connect(aceptar, &QPushButton::clicked, this, [this] {
            Frame_DatosTransferecnia->hide();
            Text_efectivo->setFocus();
        });

    // the amount
    auto *monto = new FiltroCampos(this);
    monto->fijarAvanceConEnter(false);
    monto->agregar(Text_efectivo, m_opciones.montoSoloNumerosSigno ? FiltroCampos::Filtro::SoloNumerosSigno
                                                                   : FiltroCampos::Filtro::Ninguno);
    connect(monto, &FiltroCampos::enter, this, seguro([this] { Text_efectivo_Enter(); }));
    connect(Text_efectivo, &QLineEdit::textChanged, this, [this] { vistaPreviaMonto(); });
    new AlEvento(Text_efectivo, QEvent::FocusOut, [this] { Label_tooltip->hide(); });
    connect(Image2, &QToolButton::clicked, this, seguro([this] { borrarPagos(); }));
    connect(DataGrid3, &QTableView::clicked, this, seguro([this] { llenarPagos(); }));

    // the customer
    auto *cliente = new FiltroCampos(this);
    cliente->fijarAvanceConEnter(false);
    for (QLineEdit *t : Text_Datos)
        cliente->agregar(t);
    cliente->fijarFiltro(Text_Datos[0], FiltroCampos::Filtro::SoloNumeros);
    connect(cliente, &FiltroCampos::enter, this, seguro([this](int i) {
        if (i == 0)
            buscarCliente();
        else if (i < 3)
            Text_Datos[i + 1]->setFocus();
        else
            Combo_modo_de_pago->setFocus();
    }));
    connect(imagenClientes, &QToolButton::clicked, this, [this] { abrirBusquedaClientes(); });
    connect(Palabra, &QLineEdit::textChanged, this, seguro([this] {
                const std::optional<Recordset> r = clientes::BuscarClientes(BuscarPor->currentText(), Palabra->text());
                if (!r)
                    return;
                modeloClientes->fijar(*r);
                RejaConsulta->resizeColumnsToContents();
            }));
    connect(RejaConsulta, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegirCliente(i.row()); }));
    connect(Atras, &QPushButton::clicked, Frame_BusquedaCliente, &QWidget::hide);
    connect(imagenVendedor, &QToolButton::clicked, this, [this] { abrirVendedor(); });
    connect(cerrarVendedor, &QPushButton::clicked, Frame_Vendedor, &QWidget::hide);

    // credit-note mode
    clicNotaCredito = new ClicYDobleClic(Image_NC, seguro([this] { Image_NC_Click(); }), seguro([this] { Image_NC_DblClick(); }));
    connect(Command20, &QPushButton::clicked, Frame_FNC, &QWidget::hide);
}

bool PanelCobro::eventFilter(QObject *objeto, QEvent *evento)
{
    // a tile takes the press, so the release that makes the click comes back to it
    const auto tile = [objeto](QLabel *const(&tiles)[8]) {
        return int(std::find(std::begin(tiles), std::end(tiles), objeto) - std::begin(tiles));
    };
    const int medio = tile(Label_MedioPago), moneda = tile(Label_Monedas);
    if (medio == 8 && moneda == 8)
        return QGroupBox::eventFilter(objeto, evento);
    if (evento->type() == QEvent::MouseButtonPress)
        return true;
    if (evento->type() == QEvent::MouseButtonRelease) {
        const auto *m = static_cast<QMouseEvent *>(evento);
        if (m->button() != Qt::LeftButton || !static_cast<QWidget *>(objeto)->rect().contains(m->position().toPoint()))
            return true;
        protegido([&] {
            if (medio < 8)
                Label_MedioPago_Click(medio);
            else
                Label_Monedas_Click(moneda);
        });
        return true;
    }
    return QGroupBox::eventFilter(objeto, evento);
}

// ---- what the window calls ----

void PanelCobro::cargarMosaicos()
{
    int i = 0;
    for (Recordset r = Consultar(QStringLiteral("SELECT moneda FROM monedas ORDER BY moneda ASC")); !r.eof() && i < 8;
         r.MoveNext(), ++i)
        Label_Monedas[i]->setText(r.texto(QStringLiteral("moneda")));
    // payment-mode tiles, eight at most, in the order the table gives them
    i = 0;
    for (Recordset m = AbrirModosPagos(); !m.eof() && i < 8; m.MoveNext(), ++i)
        Label_MedioPago[i]->setText(m.texto(QStringLiteral("modo")));
    mostrarModo(Label_MedioPago[0]->text());
}

void PanelCobro::abrir(const QString &totalMostrado)
{
    show();
    raise();
    Tex_mt->setText(totalMostrado);
    // the amount due in foreign currency, whichever currency the catalogue is kept in
    const VentaAbierta &v = m_venta.venta();
    Text_ValorF->setText(totales::FormatoDosDecimales(pagos::MontoEnDivisas(v.montoDebido(), v.tasa())));
}

void PanelCobro::llenarDatos(completar::DatosCompletar &d) const
{
    d.fechaNotaCredito = DTPicker1->date();
    d.letraCedula = Combo_CI->currentText();
    d.numeroCedula = Text_Datos[0]->text();
    d.nombre = Text_Datos[1]->text();
    d.direccion = Text_Datos[2]->text();
    d.telefonos = Text_Datos[3]->text();
    d.modoPago = Combo_modo_de_pago->currentText();
}

void PanelCobro::limpiar()
{
    for (QLineEdit *t : Text_Datos)
        t->clear();
    Combo_Bancos->setEditText(QString());
    Text_Nu_Refencia->clear();
    Text_Zelle[0]->clear();
    Text_Zelle[1]->clear();
    Label_Vueltodivisa->clear();
    Label_Vueltodivisa->hide();
    mostrarModo(Label_MedioPago[0]->text());
    DTPicker1->hide();
    Label_NC->hide();
    // nothing of the last sale's payments stays in sight
    for (QLineEdit *t : {Tex_mt, Text_ValorF, Text_EfectivoFinal, Text6, Text7, Text8, Text9, Text_vuelto})
        t->clear();
    m_restante = 0;
}

void PanelCobro::habilitar(bool habilitados)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Text_Datos[0], Text_Datos[1], Text_Datos[2], Text_Datos[3],
                                                       Combo_modo_de_pago, Text_efectivo})
        w->setEnabled(habilitados);
    if (habilitados)
        Combo_CI->setEnabled(true);
}

void PanelCobro::llenarPagos()
{
    modeloPagos->fijar(m_venta.pagosTomados(),
                       {{QStringLiteral("id_pago"), QString()},
                        {QStringLiteral("monto"), QStringLiteral(" MONTO "), formatoMontoGrid, Qt::AlignCenter},
                        {QStringLiteral("modo"), QStringLiteral(" TIPO "), {}, Qt::AlignCenter}});
    DataGrid3->setColumnHidden(0, true);
    DataGrid3->setColumnWidth(1, 100);
    DataGrid3->setColumnWidth(2, 133);
}

void PanelCobro::recalcular()
{
    // nothing paid (no payment listed reads nothing: the common case while lines are added): the buttons
    // stay as the checkout's opening set them
    if (modeloPagos->rowCount() == 0 || m_venta.saldo(pagos::ConfiguracionCobro{}).pagado == 0)
        return;
    const pagos::Saldo s = m_venta.saldo(pagos::ConfiguracionCobroDeVenta());
    // lines added or taken away after paying: FACTURAR only while the payments still cover the sale
    const bool cubre = s.restante <= 0;
    boton_aceptar->setEnabled(cubre);
    if (!m_venta.cobro().neCargada)
        botonNotaEntrega->setEnabled(cubre);
    m_restante = s.restanteMostrado;
    Text6->setText(totales::FormatoMoneda(s.restanteMostrado));
    Text7->setText(totales::FormatoDivisa(s.restanteDivisa));
}

void PanelCobro::mostrarRestante()
{
    const pagos::Saldo s = m_venta.saldo(pagos::ConfiguracionCobro{});
    if (s.pagado == 0) {
        Text6->clear();
        Text7->clear();
    } else {
        Text6->setText(totales::FormatoMoneda(s.restante));
        Text7->setText(totales::FormatoDivisa(s.restanteDivisa));
    }
    Frame_IGTF->hide();
}

void PanelCobro::mostrarSaldo(const pagos::Saldo &s)
{
    Text_EfectivoFinal->setText(totales::FormatoMoneda(s.pagado));
    m_restante = s.restanteMostrado;
    Text6->setText(totales::FormatoMoneda(s.restanteMostrado));
    Text7->setText(totales::FormatoDivisa(s.restanteDivisa));
    Frame_IGTF->setVisible(s.mostrarIgtf);
    if (s.igtf)
        Text8->setText(totales::FormatoMoneda(*s.igtf));
    if (s.totalConIgtf)
        Text9->setText(totales::FormatoMoneda(*s.totalConIgtf));
}

void PanelCobro::borrarPagos()
{
    m_venta.borrarPagos();
    llenarPagos();
    boton_aceptar->setEnabled(false);
    botonNotaEntrega->setEnabled(false);
    // every figure of the payments taken goes with them
    for (QLineEdit *t : {Text6, Text7, Text_EfectivoFinal, Text_vuelto, Text_efectivo})
        t->clear();
    Label_Vueltodivisa->clear();
    Label_Vueltodivisa->hide();
    m_restante = 0;
    Frame_IGTF->hide();
    emit pagosCambiados();
}

void PanelCobro::mostrarModo(const QString &modo)
{
    const QSignalBlocker bloqueo(Combo_modo_de_pago);
    Combo_modo_de_pago->setEditText(modo);
    for (QLabel *l : Label_MedioPago)
        colorearFondo(l, !modo.isEmpty() && l->text() == modo ? kAmarilloClaro : kVerdeClaro);
}

// ---- the payment mode ----

void PanelCobro::Label_MedioPago_Click(int tile)
{
    const QString modo = Label_MedioPago[tile]->text();
    mostrarModo(modo);
    if (modo == kDebito) {
        // what is still owed, or the whole amount before any payment
        const pagos::Saldo s = m_venta.saldo(pagos::ConfiguracionCobroDeVenta());
        Text_efectivo->setText(FormatoNumero(s.pagado == 0 ? m_venta.venta().montoDebido() : s.restanteMostrado));
        Text_efectivo->setFocus();
    } else if (modo == QStringLiteral("Transf.")) {
        abrirPanelTransferencia(true);
    } else if (modo == kZelle) {
        abrirPanelTransferencia(false);
    }
}

void PanelCobro::Combo_modo_de_pago_Click()
{
    Text_efectivo->setEnabled(true);
    const QString modo = Combo_modo_de_pago->currentText();
    mostrarModo(modo);
    if (modo == QStringLiteral("Pago Movil") || modo == QStringLiteral("Transferencia")) {
        abrirPanelTransferencia(true);
    } else if (modo == kZelle) {
        abrirPanelTransferencia(false);
    } else if (modo == kDebito) {
        Text_efectivo->setText(FormatoNumero(m_venta.venta().montoDebido()));
        Text_efectivo->setFocus();
    } else {
        Frame_DatosTransferecnia->hide();
    }
}

void PanelCobro::abrirPanelTransferencia(bool conBanco)
{
    Frame1->setVisible(conBanco);
    Frame2->setVisible(!conBanco);
    // over the tiles, where the cashier is looking
    const int ancho = qMin(width() - 64, 440);
    Frame_DatosTransferecnia->setGeometry((width() - ancho) / 2, Frame_MediosPagos->y(), ancho,
                                          Frame_DatosTransferecnia->sizeHint().height());
    Frame_DatosTransferecnia->show();
    Frame_DatosTransferecnia->raise();
    if (conBanco)
        Combo_Bancos->setFocus();
    else
        Text_Zelle[0]->setFocus();
}

// ---- payments ----

void PanelCobro::Text_efectivo_Enter() { registrarPago(Text_efectivo->text(), false); }

void PanelCobro::Label_Monedas_Click(int tile)
{
    // a tile without a denomination takes nothing
    if (!Label_Monedas[tile]->text().isEmpty())
        registrarPago(Label_Monedas[tile]->text(), true);
}

void PanelCobro::registrarPago(const QString &monto, bool denominacion)
{
    pagos::Pago p;
    p.modo = Combo_modo_de_pago->currentText();
    p.monto = monto;
    p.denominacion = denominacion;
    p.letraCedula = Combo_CI->currentText();
    p.numeroCedula = Text_Datos[0]->text();
    p.banco = Combo_Bancos->currentText();
    p.referencia = Text_Nu_Refencia->text();
    p.correo = Text_Zelle[0]->text();
    p.envia = Text_Zelle[1]->text();
    const pagos::ResultadoPago r = m_venta.registrarPago(p);
    // the row is written before anything is shown: a payment not taken changes no box
    if (r.resultado != pagos::Resultado::Registrado)
        return;

    if (r.cubre) {
        Text_vuelto->setText(totales::FormatoMoneda(r.vuelto));
    } else {
        Text_vuelto->clear();
        Text_efectivo->clear();
    }
    Text_EfectivoFinal->setText(totales::FormatoMoneda(r.efectivoFinal));
    if (r.mostrarVueltoDivisa == pagos::VueltoDivisa::Mostrar) {
        // the change of a foreign-currency payment is given in that currency
        Label_Vueltodivisa->setText(totales::FormatoDivisa(r.vueltoDivisa));
        Label_Vueltodivisa->show();
    } else if (r.mostrarVueltoDivisa == pagos::VueltoDivisa::Ocultar) {
        Label_Vueltodivisa->clear();
        Label_Vueltodivisa->hide();
    }

    llenarPagos();
    if (r.botones.facturar)
        boton_aceptar->setEnabled(*r.botones.facturar);
    if (r.botones.notaEntrega)
        botonNotaEntrega->setEnabled(*r.botones.notaEntrega);
    if (r.cubre) {
        boton_aceptar->setFocus();
    } else {
        Text_efectivo->clear();
        Text_efectivo->setFocus();
    }

    const pagos::Saldo &s = r.saldo;
    m_restante = s.restanteMostrado;
    Text6->setText(totales::FormatoMoneda(s.restanteMostrado));
    Text7->setText(totales::FormatoDivisa(s.restanteDivisa));
    if (s.mostrarIgtf) {
        Frame_IGTF->show();
        Text8->setText(s.igtf ? totales::FormatoMoneda(*s.igtf) : QString());
        Text9->setText(s.totalConIgtf ? totales::FormatoMoneda(*s.totalConIgtf) : QString());
    }
    emit pagosCambiados();
}

void PanelCobro::vistaPreviaMonto()
{
    const QString texto = Text_efectivo->text();
    if (texto.isEmpty()) {
        Label_tooltip->hide();
        return;
    }
    // the amount as it will be read, in the currency of the mode it goes to
    Label_tooltip->setText(pagos::VistaPreviaMonto(Combo_modo_de_pago->currentText(), texto));
    Label_tooltip->show();
}

// ---- the customer ----

void PanelCobro::mostrarCliente(const QString &letra, const QString &numero, const QString &nombre, const QString &direccion,
                                const QString &telefonos)
{
    if (!letra.isEmpty())
        Combo_CI->setCurrentText(letra);
    if (!numero.isEmpty())
        Text_Datos[0]->setText(numero);
    Text_Datos[1]->setText(nombre);
    Text_Datos[2]->setText(direccion);
    Text_Datos[3]->setText(telefonos);
}

void PanelCobro::buscarCliente(bool seleccionar)
{
    const std::optional<clientes::ClienteVenta> c =
        clientes::BuscarCliente(clientes::ClaveCliente(Combo_CI->currentText(), Text_Datos[0]->text()));
    if (!c) {
        Text_Datos[1]->setFocus();
        if (seleccionar)
            Text_Datos[1]->selectAll();
        return;
    }
    mostrarCliente({}, {}, c->nombre, c->direccion, m_opciones.telefonosCompletos ? c->telefonos() : c->tlfcasa);
    // a known customer goes straight to the amount
    Text_efectivo->setFocus();
}

void PanelCobro::abrirBusquedaClientes()
{
    // over the checkout's boxes, inside its frame
    const QRect area = rect().adjusted(24, 48, -24, -24);
    Frame_BusquedaCliente->setGeometry(area.x(), area.y(), qMin(area.width(), 737), qMin(area.height(), 581));
    Frame_BusquedaCliente->show();
    Frame_BusquedaCliente->raise();
    Palabra->setFocus();
}

void PanelCobro::elegirCliente(int fila)
{
    const QVariant cedula = modeloClientes->valor(fila, QStringLiteral("CEDULA"));
    if (!cedula.isValid())
        return;
    // read now: a customer stored by another terminal after the window opened is filled too
    const std::optional<clientes::ClienteVenta> c = clientes::BuscarCliente(cedula.toString());
    if (!c)
        return;
    mostrarCliente(c->letra(), c->numero(), c->nombre, c->direccion, m_opciones.telefonosCompletos ? c->telefonos() : c->tlfcasa);
    Frame_BusquedaCliente->hide();
    Combo_modo_de_pago->setFocus();
}

void PanelCobro::abrirVendedor()
{
    const QRect area = rect().adjusted(24, 48, -24, -24);
    Frame_Vendedor->setGeometry(area.x() + 40, area.y() + 100, qMin(area.width(), 361), qMin(area.height(), 209));
    Frame_Vendedor->show();
    Frame_Vendedor->raise();
}

// ---- credit-note mode ----

void PanelCobro::Image_NC_Click()
{
    const bool enciende = ModoNotaCredito != 1;
    const bool habilitado = boton_aceptar->isEnabled();
    if (!nota_credito::Activar(boton_aceptar, DTPicker1, Label_NC, Frame_FNC))
        return;
    if (enciende)
        m_aceptarAntesNC = habilitado;
    ModoNotaCredito = 1;
}

void PanelCobro::Image_NC_DblClick()
{
    if (!nota_credito::PreguntarDesactivar())
        return;
    // the button says again what it issues, and is pressable only as the payments allow a document
    if (ModoNotaCredito == 1)
        boton_aceptar->setEnabled(m_aceptarAntesNC);
    ModoNotaCredito = 0;
    if (m_opciones.textoAceptar)
        boton_aceptar->setText(m_opciones.textoAceptar());
    DTPicker1->hide();
    Label_NC->hide();
    Frame_FNC->hide();
    recalcular();
}
