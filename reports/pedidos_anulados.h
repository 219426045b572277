#pragma once

#include "reports/escenario.h"

#include <QString>

// The orders one user cancelled in a range, staged in rpt_pedidos_anulados for report 11 (the caller
// holds the table's server lock until the report engine has read them). Returns the rows staged.
int escenificarPedidosAnulados(const QString &usuario, const escenario::Rango &rango);
