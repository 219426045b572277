/*
 * Turns raw materials into finished units and tells the user how it went. Correr, from a working
 * list, and ProducirReceta, from a stored recipe, each open a transaction, gather the recipe lines
 * and pass them to producir, which makes its checks before its first write and answers with a
 * Resultado. CorrerDesdeLista and ProducirDesdeVentana wrap them with the typed quantity, the
 * confirmation and the messages. CorrerDesdeLista also prints an order, which is staged on a
 * second connection once the stock change is committed.
 */
#include "catalogue/produccion.h"
#include "catalogue/recetas.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/reportes/Form_Reportes.h"
#include "core/sesion.h"
#include "core/textos.h"
#include "core/ventanas.h"
#include "documentos/existencias.h"
#include "documentos/transacciones.h"

#include <map>

namespace produccion {
namespace {
// The transactions that move stock and the statements in producir share this connection; a write
// on another one would fall outside the transaction.
const QString kCon = QString::fromLatin1(conexiones::cnLocal);
const QString kStaging = QStringLiteral("rpt_eproductosterminados");
constexpr int kReporteOrden = 10;

// The products that carry the final product's name, the first stored first. Found by name once, then
// moved by their own key, so a production never holds more of the catalogue than it changes.
QStringList productosLlamados(const QString &nombre)
{
    QStringList codigos;
    for (Recordset r = ConsultarEn(
             kCon, QStringLiteral("SELECT cod_producto FROM productos WHERE nombre_producto = ? ORDER BY id_producto"), {nombre});
         !r.eof(); r.MoveNext())
        codigos << r.texto(QStringLiteral("cod_producto"));
    return codigos;
}

// One raw material of the recipe being made: its listed quantity makes `hace` units.
struct LineaReceta {
    // Left empty by ProducirReceta, which returns no lines to print.
    QString nombre;
    QString codigo;
    double cantidad = 0;
    double hace = 0;
};

// One production, inside the caller's transaction: the raw materials out, the units in, the record
// written. Each raw material is moved once and in code order, so two productions that share materials
// wait for each other rather than deadlock.
Corrida producir(const QString &nombreFinal, const QVector<LineaReceta> &receta, double cantidad)
{
    Corrida c;
    // Written as a negation so that NaN is refused too. This check and those below come before the
    // first write, so a refused production leaves the caller's transaction with nothing to undo.
    if (!(cantidad > 0)) {
        c.resultado = Resultado::SinCantidad;
        return c;
    }
    if (receta.isEmpty()) {
        c.resultado = Resultado::SinReceta;
        return c;
    }
    // A material listed on several lines is summed here and subtracted by one UPDATE, while
    // c.lineas keeps each line for the printed order. The map's sorted keys give the code order.
    std::map<QString, double> consumo;
    for (const LineaReceta &l : receta) {
        // Consumo divides by this value. Lines before the bad one have already been added, hence
        // the clear.
        if (!(l.hace > 0)) {
            c.resultado = Resultado::SinCantidadFinal;
            c.lineas.clear();
            return c;
        }
        const double necesaria = Consumo(l.cantidad, l.hace, cantidad);
        c.lineas.append({l.nombre, l.codigo, necesaria});
        consumo[l.codigo] += necesaria;
    }
    // Looked up before the materials are touched, so an unknown name takes nothing out of stock.
    const QStringList productos = productosLlamados(nombreFinal);
    if (productos.isEmpty()) {
        c.resultado = Resultado::SinProducto;
        c.lineas.clear();
        return c;
    }
    for (const auto &[codigo, q] : consumo)
        EjecutarEn(kCon, QStringLiteral("UPDATE productos_fabrica SET cantidad = cantidad - ? WHERE cod_productof = ?"),
                   {q, codigo});
    // Each product bearing the name receives the whole quantity: with two of them, producing 5
    // enters 5 in both. The production row below names just the first.
    QVector<existencias::Movimiento> entradas;
    for (const QString &p : productos)
        entradas.append({p, cantidad, 0, false});
    existencias::Mover(entradas, existencias::Sentido::Entrada, kCon);
    // One clock reading supplies both the date and the hour, so they cannot fall on different
    // sides of midnight.
    const QDateTime ahora = reloj::ahora();
    EjecutarEn(kCon,
               QStringLiteral("INSERT INTO produccion (id_produccion, cod_producto, cantidad, fecha, id_usuario, hora) "
                              "VALUES (NULL, ?, ?, ?, ?, ?)"),
               {productos.first(), cantidad, ahora.date(), sesion().IdUsuario.toLongLong(),
                ahora.time().toString(QStringLiteral("HH:mm"))});
    return c;
}

// What the user is told when a production was not made; nothing for one that was.
void avisar(Resultado r, const QString &nombreFinal, const QString &caja)
{
    // With no default case, a compiler can warn when a Resultado is added without its message.
    switch (r) {
    case Resultado::Hecho: return;
    case Resultado::SinProducto:
        dialogos::mensaje(MensajeSinProducto(nombreFinal), kTituloProduccion, dialogos::Icono::Advertencia);
        return;
    case Resultado::SinCantidadFinal:
        dialogos::mensaje(MensajeSinCantidadFinal(nombreFinal), kTituloProduccion, dialogos::Icono::Advertencia);
        return;
    case Resultado::SinReceta:
        // nothing picked, or its recipes deleted since the pick
        dialogos::mensaje(MensajeSinReceta(nombreFinal), kTituloProduccion, dialogos::Icono::Advertencia);
        return;
    case Resultado::SinCantidad: dialogos::mensaje(MensajeSinCantidad(caja), kTituloProduccion, dialogos::Icono::Error); return;
    }
}

const QString kCajaLista = QStringLiteral("Ingrese la cantidad  a producir");
const QString kCajaVentana = QStringLiteral("Cantidad");
} // namespace

std::optional<double> CantidadTecleada(const QString &texto, const QString &caja)
{
    const NumeroTecleado q = LeerTecleado(texto);
    if (q.ok())
        return q.valor;
    dialogos::mensaje(MensajeNumero(q, caja), QString(), dialogos::Icono::Error);
    return std::nullopt;
}

std::optional<double> CantidadAProducir(const QString &texto, const QString &caja)
{
    // An empty text arrives here as 0 and is refused by the check below, with a different message
    // from text that is not a number.
    const auto q = CantidadTecleada(texto, caja);
    if (!q)
        return std::nullopt;
    if (!(*q > 0)) {
        dialogos::mensaje(MensajeSinCantidad(caja), kTituloProduccion, dialogos::Icono::Error);
        return std::nullopt;
    }
    return q;
}

// If 2 of a material make 10 units, producing 25 takes 2 * 25 / 10 = 5. The caller must rule out a
// cantidadFinal of 0, as producir does.
double Consumo(double cantidadReceta, double cantidadFinal, double producir) { return cantidadReceta * producir / cantidadFinal; }

QString MensajeSinProducto(const QString &nombre)
{
    return QStringLiteral("No hay ningún producto llamado «%1»: no se movió el inventario.").arg(nombre);
}

QString MensajeSinReceta(const QString &nombre)
{
    return QStringLiteral("No hay ninguna receta de «%1»: no se movió el inventario.").arg(nombre);
}

QString MensajeSinCantidadFinal(const QString &nombre)
{
    return QStringLiteral("La receta de «%1» no indica cuántas unidades produce (cantidad final mayor que 0): "
                          "no se movió el inventario.")
        .arg(nombre);
}

QString MensajeSinCantidad(const QString &caja)
{
    return QStringLiteral("El valor de «%1» debe ser mayor que 0: no se movió el inventario.").arg(caja);
}

Corrida Correr(const recetas::ListaTrabajo &lista, const QString &nombreFinal, double cantidadFinal, double cantidad)
{
    // The recipe is read inside the body into a local vector, so a repeated run starts from a
    // fresh reading and does not add the lines twice.
    return transacciones::ConReintentos([&] {
        Transaccion t(kCon);
        QVector<LineaReceta> receta;
        for (Recordset r = lista.Lineas(); !r.eof(); r.MoveNext())
            receta.append({r.texto(QStringLiteral("nombre")), r.texto(QStringLiteral("id_productof")),
                           r.numero(QStringLiteral("cantidad")), cantidadFinal});
        const Corrida c = producir(nombreFinal, receta, cantidad);
        // Reached after a refusal too, when producir has written nothing.
        t.confirmar();
        return c;
    });
}

void CorrerDesdeLista(const recetas::ListaTrabajo &lista, const QString &nombreFinal, double cantidadFinal)
{
    bool cancelado = false;
    const QString texto =
        dialogos::entrada(QStringLiteral("Ingrese la cantidad  a producir "), QStringLiteral("Impresión"), QString(), &cancelado);
    // An empty answer counts as a cancel and ends without a message, before CantidadAProducir
    // could refuse it as 0.
    if (cancelado || texto.trimmed().isEmpty())
        return;
    const auto cantidad = CantidadAProducir(texto, kCajaLista);
    if (!cantidad)
        return;
    if (!dialogos::pregunta(QStringLiteral(" ¿Esta seguro de producir este producto?"), QStringLiteral("confirmar"),
                            dialogos::Icono::Pregunta))
        return;
    const Corrida c = Correr(lista, nombreFinal, cantidadFinal, *cantidad);
    if (c.resultado != Resultado::Hecho) {
        avisar(c.resultado, nombreFinal, kCajaLista);
        return;
    }
    dialogos::mensaje(QStringLiteral("El producto ha sido agregado con éxito"), QStringLiteral("Proceso Exitoso"),
                      dialogos::Icono::Informacion);
    // Runs after the production is committed, so a failure while printing does not undo the stock
    // moves. The lines are the ones Correr returned, not a second reading of the list.
    ImprimirOrden(c.lineas, nombreFinal, *cantidad);
}

Resultado ProducirReceta(const QString &nombreFinal, double cantidad)
{
    return transacciones::ConReintentos([&] {
        Transaccion t(kCon);
        // several recipes may carry one name: the first one stored is the one made
        const Recordset primera = ConsultarEn(
            kCon, QStringLiteral("SELECT MIN(numero) AS numero FROM productos_terminados WHERE nombre = ?"), {nombreFinal});
        // Here each line brings its own cantidadfinal, where Correr gives one value to all, so a
        // single line without a positive one stops the whole production.
        QVector<LineaReceta> receta;
        // MIN over no rows still yields one row, holding NULL, so eof alone would not reveal a
        // missing recipe. The vector then stays empty and producir answers SinReceta.
        if (!primera.eof() && !primera.valor(QStringLiteral("numero")).isNull())
            for (Recordset r =
                     ConsultarEn(kCon,
                                 QStringLiteral("SELECT id_productof, cantidad, cantidadfinal FROM productos_terminados "
                                                "WHERE numero = ? AND nombre = ? ORDER BY id_productot"),
                                 {primera.entero(QStringLiteral("numero")), nombreFinal});
                 !r.eof(); r.MoveNext())
                receta.append({QString(), r.texto(QStringLiteral("id_productof")), r.numero(QStringLiteral("cantidad")),
                               r.numero(QStringLiteral("cantidadfinal"))});
        const Resultado hecho = producir(nombreFinal, receta, cantidad).resultado;
        t.confirmar();
        return hecho;
    });
}

Recordset NombresDeRecetas(const QString &texto)
{
    // A name shared by several recipes is listed once, which fits ProducirReceta choosing among
    // them by itself.
    return ConsultarEn(kCon,
                       QStringLiteral("SELECT DISTINCT nombre FROM productos_terminados WHERE nombre LIKE ? ORDER BY nombre"),
                       {PatronLike(texto)});
}

// False covers a refused quantity, a declined question and a production not made; declining shows
// no further message.
bool ProducirDesdeVentana(const QString &nombreFinal, const QString &texto)
{
    const auto cantidad = CantidadAProducir(texto, kCajaVentana);
    if (!cantidad)
        return false;
    if (!dialogos::pregunta(kPreguntaProducir, QStringLiteral("confirmar"), dialogos::Icono::Pregunta))
        return false;
    const Resultado r = ProducirReceta(nombreFinal, *cantidad);
    if (r != Resultado::Hecho) {
        avisar(r, nombreFinal, kCajaVentana);
        return false;
    }
    dialogos::mensaje(kProduccionCreada, kTituloProduccion, dialogos::Icono::Informacion);
    return true;
}

void ImprimirOrden(const QVector<Linea> &lineas, const QString &nombreFinal, double cantidad)
{
    const QString usuario = sesion().IdUsuario;
    // Declared outside the inner block so that it outlives the transaction and still holds while
    // the report window is opened.
    BloqueoServidor bloqueo(kStaging);
    {
        Transaccion t(QString::fromLatin1(conexiones::cnLocal2));
        EjecutarAux(QStringLiteral("DELETE FROM rpt_eproductosterminados WHERE usuario = ?"), {usuario});
        for (const Linea &l : lineas)
            EjecutarAux(QStringLiteral("INSERT INTO rpt_eproductosterminados (id_productotrpt, nombre, id_productof, cantidad, "
                                       "nombrepf, fecha, usuario, cantidadfinal) VALUES (0, ?, ?, ?, ?, ?, ?, ?)"),
                        {l.nombre, l.codigo, l.necesaria, nombreFinal, reloj::hoy(), usuario, cantidad});
        t.confirmar();
    }
    Form_Reportes::PasarParametros(sesion().NombreUsuario, 0);
    // The report number travels through the session, so it is set before the window is shown; the
    // staged rows are already committed by then.
    sesion().NumeroReporte = kReporteOrden;
    ventanas::mostrar(QStringLiteral("Form_Reportes"));
}
} // namespace produccion
