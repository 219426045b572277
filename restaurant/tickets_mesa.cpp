/*
 * Lays out the table's tickets as text and sends them to the printer. The three builders fill the
 * heading, the rule above TOTAL and the column flag, and leave the lines and totals at their
 * defaults, so those must be set before Renglones or Imprimir is called. Renglones then turns the
 * whole ticket into printer lines, and Imprimir draws them. The company's data and the font size
 * come from the session.
 */
#include "restaurant/tickets_mesa.h"
#include "core/numeros.h"
#include "core/regional.h"
#include "core/sesion.h"
#include "documentos/totales.h"
#include "platform/impresion/impresora.h"

namespace tickets_mesa {
namespace {
const QString kBlanco(1, u' ');
const QString kColumnas = QStringLiteral("CANT.         PRODUCTO        PRECIO");

// The company's three lines as the pre-bill and the delivery note set them: a blank in front.
QStringList empresaConBlancoDelante()
{
    const Sesion &s = sesion();
    return {kBlanco + s.NombreEmpresa, kBlanco, kBlanco + s.DireccionEmpresa, kBlanco + s.TelefonosEmpresa};
}
} // namespace

QStringList LineasCliente(const Cliente &c, const QDate &fecha, const QTime &hora)
{
    // "hh" without an AM/PM mark is the 24-hour clock: a quarter past three in the afternoon
    // prints as 15:15:00.
    return {QStringLiteral("Cliente  : ") + c.nombre,
            QStringLiteral("CI o RIF : ") + c.cedula,
            QStringLiteral("Direccion: ") + c.direccion,
            QStringLiteral("Telefono : ") + c.telefonos,
            QStringLiteral("Fecha: ") + regional::fechaCorta(fecha),
            QStringLiteral("Hora: ") + hora.toString(QStringLiteral("hh:mm:ss"))};
}

Ticket CorteDeCuenta(const Cliente &c, int mesa, const QDate &fecha, const QTime &hora)
{
    Ticket t;
    // Appending a QStringList adds its entries one by one, so the heading stays one flat list; +
    // binds tighter than <<, which joins the label and the table's number into one line.
    t.cabecera << QStringLiteral("        CORTE DE CUENTA") << kBlanco << empresaConBlancoDelante() << kBlanco
               << LineasCliente(c, fecha, hora) << QStringLiteral("Mesa : ") + QString::number(mesa) << kRaya << kColumnas
               << kRaya;
    t.rayaTotal = kRaya;
    return t;
}

Ticket Factura(const Cliente &c, int mesa, const QDate &fecha, const QTime &hora)
{
    const Sesion &s = sesion();
    Ticket t;
    // The invoice sets the blank after each company line instead of in front, so it cannot use
    // empresaConBlancoDelante.
    t.cabecera << QStringLiteral("        FACTURA") << kBlanco << s.NombreEmpresa + kBlanco << kBlanco
               << s.DireccionEmpresa + kBlanco << s.TelefonosEmpresa + kBlanco << kBlanco << LineasCliente(c, fecha, hora)
               << QStringLiteral("MESA: ") + QString::number(mesa) << kRaya << kColumnas << kRaya;
    t.rayaTotal = kRaya;
    return t;
}

Ticket NotaEntrega(const Cliente &c, int numero, bool usuarioFactura, const QDate &fecha, const QTime &hora)
{
    Ticket t;
    // The brackets around the choice matter: the number is joined to whichever label was chosen.
    t.cabecera << QStringLiteral("        NOTA DE ENTREGA") << kBlanco << empresaConBlancoDelante() << kBlanco
               << LineasCliente(c, fecha, hora)
               << (usuarioFactura ? QStringLiteral("NºFactura : ") : QStringLiteral("Nº Pedido: ")) + QString::number(numero)
               << kRaya << QStringLiteral("CANT.         PRODUCTO        SUBTOTAL") << kRaya;
    t.enColumnas = false;
    // as wide as the ticket's rule, so it does not run past it
    t.rayaTotal = QString(16, u'-') + kBlanco + QString(44, u'-');
    return t;
}

QList<impresion::Renglon> Renglones(const Ticket &t)
{
    using impresion::Renglon;
    // A heading line equal to kRaya becomes a drawn rule, so builders must add that very constant
    // for a rule. Column offsets count from 0: 1 and 6 are columns 2 and 7.
    QList<Renglon> r;
    for (const QString &l : t.cabecera)
        r << (l == kRaya ? Renglon::regla() : Renglon::linea(l));
    // the quantity at column 2 and the name at column 7 as the headings stand, or one after the other
    for (const tickets_mesa::Renglon &x : t.renglones)
        r << Renglon{x.descripcion, totales::FormatoMoneda(x.precio), FormatoNumero(x.cantidad, 3), t.enColumnas ? 1 : 0,
                     t.enColumnas ? 6 : 0};
    r << Renglon::regla() << Renglon::monto(QStringLiteral("SUBTOTAL: "), totales::FormatoMoneda(t.totales.subtotal))
      << Renglon::monto(QStringLiteral("IVA: "), totales::FormatoMoneda(t.totales.iva));
    // Decided by the flag and not by the amount, so a charge of 0 still prints when it applies.
    if (t.totales.conCargo)
        r << Renglon::monto(QStringLiteral("% Mesonero: "), totales::FormatoMoneda(t.totales.cargo));
    // The delivery note's row has a blank in it (16 + 1 + 44 = 61 characters), so it differs from
    // kRaya and goes out as text. Without a foreign total its label prints with no amount.
    r << (t.rayaTotal == kRaya ? Renglon::regla() : Renglon::linea(t.rayaTotal))
      << Renglon::monto(QStringLiteral("TOTAL: "), totales::FormatoMoneda(t.totales.total)) << Renglon::regla()
      << Renglon::monto(QStringLiteral("        EN DIVISA:"),
                        t.totales.totalDivisa ? totales::FormatoDivisa(*t.totales.totalDivisa) : QString());
    return r;
}

void Imprimir(const Ticket &t)
{
    impresion::Impresora imp;
    imp.fijarFuente(QStringLiteral("MS Sans Serif"));
    // A size of 0 or less in the session falls back to 9 points.
    imp.fijarTamanoFuente(sesion().TamanoLetra > 0 ? sesion().TamanoLetra : 9);
    imp.fijarOrigen(10, 10);
    impresion::ImprimirRenglones(imp, Renglones(t), int(kRaya.size()));
    imp.terminarDocumento();
}
}
