#pragma once

#include "core/caja/turnos.h"

#include <QDate>
#include <QString>
#include <QVector>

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

struct ResumenCierre {
    QString rif;
    qint64 usuario = 0;
    int turno = 0;
    QDate fechaApertura; // of the shift row
    QString horaApertura;
    QDate fechaCierre; // picked by the user
    QString horaCierre;
    double fondo = 0;
    double ingreso = 0; // sales with IVA, local currency
    double divisa = 0;  // sales with IVA, foreign currency
    QVector<ModoCierre> modos;
    QVector<ProductoVendido> productos;
    QVector<ProductoEliminado> eliminados;
};

// 1 + the configured IVA percentage / 100, from the configuration row as it is now.
double factorIva();

// Reads from the local database everything a closing sends: the sales, payments and deleted items of
// the user's shift between the shift's opening date and the closing date.
ResumenCierre leerResumen(const QString &rif, qint64 usuario, const Turno &turno, const QDate &fechaCierre,
                          const QString &horaCierre, double factorIva);

enum class Subida {
    Enviado,   // every row of the summary is on the remote server
    YaEnviado, // the server already held this closing; nothing was written
    Fallido    // unreachable or refused; nothing of this closing was left on the server
};
// Writes the summary in one remote transaction and closes the remote connection afterwards.
Subida subirResumen(const ResumenCierre &resumen);
}
