#pragma once

#include "core/datos/conexiones.h"
#include "core/editor/editor_registros.h"
#include "purchases/compras.h"
#include "purchases/libros.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class ModeloPaginado;

// "Gestion de Compras": supplier invoices typed line by line into the shared work table, totalled as
// they grow and stored whole with their stock and last costs.
class Form_FCompras : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_FCompras(QWidget *padre = nullptr);
    ~Form_FCompras() override;

    QWidget *Frame_principal = nullptr;
    QTabWidget *TABLAS = nullptr;

    // header
    QVector<QLineEdit *> Text_datos; // invoice, control, debit note, credit note, batch
    QComboBox *Combo_condicion = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QDateEdit *DTPicker4 = nullptr;
    QComboBox *Combo1 = nullptr; // supplier
    QComboBox *Combo2 = nullptr; // inventory kind

    // the line in hand
    QLineEdit *Text_codigo = nullptr;
    QLineEdit *Text_Producto = nullptr;
    QLineEdit *Text_Precio = nullptr;
    QLineEdit *Text_cantidad = nullptr;
    QComboBox *Combo_exento = nullptr;
    QPushButton *Boton_Procesar = nullptr;

    // word search
    QLineEdit *Text2 = nullptr;
    QTableView *DataGrid2 = nullptr;

    // lines and totals
    QTableView *DataGrid1 = nullptr;
    QToolButton *BtnEliminarProducto = nullptr;
    QToolButton *BtnSumarProducto = nullptr;
    QToolButton *Btn_Imprimir = nullptr;
    QLabel *label_subtotal = nullptr;
    QLabel *Label_iva = nullptr;
    QLabel *Label_total = nullptr;

    // tab "LISTADO": the purchases book
    QDateEdit *DTPicker2 = nullptr;
    QDateEdit *DTPicker3 = nullptr;
    QComboBox *Combo4 = nullptr; // supplier
    QComboBox *Combo5 = nullptr; // condition
    QPushButton *Command_Buscar = nullptr;
    QPushButton *Bton_Imp = nullptr;
    QTableView *DataGrid3 = nullptr;
    QToolButton *BuscarPropietario = nullptr; // "Buscar": never shown

    // the line picked in the line grid (its id_tc), 0 when none
    qint64 IdLineaSeleccionada = 0;
    // the stored purchase shown, 0 when none
    qint64 IdCompraMostrada() const { return m_idCompra; }

    void Llenar_datagrip() override;
    void TOTALIZAR();
    void Limpiar() override;
    void Bloquear();
    void Nuevo() override;
    void Guardar() override;
    void Desbloqueo() override;
    void Cancelar() override;
    void buscarCodigo(); // Enter in the code box
    void buscarPalabra(); // every change of the search box
    void Procesar(); // "Procesar"
    void eliminarProducto(); // one unit less on the picked line
    void sumarProducto(); // one unit more
    void Mostrar() override; // the stored purchase picked or walked to
    void recuperar(qint64 idCompra);
    void elegirCompra(int fila); // a row of the book
    void moverCompra(compras::Paso paso); // the navigation buttons
    void imprimirRecibo(); // Btn_Imprimir
    void buscarLibro(); // "Buscar"
    void imprimirLibro(); // "Imprimir Libro de Compra"

    // Whether this window holds the work table now.
    bool tieneTrabajo() const { return m_trabajo != nullptr; }

    static inline const QString kTitulo = QStringLiteral("Gestion de Compras");
    static inline const QString kOtroUsuario =
        QStringLiteral("Otro usuario está registrando una compra en este momento; intente cuando termine.");
    static inline const QString kCantidadEntera = QStringLiteral("La cantidad debe ser un número entero.");
    static inline const QString kSinCosto = QStringLiteral("Debe Ingresar el costo del producto");
    static inline const QString kTituloProcesar = QStringLiteral("Procesar Producto");
    static inline const QString kSinProveedor = QStringLiteral("debe seleecionar un proveedor");
    static inline const QString kTituloVerificar = QStringLiteral("Verificar los Datos");
    static inline const QString kSinInventario = QStringLiteral("Debe seleccionar el tipo de inventario");
    static inline const QString kSinCondicion = QStringLiteral("Debe seleccionar el tipo de condición de pago");
    static inline const QString kSinProveedorGuardar = QStringLiteral("Debe seleccionar un proveedor");
    static inline const QString kTituloGuardar = QStringLiteral("Registro de Gasto");
    static inline const QString kDuplicada = QStringLiteral(" El número del factura ya exíste en otro registro");
    // %1 and %2: the other purchase's invoice and supplier; %3: the control number both would have
    static inline const QString kControlUsado =
        QStringLiteral("No se puede guardar: la factura %1 del proveedor %2 ya tiene la misma referencia (%3) y sus "
                       "productos se confundirían con los de esta compra.");
    static inline const QString kLineasConfundidas =
        QStringLiteral("No se puede eliminar: los productos de esta compra no se distinguen de los de la factura %1 del "
                       "proveedor %2 (misma referencia %3).");
    static inline const QString kDescartarLineas =
        QStringLiteral("Hay productos de una compra sin guardar. ¿Desea descartarlos?");
    static inline const QString kNoExiste = QStringLiteral("El número del código no existe");
    static inline const QString kSinRegistros = QStringLiteral("No se encontro Ningun registro");
    static inline const QString kTituloBusqueda = QStringLiteral(" Busqueda ");

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *e) override;
    bool comprobar(Operacion op) override;
    qint64 borrar() override;
    void alTerminar(Operacion op) override;

private:
    void construir();
    QWidget *construirDatos();
    QWidget *construirListado();
    // Takes the work table for this window; when another terminal holds it, says so and returns false.
    bool tomarTrabajo();
    void soltarTrabajo();
    double porcentajeIva() const;
    void vaciarLinea();
    void elegirLinea(int fila);
    void elegirBusqueda(int fila);

    std::unique_ptr<BloqueoServidor> m_trabajo;
    ModeloRecordset *m_lineas = nullptr;
    ModeloPaginado *m_busqueda = nullptr;
    ModeloRecordset *m_libro = nullptr;
    qint64 m_idCompra = 0;
    // the last search of the book, which "Imprimir Libro de Compra" prints
    bool m_hayBusqueda = false;
    libros::FiltroCompras m_filtro;
};
