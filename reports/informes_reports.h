#pragma once

// Registers the layouts of this area's reports (payments, sales summaries, report runs, inventory
// movement, annulled orders) with the report engine.
void registrarInformesReports();
