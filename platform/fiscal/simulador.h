#pragma once

#include "platform/fiscal/estado_fiscal.h"
#include "platform/fiscal/palabras_fiscales.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The hand on the simulated fiscal printer: what a person does at the device (switch it off, take
// the paper out), faults to inject, and a look at its memories. For tests; the program never calls it.
// Each call takes a port name ("COM1:" .. "COM10:"); on the port the library holds open it acts on
// the live printer, on any other on the printer's stored state. An unknown port name does nothing.
namespace fiscal::simulador {

void encender(const QString &puerto);
void apagar(const QString &puerto);
void quitarPapel(const QString &puerto);
void reponerPapel(const QString &puerto);
// The next command is refused with this error word and changes nothing.
void fallarSiguiente(const QString &puerto, std::int32_t palabra = error::Fiscal);
// The next Z prints, and its answer carries this error word.
void avisarTrasZ(const QString &puerto, std::int32_t palabra);
// A power cut the printer comes back from: the open document is annulled.
void anularDocumento(const QString &puerto);
// A new printer: counters, documents, fiscal and audit memories and paper roll are gone.
void reiniciar(const QString &puerto);

EstadoFiscal estado(const QString &puerto);
QList<RegistroZ> memoriaFiscal(const QString &puerto);
QList<CopiaDocumento> memoriaAuditoria(const QString &puerto);
// Everything printed on the paper roll so far.
QString papel(const QString &puerto);
QString carpeta(const QString &puerto);

// Stops the printers' clock at a moment; nullopt lets it run again.
void fijarReloj(std::optional<QDateTime> momento);

}
