#pragma once

#include "core/dialogos.h"

#include <QList>
#include <QQueue>
#include <QString>

// Stands in for the message and input boxes: records every call and answers from queues.
// A question with no queued answer gets No; an input box with none gets Cancel.
class GuionDialogos : public dialogos::Proveedor
{
public:
    GuionDialogos() { dialogos::instalar(this); }
    ~GuionDialogos() override { dialogos::instalar(nullptr); }

    void responder(bool si) { m_preguntas.enqueue(si); }
    void escribir(const QString &texto) { m_entradas.enqueue({texto, false}); }
    void cancelar() { m_entradas.enqueue({QString(), true}); }

    const QList<dialogos::Llamada> &llamadas() const { return m_llamadas; }
    // The last box shown; with none shown, an empty call whose text matches no expected one, so the
    // test fails on its comparison instead of crashing and hiding the rest of the file.
    const dialogos::Llamada &ultima() const
    {
        static const dialogos::Llamada ninguna{dialogos::Llamada::Mensaje, {}, {}, {}};
        return m_llamadas.isEmpty() ? ninguna : m_llamadas.last();
    }
    QStringList textos() const;
    bool vio(const QString &texto) const { return textos().contains(texto); }
    // Each step a long job showed, with what was on screen as it began.
    struct Paso {
        QString texto;
        bool cursorOcupado = false; // the busy cursor was up
        bool ventanaVisible = false; // a progress window showed the step's text
    };
    const QList<Paso> &pasos() const { return m_pasos; }
    void progreso(const QString &texto) override;

    void limpiar()
    {
        m_pasos.clear();
        m_llamadas.clear();
        m_preguntas.clear();
        m_entradas.clear();
    }
    bool sinRespuestasPendientes() const { return m_preguntas.isEmpty() && m_entradas.isEmpty(); }

    void mensaje(const dialogos::Llamada &l) override { anotar(l); }
    bool pregunta(const dialogos::Llamada &l) override
    {
        anotar(l);
        return m_preguntas.isEmpty() ? false : m_preguntas.dequeue();
    }
    // whether the last input box hid what is typed in it (a password)
    bool ultimaEntradaOculta() const { return m_ultimaOculta; }
    QString entrada(const dialogos::Llamada &l, const QString &, bool *cancelado, bool oculto) override
    {
        anotar(l);
        m_ultimaOculta = oculto;
        if (m_entradas.isEmpty()) {
            *cancelado = true;
            return {};
        }
        const auto e = m_entradas.dequeue();
        *cancelado = e.second;
        return e.first;
    }

private:
    // Records a box; one that was to show a database server's own words fails the test under way.
    void anotar(const dialogos::Llamada &l);

    QList<dialogos::Llamada> m_llamadas;
    QList<Paso> m_pasos;
    QQueue<bool> m_preguntas;
    QQueue<QPair<QString, bool>> m_entradas;
    bool m_ultimaOculta = false;
};
