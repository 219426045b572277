#pragma once

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A client-side snapshot of a query result: every row is fetched when it opens, the cursor walks both
// ways, and rows written later by anyone appear only when the query runs again.
//
// An updatable result (from an Ejecutar* helper or a table opener over a single table) writes back by
// key with an optimistic check: the write names the row as it was fetched and fails with ErrorBD when
// it no longer finds it (changed or deleted through another connection). A table without a primary
// key is matched on every fetched value.
class Recordset
{
public:
    Recordset() = default;

    bool abierto() const { return m_datos != nullptr; }
    bool actualizable() const;

    // Cursor
    bool eof() const;
    bool bof() const;
    int RecordCount() const;
    int posicion() const { return m_pos; } // 0-based; -1 before the first, RecordCount() after the last
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    void irA(int fila);

    // Fields of the current row (or of the pending new row after AddNew)
    const QStringList &columnas() const;
    bool tieneColumna(const QString &nombre) const;
    QVariant valor(const QString &columna) const;
    QVariant valor(int columna) const;
    QString texto(const QString &columna) const; // NULL reads as ""
    double numero(const QString &columna) const; // NULL reads as 0
    qint64 entero(const QString &columna) const;
    QVariant valorEn(int fila, const QString &columna) const;
    void asignar(const QString &columna, const QVariant &v);

    // Write-back (updatable results only; ErrorBD otherwise)
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    bool editando() const;

    // For a statement that returns no rows: how many rows it matched.
    qint64 filasAfectadas() const { return m_afectadas; }
    static Recordset sinFilas(qint64 afectadas);

    // Builds a snapshot from a prepared, executed query (used by the helpers).
    struct Origen {
        QString conexion; // connection name
        QString tabla; // base table, empty when not updatable
        QStringList claves; // primary key columns
        QString autoIncremento; // the auto_increment column, if any
    };
    static Recordset crear(const QStringList &columnas, QVector<QVector<QVariant>> filas, const Origen &origen,
                           bool actualizable);

private:
    struct Datos {
        QStringList columnas;
        QHash<QString, int> indice; // lower-case name -> column
        QVector<QVector<QVariant>> filas;
        Origen origen;
        bool actualizable = false;
        // pending edit
        bool nuevo = false;
        bool modificado = false;
        QVector<QVariant> pendiente;
        QVector<bool> cambiados;
    };
    int columna(const QString &nombre) const;
    void exigirFila() const;
    void exigirActualizable() const;
    void soltarEdicion();

    QSharedPointer<Datos> m_datos;
    int m_pos = -1;
    qint64 m_afectadas = 0;
};
