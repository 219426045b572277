/*
 * Composes the text of kitchen and bar tickets and prints it. LineasCocina and LineasBarra only
 * build lists of lines and touch no printer; Imprimir sends such a list to the named printer by
 * making it the default for the length of the job, then puts a default back. PideCoccion and
 * CantidadEntera answer from the product's texts and the quantity alone.
 */
#include "restaurant/comandas.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/numeros.h"
#include "core/regional.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "platform/impresion/impresora.h"

#include <QLocale>

namespace comandas {
namespace {
const QString kRaya = QStringLiteral(" ---------------------------");
const QString kTitulo = QStringLiteral("         COMANDA");
const QString kPunto = QStringLiteral(".");

QString fecha(const QDateTime &m) { return regional::fechaCorta(m.date()); }
QString hora(const QDateTime &m) { return QLocale().toString(m.time(), QStringLiteral("hh:mm:ss")); }
}

QStringList LineasCocina(const Cocina &c)
{
    QStringList l{kRaya,
                  kTitulo,
                  kRaya,
                  QStringLiteral(" SALA: ") + QString::number(c.sala) + QStringLiteral(" MESA: ") + QString::number(c.mesa),
                  QStringLiteral(" PEDIDO: ") + c.producto,
                  QStringLiteral(" CANT: ") + QString::number(c.cantidad),
                  QStringLiteral(" FECHA: ") + fecha(c.momento),
                  QStringLiteral(" HORA: ") + hora(c.momento)};
    // The cooking point is left out when empty, while the T.E. line is printed even without a
    // value.
    if (!c.coccion.isEmpty())
        l << QStringLiteral(" COCCIÓN: ") + c.coccion;
    l << QStringLiteral(" T.E.: ") + c.entrega << kPunto;
    // Here the swap is printed when there is a replacement; the bar ticket goes by its conCambio
    // flag instead.
    if (!c.cambioPor.isEmpty())
        l << QStringLiteral(" CAMBIO DE: ") + c.cambioDe << kPunto << QStringLiteral(" POR: ") + c.cambioPor << kPunto;
    l << kPunto;
    return l;
}

QStringList LineasBarra(const Barra &b)
{
    // The bar quantity is a double written with up to 15 significant digits and no padding: 2
    // prints as "2" and 0.5 as "0.5".
    QStringList l{kRaya,
                  kTitulo,
                  kRaya,
                  QStringLiteral("SALA: ") + QString::number(b.sala) + QStringLiteral(" MESA: ") + QString::number(b.mesa),
                  QStringLiteral(" PEDIDO: ") + b.producto + QStringLiteral("  ") + QString::number(b.cantidad, 'g', 15),
                  QStringLiteral(" FECHA: ") + fecha(b.momento),
                  QStringLiteral(" HORA: ") + hora(b.momento),
                  kPunto};
    if (b.conCambio)
        l << QStringLiteral(" CAMBIO DE: ") + b.cambioDe << kPunto << QStringLiteral(" POR: ") + b.cambioPor << kPunto;
    l << kPunto << kPunto;
    return l;
}

// Rounds before the cast, which alone would cut the fraction: 1.9999 gives 2, not 1.
int CantidadEntera(double cantidad) { return int(RedondearPar(cantidad, 0)); }

// True when one of the words appears in the texts searched. A null description does not hide a
// match in the name, and an unknown id finds no row and gives false.
bool PideCoccion(qint64 idProducto)
{
    const Recordset r =
        Consultar(QStringLiteral("SELECT 1 FROM productos WHERE id_producto = ? AND (nombre_producto LIKE '%carne%' "
                                 "OR descripcion LIKE '%carne%' OR descripcion LIKE '%solomo%' "
                                 "OR descripcion LIKE '%lomito%')"),
                  {idProducto});
    return !r.eof();
}

QString Imprimir(const QString &impresora, const QStringList &lineas, int tamano, const QString &principal)
{
    // Read before anything changes the default, because volver falls back on it when no main
    // printer is given.
    const QString anterior = impresion::predeterminada();
    const auto volver = [&] {
        if (principal.trimmed().isEmpty())
            impresion::establecerPredeterminada(anterior);
        else
            EstablecerImpresora(principal);
    };
    if (impresora.trimmed().isEmpty()) {
        // a fresh installation names no kitchen or bar printer: its tickets are not lost, and the
        // waiter is not stopped at every dish
        if (!sesion().AvisoComandaSinImpresora) {
            // Set before the message is shown, so the notice comes up once per session whatever
            // happens while it is open.
            sesion().AvisoComandaSinImpresora = true;
            dialogos::mensaje(
                QStringLiteral("No hay impresora configurada para las comandas de cocina o barra: se imprimen en la "
                               "impresora predeterminada (%1). Las impresoras se nombran en el menú "
                               "\"Configuración\", \"Configuración Impresoras\".")
                    .arg(anterior),
                QStringLiteral("Comandas"), dialogos::Icono::Informacion);
        }
    } else {
        EstablecerImpresora(impresora);
    }
    QString copia;
    try {
        impresion::Impresora imp;
        imp.fijarFuente(QStringLiteral("MS Sans Serif"));
        // A size of zero or less means none was chosen, and 9 is used.
        imp.fijarTamanoFuente(tamano > 0 ? tamano : 9);
        for (const QString &l : lineas)
            impresion::ImprimirLineas(imp, l, 10, 10, 0);
        imp.terminarDocumento();
        // Taken once the document is finished and while imp still exists; it is gone when the
        // block ends.
        copia = imp.archivoTexto();
    } catch (...) {
        // The default printer is put back on failure too, otherwise later documents would go to
        // the kitchen or bar; the error then continues to the caller.
        volver();
        throw;
    }
    volver();
    return copia;
}
}
