/*
 * Prints or saves extracts of a fiscal printer's memories for a range of dates or of numbers up to
 * four digits. The constructor builds one frame for each kind of range and ties each button to a
 * slot that passes its Boton value to ejecutar(). There auditoria::definicion() decides which
 * range is read, which texts are shown and whether the output goes to paper or to a file.
 * ejecutar() then checks the range, builds the command, runs it as a fiscal job, logs the outcome
 * and tells the user.
 */
#include "core/fiscal/Form_Auditorias.h"
#include "core/selector_fecha.h"
#include "core/controles.h"
#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/dialogos.h"
#include "core/fiscal/modulo_fiscal.h"
#include "core/fiscal/trabajo_fiscal.h"
#include "core/frontera.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "platform/fiscal/control_fiscal.h"
#include "platform/fiscal/palabras_fiscales.h"

#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using auditoria::Boton;

namespace {
using controles::boton;

// The buttons arrive as children of the form and pass to the new group box, which owns them from
// then on and stacks a above b. The box itself is moved later into its range frame by marco.
QGroupBox *subMarco(QWidget *padre, const char *titulo, QPushButton *a, QPushButton *b)
{
    auto *g = new QGroupBox(QString::fromUtf8(titulo), padre);
    a->setParent(g);
    b->setParent(g);
    auto *c = new QVBoxLayout(g);
    c->addWidget(a);
    c->addWidget(b);
    return g;
}
}

Form_Auditorias::Form_Auditorias(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Form_Auditorias"));
    setWindowTitle(QStringLiteral("AUDITORIA DE LA MEMORIA FISCAL"));

    const auto fecha = [this](const char *nombre) {
        auto *d = new CajaFecha(reloj::hoy(), this);
        d->setObjectName(QString::fromLatin1(nombre));
        return d;
    };
    // The length limit does not keep letters out; that check is left to numeroDeRango() in
    // ejecutar(). Both boxes start at 0001, already a valid range of one number.
    const auto numero = [this](const char *nombre) {
        auto *t = new QLineEdit(QStringLiteral("0001"), this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setAlignment(Qt::AlignCenter);
        t->setMaxLength(4);
        return t;
    };
    DTPicker1 = fecha("DTPicker1");
    DTPicker4 = fecha("DTPicker4");
    Text1 = numero("Text1");
    Text2 = numero("Text2");
    Command1 = boton(this, "Command1", "Imprimir");
    Command8 = boton(this, "Command8", "Archivo .txt");
    btnImpMemAudFech = boton(this, "btnImpMemAudFech", "Imprimir Copia Factura");
    Command13 = boton(this, "Command13", "Imprimir Estado de la Memoria");
    Command3 = boton(this, "Command3", "Imprimir");
    Command9 = boton(this, "Command9", "Archivo .txt");
    btnImpAudNum = boton(this, "btnImpAudNum", "Imprimir Copia Factura");
    Command14 = boton(this, "Command14", "Imprimir Estado de la Memoria");
    // The tooltip is just a notice: these four buttons stay enabled whatever printer model is
    // connected.
    for (QPushButton *b : {btnImpMemAudFech, Command13, btnImpAudNum, Command14})
        b->setToolTip(QStringLiteral("Función Disponible para el Modelo SPR-350"));

    auto *exterior = new QGroupBox(QStringLiteral("Memoria Fiscal y Memoria de Auditoria"), this);
    const auto marco = [exterior](const char *titulo, QWidget *desde, QWidget *hasta, QGroupBox *fiscal, QGroupBox *auditoria) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), exterior);
        auto *r = new QGridLayout(g);
        desde->setParent(g);
        hasta->setParent(g);
        fiscal->setParent(g);
        auditoria->setParent(g);
        r->addWidget(new QLabel(QStringLiteral("Desde:"), g), 0, 0);
        r->addWidget(desde, 0, 1);
        r->addWidget(new QLabel(QStringLiteral("Hasta:"), g), 1, 0);
        r->addWidget(hasta, 1, 1);
        r->addWidget(fiscal, 0, 2, 2, 1);
        r->addWidget(auditoria, 0, 3, 2, 1);
        return g;
    };
    auto *porFecha = marco("Por Rango de Fecha", DTPicker1, DTPicker4, subMarco(this, "Memoria Fiscal", Command1, Command8),
                           subMarco(this, "Memoria de Auditoria", btnImpMemAudFech, Command13));
    auto *porNumero = marco("Por Rango de Nro", Text1, Text2, subMarco(this, "Memoria Fiscal", Command3, Command9),
                            subMarco(this, "Memoria de Auditoria", btnImpAudNum, Command14));
    auto *ce = new QVBoxLayout(exterior);
    ce->addWidget(porFecha);
    ce->addWidget(porNumero);
    auto *capa = new QVBoxLayout(this);
    // The window keeps the size its layout asks for and cannot be resized by hand. Hidden widgets
    // take no room in a layout, so the two buttons hidden below leave no gap.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addWidget(exterior);
    // the file loads stay out of sight
    Command8->hide();
    Command9->hide();

    // f is captured by value because the parameter is gone by the time a click arrives. With the
    // form as context, the connection ends when the form does.
    const auto conectar = [this](QPushButton *b, void (Form_Auditorias::*f)()) {
        connect(b, &QPushButton::clicked, this, seguro([this, f] { (this->*f)(); }));
    };
    conectar(Command1, &Form_Auditorias::Command1_Click);
    conectar(Command8, &Form_Auditorias::Command8_Click);
    conectar(btnImpMemAudFech, &Form_Auditorias::btnImpMemAudFech_Click);
    conectar(Command13, &Form_Auditorias::Command13_Click);
    conectar(Command3, &Form_Auditorias::Command3_Click);
    conectar(Command9, &Form_Auditorias::Command9_Click);
    conectar(btnImpAudNum, &Form_Auditorias::btnImpAudNum_Click);
    conectar(Command14, &Form_Auditorias::Command14_Click);
}

// Show events come each time the window appears, but it is placed on the first alone, so one the
// user has moved stays put. The flag is set before placing, so a show event raised meanwhile
// returns early.
void Form_Auditorias::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_colocada)
        return;
    m_colocada = true;
    ColocarVentanaFija(this);
}

void Form_Auditorias::Command1_Click() { ejecutar(Boton::MemoriaFiscalFecha); }
void Form_Auditorias::Command8_Click() { ejecutar(Boton::ArchivoFecha); }
void Form_Auditorias::btnImpMemAudFech_Click() { ejecutar(Boton::AuditoriaFecha); }
void Form_Auditorias::Command13_Click() { ejecutar(Boton::EstadoMemoriaFecha); }
void Form_Auditorias::Command3_Click() { ejecutar(Boton::MemoriaFiscalNumero); }
void Form_Auditorias::Command9_Click() { ejecutar(Boton::ArchivoNumero); }
void Form_Auditorias::btnImpAudNum_Click() { ejecutar(Boton::AuditoriaNumero); }
void Form_Auditorias::Command14_Click() { ejecutar(Boton::EstadoMemoriaNumero); }

// Runs one extract from check to final message. A refused range returns before the port is opened
// and leaves ComandoFiscal, StatusComando and the other result members as the previous command
// left them.
void Form_Auditorias::ejecutar(Boton boton)
{
    const auditoria::Definicion d = auditoria::definicion(boton);
    // Logged before the range is checked, so a refused click leaves its line too.
    AgregarLog(d.anuncio);

    // Sent unchanged when the definition asks for neither dates nor numbers; such a button ignores
    // what the range boxes hold.
    QString comando = QStringLiteral("E");
    if (d.rango == auditoria::Rango::Fechas) {
        const QDate desde = fechaExigida(DTPicker1, QStringLiteral("Desde"));
        const QDate hasta = fechaExigida(DTPicker4, QStringLiteral("Hasta"));
        if (desde > hasta) {
            dialogos::mensaje(d.mensajeRango, QString(), dialogos::Icono::Ninguno);
            return;
        }
        comando = auditoria::comando(boton, desde, hasta);
    } else if (d.rango == auditoria::Rango::Numeros) {
        // Numbers are padded and compared as numbers: typed as "9" and "10" they are a valid range.
        const auto desde = auditoria::numeroDeRango(Text1->text());
        const auto hasta = auditoria::numeroDeRango(Text2->text());
        // Both optionals are tested before either is dereferenced. A missing value gets the
        // message about digits, a reversed range such as 10 to 9 gets the definition's own, and
        // equal ends such as 7 to 7 pass.
        if (!desde || !hasta) {
            dialogos::mensaje(QStringLiteral("Los números del rango deben tener de 1 a 4 dígitos."), QString(),
                              dialogos::Icono::Error);
            return;
        }
        if (desde->toInt() > hasta->toInt()) {
            dialogos::mensaje(d.mensajeRango, QString(), dialogos::Icono::Ninguno);
            return;
        }
        comando = auditoria::comando(boton, *desde, *hasta);
    }

    // The port is opened and closed around each command: held for the window's life, it would be
    // closed under it by a sale completed in another window. The printer is talked to off the window's
    // thread: an extract takes a while to print, and a silent printer keeps the job waiting, not the window.
    ComandoFiscal = comando;
    // the extracts go into the program's data folder, never the current folder
    ArchivoFiscal = d.archivo.isEmpty() ? QString() : QDir(ajustes::carpetaSalida()).filePath(d.archivo);
    // Copied to locals first, so the job on the other thread reads neither the session nor the
    // form's members.
    const QString puerto = sesion().PuertoFiscal;
    const QString archivo = ArchivoFiscal;
    bool resultado = false;
    std::int32_t status = 0, error = 0;
    // The job writes resultado, status and error by reference, so this call must not return before
    // the job has ended: the lines after it read them at once.
    EjecutarTrabajoFiscal(QStringLiteral("Imprimiendo en la impresora fiscal"), 1, [&](const AvisoFiscal &) {
        AbrirPuertoFiscal(puerto);
        if (archivo.isEmpty()) {
            const ComandoEnviado e = EnviarComandoFiscal(comando);
            resultado = e.resultado;
            status = e.status;
            error = e.error;
        } else {
            // ansi is a named variable so that its bytes outlive the call that takes their
            // pointer. The temporary from encodeName() lasts until the end of its own statement,
            // which is enough.
            const QByteArray ansi = aWindows1252(comando);
            resultado = UploadReportCmd(status, error, ansi.constData(), QFile::encodeName(archivo).constData()) != 0;
        }
        CerrarPuertoFiscal();
    });
    StatusComando = status;
    ErrorComando = error;
    const QString llamada = archivo.isEmpty() ? QStringLiteral("SendCmd = ") : QStringLiteral("UploadReportCmd = ");
    // Success is stored as -1, not 1, and TextoLogico() receives that number for the trace. Code
    // testing this member should compare it with 0.
    ResultadoFiscal = resultado ? -1 : 0;
    TrazaFiscal = llamada + TextoLogico(ResultadoFiscal) + QStringLiteral(" status = ") + Hexadecimal(StatusComando)
        + QStringLiteral(" error = ") + Hexadecimal(ErrorComando);
    AgregarLog(TrazaFiscal);

    // the extract comes out on paper or in a file: the user is told which, or why nothing came out
    if (resultado) {
        dialogos::mensaje(d.archivo.isEmpty() ? QStringLiteral("La impresora fiscal imprimió el reporte.")
                                              : QStringLiteral("El reporte se guardó en ") + ArchivoFiscal,
                          QString(), dialogos::Icono::Informacion);
    } else {
        // When the code has no text, the number itself is shown: for an unknown 200 the user reads
        // "Error 200" after the fixed sentence.
        const QString texto = fiscal::textoError(ErrorComando);
        dialogos::mensaje(QStringLiteral("La impresora fiscal no imprimió el reporte: ")
                              + (texto.isEmpty() ? QStringLiteral("Error %1").arg(ErrorComando) : texto),
                          QString(), dialogos::Icono::Error);
    }
}
