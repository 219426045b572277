#pragma once

#include <QString>

// Registers the layouts of this area's reports (payments, sales summaries, report runs, inventory
// movement, annulled orders) with the report engine.
void registrarInformesReports();
// The products-sold layouts again with the currency the catalogue's costs are kept in now, which the
// configuration may change while the program runs.
void registrarProductosVendidos(const QString &monedaCosto);
