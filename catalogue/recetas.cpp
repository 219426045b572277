/*
 * Stores recipes as groups of productos_terminados rows that share a numero, and edits them
 * through a working list in temp_eproductosterminados. Each ListaTrabajo marks its working rows
 * with its own puesto, so several lists can share that table. AgregarLinea or Cargar fills the
 * list, Guardar copies it into the stored recipes under a new or a given number, and the
 * destructor clears it. The free functions search raw materials, products and stored recipes on
 * the same connection.
 */
#include "catalogue/recetas.h"
#include "core/datos/conexiones.h"
#include "core/textos.h"
#include "documentos/contadores.h"
#include "documentos/transacciones.h"

#include <QDebug>
#include <QUuid>

namespace recetas {
namespace {
// The transactions and the statements inside them must name the same connection; a statement sent
// over another one would fall outside the lock and the commit.
const QString kCon = QString::fromLatin1(conexiones::cnLocal);

// Takes no lock, so the answer can be outdated at once unless the caller already holds the counter
// row, as Guardar does.
bool numeroEnUso(int numero)
{
    return !ConsultarEn(kCon, QStringLiteral("SELECT 1 FROM productos_terminados WHERE numero = ? LIMIT 1"), {numero}).eof();
}
} // namespace

// The same text is tried on both columns, but in upper case against descripcion.
Recordset BuscarMaterias(const QString &texto)
{
    const QString patron = PatronInicio(texto);
    return ConsultarEn(
        kCon,
        QStringLiteral("SELECT cod_productof, nombre FROM productos_fabrica WHERE nombre LIKE ? OR descripcion LIKE ? "
                       "ORDER BY descripcion, id_productof"),
        {patron, patron.toUpper()});
}

// The name is matched by pattern, so several materials may fit; the lowest id_productof decides
// which code is returned.
QString CodigoDeMateria(const QString &nombre)
{
    return ConsultarEn(
               kCon,
               QStringLiteral("SELECT cod_productof FROM productos_fabrica WHERE nombre LIKE ? ORDER BY id_productof LIMIT 1"),
               {PatronInicio(nombre)})
        .texto(QStringLiteral("cod_productof"));
}

// No value means that no material has the code, which differs from a material whose name is empty.
std::optional<QString> NombreDeMateria(const QString &codigo)
{
    // the index finds the code; BINARY keeps "a1" from answering for "A1"
    const Recordset r = ConsultarEn(kCon,
                                    QStringLiteral("SELECT nombre FROM productos_fabrica WHERE cod_productof = ? "
                                                   "AND BINARY cod_productof = ? ORDER BY id_productof LIMIT 1"),
                                    {codigo, codigo});
    if (r.eof())
        return std::nullopt;
    return r.texto(QStringLiteral("nombre"));
}

// A fresh UUID for each object keeps two lists apart even when the same user has both open.
ListaTrabajo::ListaTrabajo() : m_puesto(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

// An exception leaving a destructor would end the program, so a database error is only logged.
ListaTrabajo::~ListaTrabajo()
{
    try {
        Vaciar();
    } catch (const ErrorBD &e) {
        // the connection may be gone with the session; the rows are nobody's and harm no other list
        qWarning().noquote() << "No se vació la lista de la receta:" << e.mensaje();
    }
}

void ListaTrabajo::Vaciar() const
{
    if (conexiones::estaAbierta(kCon))
        EjecutarEn(kCon, QStringLiteral("DELETE FROM temp_eproductosterminados WHERE puesto = ?"), {m_puesto});
}

// Despite its name, the id_productof column holds the material's code, which Cargar later compares
// with cod_productof. The 0 leaves the id to the table's numbering, and the readers sort by that
// id to keep the order of entry.
void ListaTrabajo::AgregarLinea(const QString &nombre, const QString &codigo, double cantidad) const
{
    EjecutarEn(kCon,
               QStringLiteral("INSERT INTO temp_eproductosterminados (id_productot, nombre, id_productof, cantidad, puesto) "
                              "VALUES (0, ?, ?, ?, ?)"),
               {nombre, codigo, cantidad, m_puesto});
}

Recordset ListaTrabajo::Lista() const
{
    return ConsultarEn(
        kCon, QStringLiteral("SELECT nombre, cantidad FROM temp_eproductosterminados WHERE puesto = ? ORDER BY id_productot"),
        {m_puesto});
}

// The same rows in the same order as Lista, with the material's code added.
Recordset ListaTrabajo::Lineas() const
{
    return ConsultarEn(kCon,
                       QStringLiteral("SELECT nombre, id_productof, cantidad FROM temp_eproductosterminados WHERE puesto = ? "
                                      "ORDER BY id_productot"),
                       {m_puesto});
}

// If the counter proposes 12 while 12 and 13 are in use, this gives 14. It is only a forecast:
// nothing is locked, so another save may use the number first. Guardar picks its own number and
// returns it.
int NumeroPropuesto()
{
    int n = contadores::Propuesto(contadores::Serie::Procedimiento, kCon);
    while (numeroEnUso(n))
        ++n;
    return n;
}

// Returns what was really stored, since number, name and final quantity may differ from what the
// caller passed. The block may run again after a failure, so it builds its result afresh and
// changes no member. The working rows stay after the save, and a second call would store them
// again.
Guardado ListaTrabajo::Guardar(const QString &nombre, double cantidadFinal, int anexarA) const
{
    return transacciones::ConReintentos([&] {
        Transaccion t(kCon);
        // Every save waits here for the one before it to commit, and reads after that: a number
        // another terminal has just put to use is seen as used.
        EjecutarEn(kCon, QStringLiteral("SELECT numero FROM nu_procedimiento FOR UPDATE"));
        Guardado g{0, nombre, cantidadFinal, 0};
        if (anexarA < 1) {
            // numbers someone stored under by hand ("Anexar a" a number not yet issued) are passed over
            do
                g.numero = contadores::Tomar(contadores::Serie::Procedimiento, kCon);
            while (numeroEnUso(g.numero));
        } else {
            g.numero = anexarA;
            const Recordset previa =
                ConsultarEn(kCon,
                            QStringLiteral("SELECT nombre, cantidadfinal FROM productos_terminados WHERE numero = ? "
                                           "ORDER BY id_productot DESC LIMIT 1"),
                            {anexarA});
            // Appending to a number that already has rows takes over their name and final
            // quantity, so the recipe stays uniform: with "Pan" and 20 stored under 7, a typed
            // "Torta" and 5 are ignored. A number without rows keeps the typed values.
            if (!previa.eof()) {
                g.nombre = previa.texto(QStringLiteral("nombre"));
                g.cantidadFinal = previa.numero(QStringLiteral("cantidadfinal"));
            }
        }
        // In the working list nombre is the material's name, but here it is the recipe's, so it is
        // bound as a value and not copied from the list.
        EjecutarEn(kCon,
                   QStringLiteral(
                       "INSERT INTO productos_terminados (id_productot, nombre, id_productof, cantidad, numero, cantidadfinal) "
                       "SELECT 0, ?, id_productof, cantidad, ?, ? FROM temp_eproductosterminados WHERE puesto = ? "
                       "ORDER BY id_productot"),
                   {g.nombre, g.numero, g.cantidadFinal, m_puesto});
        // Read before anything else runs on the connection, because the count belongs to the
        // latest statement. An empty working list gives 0.
        g.filas = int(conexiones::filasAfectadas(kCon));
        t.confirmar();
        return g;
    });
}

QStringList NombresDeProductos(const QString &inicio, int limite)
{
    QStringList r;
    for (Recordset rs = ConsultarEn(kCon,
                                    QStringLiteral("SELECT nombre_producto FROM productos WHERE nombre_producto LIKE ? "
                                                   "ORDER BY nombre_producto LIMIT ?"),
                                    {PatronInicio(inicio), limite});
         !rs.eof(); rs.MoveNext())
        r << rs.texto(QStringLiteral("nombre_producto"));
    return r;
}

// A recipe has one row per material; DISTINCT reduces them to one line per number and name.
Recordset BuscarPorNombre(const QString &texto)
{
    return ConsultarEn(
        kCon,
        QStringLiteral("SELECT DISTINCT numero, nombre FROM productos_terminados WHERE nombre LIKE ? ORDER BY numero, nombre"),
        {PatronLike(texto)});
}

// The number is compared as text, so part of a number can be searched with LIKE.
Recordset BuscarPorNumero(const QString &texto)
{
    return ConsultarEn(
        kCon,
        QStringLiteral("SELECT DISTINCT numero, nombre FROM productos_terminados WHERE CAST(numero AS CHAR) LIKE ? "
                       "ORDER BY numero, nombre"),
        {PatronLike(texto)});
}

// Replaces the working list with the stored recipe. An unknown number leaves the list empty and
// filas at 0.
Cargada ListaTrabajo::Cargar(int numero) const
{
    return transacciones::ConReintentos([&] {
        Transaccion t(kCon);
        // Shares the transaction with the refill, so a failed load does not cost the user the
        // lines already in the list.
        EjecutarEn(kCon, QStringLiteral("DELETE FROM temp_eproductosterminados WHERE puesto = ?"), {m_puesto});
        // a raw material deleted since the recipe was stored is still listed, under its code
        EjecutarEn(kCon,
                   QStringLiteral(
                       "INSERT INTO temp_eproductosterminados (id_productot, nombre, id_productof, cantidad, puesto) "
                       "SELECT 0, COALESCE((SELECT f.nombre FROM productos_fabrica f WHERE f.cod_productof = t.id_productof "
                       "AND BINARY f.cod_productof = t.id_productof ORDER BY f.id_productof LIMIT 1), t.id_productof), "
                       "t.id_productof, t.cantidad, ? FROM productos_terminados t WHERE t.numero = ? ORDER BY t.id_productot"),
                   {m_puesto, numero});
        Cargada c;
        c.filas = int(conexiones::filasAfectadas(kCon));
        // Name and final quantity are repeated on each row of a recipe, so its first row is
        // enough.
        const Recordset r = ConsultarEn(kCon,
                                        QStringLiteral("SELECT nombre, cantidadfinal FROM productos_terminados WHERE numero = ? "
                                                       "ORDER BY id_productot LIMIT 1"),
                                        {numero});
        c.nombre = r.texto(QStringLiteral("nombre"));
        c.cantidadFinal = r.numero(QStringLiteral("cantidadfinal"));
        t.confirmar();
        return c;
    });
}

// Deletes by name across numbers: if 3 and 8 are both stored as "Pan", both go.
qint64 BorrarPorNombre(const QString &nombre)
{
    return EjecutarEn(kCon, QStringLiteral("DELETE FROM productos_terminados WHERE nombre = ?"), {nombre}).filasAfectadas();
}
} // namespace recetas
