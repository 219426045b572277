/*
 * Builds the SELECT for one table and feeds its rows to a Qt view, the first page through fijar()
 * and the later ones through fetchMore(). Both go through pagina(), which works from m_consulta
 * alone and continues either after the last key or, when the list has an order of its own, by row
 * position. m_hayMas is the switch that lets the view ask for another page.
 */
#include "core/modelo_paginado.h"
#include "core/datos/conexiones.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"

ModeloPaginado::ModeloPaginado(QObject *padre) : QAbstractTableModel(padre) {}

Recordset ModeloPaginado::pagina(const QVariant &despuesDe, int desde) const
{
    QStringList condiciones;
    QVariantList valores;
    if (!m_consulta.condicion.isEmpty()) {
        // The parentheses keep a condition such as "a = ? OR b = ?" whole; without them the key
        // test joined by AND would apply to its second half only.
        condiciones << QLatin1Char('(') + m_consulta.condicion + QLatin1Char(')');
        valores = m_consulta.valores;
    }
    if (despuesDe.isValid() && m_consulta.orden.isEmpty()) {
        condiciones << m_consulta.clave + QStringLiteral(" > ?");
        // Placeholders are filled by position: the key test is the last one in the WHERE, so its
        // value goes after the condition's.
        valores << despuesDe;
    }
    QString sql = QStringLiteral("SELECT ") + m_consulta.columnas + QStringLiteral(" FROM ") + m_consulta.tabla;
    if (!condiciones.isEmpty())
        sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    if (m_consulta.orden.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_consulta.clave + QStringLiteral(" LIMIT ") + QString::number(kPagina);
    else
        sql += QStringLiteral(" ORDER BY ") + m_consulta.orden + QStringLiteral(" LIMIT ") + QString::number(kPagina)
            + QStringLiteral(" OFFSET ") + QString::number(desde);
    const QString con = m_consulta.conexion.isEmpty() ? QString::fromLatin1(conexiones::cnLocal) : m_consulta.conexion;
    return ConsultarEn(con, sql, valores);
}

namespace {
QVector<QVector<QVariant>> filasDe(const Recordset &rs)
{
    QVector<QVector<QVariant>> filas;
    filas.reserve(rs.RecordCount());
    const int n = rs.columnas().size();
    for (int f = 0; f < rs.RecordCount(); ++f) {
        QVector<QVariant> fila(n);
        for (int c = 0; c < n; ++c)
            fila[c] = rs.valorEn(f, rs.columnas().at(c));
        filas.append(std::move(fila));
    }
    return filas;
}
}

void ModeloPaginado::fijar(const Consulta &consulta)
{
    // pagina() reads m_consulta, so the new query has to be in place before the read. If that
    // throws, the copy goes back, and later pages still belong to the rows shown.
    const Consulta anterior = m_consulta;
    m_consulta = consulta;
    Recordset rs;
    try {
        rs = pagina({}, 0);
    } catch (...) {
        m_consulta = anterior;
        throw;
    }
    beginResetModel();
    // Captions set through fijarTitulo() survive a refresh; they fall back to the column names
    // only when the result's columns differ.
    if (m_columnas != rs.columnas()) {
        m_columnas = rs.columnas();
        m_titulos = m_columnas;
    }
    m_columnaClave = -1;
    for (int c = 0; c < m_columnas.size(); ++c)
        if (m_columnas.at(c).compare(m_consulta.clave, Qt::CaseInsensitive) == 0)
            m_columnaClave = c;
    m_filas = filasDe(rs);
    // A full page is taken to mean more may follow: 199 rows end the list, while exactly 200 cost
    // one further read that comes back empty. Without the key among the columns and without an
    // order there is nothing to continue from, so the list stops at one page.
    m_hayMas = m_filas.size() == kPagina && (m_columnaClave >= 0 || !m_consulta.orden.isEmpty());
    endResetModel();
}

void ModeloPaginado::refrescar() { fijar(m_consulta); }

void ModeloPaginado::fijarTitulo(int columna, const QString &titulo)
{
    // There are no captions until fijar() has read a page, so an earlier call falls out of range
    // and is dropped.
    if (columna < 0 || columna >= m_titulos.size())
        return;
    m_titulos[columna] = titulo;
    Q_EMIT headerDataChanged(Qt::Horizontal, columna, columna);
}

QVariant ModeloPaginado::valor(int fila, const QString &campo) const
{
    if (fila < 0 || fila >= m_filas.size())
        return {};
    for (int c = 0; c < m_columnas.size(); ++c)
        if (m_columnas.at(c).compare(campo, Qt::CaseInsensitive) == 0)
            return m_filas.at(fila).at(c);
    return {};
}

int ModeloPaginado::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(m_filas.size()); }
int ModeloPaginado::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(m_columnas.size()); }

bool ModeloPaginado::canFetchMore(const QModelIndex &p) const { return !p.isValid() && m_hayMas; }

void ModeloPaginado::fetchMore(const QModelIndex &p)
{
    if (p.isValid() || !m_hayMas || m_filas.isEmpty())
        return;
    // asked by the view while it paints: a failure is shown and the list ends where it was
    m_hayMas = false;
    protegido([&] {
        const QVariant ultima = m_columnaClave >= 0 ? m_filas.constLast().at(m_columnaClave) : QVariant();
        // The rows already held give the position for a list with its own order: with 200 held,
        // the next page skips 200. For a list in key order pagina() ignores that number and uses
        // ultima.
        const QVector<QVector<QVariant>> mas = filasDe(pagina(ultima, int(m_filas.size())));
        if (mas.isEmpty())
            return;
        // Qt wants the last row inclusive: 50 rows added to 200 are rows 200 to 249.
        beginInsertRows({}, int(m_filas.size()), int(m_filas.size() + mas.size() - 1));
        m_filas += mas;
        endInsertRows();
        m_hayMas = mas.size() == kPagina;
    });
}

QVariant ModeloPaginado::data(const QModelIndex &i, int rol) const
{
    if (!i.isValid() || i.row() >= m_filas.size() || i.column() >= m_columnas.size())
        return {};
    const QVariant v = m_filas.at(i.row()).at(i.column());
    if (rol == Qt::EditRole)
        return v;
    if (rol != Qt::DisplayRole)
        return {};
    return textoGrid(v);
}

QVariant ModeloPaginado::headerData(int s, Qt::Orientation o, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return s >= 0 && s < m_titulos.size() ? m_titulos.at(s) : QVariant();
    return s + 1;
}
