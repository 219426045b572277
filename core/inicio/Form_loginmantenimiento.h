#pragma once

#include <QWidget>

class BotonImagen;
class FiltroCampos;
class QGroupBox;
class QLabel;
class QLineEdit;

// INGRESO A MANTENIMIENTO: the way into the maintenance window. Any active user account gets it with
// two pages covered; the built-in maintenance login gets it whole.
class Form_loginmantenimiento : public QWidget
{
    Q_OBJECT
public:
    explicit Form_loginmantenimiento(QWidget *padre = nullptr);

    QGroupBox *Frame1;
    QLabel *Label1[2];
    QLineEdit *Text_datos[2];
    BotonImagen *Command1;
    BotonImagen *Command2;

private:
    void comprobar();
    FiltroCampos *m_campos;
};
