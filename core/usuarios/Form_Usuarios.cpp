/*
 * Runs the window that lists, creates, changes and deletes users on top of the generic record
 * editor. The base editor drives the work through the overrides here: checks first, then a write,
 * then alTerminar. Picking a row in the grid reads that user again into rsUsuarios, the recordset
 * the navigation also walks, and shows it. Writes go through stored procedures that receive the
 * session token and answer with a result word, which respuesta turns into a row count or an
 * exception. The level rules are tested here for a prompt message and again by the database.
 */
#include "core/usuarios/Form_Usuarios.h"
#include "core/selector_fecha.h"
#include "core/controles.h"
#include "core/cifrado.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/datos/tablas.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/usuarios/niveles_usuario.h"
#include "core/textos.h"
#include "core/ventanas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Serves both to parse the stored fecha_ingreso and to write dates back, so the two directions
// cannot drift apart.
const QString kFormatoFecha = QStringLiteral("yyyy-MM-dd");

// A free function because its result goes to the base class constructor, before any part of this
// window exists.
EditorRegistros::Configuracion configuracionVentana()
{
    using E = EditorRegistros;
    E::Configuracion c;
    c.titulo = QStringLiteral("CONTROL DE USUARIOS");
    c.variante = E::Variante::Siete;
    c.maximizada = true;
    c.colorFoco = kColorFocoUsuarios;
    c.limpiarEnfoca = true;
    c.preguntaBuscar = Form_Usuarios::kPreguntaBuscar;
    c.columnaBuscar = QStringLiteral("login");
    c.noEncontrado = Form_Usuarios::kNoEncontrado;
    c.duplicado = {Form_Usuarios::kDuplicado, textosEditor::TituloInformacion, dialogos::Icono::Error};
    c.falloModificar = {Form_Usuarios::kFalloModificar, textosEditor::TituloInformacion, dialogos::Icono::Error};
    return c;
}

using controles::lista;

// A text missing from the list gives index -1. The second call then puts the stored text in the
// box if the combo is editable, and has no effect if it is not.
void ponerTexto(QComboBox *c, const QString &t)
{
    c->setCurrentIndex(c->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive));
    c->setEditText(t);
}

// " WHERE nivel <> ? AND ..." for the levels the logged-in level does not list, with their values.
QString filtroNiveles(QVariantList &valores)
{
    // Two excluded levels give " WHERE nivel <> ? AND nivel <> ?" and two values appended in the
    // same order. With none excluded the text is empty, which releerUsuarios takes to mean the
    // whole table.
    const QStringList fuera = nivelesUsuario::excluidos(sesion().NivelUsuario);
    QStringList partes;
    for (const QString &n : fuera) {
        partes << QStringLiteral("nivel <> ?");
        valores << n;
    }
    return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}
}

// Creates the widgets, lays them out, hands them to the base editor and connects them. The
// database is read last, inside protegido, when every widget that reading could touch already
// exists.
Form_Usuarios::Form_Usuarios(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_Usuarios"));

    Frame_Principal = new QFrame(contenido());
    Frame_Principal->setObjectName(QStringLiteral("Frame_Principal"));
    Frame_Principal->setAutoFillBackground(true);
    QPalette blanco = Frame_Principal->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    Frame_Principal->setPalette(blanco);

    Text_datos = crearArreglo<QLineEdit>(QStringLiteral("Text_datos"), 3, Frame_Principal);
    Text_datos[0]->setMaxLength(10);
    // Limits the password as typed; the database receives its hash, whose length has nothing to do
    // with this number.
    Text_datos[1]->setMaxLength(8);
    Text_datos[1]->setEchoMode(QLineEdit::Password);
    Text_datos[2]->setMaxLength(15);

    Combo_estatus = lista(Frame_Principal, "Combo_estatus", {codigos::estatusUsuario::Activo, codigos::estatusUsuario::Baja});
    // A first filling, for no level at all; the list for the logged-in level replaces it at the
    // end of the constructor.
    Combo_nivel = lista(Frame_Principal, "Combo_nivel", nivelesUsuario::ofrecidos(QString()));
    Combo_Facturar = lista(Frame_Principal, "Combo_Facturar", {QStringLiteral("Facturar"), QStringLiteral("Pedidos")});
    Combo_Cobrar = lista(Frame_Principal, "Combo_Cobrar", {QStringLiteral("Si"), QStringLiteral("No")});
    Combo_Fiscal = lista(Frame_Principal, "Combo_Fiscal", {QStringLiteral("Si"), QStringLiteral("No")});
    Combo1 = lista(Frame_Principal, "Combo1", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});

    DTPicker1 = new CajaFecha(reloj::hoy(), Frame_Principal);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    Label_UltimoIngreso = new QLabel(QStringLiteral("Ultimo Ingreso"), Frame_Principal);
    Label_UltimoIngreso->setObjectName(QStringLiteral("Label_UltimoIngreso"));
    // The date belongs to an existing user, so it stays hidden until elegirFila shows one, and
    // alTerminar hides it again after a change.
    DTPicker1->hide();
    Label_UltimoIngreso->hide();

    Text_bus = new QLineEdit(Frame_Principal);
    Text_bus->setObjectName(QStringLiteral("Text_bus"));
    DataGrid_Usuarios = new QTableView(Frame_Principal);
    DataGrid_Usuarios->setObjectName(QStringLiteral("DataGrid_Usuarios"));
    m_modelo = new ModeloRecordset(DataGrid_Usuarios);
    DataGrid_Usuarios->setModel(m_modelo);
    prepararGrid(DataGrid_Usuarios);

    // layout: fields on the left, a white line, the search box over the grid on the right
    auto *campos = new QGridLayout;
    const QList<QPair<QString, QWidget *>> filas = {
        {QStringLiteral("Usuario"), Text_datos[0]},
        {QStringLiteral("Contraseña"), Text_datos[1]},
        {QStringLiteral("Nombre"), Text_datos[2]},
        {QStringLiteral("Estatus"), Combo_estatus},
        {QStringLiteral("Nivel"), Combo_nivel},
        {QStringLiteral("Factura"), Combo_Facturar},
        {QStringLiteral("Puede Cobrar"), Combo_Cobrar},
        {QStringLiteral("Fiscal"), Combo_Fiscal},
        {QStringLiteral("Sala"), Combo1},
    };
    // The nine pairs fill rows 0 to 8, which leaves f at 9 for the date, 10 for the navigation bar
    // and 11 for the stretch that pushes everything up. A new pair moves the rest down by itself.
    int f = 0;
    for (const auto &[etiqueta, control] : filas) {
        campos->addWidget(new QLabel(etiqueta, Frame_Principal), f, 0);
        campos->addWidget(control, f, 1);
        ++f;
    }
    campos->addWidget(Label_UltimoIngreso, f, 0);
    campos->addWidget(DTPicker1, f, 1);
    ++f;
    campos->addWidget(barraNavegacion(), f, 0, 1, 2, Qt::AlignLeft);
    campos->setRowStretch(f + 1, 1);

    auto *linea = new QFrame(Frame_Principal);
    linea->setFrameShape(QFrame::VLine);

    // From here on this local hides the list-building helper of the same name, so combos have to
    // be created above it.
    auto *lista = new QVBoxLayout;
    lista->addWidget(Text_bus);
    lista->addWidget(DataGrid_Usuarios, 1);

    auto *marco = new QHBoxLayout(Frame_Principal);
    marco->addLayout(campos);
    marco->addWidget(linea);
    marco->addLayout(lista, 1);

    // the frame sits centred across the window's width
    auto *centro = new QHBoxLayout(contenido());
    centro->addStretch(1);
    centro->addWidget(Frame_Principal, 4);
    centro->addStretch(1);

    fijarCampos({Text_datos[0], Text_datos[1], Text_datos[2]},
                {Combo_estatus, Combo_nivel, Combo_Facturar, Combo_Cobrar, Combo_Fiscal, Combo1});
    fijarCampoTrasUltimo(Combo_estatus);
    // Passed by address: releerUsuarios and elegirFila assign new rows to this same object, and
    // the navigation keeps pointing at it.
    fijarNavegacion(&rsUsuarios);
    for (QLineEdit *t : Text_datos)
        t->setEnabled(false);

    m_filtroFiscal = new FiltroCampos(this, kColorFoco);
    m_filtroFiscal->agregar(Combo_Fiscal);
    // The modes come from their table through this callback, in place of the two fixed items the
    // combo was created with.
    RellenarAlEntrar(Combo_Fiscal, [this] { return modosFiscales(); });
    connect(Text_bus, &QLineEdit::textChanged, this, seguro([this](const QString &t) { buscarEnLista(t); }));
    connect(DataGrid_Usuarios, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegirFila(i.row()); }));

    protegido([this] {
        // The modes are opened before the users because showing a user needs them to turn the
        // stored fiscal number into a name.
        AbrirModoFiscal();
        const QString nivel = sesion().NivelUsuario;
        Combo_nivel->clear();
        Combo_nivel->addItems(nivelesUsuario::ofrecidos(nivel));
        // Filling an empty combo selects its first item; clearing the selection keeps a level from
        // being given without anyone choosing it.
        Combo_nivel->setCurrentIndex(-1);
        releerUsuarios();
    });
}

void Form_Usuarios::releerUsuarios()
{
    // levels with a narrower view walk only the users they may see
    QVariantList valores;
    // Both branches leave their rows in rsUsuarios. The filtered query names kColumnasUsuarios, as
    // elegirFila does, so mostrarFila finds its columns whichever way the row arrived.
    const QString filtro = filtroNiveles(valores);
    if (filtro.isEmpty())
        AbrirUsuarios();
    else
        rsUsuarios = Consultar(QStringLiteral("SELECT %1 FROM usuarios").arg(kColumnasUsuarios) + filtro, valores);
}

// ---- lists

void Form_Usuarios::Llenar_datagrip()
{
    QVariantList valores;
    // id_usuario is selected but not listed among the grid's columns: the user does not see it,
    // yet elegirFila needs it in the model to know which user a row stands for.
    const QString sql =
        QStringLiteral("SELECT id_usuario, login AS USUARIO, nombre_usuario AS NOMBRE, nivel AS NIVEL FROM usuarios")
        + filtroNiveles(valores);
    m_modelo->fijar(Consultar(sql, valores),
                    {{QStringLiteral("USUARIO"), QStringLiteral("USUARIO")},
                     {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE")},
                     {QStringLiteral("NIVEL"), QStringLiteral("NIVEL")}});
}

void Form_Usuarios::buscarEnLista(const QString &texto)
{
    // Runs on each change of the search text, and "ja" finds "caja1" because the pattern matches
    // anywhere in the login. The columns must stay those of Llenar_datagrip, id_usuario included,
    // or picking a found row would do nothing.
    m_modelo->fijar(Consultar(QStringLiteral("SELECT id_usuario, login AS USUARIO, nombre_usuario AS NOMBRE, nivel AS NIVEL "
                                             "FROM usuarios WHERE login LIKE ?"),
                              {PatronLike(texto)}),
                    {{QStringLiteral("USUARIO"), QStringLiteral("USUARIO")},
                     {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE")},
                     {QStringLiteral("NIVEL"), QStringLiteral("NIVEL")}});
}

void Form_Usuarios::elegirFila(int fila)
{
    // the picked row's own user, whichever cell was clicked
    const QVariant id = m_modelo->valor(fila, QStringLiteral("id_usuario"));
    // No id means there is no user behind the row, so the record on screen stays as it is.
    if (id.isNull())
        return;
    Recordset rs = Consultar(QStringLiteral("SELECT %1 FROM usuarios WHERE id_usuario = ?").arg(kColumnasUsuarios), {id});
    // The list may be older than the table: a user deleted since it was filled is found missing
    // here, before the shown record is touched.
    if (rs.eof())
        return;
    // Assigned before Mostrar is called, so the picked user is the one in place by then. The
    // recordset now holds this single row, and the navigation has only it to walk until the users
    // are read again.
    rsUsuarios = rs;
    Botones_Libres();
    Desbloqueo();
    DTPicker1->show();
    Label_UltimoIngreso->show();
    Mostrar();
}

QStringList Form_Usuarios::modosFiscales()
{
    // read again on every visit
    AbrirModoFiscal();
    QStringList modos;
    for (rsModoFiscal.MoveFirst(); !rsModoFiscal.eof(); rsModoFiscal.MoveNext())
        modos << rsModoFiscal.texto(QStringLiteral("modofiscal"));
    // The recordset is shared by the lookups of this window, so it is left at its start, not past
    // its end.
    rsModoFiscal.MoveFirst();
    return modos;
}

// Turns a mode's name into its id by exact comparison, the reverse of the search in mostrarFila.
// No match gives nullopt, which the checks use to tell an unknown mode from a real one.
std::optional<int> Form_Usuarios::modoFiscal(const QString &nombre) const
{
    // The table may not be open yet if reading it failed or has not happened, so the first lookup
    // opens it.
    if (!rsModoFiscal.abierto())
        AbrirModoFiscal();
    std::optional<int> r;
    for (rsModoFiscal.MoveFirst(); !rsModoFiscal.eof(); rsModoFiscal.MoveNext()) {
        if (rsModoFiscal.texto(QStringLiteral("modofiscal")) == nombre) {
            r = int(rsModoFiscal.entero(QStringLiteral("id_modofiscal")));
            break;
        }
    }
    rsModoFiscal.MoveFirst();
    return r;
}

// ---- the record

void Form_Usuarios::mostrarFila(const Recordset &rs)
{
    // Any id_tipo other than 1 is shown as "Pedidos". The words must stay those leer compares
    // with, since it turns them back into codes.
    ponerTexto(Combo_Facturar,
               rs.entero(QStringLiteral("id_tipo")) == 1 ? QStringLiteral("Facturar") : QStringLiteral("Pedidos"));
    ponerTexto(Combo_Cobrar, rs.entero(QStringLiteral("pcobrar")) == 1 ? QStringLiteral("Si") : QStringLiteral("No"));
    // Stays empty when the modes are not open or none has the stored id; the Fiscal box is then
    // blank and the user has to choose a mode before saving.
    QString modo;
    const qint64 fiscal = rs.entero(QStringLiteral("fiscal"));
    for (rsModoFiscal.MoveFirst(); rsModoFiscal.abierto() && !rsModoFiscal.eof(); rsModoFiscal.MoveNext()) {
        if (rsModoFiscal.entero(QStringLiteral("id_modofiscal")) == fiscal) {
            modo = rsModoFiscal.texto(QStringLiteral("modofiscal"));
            break;
        }
    }
    if (rsModoFiscal.abierto())
        rsModoFiscal.MoveFirst();
    Text_datos[0]->setText(rs.texto(QStringLiteral("login")));
    // the stored password is a hash and is never shown: the box stays empty, and empty keeps it
    Text_datos[1]->clear();
    Text_datos[2]->setText(rs.texto(QStringLiteral("nombre_usuario")));
    ponerTexto(Combo_estatus, rs.texto(QStringLiteral("estatus")));
    ponerTexto(Combo_nivel, rs.texto(QStringLiteral("nivel")));
    ponerTexto(Combo_Fiscal, modo);
    const QDate fecha = QDate::fromString(rs.texto(QStringLiteral("fecha_ingreso")), kFormatoFecha);
    if (fecha.isValid())
        DTPicker1->setDate(fecha);
    ponerTexto(Combo1, rs.texto(QStringLiteral("sala")));
}

// The id identifies the record, as in the queries and procedure calls that take claveMostrada().
QVariant Form_Usuarios::claveFila(const Recordset &rs) const { return rs.valor(QStringLiteral("id_usuario")); }

// Turns the boxes into the values to store without judging them; comprobar and requeridos do that.
// A text other than "Facturar" counts as Pedidos and one other than "Si" as 0, while an unknown
// fiscal mode stays nullopt.
Form_Usuarios::Datos Form_Usuarios::leer() const
{
    Datos d;
    d.login = Text_datos[0]->text();
    d.clave = Text_datos[1]->text();
    d.nombre = Text_datos[2]->text();
    d.estatus = Combo_estatus->currentText();
    d.nivel = Combo_nivel->currentText();
    d.tipo = Combo_Facturar->currentText() == QLatin1String("Facturar") ? codigos::tipoDocumentoUsuario::Facturar
                                                                        : codigos::tipoDocumentoUsuario::Pedidos;
    d.cobrar = Combo_Cobrar->currentText() == QLatin1String("Si") ? 1 : 0;
    d.modo = modoFiscal(Combo_Fiscal->currentText());
    d.sala = LeerEntero(Combo1->currentText());
    return d;
}

bool Form_Usuarios::salaValida()
{
    // Zero is the one number refused, so a text that LeerEntero reads as 0 is stopped too.
    if (LeerEntero(Combo1->currentText()) != 0)
        return true;
    dialogos::mensaje(kSala, kTituloSala, dialogos::Icono::Error);
    return false;
}

// Judges the level about to be given, whereas usuarioMostradoGestionable judges the one the user
// already has. A change needs both: otherwise a user could be moved out of a level this session
// may not manage.
bool Form_Usuarios::nivelPermitido(const QString &nivel)
{
    if (nivelesUsuario::escribible(sesion().NivelUsuario, nivel))
        return true;
    dialogos::mensaje(kNivel, kTituloNivel, dialogos::Icono::Error);
    return false;
}

bool Form_Usuarios::usuarioMostradoGestionable()
{
    // read afresh: the level that counts is the one stored now, not the one shown
    Recordset rs = Consultar(QStringLiteral("SELECT nivel FROM usuarios WHERE id_usuario = ?"), {claveMostrada()});
    // A user who no longer exists passes, with no message about levels; the write that follows
    // finds the row missing and respuesta reports 0 rows.
    if (rs.eof() || nivelesUsuario::gestionable(sesion().NivelUsuario, rs.texto(QStringLiteral("nivel"))))
        return true;
    dialogos::mensaje(kNivel, kTituloNivel, dialogos::Icono::Error);
    return false;
}

// Decides whether an operation may go on, showing the reason when it may not. Creating tests the
// new level, deleting tests the stored one and changing tests both.
bool Form_Usuarios::comprobar(Operacion op)
{
    switch (op) {
    case Operacion::Guardar: {
        if (!salaValida())
            return false;
        // an empty level is the required test's to report
        const QString nivel = Combo_nivel->currentText();
        return nivel.isEmpty() || nivelPermitido(nivel);
    }
    case Operacion::Modificar:
        // The tests stop at the first failure, so the user gets one message at a time, and the
        // query for the stored level runs only when the screen's own values pass.
        if (!salaValida() || !nivelPermitido(Combo_nivel->currentText()) || !usuarioMostradoGestionable())
            return false;
        // Without this, a text that names no mode would go on to valoresEnPantalla, where value_or
        // turns it into NoFiscal, a mode nobody picked.
        return exigir({{modoFiscal(Combo_Fiscal->currentText()).has_value(), Combo_Fiscal}});
    case Operacion::Eliminar: return usuarioMostradoGestionable();
    }
    // Reached only by a value outside the three operations, which is refused.
    return false;
}

bool Form_Usuarios::duplicado()
{
    // The server's comparison can be looser than this one: under a collation that ignores case,
    // "ana1" also returns "ANA1". Only an identical login counts as a duplicate here; the database
    // can still answer "duplicado" on its own.
    const QString login = Text_datos[0]->text();
    Recordset rs = Consultar(QStringLiteral("SELECT login FROM usuarios WHERE login = ?"), {login});
    for (; !rs.eof(); rs.MoveNext())
        if (rs.texto(QStringLiteral("login")) == login)
            return true;
    return false;
}

QList<EditorRegistros::Requerido> Form_Usuarios::requeridos()
{
    // The name is not in the list and may be left empty, and the room is tested by salaValida
    // instead. The level has no control attached to its entry.
    const Datos d = leer();
    return {
        {!d.login.isEmpty(), Text_datos[0]},
        {!d.clave.isEmpty(), Text_datos[1]},
        {!d.estatus.isEmpty(), Combo_estatus},
        {!d.nivel.isEmpty(), nullptr},
        // a mode that names no printing mode is no mode: the user must pick one
        {d.modo.has_value(), Combo_Fiscal},
    };
}

// Gives the screen's values keyed by column name, the keys nombresDeColumnas translates for
// messages. Login and password are left out; actualizar sends the password's hash as an argument
// of its own.
QVariantMap Form_Usuarios::valoresEnPantalla() const
{
    const Datos d = leer();
    const std::optional<QDate> fecha = fechaEscrita(DTPicker1);
    return {{QStringLiteral("estatus"), d.estatus},
            {QStringLiteral("nombre_usuario"), d.nombre},
            {QStringLiteral("nivel"), d.nivel},
            // a text that is no date differs from any date shown; actualizar refuses it by name
            {QStringLiteral("fecha_ingreso"), fecha ? fecha->toString(kFormatoFecha) : DTPicker1->text()},
            {QStringLiteral("id_tipo"), d.tipo},
            {QStringLiteral("pcobrar"), d.cobrar},
            {QStringLiteral("fiscal"), d.modo.value_or(codigos::modoImpresion::NoFiscal)},
            {QStringLiteral("sala"), d.sala}};
}

// Lets respuesta name a field as its label on screen does: "pcobrar" reads "Puede Cobrar". A label
// changed in the constructor has to be changed here as well.
QHash<QString, QString> Form_Usuarios::nombresDeColumnas() const
{
    return {{QStringLiteral("estatus"), QStringLiteral("Estatus")},
            {QStringLiteral("nombre_usuario"), QStringLiteral("Nombre")},
            {QStringLiteral("nivel"), QStringLiteral("Nivel")},
            {QStringLiteral("fecha_ingreso"), QStringLiteral("Ultimo Ingreso")},
            {QStringLiteral("id_tipo"), QStringLiteral("Factura")},
            {QStringLiteral("pcobrar"), QStringLiteral("Puede Cobrar")},
            {QStringLiteral("fiscal"), QStringLiteral("Fiscal")},
            {QStringLiteral("sala"), QStringLiteral("Sala")},
            {QStringLiteral("clave"), QStringLiteral("Contraseña")}};
}

namespace {
// What the database answers a write of the users window with: the rows written, or why none.
qint64 respuesta(const Recordset &r, const QHash<QString, QString> &nombres)
{
    // "hecho" gives 1 and "no_existe" 0; everything else throws, so a caller that gets a number
    // back knows nothing was refused. A word not listed here ends in the level refusal at the
    // bottom.
    const QString resultado = r.texto(QStringLiteral("resultado"));
    if (resultado == u"hecho")
        return 1;
    if (resultado == u"no_existe")
        return 0;
    if (resultado == u"ultimo_admin")
        throw EscrituraRechazada(nivelesUsuario::kUltimoAdministrador);
    if (resultado == u"duplicado")
        throw EscrituraRechazada(Form_Usuarios::kDuplicado);
    if (resultado == u"cambiado") {
        // A column without a label is reported under its own name instead of a blank.
        const QString campo = r.texto(QStringLiteral("campo"));
        throw RegistroCambiado(textoCambiado(nombres.value(campo, campo), r.valor(QStringLiteral("valor")),
                                             r.texto(QStringLiteral("usuario")),
                                             r.valor(QStringLiteral("momento")).toDateTime()));
    }
    // the level given, or the user's stored level, is not one this session may manage
    throw EscrituraRechazada(Form_Usuarios::kNivel);
}
} // namespace

void Form_Usuarios::insertar()
{
    const Datos d = leer();
    // The eleven values follow the order of the procedure's parameters. The entry date is today's,
    // not the picker's, and the returned count is not needed because a refusal leaves as an
    // exception.
    respuesta(EjecutarEn(QString::fromLatin1(conexiones::cnLocal),
                         QStringLiteral("CALL tq_usuario_nuevo(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {sesion().Token, d.login, hashClave(d.clave), d.nombre, d.nivel, reloj::hoy().toString(kFormatoFecha),
                          d.estatus, d.tipo, d.cobrar, d.modo.value_or(codigos::modoImpresion::NoFiscal), d.sala}),
              nombresDeColumnas());
}

qint64 Form_Usuarios::actualizar()
{
    const Datos d = leer();
    // Called only for its exception: a picker text that is no date stops the change here, before
    // anything is sent.
    fechaExigida(DTPicker1, QStringLiteral("Ultimo Ingreso"));
    // Only what this user changed, each with the value it held when shown: the database writes it only
    // while it still does, so a "Baja" another administrator gave meanwhile stays, and the same field
    // changed by both is refused naming who changed it. The levels' rules and the last active
    // administrator are the database's too.
    const EdicionRegistro e = edicion(QStringLiteral("usuarios"), QStringLiteral("id_usuario"), claveMostrada());
    // Each changed column maps to a pair, old value then new: a name changed from "Caja" to "Caja
    // 2" travels as {"nombre_usuario":["Caja","Caja 2"]}.
    QJsonObject cambios;
    const QVariantMap cambiados = e.cambios();
    for (auto it = cambiados.cbegin(); it != cambiados.cend(); ++it) {
        // The old value comes from leidos when the column is there and from mostrados otherwise.
        // It is what the database compares with the stored one, so a wrong value here would make
        // the change look like a conflict.
        const QVariant antes = e.leidos.contains(it.key()) ? e.leidos.value(it.key()) : e.mostrados.value(it.key());
        cambios.insert(it.key(), QJsonArray{QJsonValue::fromVariant(antes), QJsonValue::fromVariant(it.value())});
    }
    // An empty password box is sent as empty text, not hashed: the hash of an empty text would
    // look like a new password.
    const qint64 filas =
        respuesta(EjecutarEn(QString::fromLatin1(conexiones::cnLocal), QStringLiteral("CALL tq_usuario_modificar(?, ?, ?, ?)"),
                             {sesion().Token, claveMostrada(), d.clave.isEmpty() ? QString() : hashClave(d.clave),
                              QString::fromUtf8(QJsonDocument(cambios).toJson(QJsonDocument::Compact))}),
                  nombresDeColumnas());
    // The user of this terminal changing his own printing mode: his open windows print their next
    // document in it, as they would after the next login, instead of the mode read at this login.
    if (filas > 0 && claveMostrada().toString() == sesion().IdUsuario) {
        // Read back from the table instead of the combo: a mode this user did not touch is not
        // sent, and the stored one may have been changed elsewhere in the meantime.
        const Recordset r = Consultar(QStringLiteral("SELECT fiscal FROM usuarios WHERE id_usuario = ?"), {claveMostrada()});
        if (!r.eof())
            FijarModoImpresion(int(r.entero(QStringLiteral("fiscal"))));
    }
    return filas;
}

qint64 Form_Usuarios::borrar()
{
    // Gives 0 when the user was already gone; a refusal arrives as an exception, as in the other
    // writes.
    return respuesta(EjecutarEn(QString::fromLatin1(conexiones::cnLocal), QStringLiteral("CALL tq_usuario_eliminar(?, ?)"),
                                {sesion().Token, claveMostrada()}),
                     nombresDeColumnas());
}

void Form_Usuarios::alTerminar(Operacion op)
{
    // what Buscar and the navigation walk shows the users as stored now, this change included: a
    // change made over an old copy would be refused as another user's
    releerUsuarios();
    // Only a change hides the date again; the other operations leave it as it was.
    if (op == Operacion::Modificar) {
        DTPicker1->hide();
        Label_UltimoIngreso->hide();
    }
}

void Form_Usuarios::closeEvent(QCloseEvent *e)
{
    // The base class goes first because it can refuse the close; the main window gets its plain
    // title back only if this window really closes.
    EditorRegistros::closeEvent(e);
    if (e->isAccepted())
        if (QWidget *m = ventanas::abierta(QStringLiteral("MDI_ppal")))
            m->setWindowTitle(QStringLiteral("MENU PRINCIPAL -  ") + sesion().NombreEmpresa);
}
