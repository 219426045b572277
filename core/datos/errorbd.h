#pragma once

#include <QString>
#include <stdexcept>

// A statement the server (or the driver) refused. Carries what the user is shown and what failed.
class ErrorBD : public std::runtime_error
{
public:
    ErrorBD(const QString &mensaje, const QString &codigo = {}, const QString &sentencia = {})
        : std::runtime_error(mensaje.toStdString()), m_mensaje(mensaje), m_codigo(codigo), m_sentencia(sentencia)
    {
    }

    const QString &mensaje() const { return m_mensaje; }
    const QString &codigo() const { return m_codigo; }      // native error code of the server, as text
    const QString &sentencia() const { return m_sentencia; } // the SQL text, never the bound values

private:
    QString m_mensaje;
    QString m_codigo;
    QString m_sentencia;
};
