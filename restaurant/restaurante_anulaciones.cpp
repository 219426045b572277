// Taking dishes back off a table (the item cancel, the waste, the table cancel) and handing a table over
// to another table, hall or waiter.
#include "core/controles.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/inicio/ingreso.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "documentos/modelo_busqueda.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/anulaciones.h"
#include "restaurant/mesas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
using controles::tw;

const QString kConfirmar = QStringLiteral("Confirmar");
const QString kAnulacion = QStringLiteral("Anulación de Mesas");
const QString kSinItem = QStringLiteral("Debe seleccionar un item");
const QString kVerifique = QStringLiteral("Verifique e intente nuevamente");
const QString kSinMesas = QStringLiteral("Debe colocar las mesas de orgine o destino");

// Built anew on each call, so the time it carries is that of the waste or table cancel being
// recorded. The item cancel passes no such record.
anulaciones::Registro registro()
{
    const Sesion &s = sesion();
    return {s.IdUsuario, s.TurnoActual, s.RifEmpresa, reloj::ahora()};
}

// The four measures go through tw before they reach setGeometry, and the position counts from the
// frame's parent. raise() matters because a frame that is merely shown can stay hidden under an
// overlapping sibling.
void mostrarEn(QWidget *marco, int izq, int arriba, int ancho, int alto)
{
    marco->setGeometry(tw(izq), tw(arriba), tw(ancho), tw(alto));
    marco->show();
    marco->raise();
}
}

void Form_Ventas_Restaurant::conectarAnulaciones()
{
    connect(BtnEliminarItem, &QToolButton::clicked, this, seguro([this] { BtnEliminarItem_Click(); }));
    connect(Command11, &QPushButton::clicked, this, seguro([this] { Command11_Click(); }));
    connect(Command13, &QPushButton::clicked, Frame_EliminarItem, &QWidget::hide);
    connect(BtonEliminarMerma, &QToolButton::clicked, this, seguro([this] { BtonEliminarMerma_Click(); }));
    connect(Command12, &QToolButton::clicked, this, seguro([this] { Command12_Click(); }));
    connect(Image10, &QToolButton::clicked, this, seguro([this] { Image10_Click(); }));
    connect(Command3, &QPushButton::clicked, this, seguro([this] { ProcesarAnularMesa(); }));
    connect(Command9, &QPushButton::clicked, Frame_EM, &QWidget::hide);
    connect(boton_mm, &QToolButton::clicked, this, seguro([this] { boton_mm_Click(); }));
    // activated fires only when the user picks an entry. The setEditText that boton_mm_Click does
    // on opening therefore does not run Combo_Cajero_Click.
    connect(Combo_Cajero, &QComboBox::activated, this, seguro([this] { Combo_Cajero_Click(); }));
    RellenarAlEntrar(Combo_Cajero, [] {
        return ListaDe(QStringLiteral("SELECT login FROM usuarios ORDER BY id_usuario"), QStringLiteral("login"));
    });
    connect(Image9, &QToolButton::clicked, this, seguro([this] { Image9_Click(); }));
    connect(Command15, &QPushButton::clicked, this, seguro([this] { ProcesarMoverMesa(); }));
    connect(Command16, &QPushButton::clicked, Frame_MM, &QWidget::hide);

    // Enter walks the boxes of the table cancel and of the move, Backspace in an empty one steps back
    auto *mesa = new FiltroCampos(this);
    mesa->agregar(Text_D2[0], FiltroCampos::Filtro::SoloNumeros);
    mesa->agregar(Text_D2[1]);
    mesa->agregar(Text_D2[2]);
    mesa->agregar(Command3);
    auto *mover = new FiltroCampos(this);
    mover->agregar(Text_mm[0]);
    mover->agregar(Text_mm[1]);
    mover->agregar(Command15);
    // The form itself filters these three. For the two Text_D3 boxes, teclaAnulaciones decides
    // where Enter goes, so they are in neither of the walks above.
    for (QWidget *w :
         {static_cast<QWidget *>(Text_D3[0]), static_cast<QWidget *>(Text_D3[1]), static_cast<QWidget *>(Combo_Cajero)})
        w->installEventFilter(this);
}

// The item cancel's boxes only go forward; the users list is read when "Cajero" is entered.
bool Form_Ventas_Restaurant::teclaAnulaciones(QObject *objeto, QKeyEvent *tecla)
{
    // Qt tells the main Return key from the keypad's Enter, so both are accepted. Returning false
    // leaves the key unhandled here; true reports it as used.
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    // From the first box Enter goes to the second with its text selected, and from there to
    // Command11. The button only gets the focus, so the cancel still takes a separate press.
    if (objeto == Text_D3[0])
        enfocarYSeleccionar(Text_D3[1]);
    else if (objeto == Text_D3[1])
        Command11->setFocus();
    else
        return false;
    return true;
}

// ---- the item cancel and the waste ----

void Form_Ventas_Restaurant::BtnEliminarItem_Click()
{
    // A line id of 0 means no line is in hand. It is checked before the frame opens, so nobody
    // types a user and password for nothing.
    if (m_enMano.linea == 0) {
        dialogos::mensaje(kSinItem, kVerifique, dialogos::Icono::Error);
        return;
    }
    mostrarEn(Frame_EliminarItem, 5280, 2160, 5295, 4335);
    Text_D3[0]->setFocus();
    // Shown and raised after the cancel frame, so the keypad lies on top where the two overlap.
    Frame_bton_Numericos->show();
    Frame_bton_Numericos->raise();
}

void Form_Ventas_Restaurant::Command11_Click()
{
    if (!dialogos::pregunta(QStringLiteral(" ¿Esta usted seguro anular este item ?"), kConfirmar, dialogos::Icono::Pregunta))
        return;
    int espera = 0;
    // A refusal has two causes, told apart by espera: above 0 the message gives the wait, at 0 it
    // says the password is wrong or the level is not enough. With espera = 30, TextoEspera(30) is
    // shown. Either way the frame stays open and the line is untouched.
    if (!ingreso::EsAdministrador(Text_D3[0]->text(), Text_D3[1]->text(), &espera)) {
        dialogos::mensaje(espera > 0 ? ingreso::TextoEspera(espera)
                                     : QStringLiteral("Clave Erronea ó el nivel no tiene autorización"),
                          kAnulacion, dialogos::Icono::Error);
        return;
    }
    // a line another terminal took off meanwhile: nothing to do, the frame stays as typed
    if (!anulaciones::AnularItem(m_enMano.linea, m_puesto.sala))
        return;
    // User and password are wiped only once the line is really cancelled, so the next cancel has
    // to be authorised again.
    Text_D3[0]->clear();
    Text_D3[1]->clear();
    Llenar_datagrip();
    TOTALIZAR();
    modeloBusqueda->releer(); // the stock came back
    Frame_EliminarItem->hide();
}

void Form_Ventas_Restaurant::BtonEliminarMerma_Click()
{
    if (m_enMano.linea == 0) {
        dialogos::mensaje(kSinItem, kVerifique, dialogos::Icono::Error);
        return;
    }
    if (!dialogos::pregunta(QStringLiteral(" ¿Esta usted seguro anular este item ?"), kConfirmar, dialogos::Icono::Pregunta))
        return;
    const qint64 id = m_enMano.linea;
    m_enMano.linea = 0;
    if (anulaciones::Merma(id, m_puesto.sala, registro())) {
        Llenar_datagrip();
        TOTALIZAR();
    }
}

// ---- the table cancel ----

void Form_Ventas_Restaurant::Command12_Click()
{
    // Needs no line in hand, since the table to cancel is typed in the frame and may differ from
    // the one being served.
    mostrarEn(Frame_EM, 5280, 2160, 5775, 3615);
    Text_D2[0]->setFocus();
}

void Form_Ventas_Restaurant::Image10_Click() { tecladoPara(Text_D2[0]); }

// The keypad in place of the photos and the map, typing into the frame's first box.
void Form_Ventas_Restaurant::tecladoPara(QLineEdit *caja)
{
    esconderFotos();
    Frame_Mesas->hide();
    Frame_bton_Numericos->show();
    Frame_bton_Numericos->raise();
    caja->setFocus();
}

void Form_Ventas_Restaurant::ProcesarAnularMesa()
{
    // the whole text: "1.2" or a pasted "12abc" must not cancel table 1 or 12
    const std::optional<double> mesa = LeerCaja(Text_D2[0], QStringLiteral("Mesa"), rango::EnteroNoNegativo);
    if (!mesa)
        return;
    if (!dialogos::pregunta(QStringLiteral(" ¿Esta usted seguro anular la mesa ?"), kConfirmar, dialogos::Icono::Pregunta))
        return;
    // The value was read as a whole number from 0 up, so the conversion cuts no fraction: 12.0
    // becomes 12.
    const int n = int(*mesa);
    int espera = 0;
    if (!ingreso::EsAdministrador(Text_D2[1]->text(), Text_D2[2]->text(), &espera)) {
        dialogos::mensaje(espera > 0 ? ingreso::TextoEspera(espera) : QStringLiteral("Clave Erronea"), kAnulacion,
                          dialogos::Icono::Error);
        return;
    }
    // The typed number is looked for in this window's hall only, so table 12 of another hall is
    // not the one meant.
    anulaciones::AnularMesa(n, m_puesto.sala, registro());
    Text_D2[1]->clear();
    Text_D2[2]->clear();
    Frame_EM->hide();
    // The cancelled table may be the one on screen, so its lines and total are refreshed as well
    // as the map.
    Llenar_datagrip();
    TOTALIZAR();
    MostrarMesasD();
}

// ---- moving a table ----

void Form_Ventas_Restaurant::boton_mm_Click()
{
    mostrarEn(Frame_MM, 4440, 1080, 6975, 3735);
    Text_mm[0]->setFocus();
    // by default the lines stay with the waiter, in the waiter's hall; a failed read leaves both as they were
    try {
        const Recordset u =
            Consultar(QStringLiteral("SELECT login, sala FROM usuarios WHERE id_usuario = ?"), {sesion().IdUsuario});
        // A user without a row leaves the waiter and hall texts as they are, the same as a failed
        // read.
        if (!u.eof()) {
            Combo_Cajero->setEditText(u.texto(QStringLiteral("login")));
            Combo_Sala->setEditText(u.texto(QStringLiteral("sala")));
        }
    } catch (const ErrorBD &) {
    }
}

// Picking a waiter proposes that waiter's hall, which can still be changed before the move. A
// login that matches no user changes neither the hall nor the focus.
void Form_Ventas_Restaurant::Combo_Cajero_Click()
{
    const Recordset u = Consultar(QStringLiteral("SELECT sala FROM usuarios WHERE login = ?"), {Combo_Cajero->currentText()});
    if (u.eof())
        return;
    Combo_Sala->setEditText(u.texto(QStringLiteral("sala")));
    Text_mm[0]->setFocus();
}

void Form_Ventas_Restaurant::Image9_Click() { tecladoPara(Text_mm[0]); }

void Form_Ventas_Restaurant::ProcesarMoverMesa()
{
    // Source user, session and hall come from the login and this window, not from the boxes, so a
    // waiter can only move their own lines. The frame supplies the two table numbers, the target
    // hall and the new owner.
    mesas::Traslado t;
    t.idUsuario = sesion().IdUsuario;
    t.sesion = m_puesto.sesionVenta;
    // the whole texts: a pasted "5abc" must not move table 5
    const std::optional<double> origen = LeerCaja(Text_mm[0], QStringLiteral("Origen"), rango::EnteroNoNegativo);
    if (!origen)
        return;
    const std::optional<double> destino = LeerCaja(Text_mm[1], QStringLiteral("Destino"), rango::EnteroNoNegativo);
    if (!destino)
        return;
    t.origen = int(*origen);
    t.sala = m_puesto.sala;
    t.destino = int(*destino);
    // The range used by LeerCaja lets 0 through, so it is stopped here: origin 5 with destination
    // 0 is refused before the database is asked for anything.
    if (t.origen == 0 || t.destino == 0) {
        dialogos::mensaje(kSinMesas, QStringLiteral("Verificar los datos"), dialogos::Icono::Error);
        return;
    }
    t.salaDestino = int(LeerEntero(Combo_Sala->currentText()));
    // The combo holds a login but the lines are owned by id, so it is translated here. Its text
    // can be set without picking from the list, hence the check for no match. If the default login
    // is kept, the lines change table and keep their owner.
    const Recordset u =
        Consultar(QStringLiteral("SELECT id_usuario FROM usuarios WHERE login = ?"), {Combo_Cajero->currentText()});
    if (u.eof()) {
        dialogos::mensaje(QStringLiteral("Debe tener un cajero seleccionado"), QStringLiteral("Verificar Datos"),
                          dialogos::Icono::Error);
        return;
    }
    t.usuarioDestino = u.texto(QStringLiteral("id_usuario"));
    // a table no hall lists would hide the lines where no map shows them
    if (mesas::Mover(t) == mesas::ResultadoTraslado::SinDestino) {
        // The same text as for a zero table. The frame stays open with the numbers typed, so the
        // target can be corrected and tried again.
        dialogos::mensaje(kSinMesas, QStringLiteral("Verificar los datos"), dialogos::Icono::Error);
        return;
    }
    Frame_MM->hide();
    Llenar_datagrip();
    TOTALIZAR();
    // The map is redrawn because a move can change two tables: the source may have become free and
    // the target occupied.
    MostrarMesasD();
    // The numbers are cleared only after a move that went through; each earlier return keeps them.
    Text_mm[0]->clear();
    Text_mm[1]->clear();
}
