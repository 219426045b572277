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
    t.cabecera << QStringLiteral("        FACTURA") << kBlanco << s.NombreEmpresa + kBlanco << kBlanco
               << s.DireccionEmpresa + kBlanco << s.TelefonosEmpresa + kBlanco << kBlanco << LineasCliente(c, fecha, hora)
               << QStringLiteral("MESA: ") + QString::number(mesa) << kRaya << kColumnas << kRaya;
    t.rayaTotal = kRaya;
    return t;
}

Ticket NotaEntrega(const Cliente &c, int numero, bool usuarioFactura, const QDate &fecha, const QTime &hora)
{
    Ticket t;
    t.cabecera << QStringLiteral("        NOTA DE ENTREGA") << kBlanco << empresaConBlancoDelante() << kBlanco
               << LineasCliente(c, fecha, hora)
               << (usuarioFactura ? QStringLiteral("NºFactura : ") : QStringLiteral("Nº Pedido: ")) + QString::number(numero)
               << kRaya << QStringLiteral("CANT.         PRODUCTO        SUBTOTAL") << kRaya;
    t.enColumnas = false;
    t.rayaTotal = QString(16, u'-') + kBlanco + QString(45, u'-');
    return t;
}

void Imprimir(const Ticket &t)
{
    impresion::Impresora imp;
    const auto fuente = [&imp] {
        imp.fijarFuente(QStringLiteral("MS Sans Serif"));
        imp.fijarTamanoFuente(sesion().TamanoLetra > 0 ? sesion().TamanoLetra : 9);
    };
    const auto linea = [&imp](const QString &texto) { impresion::ImprimirLineas(imp, texto, 10, 10, 0); };
    // a label, its amount at column 33 and the line closed
    const auto total = [&](const QString &etiqueta, double monto) {
        imp.imprimirEnColumna(1, etiqueta);
        imp.imprimirEnColumna(33, totales::FormatoMoneda(monto));
        linea(QStringLiteral("."));
    };
    fuente();
    for (const QString &l : t.cabecera)
        linea(l);
    for (const Renglon &r : t.renglones) {
        fuente();
        if (t.enColumnas) {
            imp.imprimirEnColumna(2, FormatoNumero(r.cantidad, 3));
            imp.imprimirEnColumna(7, r.descripcion);
            imp.imprimirEnColumna(35, totales::FormatoMoneda(r.precio));
            linea(QStringLiteral("."));
        } else {
            linea(FormatoNumero(r.cantidad, 3) + QStringLiteral("   ") + r.descripcion + QStringLiteral("   ")
                  + totales::FormatoMoneda(r.precio));
        }
    }
    linea(kRaya);
    total(QStringLiteral("SUBTOTAL: "), t.totales.subtotal);
    total(QStringLiteral("IVA: "), t.totales.iva);
    if (t.totales.conCargo)
        total(QStringLiteral("% Mesonero: "), t.totales.cargo);
    linea(t.rayaTotal);
    total(QStringLiteral("TOTAL: "), t.totales.total);
    linea(kRaya);
    linea(QStringLiteral("        EN DIVISA:         ")
          + (t.totales.totalDivisa ? totales::FormatoDivisa(*t.totales.totalDivisa) : QString()));
    imp.terminarDocumento();
}
}
