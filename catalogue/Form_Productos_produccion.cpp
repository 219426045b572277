// The product window's production frame: a final product found by its recipe's name and made, its raw
// materials taken from stock and the production recorded.
#include "catalogue/Form_Productos.h"
#include "catalogue/produccion.h"
#include "core/controles.h"
#include "core/editor/busqueda_viva.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/usuarios/niveles_usuario.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

// Builds the production frame as a child of Frame1 and leaves it hidden. It has to run before
// conectarProduccion, which connects signals of the widgets created here and would otherwise be
// given pointers not yet set.
void Form_Productos::construirProduccion()
{
    Frame_PF = new QGroupBox(QStringLiteral("Crear Producción"), Frame1);
    Frame_PF->setObjectName(QStringLiteral("Frame_PF"));
    Frame_PF->setAutoFillBackground(true);
    Text1 = controles::caja(Frame_PF, "Text1");
    Text1->setMaxLength(100);
    DataGrid2 = new QTableView(Frame_PF);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    // The grid is the parent of its model, so Qt deletes the two together.
    m_recetas = new ModeloRecordset(DataGrid2);
    DataGrid2->setModel(m_recetas);
    prepararGrid(DataGrid2);
    Label1[24] = controles::etiqueta(Frame_PF, "Label1(24)", QStringLiteral("Producto Seleccionado"));
    Label_PF = controles::etiqueta(Frame_PF, "Label_PF");
    Label_PF->setFrameShape(QFrame::Panel);
    Label_PF->setFrameShadow(QFrame::Sunken);
    QFont negrita = Label_PF->font();
    negrita.setBold(true);
    Label_PF->setFont(negrita);
    Label1[25] = controles::etiqueta(Frame_PF, "Label1(25)", QStringLiteral("Cantidad"));
    Text_Cantidad = controles::caja(Frame_PF, "Text_Cantidad");
    Text_Cantidad->setAlignment(Qt::AlignRight);
    Bton_AgregarProduccion = new QPushButton(QStringLiteral("Agregar"), Frame_PF);
    Bton_AgregarProduccion->setObjectName(QStringLiteral("Bton_AgregarProduccion"));
    Command4 = new QPushButton(QStringLiteral("X"), Frame_PF);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setFixedWidth(32);

    auto *g = new QGridLayout(Frame_PF);
    g->addWidget(Command4, 0, 2, Qt::AlignRight);
    g->addWidget(Text1, 1, 0, 1, 3);
    g->addWidget(DataGrid2, 2, 0, 1, 3);
    g->addWidget(Label1[24], 3, 0);
    g->addWidget(Label_PF, 3, 1, 1, 2);
    g->addWidget(Label1[25], 4, 0);
    g->addWidget(Text_Cantidad, 4, 1);
    g->addWidget(Bton_AgregarProduccion, 4, 2);
    // Spare height goes to the recipe list in row 2, and spare width to column 1, where the chosen
    // name and the quantity sit.
    g->setRowStretch(2, 1);
    g->setColumnStretch(1, 1);
    Frame_PF->hide();
}

void Form_Productos::conectarProduccion()
{
    connect(ag_menu, &QAction::triggered, this, seguro([this] { abrirProduccion(); }));
    // Closing only hides the frame. The search text, the chosen name and the quantity are still
    // there when abrirProduccion shows it again.
    connect(Command4, &QPushButton::clicked, Frame_PF, &QWidget::hide);
    connect(Text1, &QLineEdit::textChanged, this, seguro([this] { Text1_Change(); }));
    connect(Text1, &QLineEdit::returnPressed, this, seguro([this] { elegirPrimeraReceta(); }));
    alElegirFila(DataGrid2, this, [this](int fila) { elegirReceta(fila); });
    // Enter in the quantity box only moves the focus to the button, so that key press alone does
    // not start a production.
    connect(Text_Cantidad, &QLineEdit::returnPressed, this, [this] { Bton_AgregarProduccion->setFocus(Qt::OtherFocusReason); });
    connect(Bton_AgregarProduccion, &QPushButton::clicked, this, seguro([this] { Bton_AgregarProduccion_Click(); }));
}

void Form_Productos::abrirProduccion()
{
    // what the frame held stays: the user comes back to the product picked before
    Frame_PF->setGeometry(controles::tw(2640), controles::tw(1560), controles::tw(7575), controles::tw(6495));
    Frame_PF->show();
    // The position is set by hand over the other children of Frame1, so the frame must be raised
    // or a later sibling could cover it.
    Frame_PF->raise();
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form_Productos::Text1_Change()
{
    const Recordset r = produccion::NombresDeRecetas(Text1->text());
    // a text that finds nothing leaves the list and the remembered name as they were
    if (r.eof())
        return;
    // With the name below, this flag lets elegirPrimeraReceta act. A later search without results
    // does not reset it: after "pan" finds a recipe and "panx" finds none, Enter still takes the
    // one found for "pan".
    BusquedaConResultado = 1;
    UltimoNombreBusqueda = r.texto(QStringLiteral("nombre"));
    m_recetas->fijar(r, {{QStringLiteral("nombre"), QStringLiteral("Nombre"), {}, Qt::AlignRight | Qt::AlignVCenter}});
    DataGrid2->setColumnWidth(0, controles::tw(5000));
}

// Enter in the search box takes the name Text1_Change remembered instead of querying again, and
// goes on to the quantity. Before the first search with a result there is no name, and the key
// does nothing.
void Form_Productos::elegirPrimeraReceta()
{
    if (UltimoNombreBusqueda.isEmpty() || BusquedaConResultado != 1)
        return;
    // the name the list showed first, never a longer one that merely contains it
    Label_PF->setText(UltimoNombreBusqueda);
    Text_Cantidad->setFocus(Qt::OtherFocusReason);
}

void Form_Productos::elegirReceta(int fila)
{
    // The row is checked against the model's present size, since valor is about to be asked for
    // it.
    if (fila < 0 || fila >= m_recetas->rowCount())
        return;
    Label_PF->setText(m_recetas->valor(fila, QStringLiteral("nombre")).toString());
}

void Form_Productos::Bton_AgregarProduccion_Click()
{
    // a seller's menu hides this window; whoever reaches it anyway moves no stock
    if (!nivelesUsuario::permitirCambios())
        return;
    // The product comes from the label, not from the search box, so text typed without picking a
    // recipe is not what gets produced. A false result keeps the frame open with its contents for
    // another try.
    if (produccion::ProducirDesdeVentana(Label_PF->text(), Text_Cantidad->text()))
        Frame_PF->hide();
}
