/*
 * Looks up, shows and edits suppliers on top of EditorRegistros, which this class supplies with
 * the checks, SQL and field values. The entry fields and the search panel FrameReja share one
 * stacked area, and showing or hiding the panel decides which can be used. Buscar opens the panel
 * with the full list, typing narrows it, and a click on a row goes through elegir, which loads
 * that supplier and hides the panel. Fields are addressed by their index in Text_datos, so the
 * lengths, captions and column names must all keep that same order.
 */
#include "catalogue/Form_proveedores.h"
#include "core/datos/conexiones.h"
#include "core/frontera.h"
#include "core/usuarios/niveles_usuario.h"
#include "core/textos.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {
// The aliases are the names listar asks for. id_proveedor gets no visible column there, but it
// must stay in the SELECT because elegir reads it from the clicked row.
const QString kListado = QStringLiteral("SELECT id_proveedor, cod_proveedor AS ID, rif AS RIF, nombre_proveedor AS PROVEEDOR, "
                                        "telefono1 AS TELF, correo AS CORREO, direccion AS DIRECCION, telefono2 AS CEL "
                                        "FROM proveedores");
// the boxes never take more than their columns hold; the address box stops at 400 as designed
const QList<int> kLargos{9, 44, 20, 20, 400, 50, 15};
// Same order as kLargos and Text_datos; nombresDeColumnas also picks its captions from here by
// index.
const QStringList kEtiquetas{QStringLiteral("Código del Proveedor"),
                             QStringLiteral("Nombre del Proveedor"),
                             QStringLiteral("Teléfono 1"),
                             QStringLiteral("Teléfono 2"),
                             QStringLiteral("Dirección"),
                             QStringLiteral("Correo"),
                             QStringLiteral("RIF")};

EditorRegistros::Configuracion configuracionVentana()
{
    using E = EditorRegistros;
    E::Configuracion c;
    c.titulo = QStringLiteral("Control de Proveedores");
    c.navegacion = false;
    c.bloquearTras = {E::Operacion::Guardar, E::Operacion::Modificar, E::Operacion::Eliminar};
    return c;
}
}

Form_proveedores::Form_proveedores(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_proveedores"));

    auto *pila = new QStackedLayout(contenido());
    // StackAll keeps both pages visible at once, so Buscar and Atras need only show or hide the
    // panel above the fields.
    pila->setStackingMode(QStackedLayout::StackAll);

    auto *datos = new QWidget(contenido());
    auto *rejilla = new QGridLayout(datos);
    Text_datos = crearCampos(kEtiquetas, kLargos, 4, rejilla, 0, datos);
    // Field 4 is the one multi-line box, so it is reached through this pointer and not through
    // campo.
    Text_direccion = qobject_cast<QPlainTextEdit *>(Text_datos[4]);
    Text_direccion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    FrameReja = new QFrame(contenido());
    FrameReja->setObjectName(QStringLiteral("FrameReja"));
    // Without a filled background the fields underneath would show through the panel.
    FrameReja->setAutoFillBackground(true);
    auto *panel = new QGridLayout(FrameReja);
    BuscarPor = new QComboBox(FrameReja);
    BuscarPor->setObjectName(QStringLiteral("BuscarPor"));
    BuscarPor->setEditable(true);
    BuscarPor->addItems({QStringLiteral("PROVEEDOR"), QStringLiteral("RIF")});
    Text2 = new QLineEdit(FrameReja);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAlignment(Qt::AlignCenter);
    QFont negrita = Text2->font();
    negrita.setBold(true);
    Text2->setFont(negrita);
    colorearFondo(Text2, kColorFoco);
    DataGrid1 = new QTableView(FrameReja);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_modelo = new ModeloRecordset(DataGrid1);
    DataGrid1->setModel(m_modelo);
    prepararGrid(DataGrid1);
    Atras = new QToolButton(FrameReja);
    Atras->setObjectName(QStringLiteral("Atras"));
    Atras->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    panel->addWidget(new QLabel(QStringLiteral("Buscar por"), FrameReja), 0, 0);
    panel->addWidget(BuscarPor, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral(" Palabra clave"), FrameReja), 0, 2);
    panel->addWidget(Text2, 0, 3);
    panel->addWidget(Atras, 0, 4);
    panel->addWidget(DataGrid1, 1, 0, 1, 5);

    pila->addWidget(datos);
    pila->addWidget(FrameReja);
    // The first widget added is the layout's current one and would lie on top, so the panel has to
    // be raised over it.
    FrameReja->raise();
    setMinimumSize(controles::tw(11000), controles::tw(6500));

    fijarCampos(QList<QWidget *>(Text_datos.cbegin(), Text_datos.cend()));
    Bloquear_Text();

    // Runs a query at each change of the text; changing BuscarPor alone doesn't repeat the search.
    connect(Text2, &QLineEdit::textChanged, this, seguro([this](const QString &t) { buscarPorTexto(t); }));
    connect(DataGrid1, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegir(i); }));
    connect(Atras, &QToolButton::clicked, FrameReja, &QWidget::hide);
}

void Form_proveedores::showEvent(QShowEvent *e)
{
    EditorRegistros::showEvent(e);
    // Centred on the first show only, so a window the user has moved stays put when it is shown
    // again.
    if (!m_centrada) {
        m_centrada = true;
        CentrarFormulario(this);
    }
}

// Returns null for index 4, which is not a QLineEdit, and for an index out of range.
QLineEdit *Form_proveedores::campo(int i) const { return qobject_cast<QLineEdit *>(Text_datos.value(i)); }

QString Form_proveedores::texto(int i) const { return textoDe(Text_datos.at(i)); }

// The code without surrounding blanks: the form that is checked for emptiness and duplicates and
// then inserted, so " 12 " is handled as "12".
QString Form_proveedores::codigo() const { return texto(0).trimmed(); }

void Form_proveedores::listar(const Recordset &rs)
{
    QList<ModeloRecordset::Columna> columnas;
    for (const char *c : {"ID", "RIF", "PROVEEDOR", "TELF", "CORREO", "DIRECCION", "CEL"})
        columnas.append({QString::fromLatin1(c), QString::fromLatin1(c)});
    m_modelo->fijar(rs, columnas);
}

void Form_proveedores::Buscar()
{
    FrameReja->show();
    FrameReja->raise();
    listar(Consultar(kListado + QStringLiteral(" ORDER BY nombre_proveedor")));
}

// The column name comes from two fixed choices, and the typed text travels as a bound value.
// BuscarPor is editable: whatever it holds other than exactly "RIF" searches by name.
void Form_proveedores::buscarPorTexto(const QString &t)
{
    const QString columna =
        BuscarPor->currentText() == QLatin1String("RIF") ? QStringLiteral("rif") : QStringLiteral("nombre_proveedor");
    listar(Consultar(kListado + QStringLiteral(" WHERE ") + columna + QStringLiteral(" LIKE ? ORDER BY nombre_proveedor"),
                     {PatronLike(t)}));
}

// Reads the whole row again by its key, since the list carries only some columns under aliases.
// The fields are cleared first; if the supplier was deleted after the list was read, they stay
// empty and the panel stays open for another choice.
void Form_proveedores::elegir(const QModelIndex &indice)
{
    if (!indice.isValid())
        return;
    Limpiar();
    // the row's own key: codes are not unique in the table
    m_proveedor = Consultar(QStringLiteral("SELECT * FROM proveedores WHERE id_proveedor = ?"),
                            {m_modelo->valor(indice.row(), QStringLiteral("id_proveedor"))});
    if (m_proveedor.eof())
        return;
    mostrarFila(m_proveedor);
    // Records which supplier is on screen; actualizar and borrar work on claveMostrada, not on the
    // code in the box.
    fijarMostrado(claveFila(m_proveedor), m_proveedor);
    Botones_Libres();
    Desbloqueo();
    FrameReja->hide();
}

// The column at position i fills field i. Index 4 must be handled apart, because campo(4) is null.
void Form_proveedores::mostrarFila(const Recordset &rs)
{
    const char *const columnas[7] = {"cod_proveedor", "nombre_proveedor", "telefono1", "telefono2", "direccion", "correo", "rif"};
    for (int i = 0; i < 7; ++i) {
        const QString v = rs.texto(QString::fromLatin1(columnas[i]));
        if (i == 4)
            Text_direccion->setPlainText(v);
        else
            campo(i)->setText(v);
    }
}

QVariant Form_proveedores::claveFila(const Recordset &rs) const { return rs.valor(QStringLiteral("id_proveedor")); }

void Form_proveedores::Nuevo()
{
    EditorRegistros::Nuevo();
    // The panel would otherwise go on covering the fields to be filled in.
    FrameReja->hide();
}

// The permission check applies to every operation, the rest only to Guardar. The first failed
// check shows its message and ends the sequence: empty code, then repeated name, then repeated
// code.
bool Form_proveedores::comprobar(Operacion op)
{
    if (!nivelesUsuario::permitirCambios())
        return false;
    if (op != Operacion::Guardar)
        return true;
    const auto negar = [](const QString &m) {
        dialogos::mensaje(m, kTituloVerificar, dialogos::Icono::Error);
        return false;
    };
    if (codigo().isEmpty())
        return negar(kCodigoVacio);
    if (!Consultar(QStringLiteral("SELECT id_proveedor FROM proveedores WHERE nombre_proveedor = ?"), {texto(1)}).eof())
        return negar(kNombreRepetido);
    if (!Consultar(QStringLiteral("SELECT id_proveedor FROM proveedores WHERE cod_proveedor = ?"), {codigo()}).eof())
        return negar(kCodigoRepetido);
    return true;
}

QList<EditorRegistros::Requerido> Form_proveedores::requeridos()
{
    // A code made only of blanks counts as empty here, since codigo trims it.
    return {{!codigo().isEmpty(), siVacio(Text_datos[0])}, {!texto(1).isEmpty(), siVacio(Text_datos[1])}};
}

void Form_proveedores::insertar()
{
    Ejecutar(
        QStringLiteral("INSERT INTO proveedores (cod_proveedor, nombre_proveedor, telefono1, telefono2, direccion, correo, rif) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {codigo(), texto(1), texto(2), texto(3), texto(4), texto(5), texto(6)});
}

// Keyed by column name, with the same six columns that nombresDeColumnas captions. cod_proveedor
// is left out, so a code retyped over a shown supplier isn't among the values.
QVariantMap Form_proveedores::valoresEnPantalla() const
{
    return {{QStringLiteral("nombre_proveedor"), texto(1)}, {QStringLiteral("telefono1"), texto(2)},
            {QStringLiteral("telefono2"), texto(3)},        {QStringLiteral("direccion"), texto(4)},
            {QStringLiteral("correo"), texto(5)},           {QStringLiteral("rif"), texto(6)}};
}

qint64 Form_proveedores::actualizar()
{
    // the supplier shown, whatever code was typed over it since: the code itself never changes
    return actualizarCambiados(QStringLiteral("proveedores"), QStringLiteral("id_proveedor"), claveMostrada());
}

// Returns the number of rows deleted, 0 when the supplier is already gone.
qint64 Form_proveedores::borrar()
{
    return Ejecutar(QStringLiteral("DELETE FROM proveedores WHERE id_proveedor = ? LIMIT 1"), {claveMostrada()}).filasAfectadas();
}

QHash<QString, QString> Form_proveedores::nombresDeColumnas() const
{
    return {{QStringLiteral("nombre_proveedor"), kEtiquetas.at(1)}, {QStringLiteral("telefono1"), kEtiquetas.at(2)},
            {QStringLiteral("telefono2"), kEtiquetas.at(3)},        {QStringLiteral("direccion"), kEtiquetas.at(4)},
            {QStringLiteral("correo"), kEtiquetas.at(5)},           {QStringLiteral("rif"), kEtiquetas.at(6)}};
}
