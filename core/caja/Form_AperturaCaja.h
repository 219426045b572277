#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class FiltroCampos;

// "Apertura y Cierre de Caja": opens a cash shift with its fund, updates the fund, and closes the shift,
// sending its summary to the remote server.
class Form_AperturaCaja : public QWidget
{
    Q_OBJECT
public:
    explicit Form_AperturaCaja(QWidget *padre = nullptr);

    QDateEdit *DTPicker1;
    QDateEdit *DTPicker2;
    QLineEdit *Text_Fondo;
    QComboBox *Combo_Turno;
    QLabel *Label_Hora;
    QPushButton *Btn_Abrr;
    QPushButton *Btn_Cerrar;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void cargar();
    void abrirCaja();
    void cerrarCaja();
    void cerrarVentana();

    FiltroCampos *m_campos = nullptr;
    bool m_colocada = false;
};
