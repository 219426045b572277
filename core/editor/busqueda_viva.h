#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

#include "core/datos/recordset.h"

class QLineEdit;
class QTableView;

// &H00F5E83A&: the search box above a register's list.
inline const QColor kColorBuscar = QColor(0x3A, 0xE8, 0xF5);

// The live search of a register: every change of the box's text lists the matching rows (the window
// runs the search and binds its grid); Enter, when the last search listed any row, shows the row that
// search listed first. A later search that finds nothing keeps that first row but clears the flag, so
// Enter does nothing until a search lists rows again.
class BusquedaViva : public QObject
{
    Q_OBJECT
public:
    using Listar = std::function<Recordset(const QString &texto)>;
    using Mostrar = std::function<void(const QVariant &clave)>;

    BusquedaViva(QLineEdit *caja, const QString &columnaClave, Listar listar, Mostrar mostrar);

    bool conResultado() const { return m_conResultado; }
    QVariant primera() const { return m_primera; }

private:
    void buscar(const QString &texto);
    void enter();

    QPointer<QLineEdit> m_caja;
    QString m_columna;
    Listar m_listar;
    Mostrar m_mostrar;
    bool m_conResultado = false;
    QVariant m_primera;
};

// A grid pick: a click on a row, or Enter on the current one, calls elegir with the row (the window
// reads the row's key column from its model, never the current cell).
void alElegirFila(QTableView *grid, QObject *contexto, std::function<void(int fila)> elegir);
