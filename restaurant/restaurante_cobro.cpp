// The checkout of a table: payments, the customer, credit-note mode and Bloquear. The payment rules are
// the shop's (documentos/pagos.h) with the table number as the document number, so both windows take,
// sum and show payments one way.
#include "core/datos/tablas.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/nota_credito.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "documentos/clientes.h"
#include "documentos/pagos.h"
#include "documentos/impresion_documento.h"
#include "documentos/totales.h"
#include "platform/impresion/impresora.h"
#include "platform/impresion/impresora_predeterminada.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/tickets_mesa.h"
#include "restaurant/lineas_mesa.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {
int tw(int twips) { return qRound(twips / 15.0); }

// The list of a combo refilled without losing what the cashier typed or picked.
void rellenar(QComboBox *combo, const QStringList &items)
{
    const QString texto = combo->currentText();
    combo->clear();
    combo->addItems(items);
    combo->setEditText(texto);
}

void quitarUltimo(QLineEdit *caja) { caja->setText(caja->text().chopped(qMin(1, int(caja->text().size())))); }
} // namespace

void Form_Ventas_Restaurant::conectarCobro()
{
    connect(Boton_Cobrar, &QToolButton::clicked, this, seguro([this] { Boton_Cobrar_Click(); }));
    connect(cobrar_menu, &QAction::triggered, this, seguro([this] { Cobrar_Frame(); }));
    connect(Combo_modo_de_pago, &QComboBox::activated, this, seguro([this] { Combo_modo_de_pago_Click(); }));
    connect(Command4, &QPushButton::clicked, this, [this] {
        Frame_DatosTransferecnia->hide();
        Text_efectivo->setFocus();
    });
    connect(Command6, &QPushButton::clicked, Command4, &QPushButton::click);
    connect(Text_Nu_Refencia, &QLineEdit::returnPressed, Command4, qOverload<>(&QWidget::setFocus));
    connect(Text_Zelle[0], &QLineEdit::returnPressed, Text_Zelle[1], qOverload<>(&QWidget::setFocus));
    connect(Text_Zelle[1], &QLineEdit::returnPressed, Command6, qOverload<>(&QWidget::setFocus));
    connect(Text_efectivo, &QLineEdit::textChanged, this, [this](const QString &t) {
        Label_tooltip->setVisible(!t.isEmpty());
        Label_tooltip->setText(totales::FormatoDivisa(LeerNumero(t)));
    });
    connect(Image2, &QToolButton::clicked, this, seguro([this] { Image2_Click(); }));
    connect(Command8, &QPushButton::clicked, this, seguro([this] { Command8_Click(); }));
    connect(DataGrid3, &QTableView::clicked, this, seguro([this] { Llenar_Pagos(); }));
    for (int k = 0; k < 11; ++k)
        connect(Bton_numerico2[k], &QPushButton::clicked, this, seguro([this, k] { Bton_numerico2_Click(k); }));
    connect(Command17, &QPushButton::clicked, this, seguro([this] { Command17_Click(); }));
    connect(Command19, &QPushButton::clicked, this, seguro([this] { Command19_Click(); }));
    for (int k = 0; k < 30; ++k)
        connect(Bton_Letra[k], &QPushButton::clicked, this, seguro([this, k] { Bton_Letra_Click(k); }));
    for (int i = 0; i < 2; ++i)
        connect(Btn_Mayuscula[i], &QPushButton::clicked, this, seguro([this, i] { Btn_Mayuscula_Click(i); }));
    connect(Command21, &QPushButton::clicked, Frame_Letras, &QWidget::hide);
    connect(Command22, &QPushButton::clicked, this, seguro([this] { Command22_Click(); }));
    connect(Command23, &QPushButton::clicked, this, seguro([this] { Command23_Click(); }));
    connect(Image4, &QToolButton::clicked, this, seguro([this] { Image4_Click(); }));
    connect(Palabra, &QLineEdit::textChanged, this, seguro([this] { Palabra_Change(); }));
    connect(RejaConsulta, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegirCliente(i.row()); }));
    connect(Atras, &QToolButton::clicked, Frame_BusquedaCliente, &QWidget::hide);
    connect(Image1, &QToolButton::clicked, this, seguro([this] { Image1_Click(); }));
    connect(Command1, &QPushButton::clicked, Frame_Vendedor, &QWidget::hide);
    connect(Command20, &QPushButton::clicked, Frame_FNC, &QWidget::hide);
    connect(Command7, &QPushButton::clicked, this, seguro([this] { Command7_Click(); }));
    connect(boton_aceptar, &QPushButton::clicked, this, seguro([this] { boton_aceptar_Click(); }));
    connect(Command10, &QPushButton::clicked, this, seguro([this] { Command10_Click(); }));

    // Enter and Backspace of the customer boxes; the window decides where Enter goes
    m_cliente = new FiltroCampos(this);
    m_cliente->fijarAvanceConEnter(false);
    m_cliente->agregar(Text_datos[0], FiltroCampos::Filtro::SoloNumeros);
    for (int i = 1; i < 4; ++i)
        m_cliente->agregar(Text_datos[i]);
    connect(m_cliente, &FiltroCampos::enter, this, seguro([this](int i) {
        if (i == 0)
            buscarCliente(false);
        else if (i < 3)
            Text_datos[i + 1]->setFocus();
        else
            Combo_modo_de_pago->setFocus();
    }));
    m_monto = new FiltroCampos(this);
    m_monto->fijarAvanceConEnter(false);
    m_monto->agregar(Text_efectivo, FiltroCampos::Filtro::SoloNumerosSigno);
    connect(m_monto, &FiltroCampos::enter, this, seguro([this] { ProcesarEfectivo(); }));

    // the single click of Image_NC waits until it is clear that no double click follows
    m_clicNotaCredito = new QTimer(this);
    m_clicNotaCredito->setSingleShot(true);
    m_clicNotaCredito->setInterval(QApplication::doubleClickInterval());
    connect(m_clicNotaCredito, &QTimer::timeout, this, seguro([this] { Image_NC_Click(); }));
    for (QWidget *w : std::initializer_list<QWidget *>{Image_NC, Image11, Combo_modo_de_pago, Combo_Bancos, Text_efectivo,
                                                       Text_Zelle[1]})
        w->installEventFilter(this);
    for (QLabel *l : Label_MedioPago)
        l->installEventFilter(this);
    for (QLabel *l : Label_Monedas)
        l->installEventFilter(this);
}

bool Form_Ventas_Restaurant::eventoCobro(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (objeto == Image_NC || objeto == Image11) {
        // the release that ends a double click is no click of its own
        if (tipo == QEvent::MouseButtonDblClick) {
            objeto->setProperty("dobleClic", true);
            if (objeto == Image_NC) {
                m_clicNotaCredito->stop();
                protegido([this] { Image_NC_DblClick(); });
            } else {
                Frame_Letras->hide();
            }
            return true;
        }
        if (tipo == QEvent::MouseButtonRelease) {
            if (objeto->property("dobleClic").toBool())
                objeto->setProperty("dobleClic", false);
            else if (objeto == Image_NC)
                m_clicNotaCredito->start();
            else
                protegido([this] { Image11_Click(); });
        }
        return false;
    }
    // a tile takes the press, so the release that makes the click comes back to it
    if (tipo == QEvent::MouseButtonPress)
        return std::find(std::begin(Label_MedioPago), std::end(Label_MedioPago), objeto) != std::end(Label_MedioPago)
               || std::find(std::begin(Label_Monedas), std::end(Label_Monedas), objeto) != std::end(Label_Monedas);
    if (tipo == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 8; ++i) {
            if (objeto == Label_MedioPago[i]) {
                protegido([&] { Label_MedioPago_Click(i); });
                return true;
            }
            if (objeto == Label_Monedas[i]) {
                protegido([&] { Label_Monedas_Click(i); });
                return true;
            }
        }
        return false;
    }
    if (tipo == QEvent::FocusIn) {
        if (objeto == Combo_modo_de_pago)
            protegido([this] { Combo_modo_de_pago_Foco(); });
        else if (objeto == Combo_Bancos)
            protegido([this] { Combo_Bancos_Foco(); });
        return false;
    }
    if (tipo == QEvent::FocusOut && objeto == Text_efectivo) {
        Label_tooltip->hide();
        return false;
    }
    if (tipo == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (objeto == Combo_modo_de_pago && enter) {
            Text_efectivo->setFocus();
            return true;
        }
        if (objeto == Text_Zelle[1] && k->key() == Qt::Key_Backspace && Text_Zelle[1]->text().isEmpty()) {
            Text_Zelle[0]->setFocus();
            return true;
        }
    }
    return false;
}

// ---- opening and closing the checkout ----

void Form_Ventas_Restaurant::tomarMesaEnCobro()
{
    if (m_mesaEnCobro && m_mesaCobrada == mesaEnMano())
        return;
    m_mesaEnCobro.reset();
    // another terminal serving or closing the table keeps it: the checkout does not open
    m_mesaEnCobro = std::make_unique<BloqueoMesa>(SalaUsuario, mesaEnMano());
    m_mesaCobrada = mesaEnMano();
}

void Form_Ventas_Restaurant::soltarMesaEnCobro()
{
    m_mesaEnCobro.reset();
    m_mesaCobrada = 0;
}

void Form_Ventas_Restaurant::Cobrar_Frame()
{
    tomarMesaEnCobro();
    Frame_Cobro->setGeometry(0, 0, tw(15800), tw(10700));
    Frame_Cobro->show();
    Frame_Cobro->raise();
    // the table as it is stored now: another terminal of the same waiter may have added to it
    Llenar_datagrip();
    TOTALIZAR();
    Tex_mt->setText(Label_Total->text());
    // the table's lines are in local money, so its foreign total is always the total at the rate
    Text_ValorF->setText(totales::FormatoDosDecimales(pagos::MontoEnDivisas(venta().montoDebido(), venta().tasa())));
    if (Text_datos[0]->isEnabled())
        Text_datos[0]->setFocus();
}

void Form_Ventas_Restaurant::Boton_Cobrar_Click()
{
    Cobrar_Frame();
    if (pagos::LeerConfiguracionCobro().cobrarFacturas == 0)
        boton_aceptar->setEnabled(true);
    m_venta.borrarPagos();
    Mostrar_RestantesPagos();
    Llenar_Pagos();
    Frame_Familias->hide();
}

void Form_Ventas_Restaurant::Command8_Click()
{
    Frame_Cobro->hide();
    soltarMesaEnCobro();
}

void Form_Ventas_Restaurant::Mostrar_RestantesPagos()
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

void Form_Ventas_Restaurant::Image2_Click()
{
    m_venta.borrarPagos();
    Llenar_Pagos();
    boton_aceptar->setEnabled(false);
    Mostrar_RestantesPagos();
}

// ---- payments ----

void Form_Ventas_Restaurant::Combo_modo_de_pago_Foco()
{
    QStringList modos;
    for (Recordset m = rsModosPagos; !m.eof(); m.MoveNext())
        modos << m.texto(QStringLiteral("modo"));
    rellenar(Combo_modo_de_pago, modos);
}

void Form_Ventas_Restaurant::abrirDatosTransferencia(bool zelle)
{
    Frame_DatosTransferecnia->setGeometry(tw(480), tw(3960), tw(8295), tw(5295));
    Frame_DatosTransferecnia->show();
    Frame_DatosTransferecnia->raise();
    Frame1->setVisible(!zelle);
    Frame2->setVisible(zelle);
    if (zelle)
        Text_Zelle[0]->setFocus();
    else
        Combo_Bancos->setFocus();
}

void Form_Ventas_Restaurant::Combo_modo_de_pago_Click()
{
    Text_efectivo->setEnabled(true);
    const QString modo = Combo_modo_de_pago->currentText();
    if (modo == QStringLiteral("Pago Movil") || modo == QStringLiteral("Transferencia")) {
        abrirDatosTransferencia(false);
    } else if (modo == QStringLiteral("Zelle")) {
        abrirDatosTransferencia(true);
    } else if (modo == QStringLiteral("Débito")) {
        Text_efectivo->setText(FormatoNumero(venta().montoDebido()));
        Text_efectivo->setFocus();
    } else {
        Frame_DatosTransferecnia->hide();
    }
}

void Form_Ventas_Restaurant::Label_MedioPago_Click(int i)
{
    for (QLabel *l : Label_MedioPago) {
        l->setProperty("elegido", l == Label_MedioPago[i]);
        l->style()->unpolish(l);
        l->style()->polish(l);
    }
    const QString modo = Label_MedioPago[i]->text();
    Combo_modo_de_pago->setEditText(modo);
    if (modo == QStringLiteral("Débito")) {
        // what is still owed, or the whole bill before any payment
        const double total = venta().montoDebido();
        const pagos::Saldo s = m_venta.saldo(pagos::LeerConfiguracionCobro());
        Text_efectivo->setText(FormatoNumero(s.pagado == 0 ? total : s.restanteMostrado));
        Text_efectivo->setFocus();
    } else if (modo == QStringLiteral("Transf.")) {
        abrirDatosTransferencia(false);
    } else if (modo == QStringLiteral("Zelle")) {
        abrirDatosTransferencia(true);
    }
}

void Form_Ventas_Restaurant::Combo_Bancos_Foco()
{
    QStringList bancos;
    for (Recordset b = Consultar(QStringLiteral("SELECT banco FROM bancos ORDER BY id_banco")); !b.eof(); b.MoveNext())
        bancos << b.texto(QStringLiteral("banco"));
    rellenar(Combo_Bancos, bancos);
}

void Form_Ventas_Restaurant::ProcesarEfectivo() { registrarPago(Text_efectivo->text(), false); }

void Form_Ventas_Restaurant::Label_Monedas_Click(int i)
{
    if (!Label_Monedas[i]->text().isEmpty())
        registrarPago(Label_Monedas[i]->text(), true);
}

void Form_Ventas_Restaurant::registrarPago(const QString &monto, bool denominacion)
{
    pagos::Pago p;
    p.modo = Combo_modo_de_pago->currentText();
    p.monto = monto;
    p.denominacion = denominacion;
    p.letraCedula = Combo_CI->currentText();
    p.numeroCedula = Text_datos[0]->text();
    p.banco = Combo_Bancos->currentText();
    p.referencia = Text_Nu_Refencia->text();
    p.correo = Text_Zelle[0]->text();
    p.envia = Text_Zelle[1]->text();
    const pagos::ResultadoPago r = m_venta.registrarPago(p);
    if (r.resultado != pagos::Resultado::Registrado)
        return;
    Text_EfectivoFinal->setText(totales::FormatoMoneda(r.efectivoFinal));
    if (r.cubre) {
        Text_vuelto->setText(totales::FormatoMoneda(r.vuelto));
    } else {
        Text_vuelto->clear();
        Text_efectivo->clear();
    }
    if (r.mostrarVueltoDivisa == pagos::VueltoDivisa::Mostrar) {
        Label_Vueltodivisa->setText(totales::FormatoMoneda(r.vueltoDivisa));
        Label_Vueltodivisa->show();
    } else if (r.mostrarVueltoDivisa == pagos::VueltoDivisa::Ocultar) {
        Label_Vueltodivisa->clear();
        Label_Vueltodivisa->hide();
    }
    Llenar_Pagos();
    if (r.cubre) {
        boton_aceptar->setEnabled(true);
        Command10->setEnabled(true);
        boton_aceptar->setFocus();
    } else {
        Text_efectivo->clear();
        Text_efectivo->setFocus();
    }
    Text6->setText(totales::FormatoMoneda(r.saldo.restanteMostrado));
    Text7->setText(totales::FormatoDivisa(r.saldo.restanteDivisa));
    if (r.saldo.mostrarIgtf) {
        Frame_IGTF->show();
        Text8->setText(r.saldo.igtf ? totales::FormatoMoneda(*r.saldo.igtf) : QString());
        Text9->setText(r.saldo.totalConIgtf ? totales::FormatoMoneda(*r.saldo.totalConIgtf) : QString());
    }
}

// ---- the customer ----

void Form_Ventas_Restaurant::buscarCliente(bool desdeTeclado)
{
    const std::optional<clientes::ClienteVenta> c =
        clientes::BuscarCliente(clientes::ClaveCliente(Combo_CI->currentText(), Text_datos[0]->text()));
    if (!c) {
        Text_datos[1]->setFocus();
        if (desdeTeclado)
            Text_datos[1]->selectAll();
        return;
    }
    Text_datos[1]->setText(c->nombre);
    Text_datos[2]->setText(c->direccion);
    Text_datos[3]->setText(c->tlfcasa);
    Text_efectivo->setFocus();
}

void Form_Ventas_Restaurant::Bton_numerico2_Click(int k)
{
    // the comma only means something in an amount
    const QString tecla = k == 10 ? QStringLiteral(",") : QString::number(k);
    switch (CampoTeclado) {
    case 2:
        if (k < 10)
            Text_datos[0]->setText(Text_datos[0]->text() + tecla);
        break;
    case 3: Text_efectivo->setText(Text_efectivo->text() + tecla); break;
    case 11:
        if (k < 10)
            Text_datos[3]->setText(Text_datos[3]->text() + tecla);
        break;
    default: break;
    }
}

void Form_Ventas_Restaurant::Command17_Click()
{
    switch (CampoTeclado) {
    case 2: quitarUltimo(Text_datos[0]); break;
    case 3: Text_efectivo->clear(); break;
    case 11: quitarUltimo(Text_datos[3]); break;
    default: break;
    }
}

void Form_Ventas_Restaurant::Command19_Click()
{
    switch (CampoTeclado) {
    case 2: buscarCliente(true); break;
    case 3: ProcesarEfectivo(); break;
    case 11: Text_efectivo->setFocus(); break;
    default: break;
    }
}

void Form_Ventas_Restaurant::Image11_Click()
{
    Frame_Letras->show();
    Frame_Letras->raise();
    Text_datos[1]->setFocus();
}

void Form_Ventas_Restaurant::Bton_Letra_Click(int k)
{
    const QString tecla = k == 29 ? QStringLiteral(" ") : Bton_Letra[k]->text();
    if (CampoTeclado == 9)
        Text_datos[1]->setText(Text_datos[1]->text() + tecla);
    else if (CampoTeclado == 10)
        Text_datos[2]->setText(Text_datos[2]->text() + tecla);
}

void Form_Ventas_Restaurant::Btn_Mayuscula_Click(int i)
{
    for (int k = 0; k < 27; ++k)
        Bton_Letra[k]->setText(i == 0 ? Bton_Letra[k]->text().toUpper() : Bton_Letra[k]->text().toLower());
}

void Form_Ventas_Restaurant::Command22_Click()
{
    switch (CampoTeclado) {
    case 9: Text_datos[2]->setFocus(); break;
    case 10: Text_datos[3]->setFocus(); break;
    case 11: Text_efectivo->setFocus(); break;
    default: break;
    }
}

void Form_Ventas_Restaurant::Command23_Click()
{
    if (CampoTeclado >= 9 && CampoTeclado <= 11)
        quitarUltimo(Text_datos[CampoTeclado - 8]);
}

void Form_Ventas_Restaurant::Image4_Click()
{
    Frame_BusquedaCliente->setGeometry(tw(360), tw(720), tw(11055), tw(8715));
    Frame_BusquedaCliente->show();
    Frame_BusquedaCliente->raise();
    Palabra->setFocus();
}

void Form_Ventas_Restaurant::Palabra_Change()
{
    const std::optional<Recordset> r = clientes::BuscarClientes(BuscarPor->currentText(), Palabra->text());
    if (!r)
        return;
    modeloClientes->fijar(*r, {{QStringLiteral("CEDULA"), QStringLiteral("CEDULA")},
                               {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE")},
                               {QStringLiteral("DIRECCION_HAB"), QStringLiteral("DIRECCION_HAB")},
                               {QStringLiteral("TELEFONO"), QStringLiteral("TELEFONO")}});
}

void Form_Ventas_Restaurant::elegirCliente(int fila)
{
    const QVariant cedula = modeloClientes->valor(fila, QStringLiteral("CEDULA"));
    if (!cedula.isValid())
        return;
    // read now: a customer stored by another terminal after this window opened is filled too
    const std::optional<clientes::ClienteVenta> c = clientes::BuscarCliente(cedula.toString());
    if (!c)
        return;
    Combo_CI->setCurrentText(c->letra());
    Text_datos[0]->setText(c->numero());
    Text_datos[1]->setText(c->nombre);
    Text_datos[2]->setText(c->direccion);
    Text_datos[3]->setText(c->tlfcasa);
    Frame_BusquedaCliente->hide();
    Combo_modo_de_pago->setFocus();
}

void Form_Ventas_Restaurant::Image1_Click()
{
    Frame_Vendedor->setGeometry(tw(2040), tw(3840), tw(5415), tw(3135));
    Frame_Vendedor->show();
    Frame_Vendedor->raise();
}

// ---- credit-note mode ----

void Form_Ventas_Restaurant::Image_NC_Click()
{
    if (nota_credito::Activar(boton_aceptar, DTPicker1, Label_NC, Frame_FNC))
        ModoNotaCredito = 1;
}

void Form_Ventas_Restaurant::Image_NC_DblClick()
{
    if (!nota_credito::PreguntarDesactivar())
        return;
    ModoNotaCredito = 0;
    // the button says again what it issues now
    boton_aceptar->setText(textoBotonAceptar());
}

void Form_Ventas_Restaurant::Bloquear()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Text_datos[0], Text_datos[1], Text_datos[2], Text_datos[3],
                                                       Combo_modo_de_pago, Text_efectivo, Text_cantidad, DataGrid2,
                                                       Text_codigo, Text_descuento, Text_Busqueda})
        w->setEnabled(false);
}

// ---- the pre-bill ----

QString Form_Ventas_Restaurant::Impresora() { return impresion::predeterminada().toUpper(); }

void Form_Ventas_Restaurant::Command7_Click()
{
    const Recordset &c = AbrirConfiguracion();
    venta().fijarPorcentajeIva(c.numero(QStringLiteral("por_iva")));
    venta().fijarTasa(c.numero(QStringLiteral("valor_divisa")));
    const QString cedula = clientes::CedulaDocumento(Combo_CI->currentText(), Text_datos[0]->text());
    Recordset lineas = lineas_mesa::LineasCorteCuenta(mesa(), cedula);
    if (sesion().PuertoTicket != kPuertoTicketWindows)
        return;
    m_venta.releer();
    tickets_mesa::Ticket t = tickets_mesa::CorteDeCuenta(
        {Text_datos[1]->text(), cedula, Text_datos[2]->text(), Text_datos[3]->text()}, mesaEnMano(), reloj::hoy(),
        reloj::ahora().time());
    t.totales = venta().totales();
    for (; !lineas.eof(); lineas.MoveNext())
        t.renglones.append({lineas.numero(QStringLiteral("cantidad")), lineas.texto(QStringLiteral("descripcion")),
                            lineas.numero(QStringLiteral("precio"))});
    tickets_mesa::Imprimir(t);
}
