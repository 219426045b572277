#pragma once

#include "core/datos/conexiones.h"

#include <QDate>
#include <QString>
#include <optional>

// The customer of a sale: looked up by the typed key or picked from a search, stored when a document
// is issued for a customer not seen before. Every look-up reads the table as it is at that moment, so a
// customer stored by another window or terminal is found at once.
namespace clientes {

struct ClienteVenta {
    QString cedula; // cedulapk: letter, "-", number
    QString nombre;
    QString direccion; // direccionh
    QString tlfcasa;
    QString telfCel;

    // The checkout's phones box: home, " / ", mobile (also when one of them is empty).
    QString telefonos() const { return tlfcasa + QStringLiteral(" / ") + telfCel; }
    // The key split back into the letter combo and the number box.
    QString letra() const { return cedula.left(1); }
    QString numero() const { return cedula.mid(2); }
};

// The customer id a payment and a document carry: letter, "-", number, without blanks, in upper case.
QString CedulaDocumento(const QString &letra, const QString &numero);

// The key a look-up compares: the letter, "-" and the number exactly as typed.
inline QString ClaveCliente(const QString &letra, const QString &numero) { return letra + u'-' + numero; }

// The customer whose cedulapk equals the key exactly (case and blanks count); nullopt when none.
std::optional<ClienteVenta> BuscarCliente(const QString &clave,
                                          const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The search grid: CEDULA, NOMBRE, DIRECCION_HAB, TELEFONO of the customers whose number ("Cédula") or
// name ("Nombre") contains the word; "%" and "_" typed keep acting as wildcards. nullopt for any other
// field name, and the grid stays as it was.
std::optional<Recordset> BuscarClientes(const QString &buscarPor, const QString &palabra,
                                        const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// `clientes` has no unique key on the id, so two terminals storing the same new customer would both
// find it missing and both insert it. Whoever stores a customer first takes this server lock, named by
// the id as the server compares it (capitals, no trailing blanks): before the transaction, released
// after its commit, so the second one waits and then finds the row. A walk-in customer (a letter and
// no number: every sale without a customer names it) is not locked up front, or every till's sale
// would queue behind every other's; its row, stored once in the shop's life, takes the lock only
// when GuardarClienteSiNuevo finds it missing.
class BloqueoCliente
{
public:
    BloqueoCliente(const QString &cedula, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
    const QString &conexion() const { return m_conexion; }
    // Takes the lock now when it was left for later (a walk-in customer); held until this object goes.
    void tomar() const;
    bool tomado() const { return m_bloqueo.has_value(); }

private:
    QString m_nombre;
    QString m_conexion;
    mutable std::optional<BloqueoServidor> m_bloqueo;
};

// A walk-in customer: the letter of the id and nothing after its dash ("V-").
bool EsClienteDeMostrador(const QString &cedula);

// A whole `clientes` row as the register keeps it.
struct FichaCliente {
    QString cedula;
    QString nombre;
    QString ocupacion;
    QString direccion; // direccionh
    QString tlfcasa;
    QString email;
    QString notas;
    QString telfCel;
    QDate fechaIngreso;
    int idTpc = 0; // tipos_clientes.id_tpc; 0 "Normal"

    // What a document knows of its customer, entered on the document's date as a "Normal" customer.
    static FichaCliente deVenta(const ClienteVenta &cliente, const QDate &fecha);
};

// Stores the customer when no row has its id yet (an existing row is left as it is). True when stored.
// Every writer of customers (the register and every document that names one) stores through here,
// holding the customer's lock; documents call it inside their transaction, on the lock's connection.
bool GuardarClienteSiNuevo(const BloqueoCliente &bloqueo, const FichaCliente &cliente);
inline bool GuardarClienteSiNuevo(const BloqueoCliente &bloqueo, const ClienteVenta &cliente, const QDate &fecha)
{
    return GuardarClienteSiNuevo(bloqueo, FichaCliente::deVenta(cliente, fecha));
}
} // namespace clientes
