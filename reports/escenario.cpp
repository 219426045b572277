#include "reports/escenario.h"
#include "core/datos/conexiones.h"

namespace escenario {

const QString kNumerada = QStringLiteral("orden INT NOT NULL AUTO_INCREMENT, PRIMARY KEY (orden)");

void tablaTemporal(const QString &nombre, const QString &select, const QVariantList &valores, const QString &claves, Cruce cruce)
{
    // A month's summary groups a hundred thousand products or customer pairs: with the server's default
    // 16 MB the grouping spills to disk half-way. The setting is this connection's only.
    EjecutarAux(QStringLiteral("SET SESSION tmp_table_size = 134217728, max_heap_table_size = 134217728"));
    // table names and keys are the program's own
    EjecutarAux(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + nombre);
    // The hashed rows get up to 32 MB a join; more rows than that are joined in several rounds. The
    // settings hold for this statement only.
    const QString porHash = cruce == Cruce::PorHash
        ? QStringLiteral("SET STATEMENT join_cache_level = 4, join_buffer_size = 33554432, "
                         "join_buffer_space_limit = 67108864 FOR ")
        : QString();
    EjecutarAux(porHash + QStringLiteral("CREATE TEMPORARY TABLE ") + nombre
                    + (claves.isEmpty() ? QString() : QStringLiteral(" (") + claves + QLatin1Char(')')) + QStringLiteral(" AS ")
                    + select,
                valores);
}

void vaciar(const QString &tabla) { conexiones::vaciarTablaReporte(QString::fromLatin1(conexiones::cnLocal2), tabla); }

void insertar(const QString &tabla, const QStringList &columnas, const QList<QVariantList> &filas)
{
    QVariantList valores;
    for (const QVariantList &f : filas)
        valores += f;
    conexiones::insertarFilas(QString::fromLatin1(conexiones::cnLocal2),
                              QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QLatin1Char(','))
                                  + u')',
                              int(columnas.size()), valores);
}
}
