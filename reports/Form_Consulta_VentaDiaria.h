#pragma once

#include "reports/corridas.h"
#include "reports/resumen_caja.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;
class ModeloRecordset;

// "RESUMEN DE VENTAS DEL DIA POR EL METODO DE PAGO": what a seller took in by payment mode for the day,
// a period or a shift, with the products sold and deleted, the day and cash-count reports, and on its
// second tab the report runs of a range.
class Form_Consulta_VentaDiaria : public QWidget
{
    Q_OBJECT
public:
    explicit Form_Consulta_VentaDiaria(QWidget *padre = nullptr);

    // Empties every summary row (name and amount).
    void Limpiar();
    // The payments listing staged last, in the tab's grid (GridPagos2: with the bank).
    void GridPagos();
    void GridPagos2();
    // Stages the payments of the listing last asked for and shows them.
    void GenerarReportes();
    // The breakdown by main product for the text of Text_Busqueda (the box runs it once typing stops).
    void procesarBusqueda();

    // values of the load
    int MesoneroActivo = 0;
    double PorcentajeMesonero = 0;
    // the kind of the last report staged on the "Reportes" tab; 0 when none
    int TipoReporte = 0;

    QTabWidget *SSTab1;
    // tab "Ventas"
    QDateEdit *DTPicker1, *DTPicker2;
    QComboBox *Combo_Usuarios;
    QPushButton *Boton_Procesar;
    QPushButton *Command9;
    QFrame *Frame_Gerencia;
    QDateEdit *DTPicker3, *DTPicker4;
    QComboBox *Combo1;
    QComboBox *Combo_Turno;
    QPushButton *Command1;
    QPushButton *Command8;
    QList<QLabel *> Label_total;
    QList<QLabel *> Label_Etiqueta;
    QTabWidget *SSTab2;
    QTableView *DataGrid1;
    QTableView *DataGrid3;
    QPushButton *Boton_rp;
    QPushButton *Command2;
    // tab "Reportes"
    QDateEdit *DTPicker5, *DTPicker6;
    QPushButton *Command3;
    QComboBox *Combo2;
    QPushButton *Command4;
    QComboBox *Combo3;
    QPushButton *Command6;
    QComboBox *Combo4;
    QPushButton *Command7;
    QPushButton *Btn_PVSM;
    QPushButton *Bton_VCG;
    QPushButton *Command10;
    QPushButton *Command11;
    QLineEdit *Text_Busqueda;
    QTimer *Timer_Busqueda;
    QTableView *DataGrid2;
    QPushButton *Command5;
    QPushButton *Command12;

    // the last summary asked for (the drill-down lists its payments)
    const resumen_caja::Consulta &ultimaConsulta() const { return m_consulta; }

private:
    QWidget *construirVentas();
    QWidget *construirReportes();
    void cargar();
    void aplicarNivel();

    // tab "Ventas"
    void resumen(const resumen_caja::Consulta &consulta, const resumen_caja::Configuracion &configuracion);
    void procesarConsolidado();
    void procesarTurno();
    void mostrarPagos(int fila);
    // The seller named in the box, or nothing after the message that asks for one.
    std::optional<qint64> vendedorDe(QComboBox *caja) const;
    std::optional<int> turnoElegido() const;
    void filaResumen(int fila, const resumen_caja::Fila &f);
    void imprimirDia();
    void imprimirPorTurno();
    void imprimirPorDia();

    // tab "Reportes"
    corridas::Rango rango() const;
    void listarPagos(corridas::FiltroPagos filtro, const QString &texto);
    // Runs a staging under its table's lock and remembers it for the print button.
    void correr(int tipo, const QString &tabla, std::function<int()> corrida, bool dejarTipoSiVacio = false);
    void mostrarCorrida(int tipo);
    void imprimirCorrida();

    resumen_caja::Configuracion m_configuracion;
    resumen_caja::Consulta m_consulta;
    QGridLayout *m_filas = nullptr;
    ModeloRecordset *m_modelo1, *m_modelo2, *m_modelo3;
    corridas::Pagos m_pagos;
    std::function<int()> m_corrida;
    QString m_tablaCorrida;
    QString m_rangoCorrida;
};
