#pragma once

// Registers the layouts of the expense reports with the report engine.
void registrarInformesBackoffice();
