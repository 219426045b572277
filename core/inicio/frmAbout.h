#pragma once

#include <QWidget>

class QLabel;

// "ACERCA DE....": the product's name and version and where to find its makers.
class frmAbout : public QWidget
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *padre = nullptr);

    QLabel *Label_Name;
    QLabel *lblDescription;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_colocada = false;
};

// "Mensajería": received text lines, appended by the main window's Agrego_Texto.
class QPlainTextEdit;
class QToolButton;
class Mensajeria : public QWidget
{
    Q_OBJECT
public:
    explicit Mensajeria(QWidget *padre = nullptr);

    QLabel *Usuario;
    QPlainTextEdit *Mensaje;
    QToolButton *Salir;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_centrada = false;
};
