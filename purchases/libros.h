#pragma once

#include "core/datos/conexiones.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

// The purchases book and the sales book of a date range, listed and staged for their reports. Both
// stage into rpt_libro_compras, which every user shares: staging holds the table's server lock from
// its delete until the report viewer has read the rows.
namespace libros {

inline const QString kRptLibro = QStringLiteral("rpt_libro_compras");
inline constexpr int kReporteCompras = 3;
inline constexpr int kReporteVentas = 4;

// The company as the books' heads show it.
struct Empresa {
    QString nombre;
    QString direccion;
    QString rif;
};
Empresa EmpresaDeSesion();

// The purchases book: the purchases dated within the range (both ends), of the supplier of that name
// and of the condition of that name when given; only purchases whose supplier and condition rows
// exist. Columns No_FACTURA, PROVEEDOR, RIF, FECHA, CONDICION, SUBTOTAL, IVA, TOTAL, ALICUOTA,
// BASE_IMPONIBLE, No_DEBITO, No_CREDITO, No_CONTROL, and the purchase's id_compra and nu_controli.
struct FiltroCompras {
    QDate desde;
    QDate hasta;
    QString proveedor; // empty: every supplier
    QString condicion; // empty: every condition
};
Recordset BuscarCompras(const FiltroCompras &filtro);
// Stages the purchases of the search (the caller holds the table's lock); the rows staged.
qint64 PrepararCompras(const FiltroCompras &filtro, const Empresa &empresa);
// Stages under the lock and shows report 3.
void ImprimirCompras(const FiltroCompras &filtro, const Empresa &empresa);
// A staging of its own, under the lock, released when done (the search's own staging).
qint64 PrepararComprasBloqueado(const FiltroCompras &filtro, const Empresa &empresa);

// The sales book: the rows dated within the range (both ends), each once, with its customer's name
// (empty when the customer is gone) and its transaction kind. Customers' ids carry no index, so names
// are read for the rows in hand, never by joining the whole customer table row by row.
struct FiltroVentas {
    QDate desde;
    QDate hasta;
};
// The book's keys of the range's first and last rows (both 0 when it has none), read from its date
// key once a search: the pages walk the book's key between them, however long the history around.
struct Tramo {
    qint64 primero = 0;
    qint64 ultimo = 0;
};
Tramo TramoVentas(const FiltroVentas &filtro);
// One page of the list, by the book's key after `despuesDe` within the tramo: id, nu_operacion, fecha,
// nombre, cedulapk, nu_factura, nu_control, nu_nota_debito, nu_nota_credito, tipo, ventas_internas,
// monto, base_imponible, alicuota, impuesto_iva.
QVector<QVector<QVariant>> PaginaVentas(const FiltroVentas &filtro, const Tramo &tramo, qint64 despuesDe, int cuantas);
QStringList ColumnasVentas();
// Stages the rows of the range (the caller holds the table's lock); the rows staged.
qint64 PrepararVentas(const FiltroVentas &filtro, const Empresa &empresa);
// Stages under the lock and shows report 4.
void ImprimirVentas(const FiltroVentas &filtro, const Empresa &empresa);

} // namespace libros
