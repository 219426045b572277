/*
 * Runs SQL through ODBC calls on the connection handle that a Qt database already holds, and turns
 * the results into Qt values. Parameters go in through ligar, which binds each value to memory
 * owned by a Parametro. Results come out through recoger, which describes the columns once and
 * then fetches row by row, reading long text and binaries in pieces. A failed call that is checked
 * becomes an ErrorBD built from the handle's diagnostic records, so those have to be read before
 * the handle is closed or freed. Prepared statements keep their handle between runs, while direct
 * ones free it on leaving.
 */
#include "core/datos/odbc.h"
#include "core/datos/errorbd.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTime>
#include <sql.h>
#include <sqlext.h>
#include <vector>

namespace odbc {
namespace {

// The QVariant holds the handle itself, so constData points at an SQLHDBC and the dereference
// copies it. The handle still belongs to Qt's driver and must not be freed here. Throws when there
// is no driver or the connection is closed.
SQLHDBC manejador(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || !db.isOpen())
        throw ErrorBD(QStringLiteral("La conexión no está abierta."), QStringLiteral("TQ"));
    return *static_cast<SQLHDBC const *>(h.constData());
}

// The pointer reaches into the string's own buffer: it is valid only while s lives unchanged. The
// cast relies on SQLWCHAR being 16 bits wide.
const SQLWCHAR *ancho(const QString &s) { return reinterpret_cast<const SQLWCHAR *>(s.utf16()); }

// Joins the texts of the handle's diagnostic records, one per line, and takes the code and
// SQLSTATE from the first record. Call it right after the failure: another ODBC call on the same
// handle replaces the records, and freeing the handle loses them.
ErrorBD error(SQLSMALLINT tipo, SQLHANDLE h, const QString &sql)
{
    QString mensaje;
    QString codigo;
    QString sqlstate;
    // An SQLSTATE is five characters, plus the terminator.
    SQLWCHAR estado[6];
    SQLINTEGER nativo = 0;
    SQLWCHAR texto[2048];
    SQLSMALLINT largo = 0;
    for (SQLSMALLINT i = 1; SQLGetDiagRecW(tipo, h, i, estado, &nativo, texto, 2048, &largo) == SQL_SUCCESS; ++i) {
        QString m = QString::fromUtf16(reinterpret_cast<const char16_t *>(texto), qMin<int>(largo, 2047));
        // the driver prefixes its own brackets; the server's sentence is what the user can act on
        static const QRegularExpression prefijo(QStringLiteral("^(\\[[^\\]]*\\])+\\s*"));
        // With two bracketed groups in front, "[A][B] Duplicate entry" becomes "Duplicate entry".
        m.remove(prefijo);
        if (!mensaje.isEmpty())
            mensaje += u'\n';
        mensaje += m;
        // Only the first record gets in here, since QString::number never returns an empty string,
        // not even for native code 0.
        if (codigo.isEmpty()) {
            codigo = QString::number(nativo);
            sqlstate = QString::fromUtf16(reinterpret_cast<const char16_t *>(estado), 5);
        }
    }
    // With no record to read there is no server sentence to pass on, so the error gets a general
    // text and does not go through delServidor.
    if (mensaje.isEmpty())
        return ErrorBD(QStringLiteral("Error de la base de datos."), codigo, sql, sqlstate);
    return ErrorBD::delServidor(mensaje, codigo, sql, sqlstate);
}

// SQL_NO_DATA is let through because it is not a failure: it means there is nothing (more) to
// return. Callers for whom it matters test for it themselves.
void comprobar(SQLRETURN r, SQLSMALLINT tipo, SQLHANDLE h, const QString &sql)
{
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
        throw error(tipo, h, sql);
}

// Values bound to one execution; kept alive until it returns.
struct Parametro {
    // Holds text and binaries. The driver gets a pointer to these bytes and reads them during
    // SQLExecute, not while binding.
    QByteArray datos;
    qint64 entero = 0;
    double real = 0;
    // Length in bytes of datos, or SQL_NULL_DATA for a NULL. It is bound by address too, so it
    // must live as long as the value.
    SQLLEN indicador = 0;
};

// Binds each value by address to its own element of p. The caller must keep p alive and unchanged
// until SQLExecute has returned.
void ligar(SQLHSTMT st, const QVariantList &valores, std::vector<Parametro> &p, const QString &sql)
{
    // Sized once, before the first bind: growing the vector later would move the elements and
    // leave the driver with stale pointers.
    p.resize(valores.size());
    // Forgets the bindings of an earlier run, whose Parametro vector no longer exists.
    SQLFreeStmt(st, SQL_RESET_PARAMS);
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant &v = valores.at(i);
        Parametro &x = p[i];
        // Text is the default, and dates and times use it too, already formatted as the server
        // writes them.
        SQLSMALLINT tipoC = SQL_C_CHAR, tipoSql = SQL_VARCHAR;
        SQLPOINTER dato = nullptr;
        SQLULEN tam = 1;
        SQLLEN largo = 0;
        // In Qt 6 a variant holding a null QString is not null itself, so it goes on to the text
        // branch and is sent as an empty string, not as NULL.
        if (v.isNull()) {
            x.indicador = SQL_NULL_DATA;
            dato = x.datos.data();
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                x.entero = v.toLongLong();
                tipoC = SQL_C_SBIGINT;
                tipoSql = SQL_BIGINT;
                dato = &x.entero;
                tam = 20;
                x.indicador = 0;
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                x.real = v.toDouble();
                tipoC = SQL_C_DOUBLE;
                tipoSql = SQL_DOUBLE;
                dato = &x.real;
                tam = 15;
                x.indicador = 0;
                break;
            case QMetaType::QByteArray:
                x.datos = v.toByteArray();
                tipoC = SQL_C_BINARY;
                tipoSql = SQL_LONGVARBINARY;
                break;
            case QMetaType::QDate: x.datos = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1(); break;
            case QMetaType::QDateTime: x.datos = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1(); break;
            case QMetaType::QTime: x.datos = v.toTime().toString(QStringLiteral("HH:mm:ss")).toLatin1(); break;
            default: x.datos = v.toString().toUtf8(); break;
            }
            // Still null means the value is in datos, as text or binary, and needs its length.
            // Lengths are bytes, not characters: "ñ" is two bytes in UTF-8, so tam and indicador
            // are both 2. An empty value gets tam 1, since a size of 0 may be refused, and
            // indicador 0, which keeps it empty instead of NULL.
            if (dato == nullptr) {
                if (x.datos.isEmpty())
                    x.datos.reserve(1);
                dato = x.datos.data();
                largo = x.datos.size();
                tam = qMax<SQLULEN>(1, x.datos.size());
                x.indicador = x.datos.size();
                if (tipoSql == SQL_VARCHAR && x.datos.size() > 4000)
                    tipoSql = SQL_LONGVARCHAR;
            }
        }
        const SQLRETURN r =
            SQLBindParameter(st, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, tipoC, tipoSql, tam, 0, dato, largo, &x.indicador);
        comprobar(r, SQL_HANDLE_STMT, st, sql);
    }
}

// Reads one column of the current row to its end, however long, in pieces of up to 4096 bytes. A
// NULL sets nulo and returns empty; a value of length zero also returns empty, but with nulo
// false.
QByteArray leerBytes(SQLHSTMT st, SQLUSMALLINT col, SQLSMALLINT tipoC, bool &nulo, const QString &sql)
{
    QByteArray r;
    char buf[4096];
    nulo = false;
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN x = SQLGetData(st, col, tipoC, buf, sizeof buf, &ind);
        if (x == SQL_NO_DATA)
            break;
        comprobar(x, SQL_HANDLE_STMT, st, sql);
        if (ind == SQL_NULL_DATA) {
            nulo = true;
            return {};
        }
        // For SQL_C_CHAR the driver ends each piece with a NUL, which takes one byte of the buffer
        // and is not part of the value.
        const int terminador = tipoC == SQL_C_CHAR ? 1 : 0;
        // ind is what was left before this call, so a full buffer shows as ind not fitting. A text
        // of 5000 bytes gives ind 5000 and adds 4095; the next call gives ind 905, adds those and
        // ends.
        if (x == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof buf) - terminador)) {
            r.append(buf, int(sizeof buf) - terminador);
            continue;
        }
        r.append(buf, int(ind));
        break;
    }
    return r;
}

// How a column is read and which QVariant type its values get.
enum class Clase { Texto, Entero, Real, Decimal, Fecha, FechaHora, Hora, Binario };

// Both the ODBC 2 and ODBC 3 codes for dates and times are listed, as a driver may report either.
// An unlisted type is read as text.
Clase claseDe(SQLSMALLINT t)
{
    switch (t) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_BIT: return Clase::Entero;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return Clase::Real;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return Clase::Decimal;
    case SQL_TYPE_DATE:
    case SQL_DATE: return Clase::Fecha;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return Clase::FechaHora;
    case SQL_TYPE_TIME:
    case SQL_TIME: return Clase::Hora;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return Clase::Binario;
    default: return Clase::Texto;
    }
}

// Collects what an executed statement left: the affected row count when it has no columns,
// otherwise the columns and every row. hayFilas tells that there is a result set, so it is true
// for a SELECT that found nothing. Closing the cursor is left to the caller.
Resultado recoger(SQLHSTMT st, const QString &sql)
{
    Resultado res;
    SQLSMALLINT n = 0;
    comprobar(SQLNumResultCols(st, &n), SQL_HANDLE_STMT, st, sql);
    if (n <= 0) {
        SQLLEN filas = 0;
        SQLRowCount(st, &filas);
        res.afectadas = filas;
        return res;
    }
    res.hayFilas = true;
    std::vector<Clase> clases(n);
    for (SQLSMALLINT c = 1; c <= n; ++c) {
        SQLWCHAR nombre[256];
        SQLSMALLINT largo = 0, tipo = 0, dec = 0, nulos = 0;
        SQLULEN tam = 0;
        comprobar(SQLDescribeColW(st, c, nombre, 256, &largo, &tipo, &tam, &dec, &nulos), SQL_HANDLE_STMT, st, sql);
        res.columnas << QString::fromUtf16(reinterpret_cast<const char16_t *>(nombre), qMin<int>(largo, 255));
        clases[c - 1] = claseDe(tipo);
    }
    for (;;) {
        const SQLRETURN f = SQLFetch(st);
        if (f == SQL_NO_DATA)
            break;
        comprobar(f, SQL_HANDLE_STMT, st, sql);
        QVector<QVariant> fila(n);
        // Left to right, each column once: many drivers do not let SQLGetData go back to an
        // earlier column.
        for (SQLSMALLINT c = 1; c <= n; ++c) {
            const Clase k = clases[c - 1];
            SQLLEN ind = 0;
            if (k == Clase::Entero) {
                SQLBIGINT v = 0;
                comprobar(SQLGetData(st, c, SQL_C_SBIGINT, &v, 0, &ind), SQL_HANDLE_STMT, st, sql);
                // A NULL keeps the column's type: isNull() is true, yet typeId() still says
                // qlonglong. The other classes do the same.
                fila[c - 1] = ind == SQL_NULL_DATA ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(qlonglong(v));
                continue;
            }
            if (k == Clase::Real) {
                double v = 0;
                comprobar(SQLGetData(st, c, SQL_C_DOUBLE, &v, 0, &ind), SQL_HANDLE_STMT, st, sql);
                fila[c - 1] = ind == SQL_NULL_DATA ? QVariant(QMetaType::fromType<double>()) : QVariant(v);
                continue;
            }
            bool nulo = false;
            const QByteArray b = leerBytes(st, c, k == Clase::Binario ? SQL_C_BINARY : SQL_C_CHAR, nulo, sql);
            switch (k) {
            case Clase::Binario: fila[c - 1] = nulo ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(b); break;
            // A decimal arrives as text and is converted with a point as separator, whatever the
            // system's locale.
            case Clase::Decimal: fila[c - 1] = nulo ? QVariant(QMetaType::fromType<double>()) : QVariant(b.toDouble()); break;
            case Clase::Fecha: {
                // The first ten characters are the date. One that Qt finds invalid, such as
                // "0000-00-00", becomes a null QDate.
                const QDate d = QDate::fromString(QString::fromLatin1(b.left(10)), QStringLiteral("yyyy-MM-dd"));
                fila[c - 1] = nulo || !d.isValid() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(d);
                break;
            }
            case Clase::FechaHora: {
                // Nineteen characters leave out the fraction: "2024-03-05 10:20:30.123456" is read
                // as "2024-03-05 10:20:30".
                const QDateTime d = QDateTime::fromString(QString::fromLatin1(b.left(19)), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                fila[c - 1] = nulo || !d.isValid() ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(d);
                break;
            }
            case Clase::Hora: {
                const QTime t = QTime::fromString(QString::fromLatin1(b.left(8)), QStringLiteral("HH:mm:ss"));
                fila[c - 1] = nulo || !t.isValid() ? QVariant(QMetaType::fromType<QTime>()) : QVariant(t);
                break;
            }
            default: fila[c - 1] = nulo ? QVariant(QMetaType::fromType<QString>()) : QVariant(QString::fromUtf8(b)); break;
            }
        }
        res.filas.append(std::move(fila));
    }
    return res;
}
} // namespace

Sentencia::Sentencia(const QSqlDatabase &db, const QString &sql) : m_sql(sql)
{
    SQLHDBC hdbc = manejador(db);
    SQLHSTMT st = nullptr;
    comprobar(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &st), SQL_HANDLE_DBC, hdbc, sql);
    const SQLRETURN r = SQLPrepareW(st, const_cast<SQLWCHAR *>(ancho(sql)), SQLINTEGER(sql.size()));
    // The destructor does not run when a constructor throws, so the handle is freed here, after
    // its diagnostics have been read.
    if (!SQL_SUCCEEDED(r)) {
        const ErrorBD e = error(SQL_HANDLE_STMT, st, sql);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        throw e;
    }
    m_stmt = st;
}

Sentencia::~Sentencia()
{
    if (m_stmt)
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
}

// May be called again and again, since each way out closes the cursor; an open one would make the
// next SQLExecute fail. The rows are copied into the Resultado before that.
Resultado Sentencia::ejecutar(const QVariantList &valores)
{
    SQLHSTMT st = m_stmt;
    std::vector<Parametro> p;
    ligar(st, valores, p, m_sql);
    const SQLRETURN r = SQLExecute(st);
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
        // Built before SQL_CLOSE, which would replace the diagnostics of the failed execution.
        const ErrorBD e = error(SQL_HANDLE_STMT, st, m_sql);
        SQLFreeStmt(st, SQL_CLOSE);
        throw e;
    }
    try {
        Resultado res = recoger(st, m_sql);
        SQLFreeStmt(st, SQL_CLOSE);
        return res;
    } catch (...) {
        SQLFreeStmt(st, SQL_CLOSE);
        throw;
    }
}

std::optional<ErrorBD> confirmar(const QSqlDatabase &db)
{
    SQLHDBC hdbc = manejador(db);
    const QString commit = QStringLiteral("COMMIT");
    comprobar(SQLEndTran(SQL_HANDLE_DBC, hdbc, SQL_COMMIT), SQL_HANDLE_DBC, hdbc, commit);
    // From here on the COMMIT has succeeded, so a failure is returned: throwing would make the
    // caller take the transaction for doubtful.
    if (!SQL_SUCCEEDED(SQLSetConnectAttr(hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0)))
        return error(SQL_HANDLE_DBC, hdbc, QStringLiteral("SET autocommit = 1"));
    return std::nullopt;
}

// Answers false, without throwing, for a closed connection or a driver that cannot tell.
bool viva(const QSqlDatabase &db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || !db.isOpen())
        return false;
    SQLHDBC hdbc = *static_cast<SQLHDBC const *>(h.constData());
    // Starts as dead, so only an explicit answer from the driver counts as alive.
    SQLUINTEGER muerta = SQL_CD_TRUE;
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(hdbc, SQL_ATTR_CONNECTION_DEAD, &muerta, 0, nullptr)))
        return false;
    return muerta == SQL_CD_FALSE;
}

Resultado ejecutarDirecto(const QSqlDatabase &db, const QString &sql)
{
    SQLHDBC hdbc = manejador(db);
    SQLHSTMT st = nullptr;
    comprobar(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &st), SQL_HANDLE_DBC, hdbc, sql);
    // Frees the handle on return and on throw alike. In a throw the ErrorBD is built first, while
    // the diagnostics can still be read.
    struct Liberar {
        SQLHSTMT s;
        ~Liberar() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
    } liberar{st};
    const SQLRETURN r = SQLExecDirectW(st, const_cast<SQLWCHAR *>(ancho(sql)), SQLINTEGER(sql.size()));
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
        throw error(SQL_HANDLE_STMT, st, sql);
    return recoger(st, sql);
}
}
