/*
 * Lets the user open a cash shift with a starting fund, or close it and send its summary. The
 * controls are filled once, at construction, from the session's TurnoActual and any matching row
 * for today; after that they are the input of both buttons. Opening goes through caja::abrirTurno,
 * and only a newly opened shift is written back to TurnoActual. Closing finds the shift row, reads
 * its summary, marks the row closed and then uploads, in that order.
 */
#include "core/caja/Form_AperturaCaja.h"
#include "core/caja/cierre_caja.h"
#include "core/caja/turnos.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/selector_fecha.h"
#include "core/sesion.h"
#include "core/utilidades.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
const QString kVerificacion = QStringLiteral("Verificación de Datos");
const QString kFondoCaja = QStringLiteral("Actualización del Fondo de Caja");
}

Form_AperturaCaja::Form_AperturaCaja(QWidget *padre) : QWidget(padre)
{
    // The object name is the same text the window is registered and looked up under.
    setObjectName(QStringLiteral("Form_AperturaCaja"));
    setWindowTitle(QStringLiteral("Apertura y Cierre de Caja"));

    DTPicker1 = selectorFecha(this, "DTPicker1");
    DTPicker2 = selectorFecha(this, "DTPicker2");
    Text_Fondo = new QLineEdit(this);
    Text_Fondo->setObjectName(QStringLiteral("Text_Fondo"));
    Text_Fondo->setAlignment(Qt::AlignCenter);
    Combo_Turno = new QComboBox(this);
    Combo_Turno->setObjectName(QStringLiteral("Combo_Turno"));
    Combo_Turno->setEditable(true);
    // The box is editable, so NoInsert keeps typed text out of the list; caja::numeroTurno decides
    // later whether that text is a shift.
    Combo_Turno->setInsertPolicy(QComboBox::NoInsert);
    Combo_Turno->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    Combo_Turno->setEditText(QStringLiteral("1"));
    Label_Hora = new QLabel(this);
    Label_Hora->setObjectName(QStringLiteral("Label_Hora"));
    Label_Hora->setAlignment(Qt::AlignCenter);
    Btn_Abrr = new QPushButton(QStringLiteral("Abrir Caja"), this);
    Btn_Abrr->setObjectName(QStringLiteral("Btn_Abrr"));
    Btn_Cerrar = new QPushButton(QStringLiteral("Cerrar Caja"), this);
    Btn_Cerrar->setObjectName(QStringLiteral("Btn_Cerrar"));

    auto *rejilla = new QGridLayout(this);
    rejilla->setSizeConstraint(QLayout::SetFixedSize);
    rejilla->addWidget(new QLabel(QStringLiteral("APERTURA"), this), 0, 0);
    rejilla->addWidget(DTPicker1, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("CIERRE"), this), 1, 0);
    rejilla->addWidget(DTPicker2, 1, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("FONDO"), this), 2, 0);
    rejilla->addWidget(Text_Fondo, 2, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("TURNO"), this), 3, 0);
    rejilla->addWidget(Combo_Turno, 3, 1);
    rejilla->addWidget(Label_Hora, 4, 0, 1, 2);
    rejilla->addWidget(Btn_Abrr, 5, 0);
    rejilla->addWidget(Btn_Cerrar, 5, 1);

    // the fund box takes digits and both marks (the program shows amounts with a decimal comma); no
    // focus colour in this window
    m_campos = new FiltroCampos(this, QColor(Qt::white));
    m_campos->agregar(Text_Fondo, FiltroCampos::Filtro::Numero);

    // Neither handler catches the ErrorBD that abrirTurno and cerrarTurno can throw; seguro wraps
    // both slots.
    connect(Btn_Abrr, &QPushButton::clicked, this, seguro([this] { abrirCaja(); }));
    connect(Btn_Cerrar, &QPushButton::clicked, this, seguro([this] { cerrarCaja(); }));

    // Goes last, because it writes into controls that must already exist.
    cargar();
}

// Places the window at its first show only, so hiding and showing it again does not move it back.
void Form_AperturaCaja::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_colocada)
        return;
    m_colocada = true;
    ColocarVentanaFija(this);
}

// Starts from today's date and the current hour, then overwrites them with the stored row when the
// session has a shift number and today has such a row. With a number but no row, only the number
// is shown and the fund box stays empty.
void Form_AperturaCaja::cargar()
{
    const QDate hoy = reloj::hoy();
    DTPicker1->setDate(hoy);
    DTPicker2->setDate(hoy);
    Label_Hora->setText(caja::textoHora(reloj::hora()));
    const int turno = sesion().TurnoActual;
    // Zero or less means no shift number has been set in this session, so the combo keeps the "1"
    // from the constructor.
    if (turno <= 0) {
        Text_Fondo->setText(QStringLiteral("0"));
        return;
    }
    Combo_Turno->setEditText(QString::number(turno));
    // Finds the shift whether open or closed, since the lookup does not compare its hours.
    const auto fila = caja::buscarTurno(caja::usuarioActual(), hoy, turno);
    if (!fila)
        return;
    DTPicker1->setDate(fila->fechaApertura);
    DTPicker2->setDate(fila->fechaCierre);
    Combo_Turno->setEditText(QString::number(fila->turno));
    Text_Fondo->setText(FormatoNumero(fila->fondo));
    // The format takes an hour of one or two digits, so a stored "8:05:00" is shown as "08:05:00";
    // text that does not read as a time is shown as stored.
    const QTime hora = QTime::fromString(fila->horaApertura, QStringLiteral("H:mm:ss"));
    Label_Hora->setText(hora.isValid() ? caja::textoHora(hora) : fila->horaApertura);
}

// Opens the chosen shift, or updates it when the user already has a row for that opening date and
// number. The hour stored is the one at the click, not the one on Label_Hora, which dates from
// when the window loaded.
void Form_AperturaCaja::abrirCaja()
{
    const QDate fechaApertura = fechaExigida(DTPicker1, QStringLiteral("Fecha de Apertura"));
    const QDate fechaCierre = fechaExigida(DTPicker2, QStringLiteral("Fecha de Cierre"));
    const QString hora = caja::textoHora(reloj::hora());
    const auto turno = caja::numeroTurno(Combo_Turno->currentText());
    if (!turno) {
        dialogos::mensaje(QStringLiteral("Debe seleccionar un turno"), kVerificacion, dialogos::Icono::Error);
        return;
    }
    // an empty box is no fund; anything else must be one amount of 0 or more
    const std::optional<double> fondo = LeerCaja(Text_Fondo, QStringLiteral("FONDO"), rango::NoNegativo);
    if (!fondo)
        return;

    switch (caja::abrirTurno(caja::usuarioActual(), fechaApertura, fechaCierre, hora, *turno, *fondo)) {
    // Comes back only for shifts 2 and 3, as shift 1 has none before it; that is why two texts are
    // enough.
    case caja::Apertura::AnteriorSinCerrar:
        dialogos::mensaje(*turno == 2 ? QStringLiteral("Debe cerrar primero el primer turno, antes de abrir este turno")
                                      : QStringLiteral("Debe cerrar primero el segundo turno, antes de abrir este turno"),
                          kVerificacion, dialogos::Icono::Error);
        return;
    case caja::Apertura::Abierto:
        // Later checks and the next load of this window start from this number, so it is set only
        // once the row exists.
        sesion().TurnoActual = *turno;
        dialogos::mensaje(QStringLiteral("Caja aperturada con éxito"), kFondoCaja, dialogos::Icono::Informacion);
        cerrarVentana();
        return;
    // Only the row changed: the window stays open and TurnoActual keeps its value.
    case caja::Apertura::Actualizado:
        dialogos::mensaje(QStringLiteral("Datos Actualizados"), kFondoCaja, dialogos::Icono::Informacion);
        return;
    }
}

// Closes the shift given by the opening date and the number on screen, which need not be today's
// or the session's. Until cerrarTurno runs nothing has been written, so leaving at an earlier step
// keeps the shift as it was.
void Form_AperturaCaja::cerrarCaja()
{
    // Read first, so that a failure to read the configuration comes before the user is asked
    // anything.
    const double factor = caja::factorIva();
    const auto turno = caja::numeroTurno(Combo_Turno->currentText());
    if (!turno) {
        dialogos::mensaje(QStringLiteral("Debe seleccionar un turno"), kVerificacion, dialogos::Icono::Error);
        return;
    }
    if (!dialogos::pregunta(QStringLiteral("Desea cerrar la caja"), QStringLiteral("Cierre de Caja"), dialogos::Icono::Pregunta))
        return;
    const QDate fechaApertura = fechaExigida(DTPicker1, QStringLiteral("Fecha de Apertura"));
    const QDate fechaCierre = fechaExigida(DTPicker2, QStringLiteral("Fecha de Cierre"));
    const QString hora = caja::textoHora(reloj::hora());
    const qint64 usuario = caja::usuarioActual();

    // A shift already closed is found too, which is what allows a second closing to send a summary
    // that failed to upload.
    const auto fila = caja::buscarTurno(usuario, fechaApertura, *turno);
    if (!fila) {
        dialogos::mensaje(QStringLiteral("Debe aperturar primero la caja, antes de cerrarla"), kVerificacion,
                          dialogos::Icono::Error);
        return;
    }
    // The summary is read before the row is marked closed: if a query throws here, the shift is
    // still open. It takes the new closing date and hour as arguments, because the row read above
    // still holds the old ones.
    const caja::ResumenCierre resumen = caja::leerResumen(sesion().RifEmpresa, usuario, *fila, fechaCierre, hora, factor);
    caja::cerrarTurno(usuario, fila->fechaApertura, fechaCierre, hora, *turno);

    // By now the local closing is done and no outcome of the upload undoes it; the cases differ
    // only in what the user is told.
    switch (caja::subirResumen(resumen)) {
    case caja::Subida::YaEnviado:
        dialogos::mensaje(QStringLiteral("Este turno ya fue cerrado"), QStringLiteral("Verifique e Intente Nuevamente"),
                          dialogos::Icono::Error);
        // The local row has just been given its closing date and hour again, so the success
        // message follows this one.
        [[fallthrough]];
    case caja::Subida::Enviado:
        dialogos::mensaje(QStringLiteral("El turno fue cerrado con éxito"), kFondoCaja, dialogos::Icono::Informacion);
        break;
    case caja::Subida::Fallido:
        // the shift is closed here; closing it again with the same dates sends the summary then
        dialogos::mensaje(QStringLiteral("El turno fue cerrado, pero el resumen del cierre no llegó al servidor remoto. "
                                         "Cierre la caja de nuevo más tarde para enviarlo."),
                          kFondoCaja, dialogos::Icono::Error);
        break;
    }
    cerrarVentana();
}

// Inside an MDI area the frame around this widget is what has to close; with another parent or
// none the cast gives null and the widget closes itself.
void Form_AperturaCaja::cerrarVentana()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
