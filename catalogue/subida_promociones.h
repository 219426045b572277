#pragma once

// Sends the local promotions that start today or later to promocionesweb on the remote server, each
// tagged with this company's tax number (RifEmpresa): the rows of the same product code and company
// are updated, or one is inserted. Rows of other companies are never read or changed, and nothing is
// deleted there. Everything goes in one remote transaction: a failure (server unreachable, a statement
// refused) throws ErrorBD and leaves the server as it was. The remote connection is closed afterwards.
// Returns how many promotions were sent (0: none starts today or later, and the server is not asked).
int SubirPromociones();
