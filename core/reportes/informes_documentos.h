#pragma once

// Registers the layouts of the sale documents (invoice, copy of an invoice) with the report engine.
void registrarInformesDocumentos();
