#pragma once

#include "reports/resumen_ventas.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class ModeloRecordset;
class LectorAparte;

// "Resumen Ventas": the sales of a range by product, family, one product, customer or seller, and the
// inventory movement of the range, each shown in the grid and printed through the report viewer.
class form_Resumen : public QWidget
{
    Q_OBJECT
public:
    explicit form_Resumen(QWidget *padre = nullptr);

    int MostrarDivisa = 0;

    QDateEdit *DTPicker1, *DTPicker2;
    QPushButton *Command2; // "Por Clientes"
    QPushButton *Boton_Procesar; // "Por Productos"
    QPushButton *Command6; // "Movimiento de Inventario"
    QComboBox *Combo1;
    QPushButton *Command1; // "Por Vendedor"
    QComboBox *Combo_Familia;
    QPushButton *Command3; // "Por Familia"
    QPushButton *Command7; // "Movimiento de Invetario"
    QComboBox *Combo_Productos;
    QPushButton *Command4; // "Por Producto"
    QTableView *DataGrid1;
    QList<QLabel *> Label1; // 0..6
    QList<QLabel *> Label_montos; // 0 local, 1 foreign
    QPushButton *Command5;

private:
    resumen_ventas::Rango rango() const;
    void porProductos(resumen_ventas::PorProducto tipo);
    void porClientes(bool porVendedor);
    void movimiento(bool porFamilia);
    void mostrarTotales(const resumen_ventas::Totales &t);
    // The totals read apart, shown when they come.
    void pedirTotales(qint64 vendedor, double porIva);
    void abrirReporte(int numero);

    ModeloRecordset *m_modelo;
    // the totals of a summary read as shown, read on a connection of their own while its first page shows
    LectorAparte *m_totales;
};
