#pragma once

#include "core/datos/lector_aparte.h"
#include "documentos/busqueda_productos.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>

// Enter on words typed in a sales window's search box (the shop, a table, a quotation) takes the product
// the list of those words points at: its last code (a quotation's list, in its own order, its first).
// The list is read apart, its last code too when only a pass over the whole list tells it, and so is
// the product: Enter waits for each without stopping the window, and goes on when it comes, unless a
// newer list or Enter overtook it. The window says how to read the product and what to do with it.
//
// `P` is what the window reads for the code (the product, with whatever it shows beside it).
template <class P> class EnterLista
{
public:
    // The list as it was last read.
    struct Lista {
        busqueda_productos::Busqueda busqueda{}; // what it lists, to read its last code by
        bool conResultado = false;
        QString ultimoCodigo{}; // as far as known
        bool ultimoPendiente = false; // only a pass over the whole list tells the last code
    };

    struct Pasos {
        // The list's reads: while one is due, Enter waits for it.
        LectorAparte *lectorLista = nullptr;
        // The product's read, when it goes apart from the list's (a list typed since does not overtake it);
        // nullptr: through the list's reader, which a newer list overtakes, and Enter asks again after a
        // page of the list read meanwhile.
        LectorAparte *lectorProducto = nullptr;
        // The read of the product of a code, run apart.
        std::function<std::function<P(const Consulta &)>(const QString &codigo)> leer{};
        // The product read for the Enter on `texto`.
        std::function<void(const QString &texto, const QString &codigo, P producto)> tomar{};
        // The list met nothing (after Enter gave up).
        std::function<void(const QString &texto)> sinProducto{};
        // A read failed (after Enter gave up).
        std::function<void(std::exception_ptr)> falla{};
        // Whether the Enter on `texto` still stands (the box still holds it); when not, it is dropped.
        std::function<bool(const QString &texto)> vigente{};
        // Whether the list shown is that of `texto`; until it is, Enter waits for it.
        std::function<bool(const QString &texto)> listaDe{};
    };

    void fijarPasos(Pasos pasos) { m_pasos = std::move(pasos); }

    // ---- the list ----
    const Lista &lista() const { return m_lista; }
    void fijarLista(Lista lista) { m_lista = std::move(lista); }
    // Nothing listed: Enter finds nothing until a list is read.
    void vaciarLista() { m_lista = {}; }

    // ---- Enter ----
    // Enter pressed on `texto`: it waits for what it needs from here on, and goes on at seguir.
    void pulsar(const QString &texto = {}) { m_pendiente = texto; }
    // A newer list or Enter takes the place of the one waiting.
    void soltar()
    {
        m_pendiente.reset();
        m_productoEnCamino = false;
    }
    // A read the Enter waited on failed: it gives up, and the window says why.
    void fallar(std::exception_ptr e)
    {
        soltar();
        if (m_pasos.falla)
            m_pasos.falla(e);
    }
    bool esperando() const { return m_pendiente.has_value(); }

    // What the Enter waited for came (the list, a page of it, its last code): it goes on if it still can.
    void seguir()
    {
        if (!m_pendiente || m_productoEnCamino)
            return;
        const QString texto = *m_pendiente;
        if (m_pasos.vigente && !m_pasos.vigente(texto)) {
            m_pendiente.reset();
            return;
        }
        // the list (or a page of it) is on its way: its arrival comes back here
        if (m_pasos.lectorLista->esperando() || (m_pasos.listaDe && !m_pasos.listaDe(texto)))
            return;
        if (m_lista.ultimoPendiente) {
            // a long list with few pictures: its last product is read apart
            busqueda_productos::UltimoCodigoAparte(
                *m_pasos.lectorLista, m_lista.busqueda,
                [this](QString codigo) {
                    m_lista.ultimoPendiente = false;
                    m_lista.ultimoCodigo = codigo;
                    seguir();
                },
                [this](std::exception_ptr e) { fallar(e); });
            return;
        }
        if (!m_lista.conResultado || m_lista.ultimoCodigo.isEmpty()) {
            m_pendiente.reset();
            if (m_pasos.sinProducto)
                m_pasos.sinProducto(texto);
            return;
        }
        const QString codigo = m_lista.ultimoCodigo;
        LectorAparte *lector = m_pasos.lectorProducto ? m_pasos.lectorProducto : m_pasos.lectorLista;
        m_productoEnCamino = m_pasos.lectorProducto != nullptr;
        lector->template pedir<P>(
            m_pasos.leer(codigo),
            [this, texto, codigo](P producto) {
                if ((m_pasos.lectorProducto && !m_productoEnCamino) || m_pendiente != texto)
                    return;
                soltar();
                m_pasos.tomar(texto, codigo, std::move(producto));
            },
            [this](std::exception_ptr e) { fallar(e); });
    }

private:
    Pasos m_pasos;
    Lista m_lista;
    std::optional<QString> m_pendiente; // the text Enter was pressed on, while it waits
    bool m_productoEnCamino = false; // the product asked of a reader of its own
};
