#pragma once

#include "core/editor/editor_registros.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;

// "Control de Proveedores": the suppliers purchases are booked against. Rows are found through the
// search panel FrameReja, which covers the fields while it is shown.
class Form_proveedores : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_proveedores(QWidget *padre = nullptr);

    // 0 code, 1 name, 2 telefono1, 3 telefono2, 4 direccion (multi-line), 5 correo, 6 rif
    QVector<QWidget *> Text_datos;
    QPlainTextEdit *Text_direccion = nullptr; // Text_datos[4]

    QFrame *FrameReja = nullptr;
    QComboBox *BuscarPor = nullptr;
    QLineEdit *Text2 = nullptr;
    QTableView *DataGrid1 = nullptr;
    QToolButton *Atras = nullptr;

    void Nuevo() override;
    void Buscar() override;

    QLineEdit *campo(int i) const; // the one-line fields (every index but 4)

    static inline const QString kCodigoVacio =
        QStringLiteral("El código del proveedor no puede estar vacio ni se puede repetir con otro existente ");
    static inline const QString kNombreRepetido = QStringLiteral("El proveedor ya se encuentra registrado ");
    static inline const QString kCodigoRepetido = QStringLiteral("El código de proveedor ya se encuentra registrado ");
    static inline const QString kTituloVerificar = QStringLiteral("Verficar");

protected:
    void mostrarFila(const Recordset &rs) override;
    QVariant claveFila(const Recordset &rs) const override;
    bool comprobar(Operacion op) override;
    QList<Requerido> requeridos() override;
    void insertar() override;
    qint64 actualizar() override;
    QVariantMap valoresEnPantalla() const override;
    QHash<QString, QString> nombresDeColumnas() const override;
    qint64 borrar() override;
    void showEvent(QShowEvent *e) override;

private:
    QString codigo() const;
    QString texto(int i) const;
    void listar(const Recordset &rs);
    void buscarPorTexto(const QString &t);
    void elegir(const QModelIndex &indice);

    Recordset m_proveedor; // the supplier shown
    ModeloRecordset *m_modelo = nullptr;
    bool m_centrada = false;
};
