#pragma once

#include <QLoggingCategory>
#include <QString>
#include <cstdint>

// Opening and closing the fiscal printer's port, the words the printer answers with, and the trace every
// fiscal job keeps of what it did.

// The printer's status and error words as the jobs that keep them here last read them.
inline std::int32_t StatusFiscal = 0;
inline std::int32_t ErrorFiscal = 0;

// Opens the port named in sesion().PuertoFiscal. The caller is not told whether it opened: the calls
// that follow fail when it did not.
void AbrirPuertoFiscal();
// The same on a port named by the caller: a job on another thread reads the session before it starts.
void AbrirPuertoFiscal(const QString &puerto);
void CerrarPuertoFiscal();

// The trace: the time, five blanks and the text, on the debug log category "tarvquen.fiscal" (off
// unless QT_LOGGING_RULES turns it on). Trace texts are fixed words and the printer's answers, never a
// customer's data or a command's text.
Q_DECLARE_LOGGING_CATEGORY(lcTrazaFiscal)
void AgregarLog(const QString &texto);
// "True" for any non-zero truth value, "False" for 0.
QString TextoLogico(qint64 valor);
// A status or error word as the trace writes it: hexadecimal, upper-case digits, no leading zeros.
QString Hexadecimal(std::int32_t palabra);

// One command as the printer answered it.
struct ComandoEnviado {
    QString comando;
    bool resultado = false;
    std::int32_t status = 0;
    std::int32_t error = 0;
    // The printer's answer was lost and its state does not tell whether it took the command, which
    // was not sent again; duda says why, in words.
    bool incierto = false;
    QString duda;
};

// Sends one command on the open port: control characters out, Windows-1252 as the printer reads.
ComandoEnviado EnviarComandoFiscal(const QString &comando);
