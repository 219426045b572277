/*
 * Shows the product families in a grid and lets the user search, add and delete them through the
 * hooks it overrides from EditorRegistros. One recordset, rsCategorias, feeds both the grid and
 * the navigation, so a search narrows what can be navigated as well as what is seen. Names are
 * trimmed before they are checked or stored. A family that products still use is refused twice:
 * once in comprobar, and again inside the DELETE itself.
 */
#include "catalogue/Form_CategoriasP.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/frontera.h"
#include "core/textos.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// &H00F5E83A&
const QColor kColorBuscar = QColor(0x3A, 0xE8, 0xF5);
// the column's width in the schema
constexpr int kLargoNombre = 25;

// Built by a free function because the base constructor needs the whole configuration before any
// member of the window exists.
EditorRegistros::Configuracion configuracionVentana()
{
    using E = EditorRegistros;
    E::Configuracion c;
    c.titulo = QStringLiteral("Control de Familias");
    c.variante = E::Variante::Seis;
    c.barraAlCerrar = false; // a window of its own: the main window's toolbar stays as it is
    c.bloquearTras = {E::Operacion::Guardar, E::Operacion::Modificar, E::Operacion::Eliminar};
    c.duplicado = {Form_CategoriasP::kDuplicado, textosEditor::TituloInformacion, dialogos::Icono::Error};
    return c;
}
}

// Widgets come first, then fijarCampos and fijarNavegacion hand them to the editor, then the
// signals are connected, and the first fill runs last, when the grid it resizes exists.
Form_CategoriasP::Form_CategoriasP(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_CategoriasP"));
    // a window of its own, fixed in size, with no minimise or maximise box
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Text_Buscar = new QLineEdit(contenido());
    Text_Buscar->setObjectName(QStringLiteral("Text_Buscar"));
    QFont letra(QStringLiteral("Times New Roman"));
    letra.setPointSizeF(15.75);
    letra.setBold(true);
    Text_Buscar->setFont(letra);
    colorearFondo(Text_Buscar, kColorBuscar);

    DataGrid1 = new QTableView(contenido());
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    enlazarGrid(DataGrid1, {{QStringLiteral("categoria"), QStringLiteral(" FAMILIA ")}});
    DataGrid1->setMinimumWidth(controles::tw(5000) + 60);

    Text_datos = crearArreglo<QLineEdit>(QStringLiteral("Text_datos"), 1, contenido());
    Text_datos[0]->setMaxLength(kLargoNombre);

    auto *rejilla = new QGridLayout(contenido());
    auto *etiquetaBuscar = new QLabel(QStringLiteral("Buscar"), contenido());
    rejilla->addWidget(etiquetaBuscar, 0, 0);
    rejilla->addWidget(barraNavegacion(), 0, 1, Qt::AlignRight);
    rejilla->addWidget(Text_Buscar, 1, 0, 1, 2);
    rejilla->addWidget(DataGrid1, 2, 0, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Familia"), contenido()), 3, 0, 1, 2);
    rejilla->addWidget(Text_datos[0], 4, 0, 1, 2);
    // The outer layout, not the grid layout inside contenido(), holds the window at its size hint,
    // so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    fijarCampos({Text_datos[0]});
    // The address is given, not a copy: Llenar_datagrip and buscar assign new results to this same
    // object, and the navigation has to see them.
    fijarNavegacion(&rsCategorias);
    Bloquear_Text();

    connect(Text_Buscar, &QLineEdit::textChanged, this, seguro([this](const QString &t) { buscar(t); }));
    connect(Text_Buscar, &QLineEdit::returnPressed, this, seguro([this] { mostrarEncontrada(); }));

    protegido([this] { Llenar_datagrip(); });
}

// Centres on the first show only, so a window that is hidden and shown again stays where the user
// moved it.
void Form_CategoriasP::showEvent(QShowEvent *e)
{
    EditorRegistros::showEvent(e);
    if (!m_centrada) {
        m_centrada = true;
        CentrarFormulario(this);
    }
}

void Form_CategoriasP::ajustarGrid()
{
    refrescarGrid();
    DataGrid1->setColumnWidth(0, controles::tw(5000));
}

// Loads every family again, which also drops the filter of an earlier search, although the text in
// Text_Buscar stays.
void Form_CategoriasP::Llenar_datagrip()
{
    // the key travels with the name, so a delete names its family and nothing else
    rsCategorias = Ejecutar(QStringLiteral("SELECT cod_categoria, categoria FROM categoria ORDER BY categoria"));
    ajustarGrid();
}

// Runs on each change of the search box and replaces rsCategorias with the matches. It also
// records whether there was a match and its name, which mostrarEncontrada needs when Enter is
// pressed.
void Form_CategoriasP::buscar(const QString &texto)
{
    rsCategorias =
        Ejecutar(QStringLiteral("SELECT cod_categoria, categoria FROM categoria WHERE categoria LIKE ? ORDER BY categoria"),
                 {PatronLike(texto)});
    ajustarGrid();
    m_encontro = rsCategorias.RecordCount() > 0;
    m_primera = m_encontro ? rsCategorias.valorEn(0, QStringLiteral("categoria")).toString() : QString();
}

// Enter does nothing until a search has found a family with a name; otherwise the fields would be
// unlocked with nothing to show.
void Form_CategoriasP::mostrarEncontrada()
{
    if (!m_encontro || m_primera.isEmpty())
        return;
    Desbloqueo();
    Mostrar();
    Text_datos[0]->setFocus();
}

// The one place where the name is trimmed. The duplicate check, the required check and the insert
// all read it from here, so " Pan " is compared and stored as "Pan".
QString Form_CategoriasP::nombre() const { return Text_datos[0]->text().trimmed(); }

void Form_CategoriasP::mostrarFila(const Recordset &rs) { Text_datos[0]->setText(rs.texto(QStringLiteral("categoria"))); }

QVariant Form_CategoriasP::claveFila(const Recordset &rs) const { return rs.valor(QStringLiteral("cod_categoria")); }

bool Form_CategoriasP::duplicado()
{
    // the whole table, whatever the grid shows; the server compares loosely, the name must match exactly
    const QString n = nombre();
    Recordset rs = Consultar(QStringLiteral("SELECT categoria FROM categoria WHERE categoria = ?"), {n});
    // If the server returns "PAN" for "Pan", the exact comparison passes over it and goes on to
    // the next row.
    for (; !rs.eof(); rs.MoveNext())
        if (rs.texto(QStringLiteral("categoria")) == n)
            return true;
    return false;
}

QList<EditorRegistros::Requerido> Form_CategoriasP::requeridos()
{
    // a name of blanks is no name, but only an empty box turns yellow
    return {{!nombre().isEmpty(), siVacio(Text_datos[0])}};
}

void Form_CategoriasP::insertar()
{
    // A recordset that cannot be written is replaced by the full list before AddNew, so a search
    // filter is lost at this point.
    if (!rsCategorias.actualizable())
        Llenar_datagrip();
    rsCategorias.AddNew();
    rsCategorias.asignar(QStringLiteral("categoria"), nombre());
    rsCategorias.Update();
}

namespace {
qint64 productosDe(const QVariant &familia)
{
    // COUNT(*) without grouping gives one row even when no product matches, so the value is read
    // without testing for the end.
    return Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM productos WHERE cod_categoria = ?"), {familia})
        .entero(QStringLiteral("n"));
}

void avisarEnUso(const QString &nombre, qint64 productos)
{
    dialogos::mensaje(QStringLiteral("La familia «%1» no se puede eliminar: la usan %2 %3. Cámbielos de familia primero.")
                          .arg(nombre)
                          .arg(productos)
                          .arg(productos == 1 ? QStringLiteral("producto") : QStringLiteral("productos")),
                      textosEditor::TituloInformacion, dialogos::Icono::Error);
}
}

// Only a delete is checked. With products in the family the user is told how many, and false is
// returned.
bool Form_CategoriasP::comprobar(Operacion op)
{
    if (op != Operacion::Eliminar)
        return true;
    // its products would vanish from every search and inventory that lists products by family
    const qint64 usan = productosDe(claveMostrada());
    if (usan == 0)
        return true;
    avisarEnUso(Text_datos[0]->text(), usan);
    return false;
}

// The use test is part of the DELETE, so no product can slip in between a separate test and the
// removal. The key is bound twice, once for each placeholder.
qint64 Form_CategoriasP::borrar()
{
    // a product given the family since the question keeps it too
    const qint64 filas = Ejecutar(QStringLiteral("DELETE FROM categoria WHERE cod_categoria = ? AND NOT EXISTS "
                                                 "(SELECT 1 FROM productos WHERE cod_categoria = ?) LIMIT 1"),
                                  {claveMostrada(), claveMostrada()})
                             .filasAfectadas();
    // Zero rows means either that products use the family or that it is already gone. The new
    // count tells them apart, and only the first case gives the message: with 2 products it reads
    // "la usan 2 productos".
    if (filas == 0)
        if (const qint64 usan = productosDe(claveMostrada()); usan > 0)
            avisarEnUso(Text_datos[0]->text(), usan);
    return filas;
}
