/*
 * Lists the extras of a composite dish and swaps a component of an ordered line for another
 * product. The two lists only read. The swap settles all it can before taking the table's lock:
 * both product names, then the price difference in local money. Under the lock, one transaction
 * rewrites the component rows, shifts the stock they stand for and reprices the line, so the three
 * agree or none of them changes.
 */
#include "restaurant/componentes.h"
#include "core/dinero.h"
#include "core/numeros.h"
#include "documentos/existencias.h"
#include "core/datos/conexiones.h"
#include "documentos/transacciones.h"
#include "restaurant/bloqueo_mesa.h"

#include <optional>

namespace componentes {
namespace {

struct Producto {
    QString codigo;
    // As the catalogue holds it, in the catalogue's own currency; Cambiar converts only the
    // difference of two of these.
    double precio = 0;
};
// The first product carrying that name.
std::optional<Producto> porNombre(const QString &nombre, const QString &con)
{
    const Recordset r = ConsultarEn(con,
                                    QStringLiteral("SELECT cod_producto, precio FROM productos WHERE nombre_producto = ? "
                                                   "ORDER BY id_producto LIMIT 1"),
                                    {nombre});
    if (r.eof())
        return std::nullopt;
    return Producto{r.texto(QStringLiteral("cod_producto")), r.numero(QStringLiteral("precio"))};
}
}

// The inner joins drop a component whose product or family no longer exists, so this can list
// fewer rows than pc_mesas holds for the line.
Recordset Extras(qint64 idLinea, int mesa, int sala)
{
    return Consultar(QStringLiteral("SELECT p.nombre_producto, c.cantidad FROM pc_mesas c "
                                    "JOIN productos p ON p.cod_producto = c.cod_producto "
                                    "JOIN categoria t ON t.cod_categoria = p.cod_categoria "
                                    "WHERE c.mesa = ? AND c.sala = ? AND c.id_tempventa = ? AND t.categoria LIKE '%extra%' "
                                    "ORDER BY c.id_pc"),
                     {mesa, sala, idLinea});
}

// cantidad is read from productos here, whereas in Extras it is the quantity written on the
// component row.
Recordset Candidatos()
{
    return Consultar(QStringLiteral("SELECT p.nombre_producto, p.cantidad, p.cod_producto FROM productos p "
                                    "JOIN categoria c ON c.cod_categoria = p.cod_categoria WHERE c.categoria LIKE '%EXTRA%' "
                                    "ORDER BY p.id_producto"));
}

Resultado Cambiar(const Cambio &c, const QString &con)
{
    const std::optional<Producto> actual = porNombre(c.actual, con);
    // A product without a code is treated as not found, because the code is what the component
    // rows and the stock are keyed by.
    if (!actual || actual->codigo.isEmpty())
        return Resultado::NoEncontrado;
    const std::optional<Producto> nuevo = porNombre(c.nuevo, con);
    if (!nuevo || nuevo->codigo.isEmpty())
        return Resultado::NoEncontrado;
    // the line's price is in local money: a foreign-currency catalogue's difference is converted as the
    // dish's own price was
    double diferencia = nuevo->precio - actual->precio;
    // The difference is signed: going from 2.00 to 3.50 gives 1.50, and the opposite swap gives
    // -1.50 and lowers the line's price.
    if (c.enDivisa) {
        const std::optional<double> local = dinero::ALocal(diferencia, c.tasa);
        if (!local)
            return Resultado::SinTasa;
        diferencia = *local;
    }

    // Taken outside the retried block, so the table stays locked across the attempts and until the
    // transaction has ended.
    const BloqueoMesa bloqueo(c.mesa.sala, c.mesa.numero, con);
    return transacciones::ConReintentos([&] {
        Transaccion tx(con);
        // The id alone does not suffice: table, hall, waiter and dish code must still match too.
        // FOR UPDATE holds the row, so the price read here is the one the difference is added to.
        const Recordset linea =
            EjecutarEn(con,
                       QStringLiteral("SELECT cantidad, precio FROM ventasmesas WHERE id_tempventa = ? AND id_sala = ? "
                                      "AND nu_factura = ? AND id_usuario = ? AND cod_producto = ? FOR UPDATE"),
                       {c.idLinea, c.mesa.sala, c.mesa.numero, c.mesa.idUsuario, c.codigoLinea});
        if (linea.eof())
            return Resultado::SinComponente;
        QVariantList filas;
        double cantidad = 0;
        // Locks the rows and keeps their ids, so that the update below touches exactly the rows
        // whose quantity was summed for the stock.
        for (Recordset r = EjecutarEn(
                 con,
                 QStringLiteral("SELECT id_pc, cantidad FROM pc_mesas WHERE id_tempventa = ? AND mesa = ? AND sala = ? "
                                "AND cod_producto = ? FOR UPDATE"),
                 {c.idLinea, c.mesa.numero, c.mesa.sala, actual->codigo});
             !r.eof(); r.MoveNext()) {
            filas << r.entero(QStringLiteral("id_pc"));
            cantidad += r.numero(QStringLiteral("cantidad"));
        }
        if (filas.isEmpty())
            return Resultado::SinComponente;
        const QString marcas = conexiones::signos(filas.size());
        EjecutarEn(con, QStringLiteral("UPDATE pc_mesas SET cod_producto = ? WHERE id_pc IN (%1)").arg(marcas),
                   QVariantList{nuevo->codigo} + filas);
        // what the rewritten rows hold goes back to the old product and leaves the new one
        existencias::Mover({{actual->codigo, -cantidad}, {nuevo->codigo, cantidad}}, existencias::Sentido::Salida, con);
        // a price in cents, as a dish is priced when it is ordered: the bill and the invoice add the same
        const double precio = Centimos(linea.numero(QStringLiteral("precio")) + diferencia);
        // The difference is added once per dish, whatever quantity the components hold: 2 dishes
        // at 10.00 with a difference of 1.50 become 11.50 each, subtotal 23.00.
        EjecutarEn(con, QStringLiteral("UPDATE ventasmesas SET precio = ?, subtotal = ? WHERE id_tempventa = ?"),
                   {precio, linea.numero(QStringLiteral("cantidad")) * precio, c.idLinea});
        tx.confirmar();
        return Resultado::Hecho;
    });
}
}
