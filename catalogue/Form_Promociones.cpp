/*
 * Lets the user create, change, delete and search product promotions, on an editing tab and a list
 * tab. A code typed or picked from the product grid is looked up on Enter, and Guardar inserts a
 * row from the boxes. A click in the promotion list rereads that row, fills the boxes and keeps
 * its code and a snapshot of its values; Modificar and Eliminar work from that kept state, not
 * from the code box. Limpiar drops it, so a promotion has to be picked again before either can
 * act. Product searches are read apart from the window, while promotion searches run directly.
 */
#include "catalogue/Form_Promociones.h"
#include "core/datos/cambios.h"
#include "core/selector_fecha.h"
#include "core/controles.h"
#include "catalogue/modelo_productos_promocion.h"
#include "core/datos/lector_aparte.h"
#include "catalogue/precios_producto.h"
#include "catalogue/subida_promociones.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dinero.h"
#include "core/datos/tablas.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/usuarios/niveles_usuario.h"
#include "core/textos.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
using E = EditorRegistros;
// One format serves the time pickers, the text stored in the table and the parsing of that text,
// so changing it also changes how stored hours are read.
const QString kFormatoHora = QStringLiteral("HH:mm");
// These are the day columns of promociones, Monday first. The same index selects the caption in
// kNombresDias and the box in Check1, and valoresFilas and the INSERT follow this order too.
const char *const kDias[7] = {"lunes", "martes", "miercoles", "jueves", "viernes", "sabado", "domingo"};
const char *const kNombresDias[7] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};

// The result is passed to the base class constructor, before any member of the window exists, so
// this is a free function that relies on the session alone.
E::Configuracion configuracionVentana()
{
    E::Configuracion c;
    c.titulo = QStringLiteral("GESTION DE PROMOCIONES");
    c.navegacion = false;
    c.maximizada = true;
    // the window's own enabling where it departs from the pattern
    c.ajustes = {
        {E::Paso::Mostrado, E::Boton::Buscar, E::Cambio::Activo},
        {E::Paso::Modificado, E::Boton::Guardar, E::Cambio::Inactivo},
        {E::Paso::Modificado, E::Boton::Modificar, E::Cambio::Igual},
        {E::Paso::Modificado, E::Boton::Buscar, E::Cambio::Activo},
        {E::Paso::Modificado, E::Boton::Eliminar, E::Cambio::Igual},
        {E::Paso::Modificado, E::Boton::Cancelar, E::Cambio::Inactivo},
        {E::Paso::Eliminado, E::Boton::Modificar, E::Cambio::Igual},
        {E::Paso::Eliminado, E::Boton::Cancelar, E::Cambio::Inactivo},
        {E::Paso::Cancelado, E::Boton::Modificar, E::Cambio::Inactivo},
        {E::Paso::Cancelado, E::Boton::Buscar, E::Cambio::Inactivo},
        {E::Paso::Cancelado, E::Boton::Eliminar, E::Cambio::Inactivo},
        {E::Paso::Cancelado, E::Boton::Cancelar, E::Cambio::Igual},
    };
    // a seller looks and leaves
    if (nivelesUsuario::soloConsulta(sesion().NivelUsuario))
        c.ocultos = {E::Boton::Nuevo, E::Boton::Guardar, E::Boton::Modificar, E::Boton::Eliminar, E::Boton::Cancelar};
    return c;
}

bool soloConsulta() { return nivelesUsuario::soloConsulta(sesion().NivelUsuario); }

using controles::negrita;
}

Form_Promociones::Form_Promociones(QWidget *padre) : EditorRegistros(configuracionVentana(), padre)
{
    setObjectName(QStringLiteral("Form_Promociones"));
    // Names a widget and returns it with its own type, so creating, naming and assigning fit in
    // one expression.
    const auto nombrar = [](auto *w, const char *nombre) {
        w->setObjectName(QString::fromLatin1(nombre));
        return w;
    };

    Frame_Principal = nombrar(new QFrame(contenido()), "Frame_Principal");
    auto *marco = new QVBoxLayout(contenido());
    marco->addWidget(Frame_Principal);
    SSTab1 = nombrar(new QTabWidget(Frame_Principal), "SSTab1");
    auto *dentro = new QVBoxLayout(Frame_Principal);
    dentro->addWidget(SSTab1);

    // ---- "Gestionar"
    auto *gestionar = new QWidget(SSTab1);
    auto *g = new QGridLayout(gestionar);
    Text_codigo = nombrar(new QLineEdit(gestionar), "Text_codigo");
    Text_codigo->setAlignment(Qt::AlignCenter);
    Text_codigo->setMaxLength(25);
    Text_Producto = nombrar(new QLineEdit(gestionar), "Text_Producto");
    // The name is filled by buscarCodigo or elegirPromocion. It is for display and is not saved
    // with the promotion.
    Text_Producto->setReadOnly(true);
    Text_Producto->setMaxLength(254);
    Label_precio = nombrar(new QLabel(gestionar), "Label_precio");
    Label_precio->setAutoFillBackground(true);
    Label_precio->setAlignment(Qt::AlignCenter);
    {
        // The yellow background shows because autoFillBackground was turned on above; a label does
        // not paint its Window colour by itself.
        QPalette p = Label_precio->palette();
        p.setColor(QPalette::Window, Qt::yellow);
        p.setColor(QPalette::WindowText, Qt::red);
        Label_precio->setPalette(p);
        QFont f = Label_precio->font();
        f.setBold(true);
        // The size is relative to the label's own font: 10 points become 15.
        f.setPointSizeF(f.pointSizeF() * 1.5);
        Label_precio->setFont(f);
    }
    Text_Precio = nombrar(new QLineEdit(gestionar), "Text_Precio");
    Text_Precio->setAlignment(Qt::AlignCenter);
    DTPicker1 = nombrar(new CajaFecha(gestionar), "DTPicker1");
    DTPicker2 = nombrar(new CajaFecha(gestionar), "DTPicker2");
    DTPicker3 = nombrar(new QTimeEdit(gestionar), "DTPicker3");
    DTPicker4 = nombrar(new QTimeEdit(gestionar), "DTPicker4");
    for (QTimeEdit *t : {DTPicker3, DTPicker4})
        t->setDisplayFormat(kFormatoHora);
    auto *dias = new QGroupBox(gestionar);
    auto *filaDias = new QHBoxLayout(dias);
    // The order of appending ties each box to its column: Check1[2] shows MIERCOLES and is saved
    // in miercoles.
    for (int i = 0; i < 7; ++i) {
        auto *c = new QCheckBox(QString::fromLatin1(kNombresDias[i]), dias);
        c->setObjectName(QStringLiteral("Check1[%1]").arg(i));
        Check1.append(c);
        filaDias->addWidget(c);
    }
    Check_Activacion = nombrar(new QCheckBox(QStringLiteral("PROMOCIÓN ACTIVA"), gestionar), "Check_Activacion");
    Text_Busqueda = nombrar(new QLineEdit(gestionar), "Text_Busqueda");
    DataGrid2 = nombrar(new QTableView(gestionar), "DataGrid2");
    m_productos = new ModeloProductosPromocion(DataGrid2);
    m_lectorProductos = new LectorAparte(this);
    // The model gets its separate reader before the grid uses it. The same reader is later passed
    // to buscarAparte.
    m_productos->leerPaginasAparte(m_lectorProductos);
    DataGrid2->setModel(m_productos);
    prepararGrid(DataGrid2);
    Command1 = nombrar(new QPushButton(QStringLiteral("Subir Data al Servidor"), gestionar), "Command1");
    Command1->setToolTip(QStringLiteral("Esta opcion si utiliza si tiene otras sucursales"));

    g->addWidget(negrita(QStringLiteral("CÓDIGO"), gestionar), 0, 0);
    g->addWidget(Text_codigo, 1, 0);
    g->addWidget(negrita(QStringLiteral("PRODUCTO"), gestionar), 0, 1, 1, 2);
    g->addWidget(Text_Producto, 1, 1, 1, 2);
    g->addWidget(negrita(QStringLiteral("PRECIO ACTUAL"), gestionar), 0, 3);
    g->addWidget(Label_precio, 1, 3);
    g->addWidget(negrita(QStringLiteral("PRECIO DE LA PROMOCIÓN"), gestionar), 2, 0);
    g->addWidget(Text_Precio, 3, 0);
    g->addWidget(negrita(QStringLiteral("FECHA DESDE"), gestionar), 2, 1);
    g->addWidget(DTPicker1, 3, 1);
    g->addWidget(negrita(QStringLiteral("FECHA HASTA"), gestionar), 2, 2);
    g->addWidget(DTPicker2, 3, 2);
    g->addWidget(negrita(QStringLiteral("HORA DESDE"), gestionar), 4, 1);
    g->addWidget(DTPicker3, 5, 1);
    g->addWidget(negrita(QStringLiteral("HORA HASTA"), gestionar), 4, 2);
    g->addWidget(DTPicker4, 5, 2);
    g->addWidget(Check_Activacion, 5, 3);
    g->addWidget(dias, 6, 0, 1, 4);
    g->addWidget(Text_Busqueda, 7, 0, 1, 3);
    g->addWidget(Command1, 7, 3);
    g->addWidget(DataGrid2, 8, 0, 1, 4);
    g->setRowStretch(8, 1);
    SSTab1->addTab(gestionar, QStringLiteral("Gestionar"));

    // ---- "Promociones"
    auto *lista = new QWidget(SSTab1);
    auto *l = new QVBoxLayout(lista);
    Text1 = nombrar(new QLineEdit(lista), "Text1");
    DataGrid1 = nombrar(new QTableView(lista), "DataGrid1");
    m_promociones = new ModeloRecordset(DataGrid1);
    DataGrid1->setModel(m_promociones);
    prepararGrid(DataGrid1);
    Command2 = nombrar(new QPushButton(QStringLiteral("Salir"), lista), "Command2");
    l->addWidget(negrita(QStringLiteral("BUSQUEDA PROMOCIONES"), lista));
    l->addWidget(Text1);
    l->addWidget(DataGrid1, 1);
    l->addWidget(Command2, 0, Qt::AlignRight);
    SSTab1->addTab(lista, QStringLiteral("Promociones"));

    // the code box is the only one with the focus colour
    auto *foco = new FiltroCampos(this);
    foco->agregar(Text_codigo);
    // Enter in the code box has to look the code up, so the filter's own advance is turned off;
    // buscarCodigo moves the focus to the price when it finds the product.
    foco->fijarAvanceConEnter(false);
    connect(foco, &FiltroCampos::enter, this, seguro([this] { buscarCodigo(); }));

    // Clearing the box from Limpiar also emits this signal if it held text, so a search for the
    // empty text runs then.
    connect(Text_Busqueda, &QLineEdit::textChanged, this, [this](const QString &t) {
        // a search the server refuses leaves the grid as it was
        try {
            buscarProductos(t);
        } catch (const std::exception &e) {
            // Only failures while the search is being started arrive here. Those of the separate
            // read come later, through the callback given in buscarProductos.
            qWarning().noquote() << "Form_Promociones: búsqueda de productos:" << e.what();
        }
    });
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString &t) {
        try {
            buscarPromociones(t);
        } catch (const std::exception &e) {
            qWarning().noquote() << "Form_Promociones: búsqueda de promociones:" << e.what();
        }
    });
    connect(DataGrid2, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // a pick that fails changes nothing
        try {
            elegirProducto(i);
        } catch (const std::exception &) {
        }
    });
    connect(DataGrid1, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegirPromocion(i); }));
    connect(Command1, &QPushButton::clicked, this, seguro([this] { subir(); }));
    connect(Command2, &QPushButton::clicked, this, [this] { cerrarVentana(); });
    // a seller never sees the editing tab
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        // Setting the index emits the signal again, this time with 1, and the test ends the
        // recursion. The number relies on "Promociones" being the second tab added.
        if (i != 1 && soloConsulta())
            SSTab1->setCurrentIndex(1);
    });

    fijarFechas();
    Check_Activacion->setChecked(true);
    // The window opens with these four boxes disabled until Nuevo or a picked promotion enables
    // them. Text1 is left out so the list can be searched at once.
    for (QWidget *w : {static_cast<QWidget *>(Text_codigo), static_cast<QWidget *>(Text_Producto),
                       static_cast<QWidget *>(Text_Precio), static_cast<QWidget *>(Text_Busqueda)})
        w->setEnabled(false);
    protegido([this] {
        ajustarGridProductos(LeerConfiguracion().mostrarDivisa == 1);
        mostrarpromo();
    });
    // The first tab became current before the currentChanged handler was connected, so no signal
    // would move a seller away from it; the tab is switched here.
    if (soloConsulta())
        SSTab1->setCurrentIndex(1);
}

// Both dates become today and both hours the present minute, so an untouched period starts and
// ends at the same moment.
void Form_Promociones::fijarFechas()
{
    DTPicker1->setDate(reloj::hoy());
    DTPicker2->setDate(reloj::hoy());
    // Passing through the HH:mm text drops the seconds: 14:35:48 becomes 14:35:00, the same value
    // that is read back from a stored hour.
    const QTime ahora = QTime::fromString(reloj::hora().toString(kFormatoHora), kFormatoHora);
    DTPicker3->setTime(ahora);
    DTPicker4->setTime(ahora);
}

// ---- editing

void Form_Promociones::mostrarPrecioActual(double precio, const QString &exento)
{
    // The product's stored price is multiplied by a factor taken from its exento text and the
    // configured IVA, then rounded to two decimals. With a factor of 1.16, a stored 10 is shown as
    // 11.6. The label only informs; no saved value is taken from it.
    const double factor = dinero::FactorIva(dinero::Gravado(exento), LeerConfiguracion().porIva);
    Label_precio->setText(precios::TextoNumero(RedondearPar(precio * factor, 2)));
}

// Looks for the exact code and fills the name and the present price. An empty box changes nothing.
// An unknown code clears both but stays in its box, with the focus unmoved, so it can be
// corrected.
void Form_Promociones::buscarCodigo()
{
    const QString codigo = Text_codigo->text();
    if (codigo.isEmpty())
        return;
    const Recordset r =
        Consultar(QStringLiteral("SELECT descripcion, precio, exento FROM productos WHERE cod_producto = ?"), {codigo});
    if (r.eof()) {
        Text_Producto->clear();
        Label_precio->clear();
        return;
    }
    Text_Producto->setText(r.texto(QStringLiteral("descripcion")));
    mostrarPrecioActual(r.numero(QStringLiteral("precio")), r.texto(QStringLiteral("exento")));
    Text_Precio->setFocus();
}

void Form_Promociones::Nuevo()
{
    aplicar(Paso::Nuevo);
    // The boxes must be enabled before the setFocus below, because Qt gives no focus to a disabled
    // widget.
    Desbloqueo();
    Limpiar();
    Text_Busqueda->setFocus();
}

// Checks the price and returns it with the code, or shows a message, focuses the price and returns
// nothing. An empty code passes through here; Guardar and Modificar each test it themselves.
std::optional<Form_Promociones::Campos> Form_Promociones::leerCampos()
{
    if (Text_Precio->text().isEmpty()) {
        dialogos::mensaje(kSinPrecio, kTituloSinPrecio, dialogos::Icono::Error);
        Text_Precio->setFocus();
        return std::nullopt;
    }
    // a price of 0 or more, to the cent; a refusal says why and names the box
    const NumeroTecleado precio = LeerTecleado(Text_Precio->text(), rango::NoNegativo);
    if (!precio.ok()) {
        dialogos::mensaje(MensajeNumero(precio, QString::fromUtf8("PRECIO DE LA PROMOCIÓN"), rango::NoNegativo), kTituloSinPrecio,
                          dialogos::Icono::Error);
        Text_Precio->setFocus();
        return std::nullopt;
    }
    // The price goes through Centimos here just as it does for the snapshot in elegirPromocion, so
    // an untouched price compares equal in Modificar.
    return Campos{Text_codigo->text(), Centimos(precio.valor)};
}

// Gives the boxes' values by column name, for comparing what was loaded with what is there now.
// The product code is left out, so Modificar does not move a promotion to another product.
QVariantMap Form_Promociones::columnas(const QVariant &precio) const
{
    const QVariantList v = valoresFilas(Campos{QString(), precio.toDouble()});
    QVariantMap m;
    const char *const nombres[] = {"fecha_inicio", "fecha_final", "hora_inicio", "hora_final"};
    // The index runs over the list of valoresFilas: 0 to 3 are dates and hours, 4 to 10 the days.
    // It ends at 11, the price, so activo is read at i + 1, which is 12.
    int i = 0;
    for (const char *n : nombres)
        m.insert(QString::fromLatin1(n), v.at(i++));
    for (const char *n : kDias)
        m.insert(QString::fromLatin1(n), v.at(i++));
    m.insert(QStringLiteral("precio"), precio);
    m.insert(QStringLiteral("activo"), v.at(i + 1));
    return m;
}

// Returns 13 values in the order of the INSERT columns after cod_producto. Guardar binds them by
// position and columnas reads them by index, so a new column has to be added in all three places.
QVariantList Form_Promociones::valoresFilas(const Campos &c) const
{
    QVariantList v{fechaExigida(DTPicker1, QStringLiteral("Fecha de Inicio")),
                   fechaExigida(DTPicker2, QStringLiteral("Fecha Final")), DTPicker3->time().toString(kFormatoHora),
                   DTPicker4->time().toString(kFormatoHora)};
    for (QCheckBox *d : Check1)
        v << (d->isChecked() ? 1 : 0);
    v << c.precio << (Check_Activacion->isChecked() ? 1 : 0);
    return v;
}

void Form_Promociones::Guardar()
{
    if (!nivelesUsuario::permitirCambios())
        return;
    const std::optional<Campos> c = leerCampos();
    if (!c)
        return;
    // Whatever fails inside, from taking the lock to the insert, ends in the same message, and the
    // boxes keep what was typed.
    try {
        // one promotion per product: the test and the insert under one lock, so two windows saving
        // the same product at once cannot both find it free
        BloqueoServidor bloqueo(QStringLiteral("promociones_codigo"));
        // Neither dates nor the active mark are looked at: an expired or inactive promotion also
        // blocks a new one for its product, and has to be changed or deleted instead.
        if (!Consultar(QStringLiteral("SELECT id_promocion FROM promociones WHERE cod_producto = ?"), {c->codigo}).eof()) {
            dialogos::mensaje(kExiste, kTituloExiste, dialogos::Icono::Error);
            return;
        }
        if (c->codigo.isEmpty()) {
            dialogos::mensaje(textosEditor::Requeridos, textosEditor::TituloRequeridos, dialogos::Icono::Error);
            return;
        }
        // Fourteen columns take fourteen values: the code first, then the 13 of valoresFilas.
        Ejecutar(
            QStringLiteral(
                "INSERT INTO promociones (cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, lunes, martes, "
                "miercoles, jueves, viernes, sabado, domingo, precio, activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{c->codigo} + valoresFilas(*c));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Form_Promociones::Guardar:" << e.what();
        dialogos::mensaje(kError, kTituloError, dialogos::Icono::Error);
        return;
    }
    // The lock ended with the try block, so other windows do not wait while this message is open.
    dialogos::mensaje(kGuardada, kTituloGuardada, dialogos::Icono::Informacion);
    Limpiar();
    aplicar(Paso::Guardado);
}

// Updates the promotion picked from the list by comparing the snapshot taken then with the boxes
// now. The code box must not be empty, but its text does not choose the row.
void Form_Promociones::Modificar()
{
    if (!nivelesUsuario::permitirCambios())
        return;
    const std::optional<Campos> c = leerCampos();
    if (!c)
        return;
    if (c->codigo.isEmpty()) {
        dialogos::mensaje(textosEditor::Requeridos, textosEditor::TituloRequeridos, dialogos::Icono::Error);
        return;
    }
    // Stays 0 when no promotion is loaded, for instance after Nuevo or Cancelar, and the user then
    // gets the kNoExiste message.
    qint64 filas = 0;
    try {
        // the promotion loaded from the list, whatever code was typed over it since; only what this user
        // changed, so another user's change to the rest of it stays
        if (m_hayCargada)
            filas = ::actualizarCambiados(QStringLiteral("promociones"), QStringLiteral("cod_producto"), m_cargada, m_mostrada,
                                          columnas(c->precio));
    } catch (const RegistroCambiado &e) {
        // This handler comes before the general one so that the exception's own text reaches the
        // user, as a warning, instead of kError.
        dialogos::mensaje(e.texto(), kTituloError, dialogos::Icono::Advertencia);
        return;
    } catch (const std::exception &e) {
        qWarning().noquote() << "Form_Promociones::Modificar:" << e.what();
        dialogos::mensaje(kError, kTituloError, dialogos::Icono::Error);
        return;
    }
    if (filas == 0) {
        dialogos::mensaje(kNoExiste, {}, dialogos::Icono::Informacion);
        return;
    }
    dialogos::mensaje(kModificada, kTituloGuardada, dialogos::Icono::Informacion);
    Limpiar();
    Bloquear();
    aplicar(Paso::Modificado);
}

void Form_Promociones::Eliminar()
{
    if (!nivelesUsuario::permitirCambios())
        return;
    if (!dialogos::pregunta(textosEditor::PreguntaEliminar, textosEditor::TituloPregunta, dialogos::Icono::Pregunta))
        return;
    // Like Modificar, this acts on the loaded code and not on the one in the box. With nothing
    // loaded no statement is sent and the count is 0. LIMIT 1 keeps the deletion to a single row.
    const qint64 filas = m_hayCargada
        ? Ejecutar(QStringLiteral("DELETE FROM promociones WHERE cod_producto = ? LIMIT 1"), {m_cargada}).filasAfectadas()
        : 0;
    if (filas == 0) {
        dialogos::mensaje(kNoExiste, {}, dialogos::Icono::Informacion);
        return;
    }
    dialogos::mensaje(textosEditor::Eliminado, textosEditor::TituloExito, dialogos::Icono::Informacion);
    Bloquear();
    Limpiar();
    // Comes after Limpiar because clearing a used search box runs buscarPromociones with an empty
    // text; this way the list of unexpired promotions is the one that remains.
    mostrarpromo();
    aplicar(Paso::Eliminado);
}

void Form_Promociones::Cancelar()
{
    aplicar(Paso::Cancelado);
    Limpiar();
    Bloquear();
}

void Form_Promociones::Buscar()
{
    SSTab1->setCurrentIndex(1);
    Text1->setFocus();
}

void Form_Promociones::Limpiar()
{
    // Without this flag Modificar and Eliminar touch no row. The snapshot in m_mostrada can stay,
    // since it is read only while the flag is set.
    m_hayCargada = false;
    m_cargada.clear();
    for (QLineEdit *t : {Text_codigo, Text_Producto, Text_Precio, Text_Busqueda, Text1})
        t->clear();
    for (QCheckBox *d : Check1)
        d->setChecked(false);
    // A promotion begun with Nuevo therefore starts inactive, until the user ticks the box.
    Check_Activacion->setChecked(false);
    Label_precio->clear();
    fijarFechas();
}

// Switches the editing boxes and the list's search box together. The two grids are not included,
// so a promotion can still be picked while the boxes are locked.
void Form_Promociones::habilitarEdicion(bool si)
{
    QList<QWidget *> controles{Text_codigo,  Text_Producto, Text_Precio, Text_Busqueda, Text1,    Check_Activacion,
                               Label_precio, DTPicker1,     DTPicker2,   DTPicker3,     DTPicker4};
    for (QCheckBox *d : Check1)
        controles << d;
    for (QWidget *w : controles)
        w->setEnabled(si);
}

void Form_Promociones::Bloquear()
{
    habilitarEdicion(false);
    // habilitarEdicion has just disabled this box too; it is enabled again because the list must
    // stay searchable when nothing is being edited.
    Text1->setEnabled(true);
}

void Form_Promociones::Desbloqueo() { habilitarEdicion(true); }

// ---- the product search

void Form_Promociones::ajustarGridProductos(bool divisa)
{
    // The widths follow the model's columns: seven with the brand, six without. Without the brand,
    // the second column goes from 3000 to 3500 when the currency price is hidden.
    const bool marca = m_productos->conMarca();
    QList<int> anchos = marca ? QList<int>{1400, 3000, 1500, 1500, 1500, 1500, 1500}
                              : QList<int>{1400, divisa ? 3000 : 3500, 1500, 1500, 1500, 1000};
    // The position of this column depends on whether the brand is shown, so the model is asked for
    // it. A width of 0 marks it as hidden.
    const int divisaEn = m_productos->columnaPrecioDivisa();
    if (!divisa)
        anchos[divisaEn] = 0;
    // The loop stops at the shorter of the two counts. Columns with a width are shown again
    // explicitly, as an earlier search may have hidden them.
    for (int i = 0; i < anchos.size() && i < m_productos->columnCount(); ++i) {
        DataGrid2->setColumnHidden(i, anchos[i] == 0);
        if (anchos[i] > 0)
            DataGrid2->setColumnWidth(i, controles::tw(anchos[i]));
    }
}

void Form_Promociones::buscarProductos(const QString &texto)
{
    busqueda_productos::Busqueda b;
    b.texto = texto;
    // The configuration is read for each search, so a change of rate, IVA or visible columns
    // applies from the next text typed.
    const DatosConfiguracion c = LeerConfiguracion();
    b.conMarca = c.mostrarMarca == 1;
    b.exigirMarca = true;
    b.conNombre = true;
    const bool divisa = c.mostrarDivisa == 1;
    // over a large catalogue the list takes a while: it is read apart and the window keeps answering;
    // a list read for an older text is not shown
    m_productos->buscarAparte(
        m_lectorProductos, b, {c.porIva, c.tasa}, [this, divisa] { ajustarGridProductos(divisa); },
        [](std::exception_ptr e) {
            // a search the server refuses leaves the grid as it was
            try {
                // The failure arrives as a pointer after the textChanged handler has returned, so
                // that handler's try cannot catch it. It is thrown again here to get at its
                // message.
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                qWarning().noquote() << "Form_Promociones: búsqueda de productos:" << x.what();
            } catch (...) {
            }
        });
}

// Only puts the code in its box and the focus on it; the name and price are filled when the user
// presses Enter and buscarCodigo runs.
void Form_Promociones::elegirProducto(const QModelIndex &indice)
{
    if (!indice.isValid())
        return;
    Text_codigo->setText(m_productos->valor(indice.row(), QStringLiteral("cod_producto")).toString());
    Text_codigo->setFocus();
}

// ---- the promotion list

namespace {
// Both lists are built on this text. Its first placeholder is the rate, so each caller binds tasa
// before the values of its own WHERE. The inner join leaves out promotions whose code matches no
// product.
const QString kListaPromociones =
    // the grid rounds the amounts to the cent by the program's own rule
    QStringLiteral("SELECT p.cod_producto, t.nombre_producto, p.precio * ? AS precio_divisa, "
                   "p.precio, p.fecha_final FROM promociones p JOIN productos t ON t.cod_producto = p.cod_producto");
}

void Form_Promociones::listar(const Recordset &rs)
{
    const auto centro = Qt::AlignCenter;
    m_promociones->fijar(rs,
                         {{QStringLiteral("cod_producto"), QStringLiteral(" CODIGO ")},
                          {QStringLiteral("nombre_producto"), QStringLiteral(" PRODUCTO ")},
                          {QStringLiteral("precio_divisa"), QStringLiteral(" PRECIO $"), formatoMontoGrid, centro},
                          {QStringLiteral("precio"), QStringLiteral(" PRECIO "), formatoMontoGrid, centro},
                          {QStringLiteral("fecha_final"), QStringLiteral(" HASTA "), formatoFechaGrid, centro}});
    const bool divisa = LeerConfiguracion().mostrarDivisa == 1;
    // The widths go by position and must keep the order of the columns given to fijar above. The
    // third, the currency price, is hidden when its width is 0.
    const int anchos[5] = {1400, 3000, divisa ? 1500 : 0, 1500, 1500};
    for (int i = 0; i < 5; ++i) {
        DataGrid1->setColumnHidden(i, anchos[i] == 0);
        if (anchos[i] > 0)
            DataGrid1->setColumnWidth(i, controles::tw(anchos[i]));
    }
}

// Only the end date is tested: with today the 10th, a promotion ending on the 10th is listed and
// one ending on the 9th is not. Inactive ones and those yet to start appear as well.
void Form_Promociones::mostrarpromo()
{
    // every promotion still running today, the ones ending today included (the sale windows apply them)
    listar(Consultar(kListaPromociones + QStringLiteral(" WHERE p.fecha_final >= ? ORDER BY t.descripcion, p.cod_producto"),
                     {LeerConfiguracion().tasa, reloj::hoy()}));
}

// No date is tested here, so a search also finds expired promotions, which mostrarpromo leaves
// out. The pattern is bound three times, once for each column compared.
void Form_Promociones::buscarPromociones(const QString &texto)
{
    const QString patron = PatronLike(texto);
    listar(Consultar(kListaPromociones
                         + QStringLiteral(" WHERE (t.descripcion LIKE ? OR t.nombre_producto LIKE ? OR p.cod_producto LIKE ?)"
                                          " ORDER BY t.descripcion, p.cod_producto"),
                     {LeerConfiguracion().tasa, patron, patron, patron}));
}

void Form_Promociones::elegirPromocion(const QModelIndex &indice)
{
    if (!indice.isValid())
        return;
    const QString codigo = m_promociones->valor(indice.row(), QStringLiteral("cod_producto")).toString();
    // The row is read again, because the list may be older than the table. Should several rows
    // share the code, the lowest id is taken. The product's price gets an alias so that it does
    // not clash with the promotion's own precio.
    const Recordset r = Consultar(QStringLiteral("SELECT p.*, t.nombre_producto, t.precio AS precio_producto, t.exento "
                                                 "FROM promociones p JOIN productos t ON t.cod_producto = p.cod_producto "
                                                 "WHERE p.cod_producto = ? ORDER BY p.id_promocion LIMIT 1"),
                                  {codigo});
    if (r.eof()) {
        dialogos::mensaje(kNoExiste, {}, dialogos::Icono::Informacion);
        return;
    }
    Botones_Libres();
    Desbloqueo();
    Text_codigo->setText(r.texto(QStringLiteral("cod_producto")));
    Text_Producto->setText(r.texto(QStringLiteral("nombre_producto")));
    Text_Precio->setText(precios::TextoNumero(r.numero(QStringLiteral("precio"))));
    DTPicker1->setDate(r.valor(QStringLiteral("fecha_inicio")).toDate());
    DTPicker2->setDate(r.valor(QStringLiteral("fecha_final")).toDate());
    // Hours are kept as HH:mm text, the form valoresFilas writes; text in another form would parse
    // to an invalid QTime.
    DTPicker3->setTime(QTime::fromString(r.texto(QStringLiteral("hora_inicio")), kFormatoHora));
    DTPicker4->setTime(QTime::fromString(r.texto(QStringLiteral("hora_final")), kFormatoHora));
    for (int i = 0; i < 7; ++i)
        Check1[i]->setChecked(r.entero(QString::fromLatin1(kDias[i])) == 1);
    Check_Activacion->setChecked(r.entero(QStringLiteral("activo")) == 1);
    mostrarPrecioActual(r.numero(QStringLiteral("precio_producto")), r.texto(QStringLiteral("exento")));
    // The key comes from the row read, so typing over the code box later does not change which
    // promotion Modificar and Eliminar act on.
    m_cargada = r.texto(QStringLiteral("cod_producto"));
    m_hayCargada = true;
    // as Modificar would read the price shown
    const NumeroTecleado precio = LeerTecleado(Text_Precio->text(), rango::NoNegativo);
    // The snapshot is taken from the boxes, by the same columnas that Modificar uses, so it has to
    // come after the last box is filled. Otherwise values of the previous promotion would count as
    // the ones shown. A price that cannot be read is kept as a null variant.
    m_mostrada = columnas(precio.ok() ? QVariant(Centimos(precio.valor)) : QVariant());
    // For a seller the currentChanged handler goes straight back to the list, so picking a row
    // does not open the editing tab.
    SSTab1->setCurrentIndex(0);
    Text_Precio->setFocus();
}

// ---- the upload

void Form_Promociones::subir()
{
    if (!nivelesUsuario::permitirCambios())
        return;
    int enviadas = 0;
    try {
        enviadas = SubirPromociones();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Form_Promociones: subida:" << e.what();
        dialogos::mensaje(kNoSubidas, kTituloSubidas, dialogos::Icono::Error);
        return;
    }
    // When nothing was sent and nothing failed, no message is shown from here.
    if (enviadas > 0)
        dialogos::mensaje(kSubidas, kTituloSubidas, dialogos::Icono::Informacion);
}
