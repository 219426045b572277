// The product window's "LISTA" tab: products found by a word or a family and opened in "DATOS" with a
// click, an inventory take of one family, the purchases about to expire, the two inventory reports and,
// behind an access code, two corrections of the whole catalogue.
#include "catalogue/Form_Productos.h"
#include "catalogue/inventario.h"
#include "core/ajustes.h"
#include "core/al_evento.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/datos/lector_aparte.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/ventanas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {
using Columna = ModeloRecordset::Columna;
constexpr Qt::Alignment kCentro = Qt::AlignCenter;
constexpr Qt::Alignment kDerecha = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kIzquierda = Qt::AlignLeft | Qt::AlignVCenter;

// Amounts to the cent by the program's own rule, as the lists show them.
QString centimos(const QVariant &v) { return v.isNull() ? QString() : FormatoNumero(Centimos(v.toDouble()), 2); }

// The two lists run in parallel: anchos[i] is the width of columnas[i]. The columns go to the
// model and the widths to the view, so a column added to one list needs its entry at the same
// place in the other.
struct Disposicion {
    QList<Columna> columnas;
    QList<int> anchos; // twips; 0 hides the column
};

// The argument is a Diseno value cast to int, so the case numbers must stay in step with that
// enum; any number without its own case gets the expiry layout. The order of columns matters too:
// DataGrid1_Click() takes the first one as the product code.
Disposicion disposicion(int cual)
{
    switch (cual) {
    case 0: // word search
        // The seventh column, marca, has no title and width 0, so the model holds it but the view
        // hides it.
        return {{{QStringLiteral("cod_producto"), QStringLiteral(" CODIGO ")},
                 {QStringLiteral("descripcion"), QStringLiteral(" PRODUCTO ")},
                 {QStringLiteral("precio"), QStringLiteral(" PRECIO "), centimos, kCentro},
                 {QStringLiteral("cantidad"), QStringLiteral(" CANT"), {}, kCentro},
                 {QStringLiteral("preciofinal"), QStringLiteral(" PRECIO F. "), centimos, kCentro},
                 {QStringLiteral("costo"), QStringLiteral(" COSTO "), centimos, kCentro},
                 {QStringLiteral("marca"), QString()}},
                {1500, 7000, 1000, 800, 1000, 800, 0}};
    case 1: // family
        return {{{QStringLiteral("cod_producto"), QStringLiteral(" CODIGO ")},
                 {QStringLiteral("descripcion"), QStringLiteral(" PRODUCTO ")},
                 {QStringLiteral("marca"), QStringLiteral(" MARCA ")},
                 {QStringLiteral("costo"), QStringLiteral(" COSTO "), {}, kDerecha},
                 {QStringLiteral("precio"), QStringLiteral(" PRECIO "), centimos, kDerecha},
                 {QStringLiteral("cantidad"), QStringLiteral(" CANT"), {}, kCentro},
                 {QStringLiteral("preciofinal"), QStringLiteral(" PRECIO FINAL "), centimos, kCentro}},
                {1500, 5400, 1200, 1000, 1000, 800, 1450}};
    case 2: // inventory take
        // Two columns are hidden by a width of 0: id_producto at index 0 and costo at index 3. The
        // operator sees the code, the name, the quantity and the total cost.
        return {{{QStringLiteral("id_producto"), QString()},
                 {QStringLiteral("cod_producto"), QStringLiteral(" CODIGO "), {}, kCentro},
                 {QStringLiteral("nombre_producto"), QStringLiteral(" PRODUCTO "), {}, kIzquierda},
                 {QStringLiteral("costo"), QStringLiteral(" COSTO "), {}, kCentro},
                 {QStringLiteral("cantidad"), QStringLiteral(" CANTIDAD "), {}, kCentro},
                 {QStringLiteral("costotal"), QStringLiteral(" COSTO TOTAL "), {}, kCentro}},
                {0, 2000, 5000, 0, 1500, 1500}};
    default: // expiry
        return {{{QStringLiteral("nu_factura"), QString::fromUtf8(" Nº FACTURA ")},
                 {QStringLiteral("fecha_v"), QStringLiteral(" FECHA V. "), formatoFechaGrid},
                 {QStringLiteral("nu_lote"), QString::fromUtf8(" Nº DE LOTE ")}},
                {1500, 2000, 3000}};
    }
}

QPushButton *botonLista(QWidget *padre, const char *nombre, const char *texto)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

// Codes "Corregir" leaves as they were, shown at most this many by name.
constexpr int kCodigosListados = 30;
}

// Must run before conectarLista(), which connects the widgets made here and needs Combo2 to be
// editable already.
void Form_Productos::construirLista()
{
    Text2 = new QLineEdit(Frame2);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAlignment(Qt::AlignCenter);
    QFont letra(QStringLiteral("Times New Roman"));
    letra.setPointSizeF(14.25);
    letra.setBold(true);
    Text2->setFont(letra);
    colorearFondo(Text2, QColor(0x3A, 0xE8, 0xF5));
    Combo2 = new QComboBox(Frame2);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    // Enter on a typed text does not add it to the list, so the search words never turn up among
    // the families on offer.
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->setMinimumWidth(220);
    DataGrid1 = new QTableView(Frame2);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_lista = new ModeloRecordset(DataGrid1);
    m_lectorLista = new LectorAparte(this);
    DataGrid1->setModel(m_lista);
    // the lists are looked at, never edited: an inventory take's counts are entered elsewhere
    prepararGrid(DataGrid1);
    Command1 = botonLista(Frame2, "Command1", "Toma de Inventario");
    Command5 = botonLista(Frame2, "Command5", "Por Vencer");
    Command2 = botonLista(Frame2, "Command2", "Imprimir por Familia");
    Command8 = botonLista(Frame2, "Command8", "Imprimir Inventario");
    Command3 = botonLista(Frame2, "Command3", "Corregir");
    Command6 = botonLista(Frame2, "Command6", "Poner Minuscula");
    Command3->hide();
    Command6->hide();

    auto *g = new QGridLayout(Frame2);
    g->addWidget(new QLabel(QStringLiteral("Busqueda por Palabra"), Frame2), 0, 0);
    g->addWidget(Text2, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Familia"), Frame2), 0, 2, Qt::AlignRight);
    g->addWidget(Combo2, 0, 3);
    g->addWidget(DataGrid1, 1, 0, 1, 4);
    auto *botones = new QHBoxLayout;
    for (QPushButton *b : {Command1, Command5, Command2, Command8})
        botones->addWidget(b);
    // The stretch parts the everyday buttons from the two corrections, which sit at the right edge
    // once Text2_Change() shows them.
    botones->addStretch(1);
    botones->addWidget(Command3);
    botones->addWidget(Command6);
    g->addLayout(botones, 2, 0, 1, 4);
    // Spare width goes to the column of the search box and spare height to the row of the grid;
    // the other cells keep the size they ask for.
    g->setColumnStretch(1, 1);
    g->setRowStretch(1, 1);
}

// Concerns the two typed searches, which read through m_lectorLista. The chosen family, the
// inventory take and the expiry list are filled without it.
bool Form_Productos::leyendoLista() const { return m_lectorLista->esperando(); }

void Form_Productos::conectarLista()
{
    connect(Text2, &QLineEdit::textChanged, this, seguro([this] { Text2_Change(); }));
    new AlEvento(Text2, QEvent::FocusIn, [this] { colorearFondo(Text2, kColorFoco); });
    new AlEvento(Text2, QEvent::FocusOut, [this] { colorearFondo(Text2, Qt::white); });
    // families added elsewhere are offered
    RellenarAlEntrar(Combo2, [] { return inventario::Familias() << QStringLiteral("TODAS"); });
    new AlEvento(Combo2, QEvent::FocusIn, [this] { colorearFondo(Combo2, kColorFoco); });
    // textEdited fires for typing alone, not when the program or a chosen item changes the text.
    // With textChanged, picking a family would also start the "contains" search of Combo2_Change()
    // beside the exact one of Combo2_Click(). lineEdit() is null unless the combo is editable.
    connect(Combo2->lineEdit(), &QLineEdit::textEdited, this, seguro([this] { Combo2_Change(); }));
    // activated is sent even when the user picks the item already selected, so choosing the same
    // family again reads its list afresh.
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, seguro([this](int i) { Combo2_Click(i); }));
    connect(DataGrid1, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { DataGrid1_Click(i.row()); }));
    connect(Command1, &QPushButton::clicked, this, seguro([this] { Command1_Click(); }));
    connect(Command5, &QPushButton::clicked, this, seguro([this] { Command5_Click(); }));
    connect(Command2, &QPushButton::clicked, this, seguro([this] { Command2_Click(); }));
    connect(Command8, &QPushButton::clicked, this, seguro([this] { Command8_Click(); }));
    connect(Command3, &QPushButton::clicked, this, seguro([this] { Command3_Click(); }));
    connect(Command6, &QPushButton::clicked, this, seguro([this] { Command6_Click(); }));
}

// Records which layout is on screen and applies its widths by column index. Call it once the model
// has the matching columns, since hiding and sizing act on whatever column stands at each index.
void Form_Productos::disenar(Diseno d)
{
    m_diseno = d;
    const Disposicion disp = disposicion(int(d));
    for (int i = 0; i < disp.anchos.size(); ++i) {
        // The flag is set both ways because the view keeps it from one list to the next. After a
        // word search column 6 is hidden; the family layout gives index 6 a width of 1450, and
        // this line brings it back.
        DataGrid1->setColumnHidden(i, disp.anchos[i] == 0);
        if (disp.anchos[i] > 0)
            DataGrid1->setColumnWidth(i, controles::tw(disp.anchos[i]));
    }
}

void Form_Productos::Text2_Change()
{
    const QString texto = Text2->text();
    // The mode is read here and captured by value with the text, so the search works with what
    // held when the user typed, whatever changes while it is being read.
    const bool toma = ModoTomaInventario == 1;
    // over a large catalogue the list takes a while: it is read apart and the window keeps answering;
    // a list read for an older text is not shown
    m_lista->fijarPaginadoAparte(
        m_lectorLista,
        [texto, toma](const Consulta &consulta, int d, int c) { return inventario::PorPalabra(texto, toma, d, c, consulta); },
        disposicion(int(Diseno::Palabra)).columnas, [this] { disenar(Diseno::Palabra); });
    // the hidden tools: the whole text, as typed, case and all
    if (texto == ajustes::valor(QStringLiteral("codigo_herramientas"))) {
        // The search above has already been started with the code as its word. This handler only
        // shows the buttons, so they stay when the text changes again.
        Command3->show();
        Command6->show();
    }
}

// Typed text matches families that contain it, since it may be half a word: "TOD" looks for
// families containing "TOD", and only the exact "TODAS", in capitals, asks for all of them.
void Form_Productos::Combo2_Change()
{
    const QString texto = Combo2->currentText();
    const auto como = texto == u"TODAS" ? inventario::Familia::Todas : inventario::Familia::Contiene;
    m_lista->fijarPaginadoAparte(
        m_lectorLista,
        [como, texto](const Consulta &consulta, int d, int c) { return inventario::PorFamilia(como, texto, d, c, consulta); },
        disposicion(int(Diseno::Familia)).columnas, [this] { disenar(Diseno::Familia); });
}

void Form_Productos::Combo2_Click(int indice)
{
    // An index below zero means no item, so there is no family to look for and the list stays.
    if (indice < 0)
        return;
    const QString texto = Combo2->itemText(indice);
    // An item picked from the list is a complete name, so it is matched exactly, unlike the typed
    // text in Combo2_Change().
    const auto como = texto == u"TODAS" ? inventario::Familia::Todas : inventario::Familia::Exacta;
    m_lectorLista->descartar(); // a typed search still being read is not shown over this list
    m_lista->fijarPaginado([como, texto](int d, int c) { return inventario::PorFamilia(como, texto, d, c); },
                           disposicion(int(Diseno::Familia)).columnas);
    disenar(Diseno::Familia);
}

void Form_Productos::DataGrid1_Click(int fila)
{
    // During an inventory take a click opens nothing, whichever list is in the grid.
    if (ModoTomaInventario == 1)
        return;
    // the row's first column is taken as a product code, whatever cell was clicked
    const QString codigo = textoGrid(m_lista->valor(fila, disposicion(int(m_diseno)).columnas.first().campo));
    // The code is looked up again rather than trusting the row, as the list may be older than the
    // catalogue. With no match the user is told and the product in "DATOS" is left alone.
    const auto id = productos::idDeCodigo(codigo);
    if (!id) {
        dialogos::mensaje(QStringLiteral("El número del código no existe"), {}, dialogos::Icono::Informacion);
        return;
    }
    MostrarProducto(*id);
    // The tab is turned before the focus is given, so the code box is on the visible page when it
    // receives it.
    SSTab1->setCurrentIndex(0);
    Text_datos[0]->setFocus(Qt::OtherFocusReason);
}

void Form_Productos::Command1_Click()
{
    // The mode reaches beyond this list: while it is 1, Text2_Change() passes it on to the word
    // search and DataGrid1_Click() ignores clicks.
    ModoTomaInventario = 1;
    const auto familia = inventario::CodigoFamilia(Combo2->currentText());
    if (!familia) {
        dialogos::mensaje(QStringLiteral("Debe seleccionar una familia"), QStringLiteral("Verifique e Intente Nuevamente"),
                          dialogos::Icono::Error);
        return;
    }
    // Copied out of the optional so that the page function holds its own value; a reference to the
    // local would dangle if a page were read after this method returns.
    const qint64 f = *familia;
    m_lectorLista->descartar(); // a typed search still being read is not shown over this list
    m_lista->fijarPaginado([f](int d, int c) { return inventario::TomaInventario(f, d, c); },
                           disposicion(int(Diseno::Toma)).columnas);
    disenar(Diseno::Toma);
}

void Form_Productos::Command5_Click()
{
    // The date is taken once and serves both the test and the page function, so the two agree even
    // if midnight passes in between.
    const QDate hoy = reloj::hoy();
    // With nothing about to expire the grid keeps the list it had, and no message is given.
    if (!inventario::HayPorVencer(hoy))
        return;
    m_lectorLista->descartar(); // a typed search still being read is not shown over this list
    m_lista->fijarPaginado([hoy](int d, int c) { return inventario::PorVencer(hoy, d, c); },
                           disposicion(int(Diseno::Vencer)).columnas);
    disenar(Diseno::Vencer);
}

// Makes the same test as Command5_Click() but only warns; the list and its layout are not touched.
void Form_Productos::AlarmaVencimiento()
{
    if (inventario::HayPorVencer(reloj::hoy()))
        dialogos::mensaje(QStringLiteral("Tiene productos por vencer"), QStringLiteral("Verificación de Productos"),
                          dialogos::Icono::Error);
}

// escenificar fills the shared report table and returns how many rows it put there. It is called
// inside the lock, so callers must leave the filling to it and not do it beforehand. The lock is a
// local object and is let go on the early return as well.
void Form_Productos::reporteInventario(int numero, const std::function<int()> &escenificar)
{
    // the table is shared by every terminal: it is ours from emptying it until the viewer has read it
    BloqueoServidor bloqueo(inventario::kTablaReporte);
    // Zero rows ends it here: no viewer is opened and the session keeps its previous report
    // number.
    if (escenificar() == 0) {
        dialogos::mensaje(QStringLiteral("No se encontro Ningun registro"), QStringLiteral(" Busqueda "),
                          dialogos::Icono::Informacion);
        return;
    }
    // The number is stored before the window is shown, so that it is already in the session when
    // the viewer opens.
    sesion().NumeroReporte = numero;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}

void Form_Productos::Command2_Click()
{
    const QString familia = Combo2->currentText();
    if (familia.isEmpty()) {
        dialogos::mensaje(QStringLiteral("Debe seleccionar una familia"), QStringLiteral("Verifique e intente nuevamente"),
                          dialogos::Icono::Error);
        return;
    }
    // Capturing the local by reference is enough here, because reporteInventario() calls the
    // function before it returns and does not keep it.
    reporteInventario(9, [&familia] { return inventario::EscenificarFamilia(familia); });
}

void Form_Productos::Command8_Click()
{
    // The IVA rate is read at each press, before the table is locked, so a changed setting counts
    // from the next report on.
    const double porIva = LeerConfiguracion().porIva;
    reporteInventario(15, [porIva] { return inventario::EscenificarInventario(porIva); });
}

void Form_Productos::Command3_Click()
{
    const QList<inventario::CodigoIntacto> quedan = inventario::Corregir();
    // When no code was left as it was, the correction ends without any message.
    if (quedan.isEmpty())
        return;
    QStringList lineas;
    for (const auto &q : quedan.mid(0, kCodigosListados))
        lineas << QStringLiteral("%1: %2").arg(q.codigo, q.motivo);
    // With 34 codes left, 30 are named and the last line says "... y 4 más"; with exactly 30 there
    // is no such line.
    if (quedan.size() > kCodigosListados)
        lineas << QStringLiteral("... y %1 más").arg(quedan.size() - kCodigosListados);
    dialogos::mensaje(QStringLiteral("Estos códigos quedaron como estaban:\n") + lineas.join(u'\n'), QStringLiteral("Corregir"),
                      dialogos::Icono::Advertencia);
}

// Runs at the press, with no question before and no message after. The grid is not read again
// here, so its rows may show the earlier text until the next search.
void Form_Productos::Command6_Click() { inventario::PonerMinuscula(); }
