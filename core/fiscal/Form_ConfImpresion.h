#pragma once

#include "core/configuracion.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "CONFIGURACION DE IMPRESION": where the program prints (fiscal printer port, ticket settings and the
// main, kitchen and bar printers) and the fiscal printer's state.
class Form_ConfImpresion : public QWidget
{
    Q_OBJECT
public:
    explicit Form_ConfImpresion(QWidget *padre = nullptr);

    // frame "Fiscal"
    QComboBox *Combo2;
    QPushButton *Command1;
    QPushButton *cmdVerificarEstatus;
    QLabel *Image1; // the printer answered the last probe
    QLabel *Image2; // it did not
    // where the port leads: the simulated printer (no device) or a serial device and its line
    QLineEdit *txtDispositivo;
    QComboBox *cboVelocidad;
    QComboBox *cboBitsDatos;
    QComboBox *cboParidad;
    QComboBox *cboBitsParada;
    QLabel *lblEnlace; // what the link saw at the last probe or status check
    // frame "Tiqueras"
    QComboBox *Combo4;
    QComboBox *Combo5;
    QComboBox *Combo6;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QToolButton *Image3;
    QToolButton *Image4;
    QToolButton *Image5;
    QPushButton *Command2;
    QLabel *N[7];

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void cmdVerificarEstatus_Click();
    void Image3_Click();
    void Image4_Click();
    void Image5_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void sondear();
    void mostrarLinea(const QString &puerto);
    void elegirImpresora(QLineEdit *caja, QString &variable);
    bool m_colocada = false;
    DatosConfiguracion m_mostrada; // the row as the window showed it: a save writes what changed from it
};
