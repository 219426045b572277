#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

// A statement the server (or the driver) refused. Carries what the user is shown and what failed.
class ErrorBD : public std::runtime_error
{
public:
    ErrorBD(const QString &mensaje, const QString &codigo = {}, const QString &sentencia = {}, const QString &estado = {})
        : std::runtime_error(mensaje.toStdString()), m_mensaje(mensaje), m_codigo(codigo), m_sentencia(sentencia),
          m_estado(estado)
    {}

    const QString &mensaje() const { return m_mensaje; }
    const QString &codigo() const { return m_codigo; } // native error code of the server, as text
    const QString &sentencia() const { return m_sentencia; } // the SQL text, never the bound values
    const QString &estado() const { return m_estado; } // the driver's SQLSTATE, when it gave one
    // The connection itself was lost (server restarted, connection killed, idle past wait_timeout).
    bool conexionPerdida() const
    {
        // server gone, lost during a statement, lost at handshake, killed, idle timeout, and the
        // client's own read and write errors on a socket the server closed
        static const char *const codigos[] = {"2006", "2013", "2055", "1927", "4031", "5013", "5014"};
        for (const char *c : codigos)
            if (m_codigo == QLatin1String(c))
                return true;
        // 08S01: the link failed; 08003: the driver knows the connection is gone since
        return m_estado == QLatin1String("08S01") || m_estado == QLatin1String("08003");
    }
    // A write outside a transaction lost its connection on the way: the server may have done it or not,
    // so it was not sent again. Whoever shows its data reads it afresh.
    bool escrituraIncierta() const { return m_codigo == codigoEscrituraIncierta(); }
    static QString codigoEscrituraIncierta() { return QStringLiteral("TQ-INCIERTA"); }

    // An error in the server's or the driver's own words (English, meant for whoever keeps the server).
    // The last few are remembered, so that a message box can tell such words from the program's own and
    // never show them to a cashier (core/dialogos.cpp). A text a trigger raises on purpose (SIGNAL, 1644)
    // is written for the user and is not remembered.
    static ErrorBD delServidor(const QString &palabras, const QString &codigo, const QString &sentencia,
                               const QString &estado = {});
    // The remembered server error whose words `texto` holds, if any: a line of them, or any stretch of
    // kFragmento characters of one, whatever its case.
    static std::optional<ErrorBD> palabrasDelServidorEn(const QString &texto);
    static constexpr qsizetype kFragmento = 16;
    static bool contienePalabras(const QString &texto, const QString &palabras);
    // Built by delServidor: its text is the server's, whether or not it came with a code.
    bool vieneDelServidor() const { return m_delServidor; }

private:
    QString m_mensaje;
    QString m_codigo;
    QString m_sentencia;
    QString m_estado;
    bool m_delServidor = false;
};
