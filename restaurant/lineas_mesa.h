#pragma once

#include "core/datos/conexiones.h"
#include "documentos/almacen_venta.h"
#include "documentos/existencias.h"

#include <QString>
#include <optional>

// The lines of an open restaurant table: the ventasmesas rows of a waiter, a table number and a hall.
// ventasmesas.nu_factura holds the table number. A line names its product by code.
namespace lineas_mesa {

struct Mesa {
    QString idUsuario; // the waiter whose lines they are
    int numero = 0; // the table number (0: no table in hand)
    int sala = 0; // the hall
};

// The line of the table with that id (for the grid pick): its product's code and type; nullopt when the
// id is no line of the table's hall.
struct LineaElegida {
    QString codigo;
    int tipo = 0; // id_tipoproducto; 0 when the product is gone
};
std::optional<LineaElegida> Linea(qint64 idLinea, int sala);

// The components written for a composite line: nombre_producto, cantidad.
Recordset Componentes(qint64 idLinea);

// The pre-bill: writes the customer id onto the table's lines, and returns them one row each, as
// entered: cantidad, descripcion, precio (the unit price net of IVA).
Recordset LineasCorteCuenta(const Mesa &m, const QString &cedula);

// A dish as Procesar writes it. precio is the unit price net of IVA in local money; tipo the product's
// type (1 product, 2 service, 3 composite, 4 other).
struct Plato {
    QString codigo;
    double cantidad = 0;
    double precio = 0;
    int tipo = 0;
    // the product as the dish was priced (busqueda_productos::Producto::huella): when it has changed
    // since, nothing is written and busqueda_productos::ProductoCambiado tells the error; empty, not checked
    QString huellaProducto = {};
    // a composite's components as its product was read with that digest, and the recipe they were read
    // from (Producto::componentes, receta), checked with it; nullopt: read with the dish, unchecked
    std::optional<QVector<existencias::Componente>> componentes = {};
    QString receta = {};
};
// Writes the dish as a new line of the table, marks the table occupied, takes the stock (a product its
// quantity, a composite each component times it, with one pc_mesas row per component pointing at the
// new line; services and other products nothing), all in one transaction under the table's lock, sent
// to the server in one round trip (a composite's components, unless the dish carries them, are read
// before it). Returns the new
// line's id; `lineas`, when given, gets what the waiter's lines of the table are right after it. A
// table that another terminal holds, or any failing statement, throws and leaves nothing written.
qint64 AgregarPlato(const Mesa &m, const Plato &p, const QString &conexion = QString::fromLatin1(conexiones::cnLocal),
                    AlmacenVenta::Huella *lineas = nullptr);

// The open sale of a table: the waiter's lines of the table in hand in the hall, one line per dish,
// and the payments the window's sale session took for it. The sale's number is the table.
class AlmacenMesa : public AlmacenVenta
{
public:
    AlmacenMesa(QString idUsuario, int sala, int sesion);

    QVector<LineaVenta> leer(int mesa) const override;
    bool unaLineaPorProducto() const override { return false; }
    // A new line for the dish (AgregarPlato), whatever the table holds already.
    qint64 escribir(const LineaVenta &linea, qint64 sobre, int mesa) override;
    std::optional<Huella> huellaEscrita() const override { return m_huella; }
    pagos::VentaEnCobro cobro(int mesa) const override;
    // Holds the table (its lock), reads the waiter's lines grouped by product and unit price, so the
    // stored rows add up to the bill, and the table's payments of the session; the document takes the
    // waiter's lines off the table (freeing it when no other waiter's line is left) and deletes the
    // payments it stored. Throws ErrorBD with kMesaVacia when the waiter has no
    // line left on the table (another terminal closed it).
    Cuenta tomar(int mesa, const QString &conexion) const override;

    Mesa mesa(int numero) const { return {m_usuario, numero, m_sala}; }

private:
    QString m_usuario;
    int m_sala = 0;
    int m_sesion = 0;
    std::optional<Huella> m_huella;
};

inline const QString kMesaVacia = QStringLiteral("La mesa no tiene productos por cobrar.");

// The waiter's lines of the table, one per product and unit price, in product-code order (a product at
// two prices in the order they were first ordered): the order the printed and fiscal documents list them.
QVector<LineaVenta> LineasAgrupadas(const Mesa &m, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
}
