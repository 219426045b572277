#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

// What a printed report is made of. The rows come from staging tables (rpt_*) that the window asking
// for the report filled; a definition says which tables it reads and how their rows are laid out.
namespace informes {

enum class Formato {
    Texto,
    Monto, // two decimals, the locale's separators
    Cantidad, // up to three decimals, none when whole
    Porcentaje, // as a quantity, followed by "%"
    Fecha, // the program's short date (setting "fecha_corta"), from a date or a date text
    MontoOVacio, // as Monto, but a zero prints nothing (a figure that has no value)
    Codigo, // text that is one word to its reader: a RIF, a document or control number, a code
};

// Whether a value of this format may break over lines. Numbers, dates and codes never do: a column of
// them is as wide as its widest value.
bool seParte(Formato formato);

// One value of a row with its label. The column may be "table.column" to read the first row of
// another of the report's tables, or the name of a parameter ("Parametro1", "Parametro2"); with no
// column the label alone is printed (a fixed title).
struct Campo {
    QString etiqueta;
    QString columna;
    Formato formato = Formato::Texto;
    bool omitirVacio = false; // an empty text or a zero leaves the whole line out
};

// Shorthand for the definitions: labels are UTF-8 literals, columns the program's own names.
inline Campo campo(const char *etiqueta, const char *columna, Formato formato = Formato::Texto, bool omitirVacio = false)
{
    return {QString::fromUtf8(etiqueta), QString::fromLatin1(columna), formato, omitirVacio};
}

struct Columna {
    QString titulo;
    QString columna;
    Formato formato = Formato::Texto;
    int ancho = 0; // share of the page width left once the columns that never break are as wide
        // as their values
    QString detalle; // a second value printed small under the first, when not empty
    QString etiquetaDetalle;
};

enum class Calculo {
    Suma, // over the rows of the document
    UltimaFila, // the value the document's last row carries (totals repeated on every row)
};

struct Total {
    QString etiqueta;
    QString columna;
    Calculo calculo = Calculo::Suma;
    Formato formato = Formato::Monto;
    bool destacado = false;
};

// A table the report reads. With columnaUsuario set it reads only the rows of the session's user, so
// two users' reports never mix.
struct Fuente {
    QString tabla;
    QString columnaUsuario;
    QString orden; // ORDER BY columns
};

// Lines taken from the columns of one row: line k (1 to cantidad) reads, for each pair, the row's column
// named by the pattern with %1 replaced by k ("e%1", "m%1") under the line's own column name. A line
// whose values are all empty texts or zeros is left out.
struct LineasDeColumnas {
    int cantidad = 0; // 0: the rows are the lines
    QList<QPair<QString, QString>> columnas; // the line's column, the row's column pattern
};

struct Definicion {
    QString nombre;
    bool apaisado = false; // a landscape page even when the columns would fit upright
    QList<Fuente> fuentes; // the first one gives the rows of the body
    QList<Campo> membrete; // top left of each document; the first one stands out
    QList<Campo> documento; // top right; the first one is the document's title
    QString agrupar; // rows sharing this column's value are one document, each on its own page
    // Consecutive rows sharing this column's value print under a heading, followed by their subtotals
    // (the sums of `totales`), on the same page; the totals of the whole report close it.
    QString seccion;
    QString etiquetaSeccion;
    // Further columns of the first source worked out from its row ("a - b AS c"), the program's own text.
    QString calculadas;
    QList<Campo> encabezado; // under the heading (the customer)
    LineasDeColumnas lineas;
    QList<Columna> columnas;
    QList<Total> totales;
    // A document whose last row carries 0 in marcaTotales was staged without its totals: a UltimaFila
    // total whose column has a column in `respaldos` is then that column summed over the rows.
    QString marcaTotales;
    QHash<QString, QString> respaldos;
    QList<Campo> pie; // under the totals
};

// A report as the program asks for it by number: its window caption and the definition it opens.
struct Reporte {
    int numero = 0;
    QString titulo;
    QString definicion;
};

// Numbers 1 to 29; nullptr for any other.
const Reporte *reporte(int numero);
// Adds (or replaces) a layout under its name; areas call it when they register their windows.
void registrar(const Definicion &definicion);
// nullptr when no area has registered a definition of that name.
const Definicion *definicion(const QString &nombre);

// The SELECT of a source, with one '?' for the user when it reads by user. Only the program's own
// table and column names go into the text.
QString consulta(const Fuente &fuente, const QString &calculadas = {});

using Fila = QVariantMap;

// The rows read for a report, by table, and the two parameter values.
struct Datos {
    QHash<QString, QList<Fila>> tablas;
    QVariantMap parametros;
};

}
