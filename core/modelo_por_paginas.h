#pragma once

#include "core/datos/conexiones.h"
#include "core/datos/recordset.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>
#include <exception>
#include <functional>

class LectorAparte;

// A grid over a list read a page at a time as the grid scrolls, so an empty search over a large
// catalogue costs one page, not the catalogue. The pages are asked of a reader by position, for lists
// whose order is no single key (ModeloPaginado pages by key). A subclass says how a row is shown.
class ModeloPorPaginas : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kPagina = 100;
    // Reads `cuantas` rows from row `desde` on, through the Consulta given.
    using Lector = std::function<Recordset(const Consulta &consulta, int desde, int cuantas)>;

    explicit ModeloPorPaginas(QObject *padre = nullptr);

    // Reads the first page of a new list. A failure throws and leaves the previous list shown;
    // alCambiar runs only once the page is read, where a subclass changes what its columns show.
    void leer(Lector lector, const std::function<void()> &alCambiar = {});
    // Shows a new list whose first page was read already.
    void mostrar(Lector lector, const Recordset &primera, const std::function<void()> &alCambiar = {});
    // Reads the first page of a new list apart, through `aparte`, and shows it when it comes, unless a
    // later request to `aparte` overtook it: the window keeps answering, and the list shown stays until
    // then. alCambiar as for leer; alMostrar runs once the new list shows; a failure goes to fallo.
    void leerAparte(LectorAparte *aparte, Lector lector, std::function<void()> alCambiar, std::function<void()> alMostrar = {},
                    std::function<void(std::exception_ptr)> fallo = {});
    // The further pages are read apart by `lector` (nullptr: on the program's connection, while the grid waits).
    void leerPaginasAparte(LectorAparte *lector) { m_aparte = lector; }
    bool hayMas() const { return m_hayMas; }
    // Reads the list shown again, as many rows as it shows (a page at least), and puts them in place of
    // the old ones as the database holds them now (a stock just moved): the grid keeps its place. Apart
    // when the pages are read apart; a reader still busy is left to finish instead (what it brings is
    // read after the move), and a new list shown meanwhile wins. Nothing while no list is shown.
    void releer();
    // A column of a listed row (grid picks read the row's key, whatever cell was clicked).
    QVariant valor(int fila, const QString &columna) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;

signals:
    // A further page read apart has come (it may have been empty).
    void paginaLeida();
    // The list shown was read again (releer).
    void releida();

private:
    void agregar(const Recordset &r);
    void anexar(const Recordset &r);
    void reemplazar(const Recordset &r, int cuantas);

    Lector m_lector;
    LectorAparte *m_aparte = nullptr;
    quint64 m_lista = 0; // which list is shown: a page read apart for an older one is not added
    QStringList m_columnas;
    QVector<QVector<QVariant>> m_filas;
    bool m_hayMas = false;
};
