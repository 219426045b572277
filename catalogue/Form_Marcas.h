#pragma once

#include "core/editor/editor_registros.h"

class QLineEdit;
class QTableView;

// "Marcas": the brands products carry. The grid shows the listing or the last search; the brand set
// the navigation buttons walk is the last brand query of any kind (a pick narrows it to one brand).
class Form_Marcas : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_Marcas(QWidget *padre = nullptr);

    QVector<QLineEdit *> Text_datos; // the brand's name
    QLineEdit *Text_Buscar = nullptr;
    QTableView *DataGrid1 = nullptr;

    void Llenar_datagrip() override;

    static inline const QString kFalloGuardar = QStringLiteral("VERIFIQUE LA INFORMACIÓN Y PRUEBE NUEVAMENTE ");

protected:
    void mostrarFila(const Recordset &rs) override;
    QVariant claveFila(const Recordset &rs) const override;
    bool comprobar(Operacion op) override;
    QList<Requerido> requeridos() override;
    void insertar() override;
    qint64 borrar() override;
    void showEvent(QShowEvent *e) override;

private:
    void listar(const Recordset &rs);
    void buscar(const QString &texto);
    void mostrarEncontrada();
    void elegir(const QModelIndex &indice);
    void marcaPorCodigo(const QVariant &idMarca);

    Recordset m_marcas; // the brand set
    ModeloRecordset *m_modelo = nullptr;
    QVariant m_primera; // id_marca of the first brand the last search found
    bool m_centrada = false;
};
