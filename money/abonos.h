#pragma once

#include "core/datos/conexiones.h"
#include "core/modelo_paginado.h"
#include "documentos/clave_documento.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

// Instalments against the open documents: credit invoices (facturas_fpc) and delivery notes not yet
// collected (notasentrega with id_cobrado 0). The window passes what its boxes hold and shows what
// comes back; nothing here touches a widget. Document amounts are in foreign currency; an
// instalment's monto is in its payment mode's currency.
namespace abonos {

// The kind of document in hand (the window's ModoDocumento).
enum class Clase { Factura = 0, Nota = 1 };
// pagos_abonos.tipo of the kind: 3 credit invoice, 4 delivery note.
int tipoDe(Clase c);
// The key column of the kind's list: nu_fpc or numero.
QString columnaNumero(Clase c);

// The lists, read a page at a time by the window's grid.
using Consulta = ModeloPaginado::Consulta;
Consulta lista(Clase c); // every open document, highest number first
Consulta buscarPorCedula(Clase c, const QString &texto); // the customer id contains the text, newest first
Consulta buscarPorNumero(Clase c, const QString &texto); // the number contains the text, newest first

struct Documento {
    bool encontrado = false;
    int numero = 0;
    QString cedula;
    double deuda = 0; // montodivisa or totaldivisa
};
Documento leerDocumento(Clase c, int numero, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The instalments grid: id_pago, monto, modo of the document (its number, kind and customer).
Recordset instalmentos(Clase c, int numero, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The totals boxes: instalments of the customer and document summed by the fixed mode-id sets
// (instalments of other modes enter neither sum).
struct Sumas {
    double divisa = 0; // modes 5, 7, 9, 11
    double local = 0; // modes 1, 2, 3, 4, 6, 8, 10
    // without a usable rate the other currency's part counts as 0
    double enMonedaLocal(double tasa) const;
    double enDivisas(double tasa) const;
};
Sumas sumas(Clase c, const QString &cedula, int numero, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// What the document has received, in cents of foreign currency, counting every instalment of its
// number, kind and customer: the fixed
// id sets decide the currency of their modes, any other mode its divisa flag; each instalment is
// rounded to the cent before it is added, so the paid total only ever grows by what was registered.
qint64 centavosPagados(Clase c, int numero, double tasa, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
qint64 centavos(double monto);

struct ModoPago {
    int id = 0;
    int divisa = 0;
};
// The first mode of the list with exactly this name (the window's rsModosPagos).
std::optional<ModoPago> buscarModo(const Recordset &modos, const QString &nombre);

// One instalment as the payment panel holds it.
struct Abono {
    Clase clase = Clase::Factura;
    int numero = 0; // Label6
    QString cedula; // Label5
    double deuda = 0; // DeudaDocumento
    ModoPago modo;
    QString monto; // Text_efectivo as typed
    QString banco; // Combo_Bancos (empty: no bank)
    QString referencia;
    QString correo;
    QString envia;
    QString idUsuario;
    QDate fecha;
    int turno = 0; // TurnoActual: the cash shift whose drawer takes it
    QString clave; // the instalment's key (clave_documento), made before the press; empty: one is made here
};

enum class Resultado {
    Registrado, // stored; the document stays open (a note's abono follows it)
    Completo, // stored; the instalments now equal the debt: ask whether to close
    TasaNoValida, // nothing written
    MontoNoValido,
    BancoDesconocido,
    Excede, // the instalments would pass the debt
    Cerrado, // the document was closed or recalled elsewhere
};
struct ResultadoAbono {
    Resultado resultado = Resultado::MontoNoValido;
    qint64 pagado = 0; // cents of foreign currency, this instalment included when stored
};

// The IGTF an instalment pays besides its amount, as the checkout charges a payment in the same mode:
// in local money, and the money the drawer keeps for it in the mode's currency. The document's IGTF is
// its rate on the sum of what paid it, rounded once, as the fiscal receipt that later declares these
// payments adds it: an instalment pays what it adds to what the document's earlier payments paid.
// Nothing when the shop charges none, or the mode pays none.
struct Igtf {
    double local = 0;
    double enSuMoneda = 0;
    bool cobra() const { return local > 0; }
};
Igtf igtfDe(Clase c, int numero, const QString &cedula, const ModoPago &modo, double monto, double tasa,
            const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// Registers the instalment in one transaction, serialised per document: the document's row is read
// with a lock, the instalments are summed again under it, and the row and a note's abono are written
// together, with the instalment's key in claves_documentos. A transaction lost to a lock conflict runs
// again; a statement that fails otherwise throws ErrorBD and nothing is written. A link lost on the way
// is settled by the key; while the server cannot say whether the instalment was kept,
// clave_documento::Incierto<ResultadoAbono> is thrown.
ResultadoAbono registrar(const Abono &a, double tasa, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

enum class Cierre { Cerrado, YaCerrado, Incompleto };
// Closes a document whose instalments still equal its debt: a note is marked collected, a credit
// invoice's row is deleted. A document no longer open is left alone.
Cierre cerrar(Clase c, int numero, double deuda, double tasa, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// An answer that may say "not known": never dropped unread.
enum class [[nodiscard]] Borrado{
    Eliminado,
    NoEsta, // no such instalment was there to delete
    Cerrado, // the document its instalments paid is closed: taking one away would leave money without a debt
    Incierto // the link dropped at the COMMIT and the server cannot say yet whether it was deleted
};
// Deletes one instalment of a document still open; a note's abono is recomputed in the same transaction.
Borrado eliminar(Clase c, int numero, qint64 idPago, double tasa,
                 const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// One attempt of each, inside its own transaction (the public functions retry them).
// guardar fills `r` as it goes, so that it stands as written when the link drops at the COMMIT.
void guardar(const Abono &a, double monto, int idBanco, qint64 nuevo, double tasa, const clave_documento::Clave &clave,
             ResultadoAbono &r, const QString &conexion);
Cierre cerrarUnaVez(Clase c, int numero, double deuda, double tasa, const QString &conexion);
Borrado eliminarUnaVez(Clase c, int numero, qint64 idPago, double tasa, const QString &conexion);

// A typed amount, to the cent: "0,50" is 0.5, "1.250,5" is 1250.5, an empty box is 0; nullopt when
// the text holds anything but one number of 0 or more.
std::optional<double> leerMonto(const QString &texto);
}
