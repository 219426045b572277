// The product window's price calculator: every change of a box runs here.
#include "catalogue/Form_Productos.h"
#include "catalogue/precios_producto.h"
#include "core/configuracion.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void Form_Productos::cambioTexto(int indice)
{
    switch (indice) {
    case 1:
        // the description follows the name
        Text_datos[2]->setText(Text_datos[1]->text());
        break;
    case 3:
        for (int fila = 0; fila < 4; ++fila)
            recalcularFila(fila);
        break;
    case 8:
    case 10:
    case 12:
    case 14: recalcularFila((indice - 8) / 2); break;
    default: break;
    }
}

double Form_Productos::porcentajeIva() const
{
    // the configuration row the window opened, which the main window refreshes every minute
    return ConfiguracionVigente().porIva;
}

void Form_Productos::recalcularFila(int fila)
{
    const precios::FilaPrecio r = precios::calcularFila(Text_datos[3]->text(), Text_datos[8 + 2 * fila]->text(),
                                                        Combo_exento->currentText(), porcentajeIva());
    if (!r.calculada)
        return;
    Text_datos[9 + 2 * fila]->setText(r.neto);
    if (!r.conCifras)
        return;
    m_ganancia[fila]->setText(r.ganancia);
    m_aumento[fila]->setText(r.aumento);
    m_rentabilidad[fila]->setText(r.rentabilidad);
}
