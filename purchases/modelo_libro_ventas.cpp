/*
 * Shows the sales book in a table view, holding in memory only the rows read so far. A search
 * finds the id span and loads the first page; as the view scrolls, Qt asks canFetchMore and
 * fetchMore, which continue after the last id held. Filter, span and rows must belong to the same
 * search, so they are replaced together. Cells are stored as read and turned into text only when
 * displayed.
 */
#include "purchases/modelo_libro_ventas.h"
#include "core/frontera.h"
#include "core/dinero.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"

#include <QHash>

namespace {
// The book's amounts are in local currency, as the sales book is kept.
bool esMonto(const QString &c)
{
    // These four columns share the money format and right alignment, so a new amount column has to
    // be named here to get both.
    return c == u"monto" || c == u"base_imponible" || c == u"impuesto_iva" || c == u"ventas_internas";
}

// The column's header in words, its currency named on each amount.
QString titulo(const QString &c)
{
    static const QHash<QString, QString> titulos = {
        {QStringLiteral("nu_operacion"), QStringLiteral("Nº Operación")},
        {QStringLiteral("fecha"), QStringLiteral("Fecha")},
        {QStringLiteral("nombre"), QStringLiteral("Cliente")},
        {QStringLiteral("cedulapk"), QStringLiteral("C.I. o RIF")},
        {QStringLiteral("nu_factura"), QStringLiteral("Nº Factura")},
        {QStringLiteral("nu_control"), QStringLiteral("Nº Control")},
        {QStringLiteral("nu_nota_debito"), QStringLiteral("Nº Nota Débito")},
        {QStringLiteral("nu_nota_credito"), QStringLiteral("Nº Nota Crédito")},
        {QStringLiteral("tipo"), QStringLiteral("Tipo")},
        {QStringLiteral("ventas_internas"), QStringLiteral("Ventas Internas ") + dinero::kMonedaLocal},
        {QStringLiteral("monto"), QStringLiteral("Total ") + dinero::kMonedaLocal},
        {QStringLiteral("base_imponible"), QStringLiteral("Base Imponible ") + dinero::kMonedaLocal},
        {QStringLiteral("alicuota"), QStringLiteral("Alícuota %")},
        {QStringLiteral("impuesto_iva"), QStringLiteral("IVA ") + dinero::kMonedaLocal},
    };
    // A column without a caption here shows its own database name.
    return titulos.value(c, c);
}

// ventas_internas is a text column holding an amount as the program wrote it ("553.9"), or a mark.
QString montoGrid(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return formatoMontoGrid(v);
    // Text that reads wholly as a number is formatted, so "553.9" is shown as an amount; a mark
    // that does not convert is shown as it stands.
    bool ok = false;
    const double d = v.toString().toDouble(&ok);
    return ok ? FormatoMonto(d) : v.toString();
}
}

ModeloLibroVentas::ModeloLibroVentas(QObject *padre) : QAbstractTableModel(padre), m_columnas(libros::ColumnasVentas()) {}

void ModeloLibroVentas::buscar(const libros::FiltroVentas &filtro)
{
    // Both reads come before the reset, so if either throws, the model still holds the previous
    // search complete.
    const libros::Tramo tramo = libros::TramoVentas(filtro);
    auto filas = libros::PaginaVentas(filtro, tramo, 0, kPagina);
    beginResetModel();
    m_filtro = filtro;
    m_tramo = tramo;
    m_filas = std::move(filas);
    // A full page suggests that more rows follow. With exactly 200 rows in the range, one further
    // read comes back empty and ends the paging.
    m_hayMas = m_filas.size() == kPagina;
    endResetModel();
}

void ModeloLibroVentas::vaciar()
{
    beginResetModel();
    m_filas.clear();
    // Clearing the flag also stops further paging, since the old filter and span are kept.
    m_hayMas = false;
    endResetModel();
}

QVariant ModeloLibroVentas::valor(int fila, const QString &columna) const
{
    // Takes the database name, not the caption, and can reach the hidden id too. An unknown column
    // or a row out of range gives an invalid QVariant.
    const int c = int(m_columnas.indexOf(columna));
    return fila >= 0 && fila < m_filas.size() && c >= 0 ? m_filas[fila][c] : QVariant();
}

// the first column, the book's key, is not shown
int ModeloLibroVentas::rowCount(const QModelIndex &padre) const { return padre.isValid() ? 0 : int(m_filas.size()); }
int ModeloLibroVentas::columnCount(const QModelIndex &padre) const { return padre.isValid() ? 0 : int(m_columnas.size()) - 1; }

QVariant ModeloLibroVentas::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= m_filas.size())
        return {};
    // View columns are one behind the stored ones because the id is hidden: view column 0 is
    // stored column 1, nu_operacion.
    const int c = i.column() + 1;
    const QString &col = m_columnas.at(c);
    if (rol == Qt::DisplayRole) {
        const QVariant &v = m_filas[i.row()][c];
        if (esMonto(col))
            return montoGrid(v);
        if (col == u"alicuota")
            return v.isNull() ? QString() : FormatoNumero(v.toDouble(), 2);
        if (col == u"fecha")
            return formatoFechaGrid(v);
        return textoGrid(v);
    }
    if (rol == Qt::TextAlignmentRole && esMonto(col))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ModeloLibroVentas::headerData(int s, Qt::Orientation o, int rol) const
{
    // With 15 stored names, sections 0 to 13 have a caption; the rest go to the base class.
    if (rol != Qt::DisplayRole || o != Qt::Horizontal || s + 1 >= m_columnas.size())
        return QAbstractTableModel::headerData(s, o, rol);
    return titulo(m_columnas.at(s + 1));
}

bool ModeloLibroVentas::canFetchMore(const QModelIndex &padre) const { return !padre.isValid() && m_hayMas; }

void ModeloLibroVentas::fetchMore(const QModelIndex &)
{
    if (!m_hayMas || m_filas.isEmpty())
        return;
    protegido([this] {
        // The first cell of the last row is its id, the point from which the next page continues.
        // If the read throws, rows and flag are still unchanged, so a later scroll can ask again.
        const qint64 ultimo = m_filas.last().first().toLongLong();
        auto mas = libros::PaginaVentas(m_filtro, m_tramo, ultimo, kPagina);
        m_hayMas = mas.size() == kPagina;
        if (mas.isEmpty())
            return;
        // Qt wants the first and last new row, both included: with 200 rows held and 57 read, that
        // is 200 to 256.
        beginInsertRows({}, int(m_filas.size()), int(m_filas.size() + mas.size()) - 1);
        m_filas += mas;
        endInsertRows();
    });
}
