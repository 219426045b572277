#pragma once

#include "core/configuracion.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The system parameters of the configuration row that the maintenance window shows and saves.
namespace parametros {

// The columns of the ten check boxes, Check1 to Check10. A box shows 0 unchecked, 1 checked, 2 greyed.
inline constexpr std::array<const char *, 10> kCasillas = {"agregarnota",  "cobrarpedidos", "cobrarfacturas", "igtf",
                                                           "mostrarmarca", "cobrarne",      "mostrardivisa",  "activarverpc",
                                                           "admin_mv",     "activar_fiscal"};
// The kinds of business by `tiposistema` (0, 1, 2).
extern const QStringList kTiposSistema;

struct Parametros {
    std::array<int, 10> casillas{};
    QString refImpresora; // id_maquinafiscal
    QString tramaIgtf; // trama_igtf as text
    QString tipoSistema; // the list entry of tiposistema; empty for a value outside the list
    bool variasImpresoras = false;
};

// Reads the parameters from the configuration row. Throws ErrorBD when there is no row or a switch holds
// a value no box can show (the window then offers no save).
Parametros leer(const DatosConfiguracion &configuracion);

struct Cambios {
    std::array<int, 10> casillas{};
    QString refImpresora;
    QString tramaIgtf;
    QString tipoSistema;
    QString claveDescuento; // empty keeps the stored one
};

// Why a save is refused before anything is written; nullopt when it may go ahead.
[[nodiscard]] std::optional<QString> validar(const Cambios &c);
// Writes the parameters the user changed from what the window showed (`mostrada`, the row as it read
// it), in one statement, and a new discount password first (ErrorBD when it is refused: nothing is
// written then). False when there was no configuration row. RegistroCambiado when another user changed
// one of the same parameters since.
bool guardar(const DatosConfiguracion &mostrada, const Cambios &c);
// Writes `variasimpresoras` alone: 1 for exactly "SI", otherwise 0.
bool guardarVariasImpresoras(const DatosConfiguracion &mostrada, const QString &texto);

// What else a fiscal sale needs once the fiscal printer is switched on: the active users who invoice and
// print their invoices another way (their logins), and the fiscal port when it names no COM port.
struct PendienteFiscal {
    QStringList usuarios, ids;
    QString puerto; // empty when it is a COM port
    bool vacio() const { return usuarios.isEmpty() && puerto.isEmpty(); }
};
PendienteFiscal pendienteFiscal();
// The question put to whoever switched the printer on.
QString textoPendiente(const PendienteFiscal &p);
// Those users print their invoices on the fiscal printer from their next document on (this terminal's
// user at once).
void pasarAFiscal(const PendienteFiscal &p);
}
