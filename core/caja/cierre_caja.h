#pragma once

#include "core/caja/turnos.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// The summary of a closed shift and its upload to the remote server: one closing row, the takings per
// payment mode, the products sold with their remaining stock and the items deleted during the shift.
namespace caja {

struct ModoCierre {
    QString modo;
    double monto = 0; // in the mode's own currency
};
struct ProductoVendido {
    QString nombre;
    double cantidad = 0;
    double restante = 0; // stock at closing, never below 0
};
struct ProductoEliminado {
    QString nombre;
    double cantidad = 0;
    QString hora;
    qint64 usuarioElimina = 0;
    QString mesa;
};

// The credit notes a user issued: how many, and what they gave back with IVA in local money, each as
// its document added up (a negative amount).
struct NotasCredito {
    int cantidad = 0;
    double total = 0;
};
// Those of the days, of one shift or of every shift, each at the IVA percentage it was issued with
// (`porcentajeIva` for a note nothing records it of).
NotasCredito notasCredito(qint64 usuario, const QDate &desde, const QDate &hasta, std::optional<int> turno, double porcentajeIva);
// The text a summary shows them under, with their count: "NOTAS DE CREDITO (2)".
QString textoNotasCredito(int cantidad);

struct ResumenCierre {
    QString rif;
    qint64 usuario = 0;
    int turno = 0;
    QDate fechaApertura; // of the shift row
    QString horaApertura;
    QDate fechaCierre; // picked by the user
    QString horaCierre;
    double fondo = 0;
    double ingreso = 0; // sales with IVA less what credit notes gave back, local currency
    double divisa = 0; // the same in foreign currency
    QVector<ModoCierre> modos;
    // sent among the modes as one more row, so the payments less it come to the takings
    NotasCredito notasCredito;
    QVector<ProductoVendido> productos;
    QVector<ProductoEliminado> eliminados;
};

// 1 + the configured IVA percentage / 100, from the configuration row as it is now.
double factorIva();

// Reads from the local database everything a closing sends: the sales, payments and deleted items of
// the user's shift between the shift's opening date and the closing date. Each sale counts with the IVA
// it was sold at; `factorIva` serves the lines nothing records the rate of.
ResumenCierre leerResumen(const QString &rif, qint64 usuario, const Turno &turno, const QDate &fechaCierre,
                          const QString &horaCierre, double factorIva);

enum class Subida {
    Enviado, // every row of the summary is on the remote server
    YaEnviado, // the server already held this closing; nothing was written
    Fallido // unreachable or refused; nothing of this closing was left on the server
};
// Writes the summary in one remote transaction and closes the remote connection afterwards.
Subida subirResumen(const ResumenCierre &resumen);
}
