#pragma once

#include <QWidget>

class BotonImagen;
class FiltroCampos;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// INGRESO AL SISTEMA: who is going to work. A good login fills the user part of the session and
// opens the main window.
class Form_Login : public QWidget
{
    Q_OBJECT
public:
    explicit Form_Login(QWidget *padre = nullptr);

    // Window heights: the fields and buttons only, or with the keypad below them.
    static constexpr int kAltoSinTeclado = 285;
    static constexpr int kAltoConTeclado = 584;
    static constexpr int kAncho = 430;

    QLabel *Label_version;
    QLabel *Image1;
    QLabel *lblLabels[2];
    QLineEdit *Text_datos[2];
    BotonImagen *Command1;
    BotonImagen *Command2;
    QLabel *Image10;
    QFrame *Frame_bton_Numericos;
    QPushButton *Bton_numerico[10];
    QPushButton *Bton_Limpiar;
    QPushButton *Bton_Ok;

    // The field that had the focus last: 0 none yet, 1 the login, 2 the password.
    int CampoActivo = 0;

    bool tecladoVisible() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();
    void cargar();
    void fijarAltura(int alto);
    void mostrarTeclado(bool mostrar);
    QLineEdit *campoDestino() const;
    void comprobar();

    FiltroCampos *m_campos;
};
