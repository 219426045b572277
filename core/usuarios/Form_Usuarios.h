/*
 * Declares the users window on top of EditorRegistros, which it extends by overriding the steps of
 * editing a record: showing a row, checking an operation, and inserting, updating or deleting. The
 * widgets are public, while the working state is private: the list's model, a key filter and the
 * helpers behind the overrides. One account's values travel together in a Datos, which leer()
 * returns by value.
 */
#pragma once

#include "core/editor/editor_registros.h"

#include <optional>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;

// "CONTROL DE USUARIOS": the user accounts. Who may give which level, and whose account may be
// changed or deleted, is nivelesUsuario's; this window asks it at every write.
class Form_Usuarios : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_Usuarios(QWidget *padre = nullptr);

    QFrame *Frame_Principal = nullptr;
    // The position is the meaning: 0 is the login, 1 the password and 2 the name, so a new box
    // inserted in between would shift the ones after it.
    QVector<QLineEdit *> Text_datos; // login, password, name
    QComboBox *Combo_estatus = nullptr;
    QComboBox *Combo_nivel = nullptr;
    QComboBox *Combo_Facturar = nullptr;
    QComboBox *Combo_Cobrar = nullptr;
    QComboBox *Combo_Fiscal = nullptr;
    QComboBox *Combo1 = nullptr; // hall
    QDateEdit *DTPicker1 = nullptr;
    QLabel *Label_UltimoIngreso = nullptr;
    QLineEdit *Text_bus = nullptr;
    QTableView *DataGrid_Usuarios = nullptr;

    void Llenar_datagrip() override;

    // Texts of the window.
    static inline const QString kSala = QStringLiteral("Debe seleccionar una sala");
    // Being static inline, these texts have a single definition however many files include this
    // header.
    static inline const QString kTituloSala = QStringLiteral("Verificación de datos");
    static inline const QString kNivel = QStringLiteral(" Este Nivel no se puede crear");
    static inline const QString kTituloNivel = QStringLiteral("PETICION DENEGADA");
    static inline const QString kDuplicado = QStringLiteral("  Ya exíste en otro usuario con este grupo");
    static inline const QString kFalloModificar = QStringLiteral("no se pudo modificar el registro ");
    static inline const QString kPreguntaBuscar = QStringLiteral("Ingrese el grupo del usuario a buscar ");
    static inline const QString kNoEncontrado = QStringLiteral("El número del código no existe");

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
    void alTerminar(Operacion op) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // A detached copy of one account's values: later changes in the controls do not reach a Datos
    // already taken.
    struct Datos {
        QString login, clave, nombre, estatus, nivel;
        int tipo = 0;
        int cobrar = 0;
        // Empty means there is no mode at all, which is different from mode 0; test it before
        // taking the value.
        std::optional<int> modo;
        qint64 sala = 0;
    };
    Datos leer() const;
    // The result may be empty, so a caller has to handle a name without a mode.
    std::optional<int> modoFiscal(const QString &nombre) const;
    bool salaValida();
    bool nivelPermitido(const QString &nivel);
    bool usuarioMostradoGestionable();
    QStringList modosFiscales();
    void buscarEnLista(const QString &texto);
    void releerUsuarios();
    void elegirFila(int fila);

    ModeloRecordset *m_modelo = nullptr;
    // A FiltroCampos acts through event filters, so it must live as long as the fields it serves.
    FiltroCampos *m_filtroFiscal = nullptr;
};
