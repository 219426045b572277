#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The table-reset jobs of the maintenance window: each empties a group of tables (some seeded again from
// the schema registry) in one transaction, so that a counter that goes with its documents (the invoice
// counter with the invoices) changes at the same instant as they do, and a job stopped half-way (the
// program killed, the power cut) changed nothing. A row another connection is using makes the job give
// up after a short wait instead of freezing the window.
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
    // Run first, in the same transaction: the rows other tables keep of the documents the job empties
    // (their lines, payments, instalments, and what points at them), found by the documents' kind. A
    // series that starts again at 1 would otherwise give its new documents the old ones' rows.
    QStringList antes = {};
    // The series whose documents an invoice may have taken over (a note, an order or an invoice on credit
    // recalled and invoiced, 1 to 3 as recuperados::Origen numbers them; 0 none): the invoice stored no
    // copy of their lines and money, which are its own from then on and stay with it.
    int tomadasPorFacturas = 0;
};

const QVector<Trabajo> &trabajos();
const Trabajo *trabajo(int codigo);

// Runs a job on the main local connection. Throws ErrorBD when a step fails; the message says whether
// the tables were left as they were.
void ejecutar(const Trabajo &t);

// Seconds a job waits for a table that another connection is using.
inline constexpr int kEsperaBloqueo = 2;

// The moments of a job where a kill leaves the most behind: every table emptied, and the job committed.
// A test stops a job there as a power cut would.
enum class Momento { Construidas, Cambiadas };
void fijarObservador(std::function<void(Momento)> observador);
}
