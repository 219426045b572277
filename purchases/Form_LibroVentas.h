#pragma once

#include "core/editor/editor_registros.h"
#include "purchases/libros.h"

class QDateEdit;
class QPushButton;
class ModeloLibroVentas;

// "LIBRO DE VENTA": the sales book of a date range, listed and printed. It edits nothing: of its
// toolbar only "Volver al menu" acts.
class Form_LibroVentas : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_LibroVentas(QWidget *padre = nullptr);

    QWidget *Frame_principal = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QDateEdit *DTPicker3 = nullptr;
    QPushButton *Command_Buscar = nullptr;
    QPushButton *Bton_Imp = nullptr;
    QTableView *DataGrid1 = nullptr;

    // the toolbar's first six buttons have nothing to act on here
    void Nuevo() override {}
    void Guardar() override {}
    void Modificar() override {}
    void Buscar() override {}
    void Eliminar() override {}
    void Cancelar() override {}

    void buscar(); // "Buscar"
    void imprimir(); // "Imprimir"

    static inline const QString kTitulo = QStringLiteral("LIBRO DE VENTA");
    static inline const QString kSinRegistros = QStringLiteral("No se encontro Ningun registro");
    static inline const QString kTituloBusqueda = QStringLiteral(" Busqueda ");

private:
    ModeloLibroVentas *m_modelo = nullptr;
    // the last search, which "Imprimir" prints
    bool m_hayBusqueda = false;
    libros::FiltroVentas m_filtro;
};
