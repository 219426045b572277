#include "platform/impresion/renglones.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace impresion {

namespace {

// A piece of a line: where it goes in the text copy (column) and on paper (x, in the ticket's units).
struct Pieza {
    int columna = 0;
    double x = 0;
    QString texto;
};
using Linea = QList<Pieza>;
using Medida = std::function<double(const QString &)>;

bool esRegla(const Renglon &r) { return r.texto == QStringLiteral("\x01") && r.derecha.isEmpty() && r.izquierda.isEmpty(); }

// The longest start of `palabra` that fits in `cabe`; at least one character, so the text moves on.
qsizetype trozo(const QString &palabra, const std::function<bool(const QString &)> &cabe)
{
    qsizetype n = palabra.size();
    while (n > 1 && !cabe(palabra.left(n)))
        --n;
    return n;
}

// The text split into lines that each fit, broken at blanks; the blanks a text starts with stay.
QStringList partir(const QString &texto, const std::function<bool(const QString &)> &cabe)
{
    QStringList lineas;
    QString linea;
    const QStringList palabras = texto.split(u' ');
    for (qsizetype i = 0; i < palabras.size(); ++i) {
        QString palabra = palabras[i];
        const QString unida = i == 0 ? palabra : linea + u' ' + palabra;
        if (cabe(unida)) {
            linea = unida;
            continue;
        }
        if (!linea.trimmed().isEmpty())
            lineas << linea;
        // a word wider than the whole room goes in pieces that fill it
        while (!cabe(palabra) && palabra.size() > 1) {
            const qsizetype n = trozo(palabra, cabe);
            lineas << palabra.left(n);
            palabra = palabra.mid(n);
        }
        linea = palabra;
    }
    if (!linea.isEmpty() || lineas.isEmpty())
        lineas << linea;
    return lineas;
}

// The pieces of each printed line of a row. `medir` gives a text's width and `ancho` the ticket's
// width in the same units; a column is ancho / columnas of them.
QList<Linea> disponer(const Renglon &r, int columnas, double ancho, const Medida &medir)
{
    const double columna = ancho / columnas;
    if (esRegla(r)) {
        // as many dashes as the paper holds
        QString raya(columnas, u'-');
        while (raya.size() > 1 && medir(raya) > ancho)
            raya.chop(1);
        return {{{0, 0, raya}}};
    }
    QList<Linea> lineas;
    Linea primera;
    int colTexto = r.columnaTexto;
    double xTexto = r.columnaTexto * columna;
    if (!r.izquierda.isEmpty()) {
        const double x = r.columnaIzquierda * columna;
        primera << Pieza{r.columnaIzquierda, x, r.izquierda};
        colTexto = std::max<int>(colTexto, r.columnaIzquierda + r.izquierda.size() + 1);
        xTexto = std::max(xTexto, x + medir(r.izquierda + u' '));
    }
    int limiteCol = columnas;
    double limiteX = ancho;
    std::optional<Pieza> derecha;
    if (!r.derecha.isEmpty()) {
        derecha = Pieza{std::max(0, columnas - int(r.derecha.size())), std::max(0.0, ancho - medir(r.derecha)), r.derecha};
        // the number never shares its room: when what stands before it leaves no blank, it goes below
        const bool cabeAlLado = r.texto.trimmed().isEmpty()
            ? colTexto <= derecha->columna && xTexto <= derecha->x
            : colTexto < derecha->columna - 1 && xTexto + medir(QStringLiteral(" ")) < derecha->x;
        if (cabeAlLado) {
            limiteCol = derecha->columna - 1;
            limiteX = derecha->x - medir(QStringLiteral(" "));
        }
    }
    const auto cabe = [&](const QString &t) { return colTexto + t.size() <= limiteCol && xTexto + medir(t) <= limiteX + 1e-9; };
    // a word that fits the whole width but not beside the number is not cut for it: the number goes below
    if (limiteCol < columnas) {
        const QStringList palabras = r.texto.split(u' ', Qt::SkipEmptyParts);
        if (std::any_of(palabras.cbegin(), palabras.cend(), [&](const QString &p) {
                return !cabe(p) && colTexto + p.size() <= columnas && xTexto + medir(p) <= ancho + 1e-9;
            })) {
            limiteCol = columnas;
            limiteX = ancho;
        }
    }
    const QStringList partes = r.texto.isEmpty() ? QStringList{QString()} : partir(r.texto, cabe);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        Linea l = i == 0 ? primera : Linea{};
        if (!partes[i].isEmpty() || l.isEmpty())
            l << Pieza{colTexto, xTexto, partes[i]};
        lineas << l;
    }
    if (derecha) {
        if (limiteCol == columnas) // no room beside the text: on a line of its own
            lineas << Linea{*derecha};
        else
            lineas.first() << *derecha;
    }
    return lineas;
}

}

void ImprimirRenglones(Impresora &impresora, const QList<Renglon> &renglones, int ancho)
{
    // the ticket starts at the x its lines are printed at (0) and ends with its rule or the paper
    const double papel = impresora.anchoPagina() + impresora.origenIzquierdo();
    const double anchoTicket = std::min(impresora.anchoTexto(QString(ancho, u'-')), papel);
    const Medida medir = [&impresora](const QString &t) { return impresora.anchoTexto(t); };
    for (const Renglon &r : renglones) {
        for (const Linea &l : disponer(r, ancho, anchoTicket, medir)) {
            for (const Pieza &p : l)
                impresora.imprimirEn(p.x, p.columna, p.texto);
            impresora.terminarLinea();
        }
    }
}

QStringList TextoRenglones(const QList<Renglon> &renglones, int ancho)
{
    const Medida medir = [](const QString &t) { return double(t.size()); };
    QStringList r;
    for (const Renglon &renglon : renglones) {
        for (const Linea &l : disponer(renglon, ancho, ancho, medir)) {
            QString texto;
            for (const Pieza &p : l) {
                if (texto.size() < p.columna)
                    texto += QString(p.columna - texto.size(), u' ');
                texto += p.texto;
            }
            r << texto;
        }
    }
    return r;
}

}
