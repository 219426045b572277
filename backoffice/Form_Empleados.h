#pragma once

#include "backoffice/empleados.h"
#include "core/editor/editor_registros.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QToolButton;

// "Empleados": the employee register, with each employee's picture and salary advances. Advances go
// to the employee picked last in the search list and are capped by the month's salary.
class Form_Empleados : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_Empleados(QWidget *padre = nullptr);

    QMenuBar *barraMenu = nullptr;
    QMenu *Opciones = nullptr; // no items
    QFrame *Frame_Principal = nullptr;
    QTabWidget *SSTab1 = nullptr;
    // first names, surnames, cedula, phones, address, notes, salary
    QVector<QLineEdit *> Text_datos;
    QComboBox *Combo_CI = nullptr;
    QComboBox *Combo_Sexo = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QFrame *Picture1 = nullptr;
    QLabel *Image_foto = nullptr;
    QToolButton *boton_foto = nullptr;
    QTableView *DataGrid2 = nullptr; // advances
    QPushButton *Command1 = nullptr; // "Agregar un Adelanto"
    QGroupBox *Frame_Adelantos = nullptr;
    QDateEdit *DTPicker2 = nullptr;
    QVector<QLineEdit *> Text_datos2; // amount, motive
    QPushButton *Bton_Registrar = nullptr;
    QPushButton *Command13 = nullptr;
    QLineEdit *Text_Busqueda = nullptr;
    QTableView *DataGrid1 = nullptr;

    // The picture file chosen since the last Limpiar (empty: none to store).
    QString RutaFoto;
    // The employee picked last; advances are recorded for and listed by this cedula.
    QString CedulaEmpleadoActual;
    qint64 IdEmpleadoActual() const { return hayRegistroMostrado() ? claveMostrada().toLongLong() : 0; }
    // Asks for a picture file; tests answer it.
    std::function<QString()> elegirArchivoFoto;

    void Nuevo() override;
    void Guardar() override;
    void Buscar() override;
    void Limpiar() override;
    void Llenar_datagrip() override { bus(); }
    void bus();
    void elegirFila(int fila);
    void elegirFoto();
    void MostrarAdelantos();
    void registrarAdelanto(); // "Registrar"
    void mostrarAdelantos(); // "Agregar un Adelanto"

    static inline const QString kTituloVerificar = QStringLiteral("Verficar");
    static inline const QString kSinNombre = QStringLiteral(" El campo nombre no puede esta vacio ");
    static inline const QString kSinCedula = QStringLiteral(" El campo cédula no puede esta vacio ");
    static inline const QString kDuplicado = QStringLiteral("El Empleado ya se encuentra registrado ");
    static inline const QString kGuardado = QStringLiteral("Empleado registrado con exito ");
    static inline const QString kSinEmpleado = QStringLiteral("El Empleado no se encuentra registrado ");
    static inline const QString kAdelanto = QStringLiteral("Adelanto registrado con exito ");
    static inline const QString kSuperaSueldo = QStringLiteral("Los vales superan al sueldo del mes");
    static inline const QString kTituloSuperaSueldo = QStringLiteral("Verifique e intente nuevamente");

protected:
    void mostrarFila(const Recordset &rs) override;
    QVariant claveFila(const Recordset &rs) const override;
    bool comprobar(Operacion op) override;
    bool duplicado() override;
    void insertar() override;
    qint64 actualizar() override;
    QVariantMap valoresEnPantalla() const override;
    QHash<QString, QString> nombresDeColumnas() const override;
    qint64 borrar() override;

private:
    void construir();
    QWidget *construirRegistro();
    QWidget *construirBusqueda();
    empleados::Empleado leerCampos() const;
    void mostrarFoto(const QByteArray &bytes);

    std::optional<QByteArray> m_foto; // the chosen picture's bytes
    std::unique_ptr<BloqueoServidor> m_bloqueoCedula;
    ModeloRecordset *m_modelo = nullptr;
    ModeloRecordset *m_modeloAdelantos = nullptr;
    FiltroCampos *m_filtroAdelantos = nullptr;
    FiltroCampos *m_filtroBusqueda = nullptr;
};
