/*
 * Builds the printing settings window and keeps four things in step: the stored configuration row,
 * the session, the controls and the fiscal printer's reported state. Loading copies the row into
 * m_mostrada, the session and the boxes, then probes the printer. The two save buttons check their
 * input, write the row against m_mostrada, and change m_mostrada and the session only after the
 * write succeeds. Printer work runs as a job that opens the port, asks, notes what the link saw
 * and closes it again; the widgets are updated once the job has returned.
 */
#include "core/datos/cambios.h"
#include "core/fiscal/Form_ConfImpresion.h"
#include "core/controles.h"
#include "core/acceso_administrativo.h"
#include "core/datos/conexiones.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/fiscal/modulo_fiscal.h"
#include "core/fiscal/trabajo_fiscal.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/linea_fiscal.h"
#include "platform/fiscal/palabras_fiscales.h"
#include "platform/fiscal/puerto_fiscal.h"
#include "platform/impresion/selector_impresora.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <cmath>
#include <stdexcept>

namespace {
const QString kTitulo = QStringLiteral("Configuración del Sistema");
const QString kExito = QStringLiteral("Los cambios se han realizado con exito");
// Compared as a whole, colon included, to decide whether the letter size is shown, so the entry
// offered in Combo5 uses this same constant.
const QString kTicketWindows = QStringLiteral("WINDOWS2:");

// The lists take typed text as well as a choice, and show their first option until the settings are read.
QComboBox *lista(QWidget *padre, const char *nombre, const QStringList &opciones)
{
    auto *c = controles::lista(padre, nombre, opciones);
    c->setCurrentIndex(0);
    return c;
}

// The prefix is numbered 1 to 10 and closed with a colon, so "COM" gives "COM1:" up to "COM10:".
QStringList puertos(const char *prefijo)
{
    QStringList r;
    for (int i = 1; i <= 10; ++i)
        r << QString::fromLatin1(prefijo) + QString::number(i) + u':';
    return r;
}

// Combo2 accepts typed text, so the name is matched exactly and with its case: "COM3:" passes,
// while "COM3" and "com3:" do not.
bool esPuertoFiscal(const QString &puerto) { return puertos("COM").contains(puerto); }

// A write that found no configuration row did not save anything.
void exigirGuardado(bool guardado)
{
    // The exception leaves the calling save before m_mostrada or the session has changed, so both
    // still hold the earlier values.
    if (!guardado)
        throw ErrorBD(QStringLiteral("No existe la fila de configuración: no se guardó ningún cambio."), QString());
}
}

Form_ConfImpresion::Form_ConfImpresion(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Form_ConfImpresion"));
    setWindowTitle(QStringLiteral("CONFIGURACION DE IMPRESION"));

    // The position in this array is the index in N used further down: 0 is the fiscal port and 5
    // the ticket port, both reading "PUERTO", and 2 is the letter size label that Form_Load hides
    // together with its list.
    const char *etiquetas[7] = {"PUERTO", "IMPRESORA PRINCIPAL", "TAMAÑO LETRA", "IMPRESORA BARRA", "IMPRESIÓN DE TICKET",
                                "PUERTO", "IMPRESORA COCINA"};
    for (int i = 0; i < 7; ++i) {
        N[i] = new QLabel(QString::fromUtf8(etiquetas[i]), this);
        N[i]->setObjectName(QStringLiteral("N_%1").arg(i));
    }

    auto *fiscal = new QGroupBox(QStringLiteral("Fiscal"), this);
    fiscal->setObjectName(QStringLiteral("Frame_Fiscal"));
    Combo2 = lista(fiscal, "Combo2", puertos("COM"));
    Command1 = new QPushButton(QStringLiteral("Guardar"), fiscal);
    Command1->setObjectName(QStringLiteral("Command1"));
    cmdVerificarEstatus = new QPushButton(QStringLiteral("Verificar Estatus"), fiscal);
    cmdVerificarEstatus->setObjectName(QStringLiteral("cmdVerificarEstatus"));
    Image1 = new QLabel(fiscal);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(32, 32));
    Image1->setToolTip(QStringLiteral("Impresora Conectada"));
    Image2 = new QLabel(fiscal);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    Image2->setToolTip(QStringLiteral("Impresora No Conectada"));
    // Neither picture shows until a probe has finished; after that sondear shows exactly one of
    // the two.
    Image1->hide();
    Image2->hide();
    txtDispositivo = controles::caja(fiscal, "txtDispositivo", 200);
    txtDispositivo->setPlaceholderText(QStringLiteral("impresora simulada"));
    txtDispositivo->setToolTip(QStringLiteral("Dispositivo serie de la impresora fiscal (por ejemplo /dev/ttyS0 o "
                                              "/dev/ttyUSB0); vacío, imprime la impresora simulada"));
    cboVelocidad = controles::lista(fiscal, "cboVelocidad", fiscal::kVelocidades, false);
    cboBitsDatos = controles::lista(fiscal, "cboBitsDatos", {QStringLiteral("7"), QStringLiteral("8")}, false);
    cboParidad = controles::lista(fiscal, "cboParidad", fiscal::kParidades, false);
    cboBitsParada = controles::lista(fiscal, "cboBitsParada", {QStringLiteral("1"), QStringLiteral("2")}, false);
    lblEnlace = controles::etiqueta(fiscal, "lblEnlace");
    auto *rf = new QGridLayout(fiscal);
    N[0]->setParent(fiscal);
    rf->addWidget(N[0], 0, 0);
    rf->addWidget(Combo2, 1, 0);
    rf->addWidget(Image1, 1, 1);
    rf->addWidget(Image2, 1, 2);
    // Each pair takes two rows, title above control, starting at row 2. Five pairs use rows 2 to
    // 11, which leaves row 12 for lblEnlace, 13 for Command1 and 14 for cmdVerificarEstatus; a new
    // pair moves these down by itself.
    const std::pair<const char *, QWidget *> linea[] = {{"DISPOSITIVO", txtDispositivo},
                                                        {"VELOCIDAD", cboVelocidad},
                                                        {"BITS DE DATOS", cboBitsDatos},
                                                        {"PARIDAD", cboParidad},
                                                        {"BITS DE PARADA", cboBitsParada}};
    int fila = 2;
    for (const auto &[titulo, control] : linea) {
        rf->addWidget(new QLabel(QString::fromUtf8(titulo), fiscal), fila++, 0, 1, 3);
        rf->addWidget(control, fila++, 0, 1, 3);
    }
    rf->addWidget(lblEnlace, fila++, 0, 1, 3);
    rf->addWidget(Command1, fila++, 0);
    rf->addWidget(cmdVerificarEstatus, fila, 0);
    // Picking or typing another port refills the line boxes from what is stored for it, so unsaved
    // edits to the previous port's line are replaced. The name is trimmed as in Command1_Click, so
    // both look up the same port.
    connect(Combo2, &QComboBox::currentTextChanged, this, [this](const QString &puerto) { mostrarLinea(puerto.trimmed()); });

    auto *tiqueras = new QGroupBox(QStringLiteral("Tiqueras"), this);
    tiqueras->setObjectName(QStringLiteral("Frame_Tiqueras"));
    Combo4 = lista(tiqueras, "Combo4", {QStringLiteral("SI"), QStringLiteral("NO")});
    Combo5 = lista(tiqueras, "Combo5", puertos("LPT") + puertos("COM") + QStringList{QStringLiteral("WINDOWS:"), kTicketWindows});
    Combo6 = lista(tiqueras, "Combo6", {"6", "7", "8", "9", "10", "11", "12"});
    const auto caja = [tiqueras](const char *nombre) {
        auto *t = new QLineEdit(tiqueras);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setMinimumWidth(260);
        return t;
    };
    const auto selector = [this, tiqueras](const char *nombre) {
        auto *b = new QToolButton(tiqueras);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        b->setToolTip(QStringLiteral("Seleccionar Impresora"));
        b->setAutoRaise(true);
        return b;
    };
    Text1 = caja("Text1");
    Text2 = caja("Text2");
    Text3 = caja("Text3");
    Image3 = selector("Image3");
    Image4 = selector("Image4");
    Image5 = selector("Image5");
    Command2 = new QPushButton(QStringLiteral("Guardar Cambios"), tiqueras);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto *rt = new QGridLayout(tiqueras);
    // Starts at 1 because N[0] already belongs to the fiscal frame.
    for (int i = 1; i < 7; ++i)
        N[i]->setParent(tiqueras);
    rt->addWidget(N[4], 0, 0);
    rt->addWidget(Combo4, 0, 1);
    rt->addWidget(N[5], 1, 0);
    rt->addWidget(Combo5, 1, 1);
    rt->addWidget(N[2], 2, 0);
    rt->addWidget(Combo6, 2, 1);
    rt->addWidget(N[1], 3, 0);
    rt->addWidget(Text1, 3, 1);
    rt->addWidget(Image3, 3, 2);
    rt->addWidget(N[6], 4, 0);
    rt->addWidget(Text2, 4, 1);
    rt->addWidget(Image4, 4, 2);
    rt->addWidget(N[3], 5, 0);
    rt->addWidget(Text3, 5, 1);
    rt->addWidget(Image5, 5, 2);
    rt->addWidget(Command2, 6, 1);

    auto *rejilla = new QGridLayout(this);
    // The layout holds the window at its size hint: it shrinks when the letter size row is hidden,
    // and the user cannot resize it.
    rejilla->setSizeConstraint(QLayout::SetFixedSize);
    rejilla->addWidget(fiscal, 0, 0, Qt::AlignTop);
    rejilla->addWidget(tiqueras, 0, 1);

    connect(Command1, &QPushButton::clicked, this, seguro([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, seguro([this] { Command2_Click(); }));
    connect(cmdVerificarEstatus, &QPushButton::clicked, this, seguro([this] { cmdVerificarEstatus_Click(); }));
    connect(Image3, &QToolButton::clicked, this, seguro([this] { Image3_Click(); }));
    connect(Image4, &QToolButton::clicked, this, seguro([this] { Image4_Click(); }));
    connect(Image5, &QToolButton::clicked, this, seguro([this] { Image5_Click(); }));

    // Runs last because it writes to controls of both frames and starts a probe that ends by
    // setting lblEnlace and the pictures.
    protegido([this] { Form_Load(); });
}

void Form_ConfImpresion::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Only the first showing places the window; when it is hidden and shown again it keeps the
    // position the user gave it.
    if (m_colocada)
        return;
    m_colocada = true;
    ColocarVentanaFija(this);
}

// Every opening replaces the session's printing variables by what is stored.
void Form_ConfImpresion::Form_Load()
{
    const DatosConfiguracion &c = AbrirFilaConfiguracion();
    // m_mostrada is a copy, not a reference to the row, so it stays the fixed point that the saves
    // compare with, whatever happens to the row afterwards.
    m_mostrada = c;
    Sesion &s = sesion();
    s.PuertoFiscal = c.puerto;
    s.PuertoTicket = c.puertoWindows;
    s.ImprimirTicket = c.impresion;
    s.TamanoLetraConfig = c.tamLetra;
    s.ImpresoraPrincipal = c.impresoraPrincipal;
    s.ImpresoraCocina = c.impresoraCocina;
    s.ImpresoraBarra = c.impresoraBarra;

    Combo2->setEditText(s.PuertoFiscal);
    // Called directly because setting Combo2 signals only a change of text. The list starts at
    // "COM1:", so a stored "COM1:" would signal nothing and leave the line boxes unfilled.
    mostrarLinea(s.PuertoFiscal);
    Combo5->setEditText(s.PuertoTicket);
    Combo4->setEditText(s.ImprimirTicket == 1 ? QStringLiteral("SI") : QStringLiteral("NO"));
    // Decided from the stored port alone. Choosing another port in Combo5 later does not show or
    // hide the size list; the next Form_Load does.
    const bool tamano = s.PuertoTicket == kTicketWindows;
    Combo6->setVisible(tamano);
    N[2]->setVisible(tamano);
    Combo6->setEditText(tamano ? QString::number(s.TamanoLetraConfig) : QString());
    Text1->setText(s.ImpresoraPrincipal);
    Text2->setText(s.ImpresoraCocina);
    Text3->setText(s.ImpresoraBarra);
    // Comes after the session has been filled, since the probe takes its port from there.
    sondear();
}

// The device and line stored for the port; the defaults for a port not set up.
void Form_ConfImpresion::mostrarLinea(const QString &puerto)
{
    const fiscal::LineaSerie l = fiscal::leerLinea(puerto);
    // The numbers travel as list text, 8 becoming "8", and Command1_Click turns them back with
    // toInt.
    txtDispositivo->setText(l.dispositivo);
    cboVelocidad->setCurrentText(QString::number(l.velocidad));
    cboBitsDatos->setCurrentText(QString::number(l.bitsDatos));
    cboParidad->setCurrentText(l.paridad);
    cboBitsParada->setCurrentText(QString::number(l.bitsParada));
}

namespace {
// What the link saw, read while the port is still open: closing it lets the link and what it saw go.
QString textoEnlace(const QString &puerto)
{
    const fiscal::LineaSerie l = fiscal::leerLinea(puerto);
    QString visto;
    // The simulated printer is settled by the stored line alone, without looking at the link. For
    // a real device, a missing report is taken as a port that did not open, for instance "Enlace:
    // /dev/ttyS0 no abre".
    if (l.simulada())
        visto = QStringLiteral("impresora simulada");
    else if (const auto informe = fiscal::informeEnlace())
        visto = fiscal::textoVisto(informe->visto);
    else
        visto = l.dispositivo + QStringLiteral(" no abre");
    return QStringLiteral("Enlace: ") + visto;
}
}

// The printer is talked to off the window's thread: a silent one keeps the probe waiting, not the window.
void Form_ConfImpresion::sondear()
{
    // The session is read here, before the job starts, so the job works on its own copy of the
    // name. It is the session's port that is probed, not a name typed in Combo2 and not yet saved.
    const QString puerto = sesion().PuertoFiscal;
    bool responde = false;
    QString enlace;
    // The job writes to these locals by reference, so they must outlive it, and the lines below
    // rely on it having finished. Widgets are left out of the job because Qt allows them only on
    // the window's thread.
    EjecutarTrabajoFiscal(QStringLiteral("Verificando la impresora fiscal"), 1, [&](const AvisoFiscal &) {
        AbrirPuertoFiscal(puerto);
        responde = CheckFprinter() != 0;
        enlace = textoEnlace(puerto);
        CerrarPuertoFiscal();
    });
    lblEnlace->setText(enlace);
    Image1->setVisible(responde);
    Image2->setVisible(!responde);
}

// "Guardar" of the fiscal frame: the port is stored whether the printer answers or not; only the
// pictures tell.
void Form_ConfImpresion::Command1_Click()
{
    if (!PermitirOperacionAdministrativa())
        return;
    const QString puerto = Combo2->currentText().trimmed();
    if (!esPuertoFiscal(puerto)) {
        dialogos::mensaje(QStringLiteral("El puerto de la impresora fiscal debe ser uno de COM1: a COM10:."), kTitulo,
                          dialogos::Icono::Error);
        return;
    }
    fiscal::LineaSerie linea;
    linea.dispositivo = txtDispositivo->text().trimmed();
    // Text that is not a number becomes 0 here, and revisarLinea gets to see that 0 with the rest
    // of the line.
    linea.velocidad = cboVelocidad->currentText().toInt();
    linea.bitsDatos = cboBitsDatos->currentText().toInt();
    linea.paridad = cboParidad->currentText();
    linea.bitsParada = cboBitsParada->currentText().toInt();
    // An empty text means the line is accepted; otherwise it is the reason shown to the user, and
    // nothing has been written yet.
    if (const QString motivo = fiscal::revisarLinea(linea); !motivo.isEmpty()) {
        dialogos::mensaje(motivo, kTitulo, dialogos::Icono::Error);
        return;
    }
    try {
        exigirGuardado(GuardarPuertoFiscal(m_mostrada, puerto));
    } catch (const RegistroCambiado &e) {
        dialogos::mensaje(e.texto(), kTitulo, dialogos::Icono::Advertencia);
        return;
    }
    // Updated as soon as the row is written, before the line is stored. If storing the line fails
    // and throws, the next save still compares with the port the row really holds.
    m_mostrada.puerto = puerto;
    if (!fiscal::guardarLinea(puerto, linea))
        throw std::runtime_error("No se pudo guardar la línea de la impresora fiscal.");
    // Must come before sondear, which reads the port from the session and would otherwise probe
    // the previous one.
    sesion().PuertoFiscal = puerto;
    sondear();
    dialogos::mensaje(kExito, kTitulo, dialogos::Icono::Informacion);
}

// "Guardar Cambios": every value is read and checked before anything changes.
void Form_ConfImpresion::Command2_Click()
{
    if (!PermitirOperacionAdministrativa())
        return;
    const QString puertoTicket = Combo5->currentText();
    int tamano = sesion().TamanoLetraConfig;
    // With the size list hidden (a ticket port other than the Windows printer at load) the stored size
    // stays: storing 0 would print every ticket at size 0 once the port changes.
    if (!Combo6->isHidden()) {
        const auto leido = LeerNumeroEstricto(Combo6->currentText());
        // The missing value is tested before it is dereferenced. The range is wider than the
        // list's 6 to 12 because a size can be typed, and it is checked before rounding: 5.8 is
        // refused although it would round to 6.
        if (!leido || *leido < 6 || *leido > 72) {
            dialogos::mensaje(QStringLiteral("El tamaño de letra debe ser un número de 6 a 72."), kTitulo,
                              dialogos::Icono::Error);
            return;
        }
        // With the default rounding mode 10.5 gives 10 and 11.5 gives 12, and the result cannot
        // leave 6 to 72.
        tamano = int(std::nearbyint(*leido)); // a half goes to the even neighbour
    }
    // Only the exact text "SI" turns tickets on; anything else typed in the list counts as 0.
    const int imprimir = Combo4->currentText() == QStringLiteral("SI") ? 1 : 0;
    const QString principal = Text1->text(), cocina = Text2->text(), barra = Text3->text();

    // Starting from the row as shown keeps the fields this frame does not edit, such as the fiscal
    // port, equal on both sides of the comparison.
    DatosConfiguracion c = m_mostrada;
    c.impresion = imprimir;
    c.puertoWindows = puertoTicket;
    c.tamLetra = tamano;
    c.impresoraPrincipal = principal;
    c.impresoraCocina = cocina;
    c.impresoraBarra = barra;
    // only what this user changed: another user's printer named meanwhile stays
    try {
        exigirGuardado(GuardarImpresion(m_mostrada, c));
    } catch (const RegistroCambiado &e) {
        dialogos::mensaje(e.texto(), kTitulo, dialogos::Icono::Advertencia);
        return;
    }
    // The saved values become the new starting point, so the next save compares with them and not
    // with the values from loading.
    m_mostrada = c;
    Sesion &s = sesion();
    s.PuertoTicket = puertoTicket;
    s.TamanoLetra = tamano;
    s.ImprimirTicket = imprimir;
    s.ImpresoraPrincipal = principal;
    s.ImpresoraCocina = cocina;
    s.ImpresoraBarra = barra;
    dialogos::mensaje(kExito, kTitulo, dialogos::Icono::Informacion);
}

// The only place the program turns the printer's error word into text.
void Form_ConfImpresion::cmdVerificarEstatus_Click()
{
    // Checks the port in the session, so a port chosen in Combo2 counts only once it has been
    // saved.
    const QString puerto = sesion().PuertoFiscal;
    std::int32_t statusLeido = 0, errorLeido = 0;
    QString enlace;
    EjecutarTrabajoFiscal(QStringLiteral("Leyendo el estado de la impresora fiscal"), 1, [&](const AvisoFiscal &) {
        AbrirPuertoFiscal(puerto);
        ReadFpStatus(statusLeido, errorLeido);
        enlace = textoEnlace(puerto);
        CerrarPuertoFiscal();
    });
    // The shared words are set after the job has returned, from its locals, so the job itself
    // never writes to them.
    StatusFiscal = statusLeido;
    ErrorFiscal = errorLeido;
    lblEnlace->setText(enlace);
    QString texto = QStringLiteral("Status: ") + QString::number(StatusFiscal) + QStringLiteral("\r\n Error: ")
        + QString::number(ErrorFiscal);
    // An empty text adds no third line: with both words at 0 and no error text, the message is
    // just the status and the error, in decimal.
    const QString error = fiscal::textoError(ErrorFiscal);
    if (!error.isEmpty())
        texto += QStringLiteral("\r\n") + error;
    dialogos::mensaje(texto, QString(), dialogos::Icono::Ninguno);
}

// variable refers to a field of the session, so assigning it takes effect there directly.
// m_mostrada is left alone, so Command2_Click still sees the new name as a change to store;
// without that save, the next Form_Load brings back the stored printer.
void Form_ConfImpresion::elegirImpresora(QLineEdit *caja, QString &variable)
{
    // the pick changes where this terminal prints at once, without a save
    if (!PermitirOperacionAdministrativa())
        return;
    // a cancelled dialog leaves the box as it was
    const auto nombre = impresion::elegirImpresora(this, caja->text());
    if (!nombre)
        return;
    variable = *nombre;
    caja->setText(*nombre);
}

// Each box must stay paired with the same session field as in Form_Load and Command2_Click.
void Form_ConfImpresion::Image3_Click() { elegirImpresora(Text1, sesion().ImpresoraPrincipal); }
void Form_ConfImpresion::Image4_Click() { elegirImpresora(Text2, sesion().ImpresoraCocina); }
void Form_ConfImpresion::Image5_Click() { elegirImpresora(Text3, sesion().ImpresoraBarra); }
