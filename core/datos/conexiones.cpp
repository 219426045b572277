#include "core/datos/conexiones.h"
#include "core/ajustes.h"
#include "core/datos/enlace.h"
#include "core/datos/odbc.h"
#include "core/textos.h"

#include <atomic>
#include <memory>

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QUuid>

namespace {

struct EstadoConexion {
    qint64 afectadas = 0;
    // Prepared statements by SQL text. Results are copied out whole, so a statement is free again as
    // soon as its call returns, and nested calls never share one.
    QHash<QString, std::shared_ptr<odbc::Sentencia>> preparadas;
    QHash<QString, Recordset::Origen> origenes; // updatable SELECT text -> table and key
    QString cadena; // how it was opened, to open it again when the server dropped it
    bool enTransaccion = false;
    int sentenciasEnTransaccion = 0; // statements tried since the transaction began
    quint64 apertura = 0; // tells one opening of the connection from the next
    int bloqueos = 0; // named server locks held on this opening
    enlace::Socket socket; // where the server's close of this opening shows
    QElapsedTimer usada; // since its last exchange with the server
};

quint64 siguienteApertura()
{
    static quint64 n = 0;
    return ++n;
}

QHash<QString, EstadoConexion> &estados()
{
    static QHash<QString, EstadoConexion> e;
    return e;
}

void mantenerVivas();

// Lets go of a connection's prepared statements, before the connection itself. A connection Qt has let go
// of already (at the end of the program, Qt's teardown may come first) took them with it: ODBC frees a
// connection's statements at its disconnect, and freeing them again would crash.
void olvidar(QHash<QString, std::shared_ptr<odbc::Sentencia>> &preparadas, const QString &nombre)
{
    if (!QSqlDatabase::contains(nombre))
        for (const std::shared_ptr<odbc::Sentencia> &s : std::as_const(preparadas))
            s->abandonar();
    preparadas.clear();
}

void olvidarPreparadas(const QString &nombre)
{
    auto it = estados().find(nombre);
    if (it == estados().end())
        return;
    olvidar(it->preparadas, nombre);
    it->origenes.clear();
}

QString valorOdbc(const QString &v)
{
    // ODBC braces a value that holds separators
    if (v.contains(u';') || v.contains(u'{') || v.contains(u'}') || v.contains(u'='))
        return u'{' + QString(v).replace(u'}', QStringLiteral("}}")) + u'}';
    return v;
}

QString a(const char *clave) { return ajustes::valor(QString::fromLatin1(clave)); }

QString nombreBaseValido(const QString &n)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!re.match(n).hasMatch())
        throw ErrorBD(QStringLiteral("Nombre de base de datos no válido: %1").arg(n), QStringLiteral("TQ"));
    return n;
}

ErrorBD errorDe(const QSqlError &e, const QString &sql)
{
    QString texto = e.databaseText().trimmed();
    if (texto.isEmpty())
        texto = e.text().trimmed();
    // the driver prefixes its own brackets; the server's sentence is what the user can act on
    static const QRegularExpression prefijo(QStringLiteral("^(\\[[^\\]]*\\])+\\s*"));
    texto.remove(prefijo);
    return ErrorBD::delServidor(texto, e.nativeErrorCode(), sql);
}

int contarMarcas(const QString &sql)
{
    int n = 0;
    QChar comilla;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!comilla.isNull()) {
            if (c == u'\\' && comilla != u'`')
                ++i;
            else if (c == comilla)
                comilla = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            comilla = c;
        } else if (c == u'?') {
            ++n;
        }
    }
    return n;
}

// The base table of "SELECT ... FROM tabla [WHERE|ORDER|LIMIT ...]" over a single table; empty otherwise.
QString tablaBase(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+.+?\\s+from\\s+`?([A-Za-z0-9_]+)`?\\s*(?:(?:as\\s+)?[A-Za-z_][A-Za-z0-9_]*\\s*)?(?:"
                       "where\\b.*|order\\b.*|limit\\b.*|group\\b.*)?;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    const QString resto = sql.mid(m.capturedEnd(1));
    static const QRegularExpression union_(QStringLiteral("\\b(join|union)\\b|,\\s*`?[A-Za-z_]+`?\\s*(where|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (union_.match(resto).hasMatch())
        return {};
    static const QRegularExpression alias(QStringLiteral("^\\s*(where|order|limit|group)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return m.captured(1).toLower();
}

Recordset::Origen origenDe(const QString &con, const QString &sql)
{
    auto &estado = estados()[con];
    const auto it = estado.origenes.constFind(sql);
    if (it != estado.origenes.constEnd())
        return *it;
    Recordset::Origen o;
    o.conexion = con;
    o.tabla = tablaBase(sql);
    if (!o.tabla.isEmpty()) {
        odbc::Sentencia q(conexiones::conexion(con),
                          QStringLiteral("SELECT COLUMN_NAME, COLUMN_KEY, EXTRA FROM information_schema.COLUMNS "
                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"));
        const odbc::Resultado r = q.ejecutar({o.tabla});
        for (const auto &f : r.filas) {
            if (f.at(1).toString() == QLatin1String("PRI"))
                o.claves << f.at(0).toString();
            if (f.at(2).toString().contains(QLatin1String("auto_increment")))
                o.autoIncremento = f.at(0).toString();
        }
    }
    estado.origenes.insert(sql, o);
    return o;
}

void vigilarAcciones();
int antesDeAbrir(const QString &cadena);
qint64 msDeLaAccion();
int plazoRed();
QString conPlazos(const QString &cadena, int segundos, bool soloConexion);
void notarSilencio(const QString &cadena, bool sinRespuesta, qint64 msEsperados = 0);
bool callada(const QElapsedTimer &reloj);

void cerrarAlSalir();

// Adds the Qt connection `nombre` (closed). Every connection of the program is added here.
QSqlDatabase nuevaBase(const QString &nombre)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombre);
    cerrarAlSalir();
    return db;
}

// Adds and opens the Qt connection `nombre`; ErrorBD with the server's sentence when it does not open,
// naming `para`, the statement it was opened for (a read that failed changed nothing, and is told so).
QSqlDatabase abrirBase(const QString &nombre, const QString &cadena, const QString &para = {})
{
    QSqlDatabase db = nuevaBase(nombre);
    db.setDatabaseName(cadena);
    if (!db.open())
        throw errorDe(db.lastError(), para);
    return db;
}

// Drops the Qt connection `nombre`, closing it first.
void quitarBase(const QString &nombre)
{
    if (!QSqlDatabase::contains(nombre))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(nombre, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
}

// The checks every statement passes before it is sent: as many values as placeholders, and no text the
// tables cannot hold (the server's refusal of such text speaks of collations; say what is wrong instead).
// The placeholders of a text counted once per thread: the program runs a few hundred texts over and
// over, some of them thousands of characters long, and looking a text up costs far less than reading it
// through. Texts that carry their values would pile up: the table starts again once it holds many.
int marcasDe(const QString &sql)
{
    thread_local QHash<QString, int> contadas;
    if (const auto it = contadas.constFind(sql); it != contadas.cend())
        return *it;
    if (contadas.size() >= 4096)
        contadas.clear();
    return *contadas.insert(sql, contarMarcas(sql));
}

void comprobarValores(const QString &sql, const QVariantList &valores)
{
    if (marcasDe(sql) != valores.size())
        throw ErrorBD(QStringLiteral("La sentencia espera %1 valores y recibió %2.").arg(contarMarcas(sql)).arg(valores.size()),
                      QStringLiteral("TQ"), sql);
    for (const QVariant &v : valores)
        if (v.typeId() == QMetaType::QString && !CabeEnTablas(v.toString()))
            throw ErrorBD(MensajeTextoNoGuardable(QString()), QStringLiteral("TQ"), sql);
}

// Runs one statement, prepared once per connection and text when it binds values.
odbc::Resultado correr(const QSqlDatabase &db, QHash<QString, std::shared_ptr<odbc::Sentencia>> &preparadas, const QString &sql,
                       const QVariantList &valores)
{
    // nothing to bind: direct execution works for every statement the server accepts
    if (valores.isEmpty())
        return odbc::ejecutarDirecto(db, sql);
    std::shared_ptr<odbc::Sentencia> s = preparadas.value(sql);
    if (!s) {
        if (preparadas.size() > 200)
            preparadas.clear();
        s = std::make_shared<odbc::Sentencia>(db, sql);
        preparadas.insert(sql, s);
    }
    return s->ejecutar(valores);
}

// The server's port in a connection string; the driver's default when it names none.
int puertoDe(const QString &cadena)
{
    static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*port\\s*=\\s*\\{?(\\d+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(cadena);
    return m.hasMatch() ? m.captured(1).toInt() : 3306;
}

void abrir(const QString &nombre, const QString &cadena)
{
    conexiones::prepararOdbc();
    conexiones::cerrar(nombre);
    vigilarAcciones();
    msDeLaAccion();
    // after a silence the opening's login gets what is left of the action's plazo_red, no more
    const int segundos = antesDeAbrir(cadena);
    const std::vector<enlace::Descriptor> antes = enlace::sockets();
    QElapsedTimer reloj;
    reloj.start();
    try {
        abrirBase(nombre, segundos < plazoRed() ? conPlazos(cadena, segundos, true) : cadena);
    } catch (const ErrorBD &) {
        // a server that takes connections and then says nothing is as silent as one that never answers
        if (callada(reloj))
            notarSilencio(cadena, true);
        throw;
    }
    EstadoConexion &estado = estados()[nombre];
    estado.cadena = cadena;
    estado.apertura = siguienteApertura();
    estado.socket = enlace::nuevo(antes, puertoDe(cadena));
    estado.usada.start();
    mantenerVivas();
}

// Opens again a connection the server dropped, keeping what the program knows of it. When the server
// does not answer, that is what the user is told: it is the one loss that needs them.
void reabrir(const QString &nombre, const ErrorBD &perdida)
{
    // only plain values are kept across: the prepared statements must go before their connection
    const auto it = estados().constFind(nombre);
    if (it == estados().constEnd() || it->cadena.isEmpty())
        throw perdida;
    const QString cadena = it->cadena;
    const bool enTransaccion = it->enTransaccion;
    const int sentencias = it->sentenciasEnTransaccion;
    try {
        abrir(nombre, cadena);
    } catch (const ErrorBD &e) {
        estados()[nombre].cadena = cadena; // the next statement tries again
        throw ErrorBD(QStringLiteral("Se perdió la conexión con el servidor de la base de datos y no responde. "
                                     "Verifique que el servidor esté encendido y la red conectada, e intente de nuevo.\n")
                          + e.mensaje(),
                      e.codigo(), perdida.sentencia(), e.estado());
    }
    EstadoConexion &ahora = estados()[nombre];
    ahora.enTransaccion = enTransaccion;
    ahora.sentenciasEnTransaccion = sentencias;
}

// Every exchange with a server since the program started (benchmarks count a road's round trips), the
// reads apart (ConexionPropia) from their own threads included.
std::atomic<quint64> g_idasYVueltas{0};
thread_local quint64 t_idasDelHilo = 0;
thread_local quint64 t_nsEnSentencias = 0;

void contarIda()
{
    ++g_idasYVueltas;
    ++t_idasDelHilo;
}

int plazoRed() { return std::max(1, ajustes::entero(QStringLiteral("plazo_red"))); }

// A press waits plazo_red at most for a silent server: one statement's wait, then a look at whether the
// server answers at all (a write's fate can then be asked by its key) and the opening after it.
int segundosDeSondeo(int plazo) { return std::max(1, std::min(2, plazo / 2)); }
int plazoSentencia() { return std::max(1, plazoRed() - segundosDeSondeo(plazoRed())); }
// A row another till holds is waited for espera_bloqueo seconds, within a statement's wait: a longer
// one would read as a silent server.
int esperaBloqueo()
{
    return std::clamp(ajustes::entero(QStringLiteral("espera_bloqueo")), 1, std::max(1, plazoSentencia() - 1));
}

// The server said nothing for as long as the driver waits: the link is silent (a cable cut, a frozen
// host). Asking again, or opening a new connection, would hold the window as long once more, so the
// connection is let go and the next statement opens it afresh.
bool callada(const QElapsedTimer &reloj) { return reloj.elapsed() >= qint64(plazoSentencia()) * 900; }

// ---- a server found silent, for the rest of the user's action ----
// One key press or click waits plazo_red at most for a silent server, however many statements and
// openings it makes: the first one to wait that long finds the server silent, and the rest of the action
// knows it. A connection to it is opened again only after a look of a couple of seconds (a server that
// answers connections again can be asked by a key what became of a write); after a look that got no
// answer, or after a read found it silent (nothing to ask), it is not tried at all. The user's next key
// press or click starts afresh, and so does plazo_red without one (work no user started).
struct Silencio {
    quint64 accion = 0; // the user's action it was found in
    QElapsedTimer desde;
    bool sinRespuesta = false; // nothing more to try in that action
    qint64 msEsperados = 0; // how long the statement that found it waited
};

// by connection string: the two local connections share a server, and its silence
QHash<QString, Silencio> &silencios()
{
    static QHash<QString, Silencio> s;
    return s;
}

// Counts the user's actions: every key press, click and touch the application receives.
quint64 g_acciones = 0;

// How long the current action has been talking to the servers: from its first statement or opening
// on the application's thread, where the user's actions are. Work no user started counts as a new
// action once plazo_red has passed.
qint64 msDeLaAccion()
{
    static quint64 medida = ~quint64(0);
    static QElapsedTimer desde;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return 0;
    if (medida != g_acciones || !desde.isValid() || desde.elapsed() >= qint64(plazoRed()) * 1000) {
        medida = g_acciones;
        desde.start();
    }
    return desde.elapsed();
}

class VigiaDeAcciones : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin: ++g_acciones; break;
        default: break;
        }
        return false;
    }
};

void vigilarAcciones()
{
    static bool vigilando = false;
    QCoreApplication *app = QCoreApplication::instance();
    if (vigilando || !app || QThread::currentThread() != app->thread())
        return;
    vigilando = true;
    app->installEventFilter(new VigiaDeAcciones(app));
}

void notarSilencio(const QString &cadena, bool sinRespuesta, qint64 msEsperados)
{
    Silencio &s = silencios()[cadena];
    s.accion = g_acciones;
    s.desde.start();
    s.sinRespuesta = sinRespuesta;
    s.msEsperados = msEsperados;
}

// The silence this action found in that server, if any.
Silencio *silencioVigente(const QString &cadena)
{
    const auto it = silencios().find(cadena);
    if (it == silencios().end())
        return nullptr;
    if (it->accion != g_acciones || it->desde.elapsed() >= qint64(plazoRed()) * 1000) {
        silencios().erase(it);
        return nullptr;
    }
    return &*it;
}

// A write the server stopped answering on the way: it may or may not have been stored.
ErrorBD errorEscrituraCallada(const QString &sql)
{
    return ErrorBD(QStringLiteral("El servidor de la base de datos dejó de responder mientras se guardaba un cambio, y no "
                                  "se sabe si quedó guardado. No se repitió para no guardarlo dos veces: revise lo que "
                                  "muestra la ventana antes de seguir."),
                   ErrorBD::codigoEscrituraIncierta(), sql);
}

ErrorBD errorSinRespuesta(const QString &sql)
{
    return ErrorBD(QStringLiteral("El servidor de la base de datos no respondió en %1 segundos. Verifique que el servidor "
                                  "esté encendido y la red conectada, e intente de nuevo.")
                       .arg(plazoRed()),
                   QStringLiteral("2013"), sql, QStringLiteral("08S01"));
}

// `cadena` with the driver's waits set to `segundos`: the login's alone, or every wait.
QString conPlazos(const QString &cadena, int segundos, bool soloConexion)
{
    static const QRegularExpression todos(QStringLiteral("\\b(CONN|READ|WRITE)_TIMEOUT=\\d+"));
    static const QRegularExpression conexion(QStringLiteral("\\b(CONN)_TIMEOUT=\\d+"));
    return QString(cadena).replace(soloConexion ? conexion : todos, QStringLiteral("\\1_TIMEOUT=%1").arg(std::max(1, segundos)));
}

// Whether the server of `cadena` answers a new connection within `segundos`.
bool sondear(const QString &cadena, int segundos, const QString &nombre = QStringLiteral("tq_sondeo"))
{
    const QString corta = conPlazos(cadena, segundos, false);
    contarIda();
    bool responde = false;
    {
        QSqlDatabase db = nuevaBase(nombre);
        db.setDatabaseName(corta);
        responde = db.open();
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre);
    return responde;
}

// Before a connection to the server of `cadena` opens: at once when the action found the server silent
// and a look found no answer either; after a look, when it found it silent only. The look and the
// opening after it fit in what is left of the action's plazo_red, or are not tried: the seconds the
// opening's login may take.
int antesDeAbrir(const QString &cadena)
{
    Silencio *s = silencioVigente(cadena);
    if (!s)
        return plazoRed();
    // The action's plazo_red runs from its first statement, or, where that cannot be told (work no user
    // started), from the statement that found the silence. Whole seconds are what the driver waits: a
    // few hundred milliseconds of the action's own work are let pass.
    const QElapsedTimer desde = s->desde; // the silence's record goes once a look finds the server
    const qint64 esperados = s->msEsperados;
    const auto resto = [desde, esperados] {
        return qint64(plazoRed()) * 1000 + 300 - std::min(msDeLaAccion(), desde.elapsed() + esperados);
    };
    if (!s->sinRespuesta && resto() >= 1000
        && sondear(cadena, int(std::min<qint64>(segundosDeSondeo(plazoRed()), resto() / 1000)))) {
        silencios().remove(cadena);
        if (resto() >= 1000)
            return int(resto() / 1000);
        notarSilencio(cadena, false);
        s = silencioVigente(cadena);
    }
    // what the action tries next is refused at once, for as long as it keeps trying
    s->sinRespuesta = true;
    s->desde.start();
    throw errorSinRespuesta(QString());
}

void soltar(const QString &con)
{
    const QString cadena = estados().value(con).cadena;
    conexiones::cerrar(con);
    estados()[con].cadena = cadena;
}

// A statement, a transaction's start or its COMMIT waited plazo_red without a word: the connection is
// let go (the next statement opens it afresh) and the action knows the server silent; after a read
// there is nothing to look up, so nothing more is tried.
void trasSilencio(const QString &con, bool lectura, qint64 msEsperados)
{
    const QString cadena = estados().value(con).cadena;
    soltar(con);
    if (!cadena.isEmpty())
        notarSilencio(cadena, lectura, msEsperados);
}

// An idle window's connection is pinged well before the server's wait_timeout would end its session,
// which holds the open sale's named lock: the lock must not go while the cashier is away. A connection
// in use is never pinged, so a scan or a dish costs no more than before.
void mantenerVivas()
{
    static QTimer *temporizador = nullptr;
    QCoreApplication *app = QCoreApplication::instance();
    if (temporizador || !app || QThread::currentThread() != app->thread())
        return;
    temporizador = new QTimer(app);
    const auto intervalo = [] { return std::max(2, ajustes::entero(QStringLiteral("espera_sesion"))) * 1000 / 3; };
    temporizador->setInterval(intervalo());
    QObject::connect(temporizador, &QTimer::timeout, app, [intervalo] {
        const int ms = intervalo();
        temporizador->setInterval(ms);
        for (auto it = estados().begin(); it != estados().end(); ++it) {
            if (it.key() == QLatin1String(conexiones::cnRemota) || it->apertura == 0 || it->enTransaccion
                || (it->usada.isValid() && it->usada.elapsed() < ms) || !conexiones::estaAbierta(it.key()))
                continue;
            contarIda();
            odbc::viva(conexiones::conexion(it.key()));
            it->usada.start();
        }
    });
    temporizador->start();
}

// A write that cannot go twice goes over a link known to answer: one that the server dropped while it
// was idle is opened again first, so only a loss during the write itself is left unknown. The server's
// close already sits in the socket; the server is asked (a ping) only when something is there, or when
// the socket is not known. Writes that carry a key (escribirConClave) would be resolved without it; every
// other write would be told unknown after a server restart or a KILL just before it. A ping once the link
// has been idle some seconds would miss exactly that close, and costs a round trip on the first write
// after every pause, where the look costs a few microseconds.
void reabrirSiCayo(const QString &con, const QString &sql)
{
    const auto conocida = estados().constFind(con);
    if (conocida == estados().constEnd() || conocida->apertura == 0 || enlace::quieto(conocida->socket))
        return;
    contarIda();
    if (odbc::viva(conexiones::conexion(con)))
        return;
    EstadoConexion &estado = estados()[con];
    const ErrorBD perdida(QStringLiteral("Se perdió la conexión con el servidor."), QStringLiteral("2006"), sql);
    // work under a named lock is lost with it: the server freed the lock
    if (estado.bloqueos > 0) {
        estado.bloqueos = 0;
        throw perdida;
    }
    reabrir(con, perdida);
}

bool empezarTransaccion(const QString &con)
{
    contarIda();
    QSqlDatabase db = conexiones::conexion(con);
    return db.transaction();
}

Recordset ejecutarUnaVez(const QString &con, const QString &sql, const QVariantList &valores, bool actualizable)
{
    contarIda();
    QSqlDatabase db = conexiones::conexion(con);
    if (!db.isOpen())
        throw ErrorBD(QStringLiteral("La conexión no está abierta."), QStringLiteral("TQ"), sql);

    estados()[con].usada.start();
    QElapsedTimer reloj;
    reloj.start();
    odbc::Resultado r = correr(db, estados()[con].preparadas, sql, valores);
    t_nsEnSentencias += quint64(reloj.nsecsElapsed());
    if (r.hayFilas) {
        const Recordset::Origen o = actualizable ? origenDe(con, sql) : Recordset::Origen{con, {}, {}, {}};
        return Recordset::crear(r.columnas, std::move(r.filas), o, actualizable);
    }
    estados()[con].afectadas = r.afectadas;
    return Recordset::sinFilas(r.afectadas);
}

} // namespace

namespace {
// Prepared statements must go before the connections they belong to. The program closes them all itself
// before Qt's teardown (ejecutarHastaSalir); this is for whoever did not (the installation's step, a tool
// or a test that links the program). Qt's own teardown lets go of every connection in a routine it
// registers at its first connection, and the routines run last registered first: this one is registered
// after that connection, so it runs before Qt's.
void cerrarAlSalir()
{
    // once, whichever thread opens the first connection (a reader's may)
    static const bool registrada = [] {
        qAddPostRoutine([] { conexiones::cerrarTodas(); });
        return true;
    }();
    Q_UNUSED(registrada);
}
} // namespace

namespace conexiones {

void prepararOdbc()
{
    static bool hecho = false;
    if (hecho)
        return;
    hecho = true;
    if (qEnvironmentVariableIsSet("ODBCSYSINI"))
        return;
    QString driver = ajustes::valor(QStringLiteral("driver_odbc"));
    if (driver.isEmpty()) {
        const QStringList candidatos = {
            QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so"),
            QStringLiteral("/usr/lib/aarch64-linux-gnu/odbc/libmaodbc.so"),
            QStringLiteral("/usr/lib/odbc/libmaodbc.so"),
            QStringLiteral("/usr/lib64/libmaodbc.so"),
            QStringLiteral("/usr/lib/libmaodbc.so"),
        };
        for (const QString &c : candidatos)
            if (QFile::exists(c)) {
                driver = c;
                break;
            }
    }
    // One folder for every run of the user's: a folder per run would pile up in the temporary folder.
    // Runs at the same time share it, so the file is only replaced, whole, when its text changes.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tarvquen/odbc");
    const QByteArray ini = QStringLiteral("[MySQL ODBC 3.51 Driver]\nDescription=MariaDB Connector/ODBC\nDriver=%1\n\n"
                                          "[MariaDB ODBC 3.2 Driver]\nDescription=MariaDB Connector/ODBC\nDriver=%1\n")
                               .arg(driver)
                               .toUtf8();
    const QString ruta = dir + QStringLiteral("/odbcinst.ini");
    QFile actual(ruta);
    bool escrito = actual.open(QIODevice::ReadOnly) && actual.readAll() == ini;
    actual.close();
    if (!escrito && QDir().mkpath(dir)) {
        QSaveFile f(ruta);
        escrito = f.open(QIODevice::WriteOnly) && f.write(ini) == ini.size() && f.commit();
    }
    if (escrito)
        qputenv("ODBCSYSINI", QFile::encodeName(dir));
}

namespace {
// The program's database on the local server. The windows' connections (and their readers) carry
// the network timeouts: a silent link gives control back after plazo_red seconds instead of never,
// and the server ends the session of a till gone silent after espera_sesion seconds without a word,
// so the rows and named locks it held free themselves (the program pings an idle connection well
// before that: see mantenerVivas). A row another till holds is waited for espera_bloqueo seconds,
// then the document is tried again (transacciones::ConReintentos) or the cashier told. The schema's
// connection has no read timeout: changing a large table may take minutes. The windows' sessions
// keep REPEATABLE READ whatever the server's default: the document counters count on its gap locks
// to make two terminals that create a counter's first row at once wait for each other, where READ
// COMMITTED lets both create it and both take number 1.
// The program's account (`usuario`, `clave`) for its work; the server's owner (`usuario_propietario`,
// `clave_propietario`) for creating and upgrading the database.
// Every session says which data format it writes (conexiones::kFormatoDatos): the database refuses a
// document of a program older than itself.
QString formatoDeSesion() { return QStringLiteral("@tq_formato = %1").arg(conexiones::kFormatoDatos); }

QString cadenaBase(bool conPlazos, bool propietario = false)
{
    QString plazos;
    if (conPlazos) {
        plazos = QStringLiteral("CONN_TIMEOUT=%1;READ_TIMEOUT=%2;WRITE_TIMEOUT=%2;INITSTMT=%3;")
                     .arg(plazoRed())
                     .arg(plazoSentencia())
                     .arg(valorOdbc(QStringLiteral("SET SESSION wait_timeout = %1, innodb_lock_wait_timeout = %2, "
                                                   "tx_isolation = 'REPEATABLE-READ', %3")
                                        .arg(std::max(2, ajustes::entero(QStringLiteral("espera_sesion"))))
                                        .arg(esperaBloqueo())
                                        .arg(formatoDeSesion())));
    } else {
        plazos = QStringLiteral("INITSTMT=%1;").arg(valorOdbc(QStringLiteral("SET ") + formatoDeSesion()));
    }
    return QStringLiteral("driver={MySQL ODBC 3.51 "
                          "Driver};server=%1;port=%2;uid=%3;pwd=%4;database=%5;OPTION=2;CHARSET=utf8mb4;%6connection=")
        .arg(valorOdbc(a("servidor")), valorOdbc(a("puerto")), valorOdbc(a(propietario ? "usuario_propietario" : "usuario")),
             valorOdbc(a(propietario ? "clave_propietario" : "clave")), nombreBaseValido(a("base_datos")), plazos);
}
}

QString cadenaLocal() { return cadenaBase(true); }

QString cadenaServidor()
{
    return QStringLiteral("driver={MySQL ODBC 3.51 Driver};server=%1;port=%2;uid=%3;pwd=%4;OPTION=2;CHARSET=utf8mb4;connection=")
        .arg(valorOdbc(a("servidor")), valorOdbc(a("puerto")), valorOdbc(a("usuario_propietario")),
             valorOdbc(a("clave_propietario")));
}

QString cadenaEsquema() { return cadenaBase(false, true); }

QString cadenaRemota()
{
    // the driver refuses a string that ends with a bare ';'; a server that does not answer gives up
    // after a few seconds instead of holding the window that asked for it
    return QStringLiteral("Driver={MariaDB ODBC 3.2 "
                          "Driver};Server=%1;Port=%2;Database=%3;User=%4;Password=%5;OPTION=2;CHARSET=utf8mb4;CONN_TIMEOUT=5")
        .arg(valorOdbc(a("servidor_remoto")), valorOdbc(a("puerto_remoto")), nombreBaseValido(a("base_remota")),
             valorOdbc(a("usuario_remoto")), valorOdbc(a("clave_remota")));
}

QSqlDatabase conexion(const QString &nombre)
{
    if (!QSqlDatabase::contains(nombre))
        return nuevaBase(nombre);
    return QSqlDatabase::database(nombre, false);
}

bool estaAbierta(const QString &nombre)
{
    return QSqlDatabase::contains(nombre) && QSqlDatabase::database(nombre, false).isOpen();
}

void cerrar(const QString &nombre)
{
    olvidarPreparadas(nombre);
    estados().remove(nombre);
    quitarBase(nombre);
}

void cerrarTodas()
{
    QStringList nombres = estados().keys();
    for (const char *n : {cnLocal, cnLocal2, cnRemota, cnServidor, cnEsquema})
        nombres << QString::fromLatin1(n);
    nombres.removeDuplicates();
    for (const QString &n : std::as_const(nombres))
        cerrar(n);
}

Recordset ejecutar(const QString &con, const QString &sql, const QVariantList &valores, bool actualizable, Repetir repetir)
{
    comprobarValores(sql, valores);
    msDeLaAccion(); // the action's plazo_red runs from here

    // a reopening that found no server left the connection closed: this statement tries again
    if (!conexion(con).isOpen()) {
        const auto it = estados().constFind(con);
        if (it != estados().constEnd() && !it->cadena.isEmpty())
            reabrir(con, ErrorBD(QStringLiteral("La conexión no está abierta."), QStringLiteral("2006"), sql));
    }

    bool primeraDeTransaccion = false;
    bool fueraDeTransaccion = true;
    if (auto it = estados().find(con); it != estados().end() && it->enTransaccion) {
        primeraDeTransaccion = it->sentenciasEnTransaccion++ == 0;
        fueraDeTransaccion = false;
    }
    const bool sinRepetir = fueraDeTransaccion && repetir == Repetir::No;
    if (sinRepetir)
        reabrirSiCayo(con, sql);
    QElapsedTimer reloj;
    reloj.start();
    try {
        return ejecutarUnaVez(con, sql, valores, actualizable);
    } catch (const ErrorBD &e) {
        if (!e.conexionPerdida())
            throw;
        EstadoConexion &estado = estados()[con];
        const bool enTransaccion = estado.enTransaccion;
        if (callada(reloj)) {
            trasSilencio(con, repetir == Repetir::Si, reloj.elapsed());
            if (sinRepetir)
                throw errorEscrituraCallada(sql);
            throw ErrorBD(QStringLiteral("El servidor de la base de datos no respondió en %1 segundos. Verifique que el servidor "
                                         "esté encendido y la red conectada, e intente de nuevo.")
                              .arg(plazoRed()),
                          e.codigo(), sql, e.estado());
        }
        // the server may have done it before the link dropped: reported, never done twice; the
        // connection is opened again for whatever comes next
        if (sinRepetir) {
            if (estado.bloqueos == 0) {
                try {
                    reabrir(con, e);
                } catch (const ErrorBD &) {
                    // the next statement tries again
                }
            }
            estados()[con].bloqueos = 0;
            throw ErrorBD(QStringLiteral("Se perdió la conexión con el servidor mientras se guardaba un cambio, y no se sabe si "
                                         "quedó guardado. No se repitió para no guardarlo dos veces: revise lo que muestra la "
                                         "ventana antes de seguir."),
                          ErrorBD::codigoEscrituraIncierta(), sql);
        }
        // a transaction that had already written something is lost with the connection: the document
        // fails whole, and the next statement outside it finds a fresh connection
        if (enTransaccion && !primeraDeTransaccion)
            throw;
        // so is work under a named lock, which the server freed with the connection
        if (estado.bloqueos > 0) {
            estado.bloqueos = 0;
            throw;
        }
        reabrir(con, e);
        if (enTransaccion && !empezarTransaccion(con))
            throw errorDe(conexion(con).lastError(), QStringLiteral("START TRANSACTION"));
        return ejecutarUnaVez(con, sql, valores, actualizable);
    }
}

Recordset escribirConClave(const QString &con, const EscrituraConClave &e)
{
    if (estados().value(con).enTransaccion)
        return ejecutar(con, e.sql, e.valores, false);
    // a link that drops again on the second try is asked once more; one that keeps dropping is left to the user
    constexpr int kIntentos = 3;
    for (int intento = 1;; ++intento) {
        try {
            return ejecutar(con, e.sql, e.valores, false);
        } catch (const ErrorBD &error) {
            const bool duplicada = error.codigo().split(u';').contains(QLatin1String("1062"));
            if (!duplicada && !error.escrituraIncierta())
                throw;
            // asked on a connection opened again: a server that answered late, or a link that alone
            // went silent, can tell; one that answers nothing leaves the write unknown
            Recordset hallada;
            try {
                hallada = ejecutar(con, e.buscar, e.valoresBuscar, false, Repetir::Si);
            } catch (const ErrorBD &lectura) {
                if (lectura.conexionPerdida() || !estaAbierta(con))
                    throw error;
                throw;
            }
            if (!hallada.eof())
                return hallada;
            // a duplicate of some other unique key is the write's own fault
            if (duplicada || intento == kIntentos)
                throw error;
        }
    }
}

QString nuevaClave() { return QUuid::createUuid().toString(QUuid::Id128); }

qint64 filasAfectadas(const QString &con) { return estados().value(con).afectadas; }

bool enTransaccion(const QString &con) { return estados().value(con).enTransaccion; }

quint64 idasYVueltas() { return g_idasYVueltas; }
quint64 idasYVueltasDelHilo() { return t_idasDelHilo; }
quint64 nsEnSentenciasDelHilo() { return t_nsEnSentencias; }

QVariant ultimoId(const QString &con)
{
    contarIda();
    const odbc::Resultado r = odbc::ejecutarDirecto(conexion(con), QStringLiteral("SELECT LAST_INSERT_ID()"));
    return r.filas.isEmpty() ? QVariant() : r.filas.first().first();
}

QString signos(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(u','); }

int filasPorSentencia(int columnas) { return std::max(1, kValoresPorSentencia / std::max(1, columnas)); }

void insertarFilas(const QString &con, const QString &cabecera, int columnas, const QVariantList &valores)
{
    const int porSentencia = filasPorSentencia(columnas);
    const QString fila = u'(' + signos(columnas) + u')';
    const int filas = int(valores.size()) / columnas;
    for (int desde = 0; desde < filas; desde += porSentencia) {
        const int n = std::min(porSentencia, filas - desde);
        ejecutar(con, cabecera + QStringLiteral(" VALUES ") + QStringList(n, fila).join(u','),
                 valores.mid(desde * columnas, n * columnas), false);
    }
}

void vaciarTablaReporte(const QString &con, const QString &tabla)
{
    // TRUNCATE would commit the open transaction; and it waits for every reader of the table, which a
    // report engine in the middle of its read keeps no longer than a moment
    if (!estados().value(con).enTransaccion) {
        try {
            ejecutar(con, QStringLiteral("SET STATEMENT lock_wait_timeout = 2 FOR TRUNCATE TABLE ") + tabla, {}, false);
            return;
        } catch (const ErrorBD &e) {
            if (e.conexionPerdida())
                throw;
        }
    }
    ejecutar(con, QStringLiteral("DELETE FROM ") + tabla, {}, false);
}

namespace {
// The name a named lock takes on the server: within the connection's database.
const char *const kNombreBloqueo = "CONCAT(DATABASE(), '.', ?)";
// A named lock another session holds is waited for within the statement's own wait on a connection
// that has one: a longer GET_LOCK would end in the read timeout, which tells a lost link although the
// link is fine (another till gone silent while holding the lock). Given up on in time, the caller's
// own words say the lock is taken.
int esperaDeBloqueo(const QString &con, int segundos)
{
    if (!estados().value(con).cadena.contains(QLatin1String("READ_TIMEOUT=")))
        return segundos;
    return std::clamp(plazoSentencia() - 1, 0, std::max(0, segundos));
}
// What the block signals when the lock stays held elsewhere; told to the user as the caller's text.
const char *const kBloqueoOcupado = "TQ_BLOQUEO_OCUPADO";
}

Recordset ejecutarEnUnaIda(const QString &con, const TrabajoEnUnaIda &t)
{
    if (estados().value(con).enTransaccion)
        throw ErrorBD(QStringLiteral("Un trabajo de una sola ida no puede correr dentro de otra transacción."),
                      QStringLiteral("TQ"));
    QString sql =
        QStringLiteral("BEGIN NOT ATOMIC DECLARE tq_bloqueo VARCHAR(255) DEFAULT %1;").arg(QLatin1String(kNombreBloqueo));
    QVariantList valores{t.bloqueo};
    for (const QString &v : t.variables)
        sql += QStringLiteral(" DECLARE ") + v + u';';
    // whatever fails, the transaction goes back whole and the lock is let go before the error leaves
    sql += QStringLiteral(" DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; DO RELEASE_LOCK(tq_bloqueo); RESIGNAL; END;"
                          " IF COALESCE(GET_LOCK(tq_bloqueo, ?), 0) <> 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '%1';"
                          " END IF; START TRANSACTION;")
               .arg(QLatin1String(kBloqueoOcupado));
    valores << esperaDeBloqueo(con, t.segundos);
    for (const auto &[texto, v] : t.sentencias) {
        sql += u' ' + texto + u';';
        valores += v;
    }
    sql += QStringLiteral(" COMMIT; DO RELEASE_LOCK(tq_bloqueo);");
    if (!t.resultado.isEmpty()) {
        sql += u' ' + t.resultado + u';';
        valores += t.valoresResultado;
    }
    sql += QStringLiteral(" END");
    try {
        if (!t.buscar.isEmpty())
            return escribirConClave(con, {sql, valores, t.buscar, t.valoresBuscar});
        return ejecutar(con, sql, valores, false);
    } catch (const ErrorBD &e) {
        if (e.mensaje() == QLatin1String(kBloqueoOcupado))
            throw ErrorBD(t.ocupado, QStringLiteral("TQ"));
        throw;
    }
}

ConexionPropia::ConexionPropia(QString nombre) : m_nombre(std::move(nombre)) {}

ConexionPropia::~ConexionPropia() { cerrar(); }

void ConexionPropia::cerrar()
{
    m_sesion = 0;
    olvidar(m_preparadas, m_nombre);
    quitarBase(m_nombre);
}

Recordset ConexionPropia::consultar(const QString &cadena, const QString &sql, const QVariantList &valores)
{
    comprobarValores(sql, valores);
    // a reader's connection sits idle between reports, and the server may have ended it since: a read
    // goes once more on a fresh connection, unless the server was silent all along
    // The request waits plazo_red at most: the second try's login gets what is left of it.
    QElapsedTimer pedido;
    pedido.start();
    const auto resto = [&pedido] { return qint64(plazoRed()) * 1000 - pedido.elapsed(); };
    for (int intento = 0;; ++intento) {
        contarIda();
        QElapsedTimer reloj;
        reloj.start();
        try {
            if (!abiertaCon(cadena)) {
                cerrar();
                abrir(intento > 0 ? conPlazos(cadena, int(resto() / 1000), true) : cadena, cadena, sql);
            }
            return correrUna(sql, valores);
        } catch (const ErrorBD &e) {
            // a connection the server dropped, or one that did not open, is opened afresh by the next read
            const bool perdida = e.conexionPerdida();
            if (perdida || !QSqlDatabase::database(m_nombre, false).isOpen())
                cerrar();
            if (!perdida || intento > 0 || callada(reloj) || resto() < 1000)
                throw;
        }
    }
}

Recordset ConexionPropia::escribirConClave(const QString &cadena, const EscrituraConClave &e)
{
    comprobarValores(e.sql, e.valores);
    // the write waits plazo_red at most, as a press on the window's connection does: the statement's
    // wait, then a look at whether the server answers at all, then its key asked on a fresh connection
    QElapsedTimer pedido;
    pedido.start();
    // whole seconds are what the driver waits: a few hundred milliseconds of the write's own are let pass
    const auto resto = [&pedido] { return qint64(plazoRed()) * 1000 + 300 - pedido.elapsed(); };
    m_callado = false;
    const auto abrirCon = [&](const QString &c) {
        if (!abiertaCon(c)) {
            cerrar();
            // one opened with shorter waits is opened afresh by the next read
            abrir(c, c, e.sql);
        }
    };
    abrirCon(cadena);
    QElapsedTimer reloj;
    reloj.start();
    try {
        contarIda();
        return correrUna(e.sql, e.valores);
    } catch (const ErrorBD &error) {
        const bool duplicada = error.codigo().split(u';').contains(QLatin1String("1062"));
        if (!duplicada && !error.conexionPerdida())
            throw;
        const ErrorBD incierta = errorEscrituraCallada(e.sql);
        if (error.conexionPerdida()) {
            cerrar();
            // a silent server is looked at briefly first: one that answers nothing leaves the write unknown
            if (callada(reloj)
                && (resto() < 1000
                    || !sondear(cadena, int(std::min<qint64>(segundosDeSondeo(plazoRed()), resto() / 1000)),
                                m_nombre + QStringLiteral("-sondeo")))) {
                m_callado = true;
                throw incierta;
            }
        }
        try {
            if (resto() < 1000)
                throw incierta;
            abrirCon(conPlazos(cadena, int(resto() / 1000), false));
            contarIda();
            const Recordset hallada = correrUna(e.buscar, e.valoresBuscar);
            if (!hallada.eof())
                return hallada;
            // a duplicate of some other unique key is the write's own fault; a write not stored goes
            // once more, safely: a second copy would break its key
            if (duplicada)
                throw error;
            contarIda();
            return correrUna(e.sql, e.valores);
        } catch (const ErrorBD &despues) {
            if (despues.conexionPerdida() || !QSqlDatabase::database(m_nombre, false).isOpen()) {
                cerrar();
                throw incierta;
            }
            throw;
        }
    }
}

void ConexionPropia::abrir(const QString &apertura, const QString &cadena, const QString &para)
{
    abrirBase(m_nombre, apertura, para);
    m_cadena = cadena;
    contarIda();
    m_sesion = correrUna(QStringLiteral("SELECT CONNECTION_ID() AS id"), {}).entero(QStringLiteral("id"));
}

bool ConexionPropia::abiertaCon(const QString &cadena) const
{
    return cadena == m_cadena && QSqlDatabase::contains(m_nombre) && QSqlDatabase::database(m_nombre, false).isOpen();
}

Recordset ConexionPropia::correrUna(const QString &sql, const QVariantList &valores)
{
    odbc::Resultado r = correr(QSqlDatabase::database(m_nombre, false), m_preparadas, sql, valores);
    if (!r.hayFilas)
        return Recordset::sinFilas(r.afectadas);
    return Recordset::crear(r.columnas, std::move(r.filas), Recordset::Origen{m_nombre, {}, {}, {}}, false);
}

bool ConexionPropia::tomarCallado() { return std::exchange(m_callado, false); }

void servidorCallado(const QString &cadena)
{
    // what the window's own statement would have done on finding it silent: its connections to that
    // server are let go, and the action knows it silent, so the next opening in it is refused at once
    for (const char *n : {cnLocal, cnLocal2}) {
        const QString con = QString::fromLatin1(n);
        if (estados().value(con).cadena == cadena && conexion(con).isOpen())
            soltar(con);
    }
    notarSilencio(cadena, true);
}

} // namespace conexiones

using namespace conexiones;

void AbrirConexion() { abrir(QString::fromLatin1(cnLocal), cadenaLocal()); }
void AbrirConexion2() { abrir(QString::fromLatin1(cnLocal2), cadenaLocal()); }
bool AbrirConexionRemota()
{
    try {
        abrir(QString::fromLatin1(cnRemota), cadenaRemota());
        return true;
    } catch (const ErrorBD &) {
        return false;
    }
}
void AbrirConexionServidor() { abrir(QString::fromLatin1(cnServidor), cadenaServidor()); }
void AbrirConexionEsquema() { abrir(QString::fromLatin1(cnEsquema), cadenaEsquema()); }

#define TQ_AYUDANTE(nombre, con, escribe)                                                                                        \
    Recordset nombre(const QString &sql, const QVariantList &valores)                                                            \
    {                                                                                                                            \
        return ejecutar(QString::fromLatin1(con), sql, valores, escribe, Repetir(!escribe));                                     \
    }

TQ_AYUDANTE(Consultar, cnLocal, false)
TQ_AYUDANTE(Ejecutar, cnLocal, true)
TQ_AYUDANTE(EjecutarAux, cnLocal2, true)
TQ_AYUDANTE(ConsultarAux, cnLocal2, false)
TQ_AYUDANTE(ConsultarRemoto, cnRemota, false)
TQ_AYUDANTE(EjecutarRemoto, cnRemota, true)
TQ_AYUDANTE(EjecutarServidor, cnServidor, true)

Recordset ConsultarEn(const QString &con, const QString &sql, const QVariantList &valores)
{
    return ejecutar(con, sql, valores, false, Repetir::Si);
}

Recordset EjecutarEn(const QString &con, const QString &sql, const QVariantList &valores)
{
    return ejecutar(con, sql, valores, false, Repetir::No);
}

qint64 FilasAfectadas() { return filasAfectadas(QString::fromLatin1(cnLocal)); }

Transaccion::Transaccion(const QString &con) : m_conexion(con)
{
    msDeLaAccion();
    QElapsedTimer reloj;
    reloj.start();
    if (!empezarTransaccion(con)) {
        // nothing is written yet, so a connection the server dropped since the last statement (or one
        // let go when the server fell silent) is simply opened again
        const ErrorBD e = errorDe(conexion(con).lastError(), QStringLiteral("START TRANSACTION"));
        if (estados().value(con).cadena.isEmpty())
            throw e;
        if (callada(reloj)) {
            trasSilencio(con, true, reloj.elapsed());
            throw errorSinRespuesta(QStringLiteral("START TRANSACTION"));
        }
        reabrir(con, e);
        if (!empezarTransaccion(con))
            throw errorDe(conexion(con).lastError(), QStringLiteral("START TRANSACTION"));
    }
    auto &estado = estados()[con];
    estado.enTransaccion = true;
    estado.sentenciasEnTransaccion = 0;
    m_activa = true;
}

namespace {
void terminarTransaccion(const QString &con)
{
    if (auto it = estados().find(con); it != estados().end()) {
        it->enTransaccion = false;
        it->sentenciasEnTransaccion = 0;
    }
}
}

Transaccion::~Transaccion()
{
    if (m_activa) {
        terminarTransaccion(m_conexion);
        conexion(m_conexion).rollback();
    }
}

void Transaccion::confirmar()
{
    QSqlDatabase db = conexion(m_conexion);
    contarIda();
    QElapsedTimer reloj;
    reloj.start();
    std::optional<ErrorBD> despues;
    try {
        despues = odbc::confirmar(db);
    } catch (const ErrorBD &) {
        terminarTransaccion(m_conexion);
        m_activa = false;
        // asking a silent link to roll back would wait as long again: the server ends that session
        if (callada(reloj)) {
            db = QSqlDatabase();
            trasSilencio(m_conexion, false, reloj.elapsed());
            throw;
        }
        db.rollback();
        throw;
    }
    terminarTransaccion(m_conexion);
    m_activa = false;
    if (!despues)
        return;
    // The server answered the COMMIT: what was written is kept, and the caller goes on as after any
    // commit. The link went right after it: the connection is let go, and when it went silent the rest
    // of the user's action does not wait on that server again (nothing of this transaction is left to ask).
    qWarning().noquote() << "ErrorBD tras el COMMIT:" << despues->codigo() << despues->mensaje();
    db = QSqlDatabase();
    if (callada(reloj))
        trasSilencio(m_conexion, true, reloj.elapsed());
    else
        soltar(m_conexion);
}

namespace {
// The session that holds it, or nullopt when another held it all the seconds given.
std::optional<qint64> pedirBloqueo(const QString &con, const QString &nombre, int segundos)
{
    // the server frees a lock with the connection that held it, so asking again on a fresh one is safe
    const Recordset r = ejecutar(
        con, QStringLiteral("SELECT GET_LOCK(%1, ?) AS ok, CONNECTION_ID() AS sesion").arg(QLatin1String(kNombreBloqueo)),
        {nombre, esperaDeBloqueo(con, segundos)}, false, Repetir::Si);
    if (r.eof() || r.entero(QStringLiteral("ok")) != 1)
        return std::nullopt;
    return r.entero(QStringLiteral("sesion"));
}

void soltarBloqueo(const QString &con, const QString &nombre)
{
    try {
        ejecutar(con, QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(QLatin1String(kNombreBloqueo)), {nombre}, false, Repetir::Si);
    } catch (...) {
        // a lost connection has freed the lock already
    }
}
}

BloqueoServidor::BloqueoServidor(const QString &nombre, const QString &con, int segundos, const QString &ocupado)
    : m_nombre(nombre), m_conexion(con)
{
    if (!pedirBloqueo(con, nombre, segundos))
        throw ErrorBD(ocupado, QStringLiteral("TQ"));
    EstadoConexion &estado = estados()[con];
    ++estado.bloqueos;
    m_apertura = estado.apertura;
}

BloqueoServidor::~BloqueoServidor()
{
    if (auto it = estados().find(m_conexion); it != estados().end() && it->apertura == m_apertura && it->bloqueos > 0)
        --it->bloqueos;
    soltarBloqueo(m_conexion, m_nombre);
}

bool BloqueoRetenido::pedir(int segundos)
{
    // which session holds it goes with it: a link that goes silent leaves that session alive on the
    // server, with the lock, until the server gives up on it
    const std::optional<qint64> sesion = pedirBloqueo(m_conexion, m_nombre, segundos);
    if (!sesion)
        return false;
    m_sesion = *sesion;
    m_apertura = estados().value(m_conexion).apertura;
    return true;
}

std::unique_ptr<BloqueoRetenido> BloqueoRetenido::tomar(const QString &nombre, const QString &con, int segundos)
{
    std::unique_ptr<BloqueoRetenido> b(new BloqueoRetenido(nombre, con));
    if (!b->pedir(segundos)) {
        b->m_perdido = true; // nothing to let go
        return nullptr;
    }
    return b;
}

BloqueoRetenido::~BloqueoRetenido()
{
    // a lock of an earlier opening went with it; the one another session holds now is not this one's
    if (!m_perdido && estados().value(m_conexion).apertura == m_apertura)
        soltarBloqueo(m_conexion, m_nombre);
}

bool BloqueoRetenido::vigente()
{
    if (m_perdido)
        return false;
    // a link the server dropped since is opened again here, not silently under the holder's write
    reabrirSiCayo(m_conexion, QString());
    if (estados().value(m_conexion).apertura == m_apertura)
        return true;
    // whoever took it meanwhile may be working on what it guards: never waited for
    if (pedir(0))
        return true;
    // unless the holder is the session this program left behind when its link went silent: the server
    // has not noticed yet that nobody is at its end. It is this lock's own, so it is ended and the lock
    // taken over from it
    const Recordset quien =
        ejecutar(m_conexion, QStringLiteral("SELECT IS_USED_LOCK(%1) AS sesion").arg(QLatin1String(kNombreBloqueo)), {m_nombre},
                 false, Repetir::Si);
    const qint64 sesion = quien.eof() ? 0 : quien.entero(QStringLiteral("sesion"));
    if (m_sesion != 0 && sesion == m_sesion) {
        try {
            ejecutar(m_conexion, QStringLiteral("KILL CONNECTION ?"), {m_sesion}, false, Repetir::Si);
        } catch (const ErrorBD &) {
            // gone already by itself
        }
        // the server frees the lock once the ended session has unwound
        if (pedir(kEsperaSesionAbandonada))
            return true;
    }
    m_perdido = true;
    return false;
}

ConexionRemotaAbierta::ConexionRemotaAbierta()
{
    if (!AbrirConexionRemota()) {
        conexiones::cerrar(QString::fromLatin1(conexiones::cnRemota));
        throw ErrorBD(QStringLiteral("No se pudo conectar con el servidor remoto."), QStringLiteral("TQ"));
    }
}

ConexionRemotaAbierta::~ConexionRemotaAbierta() { conexiones::cerrar(QString::fromLatin1(conexiones::cnRemota)); }
