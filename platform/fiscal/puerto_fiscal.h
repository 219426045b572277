#pragma once

#include "platform/fiscal/impresora_fiscal.h"

#include <QString>

// Which simulated printer stands behind a port name, and the one port the library holds open.
namespace fiscal {

// "COM1:" to "COM10:" lead to a printer; any other text to none (empty result).
QString carpetaPuerto(const QString &puerto);
// TARVQUEN_CARPETA_FISCAL when set, else the program's data folder + "/fiscal".
QString carpetaBase();

bool abrirPuerto(const QString &puerto);
bool cerrarPuerto();
// The printer on the open port, or null when no port is open.
ImpresoraFiscal *impresoraAbierta();
QString puertoAbierto();

}
