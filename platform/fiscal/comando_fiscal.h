#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <variant>

// The commands the fiscal printer understands, read from their text. Amounts are whole cents,
// quantities whole thousandths, so nothing is lost to binary fractions.
namespace fiscal {

// "i01".."i05": one line of the customer block of the next invoice.
struct EncabezadoFactura {
    int linea = 0;
    QString texto;
};

// "iR*", "iS*", "iF*", "iI*", "iD*": the references a credit note needs. The invoice number is
// digits only and the date a real date, because the note is worthless to the tax office without them.
struct EncabezadoNotaCredito {
    QChar campo; // 'R' id, 'S' name, 'F' invoice returned, 'I' serial of the printer that issued it, 'D' date
    QString texto;
};

// " " or "!" (invoice), "d0" or "d1" (credit note), a 10-digit price, an 8-digit quantity, the text.
struct LineaVenta {
    bool notaCredito = false;
    bool gravada = false;
    qint64 precio = 0; // cents
    qint64 cantidad = 0; // thousandths
    QString descripcion;
};

struct Subtotal {}; // "3"
struct PagoDirecto {
    int codigo = 0;
}; // "1" + code: pays what is still owed
struct PagoParcial {
    int codigo = 0;
    qint64 monto = 0;
}; // "2" + code + 12-digit amount
struct CierreDocumento {}; // "199"
struct ReporteX {}; // "I0X"
struct ReporteZ {}; // "I0Z"

// "I2A"/"U2A" + DDMMYY + DDMMYY: the Z reports of those days; U sends them to a file, I prints them.
struct MemoriaPorFecha {
    QDate desde, hasta;
    bool archivo = false;
};
// "I3A"/"U3A" + 6-digit Z number + 6-digit Z number.
struct MemoriaPorNumero {
    int desde = 0, hasta = 0;
    bool archivo = false;
};
// "Rf" + "0" YYMMDD + "0" YYMMDD: copies of the fiscal documents of those days.
struct AuditoriaPorFecha {
    QDate desde, hasta;
};
// "RF" + 7-digit invoice number + 7-digit invoice number: copies of those invoices.
struct AuditoriaPorNumero {
    qint64 desde = 0, hasta = 0;
};
struct EstadoAuditoria {}; // "E"

// "800" + text prints a line of a non-fiscal document; "810" + text prints the last line and closes it.
struct LineaNoFiscal {
    QString texto;
    bool cierre = false;
};

using ComandoFiscal = std::variant<EncabezadoFactura, EncabezadoNotaCredito, LineaVenta, Subtotal, PagoDirecto, PagoParcial,
                                   CierreDocumento, ReporteX, ReporteZ, MemoriaPorFecha, MemoriaPorNumero, AuditoriaPorFecha,
                                   AuditoriaPorNumero, EstadoAuditoria, LineaNoFiscal>;

// nullopt when the text is no command the printer knows, or one whose fields are out of form.
std::optional<ComandoFiscal> interpretarComando(const QString &texto);

// Payment codes the printer keeps a total for; 20 and above are payments in foreign currency.
inline constexpr int kPrimerCodigoPago = 1;
inline constexpr int kUltimoCodigoPago = 24;
inline constexpr int kPrimerCodigoDivisa = 20;

}
