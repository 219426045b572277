#pragma once

#include "core/editor/editor_registros.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// "Materia Prima": the raw materials recipes consume. Tab "DATOS" is the record editor over the whole
// table (rsProductosFabrica as opened with the window, plus this window's own changes); tab "LISTA"
// lists and searches them by description.
class Form_ProductosFabrica : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_ProductosFabrica(QWidget *padre = nullptr);

    QTabWidget *SSTab1 = nullptr;
    // 0 code, 1 name, 2 description (multi-line), 3 cost, 4 quantity, 5 minimum, 6 final cost
    QVector<QWidget *> Text_datos;
    QPlainTextEdit *Text_descripcion = nullptr; // Text_datos[2]
    QComboBox *Combo_exento = nullptr;
    // "LISTA"
    QLineEdit *Text_Busqueda = nullptr;
    QTableView *DataGrid1 = nullptr;
    QPushButton *Command2 = nullptr; // "Imprimir Inventario Total", never enabled

    QLineEdit *campo(int i) const; // the one-line fields (every index but 2)

    void Nuevo() override;
    void Desbloqueo() override;
    void Bloquear_Text() override;
    void Llenar_Datagrid();

    // The final cost: the cost with IVA when exento is "NO" exactly, the cost itself otherwise.
    static double costoFinal(double costo, const QString &exento, double porIva);

    static inline const QString kDuplicado = QStringLiteral(" El número del codigo ya exíste en otro registro");
    static inline const QString kFalloModificar = QStringLiteral(" No se pudo modificar el registro en este momento ");
    static inline const QString kNoEncontrado =
        QStringLiteral("No se ha encontrado un producto con ese codigo, vuelva a intentarlo");
    static inline const QString kNoExiste = QStringLiteral("El número del código no existe");

protected:
    void mostrarFila(const Recordset &rs) override;
    QVariant claveFila(const Recordset &rs) const override;
    bool comprobar(Operacion op) override;
    bool duplicado() override;
    QList<Requerido> requeridos() override;
    void insertar() override;
    qint64 actualizar() override;
    qint64 borrar() override;

private:
    struct Valores {
        QString codigo, nombre, descripcion, exento;
        double costo = 0, cantidad = 0, minimo = 0, costof = 0;
    };
    std::optional<Valores> leer(bool costoFinalDelCampo);
    QString texto(int i) const;
    void calcularCostoFinal();
    bool irAlMostrado();
    void escribir(Recordset &rs); // every column but the code, then stores the row
    void listar(const Recordset &rs);
    void buscar(const QString &t);
    void elegir(const QModelIndex &indice);

    static QVariantMap columnas(const Valores &v); // by column, as stored
    QVariantMap valoresEnPantalla() const override;
    QHash<QString, QString> nombresDeColumnas() const override;
    void alTerminar(Operacion op) override;
    Valores m_valores; // read by comprobar(), stored by insertar() and actualizar()
    QString m_avisoExistencia; // what Modificar stored in the stock, when not what was typed
    ModeloRecordset *m_modelo = nullptr;
};
