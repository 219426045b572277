#pragma once

#include <QString>
#include <QStringList>

// Where a fiscal port leads, from the settings: with no device the simulated printer answers (the
// default); with a device path ("/dev/ttyUSB0") a real printer on that serial line does.
//
// Per port n (1 to 10): fiscal_comn_dispositivo, fiscal_comn_velocidad (9600), fiscal_comn_bits_datos (8),
// fiscal_comn_paridad ("par", "impar" or "ninguna"; "par"), fiscal_comn_bits_parada (1). For every
// port: fiscal_espera_ms (2000), how long an answer is waited for, and fiscal_reintentos (2), how
// many times a command or a status request is sent again when it gets no answer, a NAK or a bad frame.
// The line's framing carries no sequence number: a command whose ACK comes after the wait is taken for
// lost and sent again, so the wait must be longer than the printer takes to acknowledge its slowest
// command (a Z report).
namespace fiscal {

struct LineaSerie {
    QString dispositivo; // empty: the simulated printer
    int velocidad = 9600;
    int bitsDatos = 8;
    QString paridad = QStringLiteral("par");
    int bitsParada = 1;
    int esperaMs = 2000;
    int reintentos = 2;

    bool simulada() const { return dispositivo.isEmpty(); }
};

inline const QStringList kVelocidades{QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"),
                                      QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
                                      QStringLiteral("57600"), QStringLiteral("115200")};
inline const QStringList kParidades{QStringLiteral("par"), QStringLiteral("impar"), QStringLiteral("ninguna")};

// The line settings of a port name ("COM1:"); the defaults for a name that is no fiscal port.
LineaSerie leerLinea(const QString &puerto);
// A reason in words when the settings cannot be used, empty when they can.
QString revisarLinea(const LineaSerie &linea);
// Stores the device and line settings of the port (not the waits, which are the shop's own
// settings); false, storing nothing, when the port is no fiscal port or the settings are refused.
bool guardarLinea(const QString &puerto, const LineaSerie &linea);

}
