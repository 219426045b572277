#pragma once

class QTableView;

// Widens each shown column of a book's grid to its header and to the figures of the rows read so far,
// so neither is cut; also while the grid is out of sight, on a tab not shown yet.
void AjustarColumnas(QTableView *grilla);
