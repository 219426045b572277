#pragma once

#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "documentos/venta_abierta.h"

#include <QString>
#include <optional>

// The checkout of a sale (a shop document, or a restaurant table by its number): payments as
// `temp_pagos` rows of the user and the window's sale session, and what the checkout shows after each one (change, what is still due in both currencies,
// the IGTF). The window passes what its boxes hold and shows what comes back; nothing here touches a
// widget.
namespace pagos {

// The open sale of one window as its payments are keyed.
struct VentaEnCobro {
    QString idUsuario; // IdUsuario
    int sesion = 0; // SesionVenta
    int numero = 0; // the document number the window shows (Label_NuFactura)
    bool neCargada = false; // NECargada: the sale was pulled from a delivery note, NE stays as it is
    // The IGTF and "Borrar los Pagos" only on this number's payments: a restaurant session serves many
    // tables and keeps the payments of each, which must not surcharge, nor be dropped with, another.
    bool igtfDelNumero = false;
    int sala = 0; // a table's hall: tables of one number in two halls are two tables (0: a shop sale)
};

// The configuration the checkout reads, as it is in the database now.
struct ConfiguracionCobro {
    int igtf = 0; // 1 shows the IGTF
    double porIgtf = 0;
    double tasa = 0; // valor_divisa
    int cobrarFacturas = 1; // 0: FACTURAR is enabled as soon as the checkout opens (invoice users)
    int cobrarPedidos = 1; // the same for order users
    int cobrarNe = 0; // 0: NE is enabled as soon as the checkout opens
};
ConfiguracionCobro LeerConfiguracionCobro(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The IGTF percentage a payment in the mode pays (0: none): the tax falls on the modes the fiscal printer
// takes as foreign currency, while the shop charges it. The checkout's payments and the instalments alike.
double PorcentajeIgtf(const ConfiguracionCobro &config, int idModoPago);
// The same from a row already read: ConfiguracionCobroDeVenta from the copy the sale in hand read at its
// checkout (ConfiguracionDeVenta), which every payment and sum of the checkout takes.
ConfiguracionCobro ConfiguracionCobroDe(const DatosConfiguracion &fila);
ConfiguracionCobro ConfiguracionCobroDeVenta();

// "MONTO EN DIVISAS": the amount due in foreign currency, whatever the sale mode; 0,00 while no rate is set.
inline double MontoEnDivisas(double montoDebido, double tasa) { return dinero::ADivisa(montoDebido, tasa).value_or(0.0); }

// A typed payment amount, read as the program reads every typed number ("12,50" and "12.50" are 12.5,
// "1.500" is 1500); an empty box is 0. A text that is no amount, a negative one or one out of range is
// refused: the cashier is told why, naming the box, nullopt comes back and the payment is not taken.
std::optional<double> LeerMontoTecleado(const QString &texto);

// The preview of an amount being typed, in the currency of the payment mode it will be taken in: a
// foreign-currency mode's in dollars, any other in local money. A text that is no amount shows as typed.
QString VistaPreviaMonto(const QString &modo, const QString &texto,
                         const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Enabling of FACTURAR and NE; nullopt leaves the button as it is.
struct EstadoBotones {
    std::optional<bool> facturar;
    std::optional<bool> notaEntrega;
};
// "Cobrar" pressed (not F6, not a recall).
EstadoBotones BotonesAlCobrar(int tipoDocumentoUsuario, bool neCargada, const ConfiguracionCobro &config);

// What is paid and still due for the shown document, and the IGTF on the session's foreign-currency
// payments.
struct Saldo {
    double pagado = 0; // the payments of this document
    double restante = 0; // amount due less pagado ("Restante en $" is this in foreign currency)
    double restanteMostrado = 0; // "Restante en ": what is still due in local money
    double restanteDivisa = 0; // "Restante en $": the dollars that pay the rest, its IGTF included when charged
    bool mostrarIgtf = false; // Frame_IGTF
    std::optional<double> igtf; // "IGTF:" what the payments paid of it (empty while no foreign-currency payment)
    std::optional<double> totalConIgtf; // "TOTAL + IGTF:"
};

Saldo CalcularSaldo(const VentaEnCobro &venta, double montoDebido, double tasa, const ConfiguracionCobro &config,
                    const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// One payment as the checkout's boxes hold it.
struct Pago {
    QString modo; // Combo_modo_de_pago
    QString monto; // Text_efectivo as typed, or the caption of a denomination tile
    bool denominacion = false; // a denomination tile: its face value, and a tile without one takes nothing
    QString letraCedula; // Combo_CI
    QString numeroCedula; // Text_Datos(0)
    QString banco; // Combo_Bancos (empty: no bank)
    QString referencia; // Text_Nu_Refencia
    QString correo; // Text_Zelle(0)
    QString envia; // Text_Zelle(1)
};

enum class Resultado {
    Registrado, // the row is written; show what came back
    SinModo, // no such payment mode: "Debe seleccionar un modo de pago" was shown
    MontoNoValido, // refused amount: nothing changes
    BancoDesconocido, // no such bank: nothing written, nothing changes
    SinVenta // the sale has no line (a document took them): there is nothing to pay, nothing written
};
enum class VueltoDivisa { SinCambio, Mostrar, Ocultar };

struct ResultadoPago {
    Resultado resultado = Resultado::MontoNoValido;
    int idModoPago = 0;
    int divisa = 0;
    double tasa = 0; // the rate in force (re-read for a foreign-currency mode): TasaDivisa
    double montoGuardado = 0; // the row's monto, local currency
    bool cubre = false; // the payments reach the amount due: FACTURAR enabled and focused
    double vuelto = 0; // "VUELTO " when cubre; the box is emptied otherwise, with Text_efectivo
    VueltoDivisa mostrarVueltoDivisa = VueltoDivisa::SinCambio;
    double vueltoDivisa = 0;
    double efectivoFinal = 0; // Text_EfectivoFinal
    Saldo saldo;
    EstadoBotones botones;
};

// Records one payment (Enter in the amount box, or a denomination tile). The row is written before
// anything is returned, so a payment that fails changes no box. A statement the server refuses throws
// ErrorBD.
ResultadoPago RegistrarPago(const VentaEnCobro &venta, const Pago &pago, double montoDebido, double tasaVentana,
                            const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The payments grid: id_pago (hidden), monto, modo of the shown document.
Recordset PagosDeVenta(const VentaEnCobro &venta, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Every payment of the window session, whatever its document number, as a document stores them. A
// payment whose mode is gone is not part of the sale.
QVector<PagoVenta> PagosDeSesion(const VentaEnCobro &venta, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The payments of the shown number only (a restaurant table of the session), as a document stores them.
QVector<PagoVenta> PagosDelNumero(const VentaEnCobro &venta, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// Deletes them: they went with the document that stored them.
qint64 BorrarPagosDelNumero(const VentaEnCobro &venta, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// "Borrar los Pagos": every payment of the window session, whatever its document number, but what a
// recalled note brought along (PagoVenta::anticipo), which leaves only with the sale. Afterwards
// FACTURAR and NE are disabled, the remaining boxes emptied and the IGTF frame hidden.
qint64 BorrarPagos(const VentaEnCobro &venta, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
} // namespace pagos
