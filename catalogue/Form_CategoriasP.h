#pragma once

#include "core/editor/editor_registros.h"

class QLineEdit;
class QTableView;

// "Control de Familias": creates and deletes product families; a family products use is kept. A
// top-level window of fixed size; the grid shows the navigation recordset (rsCategorias) itself.
class Form_CategoriasP : public EditorRegistros
{
    Q_OBJECT
public:
    explicit Form_CategoriasP(QWidget *padre = nullptr);

    QLineEdit *Text_Buscar = nullptr;
    QTableView *DataGrid1 = nullptr;
    QVector<QLineEdit *> Text_datos; // the family's name

    void Llenar_datagrip() override;

    static inline const QString kDuplicado = QStringLiteral(" El número del código ya exíste en otro registro");

protected:
    void mostrarFila(const Recordset &rs) override;
    QVariant claveFila(const Recordset &rs) const override;
    bool duplicado() override;
    bool comprobar(Operacion op) override;
    QList<Requerido> requeridos() override;
    void insertar() override;
    qint64 borrar() override;
    void showEvent(QShowEvent *e) override;

private:
    QString nombre() const;
    void buscar(const QString &texto);
    void mostrarEncontrada();
    void ajustarGrid();

    bool m_encontro = false; // the last change of the search box found a family
    QString m_primera; // and this was the first one
    bool m_centrada = false;
};
