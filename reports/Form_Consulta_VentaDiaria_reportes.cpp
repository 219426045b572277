// The "Reportes" tab of the daily sales window: payment listings and the staged report runs.
#include "core/selector_fecha.h"
#include "core/al_evento.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/regional.h"
#include "core/reportes/Form_Reportes.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "reports/Form_Consulta_VentaDiaria.h"
#include "reports/controles.h"
#include "reports/niveles.h"
#include "reports/resumen_caja.h"
#include "reports/resumen_ventas.h"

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
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The report each kind of run opens, and the staging table it reads.
struct Corrida {
    int reporte;
    const char *tabla;
};
// Keyed by the number correr keeps in TipoReporte. Types 4 to 7 read one table but open different
// reports, so the table alone cannot choose the report. A new kind of run needs its entry here: a
// missing key gives report 0.
const QHash<int, Corrida> kCorridas{
    {1, {14, "rpt_pagos"}},           {2, {23, "rpt_produccionventa"}}, {3, {24, "rpt_vcg"}},
    {4, {25, "rpt_venta_productos"}}, {5, {26, "rpt_venta_productos"}}, {6, {27, "rpt_venta_productos"}},
    {7, {28, "rpt_venta_productos"}}};

// Names the widget and returns the same pointer with its own type, so a control is created, named
// and stored in one expression.
template <class W> W *con(W *w, const char *nombre) { return controles::nombrar(w, QString::fromLatin1(nombre)); }
using controles::listaInforme;
using controles::noEncontrado;
using controles::selectorFecha;

}

// Returns the tab without a parent, so the caller has to place it in one. The run buttons and the
// search box copy their inputs into a function and hand it to correr, so staging, showing and
// recording follow one path.
QWidget *Form_Consulta_VentaDiaria::construirReportes()
{
    auto *tab = con(new QFrame, "Frame_Interno2");
    colorearFondo(tab, Qt::white);
    DTPicker5 = selectorFecha(tab, "DTPicker5");
    DTPicker6 = selectorFecha(tab, "DTPicker6");
    Command3 = con(new QPushButton(QStringLiteral("Ver Pagos"), tab), "Command3");
    Combo2 = listaInforme(tab, "Combo2");
    Command4 = con(new QPushButton(QStringLiteral("Procesar"), tab), "Command4");
    Combo3 = listaInforme(tab, "Combo3");
    Command6 = con(new QPushButton(QStringLiteral("Procesar"), tab), "Command6");
    Combo4 = listaInforme(tab, "Combo4");
    Command7 = con(new QPushButton(QStringLiteral("Procesar"), tab), "Command7");
    Btn_PVSM = con(new QPushButton(QStringLiteral("Produccion, Stok, Venta y Merma"), tab), "Btn_PVSM");
    Bton_VCG = con(new QPushButton(QStringLiteral("Ventas, Compras, Gastos"), tab), "Bton_VCG");
    Command10 = con(new QPushButton(QStringLiteral("Resumen de Todos los Productos Vendidos"), tab), "Command10");
    Command10->setToolTip(QStringLiteral("extrae los items de los productos compuestos y da un resumen real de productos"));
    Command11 = con(new QPushButton(QStringLiteral("Productos Vendidos Detallados"), tab), "Command11");
    Text_Busqueda = con(new QLineEdit(tab), "Text_Busqueda");
    Timer_Busqueda = con(new QTimer(this), "Timer_Busqueda");
    // start() on a running timer begins the 300 ms again: keystrokes at 0, 200 and 400 ms give one
    // search, at 700 ms.
    Timer_Busqueda->setSingleShot(true);
    Timer_Busqueda->setInterval(300);
    DataGrid2 = con(new QTableView(tab), "DataGrid2");
    // setModel does not take ownership; the model is freed with the grid because the grid is its
    // parent.
    m_modelo2 = new ModeloRecordset(DataGrid2);
    DataGrid2->setModel(m_modelo2);
    DataGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid2->verticalHeader()->hide();
    Command5 = con(new QPushButton(tab), "Command5");
    Command5->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command5->setToolTip(QStringLiteral("Imprimir el último reporte"));
    Command12 = con(new QPushButton(QStringLiteral("Salir"), tab), "Command12");

    auto *rejilla = new QGridLayout;
    const auto titulo = [tab](const QString &t) { return new QLabel(t, tab); };
    rejilla->addWidget(titulo(QStringLiteral("DESDE")), 0, 0);
    rejilla->addWidget(DTPicker5, 0, 1);
    rejilla->addWidget(titulo(QStringLiteral("HASTA")), 0, 2);
    rejilla->addWidget(DTPicker6, 0, 3);
    rejilla->addWidget(Command3, 0, 4);
    rejilla->addWidget(titulo(QStringLiteral("Vendedor")), 1, 0);
    rejilla->addWidget(Combo2, 1, 1);
    rejilla->addWidget(Command4, 1, 2);
    rejilla->addWidget(titulo(QStringLiteral("Medio de Pago")), 2, 0);
    rejilla->addWidget(Combo3, 2, 1);
    rejilla->addWidget(Command6, 2, 2);
    rejilla->addWidget(titulo(QStringLiteral("Bancos")), 3, 0);
    rejilla->addWidget(Combo4, 3, 1);
    rejilla->addWidget(Command7, 3, 2);
    rejilla->addWidget(Btn_PVSM, 1, 4);
    rejilla->addWidget(Bton_VCG, 2, 4);
    rejilla->addWidget(Command10, 1, 5);
    rejilla->addWidget(Command11, 2, 5);
    rejilla->addWidget(con(titulo(QStringLiteral("Resumen de Productos Vendidos  por Producto Principal")), "Label1_12"), 3, 4);
    rejilla->addWidget(Text_Busqueda, 3, 5);
    rejilla->setColumnStretch(6, 1);
    auto *pie = new QHBoxLayout;
    pie->addWidget(Command5);
    pie->addStretch();
    pie->addWidget(Command12);
    auto *v = new QVBoxLayout(tab);
    v->addLayout(rejilla);
    v->addWidget(DataGrid2, 1);
    v->addLayout(pie);

    controles::llenarAlEnfocar(Combo2, [](const QString &) { return resumen_caja::nombresUsuarios(); });
    controles::llenarAlEnfocar(
        Combo3,
        [](const QString &) {
            return ListaDe(QStringLiteral("SELECT modo FROM modospagos ORDER BY id_modopago"), QStringLiteral("modo"));
        },
        true);
    controles::llenarAlEnfocar(Combo4, [](const QString &) {
        return ListaDe(QStringLiteral("SELECT banco FROM bancos ORDER BY id_banco"), QStringLiteral("banco"));
    });

    connect(Command3, &QPushButton::clicked, this, seguro([this] { listarPagos(corridas::FiltroPagos::Todos, {}); }));
    connect(Command4, &QPushButton::clicked, this,
            seguro([this] { listarPagos(corridas::FiltroPagos::Vendedor, Combo2->currentText()); }));
    connect(Command6, &QPushButton::clicked, this,
            seguro([this] { listarPagos(corridas::FiltroPagos::Modo, Combo3->currentText()); }));
    connect(Command7, &QPushButton::clicked, this,
            seguro([this] { listarPagos(corridas::FiltroPagos::Banco, Combo4->currentText()); }));
    connect(Bton_VCG, &QPushButton::clicked, this, seguro([this] {
                // A refusal ends the click before any table is emptied, so the previous run stays
                // in the grid and ready to print.
                if (!niveles::permitir(!niveles::esVendedor()))
                    return;
                // The dates and the IVA rate are copied into the function. Printing calls it
                // again, so it repeats this run even if the pickers or the settings have changed
                // since.
                const corridas::Rango r = rango();
                const double porIva = resumen_caja::leerConfiguracion().porIva;
                // a run that stages nothing leaves the print button on the previous report
                correr(
                    3, QStringLiteral("rpt_vcg"), [r, porIva] { return corridas::ventasComprasGastos(r, porIva); }, true);
            }));
    connect(Btn_PVSM, &QPushButton::clicked, this, seguro([this] {
                if (!niveles::permitir(!niveles::esVendedor()))
                    return;
                const corridas::Rango r = rango();
                correr(2, QStringLiteral("rpt_produccionventa"), [r] { return corridas::produccionVenta(r); });
            }));
    connect(Command10, &QPushButton::clicked, this, seguro([this] {
                const corridas::Rango r = rango();
                // A single day is type 5 and a longer range type 4. Both are staged and shown
                // alike; only the report differs, 26 or 25.
                correr(r.desde == r.hasta ? 5 : 4, QStringLiteral("rpt_venta_productos"),
                       [r] { return corridas::productosVendidos(r); });
            }));
    connect(Command11, &QPushButton::clicked, this, seguro([this] {
                const corridas::Rango r = rango();
                correr(6, QStringLiteral("rpt_venta_productos"), [r] { return corridas::productosDetallados(r); });
            }));
    // each keystroke would empty and restage the table: the run waits until typing stops
    connect(Text_Busqueda, &QLineEdit::textChanged, Timer_Busqueda, qOverload<>(&QTimer::start));
    connect(Timer_Busqueda, &QTimer::timeout, this, seguro([this] { procesarBusqueda(); }));
    connect(Command5, &QPushButton::clicked, this, seguro([this] { imprimirCorrida(); }));
    connect(Command12, &QPushButton::clicked, this, [this] { controles::cerrar(this); });
    return tab;
}

corridas::Rango Form_Consulta_VentaDiaria::rango() const
{
    // Values in braces are evaluated left to right, so Desde is demanded before Hasta.
    return {fechaExigida(DTPicker5, QStringLiteral("Desde")), fechaExigida(DTPicker6, QStringLiteral("Hasta"))};
}

// Sets m_pagos before the run because two steps depend on it: the query takes its filter from
// there, and GridPagos decides on the bank column with it. Calling GenerarReportes alone repeats
// the last filter with the current dates.
void Form_Consulta_VentaDiaria::listarPagos(corridas::FiltroPagos filtro, const QString &texto)
{
    m_pagos = {filtro, texto, std::nullopt};
    if (niveles::soloPropios())
        m_pagos.solo = sesion().IdUsuario.toLongLong();
    GenerarReportes();
}

void Form_Consulta_VentaDiaria::GenerarReportes()
{
    const corridas::Rango r = rango();
    // A copy, since the run is kept for printing while m_pagos may change.
    const corridas::Pagos p = m_pagos;
    correr(1, QStringLiteral("rpt_pagos"), [r, p] { return corridas::pagos(r, p); });
}

void Form_Consulta_VentaDiaria::GridPagos()
{
    const auto c = [](const char *campo, const char *titulo) { return controles::centrada(campo, titulo); };
    QList<ModeloRecordset::Columna> columnas{c("nu_factura", " NºFACTURA "), controles::centrada("monto", " MONTO ", true),
                                             c("cedula", " CEDULA "), c("modo", " MODO PAGO"), c("referencia", " REFERENCIA ")};
    // The same condition picks the field in filasPagos and the column below; if they disagreed,
    // the column would name a field the query does not return.
    const bool conBanco = m_pagos.filtro == corridas::FiltroPagos::Banco;
    if (conBanco)
        columnas.append(c("banco", " BANCO "));
    columnas << c("fecha", " FECHA ") << c("correo", " CORREO ") << c("envia", " ENVIA ") << c("usuario", " VENDEDOR ")
             << c("divisa", "divisa");
    m_modelo2->fijar(corridas::filasPagos(conBanco), columnas);
    for (int i = 0; i < m_modelo2->columnCount(); ++i)
        DataGrid2->setColumnHidden(i, false);
}

void Form_Consulta_VentaDiaria::GridPagos2() { GridPagos(); }

void Form_Consulta_VentaDiaria::procesarBusqueda()
{
    // Drops a countdown still pending when the search is called directly, which would otherwise
    // run it twice.
    Timer_Busqueda->stop();
    const corridas::Rango r = rango();
    const QString texto = Text_Busqueda->text();
    const double porIva = resumen_caja::leerConfiguracion().porIva;
    // The run needs only the row count: desglose has already written the total and the quotient
    // into the staged rows.
    correr(7, QStringLiteral("rpt_venta_productos"), [r, texto, porIva] { return corridas::desglose(r, texto, porIva).filas; });
}

// `corrida` returns the number of rows staged and must own copies of its inputs, since
// imprimirCorrida calls it again later. With `dejarTipoSiVacio` an empty run leaves the earlier
// record whole: after a payment listing, an empty type 3 run shows an empty grid, yet the print
// button still prints the payments.
void Form_Consulta_VentaDiaria::correr(int tipo, const QString &tabla, std::function<int()> corrida, bool dejarTipoSiVacio)
{
    int filas = 0;
    {
        // The lock also covers the reading for the grid, so another run cannot replace the rows
        // between staging and showing.
        BloqueoServidor bloqueo(tabla);
        filas = corrida();
        // the grid shows what this run staged, nothing included: never the rows of an earlier run
        mostrarCorrida(tipo);
    }
    // Type, function, table and range text change together; a mix of two runs would print one
    // under the other's report or lock.
    if (filas > 0) {
        TipoReporte = tipo;
        m_corrida = std::move(corrida);
        m_tablaCorrida = tabla;
        m_rangoCorrida = QStringLiteral("Desde %1 hasta %2")
                             .arg(regional::fechaCorta(DTPicker5->date()), regional::fechaCorta(DTPicker6->date()));
    } else if (!dejarTipoSiVacio) {
        // Zero is enough to stop printing: m_corrida still holds the earlier function, but
        // imprimirCorrida tests the type first.
        TipoReporte = 0;
    }
}

// Reads the staged rows back with the columns of their type, so that type must be the one just
// staged: several share rpt_venta_productos and use its columns differently. The field names have
// to match the names or aliases in the corridas queries.
void Form_Consulta_VentaDiaria::mostrarCorrida(int tipo)
{
    const auto c = [](const char *campo, const char *titulo) { return controles::centrada(campo, titulo); };
    const auto m = [](const char *campo, const char *titulo) { return controles::centrada(campo, titulo, true); };
    switch (tipo) {
    // GridPagos unhides its own columns and leaves their widths alone, so the steps after the
    // switch are skipped.
    case 1: GridPagos(); return;
    case 2:
        m_modelo2->fijar(corridas::filasTabla(QStringLiteral("rpt_produccionventa")),
                         {c("fecha", " FECHA "), c("nombre_producto", " PRODUCTO "), c("pvendidos", " VENDIDO "),
                          c("produccion", " PRODUCIDO "), c("eliminados", " MERMA "), c("restante", " EXISTENCIA ")});
        break;
    case 3:
        m_modelo2->fijar(corridas::filasTabla(QStringLiteral("rpt_vcg")),
                         {c("fecha", " FECHA "), m("venta", " VENTAS Bs. "), m("divisa", " VENTAS $ "),
                          m("totalnacional", " GASTOS Bs. "), m("totaldolares", " GASTOS $ "), m("tasadeldia", " TASA "),
                          m("compras", " COMPRAS ")});
        break;
    case 6:
        m_modelo2->fijar(corridas::filasVentaProductos(tipo),
                         {c("fecha", " FECHA "), c("hora", " HORA "), c("cod_producto", " CÓDIGO "),
                          c("nombre_producto", " PRODUCTO "), c("cantidad", " CANTIDAD "), c("tipoproducto", " TIPO ")});
        break;
    case 7:
        m_modelo2->fijar(corridas::filasVentaProductos(tipo),
                         {c("FECHA", " FECHA "), c("PRODUCTO", " PRODUCTO "), c("CANTIDAD", " CANTIDAD "),
                          c("CANTIDAD_REAL", " CANTIDAD REAL ")});
        break;
    default:
        // Types 4 and 5 land here.
        m_modelo2->fijar(corridas::filasVentaProductos(tipo),
                         {c("fecha", " FECHA "), c("cod_producto", " CÓDIGO "), c("nombre_producto", " PRODUCTO "),
                          c("cantidad", " CANTIDAD "), c("restante", " EXISTENCIA ")});
        break;
    }
    for (int i = 0; i < m_modelo2->columnCount(); ++i)
        DataGrid2->setColumnHidden(i, false);
    // the captions and the names whole, not cut to a fixed width
    DataGrid2->resizeColumnsToContents();
}

// Prints from a fresh staging, not from the grid, so the figures can differ from those on screen
// if records have changed meanwhile. The parameters and the report number are set before the
// viewer is shown.
void Form_Consulta_VentaDiaria::imprimirCorrida()
{
    if (TipoReporte == 0 || !m_corrida) {
        noEncontrado();
        return;
    }
    // The staging tables are everyone's: the last run is staged again, and read by the report, under
    // the table's lock, so another user's run in between cannot change what prints.
    BloqueoServidor bloqueo(m_tablaCorrida);
    // Records removed since the first run can leave nothing to print; the viewer is then not
    // opened.
    if (m_corrida() == 0) {
        noEncontrado();
        return;
    }
    // Only type 2 hands over its range text; the other types pass an empty one.
    Form_Reportes::PasarParametros(TipoReporte == 2 ? m_rangoCorrida : QString(), 0);
    sesion().NumeroReporte = kCorridas.value(TipoReporte).reporte;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
    // Clears the range text once the viewer has been shown, so it does not stay behind for a later
    // report.
    Form_Reportes::PasarParametros({}, 0);
}
