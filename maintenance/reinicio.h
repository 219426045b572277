#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The table-reset jobs of the maintenance window: each drops a group of tables and builds them again
// empty (some seeded) from the schema registry.
//
// The server cannot undo DDL, so a job never drops first: it builds the new tables beside the old ones,
// swaps them in with one RENAME TABLE (all pairs or none) and only then drops the old ones. A counter
// that goes with the tables (the invoice counter with the invoices) is one of the swapped tables, so the
// counter and its documents change at the same instant. Whatever fails before the swap leaves every
// table as it was; a job killed after it leaves the new state, and the old tables it left behind go at
// the next job or login. A table another connection is using makes the swap give up after a short wait
// instead of freezing the window.
namespace reinicio {

enum class Semilla {
    Ninguna,
    Registro, // the seed rows of the registry
    LugaresReducidos, // only three kitchen-ticket places
    ContadorEnCero, // the counter's rows as they are, each with numero 0 (the registry's when none)
};

struct Tabla {
    QString nombre;
    Semilla semilla = Semilla::Ninguna;
};

struct Trabajo {
    int codigo = 0; // 1 to 29
    QString boton; // the button that chooses it
    QString titulo; // its caption
    QString confirmacion; // the Yes/No question
    QVector<Tabla> tablas;
    QString mensaje; // shown after every step; empty: none
};

const QVector<Trabajo> &trabajos();
const Trabajo *trabajo(int codigo);

// Runs a job on the main local connection. Throws ErrorBD when a step fails; the message says whether
// the tables were left as they were.
void ejecutar(const Trabajo &t);

// Seconds a job waits for a table that another connection is using.
inline constexpr int kEsperaBloqueo = 2;

// The moments of a job where a kill leaves the most behind: the new tables built, and the swap done.
// A test stops a job there as a power cut would.
enum class Momento { Construidas, Cambiadas };
void fijarObservador(std::function<void(Momento)> observador);
}
