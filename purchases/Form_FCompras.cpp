/*
 * Runs the purchases window: one tab to enter or view a purchase, another to search the purchase
 * book. The lines of the purchase in hand live in a work table behind the compras functions, not
 * in the form, so tomarTrabajo must hold its server lock before they change, and Llenar_datagrip
 * and TOTALIZAR bring the screen back in step afterwards. An article goes from buscarCodigo
 * through the line boxes and Procesar into that table, and Guardar stores it with the header. A
 * stored purchase comes back through recuperar and Mostrar. The book keeps its last filter for
 * printing.
 */
#include "purchases/Form_FCompras.h"
#include "core/controles.h"
#include "core/dinero.h"
#include "core/configuracion.h"
#include "core/editor/busqueda_viva.h"
#include "core/frontera.h"
#include "core/modelo_paginado.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/selector_fecha.h"
#include "core/utilidades.h"
#include "purchases/columnas_grilla.h"
#include "purchases/compras.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {
using E = EditorRegistros;

// Called for the base constructor's argument, when the form has no widgets yet, so it can work
// with constants alone. Each entry of ajustes names a step, a button and the state that button
// takes at that step.
E::Configuracion configuracionVentana()
{
    E::Configuracion c;
    c.titulo = Form_FCompras::kTitulo;
    c.variante = E::Variante::Siete;
    c.ocultos = {E::Boton::Modificar, E::Boton::Buscar};
    c.maximizada = true;
    // a cancelled purchase can be started again, and nothing is left to save or cancel
    c.ajustes = {{E::Paso::Cancelado, E::Boton::Guardar, E::Cambio::Inactivo},
                 {E::Paso::Cancelado, E::Boton::Buscar, E::Cambio::Activo},
                 {E::Paso::Cancelado, E::Boton::Cancelar, E::Cambio::Inactivo}};
    return c;
}

using controles::caja;
using controles::lista;

// The event type is tested before the cast because other events are not QKeyEvent objects. Both
// Enter keys count: Key_Return is the main one, Key_Enter the keypad's.
bool esEnter(QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// The other purchase named in a message: its invoice, its supplier (the code when the name is gone)
// and the control number.
QString conOtra(const QString &texto, const compras::Recuperada &otra)
{
    // The three values go in through a single arg call, so a '%2' that happens to be inside an
    // invoice number or a supplier's name is left as text and not replaced in its turn.
    return texto.arg(otra.nuFactura, otra.proveedor.isEmpty() ? otra.codProveedor : otra.proveedor,
                     compras::NuControli(otra.nuFactura, otra.codProveedor));
}

// Describes a right-aligned column. Without f the column carries an empty std::function, that is,
// no formatter of its own.
ModeloRecordset::Columna derecha(const char *campo, const char *titulo, std::function<QString(const QVariant &)> f = {})
{
    return {QString::fromLatin1(campo), QString::fromLatin1(titulo), std::move(f), Qt::AlignRight | Qt::AlignVCenter};
}
} // namespace

Form_FCompras::Form_FCompras(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_FCompras"));
    // Must run before the rest: it creates the widgets used from here on, and Text_datos holds no
    // boxes until construirDatos has filled it.
    construir();
    fijarCampos({Text_datos.begin(), Text_datos.end()});
    fijarCampoTrasUltimo(Combo1);
    // The steps are compras::Paso, spelled out in full because a plain Paso inside this class
    // means the editor's own steps, such as Paso::Nuevo.
    const std::pair<QToolButton *, compras::Paso> pasos[] = {{boton_first, compras::Paso::Primera},
                                                             {boton_previous, compras::Paso::Previa},
                                                             {boton_next, compras::Paso::Proxima},
                                                             {boton_last, compras::Paso::Ultima}};
    // The capture p = paso copies the step into the lambda, which goes on living after the loop
    // and the array are gone.
    for (const auto &[b, paso] : pasos)
        connect(b, &QToolButton::clicked, this, seguro([this, p = paso] { moverCompra(p); }));
    // The header and line boxes stay locked until Nuevo or recuperar unlocks them. Combo2 is left
    // usable because it picks the catalogue that the word search reads, and that search works
    // without a purchase in hand.
    Bloquear();
    Combo2->setEnabled(true);
    // Enabled by buscarCodigo once an article is found, and disabled again by Procesar after the
    // line is added.
    Boton_Procesar->setEnabled(false);
    // suppliers and conditions added meanwhile are there to pick
    RellenarAlEntrar(Combo1, [] { return compras::NombresProveedores(); });
    RellenarAlEntrar(Combo_condicion, [] { return compras::Condiciones(); });
    RellenarAlEntrar(Combo4, [] { return compras::NombresProveedores(); });
    RellenarAlEntrar(Combo5, [] { return compras::Condiciones(); });
    protegido([this] {
        RellenarLista(Combo_condicion, compras::Condiciones());
        // Set after its list is filled, so that CONTADO is what the box ends up showing. The
        // supplier box below is emptied after its own filling, so a purchase starts with no
        // supplier chosen.
        Combo_condicion->setEditText(QStringLiteral("CONTADO"));
        RellenarLista(Combo1, compras::NombresProveedores());
        vaciar(Combo1);
        // lines left by an earlier window stay in view
        Llenar_datagrip();
    });
}

Form_FCompras::~Form_FCompras() = default;

// ---- layout

void Form_FCompras::construir()
{
    Frame_principal = new QWidget(contenido());
    Frame_principal->setObjectName(QStringLiteral("Frame_principal"));
    TABLAS = new QTabWidget(Frame_principal);
    TABLAS->setObjectName(QStringLiteral("TABLAS"));
    // The order of the tabs counts: recuperar brings index 0 forward to show a purchase. The pages
    // are created without a parent, and addTab makes them the tab widget's.
    TABLAS->addTab(construirDatos(), QStringLiteral("DATOS"));
    TABLAS->addTab(construirListado(), QStringLiteral("LISTADO"));

    auto *marco = new QVBoxLayout(Frame_principal);
    auto *arriba = new QHBoxLayout;
    arriba->addStretch(1);
    arriba->addWidget(barraNavegacion());
    marco->addLayout(arriba);
    marco->addWidget(TABLAS, 1);

    // the frame stands centred across the window's width
    auto *centro = new QHBoxLayout(contenido());
    // Stretches of 1, 8 and 1 give the frame eight tenths of the width: about 800 of 1000 pixels,
    // as far as margins and minimum sizes allow.
    centro->addStretch(1);
    centro->addWidget(Frame_principal, 8);
    centro->addStretch(1);
}

QWidget *Form_FCompras::construirDatos()
{
    auto *hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("Frame1"));

    // The index is the meaning of each box: 0 invoice, 1 control number, 2 debit note, 3 credit
    // note, 4 lot. The labels below and the numbers read in Guardar follow the same order, so a
    // box moved here must move there too.
    Text_datos = crearArreglo<QLineEdit>(QStringLiteral("Text_datos"), 5, hoja);
    Text_datos[0]->setMaxLength(25); // compras.nu_factura
    for (int i = 1; i < 5; ++i)
        Text_datos[i]->setMaxLength(10); // whole numbers
    // Comes after the loop, whose limit of 10 would otherwise win and leave no room for the
    // dashes: ten digits and four dashes make 14.
    Text_datos[1]->setMaxLength(14); // the control number's ten digits, printed in groups joined by dashes
    Combo_condicion = lista(hoja, "Combo_condicion");
    Combo_condicion->lineEdit()->setMaxLength(45);
    DTPicker1 = selectorFecha(hoja, "DTPicker1");
    DTPicker4 = selectorFecha(hoja, "DTPicker4");
    for (QDateEdit *d : {DTPicker1, DTPicker4})
        d->setDate(reloj::hoy());
    Combo1 = lista(hoja, "Combo1");
    Combo1->lineEdit()->setMaxLength(45);
    Combo2 = lista(hoja, "Combo2", {}, false);
    // These texts are also the keys: buscarCodigo, buscarPalabra and Guardar pass the current one
    // to compras::CatalogoDe, so a label changed here alone would no longer match.
    Combo2->addItems({compras::kMateriaPrima, compras::kProductoFinal});
    Combo2->setCurrentText(compras::kProductoFinal);

    auto *cabeza = new QGridLayout;
    // These labels hold characters outside ASCII, hence fromUtf8 in the loop: read as Latin-1, the
    // two bytes of 'º' would show as two characters.
    const char *rotulos[] = {"Nº de Factura:", "Nº de Control:", "Nº Nota Debito", "Nº Nota Crédito", "Nº de Lote"};
    for (int i = 0; i < 5; ++i) {
        cabeza->addWidget(controles::negrita(QString::fromUtf8(rotulos[i]), hoja), i, 0);
        cabeza->addWidget(Text_datos[i], i, 1);
    }
    cabeza->addWidget(controles::negrita(QStringLiteral("Condición:"), hoja), 0, 2);
    cabeza->addWidget(Combo_condicion, 0, 3);
    cabeza->addWidget(controles::negrita(QStringLiteral("Fecha de Compra:"), hoja), 1, 2);
    cabeza->addWidget(DTPicker1, 1, 3);
    cabeza->addWidget(controles::negrita(QStringLiteral("Fecha de Vencimiento"), hoja), 2, 2);
    cabeza->addWidget(DTPicker4, 2, 3);
    cabeza->addWidget(controles::negrita(QStringLiteral("Proveedor:"), hoja), 3, 2);
    cabeza->addWidget(Combo1, 3, 3);
    cabeza->addWidget(controles::negrita(QStringLiteral("Inventario"), hoja), 4, 2);
    cabeza->addWidget(Combo2, 4, 3);
    cabeza->setColumnStretch(1, 1);
    cabeza->setColumnStretch(3, 1);

    // the line in hand
    Text_codigo = caja(hoja, "Text_codigo", 45);
    Text_Producto = caja(hoja, "Text_Producto", 254);
    // The name is not typed: buscarCodigo fills it from the catalogue, and Procesar copies it into
    // the line.
    Text_Producto->setReadOnly(true);
    Text_Precio = caja(hoja, "Text_Precio", 20);
    Text_cantidad = caja(hoja, "Text_cantidad", 10);
    CajaDeNumero(Text_Precio);
    CajaDeNumero(Text_cantidad);
    Combo_exento = lista(hoja, "Combo_exento", {}, false);
    Combo_exento->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    // Index -1 leaves nothing chosen, so the box reads as empty until buscarCodigo proposes NO.
    Combo_exento->setCurrentIndex(-1);
    Boton_Procesar = new QPushButton(QStringLiteral("Procesar"), hoja);
    Boton_Procesar->setObjectName(QStringLiteral("Boton_Procesar"));
    auto *linea = new QGridLayout;
    const char *titulos[] = {"CODIGO DEL PRODUCTO", "PRODUCTO", "COSTO", "CANTIDAD", "EXENTO DE IVA"};
    QWidget *cajas[] = {Text_codigo, Text_Producto, Text_Precio, Text_cantidad, Combo_exento};
    for (int i = 0; i < 5; ++i) {
        linea->addWidget(controles::negrita(QString::fromLatin1(titulos[i]), hoja), 0, i);
        linea->addWidget(cajas[i], 1, i);
    }
    linea->addWidget(Boton_Procesar, 1, 5);
    linea->setColumnStretch(1, 3);

    // word search
    auto *Frame4 = new QGroupBox(hoja);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Text2 = caja(Frame4, "Text2", 100);
    DataGrid2 = grillaDatos(Frame4, QStringLiteral("DataGrid2"));
    m_busqueda = new ModeloPaginado(DataGrid2);
    DataGrid2->setModel(m_busqueda);
    auto *enBusqueda = new QVBoxLayout(Frame4);
    enBusqueda->addWidget(controles::negrita(QStringLiteral("Busqueda por Palabra"), Frame4));
    enBusqueda->addWidget(Text2);
    enBusqueda->addWidget(DataGrid2, 1);

    // lines and totals
    auto *Frame3 = new QGroupBox(hoja);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    DataGrid1 = grillaDatos(Frame3, QStringLiteral("DataGrid1"));
    m_lineas = new ModeloRecordset(DataGrid1);
    DataGrid1->setModel(m_lineas);
    auto boton = [&](const char *nombre, const QString &consejo, QStyle::StandardPixmap icono) {
        auto *b = new QToolButton(Frame3);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(consejo);
        b->setIcon(style()->standardIcon(icono));
        return b;
    };
    BtnEliminarProducto = boton("BtnEliminarProducto", QStringLiteral("Borrar Item"), QStyle::SP_ArrowDown);
    BtnSumarProducto = boton("BtnSumarProducto", QStringLiteral("Sumar Item"), QStyle::SP_ArrowUp);
    Btn_Imprimir = boton("Btn_Imprimir", QStringLiteral("Imprimir Recipe"), QStyle::SP_FileDialogDetailedView);
    // Stays hidden until recuperar brings a stored purchase, the one thing it can print a receipt
    // for.
    Btn_Imprimir->hide();
    label_subtotal = new QLabel(Frame3);
    label_subtotal->setObjectName(QStringLiteral("label_subtotal"));
    Label_iva = new QLabel(Frame3);
    Label_iva->setObjectName(QStringLiteral("Label_iva"));
    Label_total = new QLabel(Frame3);
    Label_total->setObjectName(QStringLiteral("Label_total"));
    auto *botones = new QVBoxLayout;
    botones->addWidget(BtnSumarProducto);
    botones->addWidget(BtnEliminarProducto);
    botones->addWidget(Btn_Imprimir);
    botones->addStretch(1);
    auto *sumas = new QGridLayout;
    const char *rotulosTotales[] = {"SUBTOTAL", "IVA", "TOTAL"};
    QLabel *valores[] = {label_subtotal, Label_iva, Label_total};
    for (int i = 0; i < 3; ++i) {
        sumas->addWidget(controles::negrita(QString::fromLatin1(rotulosTotales[i]), Frame3), i, 0);
        valores[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valores[i]->setMinimumWidth(controles::tw(1800));
        QFont f = valores[i]->font();
        f.setBold(true);
        valores[i]->setFont(f);
        sumas->addWidget(valores[i], i, 1);
    }
    auto *enLineas = new QGridLayout(Frame3);
    enLineas->addWidget(DataGrid1, 0, 0);
    enLineas->addLayout(botones, 0, 1);
    // The totals take the row under the grid and span both columns, so they line up with the right
    // edge of the buttons and not of the grid.
    enLineas->addLayout(sumas, 1, 0, 1, 2, Qt::AlignRight);

    // The search box and the lines share the width two to three: of 1000 pixels, some 400 and 600.
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(Frame4, 2);
    abajo->addWidget(Frame3, 3);
    auto *todo = new QVBoxLayout(hoja);
    todo->addLayout(cabeza);
    todo->addLayout(linea);
    todo->addLayout(abajo, 1);

    // eventFilter compares against these widgets by pointer, so a box that needs a focus colour or
    // an Enter step must be in this list too. Combo4 and Combo5 are registered in
    // construirListado.
    for (QWidget *w : std::initializer_list<QWidget *>{Combo1, Combo_condicion, Combo2, Text_codigo, Text_Precio, Text_cantidad,
                                                       Combo_exento, Text2, DataGrid2})
        w->installEventFilter(this);
    connect(Boton_Procesar, &QPushButton::clicked, this, seguro([this] { Procesar(); }));
    // Runs the search again at every change of the text, not on Enter.
    connect(Text2, &QLineEdit::textChanged, this, seguro([this] { buscarPalabra(); }));
    connect(BtnEliminarProducto, &QToolButton::clicked, this, seguro([this] { eliminarProducto(); }));
    connect(BtnSumarProducto, &QToolButton::clicked, this, seguro([this] { sumarProducto(); }));
    alElegirFila(DataGrid1, this, [this](int fila) { elegirLinea(fila); });
    alElegirFila(DataGrid2, this, [this](int fila) { elegirBusqueda(fila); });
    connect(Btn_Imprimir, &QToolButton::clicked, this, seguro([this] { imprimirRecibo(); }));
    return hoja;
}

QWidget *Form_FCompras::construirListado()
{
    auto *hoja = new QWidget;
    hoja->setObjectName(QStringLiteral("Frame2"));
    DTPicker2 = selectorFecha(hoja, "DTPicker2");
    DTPicker3 = selectorFecha(hoja, "DTPicker3");
    for (QDateEdit *d : {DTPicker2, DTPicker3})
        d->setDate(reloj::hoy());
    Combo4 = lista(hoja, "Combo4");
    Combo5 = lista(hoja, "Combo5");
    for (QComboBox *c : {Combo4, Combo5}) {
        c->lineEdit()->setMaxLength(45);
        c->installEventFilter(this);
    }
    Command_Buscar = new QPushButton(QStringLiteral("Buscar"), hoja);
    Command_Buscar->setObjectName(QStringLiteral("Command_Buscar"));
    Bton_Imp = new QPushButton(QStringLiteral("Imprimir Libro de Compra"), hoja);
    Bton_Imp->setObjectName(QStringLiteral("Bton_Imp"));
    // Shown by buscarLibro once a search has found rows, so there is no printing before a search.
    Bton_Imp->hide();
    BuscarPropietario = new QToolButton(hoja);
    BuscarPropietario->setObjectName(QStringLiteral("Buscar"));
    BuscarPropietario->setToolTip(QStringLiteral("Buscar Propietario"));
    BuscarPropietario->hide();
    DataGrid3 = grillaDatos(hoja, QStringLiteral("DataGrid3"));
    m_libro = new ModeloRecordset(DataGrid3);
    DataGrid3->setModel(m_libro);

    auto *arriba = new QGridLayout;
    arriba->addWidget(controles::negrita(QStringLiteral("Fecha Inicial:"), hoja), 0, 0);
    arriba->addWidget(DTPicker2, 0, 1);
    arriba->addWidget(controles::negrita(QStringLiteral("Fecha Final:"), hoja), 0, 2);
    arriba->addWidget(DTPicker3, 0, 3);
    arriba->addWidget(Command_Buscar, 0, 4);
    arriba->addWidget(Bton_Imp, 0, 6);
    arriba->addWidget(controles::negrita(QStringLiteral("Proveedor:"), hoja), 1, 0);
    arriba->addWidget(Combo4, 1, 1);
    arriba->addWidget(BuscarPropietario, 1, 4);
    arriba->addWidget(controles::negrita(QStringLiteral("Condición:"), hoja), 1, 2);
    arriba->addWidget(Combo5, 1, 3);
    // Column 5 holds nothing and takes the spare width, which pushes the print button in column 6
    // to the right edge.
    arriba->setColumnStretch(5, 1);
    auto *todo = new QVBoxLayout(hoja);
    todo->addLayout(arriba);
    todo->addWidget(DataGrid3, 1);

    connect(Command_Buscar, &QPushButton::clicked, this, seguro([this] { buscarLibro(); }));
    connect(Bton_Imp, &QPushButton::clicked, this, seguro([this] { imprimirLibro(); }));
    alElegirFila(DataGrid3, this, [this](int fila) { elegirCompra(fila); });
    return hoja;
}

// ---- keys and colours

bool Form_FCompras::eventFilter(QObject *objeto, QEvent *evento)
{
    // Gives null for an object that is not a widget; the comparisons below then match nothing and
    // the event goes on to the base class.
    auto *w = qobject_cast<QWidget *>(objeto);
    const QEvent::Type t = evento->type();
    // Focus events are used to colour the box and are not consumed: they fall through to the base
    // class at the end, as the widget still needs them.
    if (t == QEvent::FocusIn) {
        if (w == Combo1) {
            colorearFondo(Combo1, kColorFoco);
        } else if (w == Combo_condicion) {
            colorearFondo(Combo_condicion, kColorRequerido);
        } else if (w == Combo2) {
            colorearFondo(Combo2, kColorRequerido);
        } else if (w == Combo4) {
            colorearFondo(Combo4, kColorRequerido);
        } else if (w == Combo5) {
            colorearFondo(Combo5, kColorRequerido);
        } else if (w == Text_codigo) {
            colorearFondo(Text_codigo, kColorFoco);
            // Coming back to the code box, the place where the next line starts, also brings the
            // totals up to date from the work table.
            protegido([this] { TOTALIZAR(); });
        } else if (w == Text2) {
            colorearFondo(Text2, kColorFoco);
        } else if (w == DataGrid2) {
            // Entering the results grid with a row already current picks that row at once.
            // elegirBusqueda then moves the focus to Text_codigo, so the grid does not keep it.
            const QModelIndex i = DataGrid2->currentIndex();
            if (i.isValid())
                protegido([this, i] { elegirBusqueda(i.row()); });
        }
    } else if (t == QEvent::FocusOut) {
        // the condition stays yellow once visited
        if (w == Combo1 || w == Combo2 || w == Combo4 || w == Combo5 || w == Text_codigo || w == Text2)
            colorearFondo(w, Qt::white);
    } else if (esEnter(evento)) {
        // Enter walks the line in hand: the code is looked up, which leads to the cost, then come
        // the quantity, the exemption and the Procesar button. Returning true consumes the key, so
        // neither the box nor the base class acts on it a second time.
        if (w == Text_codigo) {
            protegido([this] { buscarCodigo(); });
            return true;
        }
        if (w == Text_Precio) {
            enfocarYSeleccionar(Text_cantidad);
            return true;
        }
        if (w == Text_cantidad) {
            Combo_exento->setFocus();
            return true;
        }
        if (w == Combo_exento) {
            Boton_Procesar->setFocus();
            return true;
        }
    }
    // What was not consumed above, the other keys included, gets the base editor's own handling.
    return EditorRegistros::eventFilter(objeto, evento);
}

// ---- the work table

bool Form_FCompras::tomarTrabajo()
{
    // A lock already held is kept, so any step that changes the lines may call this again without
    // first asking who took it.
    if (m_trabajo)
        return true;
    try {
        // kOtroUsuario is given as the error text for a lock that is taken, and the handler below
        // knows that case by this same text. The two must stay the same constant.
        m_trabajo = std::make_unique<BloqueoServidor>(compras::kBloqueoTrabajo, QString::fromLatin1(conexiones::cnLocal2), 0,
                                                      kOtroUsuario);
    } catch (const ErrorBD &e) {
        // Another user holding the table is an ordinary answer: a message and false. A different
        // database error is thrown on, so the caller does not mistake it for a busy table.
        if (e.mensaje() != kOtroUsuario)
            throw;
        dialogos::mensaje(kOtroUsuario, kTitulo, dialogos::Icono::Informacion);
        return false;
    }
    return true;
}

// Does no harm when nothing is held. The lines stay in the work table; what ends is this window's
// claim on it.
void Form_FCompras::soltarTrabajo() { m_trabajo.reset(); }

void Form_FCompras::closeEvent(QCloseEvent *e)
{
    // The base class decides first whether the window may close. If it ignores the event the
    // window stays open, and it keeps the lock along with the purchase in hand.
    EditorRegistros::closeEvent(e);
    if (e->isAccepted())
        soltarTrabajo();
}

// Asked of the configuration at each call and not kept in the form, so totals, saving and the
// receipt all get the rate from one place.
double Form_FCompras::porcentajeIva() const { return LeerConfiguracion().porIva; }

// ---- procedures

void Form_FCompras::Llenar_datagrip()
{
    // Reads the lines afresh from the work table. The order of the columns matters to the code
    // below, which hides and sizes them by index: 0 is id_tc, 1 the product, 2 to 4 the figures.
    m_lineas->fijar(compras::Lineas(),
                    {derecha("id_tc", ""), derecha("producto", " PRODUCTO "), derecha("costo", " PRECIO ", formatoMontoGrid),
                     derecha("cantidad", " CANT "), derecha("subtotal", " SUBTOTAL ", formatoMontoGrid)});
    // The id is hidden from view but stays in the model, where elegirLinea reads it to know which
    // line a row stands for.
    DataGrid1->setColumnHidden(0, true);
    const int anchos[] = {0, 4200, 800, 600, 1000};
    for (int i = 2; i < 5; ++i)
        DataGrid1->setColumnWidth(i, controles::tw(anchos[i]) + 24);
    // the name takes what the figures leave
    DataGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

// Works from the stored lines and not from the grid, so it is right only after a change has
// reached the work table. The labels are in the foreign currency's format.
void Form_FCompras::TOTALIZAR()
{
    const totales::Totales t = compras::Totalizar(porcentajeIva());
    label_subtotal->setText(totales::FormatoDivisa(t.subtotal));
    Label_iva->setText(totales::FormatoDivisa(t.iva));
    Label_total->setText(totales::FormatoDivisa(t.total));
}

// Empties the line in hand without touching which boxes are enabled; Procesar and buscarCodigo see
// to that.
void Form_FCompras::vaciarLinea()
{
    Text_codigo->clear();
    Text_Producto->clear();
    Text_Precio->clear();
    Text_cantidad->clear();
    Combo_exento->setCurrentIndex(-1);
}

// Clears what is typed, not the work table: the grid and the totals keep their old content until
// the caller runs Llenar_datagrip and TOTALIZAR, as Nuevo, Mostrar and Guardar do.
void Form_FCompras::Limpiar()
{
    EditorRegistros::Limpiar();
    vaciar(Combo1);
    // The dates of the book's search go back to today as well. The search already made is not
    // affected, since its filter is kept apart in m_filtro.
    for (QDateEdit *d : {DTPicker1, DTPicker4, DTPicker2, DTPicker3})
        d->setDate(reloj::hoy());
    vaciarLinea();
}

// Leaves Combo2 and Text2 out, so the word search still works while the purchase is locked.
void Form_FCompras::Bloquear()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Combo1, DTPicker1, DTPicker4, Combo_condicion, Text_codigo, Text_Producto,
                                                       Text_Precio, Text_cantidad, Combo_exento})
        w->setEnabled(false);
    for (QLineEdit *t : Text_datos)
        t->setEnabled(false);
}

// Boton_Procesar is not among these: unlocking the form is not enough to add a line, an article
// must be found first.
void Form_FCompras::Desbloqueo()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Combo1, DTPicker1, DTPicker4, Combo_condicion, Text_codigo, Text_Producto,
                                                       Text_Precio, Text_cantidad, Combo_exento, Combo2})
        w->setEnabled(true);
    for (QLineEdit *t : Text_datos)
        t->setEnabled(true);
}

// The lock comes before anything else: if another user holds the work table, the form stays just
// as it was. Only with it held may VaciarLineas delete the lines, and the grid and totals are read
// again after that.
void Form_FCompras::Nuevo()
{
    if (!tomarTrabajo())
        return;
    aplicar(Paso::Nuevo);
    Desbloqueo();
    Limpiar();
    compras::VaciarLineas();
    Llenar_datagrip();
    TOTALIZAR();
    Text_datos[0]->setFocus();
}

// Gives the work table back without deleting its lines here. Nuevo empties them later, and
// recuperar asks before putting a stored purchase in the place of unsaved ones.
void Form_FCompras::Cancelar()
{
    aplicar(Paso::Cancelado);
    Limpiar();
    soltarTrabajo();
}

// Looks the typed code up in the catalogue that Combo2 selects and fills the line in hand from it.
// An empty code does nothing, so Enter in an empty box leaves the line as it is.
void Form_FCompras::buscarCodigo()
{
    const QString codigo = Text_codigo->text();
    if (codigo.isEmpty())
        return;
    const auto articulo = compras::BuscarArticulo(compras::CatalogoDe(Combo2->currentText()), codigo);
    // An article without a name counts as not found. The boxes filled from an earlier article are
    // emptied, while the code stays so that it can be corrected.
    if (!articulo || articulo->nombre.isEmpty()) {
        Text_Producto->clear();
        Text_Precio->clear();
        Text_cantidad->clear();
        Combo_exento->setCurrentIndex(-1);
        return;
    }
    Text_Producto->setText(articulo->nombre);
    // The cost is a proposal, shown with the format's 6 decimals; the focus ends on it, selected,
    // so typing replaces it.
    Text_Precio->setText(FormatoNumero(articulo->costo, 6));
    // Procesar disables the quantity after each line, so it has to be enabled again here for the
    // next one.
    Text_cantidad->setEnabled(true);
    Text_cantidad->setText(QStringLiteral("1"));
    Combo_exento->setCurrentText(QStringLiteral("NO"));
    Boton_Procesar->setEnabled(true);
    enfocarYSeleccionar(Text_Precio);
}

void Form_FCompras::buscarPalabra()
{
    // The model gets a new query each time, so titles and widths are set again after it. The three
    // entries follow the order of the query's columns: code, name, cost.
    m_busqueda->fijar(compras::ConsultaPalabra(compras::CatalogoDe(Combo2->currentText()), Text2->text()));
    const char *titulos[] = {" CODIGO ", " NOMBRE ", " COSTO "};
    const int anchos[] = {800, 3800, 1200};
    for (int i = 0; i < 3; ++i) {
        m_busqueda->fijarTitulo(i, QString::fromLatin1(titulos[i]));
        DataGrid2->setColumnWidth(i, controles::tw(anchos[i]));
    }
}

void Form_FCompras::elegirBusqueda(int fila)
{
    const QStringList &columnas = m_busqueda->columnas();
    // Covers a grid that has not been searched yet, with no columns, and a row that is no longer
    // among the results.
    if (columnas.isEmpty() || fila < 0 || fila >= m_busqueda->rowCount())
        return;
    // Only the code is copied, from the query's first column. The article itself is looked up when
    // Enter is pressed in Text_codigo, where the focus goes now.
    Text_codigo->setText(m_busqueda->valor(fila, columnas.first()).toString());
    Text_codigo->setFocus();
}

// Checks the line in hand, adds it to the work table and makes the form ready for the next one.
// Each failed check shows its message and returns before anything is written, leaving what was
// typed in place.
void Form_FCompras::Procesar()
{
    if (Text_Precio->text().trimmed().isEmpty()) {
        dialogos::mensaje(kSinCosto, kTituloProcesar, dialogos::Icono::Error);
        return;
    }
    // a cost keeps the decimals its column holds; a unit count is a whole number of at least one
    const NumeroTecleado costo = LeerTecleado(Text_Precio->text(), rango::NoNegativo);
    if (!costo.ok()) {
        dialogos::mensaje(MensajeNumero(costo, QStringLiteral("COSTO"), rango::NoNegativo), kTituloProcesar,
                          dialogos::Icono::Error);
        return;
    }
    // The upper bound is the largest 32-bit signed integer, which a double holds exactly. With
    // these limits 1 passes, while 0 falls under the lower bound.
    constexpr RangoNumero kUnidades{1, 2147483647.0, true};
    const NumeroTecleado cantidad = LeerTecleado(Text_cantidad->text(), kUnidades);
    if (!cantidad.ok()) {
        // A quantity with decimals, such as a half, has its own message; the other failures are
        // worded by MensajeNumero from the same range that was checked.
        dialogos::mensaje(cantidad.fallo == FalloNumero::NoEsEntero
                              ? kCantidadEntera
                              : MensajeNumero(cantidad, QStringLiteral("CANTIDAD"), kUnidades),
                          kTituloProcesar, dialogos::Icono::Error);
        return;
    }
    if (Combo1->currentText().isEmpty()) {
        dialogos::mensaje(kSinProveedor, kTituloVerificar, dialogos::Icono::Error);
        return;
    }
    // Asked for after the checks, so a line that is refused for its content does not reserve the
    // work table.
    if (!tomarTrabajo())
        return;
    compras::Linea l;
    l.nuFactura = Text_datos[0]->text().trimmed();
    l.codProveedor = compras::CodigoProveedor(Combo1->currentText()).value_or(QString());
    l.codProducto = Text_codigo->text();
    l.producto = Text_Producto->text();
    l.costo = costo.valor;
    // The conversion loses nothing: the range above let through whole numbers up to 2147483647.
    l.cantidad = qint64(cantidad.valor);
    l.exento = Combo_exento->currentText();
    compras::AgregarLinea(l);
    Llenar_datagrip();
    vaciarLinea();
    Text_codigo->setFocus();
    // Giving the focus to Text_codigo totals too, through eventFilter, but a focus event does not
    // come at once when the window is not active. This call makes sure of the new figures.
    TOTALIZAR();
    // Both wait for the next article: buscarCodigo enables them again when it finds one.
    Boton_Procesar->setEnabled(false);
    Text_cantidad->setEnabled(false);
}

void Form_FCompras::elegirLinea(int fila)
{
    // the picked row's own line, whichever cell was clicked
    IdLineaSeleccionada = m_lineas->valor(fila, QStringLiteral("id_tc")).toLongLong();
}

void Form_FCompras::eliminarProducto()
{
    // An id of 0 means no line has been picked, which is also what elegirLinea stores for a value
    // that is no number. The lock is asked for last, so a click with nothing picked does not take
    // it.
    if (IdLineaSeleccionada <= 0 || !tomarTrabajo())
        return;
    // Takes one unit off and not the whole line: a line of 3 needs more than one click. When
    // nothing was changed the screen is left as it is.
    if (!compras::RestarUnidad(IdLineaSeleccionada))
        return;
    Llenar_datagrip();
    TOTALIZAR();
}

// The counterpart of eliminarProducto: one more unit for the picked line. The picked id is kept,
// so repeated clicks go on adding to the same line without picking it again.
void Form_FCompras::sumarProducto()
{
    if (IdLineaSeleccionada <= 0 || !tomarTrabajo())
        return;
    if (!compras::SumarUnidad(IdLineaSeleccionada))
        return;
    Llenar_datagrip();
    TOTALIZAR();
}

// Goes from the cheap checks on the form to those that ask the database, then takes the lock,
// fills the header and stores it with the lines. An early return keeps the form and the lines for
// another try; only a purchase that was stored clears them.
void Form_FCompras::Guardar()
{
    const QString inventario = Combo2->currentText();
    const QString condicion = Combo_condicion->currentText();
    const QString proveedor = Combo1->currentText();
    if (inventario.isEmpty()) {
        dialogos::mensaje(kSinInventario, kTituloGuardar, dialogos::Icono::Error);
        return;
    }
    if (condicion.isEmpty()) {
        dialogos::mensaje(kSinCondicion, kTituloGuardar, dialogos::Icono::Error);
        return;
    }
    if (proveedor.isEmpty()) {
        dialogos::mensaje(kSinProveedorGuardar, kTituloGuardar, dialogos::Icono::Error);
        return;
    }
    // a name that is no supplier would store a purchase no book lists
    const auto codProveedor = compras::CodigoProveedor(proveedor);
    if (!codProveedor) {
        dialogos::mensaje(kSinProveedorGuardar, kTituloGuardar, dialogos::Icono::Error);
        return;
    }
    const QString factura = Text_datos[0]->text().trimmed();
    // The same invoice number may come from two suppliers: a duplicate is the pair of invoice and
    // supplier code, which is why the code is resolved first.
    if (compras::Existe(factura, *codProveedor)) {
        dialogos::mensaje(kDuplicada, textosEditor::TituloInformacion, dialogos::Icono::Error);
        return;
    }
    // A different purchase can still give the same control number, which is derived from invoice
    // and supplier. The message names that purchase so the user can find it.
    if (const auto otra = compras::ConControl(factura, *codProveedor)) {
        dialogos::mensaje(conOtra(kControlUsado, *otra), textosEditor::TituloInformacion, dialogos::Icono::Error);
        return;
    }
    const auto idCondicion = compras::IdCondicion(condicion);
    if (!idCondicion) {
        dialogos::mensaje(kSinCondicion, kTituloGuardar, dialogos::Icono::Error);
        return;
    }
    // An empty invoice number is refused here, with its box given as the one to fill in.
    if (!exigir({{!factura.isEmpty(), Text_datos[0]}}))
        return;
    // the document numbers of the header are whole numbers of their int columns
    qint64 numeros[5] = {};
    const char *const rotulos[5] = {"", "Nº de Control", "Nº Nota Debito", "Nº Nota Crédito", "Nº de Lote"};
    // Starts at 1 because box 0 is the invoice, kept as text. Only the control number is first
    // reduced to its digits, as it may be typed with dashes; the other three are read as they
    // stand.
    for (int i = 1; i < 5; ++i) {
        const QString texto = i == 1 ? compras::CifrasDeControl(Text_datos[i]->text()) : Text_datos[i]->text();
        const std::optional<double> n = LeerCaja(texto, QString::fromUtf8(rotulos[i]), rango::EnteroNoNegativo);
        if (!n) {
            // The box at fault gets the focus with its content selected, so the next key typed
            // replaces it.
            Text_datos[i]->setFocus(Qt::OtherFocusReason);
            Text_datos[i]->selectAll();
            return;
        }
        numeros[i] = qint64(*n);
    }
    // The lock may already be held from Nuevo or Procesar. It is asked for here as well because
    // the lines in view can come from an earlier window, saved without either step.
    if (!tomarTrabajo())
        return;

    compras::Cabecera c;
    c.nuFactura = factura;
    c.codProveedor = *codProveedor;
    c.fecha = fechaExigida(DTPicker1, QStringLiteral("Fecha"));
    c.idCondicion = *idCondicion;
    c.nuControl = numeros[1];
    c.nuDebito = numeros[2];
    c.nuCredito = numeros[3];
    c.nuLote = numeros[4];
    c.fechaVencimiento = fechaExigida(DTPicker4, QStringLiteral("Fecha de Vencimiento"));
    compras::Resultado r;
    try {
        r = compras::Guardar(c, compras::CatalogoDe(inventario), porcentajeIva());
    } catch (const std::exception &) {
        // rolled back whole: the lines wait in the work table for another try
        avisar(configuracion().falloGuardar);
        return;
    }
    // Looked at although Existe found nothing above: another terminal may have stored the same
    // invoice between that check and the saving.
    if (r == compras::Resultado::Duplicada) {
        dialogos::mensaje(kDuplicada, textosEditor::TituloInformacion, dialogos::Icono::Error);
        return;
    }
    if (r == compras::Resultado::ControlUsado) {
        // stored by another terminal since the check above
        const auto otra = compras::ConControl(c.nuFactura, c.codProveedor);
        dialogos::mensaje(otra ? conOtra(kControlUsado, *otra) : kDuplicada, textosEditor::TituloInformacion,
                          dialogos::Icono::Error);
        return;
    }
    avisar(configuracion().guardado);
    // The inputs are cleared first, then grid and totals are read from the work table, and the
    // lock goes last so that nobody else's lines can get in between.
    Limpiar();
    Llenar_datagrip();
    TOTALIZAR();
    aplicar(Paso::Guardado);
    soltarTrabajo();
}

// ---- stored purchases

void Form_FCompras::recuperar(qint64 idCompra)
{
    // The purchase may be gone since the list was read. Finding out first means the lines in hand
    // are not given up for nothing.
    if (!compras::LeerCompra(idCompra)) {
        dialogos::mensaje(kNoExiste, {}, dialogos::Icono::Informacion);
        return;
    }
    // the work table is about to hold the stored purchase: lines typed and not saved go only if the user says so
    if (!hayRegistroMostrado() && compras::Lineas().RecordCount() > 0
        && !dialogos::pregunta(kDescartarLineas, kTitulo, dialogos::Icono::Pregunta))
        return;
    // Comes after the question, so a user who answers no does not end up holding the work table.
    // If another user holds it, the form still shows what it did.
    if (!tomarTrabajo())
        return;
    Botones_Libres();
    Desbloqueo();
    // Set before Mostrar, which takes no argument and reads the purchase to show from here;
    // moverCompra and the receipt use it later.
    m_idCompra = idCompra;
    Mostrar();
    Btn_Imprimir->show();
    Btn_Imprimir->setEnabled(true);
    TABLAS->setCurrentIndex(0);
}

void Form_FCompras::Mostrar()
{
    // Goes before the values are set, since it would wipe them, and also leaves no trace of the
    // purchase shown before.
    Limpiar();
    Botones_Libres();
    // Besides returning the header, this puts the purchase's lines in the work table, so the lock
    // must be held by now and the grid is read only afterwards.
    const auto c = compras::Recuperar(m_idCompra);
    if (!c)
        return;
    Text_datos[0]->setText(c->nuFactura);
    Combo1->setEditText(c->proveedor);
    DTPicker1->setDate(c->fecha);
    Combo_condicion->setEditText(c->condicion);
    Llenar_datagrip();
    TOTALIZAR();
    fijarMostrado(c->idCompra);
}

void Form_FCompras::elegirCompra(int fila)
{
    // the picked row's own purchase, whichever cell was clicked
    const QVariant id = m_libro->valor(fila, QStringLiteral("id_compra"));
    if (!id.isNull())
        recuperar(id.toLongLong());
}

void Form_FCompras::moverCompra(compras::Paso paso)
{
    // With no purchase opened yet there is no neighbour to look for, so next starts at the first
    // and previous at the last. With purchase 7 open, the step is passed on unchanged together
    // with the 7.
    const bool hay = m_idCompra > 0;
    if (!hay && paso == compras::Paso::Proxima)
        paso = compras::Paso::Primera;
    else if (!hay && paso == compras::Paso::Previa)
        paso = compras::Paso::Ultima;
    // past either end the purchase shown stays
    if (const auto id = compras::Vecina(m_idCompra, paso))
        recuperar(*id);
}

void Form_FCompras::imprimirRecibo()
{
    // alTerminar disables the button once the purchase is deleted, so its state also tells whether
    // m_idCompra still has a receipt.
    if (Btn_Imprimir->isEnabled())
        compras::ImprimirRecibo(m_idCompra, porcentajeIva());
}

bool Form_FCompras::comprobar(Operacion op)
{
    // Only a deletion has something to check here; the other operations go ahead.
    if (op != Operacion::Eliminar)
        return true;
    // If the lines cannot be told apart from another purchase's, that purchase comes back, the
    // message names it and false stops the deletion.
    const auto otra = compras::LineasConfundidas(claveMostrada().toLongLong());
    if (!otra)
        return true;
    dialogos::mensaje(conOtra(kLineasConfundidas, *otra), textosEditor::TituloInformacion, dialogos::Icono::Error);
    return false;
}

qint64 Form_FCompras::borrar() { return compras::Eliminar(claveMostrada().toLongLong()); }

// After a deletion the work table still holds the lines that recuperar put there. They are emptied
// before the grid and totals are read again, or the deleted purchase would stay in view.
void Form_FCompras::alTerminar(Operacion op)
{
    if (op != Operacion::Eliminar)
        return;
    // the lines in hand were the deleted purchase's, and it has no receipt left to print
    compras::VaciarLineas();
    Llenar_datagrip();
    TOTALIZAR();
    Btn_Imprimir->setEnabled(false);
}

void Form_FCompras::buscarLibro()
{
    // Kept in the form, and not just passed on, because imprimirLibro prints from it later, even
    // if the dates or lists have been changed since.
    m_filtro = {fechaExigida(DTPicker2, QStringLiteral("Desde")), fechaExigida(DTPicker3, QStringLiteral("Hasta")),
                Combo4->currentText(), Combo5->currentText()};
    m_hayBusqueda = true;
    const Recordset rs = libros::BuscarCompras(m_filtro);
    // The lambda is run on the spot and its result is the list of columns, so holding rs by
    // reference is fine: it does not outlive this call.
    m_libro->fijar(rs, [&rs] {
        // headers in words; the amounts in foreign currency, as this window totals a purchase
        const QString moneda = u' ' + dinero::kMonedaDivisa;
        const QHash<QString, QString> titulos = {
            {QStringLiteral("No_FACTURA"), QStringLiteral("Nº Factura")},
            {QStringLiteral("PROVEEDOR"), QStringLiteral("Proveedor")},
            {QStringLiteral("RIF"), QStringLiteral("RIF")},
            {QStringLiteral("FECHA"), QStringLiteral("Fecha")},
            {QStringLiteral("CONDICION"), QStringLiteral("Condición")},
            {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal") + moneda},
            {QStringLiteral("IVA"), QStringLiteral("IVA") + moneda},
            {QStringLiteral("TOTAL"), QStringLiteral("Total") + moneda},
            {QStringLiteral("ALICUOTA"), QStringLiteral("Alícuota %")},
            {QStringLiteral("BASE_IMPONIBLE"), QStringLiteral("Base Imponible") + moneda},
            {QStringLiteral("No_DEBITO"), QStringLiteral("Nº Nota Débito")},
            {QStringLiteral("No_CREDITO"), QStringLiteral("Nº Nota Crédito")},
            {QStringLiteral("No_CONTROL"), QStringLiteral("Nº Control")},
        };
        // A rate that is null shows as an empty cell and not as 0.
        const auto numero = [](const QVariant &v) { return v.isNull() ? QString() : FormatoNumero(v.toDouble(), 2); };
        QList<ModeloRecordset::Columna> c;
        for (const QString &col : rs.columnas()) {
            const bool monto = col == u"SUBTOTAL" || col == u"IVA" || col == u"TOTAL" || col == u"BASE_IMPONIBLE";
            // The first match decides: TOTAL is an amount and gets formatoMontoGrid, FECHA the
            // date format, ALICUOTA two decimals. PROVEEDOR matches none and gets an empty
            // function, that is, no formatter.
            const std::function<QString(const QVariant &)> formato = monto ? formatoMontoGrid
                : col == u"FECHA"                                          ? formatoFechaGrid
                : col == u"ALICUOTA"                                       ? numero
                                                                           : std::function<QString(const QVariant &)>{};
            // A column without an entry in titulos keeps its own name as the header, so one added
            // to the query still shows up. Amounts and the rate are aligned right, the rest left.
            c.append({col, titulos.value(col, col), formato,
                      monto || col == u"ALICUOTA" ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter});
        }
        return c;
    }());
    // Hidden columns are still in the model: elegirCompra reads id_compra from the picked row to
    // open the purchase.
    for (int i = 0; i < rs.columnas().size(); ++i)
        DataGrid3->setColumnHidden(i, rs.columnas().at(i) == u"id_compra" || rs.columnas().at(i) == u"nu_controli");
    // every header and every figure whole
    AjustarColumnas(DataGrid3);
    // Stages the rows with the very filter just shown, so the book to print and the list on screen
    // come from the same search.
    libros::PrepararComprasBloqueado(m_filtro, libros::EmpresaDeSesion());
    if (rs.RecordCount() == 0)
        dialogos::mensaje(kSinRegistros, kTituloBusqueda, dialogos::Icono::Informacion);
    else
        Bton_Imp->show();
}

void Form_FCompras::imprimirLibro()
{
    // the staging table is everyone's: what prints is this window's own last search, staged again now
    if (m_hayBusqueda)
        libros::ImprimirCompras(m_filtro, libros::EmpresaDeSesion());
}
