#pragma once

#include <QString>
#include <array>

// The code sets stored in the database. Windows compare against these names, never against bare numbers
// or texts, so a value means the same thing everywhere.
namespace codigos {

// ventas.id_tpv: the kind of document a sale line belongs to.
namespace documento {
inline constexpr int Factura = 1;
inline constexpr int FacturaPorCobrar = 2;
inline constexpr int NotaEntrega = 3;
// A credit note's lines: the goods it gives back, with their quantities negative, numbered in the
// credit notes' own series.
inline constexpr int NotaCredito = 4;
}

// libro_ventas.id_tipo_transaccion (tipo_transacciones): what a sales-book row records.
namespace transaccionLibro {
inline constexpr int Factura = 1;
inline constexpr int NotaCredito = 2; // its amounts negative, its number in nu_nota_credito
}

// ventas.tipo (and ventasnotaentrega.tipo): the issuing user's document type.
namespace tipoVenta {
inline constexpr int Factura = 1;
inline constexpr int Pedido = 0;
}

// pagos.tipo and pagos_abonos.tipo: what a payment pays.
namespace documentoPago {
inline constexpr int Factura = 1; // pagos: shop and restaurant invoices
inline constexpr int NotaEntrega = 2; // pagos: delivery notes
inline constexpr int FacturaPorCobrar = 3; // pagos_abonos: instalment on an invoice on credit
inline constexpr int Recibo = 4; // pagos: receipts; pagos_abonos: instalment on a delivery note
}

// usuarios.fiscal, the values of modo_fiscal.id_modofiscal: how a completed sale is printed.
namespace modoImpresion {
inline constexpr int NoFiscal = 0; // "No Fiscal": nothing
inline constexpr int Fiscal = 1; // "Fiscal": the fiscal printer
inline constexpr int FormaLibre = 2; // "Forma Libre": staging rows and the report viewer
inline constexpr int Tiquera = 3; // "Por Tiquera": a ticket on the Windows printer
}

// usuarios.id_tipo: what the user issues.
namespace tipoDocumentoUsuario {
inline constexpr int Pedidos = 0;
inline constexpr int Facturar = 1;
}

// usuarios.estatus
namespace estatusUsuario {
inline const QString Activo = QStringLiteral("Activo");
inline const QString Baja = QStringLiteral("Baja");
}

// usuarios.nivel: access levels.
namespace nivel {
inline const QString AdministradorOculto = QStringLiteral("Administrador Oculto");
inline const QString Administrador = QStringLiteral("Administrador");
inline const QString Gerente = QStringLiteral("Gerente");
inline const QString VendedorII = QStringLiteral("Vendedor II");
inline const QString Vendedor = QStringLiteral("Vendedor");
inline const QString Privilegiado = QStringLiteral("Privilegiado");
}

// productos.id_tipoproducto: decides how a sold, cancelled or returned quantity moves stock.
namespace tipoProducto {
inline constexpr int Producto = 1; // cantidad moves; the only type warned of short stock
inline constexpr int Servicio = 2; // no stock moves
inline constexpr int Compuesto = 3; // each component moves, times its quantity
inline constexpr int Otro = 4; // cantidad and und_ind move
}

// pedidos.id_cobrado and notasentrega.id_cobrado
namespace cobro {
inline constexpr int Abierto = 0;
inline constexpr int Facturado = 1; // in notasentrega also: fully paid
inline constexpr int Anulado = 2; // pedidos only
}

// modospagos.divisa
namespace divisa {
inline constexpr int Local = 0; // local money; the completion writes a deposit for it
inline constexpr int Extranjera = 1; // foreign currency, multiplied by the exchange rate
}

// The seeded payment modes the fiscal printer has codes of its own for.
namespace modoPago {
inline constexpr int TDC = 3;
inline constexpr int Transferencia = 4;
inline constexpr int Zelle = 8;
}

// Payment modes by id, as the sale, restaurant, collection and daily-report queries group them. The
// foreign-currency ones add up to the IGTF base.
inline constexpr std::array<int, 4> modosPagoDivisa{5, 7, 9, 11};
inline constexpr std::array<int, 7> modosPagoMonedaLocal{1, 2, 3, 4, 6, 8, 10};
// A mode the fiscal printer takes as foreign currency, whose payments pay the IGTF.
constexpr bool esModoDivisa(int idModoPago)
{
    for (int id : modosPagoDivisa)
        if (id == idModoPago)
            return true;
    return false;
}

// "5,7,9,11": an id set for an IN (...) list. The ids are the program's own constants, never input.
template <std::size_t N> QString listaSql(const std::array<int, N> &ids)
{
    QString r;
    for (int id : ids) {
        if (!r.isEmpty())
            r += QLatin1Char(',');
        r += QString::number(id);
    }
    return r;
}
}
