/*
 * Builds the sales summary window and runs its "Ventas" tab. A button handler checks its boxes,
 * puts them into a query and passes it to resumen(), which fills the label rows and both grids and
 * keeps the query in m_consulta, so that a click on a row name can list the payments behind it.
 * The print handlers make the same checks but read their own report data and leave the rows alone.
 * The waiter switch and percentage are read once at load and reused by later summaries.
 */
#include "reports/Form_Consulta_VentaDiaria.h"
#include "core/selector_fecha.h"
#include "core/controles.h"
#include "core/al_evento.h"
#include "core/codigos.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "reports/controles.h"
#include "reports/niveles.h"
#include "reports/reporte_caja.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kVerifique = QStringLiteral("Verifique e Intente Nuevamente");
// QColor takes red first, while the constants noted beside these colours hold blue first, so the
// bytes are reversed: C0 8B 10 becomes 10, 8B, C0.
const QColor kFondoVentana(0x10, 0x8B, 0xC0); // &H00C08B10&
const QColor kFondoMarco(0x3A, 0xE8, 0xF5); // &H00F5E83A&
const QColor kNombreFila(0x10, 0x4A, 0x9A); // &H009A4A10&
const QColor kOliva(0x00, 0x80, 0x80); // &H00808000&
const QColor kMonto(0x00, 0x00, 0x80); // &H00800000&
// Rows laid out empty when the tab is built; filaResumen() adds more when a summary is longer.
constexpr int kFilasIniciales = 11;

using controles::centrada;
using controles::listaInforme;
using controles::selectorFecha;

// Hands back the widget with its own type, so it can be created, named and assigned in one
// expression.
template <class W> W *con(W *w, const QString &nombre) { return controles::nombrar(w, nombre); }

using controles::boton;

// Makes a read-only grid that selects whole rows. The model goes out through `modelo` and is a
// child of the grid, so it lives exactly as long as the grid does.
QTableView *grilla(QWidget *padre, const char *nombre, ModeloRecordset *&modelo)
{
    auto *g = con(new QTableView(padre), QString::fromLatin1(nombre));
    modelo = new ModeloRecordset(g);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

using controles::negrita;

}

Form_Consulta_VentaDiaria::Form_Consulta_VentaDiaria(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Form_Consulta_VentaDiaria"));
    setWindowTitle(QStringLiteral("RESUMEN DE VENTAS DEL DIA POR EL METODO DE PAGO"));
    colorearFondo(this, kFondoVentana);

    auto *principal = con(new QFrame(this), QStringLiteral("Frame_Principal"));
    colorearFondo(principal, kFondoMarco);
    SSTab1 = con(new QTabWidget(principal), QStringLiteral("SSTab1"));
    SSTab1->addTab(construirVentas(), QStringLiteral("Ventas"));
    SSTab1->addTab(construirReportes(), QStringLiteral("Reportes"));
    auto *dentro = new QVBoxLayout(principal);
    dentro->addWidget(SSTab1);
    auto *fuera = new QVBoxLayout(this);
    fuera->addWidget(principal);

    // Comes last because it sets the date boxes and button visibility of both tabs, which have to
    // exist by then.
    cargar();
}

// Creates the controls of the tab, lays them out and connects them. It reads no summary data;
// cargar() does that once both tabs are built.
QWidget *Form_Consulta_VentaDiaria::construirVentas()
{
    auto *tab = con(new QFrame, QStringLiteral("Frame_Interno"));
    colorearFondo(tab, Qt::white);
    auto *v = new QVBoxLayout(tab);

    DTPicker1 = selectorFecha(tab, "DTPicker1");
    DTPicker2 = selectorFecha(tab, "DTPicker2");
    Combo_Usuarios = listaInforme(tab, "Combo_Usuarios");
    Boton_Procesar = boton(tab, "Boton_Procesar", QStringLiteral("Procesar"));
    Command9 = boton(tab, "Command9", QString());
    Command9->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command9->setToolTip(QStringLiteral("Reporte de cuadratura"));
    auto *fila1 = new QHBoxLayout;
    fila1->addWidget(negrita(QStringLiteral("DESDE"), tab));
    fila1->addWidget(DTPicker1);
    fila1->addWidget(negrita(QStringLiteral("HASTA"), tab));
    fila1->addWidget(DTPicker2);
    fila1->addWidget(negrita(QStringLiteral("VENDEDOR"), tab));
    fila1->addWidget(Combo_Usuarios);
    fila1->addWidget(con(negrita(QStringLiteral("Consolidado"), tab), QStringLiteral("Label2")));
    fila1->addWidget(Boton_Procesar);
    fila1->addWidget(Command9);
    fila1->addStretch();
    v->addLayout(fila1);

    // The shift controls share one frame so that aplicarNivel() can hide the whole row at once.
    Frame_Gerencia = con(new QFrame(tab), QStringLiteral("Frame_Gerencia"));
    DTPicker3 = selectorFecha(Frame_Gerencia, "DTPicker3");
    DTPicker4 = selectorFecha(Frame_Gerencia, "DTPicker4");
    Combo1 = listaInforme(Frame_Gerencia, "Combo1");
    Combo_Turno = listaInforme(Frame_Gerencia, "Combo_Turno");
    Combo_Turno->setMinimumWidth(60);
    Combo_Turno->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    Combo_Turno->setEditText(QStringLiteral("1"));
    Command1 = boton(Frame_Gerencia, "Command1", QStringLiteral("Procesar"));
    Command8 = boton(Frame_Gerencia, "Command8", QString());
    Command8->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command8->setToolTip(QStringLiteral("Reporte de cuadratura del turno"));
    auto *fila2 = new QHBoxLayout(Frame_Gerencia);
    fila2->setContentsMargins(0, 0, 0, 0);
    fila2->addWidget(negrita(QStringLiteral("DESDE"), Frame_Gerencia));
    fila2->addWidget(DTPicker3);
    fila2->addWidget(negrita(QStringLiteral("HASTA"), Frame_Gerencia));
    fila2->addWidget(DTPicker4);
    fila2->addWidget(negrita(QStringLiteral("VENDEDOR"), Frame_Gerencia));
    fila2->addWidget(Combo1);
    fila2->addWidget(negrita(QStringLiteral("TURNO"), Frame_Gerencia));
    fila2->addWidget(Combo_Turno);
    fila2->addWidget(Command1);
    fila2->addWidget(Command8);
    fila2->addStretch();
    v->addWidget(Frame_Gerencia);

    // the summary rows on the left (as many as a summary needs), the two grids on the right
    auto *centro = new QHBoxLayout;
    auto *filas = new QWidget;
    // Has to be set before the first filaResumen() call, which places its labels in this layout
    // and takes their parent from it.
    m_filas = new QGridLayout(filas);
    m_filas->setVerticalSpacing(8);
    m_filas->setAlignment(Qt::AlignTop);
    auto *desplazable = con(new QScrollArea(tab), QStringLiteral("Area_Filas"));
    // The scroll area takes ownership of `filas`, which was created without a parent.
    desplazable->setWidget(filas);
    desplazable->setWidgetResizable(true);
    desplazable->setMinimumWidth(430);
    desplazable->setFrameShape(QFrame::NoFrame);
    for (int i = 0; i < kFilasIniciales; ++i)
        filaResumen(i, {});
    centro->addWidget(desplazable);

    SSTab2 = con(new QTabWidget(tab), QStringLiteral("SSTab2"));
    DataGrid1 = grilla(SSTab2, "DataGrid1", m_modelo1);
    DataGrid3 = grilla(SSTab2, "DataGrid3", m_modelo3);
    SSTab2->addTab(DataGrid1, QStringLiteral("PRODUCTOS VENDIDOS"));
    SSTab2->addTab(DataGrid3, QStringLiteral("MERMA INVENTARIO"));
    centro->addWidget(SSTab2, 1);
    v->addLayout(centro, 1);

    Boton_rp = boton(tab, "Boton_rp", QStringLiteral("Imprimir"));
    Command2 = boton(tab, "Command2", QStringLiteral("Salir"));
    auto *pie = new QHBoxLayout;
    pie->addWidget(Boton_rp);
    pie->addStretch();
    pie->addWidget(Command2);
    v->addLayout(pie);

    // Both seller boxes ignore the text handed to the callback and offer the full list of names.
    controles::llenarAlEnfocar(Combo_Usuarios, [](const QString &) { return resumen_caja::nombresUsuarios(); });
    controles::llenarAlEnfocar(Combo1, [](const QString &) { return resumen_caja::nombresUsuarios(); });
    connect(Boton_Procesar, &QPushButton::clicked, this, seguro([this] { procesarConsolidado(); }));
    connect(Command1, &QPushButton::clicked, this, seguro([this] { procesarTurno(); }));
    connect(Boton_rp, &QPushButton::clicked, this, seguro([this] { imprimirDia(); }));
    connect(Command8, &QPushButton::clicked, this, seguro([this] { imprimirPorTurno(); }));
    connect(Command9, &QPushButton::clicked, this, seguro([this] { imprimirPorDia(); }));
    connect(Command2, &QPushButton::clicked, this, [this] { controles::cerrar(this); });
    return tab;
}

// Shows one summary line in row i, first creating the rows up to i that don't exist yet. With 11
// rows present, a call for i = 12 creates rows 11 and 12 and fills row 12. Rows are reused, not
// removed, so the two label lists stay the same length and one index serves both.
void Form_Consulta_VentaDiaria::filaResumen(int i, const resumen_caja::Fila &f)
{
    while (Label_total.size() <= i) {
        // The row number is copied into the click handler below, so each name label keeps its own
        // row however many are added later.
        const int n = int(Label_total.size());
        auto *nombre = con(new QLabel(m_filas->parentWidget()), QStringLiteral("Label_total_%1").arg(n));
        auto *monto = con(new QLabel(m_filas->parentWidget()), QStringLiteral("Label_Etiqueta_%1").arg(n));
        QFont letra(QStringLiteral("Times New Roman"), 12);
        letra.setBold(true);
        for (QLabel *l : {nombre, monto}) {
            l->setFont(letra);
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumSize(200, 26);
            l->setAutoFillBackground(true);
        }
        colorearFondo(nombre, n == 0 ? kOliva : kNombreFila);
        QPalette p = nombre->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        nombre->setPalette(p);
        p = monto->palette();
        p.setColor(QPalette::WindowText, kMonto);
        monto->setPalette(p);
        nombre->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the release of the mouse button over the name stands
        // in for it.
        new AlEvento(nombre, QEvent::MouseButtonRelease, seguro([this, n] { mostrarPagos(n); }));
        m_filas->addWidget(nombre, n, 0);
        m_filas->addWidget(monto, n, 1);
        Label_total.append(nombre);
        Label_Etiqueta.append(monto);
    }
    Label_total[i]->setText(f.nombre);
    // A row without a name shows no amount either; otherwise the empty rows made at build time
    // would carry a figure.
    Label_Etiqueta[i]->setText(f.nombre.isEmpty() ? QString() : f.texto());
    if (f.tipo == resumen_caja::TipoFila::Mesonero)
        colorearFondo(Label_total[i], kOliva);
}

// The labels stay in place and only their text goes. The two processing handlers call this first
// because resumen() writes just the rows it has: after 12 rows, a summary of 9 would otherwise
// leave three old ones below it.
void Form_Consulta_VentaDiaria::Limpiar()
{
    for (qsizetype i = 0; i < Label_total.size(); ++i) {
        Label_total[i]->clear();
        Label_Etiqueta[i]->clear();
    }
}

// Sets today in the six date boxes and applies the user's level before it touches the
// configuration or the summary, so both are in place even if those reads fail.
void Form_Consulta_VentaDiaria::cargar()
{
    const QDate hoy = reloj::hoy();
    for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker3, DTPicker4, DTPicker5, DTPicker6})
        d->setDate(hoy);
    aplicarNivel();
    // A failing statement leaves what was filled; the window opens all the same.
    protegido([&] {
        m_configuracion = resumen_caja::leerConfiguracion();
        // Kept in the window because procesarConsolidado() and procesarTurno() put these two
        // values over the configuration they read afresh.
        MesoneroActivo = m_configuracion.mesoneroActivo ? 1 : 0;
        PorcentajeMesonero = m_configuracion.porcentajeMesonero;
        // The first summary is the logged-in user's own, for today and the current shift.
        resumen({resumen_caja::Variante::Dia, sesion().IdUsuario.toLongLong(), hoy, hoy, sesion().TurnoActual}, m_configuracion);
    });
}

// A seller loses the shift row and two report buttons but keeps the day's print button. Hiding is
// not the sole barrier: procesarTurno() and imprimirPorTurno() ask for the level again.
void Form_Consulta_VentaDiaria::aplicarNivel()
{
    const bool vendedor = niveles::esVendedor();
    Frame_Gerencia->setVisible(!vendedor);
    Btn_PVSM->setVisible(!vendedor);
    Bton_VCG->setVisible(!vendedor);
    Boton_rp->setVisible(true);
}

// Runs one query through the rows and both grids. Rows past the end of the result are not touched,
// so a caller that may have older rows on show clears them first.
void Form_Consulta_VentaDiaria::resumen(const resumen_caja::Consulta &c, const resumen_caja::Configuracion &conf)
{
    // Stored for mostrarPagos(), so the payments listed belong to the summary asked for, even if
    // the boxes are changed afterwards.
    m_consulta = c;
    const QList<resumen_caja::Fila> filas = resumen_caja::calcular(c, conf);
    for (qsizetype i = 0; i < filas.size(); ++i)
        filaResumen(int(i), filas[i]);

    m_modelo1->fijar(resumen_caja::productosVendidos(c, conf.porIva),
                     {centrada("PRODUCTO", " NOMBRE DEL PRODUCTO "), centrada("cantidad", " CANTIDAD "),
                      centrada("MONTO", " INGRESO ", true), centrada("DIVISA", " MONTO $ ", true)});
    // Column 3, counted from 0, is the foreign-currency amount. It is set on each run, since
    // mostrarPagos() shows all columns of this same grid.
    DataGrid1->setColumnHidden(3, !conf.mostrarDivisa);
    DataGrid1->setColumnWidth(0, 266);
    m_modelo3->fijar(resumen_caja::eliminados(c),
                     {centrada("PRODUCTO", " NOMBRE DEL PRODUCTO "), centrada("cantidad", " CANTIDAD "),
                      centrada("hora", " HORA "), centrada("mesa", " MESA ")});
    DataGrid3->setColumnWidth(0, 300);
}

std::optional<qint64> Form_Consulta_VentaDiaria::vendedorDe(QComboBox *caja) const
{
    const qint64 vendedor = resumen_caja::buscarVendedor(caja->currentText());
    // An id of 0 counts as no seller. The callers stop on the empty result, the message having
    // been shown here.
    if (vendedor == 0) {
        dialogos::mensaje(QStringLiteral("Debe seleccionar un usuario"), kVerifique, dialogos::Icono::Error);
        return std::nullopt;
    }
    return vendedor;
}

// Reads the shift from the text of the box. Zero or less is refused with a message and gives an
// empty result, so a caller never gets a shift below 1.
std::optional<int> Form_Consulta_VentaDiaria::turnoElegido() const
{
    const int turno = int(LeerEntero(Combo_Turno->currentText()));
    if (turno <= 0) {
        dialogos::mensaje(QStringLiteral("Debe seleccionar un turno"), kVerifique, dialogos::Icono::Error);
        return std::nullopt;
    }
    return turno;
}

// Summary of the upper row's seller and period across shifts. The rows are cleared before the
// seller is checked, so a wrong name leaves them blank instead of showing figures of an earlier
// query.
void Form_Consulta_VentaDiaria::procesarConsolidado()
{
    Limpiar();
    const auto vendedor = vendedorDe(Combo_Usuarios);
    if (!vendedor)
        return;
    aplicarNivel();
    const resumen_caja::Configuracion conf = resumen_caja::leerConfiguracion();
    // the waiter row keeps the switch and percentage of the load
    resumen_caja::Configuracion usada = conf;
    usada.mesoneroActivo = MesoneroActivo == 1;
    usada.porcentajeMesonero = PorcentajeMesonero;
    // The shift is passed as 0, a value turnoElegido() would never return.
    resumen({resumen_caja::Variante::Consolidado, *vendedor, fechaExigida(DTPicker1, QStringLiteral("Desde")),
             fechaExigida(DTPicker2, QStringLiteral("Hasta")), 0},
            usada);
}

// Same course as procesarConsolidado(), with the lower row's boxes and a shift. The level is
// checked before anything is cleared, so a refused user keeps the rows on show; a wrong shift or
// seller leaves them blank.
void Form_Consulta_VentaDiaria::procesarTurno()
{
    if (!niveles::permitir(!niveles::esVendedor()))
        return;
    Limpiar();
    const auto turno = turnoElegido();
    if (!turno)
        return;
    const auto vendedor = vendedorDe(Combo1);
    if (!vendedor)
        return;
    aplicarNivel();
    resumen_caja::Configuracion usada = resumen_caja::leerConfiguracion();
    usada.mesoneroActivo = MesoneroActivo == 1;
    usada.porcentajeMesonero = PorcentajeMesonero;
    resumen({resumen_caja::Variante::Turno, *vendedor, fechaExigida(DTPicker3, QStringLiteral("Desde")),
             fechaExigida(DTPicker4, QStringLiteral("Hasta")), *turno},
            usada);
}

// Replaces the products in DataGrid1 with the payments of the clicked row; the next summary puts
// the products back.
void Form_Consulta_VentaDiaria::mostrarPagos(int fila)
{
    // The label's text is the payment mode searched for, so a row name changed for display would
    // also change what is looked up here.
    const QString modo = Label_total[fila]->text();
    const Recordset r = resumen_caja::pagosDeModo(modo, m_consulta);
    if (modo == resumen_caja::kTransferencia)
        m_modelo1->fijar(r,
                         {centrada("nu_factura", " Nº FACTURA"), centrada("monto", " MONTO ", true),
                          centrada("nu_referencia", " Nº REFERENCIA "), centrada("banco", " BANCO ")});
    else
        m_modelo1->fijar(r, {centrada("nu_factura", " Nº FACTURA"), centrada("monto", " MONTO ", true)});
    // resumen() may have hidden column 3, which in the transfer listing is the bank.
    for (int i = 0; i < m_modelo1->columnCount(); ++i)
        DataGrid1->setColumnHidden(i, false);
    // Brings the listing to the front when the deleted products tab is the one open.
    SSTab2->setCurrentWidget(DataGrid1);
}

// Prints the logged-in user's day for the current shift, with the dates of the upper row; the
// seller box plays no part.
void Form_Consulta_VentaDiaria::imprimirDia()
{
    // whatever happens on the printer, the day ends at the cash-shift window
    struct AlTerminar {
        Form_Consulta_VentaDiaria *w;
        // Runs on leaving the function, by return or by exception, because the object is declared
        // before the report is read.
        ~AlTerminar()
        {
            controles::cerrar(w);
            // Opened on a later turn of the event loop, once the click handler is over. The
            // callback captures nothing, so it doesn't depend on this window still existing, and
            // it carries its own protegido because it runs outside the handler's.
            QTimer::singleShot(0, [] { protegido([] { ventanas::mostrar(QStringLiteral("Form_AperturaCaja")); }); });
        }
    } alTerminar{this};
    const auto r = reporte_caja::leer(reporte_caja::Tipo::Dia, sesion().IdUsuario.toLongLong(),
                                      fechaExigida(DTPicker1, QStringLiteral("Desde")),
                                      fechaExigida(DTPicker2, QStringLiteral("Hasta")), sesion().TurnoActual);
    reporte_caja::imprimir(r);
}

// Makes the checks of procesarTurno() in the same order, but works from the boxes as they stand,
// so no summary needs to be run first and the one on show stays.
void Form_Consulta_VentaDiaria::imprimirPorTurno()
{
    if (!niveles::permitir(!niveles::esVendedor()))
        return;
    const auto turno = turnoElegido();
    if (!turno)
        return;
    const auto vendedor = vendedorDe(Combo1);
    if (!vendedor)
        return;
    reporte_caja::imprimir(reporte_caja::leer(reporte_caja::Tipo::PorTurno, *vendedor,
                                              fechaExigida(DTPicker3, QStringLiteral("Desde")),
                                              fechaExigida(DTPicker4, QStringLiteral("Hasta")), *turno));
}

void Form_Consulta_VentaDiaria::imprimirPorDia()
{
    const auto vendedor = vendedorDe(Combo_Usuarios);
    if (!vendedor)
        return;
    // The report takes an empty shift here, where the summary of the same row passes 0.
    reporte_caja::imprimir(reporte_caja::leer(reporte_caja::Tipo::PorDia, *vendedor,
                                              fechaExigida(DTPicker1, QStringLiteral("Desde")),
                                              fechaExigida(DTPicker2, QStringLiteral("Hasta")), std::nullopt));
}
