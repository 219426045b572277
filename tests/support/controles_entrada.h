#pragma once

#include "documentos/panel_entrada.h"
#include "support/hallar_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The entry strip's controls as a test reaches them: found by the object names the windows' designs
// give them, so a test types and reads what the cashier sees while the strip keeps them private.
class ControlesEntrada
{
public:
    explicit ControlesEntrada(QWidget *ventana)
    {
        m_panel = ventana->findChild<PanelEntrada *>();
        if (!m_panel)
            qFatal("the window has no entry strip");
        // the search box sits beside the strip, in the frame the window placed it in
        Text_Busqueda = hallar<QLineEdit>(m_panel->parentWidget(), "Text_Busqueda");
        Text_codigo = hallar<QLineEdit>(m_panel, "Text_codigo");
        Text_Producto = hallar<QLineEdit>(m_panel, "Text_Producto");
        Text_Precio = hallar<QLineEdit>(m_panel, "Text_Precio");
        Label_promocion6 = hallar<QLabel>(m_panel, "Label_promocion_6");
        Text_cantidad = hallar<QLineEdit>(m_panel, "Text_cantidad");
        Text_descuento = hallar<QLineEdit>(m_panel, "Text_descuento");
        Boton_Procesar = hallar<QPushButton>(m_panel, "Boton_Procesar");
    }

    QLineEdit *Text_Busqueda, *Text_codigo, *Text_Producto, *Text_Precio, *Text_cantidad, *Text_descuento;
    // the price in hand in the other currency
    QLabel *Label_promocion6;
    QPushButton *Boton_Procesar;

private:
    template <class T> static T *hallar(QWidget *dentro, const char *nombre)
    {
        return hallarControl<T>(dentro, QString::fromLatin1(nombre), "the entry strip");
    }

    PanelEntrada *m_panel;
};

// The entry strip of a sales window, as its tests reach it.
inline ControlesEntrada entrada(QWidget *ventana) { return ControlesEntrada(ventana); }
