#pragma once

#include "catalogue/productos_registro.h"
#include "core/editor/editor_registros.h"

#include <QHash>
#include <functional>
#include <optional>

class LectorAparte;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

// "Control de Productos Finales": the product catalogue, one product at a time, with its four price
// levels and the calculator that derives the net prices and margins while they are typed, its
// quantity-discount tiers, its picture and, for a composite product, its components; its production frame
// makes a final product from its stored recipe.
//
// The window is split over files: Form_Productos.cpp (layout, states, lists, navigation),
// Form_Productos_registro.cpp (save, change, show, delete and the picture), Form_Productos_precios.cpp
// (the calculator), Form_Productos_compuestos.cpp (the composite frame) and Form_Productos_produccion.cpp
// (the production frame).
class Form_Productos : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_Productos(QWidget *padre = nullptr);
    ~Form_Productos() override;
    // A typed search of the "LISTA" tab is still being read apart.
    bool leyendoLista() const;

    // Menu "Acciones"
    QMenuBar *menuAcciones = nullptr;
    QMenu *Acciones = nullptr;
    QAction *ag_menu = nullptr; // "Agregar Producción" (F4): shows the production frame
    QAction *salir = nullptr; // "Salir" (Ctrl+X)

    QFrame *Frame3 = nullptr;
    QTabWidget *SSTab1 = nullptr;
    QFrame *Frame1 = nullptr; // "DATOS"
    QFrame *Frame2 = nullptr; // "LISTA": the product search and inventory lists

    // The barcode strip of "DATOS": the code drawn in the chosen symbology, printed or saved as a picture
    QRadioButton *Code128 = nullptr, *Code39 = nullptr, *Code25 = nullptr, *Codabar = nullptr;
    QLabel *picBarCode = nullptr;
    QPushButton *cmdPrint = nullptr; // "Imprimir"
    QPushButton *cmdBMP = nullptr; // "Crear Imagen"
    // The save dialog of "Crear Imagen"; tests put their own chooser here.
    std::function<QString()> elegirArchivoImagen;
    void DibujarCodigo(const QString &simbologia);
    void ImprimirCodigo(const QString &simbologia);
    QString simbologiaElegida() const;

    // "LISTA"
    QLineEdit *Text2 = nullptr; // "Busqueda por Palabra"
    QComboBox *Combo2 = nullptr; // "Familia"
    QTableView *DataGrid1 = nullptr;
    QPushButton *Command1 = nullptr; // "Toma de Inventario"
    QPushButton *Command5 = nullptr; // "Por Vencer"
    QPushButton *Command2 = nullptr; // "Imprimir por Familia"
    QPushButton *Command8 = nullptr; // "Imprimir Inventario"
    QPushButton *Command3 = nullptr; // "Corregir", shown by the access code
    QPushButton *Command6 = nullptr; // "Poner Minuscula", shown by the access code
    void Text2_Change();
    void Combo2_Change();
    void Combo2_Click(int indice);
    void DataGrid1_Click(int fila);
    void Command1_Click();
    void Command5_Click();
    void Command2_Click();
    void Command8_Click();
    void Command3_Click();
    void Command6_Click();
    // Warns when purchased goods expire within 30 days.
    void AlarmaVencimiento();

    QVector<QLineEdit *> Text_datos; // 0..28, see productos::Casillas
    QVector<QLineEdit *> Text_Porcentaje; // "%  A", "%  B", "%  C"
    QLineEdit *Text_UNI = nullptr; // individual units; never visible
    QComboBox *combo_categoria = nullptr; // "Familia"
    QComboBox *Combo_exento = nullptr; // "Exento de IVA"
    QComboBox *Combo_Marcas = nullptr; // "Marca"
    QComboBox *Combo_Tipo_Producto = nullptr;
    QComboBox *Combo1 = nullptr; // "Tipo de Unidad"
    QComboBox *Combo_Comanda = nullptr;
    QComboBox *Combo_Lcomanda = nullptr; // "Lugar Comanda"
    QToolButton *Image_Familia = nullptr; // shows the families window
    QToolButton *Bton_verCompuesto = nullptr;

    // Picture
    QFrame *Picture1 = nullptr;
    QLabel *Image_foto = nullptr;
    QToolButton *boton_foto = nullptr; // "Agregar Foto"

    // "Opciones de Precios"
    QHash<int, QGroupBox *> Frame_Precios; // only [22]
    QLabel *label_ganancia_fija = nullptr, *label_ganancia1 = nullptr, *label_ganancia2 = nullptr, *label_ganancia3 = nullptr;
    QLabel *Label_porcentaje_fijo = nullptr, *Label_porcentaje2 = nullptr, *Label_porcentaje3 = nullptr,
           *Label_porcentaje4 = nullptr;
    QLabel *Label_PorGanancia1 = nullptr, *Label_PorGanancia2 = nullptr, *Label_PorGanancia3 = nullptr,
           *Label_PorGanancia4 = nullptr;
    QToolButton *Image8 = nullptr; // the calculator

    // "Producto Compuesto"
    QGroupBox *Frame_PC = nullptr;
    QLabel *Label_PCS = nullptr;
    QLineEdit *Text_cant_pc = nullptr;
    QComboBox *Combo3 = nullptr;
    QPushButton *Btn_PC_Si = nullptr; // "Agregar"
    QToolButton *Image2 = nullptr; // removes every component
    QTableView *DataGrid3 = nullptr;
    QPushButton *Command7 = nullptr; // "X"

    // "Crear Producción": a final product made from its stored recipe (Form_Productos_produccion.cpp)
    QGroupBox *Frame_PF = nullptr;
    QLineEdit *Text1 = nullptr; // part of a final-product name
    QTableView *DataGrid2 = nullptr; // the recipe names found
    QHash<int, QLabel *> Label1; // only [24] "Producto Seleccionado" and [25] "Cantidad"
    QLabel *Label_PF = nullptr; // the final product picked
    QLineEdit *Text_Cantidad = nullptr;
    QPushButton *Bton_AgregarProduccion = nullptr; // "Agregar"
    QPushButton *Command4 = nullptr; // "X"
    int BusquedaConResultado = 0; // 1 once a name search found recipes
    QString UltimoNombreBusqueda; // the first name the last search with rows listed
    void Text1_Change();
    void Bton_AgregarProduccion_Click();

    // The picture file chosen for the product in hand; empty when none.
    QString RutaFoto;
    // The inventory-take mode of the "LISTA" tab; any click on the tab strip ends it.
    int ModoTomaInventario = 0;
    // The open-file dialog of the picture button; tests put their own chooser here.
    std::function<QString()> elegirArchivoFoto;

    // The record editor's procedures, as this window differs.
    void Nuevo() override;
    void Buscar() override {}
    // the catalogue may hold a million products: the navigation reads the neighbouring one by its key
    void mover(Recordset &rs, Movimiento m) override;
    void Limpiar() override;
    void Desbloqueo() override;
    void Bloquear_Text() override;

    // Shows the product with that id (the "LISTA" tab's pick), placing the navigation on it.
    void MostrarProducto(qint64 id);
    // Fills the component grid for the code in Text_datos[0].
    void MostrarPC();
    // The whole content of a file.
    QByteArray ImageToByte(const QString &ruta) const;

    // Texts of the window.
    static inline const QString kTitulo = QStringLiteral("Control de Productos Finales");
    static inline const QString kTituloValidacion = QStringLiteral("VALIDACIÓN DE DATOS");
    static inline const QString kSinFamilia = QStringLiteral("DEBE SELECCIONAR UN FAMILIA");
    static inline const QString kSinMarca = QStringLiteral("DEBE SELECCIONAR UNA MARCA");
    static inline const QString kSinTipo = QStringLiteral("DEBE SELECCIONAR UN TIPO DE PRODUCTO");
    static inline const QString kSinUnidad = QStringLiteral("DEBE SELECCIONAR UN TIPO DE UNIDAD");
    static inline const QString kSinLugar = QStringLiteral("DEBE SELECCIONAR UN TIPO UBICACION PARA LAS COMANDAS");
    static inline const QString kDuplicado = QStringLiteral(" El número del codigo ya exíste en otro registro");
    static inline const QString kTituloModificado = QStringLiteral("Validación de Datos");
    static inline const QString kFalloModificar = QStringLiteral(" No se pudo modificar el registro en este momento ");
    static inline const QString kTituloFalloModificar = QStringLiteral("INFORMACION DEL SISTEMA");
    static inline const QString kSinCantidad = QStringLiteral("Debe seleccionar una cantidad");
    static inline const QString kTituloSinCantidad = QStringLiteral("Falta Información");
    static inline const QString kVerifique = QStringLiteral("Verifique e intente nuevamente");
    static inline const QString kTituloError = QStringLiteral("Error");

protected:
    void mostrarFila(const Recordset &rs) override;
    QVariant claveFila(const Recordset &rs) const override;
    bool comprobar(Operacion op) override;
    bool duplicado() override;
    QList<Requerido> requeridos() override;
    void insertar() override;
    qint64 actualizar() override;
    qint64 borrar() override;
    void alTerminar(Operacion op) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();
    QWidget *construirDatos();
    QGroupBox *construirPrecios();
    void construirCompuesto();
    void construirProduccion();
    void conectar();
    void cargar();

    productos::Casillas casillas() const;
    void ponerCasillas(const productos::Casillas &c);
    void textosDeProductoNuevo();
    QStringList nombresLista(QComboBox *lista) const;
    void elegirTipo();

    // The calculator
    void cambioTexto(int indice);
    void recalcularFila(int fila);
    double porcentajeIva() const;

    // The picture
    void elegirFoto();
    void mostrarFoto(const QByteArray &bytes);

    // The composite frame
    void abrirCompuesto();
    void agregarComponente();
    void borrarComponentes();

    // The production frame
    void abrirProduccion();
    void conectarProduccion();
    void elegirPrimeraReceta();
    void elegirReceta(int fila);
    ModeloRecordset *m_recetas = nullptr;

    // The barcode strip and the "LISTA" tab (Form_Productos_barras.cpp, Form_Productos_lista.cpp)
    QWidget *construirBarras();
    void construirLista();
    void conectarLista();
    enum class Diseno { Palabra, Familia, Toma, Vencer };
    void disenar(Diseno d);
    void reporteInventario(int numero, const std::function<int()> &escenificar);
    ModeloRecordset *m_lista = nullptr;
    LectorAparte *m_lectorLista = nullptr; // the typed searches' first pages, apart from the window
    Diseno m_diseno = Diseno::Palabra;
    void iniciarCalculadora();

    Recordset m_productos; // the product list the navigation walks
    std::optional<qint64> m_idFila; // the product Mostrar found, its key for Modificar and Eliminar
    // its boxes as shown: Modificar writes what the user changed, and moves stock by what changed
    std::optional<productos::Casillas> m_mostradas;
    QVariantMap m_leidos; // the product's stored values when it was shown
    QStringList m_avisosExistencia; // after Modificar: a stock stored other than typed, and why
    productos::Codigos m_codigos; // what the lists named at the last check
    std::optional<QByteArray> m_foto; // the bytes of RutaFoto, read when it was chosen
    QVector<QLabel *> m_ganancia, m_aumento, m_rentabilidad; // by price row
    FiltroCampos *m_filtroPorcentajes = nullptr;
};
