#pragma once

#include "core/datos/conexiones.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

// The one configuration row: every read and every write of it goes through here.
//
// Read it where a step needs it, so a rate or percentage changed meanwhile is taken as it is now; a
// sale reads it once, at its checkout, and its every step takes that copy (ConfiguracionDeVenta). A
// switch holds the number stored; the program's switches are on at 1 (the maintenance window also
// shows other values as they are).
struct DatosConfiguracion {
    bool existe = false; // false when the table has no row (every field keeps its default)

    double porIva = 0; // the IVA percentage, carried exactly (12.5 stays 12.5)
    double tasa = 0; // valor_divisa: local money per unit of foreign currency
    int modoVenta = 0; // 1: catalogue prices are in foreign currency
    int igtf = 0;
    double porIgtf = 0;
    int tramaIgtf = 0;
    QString dato1; // "1": the waiter's percentage is charged
    double porMesonero = 0; // por_m, the waiter's percentage
    double maxDescuento = 0; // max_desc: the largest item discount the discount box accepts
    int cantidadesDescuento[3] = {0, 0, 0}; // cantdesc, cantdesc2, cantdesc3: whole-sale quantity thresholds
    double porcentajesDescuento[3] = {0, 0, 0}; // pordesc1..3: the percent of each threshold

    // the company, enciphered as stored
    QString empresa, rif, direccion, telefonos;

    // printing
    QString serialImpresora; // id_maquinafiscal
    int variasImpresoras = 0;
    QString puerto; // the fiscal printer's port
    QString puertoWindows; // the ticket port
    int impresion = 0; // 1: tickets are printed
    int tamLetra = 0;
    QString impresoraPrincipal; // impresoraw
    QString impresoraCocina; // pclaverest
    QString impresoraBarra; // dato3

    // switches
    int agregarNota = 0;
    int cobrarFacturas = 0;
    int cobrarPedidos = 0;
    int cobrarNe = 0;
    int mostrarDivisa = 0;
    int mostrarMarca = 0; // product lists show the brand
    int activarFiscal = 0;
    int activarVerPc = 0; // activarverpc
    int adminMv = 0; // admin_mv: the shop window lets the price and name be typed over
    int tipoSistema = 0; // 0 retail, 1 restaurant, 2 both
    int activarBusProm = 0; // the promotions are looked for at start
    int activarFamiliasVer = 0; // the restaurant's search shows the families

    bool operator==(const DatosConfiguracion &) const = default;
};

// The row as it is now.
DatosConfiguracion LeerConfiguracion(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The row as the windows last read it: AbrirConfiguracion() reads it again (the main window does every
// minute). A read that fails throws and keeps the last good row. Until the first read every field
// holds its default.
const DatosConfiguracion &AbrirConfiguracion();
const DatosConfiguracion &ConfiguracionVigente();
// Runs `aplicar` with the shared row each time AbrirConfiguracion finds it changed, for as long as `dueno`
// lives: a setting saved through a Guardar* below is applied at once in this program (each re-reads the
// row after its write), one saved by another terminal when the main window's minute comes. What a window
// shows from the row it applies here, not only at its load.
void AlCambiarConfiguracion(QObject *dueno, std::function<void(const DatosConfiguracion &)> aplicar);
// As AbrirConfiguracion, for a step that reads the row at once and cannot go on without one: ErrorBD
// when the table has no row.
const DatosConfiguracion &AbrirFilaConfiguracion();
// The row as the sale in hand read it. A sale reads the row once, when its checkout opens
// (AbrirConfiguracion); every later step of it (the checkout's sums and payments, the questions, the
// document and its printing) takes this copy instead of reading the row again. The row is read here
// only when nothing read it yet, a sale ended since (CaducarConfiguracionDeVenta) or this program wrote
// it (every Guardar* below): another terminal's change reaches the next sale at the latest. ErrorBD
// when the table has no row.
const DatosConfiguracion &ConfiguracionDeVenta();
// The next ConfiguracionDeVenta reads the row again: a sale ended, or the row was written other than
// through the Guardar* below.
void CaducarConfiguracionDeVenta();

// The day's rate as typed into a rate box: a number above 0 (every conversion divides by it); nullopt
// for anything else, the empty box included.
std::optional<double> LeerTasaTecleada(const QString &texto);

// Writes. Each returns false when there was no row to write to (nothing was stored). Each but GuardarPorIva
// then reads the row again into the one the windows share (AbrirConfiguracion): what was saved is in force
// in this program at once, the rate every window converts with included. A failed re-read leaves the
// save standing; the main window's minute reads it.
bool GuardarTasa(double tasa);
// The IVA percentage alone: the caller changes the prices in the same transaction and, once it commits,
// calls AbrirConfiguracion (a row read inside it would share a value the rollback may take back).
bool GuardarPorIva(double porIva);
bool GuardarMesonero(bool activo); // dato1 '1' or '0'
bool GuardarBusquedaPromociones(bool activa);
bool GuardarVerFamilias(bool activa);
// The windows that show several settings of the row (the printers, the system parameters) write only
// what their user changed from what they showed (`mostrada`, the row as the window read it), and refuse
// naming who changed what (RegistroCambiado, core/datos/cambios.h) when another user changed the same
// setting since: another terminal's change to the rest of the row stays.
bool GuardarPuertoFiscal(const DatosConfiguracion &mostrada, const QString &puerto);
// impresion, puertowindows, tamletra and the three printers, from those fields of `c`
bool GuardarImpresion(const DatosConfiguracion &mostrada, const DatosConfiguracion &c);
// The system parameters from those fields of `c`: the ten switches agregarnota, cobrarpedidos,
// cobrarfacturas, igtf, mostrarmarca, cobrarne, mostrardivisa, activarverpc, admin_mv and activar_fiscal,
// tiposistema, id_maquinafiscal and trama_igtf. (The discount password is the database's to keep:
// core/claves_sistema.h.)
bool GuardarParametros(const DatosConfiguracion &mostrada, const DatosConfiguracion &c);
bool GuardarVariasImpresoras(const DatosConfiguracion &mostrada, bool varias);
