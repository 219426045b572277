#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>

// The bytes on the line between the program and a fiscal printer. A command, a status answer and each
// line of an uploaded report travel as STX, the text (Windows-1252), ETX and an LRC byte, the XOR of
// every byte after STX up to and including ETX. The printer answers a command with ACK when it took
// it and NAK when it did not; ENQ asks for the status, which comes back as a frame; EOT ends an
// uploaded report. The program answers each report line with ACK, or NAK to have it sent again.
namespace fiscal::trama {

inline constexpr char STX = 0x02;
inline constexpr char ETX = 0x03;
inline constexpr char EOT = 0x04;
inline constexpr char ENQ = 0x05;
inline constexpr char ACK = 0x06;
inline constexpr char NAK = 0x15;

// A frame's text never holds a control byte, so STX and ETX cannot appear inside it.
inline constexpr qsizetype kLargoMaximo = 512;

char lrc(QByteArrayView texto);
QByteArray armar(QByteArrayView texto);
// False for a text a frame cannot carry (empty, too long, or holding a control byte).
bool cabe(QByteArrayView texto);

// The status answer: the status word and the error word, four upper-case hexadecimal digits each.
QByteArray textoEstado(std::int32_t status, std::int32_t error);
struct Palabras {
    std::int32_t status = 0;
    std::int32_t error = 0;
};
std::optional<Palabras> leerEstado(QByteArrayView texto);

// What arrived on the line: a single control byte, a whole frame, or bytes that make neither.
struct Evento {
    enum class Tipo { Ack, Nak, Enq, Eot, Trama, TramaDanada, Ruido };
    Tipo tipo = Tipo::Ruido;
    QByteArray texto; // a frame's text
};

// Cuts the bytes read from the line into events, whatever pieces they arrive in.
class Lector
{
public:
    void agregar(QByteArrayView bytes);
    std::optional<Evento> siguiente();
    void vaciar();

private:
    QByteArray pendiente_;
};

}
