#pragma once

#include "core/editor/editor_registros.h"

#include <optional>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimeEdit;
class LectorAparte;
class ModeloProductosPromocion;

// "GESTION DE PROMOCIONES": special prices of products for dates, hours and weekdays, at most one per
// product. Tab "Gestionar" edits one promotion (found through the product search), tab "Promociones"
// lists them; "Subir Data al Servidor" sends them to the other branches through the remote server.
// A seller only looks: the list tab, "Buscar " and "Volver al menu".
class Form_Promociones : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_Promociones(QWidget *padre = nullptr);

    QFrame *Frame_Principal = nullptr;
    QTabWidget *SSTab1 = nullptr;
    // "Gestionar"
    QLineEdit *Text_codigo = nullptr;
    QLineEdit *Text_Producto = nullptr;
    QLabel *Label_precio = nullptr;
    QLineEdit *Text_Precio = nullptr;
    QDateEdit *DTPicker1 = nullptr; // from
    QDateEdit *DTPicker2 = nullptr; // to
    QTimeEdit *DTPicker3 = nullptr; // from
    QTimeEdit *DTPicker4 = nullptr; // to
    QVector<QCheckBox *> Check1; // Monday .. Sunday
    QCheckBox *Check_Activacion = nullptr;
    QLineEdit *Text_Busqueda = nullptr;
    QTableView *DataGrid2 = nullptr;
    QPushButton *Command1 = nullptr; // "Subir Data al Servidor"
    // "Promociones"
    QLineEdit *Text1 = nullptr;
    QTableView *DataGrid1 = nullptr;
    QPushButton *Command2 = nullptr; // "Salir"

    void Nuevo() override;
    void Guardar() override;
    void Modificar() override;
    void Buscar() override;
    void Eliminar() override;
    void Cancelar() override;
    void Limpiar() override;
    void Desbloqueo() override;
    void Bloquear();
    void mostrarpromo();
    void subir();

    // Texts of the window.
    static inline const QString kSinPrecio = QStringLiteral("Debe colocar un precio para la promoción");
    static inline const QString kTituloSinPrecio = QStringLiteral("Verifcar Datos");
    static inline const QString kExiste = QStringLiteral("La promoción ya exíste ");
    static inline const QString kTituloExiste = QStringLiteral("Verifcar la Información");
    static inline const QString kError = QStringLiteral("Error ");
    static inline const QString kTituloError = QStringLiteral("Información");
    static inline const QString kGuardada = QStringLiteral("Nuevo promoción registrada con éxito ");
    static inline const QString kModificada = QStringLiteral("Promoción actualizada con éxito ");
    static inline const QString kTituloGuardada = QStringLiteral("Guardado Exitosamente");
    static inline const QString kNoExiste = QStringLiteral("El número del código no existe");
    static inline const QString kSubidas = QStringLiteral("Promiociones actualizadas con éxito");
    static inline const QString kTituloSubidas = QStringLiteral("Datos del Sistema");
    static inline const QString kNoSubidas =
        QStringLiteral("Las promociones no llegaron al servidor; no se envió ninguna. Verifique la conexión e intente de nuevo.");

private:
    struct Campos {
        QString codigo;
        double precio = 0;
    };
    // The checks Guardar and Modificar share (empty price, a price that is no number); nullopt when
    // one refused.
    std::optional<Campos> leerCampos();
    QVariantList valoresFilas(const Campos &c) const;
    // The promotion's columns as Modificar writes them, by name, with this price.
    QVariantMap columnas(const QVariant &precio) const;
    void buscarCodigo();
    void buscarProductos(const QString &texto);
    void buscarPromociones(const QString &texto);
    void listar(const Recordset &rs);
    void elegirProducto(const QModelIndex &indice);
    void elegirPromocion(const QModelIndex &indice);
    void ajustarGridProductos(bool divisa);
    void mostrarPrecioActual(double precio, const QString &exento);
    void fijarFechas();
    void habilitarEdicion(bool si); // every box, check box and picker of the window

    ModeloProductosPromocion *m_productos = nullptr;
    LectorAparte *m_lectorProductos = nullptr; // the product search's reads, apart from the window
    ModeloRecordset *m_promociones = nullptr;
    QString m_cargada; // code of the promotion last loaded from the list
    QVariantMap m_mostrada; // its columns as they were shown (columnas())
    bool m_hayCargada = false;
};
