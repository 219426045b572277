#pragma once

#include "catalogue/recetas.h"
#include "core/datos/recordset.h"

#include <QHash>
#include <QWidget>

class ModeloRecordset;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStringListModel;
class QTableView;
class QToolButton;

// "Elaboración de Productos Finales": recipes are composed in the window's own working list from raw
// materials found by word or code and stored under a new number or added to a stored recipe; stored
// recipes are found by name or number and loaded into the list, deleted by final product, and run as a
// production that moves stock and prints the production order.
class Form_EProductosfinales : public QWidget
{
    Q_OBJECT
public:
    explicit Form_EProductosfinales(QWidget *padre = nullptr);
    ~Form_EProductosfinales() override;

    // the window's variables
    QString CodigoMateria; // the raw material the code lookup last found
    int BusquedaConResultado = 0; // 1 once a word search listed rows
    QString UltimoNombreBusqueda; // the first name the last word search with rows listed
    int ModoModificar = 0;

    QFrame *Frame_principal = nullptr;
    QLabel *Label5 = nullptr; // "N° "
    QLabel *Label_NuFactura = nullptr; // the number of the recipe in hand
    QToolButton *boton_nuevo = nullptr;
    QToolButton *Boton_guardar = nullptr;
    QToolButton *boton_vista_previa = nullptr;
    QToolButton *Command2 = nullptr; // closes the window
    QLineEdit *Text_codigo = nullptr;
    QPlainTextEdit *Text_Producto = nullptr;
    QLineEdit *Text_cantidad = nullptr;
    QPushButton *Boton_Procesar = nullptr;
    QGroupBox *Frame4 = nullptr; // "Consulta"
    QLineEdit *Text_busqueda = nullptr;
    QTableView *DataGrid2 = nullptr;
    QGroupBox *Frame1 = nullptr; // "Componentes Finales"
    QTableView *DataGrid1 = nullptr;
    QToolButton *Command4 = nullptr; // empties the working list
    QToolButton *Command1 = nullptr; // deletes the shown final product's recipes
    QLabel *Label_Procedimiento = nullptr;
    QLabel *Label4 = nullptr; // "Cantidad de Producción:"
    QLabel *Label3 = nullptr;
    QToolButton *Command5 = nullptr; // production run

    // the save frame
    QFrame *Frame_porcobrar = nullptr;
    QComboBox *Combo_np = nullptr;
    QHash<int, QLineEdit *> Text_procedimiento; // only [1]: "Cantidad Final"
    QLineEdit *Text_nfacporcobrar = nullptr;
    QLineEdit *Text_fpc = nullptr; // "Anexar a"
    QPushButton *botonctaporcobrar = nullptr; // "Guardar"
    QPushButton *Command10 = nullptr; // "X"

    // the recipe search
    QGroupBox *Frame_Procedimientos = nullptr;
    QLineEdit *Text_NProcedimiento = nullptr;
    QLineEdit *Text_Nu_Procedimiento = nullptr;
    QTableView *DataGrid_Procedimientos = nullptr;
    QPushButton *Command11 = nullptr; // "X"
    QToolButton *Command3 = nullptr; // "Modificar", never shown

    void Llenar_datagrip();
    void Funcion_Locked();

    static inline const QString kTitulo = QStringLiteral("Elaboración de Productos Finales");
    static inline const QString kPreguntaGuardar = QStringLiteral("¿Desea guardar el producto final?");
    static inline const QString kTituloGuardar = QStringLiteral("Presupuestos");
    static inline const QString kPreguntaBorrar = QStringLiteral(" Esta usted seguro de borrar el consumo actual ");
    static inline const QString kTituloBorrar = QStringLiteral("Eliminacion de Venta");

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *e) override;

private:
    void construir();
    void conectar();

    // composing
    void nuevo();
    void buscarMaterias(const QString &texto);
    void elegirBusqueda();
    void copiarCodigo(int fila);
    void buscarCodigo();
    void procesar();
    void vaciarLista();

    // storing
    void abrirGuardar();
    QStringList nombresProductos();
    void completarNombres(const QString &texto);
    void guardar();

    // finding and picking
    void abrirBusqueda();
    void listarRecetas(bool porNumero);
    void mostrarRecetas(const Recordset &r);
    void elegirReceta(int fila);
    void borrarProductoFinal();

    void producir();

    bool permitido() const;

    ModeloRecordset *m_materias = nullptr;
    ModeloRecordset *m_lista = nullptr;
    ModeloRecordset *m_recetas = nullptr;
    QStringListModel *m_nombres = nullptr;
    bool m_maximizada = false;
    recetas::ListaTrabajo m_listaTrabajo;
    double m_cantidadFinal = 0; // units the picked recipe makes: a run's quantities count for them
};
