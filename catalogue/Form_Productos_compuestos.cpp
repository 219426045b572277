// The product window's composite frame: the components of a composite product.
#include "catalogue/Form_Productos.h"
#include "catalogue/productos_compuestos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// Everything the frame does is keyed by the code in Text_datos[0], so the form must already show
// the composite product when this runs.
void Form_Productos::abrirCompuesto()
{
    Frame_PC->setGeometry(controles::tw(3000), controles::tw(1560), controles::tw(6735), controles::tw(6135));
    Frame_PC->show();
    Frame_PC->raise();
    Text_cant_pc->setFocus(Qt::OtherFocusReason);
    Label_PCS->setText(Text_datos[1]->text());
    MostrarPC();
}

// Reads the components again by the code now in the form. The cast is unchecked: DataGrid3 must
// keep a ModeloRecordset as its direct model, with no proxy in between.
void Form_Productos::MostrarPC()
{
    auto *modelo = static_cast<ModeloRecordset *>(DataGrid3->model());
    modelo->fijar(compuestos::lista(Text_datos[0]->text()));
    DataGrid3->setColumnWidth(0, controles::tw(3500));
}

void Form_Productos::agregarComponente()
{
    const compuestos::Agregado a = compuestos::agregar(Text_datos[0]->text(), Text_cant_pc->text(), Combo3->currentText());
    // SinCantidad and Rechazado return with the grid as it was. SinProducto and Agregado break out
    // instead, so the list is read again even after the SinProducto error.
    switch (a.resultado) {
    case compuestos::Resultado::SinCantidad: dialogos::mensaje(kSinCantidad, kTituloSinCantidad, dialogos::Icono::Error); return;
    case compuestos::Resultado::Rechazado: dialogos::mensaje(a.mensaje, kTituloSinCantidad, dialogos::Icono::Error); return;
    case compuestos::Resultado::SinProducto: dialogos::mensaje(kVerifique, kTituloError, dialogos::Icono::Error); break;
    case compuestos::Resultado::Agregado:
        dialogos::mensaje(textosEditor::Guardado, textosEditor::TituloExito, dialogos::Icono::Informacion);
        break;
    }
    MostrarPC();
}

void Form_Productos::borrarComponentes()
{
    compuestos::borrar(Text_datos[0]->text());
    MostrarPC();
}
