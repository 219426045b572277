/*
 * Builds and checks the frames on the printer line and cuts incoming bytes into events. Lector
 * keeps unread bytes in pendiente_: after each agregar, siguiente is to be called until it gives
 * nullopt, which means that nothing is left or that a frame is still incomplete. armar does not
 * check its text, so cabe must be asked first.
 */
#include "platform/fiscal/trama_fiscal.h"

namespace fiscal::trama {

char lrc(QByteArrayView texto)
{
    char r = 0;
    for (char c : texto)
        r ^= c;
    return r;
}

bool cabe(QByteArrayView texto)
{
    if (texto.isEmpty() || texto.size() > kLargoMaximo)
        return false;
    // The cast matters where char is signed: Windows-1252 letters from 0x80 up would be negative
    // and be refused as control bytes.
    for (char c : texto)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

QByteArray armar(QByteArrayView texto)
{
    QByteArray t;
    t.reserve(texto.size() + 3);
    t.append(STX);
    t.append(texto);
    t.append(ETX);
    // STX stays out of the sum: for "S1" it is 0x53 ^ 0x31 ^ 0x03 = 0x61, so the frame is 02 53 31
    // 03 61.
    t.append(lrc(QByteArrayView(t).sliced(1)));
    return t;
}

QByteArray textoEstado(std::int32_t status, std::int32_t error)
{
    const auto hex = [](std::int32_t palabra) {
        return QByteArray::number(quint16(palabra), 16).toUpper().rightJustified(4, '0');
    };
    QByteArray r = hex(status);
    r += hex(error);
    return r;
}

std::optional<Palabras> leerEstado(QByteArrayView texto)
{
    if (texto.size() != 8)
        return std::nullopt;
    bool okStatus = false, okError = false;
    const int status = texto.first(4).toByteArray().toInt(&okStatus, 16);
    const int error = texto.sliced(4).toByteArray().toInt(&okError, 16);
    if (!okStatus || !okError)
        return std::nullopt;
    return Palabras{status, error};
}

void Lector::agregar(QByteArrayView bytes) { pendiente_.append(bytes); }

void Lector::vaciar() { pendiente_.clear(); }

std::optional<Evento> Lector::siguiente()
{
    if (pendiente_.isEmpty())
        return std::nullopt;
    const char primero = pendiente_.front();
    if (primero != STX) {
        pendiente_.remove(0, 1);
        switch (primero) {
        case ACK: return Evento{Evento::Tipo::Ack, {}};
        case NAK: return Evento{Evento::Tipo::Nak, {}};
        case ENQ: return Evento{Evento::Tipo::Enq, {}};
        case EOT: return Evento{Evento::Tipo::Eot, {}};
        }
        return Evento{Evento::Tipo::Ruido, {}};
    }
    // A frame is whole once its ETX and the LRC after it are in. A new STX before the ETX means the
    // start was lost: what came before it is noise and the new frame is read on its own.
    for (qsizetype i = 1; i < pendiente_.size(); ++i) {
        const char c = pendiente_.at(i);
        if (c == STX) {
            pendiente_.remove(0, i);
            return Evento{Evento::Tipo::Ruido, {}};
        }
        if (c == ETX) {
            // The LRC may have any value, even that of STX, so it is taken by its place after ETX
            // and waited for when not in yet.
            if (i + 1 >= pendiente_.size())
                return std::nullopt;
            const QByteArray texto = pendiente_.mid(1, i - 1);
            const bool bueno = lrc(QByteArrayView(pendiente_).sliced(1, i)) == pendiente_.at(i + 1);
            pendiente_.remove(0, i + 2);
            return Evento{bueno ? Evento::Tipo::Trama : Evento::Tipo::TramaDanada, texto};
        }
        // Without a limit, a frame whose ETX was lost would keep the reader waiting while bytes
        // pile up.
        if (i > kLargoMaximo + 1) {
            pendiente_.remove(0, i);
            return Evento{Evento::Tipo::Ruido, {}};
        }
    }
    return std::nullopt;
}

}
