#pragma once

#include <QString>

// Who is working and with what: the process-wide session state every window reads.
struct Sesion {
    // set by the login
    QString IdUsuario;
    QString NombreUsuario;
    QString NivelUsuario;
    int TipoDocumentoUsuario = 0;
    int PuedeCobrar = 0;
    int ModoFiscalUsuario = 0;
    // what the database's writes of this session ask (core/esquema/guardia.h): the login's, and the
    // maintenance password's once it was typed
    QString Token;
    QString TokenMantenimiento;
    // set by the main window's load
    QString NombreEmpresa;
    QString RifEmpresa;
    QString DireccionEmpresa;
    QString TelefonosEmpresa;
    QString PuertoFiscal;
    QString PuertoTicket;
    int ImprimirTicket = 0;
    int TamanoLetra = 0;
    int TamanoLetraConfig = 0;
    QString ImpresoraPrincipal;
    QString ImpresoraCocina;
    QString ImpresoraBarra;
    bool AvisoComandaSinImpresora = false; // told once that tickets without a printer go to the default one
    // cash shift, reports, invoice recall
    int TurnoActual = 0;
    int NumeroReporte = 0;
    int ModoBusquedaFactura = 0;
};

Sesion &sesion();
void reiniciarSesion(); // back to the start-up state (tests)
// The printing mode of this terminal's user as stored now: each open window reads it when it completes
// a document. The fiscal mode takes the configured fiscal port back, which "Fiscal No" may have pointed
// at the ticket port.
void FijarModoImpresion(int modo);
