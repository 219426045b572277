#pragma once

// The layouts of this area's printed reports (the two inventories), registered with the report engine.
void registrarInformesCatalogue();
