#pragma once

#include "documentos/clave_documento.h"
#include "documentos/completar.h"
#include "documentos/controlador_venta.h"
#include "documentos/nota_entrega.h"

#include <functional>

class QPushButton;

// One press of a button that stores a whole document, and the document's key. A press runs once at a
// time (the button disabled while the document is asked for and stored, given back as it was when
// nothing was stored) and makes its document's key first (clave_documento). A press that lost the server
// without learning whether its document was kept keeps the key and the document as written; the next
// press asks the server about it before anything else: kept, and it is printed and the window reset, as
// if the first press had ended well; not kept, and the press goes on with the document on screen.
class CierreDocumento
{
public:
    // A document the window stores through its own function (an invoice on credit), with the same one
    // press and the same pending key. `escribir` gets the press's key and stores the document under it;
    // it answers nullopt when nothing was stored (the user has been told), or what the window does
    // once the document is stored, with `incierto` set when the server could not say whether it was kept
    // (done when a later press finds it). True when it was stored.
    struct Propio {
        std::function<void()> guardado;
        bool incierto = false;
        clave_documento::Clave clave;
    };
    bool propio(QPushButton *boton, const std::function<std::optional<Propio>(const QString &clave)> &escribir);

    // A document is being asked for or stored: a second press stores nothing more.
    bool enCurso() const { return m_enCurso; }

protected:
    // A press ended without knowing: the document is kept pending and the user told.
    void dejarPendiente(const clave_documento::Clave &clave, std::function<void()> imprimir, std::function<void()> reiniciar);
    // The window moves on from a stored document; what fails on the way is told unless the press has
    // told of an error already (since `erroresAntes`, dialogos::erroresMostrados).
    static void moverseTrasGuardar(const std::function<void()> &reiniciar, quint64 erroresAntes);
    // The pending document asked for first: nullopt when the press goes on to its own document (none was
    // pending, or it was not kept); else the press's answer (kept: printed and the window reset).
    std::optional<bool> resolverPendiente();

    bool m_enCurso = false;

private:
    // A document whose press ended without knowing whether it was kept.
    struct Pendiente {
        clave_documento::Clave clave;
        std::function<void()> imprimir; // prints it as it was written
        std::function<void()> reiniciar; // the reset of the press that wrote it
    };
    std::optional<Pendiente> m_pendiente;
};

// FACTURAR, NE and Recibo of either sales window: the one sequence that turns the open sale into its
// document. A window gives its data and what it does once the document is stored; the rest is the
// same for the shop and a restaurant table:
//   1. the rate in force: without one the amounts kept in foreign currency would be worth nothing;
//   2. the sale as its store has it now (a store refuses what it cannot bill: a table already closed);
//   3. whether the fiscal printer can take it (ValidarImpresion), then every question;
//   4. the document written in one transaction through the controller, over the sale as step 2 read it:
//      the window holds its sale (the sale's or the table's lock, checked again right before the write),
//      so nothing else has changed it meanwhile and it is not read again;
//   5. printed after the commit (a printer that fails undoes nothing) and the window reset.
// A refusal or a failure at any step leaves the sale as it was, and the button is given back. Each
// press keys its document as CierreDocumento does, and a press of any of them settles the one left
// pending first.
class CierreVenta : public CierreDocumento
{
public:
    explicit CierreVenta(ControladorVenta &venta) : m_venta(venta) {}

    // What the window gives for one press.
    struct Ventana {
        // the button pressed: disabled while the document is asked for and stored, given back as it was
        // when nothing was stored
        QPushButton *boton = nullptr;
        completar::DatosCompletar datos;
        // what the window does once the document is stored and printed
        std::function<void()> reiniciar;
        // When set, what the window does instead of `reiniciar` when this press itself stored the
        // document (not one an earlier press left pending): the sale's work rows went in the document's
        // transaction, so the window need neither read nor delete them; after an invoice or an order,
        // `siguiente` is the number the next one would take, the one after the number just taken
        // (nullopt after other documents: the window reads it).
        std::function<void(std::optional<int> siguiente)> reiniciarGuardado{};
    };

    // FACTURAR: an invoice, an order or a fiscal credit note. `imprimir` prints the stored document
    // (empty: ImprimirDocumento). True when it was stored.
    bool facturar(const Ventana &ventana, const std::function<void(const completar::DocumentoCompletado &)> &imprimir = {});

    // NE and Recibo: a delivery note (in local money, or in foreign currency when the cashier says
    // so to kPreguntaMoneda where `preguntarMoneda`), or a receipt. Nothing goes to the fiscal
    // printer. True when it was stored.
    struct Nota {
        bool recibo = false;
        bool preguntarMoneda = false;
        std::function<void(const nota_entrega::Documento &)> imprimir;
    };
    bool notaEntrega(const Ventana &ventana, const Nota &nota);

private:
    // Steps 1 and 2; nullopt when something stops the document (the cashier has been told).
    std::optional<AlmacenVenta::Cuenta> cuentaACerrar() const;
    // One press: steps 1 and 2, then `documento` (the checks, questions, write and printing of its
    // kind; false when nothing was stored), then the window's reset.
    // `documento` gives the number the next document of its kind would take, when it knows it.
    bool cerrar(const Ventana &ventana,
                const std::function<bool(const Ventana &, const AlmacenVenta::Cuenta &, std::optional<int> &)> &documento);

    ControladorVenta &m_venta;
};
