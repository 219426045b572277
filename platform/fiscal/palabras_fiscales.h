#pragma once

#include <QString>
#include <cstdint>

// The two words the fiscal printer answers with every call.
namespace fiscal {

// Error word: what went wrong with the last call. The values the program turns into text are the
// ones of textoError(); any other value has no text.
namespace error {
inline constexpr std::int32_t Ninguno = 0;
inline constexpr std::int32_t FinPapel = 1;
inline constexpr std::int32_t Mecanico = 2;
inline constexpr std::int32_t FinPapelYMecanico = 3;
inline constexpr std::int32_t Fiscal = 96; // command refused: malformed, or not allowed now
inline constexpr std::int32_t MemoriaFiscal = 100; // the printer's memory cannot be read
inline constexpr std::int32_t MemoriaFiscalLlena = 108;
inline constexpr std::int32_t Comunicacion = 128; // no port open, or the port is not a printer's
inline constexpr std::int32_t SinRespuesta = 137; // the printer is switched off
}

// Status word: what the printer is doing. No text belongs to it; it is shown as a number.
namespace status {
inline constexpr std::int32_t Desconocido = 0; // nothing answered
inline constexpr std::int32_t EnEspera = 4; // no document open
inline constexpr std::int32_t FacturaAbierta = 5;
inline constexpr std::int32_t NotaCreditoAbierta = 6;
inline constexpr std::int32_t NoFiscalAbierto = 7;
}

// The text shown for an error word, or an empty text when the word has none.
QString textoError(std::int32_t palabra);

}
