#pragma once

#include "core/numeros.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class FiltroCampos;

// The entry strip of a sales window, the same in the shop and at a table: the search box, the product
// in hand (its code and description), its price and that price in the other currency, the quantity, the
// discount and "Procesar". The window lists the search, looks the code up, prices and writes the line,
// and tells the strip what to show; the strip keeps the Enter chain between its boxes (the description,
// where it is in the chain, passes to the price, the price to the quantity, the quantity to the
// discount) and reads its boxes as the window's messages name them.
//
// The controls are the strip's own: a window talks to it in the sale's terms below. They keep the names
// the windows' designs gave them as object names, which the style sheets and the tests find them by.
class PanelEntrada : public QWidget
{
    Q_OBJECT
public:
    // Where the two windows differ on purpose.
    struct Opciones {
        // The table window's touch screen: the boxes in a column beside the search list, placed in twips
        // and captioned "Precio", "Cantidad", "Descuento"; the price is the product's until the window
        // lets the waiter type over it, and the quantity opens once a product is in hand. Otherwise the
        // shop's grid under the list, captioned "PRECIO SIN IVA", "CANTIDAD", "DESCUENTO". Messages name
        // a box by its caption.
        bool columna = false;
        // Every change of the search box lists again (a family picked writes its name there). Otherwise
        // only what the cashier types does, and a box cleared after a line keeps its list.
        bool listarCualquierCambio = false;
        // Enter on the description passes to the price, and Backspace in an empty price goes back to it.
        bool descripcionEnCadena = true;
        // The price and the discount are money boxes: a currency symbol in them is read past, what Enter
        // takes is shown formatted, an empty price is refused and the discount takes digits only.
        bool montos = false;
    };
    // The search box is made a child of `padre` beside the strip: the window places it (cajaBusqueda).
    PanelEntrada(const Opciones &opciones, QWidget *padre);

    enum class Campo { Busqueda, Codigo, Descripcion, Precio, Cantidad, Descuento };

    // The search box, for the window's layout to place; what it holds is told through the methods below.
    QWidget *cajaBusqueda() const;

    // ---- the boxes ----
    QString texto(Campo campo) const;
    void fijarTexto(Campo campo, const QString &texto);
    // What an on-screen keypad types, added at the end.
    void teclear(Campo campo, const QString &texto);
    // The focus to the box, its text selected when `seleccionar`.
    void enfocar(Campo campo, bool seleccionar = false);
    void habilitar(Campo campo, bool habilitado);
    bool habilitado(Campo campo) const;
    // Whether the cashier may type over what the window put there (a level, a setting).
    void permitirEdicion(Campo campo, bool permitida);
    bool editable(Campo campo) const;
    // The search, code, quantity and discount boxes locked while a document is stored or shown; open
    // again for the next sale (the quantity opens once a product is in hand).
    void habilitar(bool habilitados);

    // ---- the product in hand ----
    // A product found by the search: its code and description shown, the focus on the code for Enter to
    // put it in hand.
    void proponer(const QString &codigo, const QString &descripcion);
    // The product in hand: its description and price, the quantity open and focused.
    void mostrarEnMano(const QString &descripcion, const QString &precio);
    // The price in hand in the other currency, beside the price.
    void mostrarOtraMoneda(const QString &texto);
    // A code that finds nothing: description, price, quantity and the other currency cleared (the code
    // stays for the cashier to correct).
    void soltarProducto();
    // The line written or dropped: every box but the search cleared, the quantity and "Procesar" shut.
    void limpiar();
    // The line can be written: "Procesar" open and focused.
    void listoParaProcesar();

    // ---- what the boxes hold, read as their captions name them; nullopt once the cashier was told why ----
    // An empty quantity is one unit.
    std::optional<double> leerCantidad();
    std::optional<double> leerPrecio();
    // An empty discount is none.
    std::optional<double> leerDescuento();

Q_SIGNALS:
    // the search box changed (see Opciones::listarCualquierCambio), or Enter was pressed in it
    void busquedaCambiada();
    void busquedaEntrada();
    // Enter on a code: the window puts its product in hand
    void productoPedido(const QString &codigo);
    // Enter on a description the cashier may edit
    void descripcionEntrada(const QString &descripcion);
    // Enter on the discount (on a money box, once it reads as an amount)
    void descuentoEntrado();
    void procesarPulsado();
    // a box took the focus
    void campoEnfocado(Campo campo);

private:
    void construirFila();
    void construirColumna();
    void conectar();
    QLineEdit *caja(Campo campo) const;
    void precioEntrado();
    void enterEnDescuento();
    std::optional<double> leerMonto(QLineEdit *caja, const QString &titulo, std::optional<double> vacio, RangoNumero rango) const;
    // A money box's amount, read as Enter took it, shown formatted; false when it was refused.
    static bool mostrarMonto(QLineEdit *caja, std::optional<double> monto);

    Opciones m_opciones;
    QString m_tituloPrecio, m_tituloCantidad, m_tituloDescuento;
    QLineEdit *m_busqueda;
    QLineEdit *m_codigo, *m_descripcion, *m_precio, *m_cantidad, *m_descuento;
    QLabel *m_otraMoneda;
    QPushButton *m_procesar;
    FiltroCampos *m_filtro;
};
