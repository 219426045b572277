/*
 * Edits sheets of expenses: a fixed set of motive and amount lines with a date, a page and totals
 * in the national and the foreign currency. Each change of an amount runs Sumatoria(), which keeps
 * the totals in members, and hojaEnPantalla() gathers boxes, totals and rate for storing or
 * printing. m_tasa is the stored daily rate for a new sheet and the sheet's own rate for a stored
 * one, so it must be set before the totals are worked out. Picking a sheet in the search tab also
 * loads its month for the previous and next buttons, and that list is dropped after an operation
 * on a record or a print.
 */
#include "backoffice/Form_Gatos.h"
#include "core/selector_fecha.h"
#include "core/controles.h"
#include "backoffice/ventanas_backoffice.h"
#include "core/cifrado.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/utilidades.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using backoffice::fecha;
using backoffice::pulsador;
using gastos::kLineas;

// &H00FFFFC0&: the motive boxes when they have no focus.
const QColor kColorMotivo = QColor(0xC0, 0xFF, 0xFF);
// Amounts are shown as they were typed, without rounding them to cents.
constexpr int kDecimalesMonto = 6;

EditorRegistros::Configuracion configuracionVentana()
{
    // a new sheet may also be abandoned
    return backoffice::configuracion(QStringLiteral("Gastos"), Form_Gatos::kGuardado);
}

using controles::negrita;

ModeloRecordset::Columna centrada(const char *campo, const char *titulo, std::function<QString(const QVariant &)> formato = {})
{
    return {QString::fromLatin1(campo), QString::fromUtf8(titulo), std::move(formato), Qt::AlignCenter};
}
}

Form_Gatos::Form_Gatos(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_Gatos"));
    construir();
    // The editor receives all the motives, then all the amounts, then the date. The page box is
    // not among them, so this window sets it itself.
    fijarCampos({}, [this] {
        QList<QWidget *> c;
        for (QLineEdit *t : Text_datos)
            c << t;
        for (QLineEdit *t : Text_datos2)
            c << t;
        c << DTPicker1;
        return c;
    }());
    // Bloquear_Text() hides both print buttons, so the one for the range must be shown after this
    // call, not before.
    Bloquear_Text();
    BtnImprimir->setVisible(true);

    protegido([this] {
        const DatosConfiguracion &config = AbrirFilaConfiguracion();
        ponerTasa(config.tasa);
        // the foreign total is still worked out and stored when it is not shown
        if (config.mostrarDivisa != 1)
            for (QWidget *w : std::initializer_list<QWidget *>{Label_tasa, Label1[6], Text_Divisa, Label1[7]})
                w->hide();
    });
}

// ---- layout

void Form_Gatos::construir()
{
    barraMenu = new QMenuBar(this);
    barraMenu->setObjectName(QStringLiteral("barraMenu"));
    Opciones = barraMenu->addMenu(QStringLiteral("Opciones"));
    Opciones->setObjectName(QStringLiteral("Opciones"));
    tasa_menu = Opciones->addAction(QStringLiteral("Tasa del Día"));
    tasa_menu->setObjectName(QStringLiteral("tasa_menu"));
    tasa_menu->setShortcut(QKeySequence(Qt::Key_F8));
    salir_menu = Opciones->addAction(QStringLiteral("Salir al Menu"));
    salir_menu->setObjectName(QStringLiteral("salir_menu"));
    salir_menu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // the shortcuts act while the focus is in this window, not in another window of the work area
    for (QAction *a : {tasa_menu, salir_menu})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // With this context a shortcut works from the widgets that hold the action and from their
    // children, so the actions must belong to the window as well as to the menu.
    addActions({tasa_menu, salir_menu});
    layout()->setMenuBar(barraMenu);

    // Created before the tabs because construirRegistro() and construirBusqueda() place these
    // labels by index. Labels 6 and 7 go with the rate and the foreign total, which the
    // constructor may hide.
    Label1 = crearArreglo<QLabel>(QStringLiteral("Label1"), 8, this);
    const char *textos[] = {"Fecha", "Busqueda", "Total:", "Desde", "Hasta", "Pagina", "Tasa del día", "Total $:"};
    for (int i = 0; i < 8; ++i) {
        Label1[i]->setText(QString::fromUtf8(textos[i]));
        QFont f = Label1[i]->font();
        f.setBold(true);
        Label1[i]->setFont(f);
    }

    SSTab1 = new QTabWidget(contenido());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(construirRegistro(), QStringLiteral("Registro"));
    SSTab1->addTab(construirBusqueda(), QStringLiteral("Busqueda"));

    // the frame stands centred across the window's width
    auto *centro = new QHBoxLayout(contenido());
    centro->addStretch(1);
    centro->addWidget(SSTab1, 6);
    centro->addStretch(1);

    // This frame is in no layout; mostrarTasa() gives it its place over the tabs each time it
    // opens.
    Frame_Tasa = new QGroupBox(QStringLiteral("MODIFICAR TASA"), contenido());
    Frame_Tasa->setObjectName(QStringLiteral("Frame_Tasa"));
    Frame_Tasa->setAutoFillBackground(true);
    QPalette gris = Frame_Tasa->palette();
    gris.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Frame_Tasa->setPalette(gris);
    Text_Tasa = new QLineEdit(Frame_Tasa);
    Text_Tasa->setObjectName(QStringLiteral("Text_Tasa"));
    QFont grande = Text_Tasa->font();
    grande.setPointSize(16);
    grande.setBold(true);
    Text_Tasa->setFont(grande);
    label_tooltip2 = new QLabel(Frame_Tasa);
    label_tooltip2->setObjectName(QStringLiteral("label_tooltip2"));
    label_tooltip2->hide();
    Command5 = pulsador(QStringLiteral("X"), Frame_Tasa, "Command5");
    Command5->setFixedWidth(32);
    auto *enTasa = new QGridLayout(Frame_Tasa);
    enTasa->addWidget(Command5, 0, 1, Qt::AlignRight);
    enTasa->addWidget(Text_Tasa, 1, 0, 1, 2);
    enTasa->addWidget(label_tooltip2, 2, 0, 1, 2);
    Frame_Tasa->hide();

    connect(tasa_menu, &QAction::triggered, this, seguro([this] { mostrarTasa(); }));
    connect(salir_menu, &QAction::triggered, this, [this] { cerrarVentana(); });
    connect(Command5, &QPushButton::clicked, Frame_Tasa, &QWidget::hide);
    // Echoes the rate while it is typed: a readable number appears as a formatted amount after
    // "$", anything else appears as typed, and an empty box hides the label.
    connect(Text_Tasa, &QLineEdit::textChanged, this, seguro([this](const QString &t) {
                label_tooltip2->setVisible(!t.isEmpty());
                const auto v = LeerNumeroEstricto(t);
                label_tooltip2->setText(v ? QStringLiteral("$") + FormatoMonto(*v) : t);
            }));
    connect(Text_Tasa, &QLineEdit::returnPressed, this, seguro([this] { registrarTasa(); }));
}

QWidget *Form_Gatos::construirRegistro()
{
    auto *hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("Registro"));

    DTPicker1 = fecha(hoja, "DTPicker1");
    Label_tasa = new QLabel(hoja);
    Label_tasa->setObjectName(QStringLiteral("Label_tasa"));
    Label_tasa->setMinimumWidth(controles::tw(1200));
    Btn_Imprimir = new QToolButton(hoja);
    Btn_Imprimir->setObjectName(QStringLiteral("Btn_Imprimir"));
    Btn_Imprimir->setToolTip(QStringLiteral("Imprimir el día"));
    Btn_Imprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Shown by mostrarHoja(), so only once a stored sheet is on screen. It prints that sheet; the
    // similarly named BtnImprimir, in the other tab, prints a range of dates.
    Btn_Imprimir->hide();
    Text_Pagina = new QLineEdit(hoja);
    Text_Pagina->setObjectName(QStringLiteral("Text_Pagina"));
    Text_Pagina->setToolTip(QStringLiteral("Nº de Pagina"));
    Text_Pagina->setMaximumWidth(controles::tw(900));
    // of the four navigation buttons this window uses two, over its own list of the month
    for (QToolButton *b : {boton_first, boton_last})
        b->setVisible(false);
    // Hidden until elegirFila() has loaded a month to walk through; Nuevo() hides them again.
    for (QToolButton *b : {boton_previous, boton_next})
        b->hide();

    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(Label1[0]);
    cabeza->addWidget(DTPicker1);
    cabeza->addSpacing(20);
    cabeza->addWidget(Label1[6]);
    cabeza->addWidget(Label_tasa);
    cabeza->addStretch(1);
    cabeza->addWidget(Btn_Imprimir);
    cabeza->addWidget(barraNavegacion());
    cabeza->addSpacing(20);
    cabeza->addWidget(Label1[5]);
    cabeza->addWidget(Text_Pagina);

    Text_datos = crearArreglo<QLineEdit>(QStringLiteral("Text_datos"), kLineas, hoja);
    Text_datos2 = crearArreglo<QLineEdit>(QStringLiteral("Text_datos2"), kLineas, hoja);
    for (QLineEdit *monto : Text_datos2)
        CajaDeNumero(monto);
    auto *lineas = new QGridLayout;
    lineas->setHorizontalSpacing(4);
    lineas->setVerticalSpacing(1);
    // Each half takes two columns, motive and amount: the first uses 0 and 1, the second 3 and 4.
    // Column 2 is the gap between them.
    for (int mitad = 0; mitad < 2; ++mitad) {
        lineas->addWidget(negrita(QStringLiteral("Motivo"), hoja), 0, mitad * 3, Qt::AlignHCenter);
        lineas->addWidget(negrita(QStringLiteral("Monto"), hoja), 0, mitad * 3 + 1, Qt::AlignHCenter);
    }
    lineas->setColumnMinimumWidth(2, 24);
    lineas->setColumnStretch(0, 3);
    lineas->setColumnStretch(1, 2);
    lineas->setColumnStretch(3, 3);
    lineas->setColumnStretch(4, 2);
    for (int k = 0; k < kLineas; ++k) {
        // Lines run down the left half and then down the right. If kLineas were 10, k = 7 would go
        // to row 1 + 7 % 5 = 3 and column 3. kLineas must be even: with 11, k = 5 and k = 10 would
        // both fall on row 1 of the right half.
        const int fila = 1 + k % (kLineas / 2);
        const int col = k < kLineas / 2 ? 0 : 3;
        QLineEdit *motivo = Text_datos[k];
        QLineEdit *monto = Text_datos2[k];
        motivo->setMaxLength(gastos::kLargoMotivo);
        colorearFondo(motivo, kColorMotivo);
        monto->setMaxLength(gastos::kLargoMonto);
        monto->setAlignment(Qt::AlignCenter);
        lineas->addWidget(motivo, fila, col);
        lineas->addWidget(monto, fila, col + 1);
        for (QLineEdit *t : {motivo, monto})
            t->installEventFilter(this);
        // textChanged fires for text set by code as well as for typing, so filling or clearing the
        // boxes also runs Sumatoria(), each time with whatever the other boxes hold at that
        // moment.
        connect(monto, &QLineEdit::textChanged, this, [this] { Sumatoria(); });
    }

    Text_Total = new QLineEdit(hoja);
    Text_Total->setObjectName(QStringLiteral("Text_Total"));
    Text_Divisa = new QLineEdit(hoja);
    Text_Divisa->setObjectName(QStringLiteral("Text_Divisa"));
    for (QLineEdit *t : {Text_Total, Text_Divisa}) {
        t->setAlignment(Qt::AlignCenter);
        t->setMaximumWidth(controles::tw(2000));
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
    }
    auto *pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(Label1[2]);
    pie->addWidget(Text_Total);
    pie->addSpacing(20);
    pie->addWidget(Label1[7]);
    pie->addWidget(Text_Divisa);

    auto *todo = new QVBoxLayout(hoja);
    todo->addLayout(cabeza);
    todo->addLayout(lineas);
    todo->addLayout(pie);
    todo->addStretch(1);

    connect(Btn_Imprimir, &QToolButton::clicked, this, [this] {
        // a sheet that cannot be printed as it stands prints nothing, without a word
        try {
            imprimirHoja();
        } catch (const std::exception &) {
        }
    });
    connect(boton_previous, &QToolButton::clicked, this, seguro([this] { moverNavegacion(false); }));
    connect(boton_next, &QToolButton::clicked, this, seguro([this] { moverNavegacion(true); }));
    return hoja;
}

QWidget *Form_Gatos::construirBusqueda()
{
    auto *hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("Busqueda"));
    Text_Busqueda = new QLineEdit(hoja);
    Text_Busqueda->setObjectName(QStringLiteral("Text_Busqueda"));
    Text_Busqueda->setToolTip(QStringLiteral("Ejemplo para la b usqueda por mes : 2024-07"));
    DTPicker2 = fecha(hoja, "DTPicker2");
    DTPicker3 = fecha(hoja, "DTPicker3");
    Command1 = pulsador(QStringLiteral("Buscar"), hoja, "Command1");
    BtnImprimir = pulsador(QStringLiteral("Imprimir Gastos"), hoja, "BtnImprimir");
    DataGrid1 = new QTableView(hoja);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_modelo = new ModeloRecordset(DataGrid1);
    DataGrid1->setModel(m_modelo);
    prepararGrid(DataGrid1);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(Label1[1]);
    arriba->addWidget(Text_Busqueda, 1);
    arriba->addSpacing(20);
    arriba->addWidget(Label1[3]);
    arriba->addWidget(DTPicker2);
    arriba->addWidget(Label1[4]);
    arriba->addWidget(DTPicker3);
    arriba->addWidget(Command1);
    arriba->addWidget(BtnImprimir);
    auto *todo = new QVBoxLayout(hoja);
    todo->addLayout(arriba);
    todo->addWidget(DataGrid1, 1);

    m_filtroBusqueda = new FiltroCampos(this);
    m_filtroBusqueda->agregar(Text_Busqueda);
    connect(Text_Busqueda, &QLineEdit::textChanged, this, [this] {
        // a failing search leaves the list as it was
        try {
            Llenar_Grid();
        } catch (const std::exception &) {
        }
    });
    connect(DataGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) {
        try {
            elegirFila(i.row());
        } catch (const std::exception &) {
        }
    });
    connect(Command1, &QPushButton::clicked, this, seguro([this] { buscarRango(); }));
    connect(BtnImprimir, &QPushButton::clicked, this, seguro([this] { imprimirRango(); }));
    return hoja;
}

// ---- the lines

bool Form_Gatos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Objects other than line edits may also pass through here on the editor's behalf; they go
    // straight to the base class.
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (!caja)
        return EditorRegistros::eventFilter(objeto, evento);
    const bool esMonto = Text_datos2.contains(caja);
    switch (evento->type()) {
    case QEvent::FocusIn: colorearFondo(caja, kColorFoco); break;
    // Leaving a box restores its resting colour, white for an amount and kColorMotivo for a
    // motive.
    case QEvent::FocusOut: colorearFondo(caja, esMonto ? QColor(Qt::white) : kColorMotivo); break;
    // Keys do not reach the base filter: true swallows the key, false lets the box handle it.
    case QEvent::KeyPress: return teclaEnLinea(caja, static_cast<QKeyEvent *>(evento));
    default: break;
    }
    return EditorRegistros::eventFilter(objeto, evento);
}

bool Form_Gatos::teclaEnLinea(QLineEdit *caja, QKeyEvent *k)
{
    const bool esMonto = Text_datos2.contains(caja);
    // Names the box by its kind and its line, the form in which gastos::destinoTecla() reasons
    // about moves.
    const gastos::Caja desde{esMonto, int((esMonto ? Text_datos2 : Text_datos).indexOf(caja))};
    const int tecla = k->key();
    // Left and Right always change box, so they do not move the cursor within the text. Backspace
    // moves only from an empty box; otherwise it must still erase.
    const bool mueve = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Up || tecla == Qt::Key_Down
        || tecla == Qt::Key_Left || tecla == Qt::Key_Right || (tecla == Qt::Key_Backspace && caja->text().isEmpty());
    if (mueve) {
        // No destination means there is nowhere to go from this box. The key is swallowed all the
        // same, so it has no other effect.
        if (const auto a = gastos::destinoTecla(desde, tecla))
            enfocarYSeleccionar((a->monto ? Text_datos2 : Text_datos)[a->linea]);
        return true;
    }
    return false;
}

void Form_Gatos::Sumatoria()
{
    QStringList montos;
    for (QLineEdit *t : Text_datos2)
        montos << t->text();
    // One unreadable amount gives no result for the whole sheet, and the last good totals stay on
    // screen and in the members.
    const auto t = gastos::sumar(montos, m_tasa);
    if (!t)
        return; // an amount that is no number yet: the totals wait for it
    // The members, not the texts, are what hojaEnPantalla() takes, so the format used for display
    // does not round what is stored.
    m_totalNacional = t->nacional;
    Text_Total->setText(FormatoNumero(t->nacional));
    // without a rate there is no foreign total: another sheet's is never stored with this one
    m_totalDivisa = t->divisa.value_or(0);
    if (t->divisa)
        Text_Divisa->setText(FormatoNumero(*t->divisa));
}

// Sets the rate and its label but does not touch the totals; with amounts on screen, the caller
// must run Sumatoria() afterwards.
void Form_Gatos::ponerTasa(double tasa)
{
    m_tasa = tasa;
    Label_tasa->setText(FormatoNumero(tasa, kDecimalesMonto));
}

// Builds the sheet for insertar(), actualizar() and imprimirHoja(). It throws at the first amount
// that cannot be read, counting lines from 1 as the user does, so no sheet with missing figures
// gets out.
gastos::Hoja Form_Gatos::hojaEnPantalla() const
{
    gastos::Hoja h;
    for (int i = 0; i < kLineas; ++i) {
        h.motivos[std::size_t(i)] = Text_datos[i]->text();
        const auto monto = gastos::leerMonto(Text_datos2[i]->text());
        if (!monto)
            throw std::runtime_error("El monto de la línea " + std::to_string(i + 1) + " no es un número.");
        h.montos[std::size_t(i)] = *monto;
    }
    h.fecha = fechaExigida(DTPicker1, QStringLiteral("Fecha"));
    const NumeroTecleado pagina = LeerTecleado(Text_Pagina->text(), rango::EnteroNoNegativo);
    if (!pagina.ok())
        throw std::runtime_error("La página no es un número válido.");
    h.pagina = int(pagina.valor);
    // The totals and the rate come from members, which are up to date because every change of an
    // amount has run Sumatoria().
    h.totalNacional = m_totalNacional;
    h.totalDivisa = m_totalDivisa;
    h.tasa = m_tasa;
    return h;
}

// ---- the procedures

QString Form_Gatos::IdGastosActual() const { return hayRegistroMostrado() ? claveMostrada().toString() : QString(); }

void Form_Gatos::Nuevo()
{
    aplicar(Paso::Nuevo);
    Desbloqueo();
    // a new sheet is made at the day's rate as it is stored now, not at the last sheet shown's
    ponerTasa(LeerConfiguracion().tasa);
    Limpiar();
    // Clearing the boxes fires Sumatoria() only for those that held text. This call covers a sheet
    // that was already empty, whose totals must still follow the new rate.
    Sumatoria();
    enfocarYSeleccionar(Text_datos[0]);
    Text_Pagina->setText(QStringLiteral("1"));
    // A new sheet has no place in the month's list, so the buttons that walk it go away until a
    // stored sheet is picked.
    boton_previous->hide();
    boton_next->hide();
}

void Form_Gatos::Buscar()
{
    SSTab1->setCurrentIndex(1);
    Text_Busqueda->setFocus();
    // Needed even though typing searches by itself: opening the tab with the same text fires no
    // textChanged, and the list could be out of date.
    Llenar_Grid();
}

void Form_Gatos::Limpiar()
{
    EditorRegistros::Limpiar();
    DTPicker1->setDate(reloj::hoy());
}

void Form_Gatos::Desbloqueo() { EditorRegistros::Desbloqueo(); }

void Form_Gatos::Bloquear_Text()
{
    EditorRegistros::Bloquear_Text();
    // Each button comes back by its own road: this one when mostrarHoja() shows a stored sheet,
    // the other when buscarRango() finds rows.
    Btn_Imprimir->hide();
    BtnImprimir->hide();
}

QVariant Form_Gatos::claveFila(const Recordset &rs) const { return rs.valor(QStringLiteral("id_gastos")); }

bool Form_Gatos::comprobar(Operacion op)
{
    // A deletion takes nothing from the boxes, so what they hold cannot stop it.
    if (op == Operacion::Eliminar)
        return true;
    // the boxes must hold amounts before anyone is asked anything; the key filter stops a typed "-",
    // not a pasted one
    for (int i = 0; i < kLineas; ++i)
        if (!LeerCaja(Text_datos2[i], QStringLiteral("Monto %1").arg(i + 1), rango::Monto))
            return false;
    if (!LeerCaja(Text_Pagina, QStringLiteral("Pagina"), rango::EnteroNoNegativo))
        return false;
    // The checks below are for a new sheet. A stored one being changed keeps the rate that
    // mostrarHoja() put in m_tasa, and is not asked about other sheets of its day.
    if (op != Operacion::Guardar)
        return true;
    // the rate may have changed on another terminal since the sheet was started
    const DatosConfiguracion config = LeerConfiguracion();
    // An exact comparison is enough, since both values come from the same stored setting. A
    // different rate reworks the totals here, before insertar() reads them.
    if (config.tasa != m_tasa) {
        ponerTasa(config.tasa);
        Sumatoria();
    }
    // A missing rate matters only when the foreign total is in use and there is something to
    // convert: a sheet that adds up to 0 may be saved without one.
    if (m_tasa <= 0 && config.mostrarDivisa && m_totalNacional != 0) {
        dialogos::mensaje(kSinTasa, kTituloTasa, dialogos::Icono::Error);
        return false;
    }
    // A second sheet for the same day is allowed, but only if the user agrees; the answer becomes
    // the result of the check.
    if (!gastos::hayHojaDelDia(fechaExigida(DTPicker1, QStringLiteral("Fecha"))))
        return true;
    return dialogos::pregunta(kOtraHoja, kTituloOtraHoja, dialogos::Icono::Pregunta);
}

void Form_Gatos::insertar() { gastos::insertar(hojaEnPantalla()); }

// m_mostrada is the sheet as it was loaded, before any typing, and goes along with the one now on
// screen.
qint64 Form_Gatos::actualizar() { return gastos::actualizar(claveMostrada().toLongLong(), hojaEnPantalla(), m_mostrada); }

qint64 Form_Gatos::borrar() { return gastos::borrar(claveMostrada().toLongLong()); }

// The month's list was read before the operation and may hold old figures or a deleted sheet, so
// it is dropped whatever the operation was.
void Form_Gatos::alTerminar(Operacion) { olvidarNavegacion(); }

// With an empty Recordset moverNavegacion() returns at once, so the buttons do nothing until
// another sheet is picked.
void Form_Gatos::olvidarNavegacion() { m_navegacion = Recordset(); }

void Form_Gatos::Llenar_Grid()
{
    m_modelo->fijar(gastos::buscarPorTexto(Text_Busqueda->text()),
                    {centrada("id_gastos", " ID "), centrada("fecha", " FECHA ", formatoFechaGrid),
                     centrada("pagina", " PAGINA "), centrada("totalnacional", " TOTAL ", formatoMontoGrid),
                     centrada("totaldolares", " TOTAL $", formatoMontoGrid)});
    const int anchos[] = {1500, 1500, 1000, 2000, 2000};
    for (int i = 0; i < 5; ++i)
        DataGrid1->setColumnWidth(i, controles::tw(anchos[i]));
}

void Form_Gatos::mostrarHoja(const Recordset &rs)
{
    // Kept whole in m_mostrada as the state before editing, which actualizar() passes on.
    const gastos::Hoja h = gastos::hojaDe(rs);
    m_mostrada = h;
    Btn_Imprimir->show();
    // The rate goes first because each amount set below fires Sumatoria(), which uses it. The call
    // at the end is still needed: if two sheets have equal amounts and different rates, no text
    // changes and nothing else would rework the foreign total.
    ponerTasa(h.tasa);
    for (int i = 0; i < kLineas; ++i) {
        Text_datos[i]->setText(h.motivos[std::size_t(i)]);
        // Shown with up to kDecimalesMonto decimals, because these texts are read back when the
        // sheet is stored; showing cents only would round the amounts on the next save.
        Text_datos2[i]->setText(FormatoNumero(h.montos[std::size_t(i)], kDecimalesMonto));
    }
    DTPicker1->setDate(h.fecha);
    FechaGastosActual = h.fecha;
    Text_Pagina->setText(QString::number(h.pagina));
    // the totals are the sheet's amounts at the sheet's own rate, whatever the row says
    Sumatoria();
}

void Form_Gatos::elegirFila(int fila)
{
    // the picked row's own sheet, whichever cell was clicked
    const QVariant id = m_modelo->valor(fila, QStringLiteral("id_gastos"));
    if (id.isNull())
        return;
    // Read afresh by id: a sheet deleted since the search gives no row, and the screen stays as it
    // was.
    const Recordset rs = gastos::leer(id.toLongLong());
    if (rs.eof())
        return;
    Limpiar();
    Botones_Libres();
    Desbloqueo();
    fijarMostrado(claveFila(rs), rs);
    // Comes after Limpiar(), which would wipe it, and before the month's list is loaded, because
    // it sets the FechaGastosActual that gastos::delMes() needs.
    mostrarHoja(rs);
    boton_previous->show();
    boton_next->show();
    SSTab1->setCurrentIndex(0);
    enfocarYSeleccionar(Text_datos[0]);
    // the month's list starts at its first sheet, whichever sheet was picked
    m_navegacion = gastos::delMes(FechaGastosActual);
}

void Form_Gatos::moverNavegacion(bool adelante)
{
    // A reference, so the moves act on the member's own cursor and the position lasts from one
    // click to the next. Take a month of three sheets with the third on screen: next runs off the
    // end and leaves it there, and previous then lands on the third again, not on the second.
    Recordset &rs = m_navegacion;
    if (!rs.abierto() || rs.RecordCount() == 0)
        return;
    // a move past either end shows nothing new; the next move back shows the end sheet again
    if (adelante && !rs.eof())
        rs.MoveNext();
    else if (!adelante && !rs.bof())
        rs.MovePrevious();
    if (rs.eof() || rs.bof())
        return;
    fijarMostrado(claveFila(rs), rs);
    mostrarHoja(rs);
}

// ---- reports

void Form_Gatos::buscarRango()
{
    // The dates are kept in members so that imprimirRango() prints the range last searched, even
    // if the pickers have been changed since.
    m_desde = fechaExigida(DTPicker2, QStringLiteral("Desde"));
    m_hasta = fechaExigida(DTPicker3, QStringLiteral("Hasta"));
    m_hayRango = true;
    const Recordset rs = gastos::buscarRango(m_desde, m_hasta);
    // The same grid and model as the text search, with one column more for the rate; the next text
    // search puts the five columns back.
    m_modelo->fijar(rs,
                    {centrada("id_gastos", " ID "), centrada("fecha", " FECHA ", formatoFechaGrid),
                     centrada("pagina", " PAGINA "), centrada("totalnacional", " TOTAL ", formatoMontoGrid),
                     centrada("totaldolares", " TOTAL $", formatoMontoGrid), centrada("tasadeldia", " TASA", formatoMontoGrid)});
    const int anchos[] = {1500, 1500, 1000, 2000, 2000, 1500};
    for (int i = 0; i < 6; ++i)
        DataGrid1->setColumnWidth(i, controles::tw(anchos[i]));
    // An empty range leaves nothing to print, so the button goes away until a search finds rows.
    BtnImprimir->setVisible(rs.RecordCount() > 0);
}

// The button can be pressed before any range has been searched, since the constructor leaves it
// visible; m_hayRango tells that case apart, as the two dates mean nothing until then.
void Form_Gatos::imprimirRango()
{
    // the staging table is everyone's: what prints is this window's own range, staged again now
    if (m_hayRango)
        gastos::imprimirRango(m_desde, m_hasta);
    else
        gastos::imprimirRangoVacio();
}

void Form_Gatos::imprimirHoja()
{
    // Takes the sheet from the screen, unsaved changes included. It is read before the month's
    // list is dropped, so a box that cannot be read throws first and the list survives.
    const gastos::Hoja h = hojaEnPantalla();
    olvidarNavegacion();
    gastos::imprimirHoja(h);
}

// ---- the rate

void Form_Gatos::mostrarTasa()
{
    // The settings row is opened only when none is in force yet.
    const DatosConfiguracion &config = ConfiguracionVigente().existe ? ConfiguracionVigente() : AbrirFilaConfiguracion();
    Frame_Tasa->setGeometry(controles::tw(3480), controles::tw(2400), controles::tw(5055), controles::tw(2175));
    Frame_Tasa->show();
    Frame_Tasa->raise();
    Text_Tasa->setText(FormatoNumero(config.tasa, kDecimalesMonto));
    enfocarYSeleccionar(Text_Tasa);
}

void Form_Gatos::registrarTasa()
{
    // Text that is no acceptable rate is turned away before anything is stored, and the frame
    // stays open for correcting it.
    const auto tasa = LeerTasaTecleada(Text_Tasa->text());
    if (!tasa) {
        dialogos::mensaje(kTasaNoValida, kTituloTasa, dialogos::Icono::Error);
        return;
    }
    // Stored first and shown after: if the write fails, m_tasa and the totals on screen still
    // follow the old rate.
    if (!GuardarTasa(*tasa)) {
        dialogos::mensaje(kTasaNoGuardada, kTituloTasa, dialogos::Icono::Error);
        return;
    }
    // a stored sheet shown keeps the rate it was made with; anything else is made at the new one
    if (!hayRegistroMostrado()) {
        ponerTasa(*tasa);
        Sumatoria();
    }
    dialogos::mensaje(kTasaActualizada, {}, dialogos::Icono::Informacion);
}
