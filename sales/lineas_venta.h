#pragma once

#include "core/datos/conexiones.h"
#include "core/datos/recordset.h"
#include "documentos/almacen_venta.h"
#include "documentos/venta_abierta.h"

#include <QString>
#include <functional>

// The lines of one window's open sale: the temp_venta rows of a user and a sale session. Every
// statement carries both, so the windows of one user, and other users, never touch each other's lines.
// A line names its product by code (temp_venta.id_producto = productos.cod_producto).
namespace lineas_venta {

struct Venta {
    QString idUsuario; // IdUsuario
    int sesion = 0; // SesionVenta
};

// Writes a line in one statement: the quantity added to the sale's line `idLinea` (a merged line keeps
// the price it was first written with), or, when the sale has no line of the product (idLinea 0), a
// new line. Gives the line's id. Sent on the window's connection, or through `aparte` (a reader's own).
qint64 Escribir(const Venta &v, qint64 idLinea, const QString &codigo, double cantidad, double precio, double subtotal,
                int nuFactura, const EscrituraAparte &aparte = {});

// One unit more; false when the id is no line of this sale.
bool SumarUnidad(const Venta &v, qint64 idLinea);
// One unit less, or the line away when it holds 1 or less; false when the id is no line of this sale.
bool RestarUnidad(const Venta &v, qint64 idLinea);

// The sale's lines, in the order they were added: what the grid shows, the totals add up and the
// completion stores. A line whose product is gone is not part of the sale; one whose product's unit
// is gone is, without a unit.
QVector<LineaVenta> Leer(const Venta &v, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Limpiar, and a stored document: the sale's lines and payments go.
void Borrar(const Venta &v, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The open sale of a shop window: its work rows, one line per product, and the payments of its session.
class AlmacenTienda : public AlmacenVenta
{
public:
    // The window says, whenever the sale is reached, whose work rows they are (`clave`) and whether a
    // delivery note recalled into the sale is in it (its payments then never enable another note).
    AlmacenTienda(std::function<Venta()> clave, std::function<bool()> notaCargada)
        : m_clave(std::move(clave)), m_notaCargada(std::move(notaCargada))
    {}

    QVector<LineaVenta> leer(int numero) const override;
    bool unaLineaPorProducto() const override { return true; }
    qint64 escribir(const LineaVenta &linea, qint64 sobre, int numero) override;
    std::function<qint64(const EscrituraAparte &)> escrituraAparte(const LineaVenta &linea, qint64 sobre,
                                                                   int numero) const override;
    pagos::VentaEnCobro cobro(int numero) const override;
    // Every line and every payment of the session, whatever number they carry; the document deletes
    // both in its transaction.
    Cuenta tomar(int numero, const QString &conexion) const override;

private:
    std::function<Venta()> m_clave;
    std::function<bool()> m_notaCargada;
};
}
