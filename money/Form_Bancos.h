#pragma once

#include "money/registro_lista.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// "BANCOS": the banks register (each bank tied to a local-currency payment mode), deposits typed by
// hand, and the movements of a bank in a period. The toolbar belongs to the register; its clearing,
// locking and unlocking also reach the deposit tab's amount and "Realizado Por" boxes.
class Form_Bancos : public RegistroLista
{
    Q_OBJECT
public:
    explicit Form_Bancos(QWidget *padre = nullptr);

    QTabWidget *SSTab1 = nullptr;
    // "Bancos": Text_Buscar, DataGrid1, Text_datos[0] (the bank's name) and
    QComboBox *Combo_modo_de_pago = nullptr;
    // "Depositos"
    QDateEdit *DTPicker2 = nullptr;
    QComboBox *Combo_Banco = nullptr;
    QVector<QLineEdit *> Text_datos2; // amount, "Realizado Por"
    QPushButton *Command1 = nullptr; // "Registrar Deposito"
    // "Reporte"
    QGroupBox *Frame1 = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QDateEdit *DTPicker3 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *Command2 = nullptr; // "Ver Movimientos"
    QTableView *DataGrid2 = nullptr;
    QLabel *Label_Total = nullptr;

    void RegistrarDeposito();
    void VerMovimientos();

    static inline const QString kSinModo = QStringLiteral("Debe seleccionar un modo asociado");
    static inline const QString kTituloSinModo = QStringLiteral("Faltan Parametros");
    static inline const QString kSinBanco = QStringLiteral("Debe seleccionar un banco");
    static inline const QString kTituloSinBanco = QStringLiteral("Faltan Datos");

protected:
    void mostrarFila(const Recordset &rs) override;
    bool comprobar(Operacion op) override;
    QList<Requerido> requeridos() override;
    void insertar() override;
    qint64 actualizar() override;
    QVariantMap valoresEnPantalla() const override;
    QHash<QString, QString> nombresDeColumnas() const override;
    qint64 borrar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    FiltroCampos *m_filtroDeposito = nullptr;
    int m_idModo = 0; // the mode Guardar or Modificar looked up
};
