/*
 * Keeps a fetched result in memory with a cursor over it, and writes edits of single rows back to
 * their table. asignar or AddNew starts an edit in a pending copy of the row; Update turns the
 * changed columns into an UPDATE or INSERT, and only then touches the rows in memory. Moving the
 * cursor writes a pending edit first, while Delete and CancelUpdate drop it. Rows are found again
 * on the server by their fetched values, so the copy in memory must match what was last read or
 * written.
 */
#include "core/datos/recordset.h"
#include "core/datos/conexiones.h"

namespace {
// The "TQ" code marks errors raised by the program itself, not by the server.
ErrorBD errorUso(const QString &m) { return ErrorBD(m, QStringLiteral("TQ")); }

// The columns' index by name, built once per list of columns and thread and shared by the recordsets
// of every run of the same statement: a product's row has some thirty columns, and lower-casing and
// hashing each name again on every run costs more than finding the list. Lists seen once (statements
// built with their values in them) would pile up: the table starts again once it holds many.
QHash<QString, int> indiceDe(const QStringList &columnas)
{
    // One table per thread, so no lock is needed. The key is the list exactly as spelled, so lists
    // differing only in case get an entry each.
    thread_local QHash<QStringList, QHash<QString, int>> hechos;
    if (const auto it = hechos.constFind(columnas); it != hechos.cend())
        return *it;
    // Indexes already handed out survive the clearing, because QHash is implicitly shared and each
    // holder keeps its data.
    if (hechos.size() >= 1024)
        hechos.clear();
    QHash<QString, int> indice;
    // With a repeated name the last column wins: for "id, nombre, ID" the name "id" gives 2. The
    // others can be reached by number only.
    for (int i = 0; i < columnas.size(); ++i)
        indice.insert(columnas.at(i).toLower(), i);
    return *hechos.insert(columnas, indice);
}
}

// Without a table of origin there is nothing to write to, so such a recordset is read-only
// whatever actualizable says. The cursor starts at row 0, which on an empty result is already both
// bof and eof.
Recordset Recordset::crear(const QStringList &columnas, QVector<QVector<QVariant>> filas, const Origen &origen, bool actualizable)
{
    Recordset rs;
    auto d = QSharedPointer<Datos>::create();
    d->columnas = columnas;
    d->indice = indiceDe(columnas);
    d->filas = std::move(filas);
    d->origen = origen;
    d->actualizable = actualizable && !origen.tabla.isEmpty();
    rs.m_datos = d;
    rs.m_pos = 0;
    return rs;
}

// The result of a statement that returned no rows to read. It has no Datos, so it counts as
// closed: RecordCount is 0, but eof, bof and reading a field throw.
Recordset Recordset::sinFilas(qint64 afectadas)
{
    Recordset rs;
    rs.m_afectadas = afectadas;
    return rs;
}

bool Recordset::actualizable() const { return m_datos && m_datos->actualizable; }

// An empty recordset is at eof and bof at once, wherever m_pos stands.
bool Recordset::eof() const
{
    if (!m_datos)
        throw errorUso(QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    return m_pos >= m_datos->filas.size() || m_datos->filas.isEmpty();
}

bool Recordset::bof() const
{
    if (!m_datos)
        throw errorUso(QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    return m_pos < 0 || m_datos->filas.isEmpty();
}

int Recordset::RecordCount() const { return m_datos ? m_datos->filas.size() : 0; }

void Recordset::MoveFirst()
{
    soltarEdicion();
    m_pos = 0;
}
// Stops one past the last row, where eof is true. A pending edit is written before m_pos changes,
// so if Update throws the cursor has not moved on.
void Recordset::MoveNext()
{
    soltarEdicion();
    if (m_datos && m_pos < m_datos->filas.size())
        ++m_pos;
}
// Goes down to -1 at the least, where bof is true.
void Recordset::MovePrevious()
{
    soltarEdicion();
    if (m_pos >= 0)
        --m_pos;
}
void Recordset::MoveLast()
{
    soltarEdicion();
    m_pos = m_datos ? m_datos->filas.size() - 1 : -1;
    if (m_datos && m_datos->filas.isEmpty())
        m_pos = 0;
}
// The index is not checked here: a position outside the rows reads as bof or eof, and exigirFila
// then refuses to read from it.
void Recordset::irA(int fila)
{
    soltarEdicion();
    m_pos = fila;
}

const QStringList &Recordset::columnas() const
{
    static const QStringList vacia;
    return m_datos ? m_datos->columnas : vacia;
}

bool Recordset::tieneColumna(const QString &nombre) const { return m_datos && m_datos->indice.contains(nombre.toLower()); }

// Finds the name without regard to case. It throws on a closed recordset, so code that has called
// it can use m_datos without a test.
int Recordset::columna(const QString &nombre) const
{
    if (!m_datos)
        throw errorUso(QStringLiteral("La operación no está permitida si el objeto está cerrado."));
    const auto it = m_datos->indice.constFind(nombre.toLower());
    if (it == m_datos->indice.constEnd())
        throw errorUso(QStringLiteral("No se encontró el campo '%1' en la colección.").arg(nombre));
    return *it;
}

void Recordset::exigirFila() const
{
    if (eof() || bof())
        throw errorUso(QStringLiteral("BOF o EOF es True, o el registro actual se eliminó."));
}

void Recordset::exigirActualizable() const
{
    if (!m_datos || !m_datos->actualizable)
        throw errorUso(QStringLiteral("El conjunto de registros no admite actualizaciones."));
}

// During an edit the pending copy answers, so values just assigned are read back before Update.
// This also lets a row begun with AddNew be read while the recordset is empty.
QVariant Recordset::valor(int c) const
{
    if (m_datos && (m_datos->nuevo || m_datos->modificado) && c >= 0 && c < m_datos->pendiente.size())
        return m_datos->pendiente.at(c);
    exigirFila();
    if (c < 0 || c >= m_datos->columnas.size())
        throw errorUso(QStringLiteral("Índice de campo fuera de rango."));
    return m_datos->filas.at(m_pos).at(c);
}

QVariant Recordset::valor(const QString &col) const { return valor(columna(col)); }
QString Recordset::texto(const QString &col) const
{
    const QVariant v = valor(col);
    if (v.isNull())
        return {};
    // Fifteen digits hide binary rounding: 0.1 + 0.2 comes out as "0.3", not
    // "0.30000000000000004".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}
// A NULL gives 0 here and in entero; use valor where the two must be told apart.
double Recordset::numero(const QString &col) const { return valor(col).toDouble(); }
qint64 Recordset::entero(const QString &col) const { return valor(col).toLongLong(); }

// Reads a row without moving the cursor, and so without writing a pending edit. It gives the
// stored row, not the pending values.
QVariant Recordset::valorEn(int fila, const QString &col) const
{
    const int c = columna(col);
    if (fila < 0 || fila >= m_datos->filas.size())
        throw errorUso(QStringLiteral("Fila fuera de rango."));
    return m_datos->filas.at(fila).at(c);
}

bool Recordset::editando() const { return m_datos && (m_datos->nuevo || m_datos->modificado); }

void Recordset::asignar(const QString &col, const QVariant &v)
{
    exigirActualizable();
    // Looked up before the edit begins, so an unknown name throws without leaving the row in edit.
    const int c = columna(col);
    auto &d = *m_datos;
    // The first assignment copies the whole row; later ones go on with the same copy. The stored
    // row stays as fetched, because Update needs the old values to find it on the server.
    if (!d.nuevo && !d.modificado) {
        exigirFila();
        d.pendiente = d.filas.at(m_pos);
        d.cambiados = QVector<bool>(d.columnas.size(), false);
        d.modificado = true;
    }
    d.pendiente[c] = v;
    d.cambiados[c] = true;
}

// All values start as null and unmarked. Columns not assigned are left out of the INSERT, so the
// server gives them their defaults.
void Recordset::AddNew()
{
    exigirActualizable();
    auto &d = *m_datos;
    d.nuevo = true;
    d.modificado = false;
    d.pendiente = QVector<QVariant>(d.columnas.size());
    d.cambiados = QVector<bool>(d.columnas.size(), false);
}

// Forgets the pending copy only; the stored rows and the cursor stay as they are.
void Recordset::CancelUpdate()
{
    if (m_datos) {
        m_datos->nuevo = false;
        m_datos->modificado = false;
        m_datos->pendiente.clear();
        m_datos->cambiados.clear();
    }
}

void Recordset::soltarEdicion()
{
    // Moving away from an edited row writes it, as the recordsets the program grew up with did.
    if (m_datos && (m_datos->nuevo || m_datos->modificado))
        Update();
}

namespace {
// Puts the name in backquotes, so a column or table called like a reserved word can be used.
QString ident(const QString &n) { return u'`' + n + u'`'; }

// The row as fetched. The key names the row; the other fetched values must still be there, so a row
// changed through another connection is not overwritten. Values fetched as NULL are not compared (the
// driver reads zero dates as NULL), nor are pictures; floating-point columns are compared with a
// tolerance, since a float column may come back rounded through the driver's text conversion.
void condicion(const QStringList &columnas, const QStringList &claves, const QVector<QVariant> &fila, QString &where,
               QVariantList &valores)
{
    QStringList partes;
    for (int i = 0; i < columnas.size(); ++i) {
        const QVariant &v = fila.at(i);
        const bool esClave = claves.contains(columnas.at(i), Qt::CaseInsensitive);
        // Key columns are compared even when NULL, which works because <=> is true for two NULLs
        // where = is not.
        if (!esClave && (v.isNull() || v.typeId() == QMetaType::QByteArray))
            continue;
        const QString c = ident(columnas.at(i));
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            // The tolerance grows with the value: 0.000001 up to 1, and 0.002 for 2000. Decimal
            // columns come through here as well, since they are fetched as double. There are two
            // marks, so v is added twice.
            partes << QStringLiteral("ABS(%1 - ?) <= 0.000001 * GREATEST(1, ABS(?))").arg(c);
            valores << v << v;
        } else {
            partes << c + QStringLiteral(" <=> ?");
            valores << v;
        }
    }
    if (partes.isEmpty())
        partes << QStringLiteral("1 = 1");
    where = partes.join(QStringLiteral(" AND "));
}
}

// Writes the pending edit, and does nothing when there is none. If the statement itself throws,
// the edit stays pending, since the flags are cleared only at the end.
void Recordset::Update()
{
    exigirActualizable();
    auto &d = *m_datos;
    if (!d.nuevo && !d.modificado)
        return;
    const QString con = d.origen.conexion;
    if (d.nuevo) {
        QStringList cols, marcas;
        QVariantList valores;
        for (int i = 0; i < d.columnas.size(); ++i) {
            // Only assigned columns are sent, even if the value assigned equals the old one.
            if (!d.cambiados.at(i))
                continue;
            cols << ident(d.columnas.at(i));
            marcas << QStringLiteral("?");
            valores << d.pendiente.at(i);
        }
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 () VALUES ()").arg(ident(d.origen.tabla))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(ident(d.origen.tabla), cols.join(u','), marcas.join(u','));
        conexiones::ejecutar(con, sql, valores, false);
        QVector<QVariant> fila = d.pendiente;
        if (!d.origen.autoIncremento.isEmpty()) {
            // The server's number is taken only when the program did not assign the column itself.
            // Other columns left out stay null in memory, even where the server filled in a
            // default.
            const int c = d.indice.value(d.origen.autoIncremento.toLower(), -1);
            if (c >= 0 && !d.cambiados.at(c))
                fila[c] = conexiones::ultimoId(con);
        }
        // The new row goes last in memory, wherever the query's order would put it, and becomes
        // the current one.
        d.filas.append(fila);
        m_pos = d.filas.size() - 1;
    } else {
        QStringList sets;
        QVariantList valores;
        for (int i = 0; i < d.columnas.size(); ++i) {
            if (!d.cambiados.at(i))
                continue;
            sets << ident(d.columnas.at(i)) + QStringLiteral(" = ?");
            valores << d.pendiente.at(i);
        }
        if (!sets.isEmpty()) {
            QString where;
            // Appends its values after those of SET, the order in which the marks stand in the
            // statement.
            condicion(d.columnas, d.origen.claves, d.filas.at(m_pos), where, valores);
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 LIMIT 1")
                                    .arg(ident(d.origen.tabla), sets.join(QStringLiteral(", ")), where);
            conexiones::ejecutar(con, sql, valores, false);
            if (conexiones::filasAfectadas(con) != 1) {
                // The edit is dropped before throwing; otherwise the next move of the cursor would
                // try the same failing write again.
                CancelUpdate();
                throw ErrorBD(
                    QStringLiteral("No se encontró la fila para actualizarla: los valores cambiaron desde la última lectura."),
                    QStringLiteral("TQ"), sql);
            }
            // The written values are now the fetched ones, so a second edit of this row finds it
            // on the server.
            d.filas[m_pos] = d.pendiente;
        }
    }
    d.nuevo = false;
    d.modificado = false;
    d.pendiente.clear();
    d.cambiados.clear();
}

void Recordset::Delete()
{
    exigirActualizable();
    // A pending edit of the row is dropped, not written. After AddNew this leaves the cursor's
    // earlier row current, and that is the one deleted.
    CancelUpdate();
    exigirFila();
    auto &d = *m_datos;
    QString where;
    QVariantList valores;
    condicion(d.columnas, d.origen.claves, d.filas.at(m_pos), where, valores);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 LIMIT 1").arg(ident(d.origen.tabla), where);
    conexiones::ejecutar(d.origen.conexion, sql, valores, false);
    if (conexiones::filasAfectadas(d.origen.conexion) != 1)
        throw ErrorBD(QStringLiteral("No se encontró la fila para eliminarla: los valores cambiaron desde la última lectura."),
                      QStringLiteral("TQ"), sql);
    // Removed only once the server has confirmed one row. The following row takes this index:
    // deleting row 1 of three leaves m_pos at 1, on what was the third. After the last row has
    // gone, eof is true.
    d.filas.remove(m_pos);
    // like the recordsets the program grew up with: the cursor stays where the deleted row was
}
