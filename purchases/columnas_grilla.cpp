/*
 * Sets each visible column to the larger of two widths, its header's hint and its cells' hint,
 * leaving hidden columns alone.
 */
#include "purchases/columnas_grilla.h"

#include <QHeaderView>
#include <QTableView>

void AjustarColumnas(QTableView *grilla)
{
    QHeaderView *h = grilla->horizontalHeader();
    const QAbstractItemView *vista = grilla; // where the column's measure is public
    for (int i = 0; i < h->count(); ++i)
        if (!grilla->isColumnHidden(i))
            grilla->setColumnWidth(i, qMax(h->sectionSizeHint(i), vista->sizeHintForColumn(i)));
}
