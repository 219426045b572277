/*
 * Finds, searches and stores rows of the `clientes` table by the customer's id. CedulaDocumento
 * builds the normalised id, and a BloqueoCliente made from it must exist before
 * GuardarClienteSiNuevo can check for the row and insert it. The lock object also supplies the
 * connection used for storing, so check and insert run where the lock was taken. The look-ups take
 * no lock and report a miss as nullopt.
 */
#include "documentos/clientes.h"
#include "core/datos/conexiones.h"
#include "core/textos.h"

#include <QRegularExpression>

namespace clientes {
namespace {} // namespace

QString CedulaDocumento(const QString &letra, const QString &numero)
{
    // compiled once: every document takes the key several times
    static const QRegularExpression espacios(QStringLiteral("\\s"));
    QString c = letra + u'-' + numero;
    // Blanks inside the number go too: "v" and "12 345 " give "V-12345". An empty number leaves
    // "V-", the form EsClienteDeMostrador recognises.
    c.remove(espacios);
    return c.toUpper();
}

std::optional<ClienteVenta> BuscarCliente(const QString &clave, const QString &con)
{
    // the server compares without case and trailing blanks; the key must match as typed
    Recordset r = ConsultarEn(con,
                              QStringLiteral("SELECT cedulapk, nombre, direccionh, tlfcasa, telf_cel FROM clientes "
                                             "WHERE cedulapk = ? ORDER BY id_cliente"),
                              {clave});
    // The query may return several rows that differ only in case or trailing blanks; the lowest
    // id_cliente with the exact key wins.
    for (; !r.eof(); r.MoveNext()) {
        if (r.texto(QStringLiteral("cedulapk")) != clave)
            continue;
        return ClienteVenta{r.texto(QStringLiteral("cedulapk")), r.texto(QStringLiteral("nombre")),
                            r.texto(QStringLiteral("direccionh")), r.texto(QStringLiteral("tlfcasa")),
                            r.texto(QStringLiteral("telf_cel"))};
    }
    return std::nullopt;
}

std::optional<Recordset> BuscarClientes(const QString &buscarPor, const QString &palabra, const QString &con)
{
    QString columna;
    if (buscarPor == QStringLiteral("Cédula"))
        columna = QStringLiteral("cedulapk");
    else if (buscarPor == QStringLiteral("Nombre"))
        columna = QStringLiteral("nombre");
    else
        return std::nullopt;
    // The column name can't be a bound value, so it is put into the text, and only from the two
    // constants above; the typed word is bound.
    return ConsultarEn(con,
                       QStringLiteral("SELECT cedulapk AS CEDULA, nombre AS NOMBRE, direccionh AS DIRECCION_HAB, "
                                      "tlfcasa AS TELEFONO FROM clientes WHERE %1 LIKE ? ORDER BY id_cliente")
                           .arg(columna),
                       {PatronLike(palabra)});
}

bool EsClienteDeMostrador(const QString &cedula)
{
    // "V-" and "v-  " match; "V-1", "-" and an empty id don't, so those are locked in the
    // constructor.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]-\\s*$"));
    return re.match(cedula).hasMatch();
}

namespace {
const QRegularExpression &blancosFinales()
{
    static const QRegularExpression re(QStringLiteral("\\s+$"));
    return re;
}
} // namespace

// "v-123 " and "V-123" both give the name "cliente.V-123"; blanks inside the id stay and make a
// different name.
BloqueoCliente::BloqueoCliente(const QString &cedula, const QString &con)
    : m_nombre(QStringLiteral("cliente.") + cedula.toUpper().remove(blancosFinales())), m_conexion(con)
{
    if (!EsClienteDeMostrador(cedula))
        tomar();
}

void BloqueoCliente::tomar() const
{
    // A repeated call does nothing while the lock is held.
    if (!m_bloqueo)
        m_bloqueo.emplace(m_nombre, m_conexion, 10,
                          QStringLiteral("Otro usuario está guardando el mismo cliente; intente de nuevo."));
}

// Occupation, email and notes stay empty, and idTpc keeps its default 0.
FichaCliente FichaCliente::deVenta(const ClienteVenta &c, const QDate &fecha)
{
    FichaCliente f;
    f.cedula = c.cedula;
    f.nombre = c.nombre;
    f.direccion = c.direccion;
    f.tlfcasa = c.tlfcasa;
    f.telfCel = c.telfCel;
    f.fechaIngreso = fecha;
    return f;
}

// The lock must have been built from the same id as `c.cedula`; nothing here compares them.
bool GuardarClienteSiNuevo(const BloqueoCliente &bloqueo, const FichaCliente &c)
{
    const QString &con = bloqueo.conexion();
    // For a customer locked in the constructor this look alone decides.
    if (!ConsultarEn(con, QStringLiteral("SELECT id_cliente FROM clientes WHERE cedulapk = ? LIMIT 1"), {c.cedula}).eof())
        return false;
    if (!bloqueo.tomado()) {
        // a walk-in customer seen missing: another till may be storing it this very moment, so the lock
        // now, and a look at what is committed (the transaction's own view may predate the other's row)
        bloqueo.tomar();
        if (!EjecutarEn(con, QStringLiteral("SELECT id_cliente FROM clientes WHERE cedulapk = ? LIMIT 1 LOCK IN SHARE MODE"),
                        {c.cedula})
                 .eof())
            return false;
    }
    EjecutarEn(con,
               QStringLiteral("INSERT INTO clientes (cedulapk, nombre, ocupacion, direccionh, tlfcasa, email, notas, telf_cel, "
                              "fecha_ingreso, id_tpc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {c.cedula, c.nombre, c.ocupacion, c.direccion, c.tlfcasa, c.email, c.notas, c.telfCel, c.fechaIngreso, c.idTpc});
    return true;
}
} // namespace clientes
