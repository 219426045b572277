#pragma once

#include <QString>
#include <QVector>

// The tables of a hall as the map draws them.
namespace mesas {

inline constexpr int kPuestos = 84; // slots of the map; a hall with more tables has no map

struct Mesa {
    int numero = 0;
    int estatus = 0; // 1 occupied, 0 free
};
// The hall's tables in key order, so slot k is the k-th table the hall was given.
QVector<Mesa> DeSala(int sala);
}
