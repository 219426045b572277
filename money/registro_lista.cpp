/*
 * Builds a search box, a list grid and a name field, and moves one current result, m_actual,
 * between them. Loading the list and typing a search both end in ligar, which fills the grid and
 * replaces m_actual; picking a row or finding one by key replaces m_actual alone and then shows
 * it. The statements, columns and widths come from the Consultas given at construction.
 */
#include "money/registro_lista.h"
#include "core/datos/conexiones.h"
#include "core/editor/busqueda_viva.h"
#include "core/frontera.h"
#include "money/ventana_fija.h"
#include "core/textos.h"

#include <QLineEdit>
#include <QTableView>

RegistroLista::RegistroLista(Configuracion configuracion, Consultas consultas, QWidget *padre)
    : EditorRegistros(std::move(configuracion), padre), m_consultas(std::move(consultas))
{
    Text_Buscar = new QLineEdit(contenido());
    Text_Buscar->setObjectName(QStringLiteral("Text_Buscar"));
    DataGrid1 = new QTableView(contenido());
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setModel(new ModeloRecordset(DataGrid1));
    prepararGrid(DataGrid1);
    // Leaves 40 pixels beyond the sum of the visible columns.
    int ancho = 40;
    for (int a : m_consultas.anchos)
        ancho += controles::tw(a);
    DataGrid1->setMinimumWidth(ancho);
    Text_datos = crearArreglo<QLineEdit>(QStringLiteral("Text_datos"), 1, contenido());

    fijarCampos({Text_datos[0]});
    // The base receives the address of m_actual, so a new result has to be assigned to this same
    // member for the navigation to follow it.
    fijarNavegacion(&m_actual);

    m_busqueda = new BusquedaViva(
        Text_Buscar, m_consultas.clave,
        [this](const QString &t) {
            ligar(Ejecutar(m_consultas.buscar, {PatronLike(t)}));
            return m_actual;
        },
        [this](const QVariant &id) { mostrarEncontrada(id); });
    alElegirFila(DataGrid1, this, [this](int fila) { elegir(fila); });
}

EditorRegistros::Configuracion RegistroLista::configuracionRegistro(const QString &titulo)
{
    Configuracion c;
    c.titulo = titulo;
    c.variante = Variante::Seis;
    c.barraAlCerrar = false;
    c.bloquearTras = {Operacion::Guardar, Operacion::Eliminar};
    c.falloGuardar = {kFallo, textosEditor::TituloInformacion, dialogos::Icono::Error};
    return c;
}

void RegistroLista::showEvent(QShowEvent *e)
{
    EditorRegistros::showEvent(e);
    // Only the first show fixes and centres the window; later ones leave it where the user put it.
    if (!m_centrada) {
        m_centrada = true;
        fijarVentanaCentrada(this);
    }
}

void RegistroLista::ligar(const Recordset &rs)
{
    m_actual = rs;
    static_cast<ModeloRecordset *>(DataGrid1->model())->fijar(rs, m_consultas.columnas);
    DataGrid1->setColumnHidden(0, true);
    // Widths skip the hidden key column: anchos[0] sets column 1.
    for (int i = 0; i < m_consultas.anchos.size(); ++i)
        DataGrid1->setColumnWidth(i + 1, controles::tw(m_consultas.anchos.at(i)));
}

void RegistroLista::Llenar_datagrip() { ligar(Ejecutar(m_consultas.lista)); }

QVariant RegistroLista::claveFila(const Recordset &rs) const { return rs.valor(m_consultas.clave); }

void RegistroLista::elegir(int fila)
{
    // The key is read from the grid's model, not from m_actual, which after an earlier pick holds
    // one row while the grid still shows the whole list.
    const QVariant id = static_cast<ModeloRecordset *>(DataGrid1->model())->valor(fila, m_consultas.clave);
    // the picked row becomes the current result (the grid keeps its list): the navigation stays on it
    // until the list is read again
    m_actual = Ejecutar(m_consultas.fila, {id});
    if (m_consultas.desbloquearAlElegir)
        Desbloqueo();
    Mostrar();
}

void RegistroLista::mostrarEncontrada(const QVariant &clave)
{
    m_actual = Consultar(m_consultas.fila, {clave});
    // Unlike a pick, a search hit enables the fields whatever desbloquearAlElegir says.
    Desbloqueo();
    Mostrar();
    Text_datos[0]->setFocus();
}
