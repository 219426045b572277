/*
 * Edits raw materials one at a time on the "DATOS" tab and searches them by description on
 * "LISTA". The navigation and the list's pick share one cursor, rsProductosFabrica: picking a row
 * moves it to that code and then shows the record. When saving or modifying, comprobar reads the
 * boxes into m_valores, which the duplicate test, the required-field test and the writes then use,
 * so it has to run before them. Inserts and deletes go through the recordset, while a modification
 * is written as an edit by id that adds the stock difference instead of overwriting the stock.
 */
#include "catalogue/Form_ProductosFabrica.h"
#include "catalogue/precios_producto.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "core/datos/tablas.h"
#include "core/dialogos.h"
#include "core/datos/cambios.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/usuarios/niveles_usuario.h"
#include "core/textos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// the boxes hold what the columns hold
const QList<int> kLargos{20, 100, 255, 30, 30, 30, 30};
// Positions match Text_datos and kLargos: 0 code, 1 name, 2 description, 3 cost, 4 stock, 5
// minimum, 6 final cost. The code addresses the boxes by these numbers, so inserting or reordering
// an entry means changing every index below.
const QStringList kEtiquetas{QStringLiteral("Código del Producto"),
                             QStringLiteral("Nombre de Producto"),
                             QStringLiteral("Descripción"),
                             QStringLiteral("Costo"),
                             QStringLiteral("Cantidad"),
                             QStringLiteral("Cantidad Mínima"),
                             QStringLiteral("Costo Final")};
// Ends before any WHERE so that buscar can put its condition between this text and kOrden. Both
// the search and the order go by the description, though the grid shows the name.
const QString kListado = QStringLiteral("SELECT p.cod_productof, p.nombre, p.costo, p.cantidad FROM productos_fabrica p");
const QString kOrden = QStringLiteral(" ORDER BY p.descripcion ASC");

// A free function because it runs in the constructor's initializer list, before the base exists,
// so it cannot touch the window's members.
EditorRegistros::Configuracion configuracionVentana()
{
    using E = EditorRegistros;
    E::Configuracion c;
    c.titulo = QStringLiteral("Materia Prima");
    c.maximizada = true;
    c.bloquearTras = {E::Operacion::Guardar, E::Operacion::Modificar, E::Operacion::Eliminar};
    c.preguntaBuscar = QStringLiteral("INGRESE EL CODIGO DEL PRODUCTO");
    c.tituloBuscar = QStringLiteral("PRODUCTOS");
    c.columnaBuscar = QStringLiteral("cod_productof");
    c.noEncontrado = Form_ProductosFabrica::kNoEncontrado;
    c.tituloNoEncontrado = QStringLiteral("Productos");
    c.duplicado = {Form_ProductosFabrica::kDuplicado, textosEditor::TituloInformacion, dialogos::Icono::Error};
    c.falloModificar = {Form_ProductosFabrica::kFalloModificar, QStringLiteral("INFORMACION DEL SISTEMA"),
                        dialogos::Icono::Informacion};
    return c;
}

// A cost box: a number or the operation fails.
double costo(const QString &t)
{
    // The exception is what calcularCostoFinal catches to leave the final cost alone.
    const std::optional<double> v = LeerNumeroEstricto(t);
    if (!v)
        throw std::runtime_error("costo no numérico");
    return *v;
}

// A cost box when the row is stored: empty fails the operation as above; a text that does not read
// whole as a cost is refused naming the box.
std::optional<double> costoGuardado(QLineEdit *caja, const QString &nombre)
{
    // Two kinds of failure reach the caller: an empty box throws, while a refused text or a
    // negative number comes back as no value, which leer must test before using it.
    if (caja->text().trimmed().isEmpty())
        throw std::runtime_error("costo vacío");
    return LeerCaja(caja, nombre, rango::NoNegativo);
}
}

// Builds both tabs, hands the boxes and the cursor to the editor base, connects the signals and
// only then loads data, since filling the list needs the model and grid made here.
Form_ProductosFabrica::Form_ProductosFabrica(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_ProductosFabrica"));

    SSTab1 = new QTabWidget(contenido());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *marco = new QVBoxLayout(contenido());
    marco->addWidget(SSTab1);

    auto *datos = new QWidget(SSTab1);
    auto *rejilla = new QGridLayout(datos);
    rejilla->addWidget(barraNavegacion(), 0, 1, Qt::AlignRight);
    Text_datos = crearCampos(kEtiquetas, kLargos, 2, rejilla, 1, datos);
    // Box 2 is the multi-line one, so it is kept under its own typed pointer; campo(2) gives null.
    Text_descripcion = qobject_cast<QPlainTextEdit *>(Text_datos[2]);
    Combo_exento = new QComboBox(datos);
    Combo_exento->setObjectName(QStringLiteral("Combo_exento"));
    Combo_exento->setEditable(true);
    Combo_exento->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
    // An editable combo is what has a line edit: before setEditable(true), lineEdit() would be
    // null. Two characters are enough for SI or NO.
    Combo_exento->lineEdit()->setMaxLength(2);
    Combo_exento->setCurrentIndex(0);
    // Row 0 holds the navigation bar and the seven boxes start at row 1, so this pair takes row 8
    // and row 9 absorbs the spare height.
    rejilla->addWidget(new QLabel(QStringLiteral("Exento de iva"), datos), 8, 0);
    rejilla->addWidget(Combo_exento, 8, 1);
    rejilla->setRowStretch(9, 1);
    rejilla->setColumnStretch(2, 1);
    SSTab1->addTab(datos, QStringLiteral("DATOS"));

    auto *lista = new QWidget(SSTab1);
    auto *columna = new QVBoxLayout(lista);
    Text_Busqueda = new QLineEdit(lista);
    Text_Busqueda->setObjectName(QStringLiteral("Text_Busqueda"));
    Text_Busqueda->setAlignment(Qt::AlignCenter);
    QFont negrita = Text_Busqueda->font();
    negrita.setBold(true);
    Text_Busqueda->setFont(negrita);
    auto *focoBusqueda = new FiltroCampos(this);
    focoBusqueda->agregar(Text_Busqueda);
    DataGrid1 = new QTableView(lista);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    m_modelo = new ModeloRecordset(DataGrid1);
    DataGrid1->setModel(m_modelo);
    prepararGrid(DataGrid1);
    Command2 = new QPushButton(QStringLiteral("Imprimir Inventario Total"), lista);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setEnabled(false);
    columna->addWidget(new QLabel(QStringLiteral("Busqueda"), lista));
    columna->addWidget(Text_Busqueda);
    columna->addWidget(DataGrid1, 1);
    columna->addWidget(Command2, 0, Qt::AlignLeft);
    SSTab1->addTab(lista, QStringLiteral("LISTA"));

    QList<QWidget *> campos(Text_datos.cbegin(), Text_datos.cend());
    fijarCampos(campos);
    fijarNavegacion(&rsProductosFabrica);
    // Index 2 is skipped because campo gives null for the multi-line box; it is disabled
    // separately below.
    for (int i = 0; i < 7; ++i)
        if (i != 2)
            campo(i)->setEnabled(false);
    Text_descripcion->setEnabled(false);

    // the name is the description until one is written
    connect(campo(1), &QLineEdit::textChanged, this, [this](const QString &t) { Text_descripcion->setPlainText(t); });
    // The index is the box's position in Text_datos; Enter in box 3, the cost, refreshes the final
    // cost in box 6.
    connect(filtroCampos(), &FiltroCampos::enter, this, seguro([this](int i) {
                if (i == 3)
                    calcularCostoFinal();
            }));
    connect(Text_Busqueda, &QLineEdit::textChanged, this, [this](const QString &t) {
        // a search the server refuses leaves the list as it was
        try {
            buscar(t);
        } catch (const std::exception &) {
        }
    });
    connect(DataGrid1, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegir(i); }));

    protegido([this] {
        AbrirConfiguracion();
        AbrirProductosFabrica();
        rsProductosFabrica.MoveFirst();
        Llenar_Datagrid();
    });
}

// Null for index 2, which is no QLineEdit, and for an index out of range, so callers must pass one
// of the single-line boxes.
QLineEdit *Form_ProductosFabrica::campo(int i) const { return qobject_cast<QLineEdit *>(Text_datos.value(i)); }

// Unlike campo, this also serves box 2, but the index must be within Text_datos.
QString Form_ProductosFabrica::texto(int i) const { return textoDe(Text_datos.at(i)); }

// Adds the tax only when dinero::Gravado accepts the combo's text. With a cost of 100 and a tax of
// 16 the result is 116; otherwise it stays 100.
double Form_ProductosFabrica::costoFinal(double c, const QString &exento, double porIva)
{
    return dinero::Gravado(exento) ? c + dinero::Iva(c, porIva) : c;
}

void Form_ProductosFabrica::calcularCostoFinal()
{
    // a cost that is no number leaves the final cost as it was
    try {
        campo(6)->setText(
            precios::TextoNumero(costoFinal(costo(texto(3)), Combo_exento->currentText(), LeerConfiguracion().porIva)));
    } catch (const std::runtime_error &) {
    }
}

// The combo is not among the boxes given to fijarCampos, so it has to be unlocked here and locked
// in Bloquear_Text by hand.
void Form_ProductosFabrica::Desbloqueo()
{
    EditorRegistros::Desbloqueo();
    Combo_exento->setEnabled(true);
}

void Form_ProductosFabrica::Bloquear_Text()
{
    EditorRegistros::Bloquear_Text();
    Combo_exento->setEnabled(false);
}

void Form_ProductosFabrica::Nuevo()
{
    EditorRegistros::Nuevo();
    // A new record starts with a cost of 0 because leer throws on an empty cost box.
    campo(3)->setText(QStringLiteral("0"));
}

// Reads the boxes into one Valores, or gives none as soon as a box is refused, so no half-read
// record goes on. An empty cost throws instead. The flag chooses the final cost: the one typed in
// box 6, or one worked out from the cost, the exemption and the configured rate.
std::optional<Form_ProductosFabrica::Valores> Form_ProductosFabrica::leer(bool costoFinalDelCampo)
{
    Valores v;
    // Only the code is trimmed: " A1 " becomes "A1", the form that duplicado compares and insertar
    // stores.
    v.codigo = texto(0).trimmed();
    v.nombre = texto(1);
    v.descripcion = texto(2);
    const std::optional<double> c = costoGuardado(campo(3), kEtiquetas[3]);
    if (!c)
        return std::nullopt;
    v.costo = *c;
    // the stock and its minimum read whole, typed or pasted; nothing typed is none
    const std::optional<double> q = LeerCaja(campo(4), kEtiquetas[4], rango::NoNegativo);
    if (!q)
        return std::nullopt;
    v.cantidad = *q;
    const std::optional<double> m = LeerCaja(campo(5), kEtiquetas[5], rango::NoNegativo);
    if (!m)
        return std::nullopt;
    v.minimo = *m;
    v.exento = Combo_exento->currentText();
    if (costoFinalDelCampo) {
        const std::optional<double> f = costoGuardado(campo(6), kEtiquetas[6]);
        if (!f)
            return std::nullopt;
        v.costof = *f;
    } else {
        // A new record ignores whatever box 6 shows, so its final cost agrees with the cost being
        // saved even if Enter was not pressed in the cost box.
        v.costof = costoFinal(v.costo, v.exento, LeerConfiguracion().porIva);
    }
    return v;
}

// The permission is asked first, before any box is read. For a new record or a change it also
// fills m_valores; a deletion skips the reading, so an unreadable box does not stop it.
bool Form_ProductosFabrica::comprobar(Operacion op)
{
    if (!nivelesUsuario::permitirCambios())
        return false;
    if (op != Operacion::Eliminar) {
        // Modificar keeps the final cost the user typed; saving a new record works it out.
        const std::optional<Valores> v = leer(op == Operacion::Modificar);
        if (!v)
            return false;
        m_valores = *v;
    }
    return true;
}

bool Form_ProductosFabrica::duplicado()
{
    // the table as it is now, not as it was when the window opened: another window may have stored
    // the code since; the server compares loosely, the code must match exactly
    const Recordset r =
        Consultar(QStringLiteral("SELECT cod_productof FROM productos_fabrica WHERE cod_productof = ?"), {m_valores.codigo});
    // Walks a copy because r is const and MoveNext moves the cursor. If the server also returns
    // "ab1" for "AB1", that row is passed over and the code still counts as free.
    for (Recordset f = r; !f.eof(); f.MoveNext())
        if (f.texto(QStringLiteral("cod_productof")) == m_valores.codigo)
            return true;
    return false;
}

// Works on m_valores, so comprobar must have filled it. One entry carries the verdict on code and
// name; if it fails, four more follow for boxes 0 to 3, each built from the box by siVacio.
QList<EditorRegistros::Requerido> Form_ProductosFabrica::requeridos()
{
    const bool llenos = !m_valores.codigo.isEmpty() && !m_valores.nombre.isEmpty();
    QList<Requerido> r{{llenos, nullptr}};
    if (!llenos)
        for (int i = 0; i < 4; ++i)
            r.append({false, siVacio(Text_datos[i])});
    return r;
}

void Form_ProductosFabrica::insertar()
{
    // One code, one raw material: the test above and the insert run under one server lock, so two
    // windows saving the same code at once cannot both find it free.
    BloqueoServidor bloqueo(QStringLiteral("productos_fabrica_codigo"));
    // Asked again although the editor has its own duplicate check, because only this answer is
    // obtained under the lock. The throw leaves before AddNew, so no half-made row remains in the
    // recordset.
    if (duplicado())
        throw std::runtime_error("código repetido");
    Recordset &rs = rsProductosFabrica;
    if (!rs.abierto())
        AbrirProductosFabrica();
    rs.AddNew();
    rs.asignar(QStringLiteral("cod_productof"), m_valores.codigo);
    // Runs while bloqueo is still in scope, so the Update that stores the row happens before the
    // lock is released.
    escribir(rs);
}

// Fills every column but the code and stores the row. The caller must already have the recordset
// on the row to write, as insertar does with AddNew.
void Form_ProductosFabrica::escribir(Recordset &rs)
{
    rs.asignar(QStringLiteral("nombre"), m_valores.nombre);
    rs.asignar(QStringLiteral("descripcion"), m_valores.descripcion);
    rs.asignar(QStringLiteral("costo"), m_valores.costo);
    rs.asignar(QStringLiteral("cantidad"), m_valores.cantidad);
    rs.asignar(QStringLiteral("cantidad_min"), m_valores.minimo);
    rs.asignar(QStringLiteral("exento"), m_valores.exento);
    rs.asignar(QStringLiteral("costof"), m_valores.costof);
    rs.Update();
}

// Puts the shared cursor on the record on screen, found by its id, since the cursor may stand
// elsewhere. Gives false when nothing is shown, the recordset is closed or the id is not in it;
// callers must not touch the current row then.
bool Form_ProductosFabrica::irAlMostrado()
{
    Recordset &rs = rsProductosFabrica;
    if (!hayRegistroMostrado() || !rs.abierto())
        return false;
    for (int i = 0; i < rs.RecordCount(); ++i)
        if (rs.valorEn(i, QStringLiteral("id_productof")) == claveMostrada()) {
            rs.irA(i);
            return true;
        }
    return false;
}

// The code is left out because a modification never writes it. The keys must stay the same as in
// valoresEnPantalla, so that each new value is compared with its shown one.
QVariantMap Form_ProductosFabrica::columnas(const Valores &v)
{
    return {{QStringLiteral("nombre"), v.nombre},       {QStringLiteral("descripcion"), v.descripcion},
            {QStringLiteral("costo"), v.costo},         {QStringLiteral("cantidad"), v.cantidad},
            {QStringLiteral("cantidad_min"), v.minimo}, {QStringLiteral("exento"), v.exento},
            {QStringLiteral("costof"), v.costof}};
}

QVariantMap Form_ProductosFabrica::valoresEnPantalla() const
{
    // the boxes read as Modificar reads them, without its messages (a box that is no number reads as none)
    const auto numero = [this](int i) {
        const std::optional<double> n = LeerNumeroEstricto(campo(i)->text());
        return n ? QVariant(*n) : QVariant();
    };
    // Taken from the boxes, not from the stored row, because the boxes show formatted numbers: a
    // cost rounded for display would otherwise look like a change the user never made.
    return {{QStringLiteral("nombre"), campo(1)->text()}, {QStringLiteral("descripcion"), Text_descripcion->toPlainText()},
            {QStringLiteral("costo"), numero(3)},         {QStringLiteral("cantidad"), numero(4)},
            {QStringLiteral("cantidad_min"), numero(5)},  {QStringLiteral("exento"), Combo_exento->currentText()},
            {QStringLiteral("costof"), numero(6)}};
}

qint64 Form_ProductosFabrica::actualizar()
{
    // The code of a stored raw material never changes. Only what this user changed is written, so that
    // another user's change to the rest stays; the stock moves by the change typed, so that what a
    // production used meanwhile stays used.
    m_avisoExistencia.clear();
    if (!hayRegistroMostrado())
        return 0;
    const QVariant id = claveMostrada();
    EdicionRegistro e = edicion(QStringLiteral("productos_fabrica"), QStringLiteral("id_productof"), id);
    e.ahora = columnas(m_valores);
    // Left among the plain values, the stock would be written as an absolute figure and undo
    // movements made meanwhile; it travels in e.sumar instead.
    e.ahora.remove(QStringLiteral("cantidad"));
    const QVariant mostrada = valoresMostrados().value(QStringLiteral("cantidad"));
    // Shown 10 and typed 12 gives +2. If the shown stock did not read as a number there is nothing
    // to subtract from, and the stock is not moved.
    const double cambio = mostrada.isValid() ? m_valores.cantidad - mostrada.toDouble() : 0;
    // Half a thousandth: a smaller difference vanishes at the three decimals used in the message
    // and comes from floating-point arithmetic, not from typing.
    if (std::abs(cambio) >= 0.0005)
        e.sumar.insert(QStringLiteral("cantidad"), cambio);
    const qint64 filas = escribirEdicion(e);
    if (filas > 0 && std::abs(cambio) >= 0.0005) {
        // Read back because the result depends on what others did. With 10 shown, 12 typed and 3
        // used meanwhile, the stored 7 becomes 9, not 12, and the user is told why.
        const double guardada = Consultar(QStringLiteral("SELECT cantidad FROM productos_fabrica WHERE id_productof = ?"), {id})
                                    .numero(QStringLiteral("cantidad"));
        if (std::abs(guardada - m_valores.cantidad) >= 0.0005)
            m_avisoExistencia =
                QString::fromUtf8("Cantidad: se guardó %1, no %2. Mientras la materia prima estaba en pantalla "
                                  "(con %3), otra caja la movió; su cambio de %4 se sumó a lo que había, para "
                                  "no devolver lo usado.")
                    .arg(FormatoNumero(guardada, 3), FormatoNumero(m_valores.cantidad, 3), FormatoNumero(mostrada.toDouble(), 3),
                         (cambio > 0 ? QStringLiteral("+") : QString()) + FormatoNumero(cambio, 3));
    }
    // The edit did not go through this recordset, so it is opened again to take in the new values.
    if (rsProductosFabrica.abierto())
        AbrirProductosFabrica();
    return filas;
}

// Shows the stock notice that actualizar left, once the operation is over, and clears it so that
// it appears once.
void Form_ProductosFabrica::alTerminar(Operacion op)
{
    if (op == Operacion::Modificar && !m_avisoExistencia.isEmpty()) {
        dialogos::mensaje(m_avisoExistencia, QStringLiteral("Cantidad"), dialogos::Icono::Advertencia);
        m_avisoExistencia.clear();
    }
}

qint64 Form_ProductosFabrica::borrar()
{
    // Delete acts on the current row, so the cursor must first be on the record shown; otherwise
    // another raw material would go. Without a match nothing is deleted and 0 is returned.
    if (!irAlMostrado())
        return 0;
    rsProductosFabrica.Delete();
    return 1;
}

void Form_ProductosFabrica::mostrarFila(const Recordset &rs)
{
    campo(0)->setText(rs.texto(QStringLiteral("cod_productof")));
    campo(1)->setText(rs.texto(QStringLiteral("nombre")));
    // Must come after the name: setting box 1 fires textChanged, which copies the name into the
    // description and would overwrite the stored text if this were done first.
    Text_descripcion->setPlainText(rs.texto(QStringLiteral("descripcion")));
    campo(3)->setText(FormatoMonto(rs.numero(QStringLiteral("costo"))));
    campo(4)->setText(precios::TextoNumero(rs.numero(QStringLiteral("cantidad"))));
    campo(5)->setText(precios::TextoNumero(rs.numero(QStringLiteral("cantidad_min"))));
    Combo_exento->setCurrentText(rs.texto(QStringLiteral("exento")));
    campo(6)->setText(FormatoMonto(rs.numero(QStringLiteral("costof"))));
}

// The id, not the code, identifies the record; irAlMostrado and actualizar look it up by this same
// column.
QVariant Form_ProductosFabrica::claveFila(const Recordset &rs) const { return rs.valor(QStringLiteral("id_productof")); }

// ---- "LISTA"

void Form_ProductosFabrica::listar(const Recordset &rs)
{
    const auto derecha = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo->fijar(rs,
                    {{QStringLiteral("cod_productof"), QStringLiteral(" CODIGO ")},
                     {QStringLiteral("nombre"), QStringLiteral(" PRODUCTO ")},
                     {QStringLiteral("costo"), QStringLiteral(" COSTO "), formatoMontoGrid, derecha},
                     {QStringLiteral("cantidad"), QStringLiteral(" CANT"),
                      [](const QVariant &v) { return precios::TextoNumero(v.toDouble()); }, derecha}});
    // One width per column, in the order given to fijar above; adding a column means extending
    // this array and the loop.
    const int anchos[4] = {1500, 5400, 1200, 1000};
    for (int i = 0; i < 4; ++i)
        DataGrid1->setColumnWidth(i, controles::tw(anchos[i]));
}

void Form_ProductosFabrica::Llenar_Datagrid() { listar(Consultar(kListado + kOrden)); }

void Form_ProductosFabrica::buscar(const QString &t)
{
    // "like upper(...)" finds an upper-case description from a lower-case text whatever the collation
    const QString patron = PatronLike(t);
    // The pattern is passed twice, once for each placeholder. The parentheses keep the OR together
    // should another condition be added.
    listar(Consultar(kListado + QStringLiteral(" WHERE (p.descripcion LIKE ? OR p.descripcion LIKE UPPER(?))") + kOrden,
                     {patron, patron}));
}

// Looks for the clicked row's code in the shared recordset, since the grid has its own query and
// its row numbers do not match the cursor. The list may hold a code the recordset lacks, as when
// another window stored it after this one opened; then the cursor returns to the first row and a
// message says so.
void Form_ProductosFabrica::elegir(const QModelIndex &indice)
{
    Recordset &rs = rsProductosFabrica;
    if (!indice.isValid() || !rs.abierto() || rs.RecordCount() == 0)
        return;
    const QString codigo = m_modelo->valor(indice.row(), QStringLiteral("cod_productof")).toString();
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        if (rs.texto(QStringLiteral("cod_productof")) == codigo) {
            Botones_Libres();
            Desbloqueo();
            // Called while the cursor stands on the match, because leaving the loop later would
            // lose that position.
            Mostrar();
            // The tab changes before the focus is set, so that the code box is visible when it
            // receives it.
            SSTab1->setCurrentIndex(0);
            Text_datos[0]->setFocus();
            return;
        }
    }
    rs.MoveFirst();
    dialogos::mensaje(kNoExiste, {}, dialogos::Icono::Informacion);
}

// Gives the same seven columns as columnas the names the user sees on screen. The exemption is
// written out because its combo has no entry in kEtiquetas.
QHash<QString, QString> Form_ProductosFabrica::nombresDeColumnas() const
{
    return {{QStringLiteral("nombre"), kEtiquetas.at(1)},       {QStringLiteral("descripcion"), kEtiquetas.at(2)},
            {QStringLiteral("costo"), kEtiquetas.at(3)},        {QStringLiteral("cantidad"), kEtiquetas.at(4)},
            {QStringLiteral("cantidad_min"), kEtiquetas.at(5)}, {QStringLiteral("exento"), QStringLiteral("Exento de iva")},
            {QStringLiteral("costof"), kEtiquetas.at(6)}};
}
