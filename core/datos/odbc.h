#pragma once

#include "core/datos/errorbd.h"
#include "core/datos/recordset.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>

// Statements straight through the ODBC API on the handle of a Qt connection. Text travels as UTF-8
// (SQL_C_CHAR) with explicit lengths in both directions: the driver's wide-character path miscounts
// some accented capitals and cuts text at NUL, and stored ciphered fields may hold any code.
namespace odbc {

struct Resultado {
    bool hayFilas = false;
    QStringList columnas;
    QVector<QVector<QVariant>> filas;
    qint64 afectadas = 0;
};

// A prepared statement kept for re-execution on one connection.
class Sentencia
{
public:
    Sentencia(const QSqlDatabase &db, const QString &sql); // throws ErrorBD
    ~Sentencia();
    Sentencia(const Sentencia &) = delete;
    Sentencia &operator=(const Sentencia &) = delete;
    Resultado ejecutar(const QVariantList &valores); // throws ErrorBD
    // The connection was let go of with its statements: this one is forgotten, never freed.
    void abandonar() { m_stmt = nullptr; }

private:
    void *m_stmt = nullptr;
    QString m_sql;
};

// Runs a statement without preparing it (DDL and statements with nothing to bind).
Resultado ejecutarDirecto(const QSqlDatabase &db, const QString &sql);

// Ends the connection's transaction as QSqlDatabase::commit does, the COMMIT and then autocommit on
// again, but tells the two apart. A COMMIT that failed throws ErrorBD: the server may or may not have
// kept the transaction. Once the server has answered the COMMIT, the transaction is kept whatever
// happens next: a link lost as autocommit goes back on is returned, not thrown, and the connection is
// the caller's to let go.
std::optional<ErrorBD> confirmar(const QSqlDatabase &db);

// Whether the server still answers on the connection (one ping, no statement).
bool viva(const QSqlDatabase &db);
}
