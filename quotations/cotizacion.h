#pragma once

#include "core/datos/conexiones.h"
#include "core/dinero.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// A quotation is a user's work rows in temp_venta under a sale session of its own, so a quotation
// never lists, takes or deletes the lines of a sale the same user has open in a shop sales window.
// The rows name their product by id_producto. Nothing of a quotation is stored once it is printed but
// its number, its staging rows and a customer not seen before.
namespace cotizacion {

inline constexpr int kSesionCotizacion = -1;

// The number the next quotation will probably carry (the counter plus 1; 1 with no counter row).
int NumeroPropuesto(const QString &con = QString::fromLatin1(conexiones::cnLocal));

// The product in hand, read afresh by its exact code.
struct Producto {
    qint64 id = 0;
    QString codigo, descripcion, nombre, exento, garantia;
    double precio = 0, precio1 = 0, precio2 = 0, precio3 = 0;
    double existencia = 0, costo = 0;
    double porcentajeA = 0, porcentajeB = 0, porcentajeC = 0;
    int tipo = 0;
    // The catalogue price of a level (0 precio, 1 precio1, 2 precio2, 3 precio3).
    double precioNivel(int nivel) const;
};
std::optional<Producto> PorCodigo(const QString &codigo, const Consulta &consulta = Consultar);
QByteArray Foto(const QString &codigo, const Consulta &consulta = Consultar);

// One page of the search: cod_producto, descripcion, precio of the products whose description or
// code contains the text, by description.
Recordset Buscar(const QString &texto, int desde, int cuantas, const Consulta &consulta = Consultar);

// The unit price of a line: the price shown less the discount per unit, then converted to local money
// when the catalogue is in foreign currency; and its subtotal. Both to the cent.
struct PrecioLinea {
    double precio = 0;
    double subtotal = 0;
};
PrecioLinea Precio(double precioCaja, double descuento, double cantidad, bool catalogoEnDivisa, double tasa);

void AgregarLinea(const QString &idUsuario, qint64 idProducto, double cantidad, const PrecioLinea &p, int numero);
// The grid: descripcion, precio, cantidad, id_usuario of the lines whose product exists.
Recordset Lineas(const QString &idUsuario);
struct Sumas {
    dinero::Monto gravada; // each line its amount in cents
    dinero::Monto exenta;
};
// Products whose exento is neither "SI" nor "NO" are listed but counted in neither sum.
Sumas Sumar(const QString &idUsuario);
// The quotation's work rows and payments go; the user's other sessions stay.
void Borrar(const QString &idUsuario, const QString &con = QString::fromLatin1(conexiones::cnLocal));

// What ACEPTAR stores and prints.
struct Aceptacion {
    QString idUsuario;
    QString letra, numeroCedula, nombre, direccion, telefonos;
    QString empresa, direccionEmpresa, rifEmpresa;
    QDate fecha;
};
struct Aceptada {
    int numero = 0;
    QString cedula;
    int lineas = 0;
};
// In one transaction: the customer stored when new, the cédula on the lines, the number from the
// counter, the user's staging rows replaced, the lines and payments deleted. The caller holds the
// staging lock until the report has read the rows. Throws on failure with nothing kept.
Aceptada Aceptar(const Aceptacion &a, const QString &con = QString::fromLatin1(conexiones::cnLocal));

// Lines kept elsewhere brought into the quotation: code, price and quantity of each row of a stored
// quotation, a procedure or an invoice on credit, priced as they were. A row whose product is no longer
// in the catalogue is left out (the quotation could neither show nor total it). Returns the rows added.
enum class Origen { Cotizacion, Procedimiento, FacturaPorCobrar };
int CopiarLineas(Origen origen, int numeroOrigen, const QString &idUsuario, int numeroCotizacion);

// Stored quotation heads whose customer or number contains the text, the highest number first, one
// page from `desde`.
enum class CampoCotizacion { Cedula, Numero };
Recordset BuscarCotizaciones(CampoCotizacion campo, const QString &texto, int desde, int cuantas);
// Procedure heads whose name (or number) contains the text, by number.
Recordset BuscarProcedimientos(bool porNombre, const QString &texto);

// A payment taken against the quotation's total in its work rows. An amount in a foreign-currency mode
// is taken at the rate into local money; what passes the total is change, not paid.
struct Pago {
    double aRegistrar = 0; // the amount stored
    double pagado = 0; // paid so far, this one included, up to the total
    double vuelto = 0; // change; 0 while something is still due
    bool completo = false; // the total is covered
};
Pago CalcularPago(double monto, bool enDivisa, double tasa, double total, double pagadoAntes);
double Pagado(const QString &idUsuario, int numero);
void GuardarPago(const QString &idUsuario, int numero, const QString &cedula, int idModo, double monto);
void BorrarPagos(const QString &idUsuario);

// The printer's name out of a "name,driver,port" device entry, in upper case; empty without one.
QString NombreImpresora(const QString &entrada);
} // namespace cotizacion
