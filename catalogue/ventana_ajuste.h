#pragma once

#include <QVector>
#include <QWidget>
#include <optional>

class QLineEdit;
class QToolButton;
class QVBoxLayout;

// The small settings windows: a fixed-size child window, centred when it first shows, with its boxes
// above one picture button "Guardar" (Command1) and no toolbar.
class VentanaAjuste : public QWidget
{
    Q_OBJECT
public:
    QToolButton *Command1 = nullptr;

protected:
    VentanaAjuste(const QString &nombre, const QString &titulo, QWidget *padre);
    // Where the window lays out its boxes, above the button.
    QVBoxLayout *cuerpo() const { return m_cuerpo; }
    // A large centred bold box, as the one-value windows show their value.
    QLineEdit *cajaGrande(const QString &nombre);
    // cajaGrande for a percentage: its figure is selected as it takes the focus (CajaDeNumero).
    QLineEdit *cajaPorcentaje(const QString &nombre);
    // A percentage box, either decimal mark; an empty box is 0. Anything else is refused with the
    // message given, above 100 or with more than two decimals with the one every percentage box gives
    // (nullopt).
    std::optional<double> leerNumero(QLineEdit *caja, const QString &rechazo, const QString &titulo);
    // Command1's click, inside the error boundary.
    virtual void guardar() = 0;
    void showEvent(QShowEvent *e) override;

private:
    QVBoxLayout *m_cuerpo = nullptr;
    bool m_centrada = false;
};
