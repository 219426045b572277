#pragma once

#include "core/fiscal/modulo_fiscal.h"
#include "platform/fiscal/reporte_estado.h"

#include <optional>

// The fiscal printer's daily reports and its connection check, as the sales windows and the main
// window offer them in their menus.

enum class ReporteFiscal {
    X, // the day's running totals; the fiscal day stays open
    Z, // the day's totals and the closing of the fiscal day
};

// The report's command as the printer answered it, and what the job learnt of why it did not print.
struct ReporteEnviado : ComandoEnviado {
    QString motivoPuerto; // why the port did not open, when it did not
    QString revisarLinea; // what to check on the serial line when the printer answers nothing
    std::optional<fiscal::ReporteEstado> estado; // the printer's state after a refusal, when it could be read
    // Nothing was sent: the printer uploaded no state report before it (silent, or its answers garbled).
    bool sinEstado = false;
    // A Z the printer's Z counter shows printed, though its answer carried this error word.
    std::optional<std::int32_t> aviso;
};

// Opens the port, reads the printer's state, ends a non-fiscal document an earlier report could not end,
// sends "I0X" or "I0Z", traces the result and closes the port. A printer that uploads no state report,
// or that holds another document open, is sent nothing. A Z counts printed by the printer's Z counter,
// read again after it: a lost answer or a warning word does not make a printed Z unprinted.
ReporteEnviado EnviarReporteFiscal(ReporteFiscal reporte);

// The menu item: asks for confirmation and prints the report when the answer is Yes and the session
// prints on the fiscal printer (ModoFiscalUsuario 1); a session that prints otherwise is told the
// report was not printed. A printed report is its own confirmation; one that did not print is told,
// with what the printer's state showed. nullopt when nothing was sent.
std::optional<ReporteEnviado> ImprimirReporteFiscal(ReporteFiscal reporte);

// "Verificar Conexion con la Impresora Fiscal": tells the user whether the printer answers, and what
// to check when it does not.
bool VerificarConexionFiscal();
