#pragma once

// The IVA rate change: the rate of the configuration row and the net prices of every taxed product,
// derived again from its prices with IVA, in one transaction. Prices with IVA, exempt products,
// promotions and raw materials keep their values. Throws ErrorBD and changes nothing on a failure.
namespace cambioIva {
void aplicar(double porIva);
}
