#pragma once

#include <QString>
#include <cstdint>

namespace fiscal {

// What the printer answers to one call.
struct Respuesta {
    bool aceptado = false;
    std::int32_t status = 0;
    std::int32_t error = 0;
};

// What stands behind an open port: the simulated printer, or a real one on a serial line.
class DispositivoFiscal
{
public:
    virtual ~DispositivoFiscal() = default;
    // One command as SendCmd hands it over.
    virtual Respuesta ejecutar(const QString &comando) = 0;
    // "U2A"/"U3A": the fiscal-memory extract goes into the file instead of onto the paper.
    virtual Respuesta subirReporte(const QString &comando, const QString &archivo) = 0;
    // "S1": the printer's state goes into the file.
    virtual Respuesta subirEstado(const QString &comando, const QString &archivo) = 0;
    virtual Respuesta leerEstado() = 0;
    virtual bool responde() = 0;
};

}
