/*
 * Keeps the register of banks and their payment modes, records deposits typed by hand and reports
 * a bank's movements between two dates, one tab for each. The register runs on RegistroLista: two
 * functions describe its buttons and queries, and the overrides check, insert, change and delete.
 * comprobar has to find the mode's id first, since insertar stores the m_idModo it leaves behind.
 * Deposits and the report go from their own buttons to cobros and bancos instead. Register
 * operations and deposits pass an administrative permission check before writing.
 */
#include "money/Form_Bancos.h"
#include "core/acceso_administrativo.h"
#include "core/datos/conexiones.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/selector_fecha.h"
#include "documentos/cobros.h"
#include "documentos/totales.h"
#include "money/bancos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// These limits follow the columns the boxes are stored in, so a column made longer or shorter
// needs its constant changed too. The bank limit also serves the bank boxes of the other two tabs.
constexpr int kLargoBanco = 15; // bancos.banco
constexpr int kLargoRealizado = 100; // depositos.realizado

EditorRegistros::Configuracion configuracionVentana()
{
    using E = EditorRegistros;
    E::Configuracion c = RegistroLista::configuracionRegistro(QStringLiteral("BANCOS"));
    c.variante = E::Variante::Siete;
    c.ocultos = {E::Boton::Buscar}; // the search box serves
    c.navegacion = false;
    c.bloquearTras << E::Operacion::Modificar;
    using P = E::Paso;
    using B = E::Boton;
    using C = E::Cambio;
    // Each entry reads step, button, state: the first leaves Modificar active once a bank has been
    // saved.
    c.ajustes = {
        {P::Guardado, B::Modificar, C::Activo},  {P::Mostrado, B::Cancelar, C::Activo},
        {P::Modificado, B::Eliminar, C::Igual},  {P::Modificado, B::Cancelar, C::Inactivo},
        {P::Eliminado, B::Modificar, C::Igual},  {P::Eliminado, B::Cancelar, C::Inactivo},
        {P::Cancelado, B::Modificar, C::Activo}, {P::Cancelado, B::Eliminar, C::Inactivo},
        {P::Cancelado, B::Cancelar, C::Igual},
    };
    return c;
}

RegistroLista::Consultas consultas()
{
    // the join lists only banks whose mode exists: one of no mode is stored but not listed
    const QString lista =
        QStringLiteral("SELECT b.id_banco,b.banco,m.modo FROM bancos b,modospagos m where b.id_modopago=m.id_modopago ");
    // The full list and the search extend the same join; the blank at its end keeps the appended
    // clause from running into id_modopago.
    RegistroLista::Consultas c;
    c.clave = QStringLiteral("id_banco");
    c.lista = lista + QStringLiteral("order by b.banco  ");
    c.buscar = lista + QStringLiteral("and b.banco LIKE ? order by b.banco ");
    // Reads the bank alone, without the join, so a bank whose mode is missing can still be loaded;
    // mostrarFila turns the id into a name.
    c.fila = QStringLiteral("select id_banco,banco,id_modopago from bancos where id_banco = ? ");
    c.columnas = {{c.clave, QString()},
                  {QStringLiteral("banco"), QStringLiteral(" BANCO ")},
                  {QStringLiteral("modo"), QStringLiteral(" MODO ")}};
    c.anchos = {5000, 1600};
    c.desbloquearAlElegir = true;
    return c;
}

// The combo must be editable before it is returned, because the constructor calls lineEdit(),
// which is null otherwise. NoInsert keeps a typed name from becoming an entry when Enter is
// pressed.
QComboBox *listaEditable(QWidget *padre, const char *nombre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QPushButton *botonComando(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}
}

Form_Bancos::Form_Bancos(QWidget *padre) : RegistroLista(configuracionVentana(), consultas(), padre)
{
    setObjectName(QStringLiteral("Form_Bancos"));

    SSTab1 = new QTabWidget(contenido());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *raiz = new QVBoxLayout(contenido());
    raiz->addWidget(SSTab1);

    // "Bancos"
    auto *tabBancos = new QWidget;
    // RegistroLista has already made these three, and they are moved to the first tab. The list
    // type is written out because the pointers differ in class and it could not be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{Text_Buscar, DataGrid1, Text_datos[0]})
        w->setParent(tabBancos);
    DataGrid1->setMinimumHeight(220);
    Text_datos[0]->setMaxLength(kLargoBanco);
    Combo_modo_de_pago = listaEditable(tabBancos, "Combo_modo_de_pago");
    Combo_modo_de_pago->lineEdit()->setMaxLength(25);
    Combo_modo_de_pago->setMinimumWidth(controles::tw(2400));
    auto *rb = new QGridLayout(tabBancos);
    rb->addWidget(new QLabel(QStringLiteral("Buscar"), tabBancos), 0, 0, 1, 2);
    rb->addWidget(Text_Buscar, 1, 0, 1, 2);
    rb->addWidget(DataGrid1, 2, 0, 1, 2);
    rb->addWidget(new QLabel(QStringLiteral("Banco"), tabBancos), 3, 0);
    rb->addWidget(new QLabel(QStringLiteral("Modo de pago"), tabBancos), 3, 1);
    rb->addWidget(Text_datos[0], 4, 0);
    rb->addWidget(Combo_modo_de_pago, 4, 1);
    // addTab takes ownership of the page, which was made without a parent.
    SSTab1->addTab(tabBancos, QStringLiteral("Bancos"));

    // "Depositos"
    auto *tabDepositos = new QWidget;
    DTPicker2 = selectorFecha(tabDepositos, "DTPicker2");
    Combo_Banco = listaEditable(tabDepositos, "Combo_Banco");
    Combo_Banco->lineEdit()->setMaxLength(kLargoBanco);
    // Element 0 is the amount and element 1 who made the deposit; RegistrarDeposito insists only
    // on the amount.
    Text_datos2 = crearArreglo<QLineEdit>(QStringLiteral("Text_datos2"), 2, tabDepositos);
    Text_datos2[1]->setMaxLength(kLargoRealizado);
    Command1 = botonComando(tabDepositos, "Command1", QStringLiteral("Registrar Deposito"));
    auto *fd = new QFormLayout(tabDepositos);
    fd->addRow(QStringLiteral("Fecha:"), DTPicker2);
    fd->addRow(QStringLiteral("Banco:"), Combo_Banco);
    fd->addRow(QStringLiteral("Monto:"), Text_datos2[0]);
    fd->addRow(QStringLiteral("Realizado Por:"), Text_datos2[1]);
    fd->addRow(Command1);
    SSTab1->addTab(tabDepositos, QStringLiteral("Depositos"));

    // "Reporte"
    auto *tabReporte = new QWidget;
    Frame1 = new QGroupBox(tabReporte);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    DTPicker1 = selectorFecha(Frame1, "DTPicker1");
    DTPicker3 = selectorFecha(Frame1, "DTPicker3");
    Combo1 = listaEditable(Frame1, "Combo1");
    Combo1->lineEdit()->setMaxLength(kLargoBanco);
    Command2 = botonComando(Frame1, "Command2", QStringLiteral("Ver Movimientos"));
    DataGrid2 = new QTableView(Frame1);
    DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
    DataGrid2->setModel(new ModeloRecordset(DataGrid2));
    prepararGrid(DataGrid2);
    Label_Total = new QLabel(Frame1);
    Label_Total->setObjectName(QStringLiteral("Label_Total"));
    Label_Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grande = Label_Total->font();
    grande.setPointSize(16);
    grande.setBold(true);
    Label_Total->setFont(grande);
    auto *rr = new QGridLayout(Frame1);
    rr->addWidget(new QLabel(QStringLiteral("Fecha Desde:"), Frame1), 0, 0);
    rr->addWidget(DTPicker1, 0, 1);
    rr->addWidget(new QLabel(QStringLiteral("Fecha Hasta:"), Frame1), 0, 2);
    rr->addWidget(DTPicker3, 0, 3);
    rr->addWidget(new QLabel(QStringLiteral("Banco:"), Frame1), 1, 0);
    rr->addWidget(Combo1, 1, 1);
    rr->addWidget(Command2, 1, 3);
    rr->addWidget(DataGrid2, 2, 0, 1, 4);
    rr->addWidget(Label_Total, 3, 0, 1, 4);
    (new QVBoxLayout(tabReporte))->addWidget(Frame1);
    SSTab1->addTab(tabReporte, QStringLiteral("Reporte"));
    // Ties the window to the size its layout asks for, so it follows its contents and cannot be
    // stretched by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    fijarCampos({}, {Combo_modo_de_pago, Text_datos2[0], Text_datos2[1]});

    // the deposit's two boxes: Enter on to "Realizado Por", Backspace back to the amount
    m_filtroDeposito = new FiltroCampos(this);
    m_filtroDeposito->agregar(Text_datos2[0], FiltroCampos::Filtro::Numero);
    m_filtroDeposito->agregar(Text_datos2[1]);

    // Lets eventFilter see these combos gain the focus and colour them.
    for (QComboBox *c : {Combo_modo_de_pago, Combo_Banco, Combo1})
        c->installEventFilter(this);
    // read afresh at every visit, so a bank or mode added meanwhile is offered
    RellenarAlEntrar(Combo_modo_de_pago, [] {
        // Only modes with divisa 0 are offered for a bank, in order of id rather than by name.
        return ListaDe(QStringLiteral("SELECT modo FROM modospagos where divisa=0 order by id_modopago"), QStringLiteral("modo"));
    });
    for (QComboBox *c : {Combo_Banco, Combo1})
        RellenarAlEntrar(
            c, [] { return ListaDe(QStringLiteral("SELECT banco FROM bancos order by id_banco"), QStringLiteral("banco")); });

    connect(Command1, &QPushButton::clicked, this, seguro([this] { RegistrarDeposito(); }));
    connect(Command2, &QPushButton::clicked, this, seguro([this] { VerMovimientos(); }));

    protegido([this] { Llenar_datagrip(); });
    Desbloqueo();
    Limpiar();
    // One reading of the date serves the three pickers, so they agree even around midnight; the
    // report thus starts as a range of a single day.
    const QDate hoy = reloj::hoy();
    for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker3})
        d->setDate(hoy);
}

// Adds the focus colour and then hands each event to RegistroLista, whose own handling would be
// lost without that call.
bool Form_Bancos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && (objeto == Combo_modo_de_pago || objeto == Combo_Banco || objeto == Combo1))
        colorearFondo(static_cast<QComboBox *>(objeto), kColorFoco);
    return RegistroLista::eventFilter(objeto, evento);
}

// Fills the boxes from the row, which carries only the mode's id. An id of 0 shows "Ninguno"
// without a query; another id is looked up by a second query.
void Form_Bancos::mostrarFila(const Recordset &rs)
{
    const qint64 idModo = rs.entero(QStringLiteral("id_modopago"));
    QString modo = QStringLiteral("Ninguno");
    if (idModo != 0) {
        // a mode deleted since shows no name; the bank cannot be changed until a listed mode is chosen
        const Recordset m = Consultar(QStringLiteral("select modo from modospagos where id_modopago = ?"), {idModo});
        modo = m.eof() ? QString() : m.texto(QStringLiteral("modo"));
    }
    Text_datos[0]->setText(rs.texto(QStringLiteral("banco")));
    Combo_modo_de_pago->setEditText(modo);
}

// Decides whether the operation may go on, permission first. Deleting needs nothing else; saving
// and changing also need a mode that exists, whose id is left in m_idModo for insertar.
bool Form_Bancos::comprobar(Operacion op)
{
    if (!PermitirOperacionAdministrativa())
        return false;
    if (op == Operacion::Eliminar)
        return true;
    const QString modo = Combo_modo_de_pago->currentText();
    // An empty mode gets its own message, apart from a text that is there but names no mode, which
    // is handled below.
    if (modo.isEmpty()) {
        dialogos::mensaje(kSinModo, kTituloSinModo, dialogos::Icono::Error);
        return false;
    }
    const std::optional<int> id = bancos::idModoPorNombre(modo);
    if (!id) {
        // a text that names no mode stores nothing; Modificar says nothing more
        if (op == Operacion::Guardar)
            avisar(configuracion().falloGuardar);
        return false;
    }
    // Set only on success, so after a refusal m_idModo still holds the id from the last accepted
    // check.
    m_idModo = *id;
    return true;
}

QList<EditorRegistros::Requerido> Form_Bancos::requeridos()
{
    // A name of blanks alone counts as empty, because insertar trims it and would store a bank
    // with no name.
    return {{!Text_datos[0]->text().trimmed().isEmpty(), siVacio(Text_datos[0])}};
}

void Form_Bancos::insertar()
{
    // id_banco goes in as NULL so that the database numbers the row itself.
    Ejecutar(QStringLiteral("INSERT INTO bancos (id_banco, banco, id_modopago) VALUES (NULL, ?, ?)"),
             {Text_datos[0]->text().trimmed(), m_idModo});
}

// The keys are column names of bancos and match those in nombresDeColumnas. Where the text names
// no mode, value_or falls back on m_idModo, so the map has an id in either case.
QVariantMap Form_Bancos::valoresEnPantalla() const
{
    // the mode the list shows, as Modificar will read it
    return {{QStringLiteral("banco"), Text_datos[0]->text()},
            {QStringLiteral("id_modopago"), bancos::idModoPorNombre(Combo_modo_de_pago->currentText()).value_or(m_idModo)}};
}

qint64 Form_Bancos::actualizar()
{
    return actualizarCambiados(QStringLiteral("bancos"), QStringLiteral("id_banco"), claveMostrada());
}

// Returns the number of rows deleted: 1, or 0 when the bank was already gone, for instance deleted
// from another window.
qint64 Form_Bancos::borrar()
{
    return Ejecutar(QStringLiteral("delete from bancos where id_banco = ? limit 1"), {claveMostrada()}).filasAfectadas();
}

// Checks permission, bank and amount in that order, and stores nothing until all three pass.
void Form_Bancos::RegistrarDeposito()
{
    if (!PermitirOperacionAdministrativa())
        return;
    // The deposit is stored by bank id, so a typed name that matches no bank is refused here.
    const std::optional<int> banco = bancos::idPorNombre(Combo_Banco->currentText());
    if (!banco) {
        dialogos::mensaje(kSinBanco, kTituloSinBanco, dialogos::Icono::Error);
        return;
    }
    // an empty or garbled amount is a field still to fill; a negative or enormous one (pasted past the
    // key filter) is refused saying why
    const NumeroTecleado monto = LeerTecleado(Text_datos2[0]->text(), rango::Monto);
    // An empty box or "abc" makes escrito false, and exigir asks for the field. "-5" is a number,
    // so escrito is true and the range check after it does the refusing.
    const bool escrito = !monto.vacio && monto.fallo != FalloNumero::NoEsNumero;
    if (!exigir({{escrito, Text_datos2[0]}}))
        return;
    // Reads the same box against the same range, this time to report the fault. Past this line the
    // amount is known to be in range, which is why monto.valor can be used below.
    if (!LeerCaja(Text_datos2[0], QStringLiteral("Monto"), rango::Monto))
        return;
    // typed by hand: no document stands behind it
    cobros::GuardarDeposito(monto.valor, fechaExigida(DTPicker2, QStringLiteral("Fecha")), *banco, Text_datos2[1]->text(), 0);
    // the boxes keep their values: a second deposit of the same amount is one click away
    dialogos::mensaje(textosEditor::Guardado, textosEditor::TituloExito, dialogos::Icono::Informacion);
}

void Form_Bancos::VerMovimientos()
{
    const QString banco = Combo1->currentText();
    // Only checks that the bank exists; the two calls below take its name, not its id.
    if (!bancos::idPorNombre(banco)) {
        dialogos::mensaje(kSinBanco, kTituloSinBanco, dialogos::Icono::Error);
        return;
    }
    const QDate desde = fechaExigida(DTPicker1, QStringLiteral("Fecha Desde"));
    const QDate hasta = fechaExigida(DTPicker3, QStringLiteral("Fecha Hasta"));
    // The cast holds because the constructor gave DataGrid2 a ModeloRecordset; a model of another
    // type there would make it undefined behaviour.
    auto *m = static_cast<ModeloRecordset *>(DataGrid2->model());
    m->fijar(bancos::movimientos(banco, desde, hasta),
             {{QStringLiteral("fecha"), QStringLiteral("fecha")},
              {QStringLiteral("monto"), QStringLiteral("monto"), formatoMontoGrid, Qt::AlignRight | Qt::AlignVCenter},
              {QStringLiteral("banco"), QStringLiteral("banco")},
              {QStringLiteral("nu_factura"), QStringLiteral("nu_factura")},
              {QStringLiteral("realizado"), QStringLiteral("realizado")}});
    // The total is asked for with the same bank and dates as the rows, not added up from the grid,
    // so the two calls must keep the same arguments.
    Label_Total->setText(totales::FormatoMoneda(bancos::totalMovimientos(banco, desde, hasta)));
}

QHash<QString, QString> Form_Bancos::nombresDeColumnas() const
{
    // Gives readable names to the two columns valoresEnPantalla reports; a column added there
    // needs its name here.
    return {{QStringLiteral("banco"), QStringLiteral("Banco")}, {QStringLiteral("id_modopago"), QStringLiteral("Modo de pago")}};
}
