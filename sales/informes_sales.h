#pragma once

// Registers the layouts of this area's reports with the report engine.
void registrarInformesSales();
