#pragma once

#include "platform/fiscal/impresora_fiscal.h"
#include "platform/fiscal/impresora_serie.h"

#include <QString>

// What stands behind a port name, and the one port the library holds open: the simulated printer in
// the port's folder, or the real printer on the serial device the port's settings name (linea_fiscal.h).
namespace fiscal {

// "COM1:" to "COM10:" lead to a printer; any other text to none (empty result).
QString carpetaPuerto(const QString &puerto);
// TARVQUEN_CARPETA_FISCAL when set, else the program's data folder + "/fiscal".
QString carpetaBase();

// False when the name is no fiscal port, another process holds it, or its serial device does not open.
bool abrirPuerto(const QString &puerto);
bool cerrarPuerto();
// Why the last abrirPuerto failed, in words naming the setting at fault; empty when it opened.
QString motivoApertura();
// What to check when the printer behind a port that leads to a serial line answers nothing: the
// device and the line's settings, each with its name. Empty for the simulated printer.
QString revisarSinRespuesta(const QString &puerto);
// What answers on the open port, or null when no port is open.
DispositivoFiscal *dispositivoAbierto();
// The simulated printer on the open port, or null when no port is open or it leads to a serial line.
ImpresoraFiscal *impresoraAbierta();
// What the serial link saw at its last call; nullopt when the open port (if any) is not a serial line.
std::optional<InformeEnlace> informeEnlace();
QString puertoAbierto();

}
