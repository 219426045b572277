/*
 * Looks up one product and shows its prices, stock, location and picture. Both tabs end in
 * mostrar(): the quick tab calls it with the code in the box when Enter is pressed, the advanced
 * tab with the code of the clicked row. The advanced list starts with every product; typing a word
 * or picking a family gives the model another page function over the same columns. Word and family
 * do not combine, so the last one used decides what is listed.
 */
#include "catalogue/Form_consultaprecio.h"
#include "catalogue/consulta_precio.h"
#include "core/controles.h"
#include "core/dialogos.h"
#include "core/fotos.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/utilidades.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace {
// The value at the right holds its bytes in blue, green, red order, so F8 D8 A9 there becomes A9,
// D8, F8 here.
const QColor kFondoFicha(0xA9, 0xD8, 0xF8); // &H00F8D8A9&

// All three list sources use these columns, so the grid keeps its layout when the source changes.
// Their order must match the widths set by position at the end of the constructor.
const QList<ModeloRecordset::Columna> &columnasLista()
{
    static const QList<ModeloRecordset::Columna> c{
        {QStringLiteral("cod_producto"), QStringLiteral(" CODIGO ")},
        {QStringLiteral("nombre_producto"), QStringLiteral(" NOMBRE DEL PRODUCTO ")},
        {QStringLiteral("descripcion"), QStringLiteral(" DESCRIPCION ")},
        {QStringLiteral("precio"), QStringLiteral(" PRECIO "), formatoMontoGrid},
        {QStringLiteral("cantidad"), QStringLiteral(" CANTIDAD ")},
    };
    return c;
}

// The height is reserved for the given number of lines plus 4 pixels, so the card does not jump as
// texts change. With 4 lines the text wraps; with 1 it stays on a single line.
QLabel *etiquetaFicha(QWidget *padre, const char *nombre, int lineas = 1)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(14.25);
    f.setBold(true);
    l->setFont(f);
    // Without this the label would not paint the Window color set below.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kFondoFicha);
    l->setPalette(p);
    l->setWordWrap(lineas > 1);
    l->setMinimumHeight(QFontMetrics(f).height() * lineas + 4);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}
}

Form_consultaprecio::Form_consultaprecio(QWidget *padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("Form_consultaprecio"));
    setWindowTitle(QStringLiteral("CONSULTA DE PRECIO"));
    // Qt::Window keeps this a window of its own even with a parent. Qt::CustomizeWindowHint drops
    // the default buttons, leaving the title and the close button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setFixedSize(controles::tw(11475), controles::tw(8235));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto *rapida = new QWidget(SSTab1);
    Text_codigo = new QLineEdit(rapida);
    Text_codigo->setObjectName(QStringLiteral("Text_codigo"));
    Text_codigo->setAlignment(Qt::AlignCenter);
    QFont fc(QStringLiteral("Times New Roman"));
    fc.setPointSize(12);
    fc.setBold(true);
    Text_codigo->setFont(fc);
    Text_codigo->setMaxLength(50);
    text_producto = etiquetaFicha(rapida, "text_producto");
    text_descripcion = etiquetaFicha(rapida, "text_descripcion", 4);
    Text_Precio = etiquetaFicha(rapida, "Text_Precio");
    Text_PrecioDS = etiquetaFicha(rapida, "Text_PrecioDS");
    Text_cantidad = etiquetaFicha(rapida, "Text_cantidad");
    Text_Ubicacion = etiquetaFicha(rapida, "Text_Ubicacion");
    Image_foto = new QLabel(rapida);
    Image_foto->setObjectName(QStringLiteral("Image_foto"));
    Image_foto->setScaledContents(true);
    Image_foto->setFixedSize(260, 260);
    Image_foto->setFrameShape(QFrame::Box);

    auto *r = new QGridLayout(rapida);
    int fila = 0;
    // Each call takes the next row, so the order of the calls is the order on screen. After the
    // seven calls fila is 7.
    const auto agregar = [&](const char *titulo, QWidget *w) {
        r->addWidget(new QLabel(QString::fromUtf8(titulo), rapida), fila, 0, Qt::AlignTop);
        r->addWidget(w, fila++, 1);
    };
    agregar("CODIGO DEL PRODUCTO", Text_codigo);
    agregar("PRODUCTO", text_producto);
    agregar("DESCRIPCION", text_descripcion);
    agregar("PRECIO", Text_Precio);
    agregar("PRECIO $", Text_PrecioDS);
    agregar("CANTIDAD", Text_cantidad);
    agregar("UBICACIÓN", Text_Ubicacion);
    r->addWidget(new QLabel(QStringLiteral("IMAGEN"), rapida), 0, 2);
    // Must follow the last agregar call: with fila at 7 the picture spans 6 rows, 1 to 6, beside
    // the fields and under its title in row 0.
    r->addWidget(Image_foto, 1, 2, fila - 1, 1, Qt::AlignTop);
    // The empty row after the last field takes the spare height, which keeps the fields together
    // at the top.
    r->setRowStretch(fila, 1);
    SSTab1->addTab(rapida, QStringLiteral("CONSULTA RAPIDA"));

    auto *avanzada = new QWidget(SSTab1);
    Text2 = new QLineEdit(avanzada);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(100);
    Combo2 = new QComboBox(avanzada);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    // Text typed here does not become a new entry of the list.
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    DataGrid1 = new QTableView(avanzada);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_modelo = new ModeloRecordset(this);
    DataGrid1->setModel(m_modelo);
    auto *a = new QGridLayout(avanzada);
    a->addWidget(new QLabel(QStringLiteral("Busqueda por Palabra"), avanzada), 0, 0);
    a->addWidget(Text2, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Familia"), avanzada), 0, 2);
    a->addWidget(Combo2, 0, 3);
    a->addWidget(DataGrid1, 1, 0, 1, 4);
    SSTab1->addTab(avanzada, QStringLiteral("CONSULTA AVANZADA"));

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(SSTab1);

    m_campos = new FiltroCampos(this);
    for (QWidget *w : {static_cast<QWidget *>(Text_codigo), static_cast<QWidget *>(Text2), static_cast<QWidget *>(Combo2)})
        m_campos->agregar(w);
    m_campos->fijarAvanceConEnter(false);
    // Qt runs the filter installed last first, so Enter reaches eventFilter() before any filter
    // put on the box earlier.
    Text_codigo->installEventFilter(this);
    // families added elsewhere show
    RellenarAlEntrar(Combo2, [] { return consulta_precio::Familias(); });

    // textEdited and activated come only from the user, not from changes made by code. activated
    // also fires when the same family is picked again, which brings its list back after a word
    // search.
    connect(Text2, &QLineEdit::textEdited, this, seguro([this] { Text2_Change(); }));
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, seguro([this](int i) { Combo2_Click(i); }));
    connect(DataGrid1, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { DataGrid1_Click(i.row()); }));

    // every product, a page at a time
    protegido([this] { m_modelo->fijarPaginado(consulta_precio::Todos, columnasLista()); });
    const int anchos[] = {3000, 5000, 5000, 2000, 1500};
    for (int i = 0; i < 5; ++i)
        DataGrid1->setColumnWidth(i, controles::tw(anchos[i]));
}

// Only the first showing centers the window and focuses the code box; later ones leave it where
// the user put it.
void Form_consultaprecio::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_centrada)
        return;
    m_centrada = true;
    CentrarForm(this);
    Text_codigo->setFocus();
}

// Returning true consumes Enter, from the main keys or the keypad, so the box never handles it;
// other keys go on as usual.
bool Form_consultaprecio::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Text_codigo && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            protegido([this] { Text_codigo_KeyPress(13); });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Form_consultaprecio::Text_codigo_KeyPress(int tecla)
{
    // An empty box leaves the product on show untouched.
    if (tecla != 13 || Text_codigo->text().isEmpty())
        return;
    mostrar(Text_codigo->text().trimmed());
}

void Form_consultaprecio::Text2_Change()
{
    const QString texto = Text2->text();
    // The text is captured by copy because pages can be requested after this method has returned.
    m_modelo->fijarPaginado([texto](int desde, int cuantas) { return consulta_precio::PorPalabra(texto, desde, cuantas); },
                            columnasLista());
}

void Form_consultaprecio::Combo2_Click(int indice)
{
    // A negative index means no entry is chosen.
    if (indice < 0)
        return;
    const QString familia = Combo2->itemText(indice);
    m_modelo->fijarPaginado([familia](int desde, int cuantas) { return consulta_precio::PorFamilia(familia, desde, cuantas); },
                            columnasLista());
}

// A pick shows the row's product, whatever cell was clicked.
void Form_consultaprecio::DataGrid1_Click(int fila)
{
    const QString codigo = m_modelo->valor(fila, QStringLiteral("cod_producto")).toString();
    if (mostrar(codigo))
        SSTab1->setCurrentIndex(0);
}

// Returns true only when the product was found and the card filled, which DataGrid1_Click needs
// before it changes tab.
bool Form_consultaprecio::mostrar(const QString &codigo)
{
    const auto ficha = consulta_precio::Buscar(codigo);
    if (!ficha) {
        // Cleared before the message opens, so the previous product's price is not on view behind
        // it.
        limpiarFicha();
        dialogos::mensaje(QStringLiteral("Producto no encontrado"), QStringLiteral("busqueda de precios"),
                          dialogos::Icono::Informacion);
        Text_codigo->setFocus();
        return false;
    }
    text_producto->setText(ficha->nombre);
    text_descripcion->setText(ficha->descripcion);
    Text_PrecioDS->setText(u'$' + FormatoMonto(ficha->precio));
    // Without a local price the label is emptied, not left with the last product's amount.
    Text_Precio->setText(ficha->precioLocal ? QLocale().toCurrencyString(*ficha->precioLocal) : QString());
    Text_cantidad->setText(FormatoNumero(ficha->cantidad, 3));
    // a picture that cannot be shown leaves the box empty
    fotos::mostrarEn(Image_foto, ficha->foto);
    Text_Ubicacion->setText(ficha->ubicacion);
    return true;
}

// Covers every label that mostrar() fills; a field added there must be added here too, or it would
// survive a failed search.
void Form_consultaprecio::limpiarFicha()
{
    for (QLabel *l : {text_producto, text_descripcion, Text_Precio, Text_PrecioDS, Text_cantidad, Text_Ubicacion})
        l->clear();
    Image_foto->clear();
}
