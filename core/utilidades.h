#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "core/numeros.h"

class QWidget;
class QLineEdit;
class QComboBox;

// Key filters of numeric boxes: the key code to keep, or 0 to drop the key. Enter (13) and
// Backspace (8) always pass.
int SoloNumeros(int codigo); // digits and "."
int SoloNumerosSigno(int codigo); // digits, "," and "-"
int SoloDecimales(int codigo); // digits, "." and ","

// Reads a number box people type into (see LeerTecleado). A text that is no number, is negative
// where the column takes none, or is out of range is refused: the user is told why, naming the box,
// the box gets the focus with its text selected, and nothing comes back. An empty box is 0.
std::optional<double> LeerCaja(QLineEdit *caja, const QString &nombre, RangoNumero rango = rango::Doble);
// The same check for a text that is not in a box of its own; the message names `nombre`.
std::optional<double> LeerCaja(const QString &texto, const QString &nombre, RangoNumero rango = rango::Doble);

// A box people type an amount into (a quantity, a price, a payment, a discount, a percentage): whatever
// it holds is selected as it takes the focus, by a click, a key or the program, so a figure typed there
// replaces the one shown instead of joining it; and no key typed there is dropped, so what is read
// (LeerCaja, with the box's kind from rango::) is what the user typed, refused whole when it is no
// amount, never taken in part.
void CajaDeNumero(QLineEdit *caja);

// Keeps characters the tables cannot hold out of a box: typed or pasted ones are taken out again and
// the user is told why. FiltroCampos does this for every line edit it is given.
void ProtegerTexto(QLineEdit *caja);

// Gives a list the items read now. What the user has picked or typed in it stays; when the items are
// the ones it holds already nothing moves, so a pick being made (its popup closing) is never lost.
void RellenarLista(QComboBox *lista, const QStringList &items);

// One column of every row a query on the local connection returns, in its order: a pick list's items.
QStringList ListaDe(const QString &sql, const QString &columna);

// A list read afresh each time the user enters its box, so a row added elsewhere meanwhile is offered.
// The pick stays (RellenarLista), and the focus coming back as the box's own popup closes is no visit:
// a refill there would take the list from under the row being clicked. A list that cannot be read
// keeps what it had and says nothing, since a message box would take the focus and give it back to
// the box, again and again. With `vaciar`, entering the box starts it empty (coming back to the
// window is no entry).
void RellenarAlEntrar(QComboBox *lista, std::function<QStringList()> leer, bool vaciar = false);

// Centring at load: horizontally on the screen and a sixth of the height above the vertical centre.
void CentrarFormulario(QWidget *ventana);
void CentrarForm(QWidget *ventana);
// A fixed-size child window without minimise and maximise buttons, centred as CentrarForm does. Call
// from the window's first showEvent: inside the main window's MDI area it shapes the sub-window.
void ColocarVentanaFija(QWidget *ventana);
// A frame centred across the screen width (its top is kept).
void CentrarFrame(QWidget *marco);

// Starts the calculator of the settings ("calculadora", "calculadora_argumentos"), or the first one
// this desktop has, directly and never through a shell. When none starts, nothing is said.
void IniciarCalculadora();

// Makes the named printer the default. An unknown printer shows the error and returns false.
bool EstablecerImpresora(const QString &nombre);

// Colours of the focused field.
inline const QColor kColorFoco = QColor(0xFF, 0xFF, 0x80); // &H0080FFFF&
inline const QColor kColorFocoUsuarios = QColor(0xA9, 0xD8, 0xF8); // &H00F8D8A9&

// The behaviour of a window's field array: Enter moves to the next field and selects its text,
// Backspace in an empty field moves back, the focused field takes the focus colour (white again on
// leaving), and numeric fields drop the keys their filter refuses. An amount field (Numero) drops none:
// it is a CajaDeNumero.
class FiltroCampos : public QObject
{
    Q_OBJECT
public:
    enum class Filtro { Ninguno, SoloNumeros, SoloNumerosSigno, SoloDecimales, Numero };

    explicit FiltroCampos(QObject *padre, QColor colorFoco = kColorFoco);
    // Adds a field at the end of the array.
    void agregar(QWidget *campo, Filtro filtro = Filtro::Ninguno);
    void fijarFiltro(QWidget *campo, Filtro filtro);
    // With false, Enter only emits enter() and the window decides.
    void fijarAvanceConEnter(bool avanza) { m_avanzar = avanza; }
    int indice(QWidget *campo) const;
    QWidget *campo(int i) const;
    int cantidad() const { return m_campos.size(); }

    static int aplicar(Filtro f, int codigo);

Q_SIGNALS:
    void enter(int indice);
    void foco(int indice);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Campo {
        QPointer<QWidget> widget;
        Filtro filtro;
    };
    QList<Campo> m_campos;
    QColor m_color;
    bool m_avanzar = true;
};

// Gives an enabled field the focus with its text selected, as Enter does when it moves on.
void enfocarYSeleccionar(QWidget *w);

// Colours a widget's background (line edits, combo boxes, labels).
void colorearFondo(QWidget *w, const QColor &color);
