/*
 * Runs the listing on each change of the search box's text and keeps the first row's key, which
 * Enter then passes to the show callback; a separate helper reports the row picked in a grid.
 */
#include "core/editor/busqueda_viva.h"
#include "core/frontera.h"
#include "core/utilidades.h"

#include <QLineEdit>
#include <QTableView>

// The box is the parent, so Qt deletes this object along with it.
BusquedaViva::BusquedaViva(QLineEdit *caja, const QString &columnaClave, Listar listar, Mostrar mostrar)
    : QObject(caja), m_caja(caja), m_columna(columnaClave), m_listar(std::move(listar)), m_mostrar(std::move(mostrar))
{
    caja->setObjectName(caja->objectName().isEmpty() ? QStringLiteral("Text_Buscar") : caja->objectName());
    colorearFondo(caja, kColorBuscar);
    connect(caja, &QLineEdit::textChanged, this, seguro([this](const QString &t) { buscar(t); }));
    connect(caja, &QLineEdit::returnPressed, this, seguro([this] { enter(); }));
}

void BusquedaViva::buscar(const QString &texto)
{
    const Recordset rs = m_listar(texto);
    // After an empty result m_primera still holds an earlier key; this flag keeps enter() from
    // showing it.
    m_conResultado = rs.RecordCount() > 0;
    if (m_conResultado)
        m_primera = rs.valorEn(0, m_columna);
}

void BusquedaViva::enter()
{
    if (!m_conResultado || m_primera.isNull() || m_primera.toString().isEmpty())
        return;
    m_mostrar(m_primera);
}

void alElegirFila(QTableView *grid, QObject *contexto, std::function<void(int fila)> elegir)
{
    // Shared so both connections' copies of pick call one elegir and its state.
    auto f = std::make_shared<std::function<void(int)>>(std::move(elegir));
    const auto pick = seguro([f](const QModelIndex &i) {
        if (i.isValid())
            (*f)(i.row());
    });
    QObject::connect(grid, &QTableView::clicked, contexto, pick);
    QObject::connect(grid, &QTableView::activated, contexto, pick);
}
