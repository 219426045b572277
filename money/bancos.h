#pragma once

#include "core/datos/conexiones.h"

#include <QDate>
#include <QString>
#include <optional>

// Banks, the payment mode each is tied to, and the deposits made into them. Windows pass what their
// boxes hold; nothing here touches a widget.
namespace bancos {

// The first bank whose name is this text (as the server compares names); nullopt when none is.
std::optional<int> idPorNombre(const QString &nombre, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
// The first payment mode whose name is this text; nullopt when none is.
std::optional<int> idModoPorNombre(const QString &modo, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The deposits of every bank bearing this name in the period, both ends included, and their total.
Recordset movimientos(const QString &banco, const QDate &desde, const QDate &hasta);
double totalMovimientos(const QString &banco, const QDate &desde, const QDate &hasta);
}
