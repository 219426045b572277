#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;

// "Pedidos Anulados": the orders a user cancelled in a range, printed through the report viewer.
class Form_PedidosAnulados : public QWidget
{
    Q_OBJECT
public:
    explicit Form_PedidosAnulados(QWidget *padre = nullptr);

    QComboBox *Combo1;
    QDateEdit *DTPicker1;
    QDateEdit *DTPicker2;
    QPushButton *boton_vista_previa;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void vistaPrevia();
    bool m_colocada = false;
};
