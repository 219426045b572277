/*
 * Edits one percentage kept in the first row of a record set: the constructor shows it, and
 * guardar() checks the typed number and writes it back.
 */
#include "catalogue/Form_por_vendedor.h"
#include "catalogue/precios_producto.h"
#include "core/datos/tablas.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/numeros.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

Form_por_vendedor::Form_por_vendedor(QWidget *padre)
    : VentanaAjuste(QStringLiteral("Form_por_vendedor"), QStringLiteral("PORCENTAJE DEL VENDEDOR"), padre)
{
    Text_datos.append(cajaPorcentaje(QStringLiteral("Text_datos[0]")));
    cuerpo()->addWidget(new QLabel(QStringLiteral("PORCENTAJE"), this), 0, Qt::AlignHCenter);
    cuerpo()->addWidget(Text_datos[0]);
    protegido([this] {
        const Recordset &r = AbrirPorVendedor();
        // With no row stored yet the box is not filled.
        if (!r.eof())
            Text_datos[0]->setText(precios::TextoNumero(r.numero(QStringLiteral("porcentaje"))));
    });
}

void Form_por_vendedor::guardar()
{
    const std::optional<double> porcentaje = leerNumero(Text_datos[0], kNoNumero, windowTitle());
    if (!porcentaje)
        return;
    if (*porcentaje < 0) {
        dialogos::mensaje(kNegativo, windowTitle(), dialogos::Icono::Error);
        Text_datos[0]->setFocus();
        return;
    }
    Recordset &rs = rsPorVendedor.abierto() ? rsPorVendedor : AbrirPorVendedor();
    // The record set may already be open and standing on another row.
    rs.MoveFirst();
    // Still at the end after MoveFirst means there are no rows, so the first save creates one.
    if (rs.eof())
        rs.AddNew();
    rs.asignar(QStringLiteral("porcentaje"), *porcentaje);
    try {
        rs.Update();
    } catch (...) {
        // Drops the pending value so the shared record set does not keep it, then lets the caller
        // see the error.
        rs.CancelUpdate();
        throw;
    }
}
