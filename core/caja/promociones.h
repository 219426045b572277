#pragma once

// Copies into the local promociones table every promotion of this company (RifEmpresa) on the remote
// server that starts today or later: the row of the same product code is updated, or a new one is
// inserted. Says " Promociones al día" when it copied any. Throws ErrorBD when the remote server cannot
// be reached or a statement fails; rows already copied stay. The remote connection is closed afterwards.
void BuscarPromos();
