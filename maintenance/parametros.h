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
std::optional<QString> validar(const Cambios &c);
// Writes the fourteen parameters in one statement. False when there was no configuration row.
bool guardar(const Cambios &c);
// Writes `variasimpresoras` alone: 1 for exactly "SI", otherwise 0.
bool guardarVariasImpresoras(const QString &texto);
}
