#pragma once

#include "core/datos/errorbd.h"
#include "core/datos/recordset.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>

namespace odbc {
class Sentencia;
}

// The program's five connections and the query helpers bound to them.
//
// Every helper takes SQL text with '?' placeholders and the values to bind, in order; the count of
// placeholders must match the values given. Values from users, files, printers, stored rows or the
// remote server are always bound, never pasted into the text. A failed statement throws ErrorBD.
//
// Read helpers (Consultar, ConsultarAux, ConsultarRemoto, ConsultarEn) return a read-only snapshot, and are
// for reads only: a statement sent through them is sent again after a lost link. Write helpers
// (Ejecutar, EjecutarAux, EjecutarRemoto, EjecutarServidor) run any statement; for a
// SELECT over one table they return an updatable snapshot, otherwise an empty Recordset whose
// filasAfectadas() is the number of rows the statement matched. EjecutarEn is the write helper of a
// connection the caller names, with a read-only snapshot. Code outside core/datos queries through these
// helpers (and the few operations below: escribirConClave, insertarFilas, ejecutarEnUnaIda, ...), never
// through a wrapper of its own.

namespace conexiones {
inline constexpr const char *cnLocal = "cnLocal";
inline constexpr const char *cnLocal2 = "cnLocal2";
inline constexpr const char *cnRemota = "cnRemota";
inline constexpr const char *cnServidor = "cnServidor";
inline constexpr const char *cnEsquema = "cnEsquema";

// The data format this program writes (which rows a document's key reaches, what a payment keeps). Each
// session of the program sets it (@tq_formato); the database, prepared by a program of some format,
// refuses to store a document from a session of an older one (core/esquema/guardia.h): an older program
// would write rows the newer one reads otherwise.
inline constexpr int kFormatoDatos = 1;

// ODBC set-up: points unixODBC at an odbcinst.ini that registers the two driver names. Called once
// before the first connection opens; harmless to call again.
void prepararOdbc();

// The connection strings, built from the settings (server, port, user, password, database names).
QString cadenaLocal();
QString cadenaServidor();
QString cadenaEsquema();
QString cadenaRemota();

// The named connection; it exists (unopened) even before its opener ran.
QSqlDatabase conexion(const QString &nombre);
bool estaAbierta(const QString &nombre);
void cerrar(const QString &nombre);
// Drops every connection the program holds (tests between cases, and the program at exit).
void cerrarTodas();

// Whether a statement may go again on a fresh connection when the link dropped before its answer came.
// A read may. A write may not: the server may have done it before the link dropped, and an
// "UPDATE ... SET n = n + 1" sent twice counts twice. Only the caller knows which it sends; its text is
// no guide ("INSERT ... SELECT", "SET STATEMENT ... FOR UPDATE", "INSERT ... RETURNING" all write).
enum class Repetir { No, Si };

// Runs one statement on a connection. The low-level form behind all helpers, for core/datos itself. Outside a transaction, a
// statement that may not be repeated and whose link dropped on the way throws ErrorBD with
// escrituraIncierta(); one that may is sent again once on a fresh connection.
Recordset ejecutar(const QString &conexion, const QString &sql, const QVariantList &valores, bool actualizable,
                   Repetir repetir = Repetir::No);
// A write outside a transaction that carries a key the program made for it (nuevaClave()), stored in a
// column the server holds unique. When the link drops on the way, the connection is opened again and
// `buscar` asks whether the key is stored: it is, and the write is done (its answer is what `buscar`
// read); it is not, and the write goes once more, now safely: a second copy would break the key, and
// the server's refusal of one means the first is there. `buscar` reads the same columns the write
// answers with, and no row while the key is not stored. Only when the server cannot be reached at all
// does the write stay unknown (ErrorBD with escrituraIncierta()). Inside a transaction it is an
// ordinary statement of the transaction.
struct EscrituraConClave {
    QString sql;
    QVariantList valores;
    QString buscar;
    QVariantList valoresBuscar;
};
Recordset escribirConClave(const QString &conexion, const EscrituraConClave &escritura);
// A new key for one write or one document (32 hex digits, random): made here, never by the server, so
// the write itself carries it.
QString nuevaClave();

// Rows matched by the last non-SELECT statement run through ejecutar() on that connection.
qint64 filasAfectadas(const QString &conexion);
// Whether a Transaccion is open on the connection.
bool enTransaccion(const QString &conexion);
// Statements, transaction starts and commits sent to any server so far: what a road costs in round trips.
quint64 idasYVueltas();
// Those the calling thread sent: a window's own, apart from its reader's.
quint64 idasYVueltasDelHilo();
// Nanoseconds the calling thread spent inside the statements it ran on the named connections, from the
// driver's call to the rows read: a measure's database part, apart from the window's own work.
quint64 nsEnSentenciasDelHilo();
// LAST_INSERT_ID() of the connection, read right after the INSERT that produced it.
QVariant ultimoId(const QString &conexion);
// "?,?,?": the placeholders of a list of n bound values.
QString signos(qsizetype n);
// INSERTs of many rows each: `cabecera` is "INSERT INTO t (a, b, c)", `valores` the rows' values one row
// after another, `columnas` values to a row. The rows keep their order (and the keys the server numbers
// them with), in slices of filasPorSentencia(columnas) rows; nothing is sent when there are none.
void insertarFilas(const QString &conexion, const QString &cabecera, int columnas, const QVariantList &valores);
// The rows of one of those INSERTs: as many as bind about kValoresPorSentencia values. The ODBC driver's
// cost of a statement grows faster than the values it binds, and the remote connection is new for each
// closing, so every text is prepared afresh: rows sliced at this size send thousands of rows in the least
// time (a 2,000-product closing in 17 round trips), against twice as long in slices of 1,000 rows and
// six times in one statement.
inline constexpr int kValoresPorSentencia = 1600;
int filasPorSentencia(int columnas);

// Empties a report staging table (a name of the program's own). A month's staged rows go at once
// rather than one by one (DELETE logs each row first: half a second for 200,000 of them); inside a
// transaction, or while another connection still holds the table, they go one by one all the same.
void vaciarTablaReporte(const QString &conexion, const QString &tabla);

// Writes that belong together, sent as one compound statement so that they cost one round trip: the
// server takes the named lock `bloqueo` (the name BloqueoServidor takes, so the two exclude each other;
// a connection that holds it already takes it again), runs `sentencias` in one transaction, commits,
// lets the lock go and answers with the rows of `resultado` (none when it is empty). A statement that
// fails rolls back every one before it and lets the lock go; its error reaches the caller as ErrorBD,
// with the server's code (a deadlock stays a deadlock, to be tried again). A lock not had within
// `segundos` throws ErrorBD carrying `ocupado`, nothing written. Local variables, each declared as
// "name TYPE", carry a value from one statement to the next ("SET linea = LAST_INSERT_ID()"). Never
// called inside a Transaccion on the same connection: the block's own transaction would commit it.
struct TrabajoEnUnaIda {
    QString bloqueo;
    int segundos = 30;
    QString ocupado;
    QStringList variables;
    QVector<QPair<QString, QVariantList>> sentencias;
    QString resultado;
    QVariantList valoresResultado;
    // When set, the block carries a key (an INSERT of it among `sentencias`) and goes through
    // escribirConClave with this read: a block lost on the way is looked up, not left unknown.
    QString buscar;
    QVariantList valoresBuscar;
};
Recordset ejecutarEnUnaIda(const QString &conexion, const TrabajoEnUnaIda &trabajo);

// A connection of the program's database outside the five above, used by one thread only (a
// LectorAparte's): it shares no state with them, so it may live in another thread. Reads pass the same
// checks and statement cache as the named connections. It opens on the first read, and again when the
// connection string changed or the server dropped it.
class ConexionPropia
{
public:
    explicit ConexionPropia(QString nombre);
    ~ConexionPropia(); // closes it: call in the thread that read through it, or after cerrar() there
    Recordset consultar(const QString &cadena, const QString &sql, const QVariantList &valores);
    // A keyed write (escribirConClave), sent once: within plazo_red, a link that dropped or went silent
    // on the way is looked at, and the write's key asked on a fresh connection; stored, its answer is the
    // row found; not stored, it goes once more. Otherwise ErrorBD with escrituraIncierta().
    Recordset escribirConClave(const QString &cadena, const EscrituraConClave &escritura);
    // Whether the last write found the server silent and a look at it got no answer (servidorCallado).
    bool tomarCallado();
    // The server's id of the open connection (CONNECTION_ID()), for a KILL QUERY from another
    // thread's connection; 0 while none is open. Safe to read from any thread.
    qint64 sesion() const { return m_sesion; }
    void cerrar();
    ConexionPropia(const ConexionPropia &) = delete;
    ConexionPropia &operator=(const ConexionPropia &) = delete;

private:
    // Open, on that connection string.
    bool abiertaCon(const QString &cadena) const;
    // Opens it with the string `apertura`, known from then on as `cadena`, and learns its server id.
    void abrir(const QString &apertura, const QString &cadena, const QString &para);
    // One statement on the open connection.
    Recordset correrUna(const QString &sql, const QVariantList &valores);

    QString m_nombre;
    QString m_cadena;
    QHash<QString, std::shared_ptr<odbc::Sentencia>> m_preparadas;
    bool m_callado = false;
    std::atomic<qint64> m_sesion{0};
};
// In the program's thread, told by a connection of another thread that the server of `cadena` went
// silent and did not answer a look: the program's connections to it do as if they had found it so
// themselves, and the user's action under way does not wait on it again.
void servidorCallado(const QString &cadena);
} // namespace conexiones

// Connection openers: each closes the connection it replaces and opens a new one. AbrirConexionRemota
// reports a failure by returning false (the remote server is optional); the others throw ErrorBD.
void AbrirConexion();
void AbrirConexion2();
bool AbrirConexionRemota();
void AbrirConexionServidor();
void AbrirConexionEsquema();

// How a reader runs one read: Consultar on the program's connection, or a LectorAparte's own connection.
using Consulta = std::function<Recordset(const QString &sql, const QVariantList &valores)>;
// How a write apart from the window reaches the server: escribirConClave on a reader's own connection
// (LectorAparte::encargar).
using EscrituraAparte = std::function<Recordset(const conexiones::EscrituraConClave &escritura)>;

// Query helpers, each bound to its connection.
Recordset Consultar(const QString &sql, const QVariantList &valores = {});
Recordset Ejecutar(const QString &sql, const QVariantList &valores = {});
Recordset EjecutarAux(const QString &sql, const QVariantList &valores = {});
Recordset ConsultarAux(const QString &sql, const QVariantList &valores = {});
Recordset ConsultarRemoto(const QString &sql, const QVariantList &valores = {});
Recordset EjecutarRemoto(const QString &sql, const QVariantList &valores = {});
Recordset EjecutarServidor(const QString &sql, const QVariantList &valores = {});
// The same two for a connection the caller is handed (a document's, a staging table's, the schema's):
// ConsultarEn reads, and is sent again after a lost link like Consultar; EjecutarEn runs any statement,
// never sent twice, and answers a SELECT with a read-only snapshot.
Recordset ConsultarEn(const QString &conexion, const QString &sql, const QVariantList &valores = {});
Recordset EjecutarEn(const QString &conexion, const QString &sql, const QVariantList &valores = {});

// Rows matched by the last write through the local connection cnLocal (Ejecutar).
qint64 FilasAfectadas();

// A transaction on one connection: commits on confirmar(), rolls back when it goes out of scope first.
class Transaccion
{
public:
    explicit Transaccion(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
    ~Transaccion();
    void confirmar();
    Transaccion(const Transaccion &) = delete;
    Transaccion &operator=(const Transaccion &) = delete;

private:
    QString m_conexion;
    bool m_activa = false;
};

// A named server lock that a window keeps across its handlers for as long as it works on what the lock
// guards (the sale it sells on, the table it charges), under the same name BloqueoServidor takes. Unlike
// BloqueoServidor it does not make the connection's other statements fail when the link drops: the
// connection is shared by every window, and only the holder's own writes depend on the lock. The server
// frees the lock with a dropped connection and the program opens a new one silently, so the holder
// asks vigente() right before each write of its own.
class BloqueoRetenido
{
public:
    // Waits up to `segundos`; nullptr when another session holds it all that time.
    static std::unique_ptr<BloqueoRetenido> tomar(const QString &nombre, const QString &conexion, int segundos);
    ~BloqueoRetenido(); // lets it go
    BloqueoRetenido(const BloqueoRetenido &) = delete;
    BloqueoRetenido &operator=(const BloqueoRetenido &) = delete;

    // Whether the lock is still the holder's. A connection the server dropped is opened again now, and
    // on a connection opened since the lock was taken the lock is taken again without waiting (from the
    // holder's own earlier session, left alive on the server by a silent link, it is taken over). False,
    // for good, when another session took it meanwhile: it may have worked on what the lock guards. No
    // round trip while the connection is the opening that took it. Throws ErrorBD when the server cannot
    // be reached.
    bool vigente();

private:
    BloqueoRetenido(QString nombre, QString conexion) : m_nombre(std::move(nombre)), m_conexion(std::move(conexion)) {}
    // GET_LOCK on the holder's connection; remembers the session and the opening that hold it
    bool pedir(int segundos);
    // how long a session this program ended may take to let its locks go
    static constexpr int kEsperaSesionAbandonada = 5;

    QString m_nombre;
    QString m_conexion;
    quint64 m_apertura = 0; // which opening of the connection holds the lock
    qint64 m_sesion = 0; // the server's id of the session that took it
    bool m_perdido = false;
};

// The remote server for one piece of work: opened when the object is made (ErrorBD when the server
// cannot be reached) and closed when it goes, whatever happened in between.
class ConexionRemotaAbierta
{
public:
    ConexionRemotaAbierta();
    ~ConexionRemotaAbierta();
    ConexionRemotaAbierta(const ConexionRemotaAbierta &) = delete;
    ConexionRemotaAbierta &operator=(const ConexionRemotaAbierta &) = delete;
};

// A named server lock (GET_LOCK) held for as long as the object lives. Lock names are server-wide, so
// the name is taken within the connection's database: two databases on one server never wait on each
// other. When the lock is not had within the seconds given, ErrorBD carries `ocupado`. The server frees
// the lock when it drops the connection, so a statement on a connection that holds one is never sent
// again on a fresh connection: the work under the lock fails and is done again from the start.
class BloqueoServidor
{
public:
    BloqueoServidor(const QString &nombre, const QString &conexion = QString::fromLatin1(conexiones::cnLocal2), int segundos = 30,
                    const QString &ocupado = QStringLiteral("Otro usuario está preparando el mismo reporte; intente de nuevo."));
    ~BloqueoServidor();
    BloqueoServidor(const BloqueoServidor &) = delete;
    BloqueoServidor &operator=(const BloqueoServidor &) = delete;

private:
    QString m_nombre;
    QString m_conexion;
    quint64 m_apertura = 0; // which opening of the connection holds the lock
};
