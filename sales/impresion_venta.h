#pragma once

#include "documentos/impresion_documento.h"
#include "sales/completar_venta.h"

// The shop window's printing: its open sale checked against the printer before anything is asked,
// and the session's switch between the fiscal printer and tickets. Printing a stored document is
// documentos/impresion_documento.h.

// ValidarImpresion over the lines and payments of the window's session.
bool ValidarImpresion(const completar_venta::DatosCompletar &datos,
                      const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// "Fiscal No" (false) and "Fiscal Si" (true): behind the access code, this session prints tickets on
// the Windows printer, or on the fiscal printer again. Only the session changes, nothing is stored.
// False when the code typed was not the access code (nothing is shown then).
bool CambiarModoFiscal(bool fiscal);
