#pragma once

#include "core/fiscal/modulo_fiscal.h"

#include <optional>

// The fiscal printer's daily reports and its connection check, as the sales windows and the main
// window offer them in their menus.

enum class ReporteFiscal {
    X, // the day's running totals; the fiscal day stays open
    Z, // the day's totals and the closing of the fiscal day
};

// Opens the port, sends "I0X" or "I0Z", traces the result and closes the port.
ComandoEnviado EnviarReporteFiscal(ReporteFiscal reporte);

// The menu item: asks for confirmation and prints the report when the answer is Yes and the session
// prints on the fiscal printer (ModoFiscalUsuario 1); a session that prints otherwise is told the
// report was not printed. A printed report is its own confirmation; a refused one is told. nullopt
// when nothing was sent.
std::optional<ComandoEnviado> ImprimirReporteFiscal(ReporteFiscal reporte);

// "Verificar Conexion con la Impresora Fiscal": tells the user whether the printer answers.
bool VerificarConexionFiscal();
