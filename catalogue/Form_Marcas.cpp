/*
 * Lists, searches, adds and deletes brands in a small fixed-size window built on EditorRegistros.
 * Listing, searching and picking each replace m_marcas, the set the base navigates; a listing or
 * search also goes to the grid through listar, while a pick, or Enter in the search box, narrows
 * the set to one brand and leaves the grid as it is. buscar leaves the first hit's code in
 * m_primera for mostrarEncontrada to open.
 */
#include "catalogue/Form_Marcas.h"
#include "core/datos/conexiones.h"
#include "core/frontera.h"
#include "core/usuarios/niveles_usuario.h"
#include "core/textos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {
// &H00F5E83A&
const QColor kColorBuscar = QColor(0x3A, 0xE8, 0xF5);
constexpr int kLargoMarca = 45;
// Both keys are needed: id_m identifies the row for the editor and for the DELETE, id_marca is the
// code that picks and searches look up. Callers append their own clause, which must begin with a
// space.
const QString kColumnas = QStringLiteral("SELECT id_m, id_marca, marca FROM marcas");

EditorRegistros::Configuracion configuracionVentana()
{
    using E = EditorRegistros;
    E::Configuracion c;
    c.titulo = QStringLiteral("Marcas");
    c.variante = E::Variante::Seis;
    c.bloquearTras = {E::Operacion::Guardar, E::Operacion::Modificar, E::Operacion::Eliminar};
    c.falloGuardar = {Form_Marcas::kFalloGuardar, textosEditor::TituloInformacion, dialogos::Icono::Error};
    return c;
}
}

Form_Marcas::Form_Marcas(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_Marcas"));

    Text_datos = crearArreglo<QLineEdit>(QStringLiteral("Text_datos"), 1, contenido());
    Text_datos[0]->setMaxLength(kLargoMarca);
    Text_Buscar = new QLineEdit(contenido());
    Text_Buscar->setObjectName(QStringLiteral("Text_Buscar"));
    colorearFondo(Text_Buscar, kColorBuscar);
    DataGrid1 = new QTableView(contenido());
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_modelo = new ModeloRecordset(DataGrid1);
    DataGrid1->setModel(m_modelo);
    prepararGrid(DataGrid1);
    DataGrid1->setMinimumWidth(controles::tw(5000) + 60);

    auto *rejilla = new QGridLayout(contenido());
    rejilla->addWidget(new QLabel(QStringLiteral("MARCAS"), contenido()), 0, 0);
    rejilla->addWidget(barraNavegacion(), 0, 1, Qt::AlignRight);
    rejilla->addWidget(Text_datos[0], 1, 0, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Buscar"), contenido()), 2, 0, 1, 2);
    rejilla->addWidget(Text_Buscar, 3, 0, 1, 2);
    rejilla->addWidget(DataGrid1, 4, 0, 1, 2);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    fijarCampos({Text_datos[0]});
    // The base gets the address of m_marcas, so later queries must assign into that same object,
    // as listar and marcaPorCodigo do.
    fijarNavegacion(&m_marcas);
    // Enter and Backspace do nothing in the brand field
    filtroCampos()->fijarAvanceConEnter(false);

    connect(Text_Buscar, &QLineEdit::textChanged, this, seguro([this](const QString &t) { buscar(t); }));
    connect(Text_Buscar, &QLineEdit::returnPressed, this, seguro([this] { mostrarEncontrada(); }));
    connect(DataGrid1, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegir(i); }));

    protegido([this] { Llenar_datagrip(); });
    Desbloqueo();
    Limpiar();
}

void Form_Marcas::showEvent(QShowEvent *e)
{
    EditorRegistros::showEvent(e);
    // Centring happens at the first show alone, so a window hidden and shown again is not moved
    // back to the middle.
    if (!m_centrada) {
        m_centrada = true;
        CentrarFormulario(this);
    }
}

void Form_Marcas::listar(const Recordset &rs)
{
    m_marcas = rs;
    // The code column is in the model so that elegir can read it by row; the lines below keep it
    // out of sight.
    m_modelo->fijar(m_marcas, {{QStringLiteral("id_marca"), QString()}, {QStringLiteral("marca"), QStringLiteral(" MARCA ")}});
    DataGrid1->setColumnWidth(0, 0);
    DataGrid1->setColumnHidden(0, true);
    DataGrid1->setColumnWidth(1, controles::tw(5000));
}

void Form_Marcas::Llenar_datagrip() { listar(Ejecutar(kColumnas + QStringLiteral(" ORDER BY marca"))); }

void Form_Marcas::buscar(const QString &texto)
{
    listar(Ejecutar(kColumnas + QStringLiteral(" WHERE marca LIKE ? ORDER BY marca"), {PatronLike(texto)}));
    // A null m_primera means the search found nothing, and mostrarEncontrada then does nothing.
    // Results are ordered by name, so the first hit is the alphabetically first match.
    m_primera = m_marcas.RecordCount() > 0 ? m_marcas.valorEn(0, QStringLiteral("id_marca")) : QVariant();
}

void Form_Marcas::marcaPorCodigo(const QVariant &idMarca)
{
    m_marcas = Ejecutar(kColumnas + QStringLiteral(" WHERE id_marca = ?"), {idMarca});
}

void Form_Marcas::mostrarEncontrada()
{
    if (m_primera.isNull())
        return;
    // The set is narrowed before Mostrar puts it in the field, and the focus comes last, once
    // Desbloqueo has opened the field for typing.
    marcaPorCodigo(m_primera);
    Desbloqueo();
    Mostrar();
    Text_datos[0]->setFocus();
}

void Form_Marcas::elegir(const QModelIndex &indice)
{
    if (!indice.isValid())
        return;
    // the grid keeps showing its list; the brand set becomes the picked brand alone
    marcaPorCodigo(m_modelo->valor(indice.row(), QStringLiteral("id_marca")));
    // The set is empty when the brand was deleted after the grid was filled; the field and the
    // shown key then stay as they were.
    if (!m_marcas.eof()) {
        Text_datos[0]->setText(m_marcas.texto(QStringLiteral("marca")));
        fijarMostrado(claveFila(m_marcas));
    }
    Botones_Libres();
}

void Form_Marcas::mostrarFila(const Recordset &rs) { Text_datos[0]->setText(rs.texto(QStringLiteral("marca"))); }

QVariant Form_Marcas::claveFila(const Recordset &rs) const { return rs.valor(QStringLiteral("id_m")); }

// The operation makes no difference: one permission covers them all.
bool Form_Marcas::comprobar(Operacion op) { return nivelesUsuario::permitirCambios(); }

QList<EditorRegistros::Requerido> Form_Marcas::requeridos()
{
    return {{!Text_datos[0]->text().isEmpty(), siVacio(Text_datos[0])}};
}

void Form_Marcas::insertar()
{
    // Products name their brand by id_marca, so a new brand takes the next code. The lock keeps two
    // terminals from reading the same greatest code before either has written its brand.
    BloqueoServidor bloqueo(QStringLiteral("marcas_id_marca"));
    // With no brands MAX gives NULL, COALESCE turns it into -1 and the first code is 0; with 7 as
    // the greatest code the next is 8. Gaps left by deleted brands below the greatest are not
    // filled.
    const Recordset r = Consultar(QStringLiteral("SELECT COALESCE(MAX(id_marca), -1) + 1 AS siguiente FROM marcas"));
    Ejecutar(QStringLiteral("INSERT INTO marcas (marca, id_marca) VALUES (?, ?)"),
             {Text_datos[0]->text(), r.entero(QStringLiteral("siguiente"))});
}

qint64 Form_Marcas::borrar()
{
    // The count returned is 0 when the row was already gone.
    return Ejecutar(QStringLiteral("DELETE FROM marcas WHERE id_m = ? LIMIT 1"), {claveMostrada()}).filasAfectadas();
}
