#pragma once

#include "core/editor/editor_registros.h"
#include "documentos/clientes.h"

#include <QDate>
#include <optional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

// "....::: Registro de Clientes::::.....": the customers documents are issued to. The list panel
// FrameReja covers the record while it is shown; it also prints the listing of customers by date of
// entry ("Por Ingreso", report 1).
class Form_Clientes : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_Clientes(QWidget *padre = nullptr);

    // 0 cedulapk, 1 nombre, 2 ocupacion, 3 direccionh (multi-line), 4 tlfcasa, 5 telf_cel, 6 email,
    // 7 notas (multi-line)
    QVector<QWidget *> Text_datos;
    QDateEdit *DTPicker1 = nullptr; // fecha de Ingreso
    QComboBox *Combo_tpc = nullptr; // Tipo de Cliente

    QFrame *FrameReja = nullptr;
    QTableView *DataGrid1 = nullptr;
    QComboBox *BuscarPor = nullptr;
    QLineEdit *Text2 = nullptr;
    QDateEdit *DTPicker2 = nullptr; // Desde
    QDateEdit *DTPicker3 = nullptr; // Hasta
    QComboBox *Combo_tpc2 = nullptr;
    QPushButton *Command1 = nullptr; // "Por Ingreso"
    QToolButton *Atras = nullptr;

    void Nuevo() override;
    void Guardar() override;
    void Buscar() override;
    void Cancelar() override;
    // The register's return to the idle state: its fields stay enabled.
    void Bloquear();

    // "Por Ingreso": stages the customers entered between the two dates (of one type, or all) and shows
    // report 1; nothing when none was entered then. The rows written.
    int Command1_Click();

    QString texto(int i) const;

    static inline const QString kTipoVacio = QStringLiteral("Debe seleccionar el tipo de cliente");
    static inline const QString kNoExiste = QStringLiteral("No existe un cliente con esa Cédula o RIF");

protected:
    void mostrarFila(const Recordset &rs) override;
    QVariant claveFila(const Recordset &rs) const override;
    bool comprobar(Operacion op) override;
    bool duplicado() override;
    QList<Requerido> requeridos() override;
    void insertar() override;
    qint64 actualizar() override;
    QVariantMap valoresEnPantalla() const override;
    QHash<QString, QString> nombresDeColumnas() const override;
    qint64 borrar() override;
    void showEvent(QShowEvent *e) override;

private:
    clientes::FichaCliente ficha() const;
    std::optional<int> codigoTipo(const QString &tipo) const;
    void listar(const Recordset &rs);
    void buscarPorTexto(const QString &t);
    void elegir(const QModelIndex &indice);

    ModeloRecordset *m_modelo = nullptr;
    std::optional<clientes::BloqueoCliente> m_bloqueo; // held by Guardar from its duplicate test to its insert
    int m_tipo = 0; // the type code Guardar's check found
    bool m_centrada = false;
};
