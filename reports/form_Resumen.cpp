/*
 * Builds the sales summary window and runs its three kinds of summary: products sold, sales by
 * customer, and inventory movement. Each button reaches one of three methods, which turns sellers
 * away, drops totals still being read, checks its filter, gets the rows, fills the one grid and
 * opens the report viewer under a number left in the session. Rows come either read page by page,
 * with their totals asked for apart, or from a staging table filled under a server lock. The grid,
 * the total labels and the session's report number are shared, so each run must set them up again
 * before the viewer opens.
 */
#include "reports/form_Resumen.h"
#include "core/selector_fecha.h"
#include "core/al_evento.h"
#include "core/configuracion.h"
#include "core/dinero.h"
#include "core/datos/conexiones.h"
#include "core/datos/lector_aparte.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/reportes/Form_Reportes.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"
#include "reports/controles.h"
#include "reports/informes_reports.h"
#include "documentos/totales.h"
#include "reports/niveles.h"
#include "reports/resumen_caja.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace {

const QString kValidacion = QStringLiteral("VALIDACIÓN DE DATOS");

// Names the widget and hands it back, so that creating it, naming it and keeping its pointer fit
// in one expression.
template <class W> W *con(W *w, const QString &nombre) { return controles::nombrar(w, nombre); }
using controles::centrada;
using controles::noEncontrado;
using controles::selectorFecha;

}

form_Resumen::form_Resumen(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("form_Resumen"));
    setWindowTitle(QStringLiteral("Resumen Ventas"));
    auto *principal = con(new QFrame(this), QStringLiteral("Frame_Principal"));

    // The order of these texts fixes the indices used below: 0 and 1 are the dates, 2 and 3 the
    // captions of the totals, 4 to 6 the captions of the three lists. The list's size, read before
    // the append, gives each label the number of its own index.
    for (const char *t : {"DESDE", "HASTA", "TOTAL VENTA", "TOTAL VENTA $", "VENDEDOR", "FAMILIA", "PRODUCTOS"}) {
        auto *l = con(new QLabel(QString::fromLatin1(t), principal), QStringLiteral("Label1_%1").arg(Label1.size()));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        Label1.append(l);
    }
    for (int i = 0; i < 2; ++i) {
        auto *l = con(new QLabel(principal), QStringLiteral("Label_montos_%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumSize(220, 30);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(12);
        l->setFont(f);
        // A label leaves its background unpainted by default; without this the colour would not
        // show.
        l->setAutoFillBackground(true);
        colorearFondo(l, QColor(0x10, 0x4A, 0x9A));
        // The palette is copied after the background has been coloured, so that setting it back
        // changes the text colour and keeps the rest.
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        Label_montos.append(l);
    }
    // mostrarTotales brings back only the foreign pair, Label1[3] and Label_montos[1], and only
    // when MostrarDivisa is 1.
    Label1[2]->hide();
    Label1[3]->hide();
    Label_montos[1]->hide();

    DTPicker1 = selectorFecha(principal, "DTPicker1");
    DTPicker2 = selectorFecha(principal, "DTPicker2");
    Command2 = con(new QPushButton(QStringLiteral("Por Clientes"), principal), QStringLiteral("Command2"));
    Boton_Procesar = con(new QPushButton(QStringLiteral("Por Productos"), principal), QStringLiteral("Boton_Procesar"));
    Command6 = con(new QPushButton(QStringLiteral("Movimiento de Inventario"), principal), QStringLiteral("Command6"));
    Combo1 = controles::listaInforme(principal, "Combo1", 220);
    Command1 = con(new QPushButton(QStringLiteral("Por Vendedor"), principal), QStringLiteral("Command1"));
    Combo_Familia = controles::listaInforme(principal, "Combo_Familia", 220);
    Command3 = con(new QPushButton(QStringLiteral("Por Familia"), principal), QStringLiteral("Command3"));
    Command7 = con(new QPushButton(QStringLiteral("Movimiento de Invetario"), principal), QStringLiteral("Command7"));
    Combo_Productos = controles::listaInforme(principal, "Combo_Productos", 220);
    Command4 = con(new QPushButton(QStringLiteral("Por Producto"), principal), QStringLiteral("Command4"));
    DataGrid1 = con(new QTableView(principal), QStringLiteral("DataGrid1"));
    // The grid owns the model and the window owns the reader of totals, so neither is deleted by
    // hand.
    m_modelo = new ModeloRecordset(DataGrid1);
    m_totales = new LectorAparte(this);
    DataGrid1->setModel(m_modelo);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->verticalHeader()->hide();
    Command5 = con(new QPushButton(principal), QStringLiteral("Command5"));
    Command5->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Command5->setToolTip(QStringLiteral("Salir"));

    auto *rejilla = new QGridLayout;
    rejilla->addWidget(Label1[0], 0, 0);
    rejilla->addWidget(DTPicker1, 0, 1);
    rejilla->addWidget(Label1[1], 0, 2);
    rejilla->addWidget(DTPicker2, 0, 3);
    rejilla->addWidget(Command2, 0, 4);
    rejilla->addWidget(Boton_Procesar, 0, 5);
    rejilla->addWidget(Command6, 0, 6);
    rejilla->addWidget(Label1[4], 1, 0);
    rejilla->addWidget(Combo1, 1, 1, 1, 3);
    rejilla->addWidget(Command1, 1, 4);
    rejilla->addWidget(Label1[5], 2, 0);
    rejilla->addWidget(Combo_Familia, 2, 1, 1, 3);
    rejilla->addWidget(Command3, 2, 4);
    rejilla->addWidget(Command7, 2, 5);
    rejilla->addWidget(Label1[6], 3, 0);
    rejilla->addWidget(Combo_Productos, 3, 1, 1, 3);
    rejilla->addWidget(Command4, 3, 4);
    // Column 7 holds no widget: it takes the spare width and keeps columns 0 to 6 together on the
    // left.
    rejilla->setColumnStretch(7, 1);
    auto *totales = new QHBoxLayout;
    totales->addWidget(Label1[2]);
    totales->addWidget(Label_montos[0]);
    totales->addWidget(Label1[3]);
    totales->addWidget(Label_montos[1]);
    totales->addStretch();
    totales->addWidget(Command5);
    auto *v = new QVBoxLayout(principal);
    v->addLayout(rejilla);
    v->addWidget(DataGrid1, 1);
    v->addLayout(totales);
    auto *fuera = new QVBoxLayout(this);
    fuera->addWidget(principal);

    // Each list gets a function that supplies its names. Only the products' one uses the text it
    // is given, to narrow the search; the other two ignore it.
    controles::llenarAlEnfocar(Combo1, [](const QString &) { return resumen_caja::nombresUsuarios(); });
    controles::llenarAlEnfocar(
        Combo_Familia, [](const QString &) { return resumen_ventas::nombresFamilias(); }, true);
    controles::llenarAlEnfocar(
        Combo_Productos, [](const QString &t) { return resumen_ventas::nombresProductos(t); }, true);

    using resumen_ventas::PorProducto;
    // Seven buttons share three methods, and the argument says which variant runs. The filter
    // itself is read from its list inside the method, at the moment of the click.
    connect(Boton_Procesar, &QPushButton::clicked, this, seguro([this] { porProductos(PorProducto::Todos); }));
    connect(Command3, &QPushButton::clicked, this, seguro([this] { porProductos(PorProducto::Familia); }));
    connect(Command4, &QPushButton::clicked, this, seguro([this] { porProductos(PorProducto::Producto); }));
    connect(Command2, &QPushButton::clicked, this, seguro([this] { porClientes(false); }));
    connect(Command1, &QPushButton::clicked, this, seguro([this] { porClientes(true); }));
    connect(Command6, &QPushButton::clicked, this, seguro([this] { movimiento(false); }));
    connect(Command7, &QPushButton::clicked, this, seguro([this] { movimiento(true); }));
    connect(Command5, &QPushButton::clicked, this, [this] { controles::cerrar(this); });

    // The window opens on a range of one day, today.
    DTPicker1->setDate(reloj::hoy());
    DTPicker2->setDate(reloj::hoy());
    // Read once, when the window is built, whereas the IVA percentage is read again at each sales
    // summary. Until this assignment the header's 0 stands, which keeps the foreign amounts
    // hidden.
    protegido([this] { MostrarDivisa = resumen_caja::leerConfiguracion().mostrarDivisa ? 1 : 0; });
}

// Reads both pickers at each call. The braces evaluate from left to right, so "Desde" is dealt
// with before "Hasta".
resumen_ventas::Rango form_Resumen::rango() const
{
    return {fechaExigida(DTPicker1, QStringLiteral("Desde")), fechaExigida(DTPicker2, QStringLiteral("Hasta"))};
}

// Serves both ways totals arrive: directly from a staged run in porProductos, or later through the
// callback of pedirTotales.
void form_Resumen::mostrarTotales(const resumen_ventas::Totales &t)
{
    Label_montos[0]->setText(totales::FormatoMoneda(t.local));
    if (MostrarDivisa == 1) {
        Label1[3]->show();
        Label_montos[1]->show();
        Label_montos[1]->setText(totales::FormatoDivisa(t.divisa));
    }
}

// Asks for the totals of a summary read by pages; a seller of 0 means the sales of all sellers.
// The answer arrives after this method has returned.
void form_Resumen::pedirTotales(qint64 vendedor, double porIva)
{
    // Emptied first, so that the amounts of the previous summary do not stand beside the new rows
    // while these are read.
    Label_montos[0]->clear();
    Label_montos[1]->clear();
    // The range is taken from the pickers here and copied into the reading function, which touches
    // no widget: a date changed meanwhile does not alter the query.
    const resumen_ventas::Rango rg = rango();
    m_totales->pedir<resumen_ventas::Totales>(
        [rg, vendedor, porIva](const Consulta &c) { return resumen_ventas::totalesDeVentas(rg, vendedor, porIva, c); },
        [this](resumen_ventas::Totales t) { mostrarTotales(t); }, [](std::exception_ptr e) { mostrarError(e); });
}

void form_Resumen::abrirReporte(int numero)
{
    // The viewer is opened by name and takes no argument, so the number has to be in the session
    // before it is shown.
    sesion().NumeroReporte = numero;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}

// Summary of products: all of them read by pages, or one family's or a single product staged in
// rpt_grafico. Both ways end in the same grid code, through r.filas.
void form_Resumen::porProductos(resumen_ventas::PorProducto tipo)
{
    using resumen_ventas::PorProducto;
    if (!niveles::permitir(!niveles::esVendedor()))
        return;
    m_totales->descartar(); // another summary's totals, still on their way, are not this one's
    resumen_ventas::FiltroProductos f;
    f.tipo = tipo;
    if (tipo == PorProducto::Familia) {
        // The list holds a typed or picked name, and the filter needs its id. An id of 0 means no
        // such family: the run stops before anything is staged and the grid keeps its rows.
        f.familia = resumen_ventas::buscarFamilia(Combo_Familia->currentText());
        if (f.familia == 0) {
            dialogos::mensaje(QStringLiteral("DEBE SELECCIONAR UN FAMILIA"), kValidacion, dialogos::Icono::Error);
            return;
        }
        f.nombreFamilia = Combo_Familia->currentText();
    } else if (tipo == PorProducto::Producto) {
        f.producto = resumen_ventas::buscarProducto(Combo_Productos->currentText());
        if (f.producto.isEmpty()) {
            dialogos::mensaje(QStringLiteral("DEBE SELECCIONAR UN PRODUCTO"), kValidacion, dialogos::Icono::Error);
            return;
        }
    }
    // Every product's is read as shown, its totals apart (as Por Clientes); a family's or one product's
    // is a share of the month, staged whole.
    const double porIva = resumen_caja::leerConfiguracion().porIva;
    // Declared outside the branch that fills it, so the lock lasts to the end of the method and is
    // still held when the viewer opens. It stays empty for all products, which stage nothing here.
    std::optional<BloqueoServidor> bloqueo;
    resumen_ventas::Resultado r;
    resumen_ventas::PorPaginas paginas;
    // Runs however the method is left from here on, after the viewer has been opened or after
    // noEncontrado. A family or a single product has its totals already, from the run itself.
    const auto totales = qScopeGuard([&] {
        if (tipo == PorProducto::Todos)
            pedirTotales(0, porIva);
    });
    if (tipo == PorProducto::Todos) {
        paginas = resumen_ventas::productosPorPaginas(rango(), porIva);
        r.filas = paginas.filas;
    } else {
        bloqueo.emplace(QStringLiteral("rpt_grafico"));
        r = resumen_ventas::productos(rango(), f, porIva);
        mostrarTotales(r.totales);
    }
    // The report of a single product has its own number, 18, and its grid leaves out the price
    // column.
    const bool uno = tipo == PorProducto::Producto;
    // income and prices are what the lines were sold for, in local currency; costs are the catalogue's
    const QString costo = dinero::MonedaCatalogo(ConfiguracionVigente().modoVenta);
    const auto monto = [](const char *campo, const QString &titulo) {
        ModeloRecordset::Columna c = centrada(campo, "", true);
        c.titulo = u' ' + titulo + u' ';
        return c;
    };
    // The hiding below goes by position. The price, present only for all products or a family, is
    // appended last so that indices 0 to 5 mean the same in each variant.
    QList<ModeloRecordset::Columna> columnas{centrada("PRODUCTO", " NOMBRE DEL PRODUCTO "),
                                             centrada(uno ? "cantidad" : "CANTIDAD", " CANTIDAD "),
                                             monto("INGRESO", QStringLiteral("INGRESO ") + dinero::kMonedaLocal),
                                             centrada("DIVISA", " MONTO $ ", true),
                                             monto("COSTO", QStringLiteral("COSTO ") + costo),
                                             monto("COSTOTOTAL", QStringLiteral("COSTO TOTAL ") + costo)};
    if (!uno)
        columnas.append(monto("PRECIO", QStringLiteral("PRECIO ") + dinero::kMonedaLocal));
    // The currency is part of the printed column titles, so the definitions are registered again
    // before the viewer opens; the report then names the same cost currency as the grid.
    registrarProductosVendidos(costo);
    m_modelo->fijarPaginado(r.filas, columnas, resumen_ventas::kFilasPrimeras);
    // Comes after the columns are set, since the indices refer to them: 3 is the foreign amount
    // and 4 the unit cost. With all products and MostrarDivisa at 0, the grid shows product,
    // quantity, income, total cost and price.
    DataGrid1->setColumnHidden(3, MostrarDivisa != 1);
    DataGrid1->setColumnHidden(4, tipo == PorProducto::Todos);
    DataGrid1->setColumnWidth(0, 266);
    // Each way tells an empty result differently: the paged one by its flag, the staged one by its
    // count of rows.
    if (tipo == PorProducto::Todos ? paginas.vacio : r.escenificadas == 0) {
        noEncontrado();
        return;
    }
    // Must precede the opening of the viewer. After a staged run `paginas` was never filled, so
    // what is handed over is its default source and not the one of an earlier run for all
    // products.
    Form_Reportes::PasarOrigen(17, paginas.reporte);
    abrirReporte(uno ? 18 : 17);
}

// Sales by customer and product, of everybody or of the seller picked in Combo1, read by pages
// without staging.
void form_Resumen::porClientes(bool porVendedor)
{
    if (!niveles::permitir(!niveles::esVendedor()))
        return;
    // A 0 has two readings: without porVendedor it means all sellers, with it a name that was not
    // found. The test further down keeps them apart, or an unknown name would list everybody's
    // sales.
    qint64 vendedor = 0;
    if (porVendedor)
        vendedor = resumen_caja::buscarVendedor(Combo1->currentText());
    m_totales->descartar();
    // Read as shown: the first screen and the report's first page need a few customers' lines, and
    // the totals, a read of the whole range, come apart, asked for once the first page is out of the
    // server's way.
    resumen_ventas::PorPaginas r;
    // Empty until a query is about to be made, so for an unknown seller the guard below asks for
    // no totals.
    std::optional<double> porIva;
    const auto totales = qScopeGuard([&] {
        if (porIva)
            pedirTotales(vendedor, *porIva);
    });
    if (porVendedor && vendedor == 0) {
        // a name nobody bears sells nothing
        r.filas = resumen_ventas::sinFilas();
    } else {
        porIva = resumen_caja::leerConfiguracion().porIva;
        r = resumen_ventas::clientesPorPaginas(rango(), vendedor, *porIva);
    }
    m_modelo->fijarPaginado(r.filas,
                            {centrada("cliente", " CLIENTE "), centrada("producto", " NOMBRE DEL PRODUCTO "),
                             centrada("cantidad", " CANTIDAD "), centrada("montobs", " INGRESO ", true),
                             centrada("montods", " MONTO $ ", true)},
                            resumen_ventas::kFilasPrimeras);
    // The foreign amount is column 4 here, not 3 as in the summary of products.
    DataGrid1->setColumnHidden(4, MostrarDivisa != 1);
    DataGrid1->setColumnWidth(0, 166);
    DataGrid1->setColumnWidth(1, 166);
    if (r.vacio) {
        noEncontrado();
        return;
    }
    Form_Reportes::PasarOrigen(13, r.reporte);
    abrirReporte(13);
}

// Purchases against sales of each product in the range, of one family or, with an id of 0, of all.
// It is always staged, and it shows no money totals.
void form_Resumen::movimiento(bool porFamilia)
{
    if (!niveles::permitir(!niveles::esVendedor()))
        return;
    m_totales->descartar(); // another summary's totals, still on their way, are not this one's
    qint64 familia = 0;
    if (porFamilia) {
        familia = resumen_ventas::buscarFamilia(Combo_Familia->currentText());
        if (familia == 0) {
            dialogos::mensaje(QStringLiteral("Debe seleccionar una familia"), QStringLiteral("Verifique e Intente Nuevamente"),
                              dialogos::Icono::Error);
            return;
        }
    }
    // A local of the whole method: the lock on the staging table is taken before the run fills it
    // and is released after abrirReporte returns.
    BloqueoServidor bloqueo(QStringLiteral("rpt_invporperiodo"));
    const resumen_ventas::Resultado r = resumen_ventas::movimiento(rango(), familia, Combo_Familia->currentText());
    m_modelo->fijarPaginado(r.filas,
                            {centrada("cod_producto", " COD PRODUCTO "), centrada("producto", " NOMBRE DEL PRODUCTO  "),
                             centrada("cantidad", " INGRESOS   "), centrada("cantfinal", " CANT VENDIDA  "),
                             centrada("restante", " RESTANTE  ")});
    // The sales summaries hide columns 3 and 4 by position. Here those are the units sold and the
    // remainder, so each column is shown again.
    for (int i = 0; i < m_modelo->columnCount(); ++i)
        DataGrid1->setColumnHidden(i, false);
    DataGrid1->setColumnWidth(1, 266);
    if (r.escenificadas == 0) {
        noEncontrado();
        return;
    }
    abrirReporte(19);
}
