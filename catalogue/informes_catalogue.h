#pragma once

// The layouts of this area's printed reports (the two inventories and the production order), registered with the report engine.
void registrarInformesCatalogue();
