#pragma once

#include <QString>

// The two ways the reports show money: the regional currency format for local amounts, and a dollar
// sign with grouped thousands and two decimals for foreign ones (and for the cash fund).
namespace montos {
QString moneda(double valor); // Bs.S1.234,50
QString divisa(double valor); // $1.234,50
}
