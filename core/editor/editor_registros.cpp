/*
 * Runs a record-editing window: toolbar actions pass through ejecutarBoton to the procedures,
 * which call the window's hooks for the work on its table and then set the buttons for the next
 * step with aplicar. Mostrar fills the fields from the navigation recordset's current row and
 * remembers its key and values. Modificar and Eliminar need that remembered record and Limpiar
 * forgets it, so they write first and clear the fields afterwards. A window registers its fields
 * with fijarCampos and its rows with fijarNavegacion before these procedures have anything to work
 * on.
 */
#include "core/editor/editor_registros.h"
#include "core/datos/cambios.h"
#include "core/datos/conexiones.h"
#include "core/datos/errorbd.h"
#include "core/frontera.h"
#include "core/textos.h"
#include "core/ventanas.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
using Boton = EditorRegistros::Boton;
using Cambio = EditorRegistros::Cambio;
using Paso = EditorRegistros::Paso;

// The order of Boton is the index into m_botones and Estado, so a new button needs a longer array
// in both.
constexpr int indice(Boton b) { return static_cast<int>(b); }

// The button states of each variant, one text per step, in the order Guardar, Modificar, Buscar,
// Eliminar, Cancelar: '1' on, '0' off, '=' as it was. "Nuevo Registro" and "Volver al menu" are always on.
const char *tabla(EditorRegistros::Variante v, Paso p)
{
    // The rows follow the order of Paso. Mostrado is row 2, which for Siete reads "01=1=": Guardar
    // off, Modificar and Eliminar on, Buscar and Cancelar left as they were.
    static const char *siete[] = {"00100", "10001", "01=1=", "0=1=0", "=0=0=", "=0=0=", "0=1=0"};
    static const char *seis[] = {"0=100", "1=001", "0=111", "0=1=0", "===0=", "===00", "0=10="};
    return (v == EditorRegistros::Variante::Siete ? siete : seis)[static_cast<int>(p)];
}

// The toolbar of each variant, in order.
QList<Boton> orden(EditorRegistros::Variante v)
{
    if (v == EditorRegistros::Variante::Siete)
        return {Boton::Nuevo, Boton::Guardar, Boton::Modificar, Boton::Buscar, Boton::Eliminar, Boton::Cancelar, Boton::Volver};
    // Buscar keeps its place here although the constructor hides it, so botonEn still counts it:
    // position 3 is Buscar and position 4 is Eliminar.
    return {Boton::Nuevo, Boton::Guardar, Boton::Buscar, Boton::Eliminar, Boton::Cancelar, Boton::Volver};
}

QString texto(Boton b)
{
    switch (b) {
    case Boton::Nuevo: return textosEditor::Nuevo;
    case Boton::Guardar: return textosEditor::Guardar;
    case Boton::Modificar: return textosEditor::Modificar;
    case Boton::Buscar: return textosEditor::Buscar;
    case Boton::Eliminar: return textosEditor::Eliminar;
    case Boton::Cancelar: return textosEditor::Cancelar;
    case Boton::Volver: return textosEditor::Volver;
    }
    return {};
}

QStyle::StandardPixmap icono(Boton b)
{
    switch (b) {
    case Boton::Nuevo: return QStyle::SP_FileIcon;
    case Boton::Guardar: return QStyle::SP_DialogSaveButton;
    case Boton::Modificar: return QStyle::SP_FileDialogDetailedView;
    case Boton::Buscar: return QStyle::SP_FileDialogContentsView;
    case Boton::Eliminar: return QStyle::SP_TrashIcon;
    case Boton::Cancelar: return QStyle::SP_DialogCancelButton;
    case Boton::Volver: return QStyle::SP_ArrowBack;
    }
    return QStyle::SP_CustomBase;
}

void registrarFallo(const char *donde, const std::exception &e)
{
    // the statement, never its values, goes to the log
    if (const auto *bd = dynamic_cast<const ErrorBD *>(&e))
        qWarning().noquote() << donde << bd->codigo() << bd->mensaje() << "en:" << bd->sentencia();
    else
        qWarning().noquote() << donde << e.what();
}
}

EditorRegistros::Estado EditorRegistros::estadoDe(Variante v, Paso p)
{
    Estado e;
    e.fill(Cambio::Igual);
    e[indice(Boton::Nuevo)] = Cambio::Activo;
    e[indice(Boton::Volver)] = Cambio::Activo;
    const char *t = tabla(v, p);
    const Boton columnas[] = {Boton::Guardar, Boton::Modificar, Boton::Buscar, Boton::Eliminar, Boton::Cancelar};
    // The five marks of t stand in the order of columnas. The Seis rows carry a mark for Modificar
    // too; aplicar skips it because that toolbar has no such action.
    for (int i = 0; i < 5; ++i)
        e[indice(columnas[i])] = t[i] == '1' ? Cambio::Activo : t[i] == '0' ? Cambio::Inactivo : Cambio::Igual;
    return e;
}

// Builds the toolbar, the optional navigation buttons and an empty content area. No hook is called
// from here, because the derived window is not constructed yet and its overrides would not run;
// the fields come later through fijarCampos.
EditorRegistros::EditorRegistros(Configuracion configuracion, QWidget *padre) : QWidget(padre), m_config(std::move(configuracion))
{
    setWindowTitle(m_config.titulo);
    // A child widget paints its palette's Window colour only with this switched on.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kColorFondoEditor);
    setPalette(p);

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setMovable(false);
    Toolbar1->setAutoFillBackground(true);
    // Children inherit the palette set above, so the toolbar is given the application's own to
    // keep the usual colours.
    Toolbar1->setPalette(QApplication::palette());
    for (Boton b : orden(m_config.variante)) {
        QAction *a = Toolbar1->addAction(style()->standardIcon(icono(b)), texto(b));
        m_botones[indice(b)] = a;
        // b is captured by value, since the loop variable is gone when the action is triggered.
        connect(a, &QAction::triggered, this, seguro([this, b] { ejecutarBoton(b); }));
    }
    // The action exists and still takes state changes from aplicar, but being invisible it is
    // refused by ejecutarBoton.
    if (m_config.variante == Variante::Seis)
        m_botones[indice(Boton::Buscar)]->setVisible(false);
    // boton() gives nullptr for Modificar under Seis, so ocultos may name it in either variant.
    for (Boton b : m_config.ocultos)
        if (QAction *a = boton(b))
            a->setVisible(false);

    if (m_config.navegacion) {
        m_barraNavegacion = new QWidget(this);
        auto *fila = new QHBoxLayout(m_barraNavegacion);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(0);
        // The boton member points at the public pointer to fill, which lets one loop create all
        // four buttons.
        struct Def {
            QToolButton **boton;
            const char *nombre;
            QString consejo;
            QStyle::StandardPixmap icono;
            Movimiento mov;
        };
        const Def defs[] = {
            {&boton_first, "boton_first", textosEditor::Primero, QStyle::SP_MediaSkipBackward, Movimiento::Primero},
            {&boton_previous, "boton_previous", textosEditor::Previo, QStyle::SP_MediaSeekBackward, Movimiento::Previo},
            {&boton_next, "boton_next", textosEditor::Proximo, QStyle::SP_MediaSeekForward, Movimiento::Proximo},
            {&boton_last, "boton_last", textosEditor::Ultimo, QStyle::SP_MediaSkipForward, Movimiento::Ultimo},
        };
        for (const Def &d : defs) {
            auto *b = new QToolButton(m_barraNavegacion);
            b->setObjectName(QString::fromLatin1(d.nombre));
            b->setToolTip(d.consejo);
            b->setIcon(style()->standardIcon(d.icono));
            b->setAutoRaise(false);
            // moving through the rows must not disturb the field being edited
            b->setFocusPolicy(Qt::NoFocus);
            fila->addWidget(b);
            *d.boton = b;
            // Copied out of defs, which ends with this block, while the click comes much later.
            const Movimiento m = d.mov;
            connect(b, &QToolButton::clicked, this, seguro([this, m] { navegar(m); }));
        }
    }

    m_contenido = new QWidget(this);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(Toolbar1);
    // The stretch factor gives the content area all the height the toolbar leaves. The navigation
    // bar is not added here; the window lays it out itself.
    raiz->addWidget(m_contenido, 1);

    m_filtro = new FiltroCampos(this, m_config.colorFoco);
    // i is compared with a position in m_textos, so the filter and that list must receive the
    // fields in the same order, as fijarCampos does. With three text fields only i = 2 moves the
    // focus on.
    connect(m_filtro, &FiltroCampos::enter, this, [this](int i) {
        if (i == m_textos.size() - 1 && m_trasUltimo)
            enfocarYSeleccionar(m_trasUltimo);
    });

    aplicar(Paso::Abierto);
}

QAction *EditorRegistros::boton(Boton b) const { return m_botones[indice(b)]; }

QAction *EditorRegistros::botonEn(int posicion) const
{
    const QList<Boton> o = orden(m_config.variante);
    // Position 1 is Nuevo; zero, a negative number or one past the last button gives nullptr.
    return posicion >= 1 && posicion <= o.size() ? boton(o.at(posicion - 1)) : nullptr;
}

void EditorRegistros::aplicar(Paso p)
{
    Estado e = estadoDe(m_config.variante, p);
    // The window's changes go over the table's. When two name the same step and button the later
    // one wins, and one that says Igual cancels the table's change.
    for (const Ajuste &a : m_config.ajustes)
        if (a.paso == p)
            e[indice(a.boton)] = a.cambio;
    for (int i = 0; i < int(e.size()); ++i) {
        QAction *a = m_botones[i];
        // Igual makes the result depend on the step before. In Siete, Mostrado leaves Buscar on
        // after Abierto but off after Nuevo.
        if (!a || e[i] == Cambio::Igual)
            continue;
        a->setEnabled(e[i] == Cambio::Activo);
    }
}

// The button's state is tested here and not in the procedures, so code that calls Guardar() or
// Eliminar() directly is not held back by a disabled button.
void EditorRegistros::ejecutarBoton(Boton b)
{
    // a hidden button cannot be used, whatever stands behind its position
    QAction *a = boton(b);
    if (!a || !a->isVisible() || !a->isEnabled())
        return;
    switch (b) {
    case Boton::Nuevo: Nuevo(); break;
    case Boton::Guardar: Guardar(); break;
    case Boton::Modificar: Modificar(); break;
    case Boton::Buscar: Buscar(); break;
    case Boton::Eliminar: Eliminar(); break;
    case Boton::Cancelar: Cancelar(); break;
    case Boton::Volver: cerrarVentana(); break;
    }
}

void EditorRegistros::cerrarVentana()
{
    // In an MDI area the frame has to be closed, not just its content. Qt passes the close on to
    // this widget, so closeEvent runs either way.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void EditorRegistros::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event each time the window reappears. Maximising only on the first keeps a
    // size the user chose afterwards.
    if (m_mostradaUnaVez)
        return;
    m_mostradaUnaVez = true;
    if (m_config.maximizada) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->showMaximized();
        else if (isWindow())
            setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void EditorRegistros::closeEvent(QCloseEvent *e)
{
    // QWidget's handler accepts the event. A derived window that wants to stay open must therefore
    // return without calling this one, or the bars come back while it is still open.
    QWidget::closeEvent(e);
    // the main window hid its toolbar for this window
    if (e->isAccepted() && m_config.barraAlCerrar)
        ventanas::mostrarBarras(true, m_config.estadoAlCerrar);
}

// ---- fields

void EditorRegistros::fijarCampos(const QList<QWidget *> &textos, const QList<QWidget *> &otros)
{
    // The fields are appended, so a second call adds to the first. Both lists hold QPointer, which
    // turns null when a widget is destroyed; that is why the loops over them test each entry.
    for (QWidget *w : textos) {
        m_textos.append(w);
        m_filtro->agregar(w);
    }
    for (QWidget *w : otros)
        m_otros.append(w);
}

QWidget *EditorRegistros::primerCampo() const { return m_textos.isEmpty() ? nullptr : m_textos.first().data(); }

QPlainTextEdit *EditorRegistros::crearMultilinea(const QString &nombre, int largo, int lineas, QWidget *padre)
{
    auto *t = new QPlainTextEdit(padre);
    t->setObjectName(nombre);
    t->setTabChangesFocus(true);
    // With a font 16 pixels high, 4 lines and a frame of 1 pixel this gives 64 + 2 + 8 = 74
    // pixels.
    t->setFixedHeight(t->fontMetrics().height() * lineas + 2 * t->frameWidth() + 8);
    // QPlainTextEdit has no maximum length of its own, so the excess is cut after each change.
    // setPlainText fires textChanged again, but by then the text fits and the nested call does
    // nothing. It also resets the cursor, which is why the cursor is moved to the end, and it
    // clears the undo history.
    QObject::connect(t, &QPlainTextEdit::textChanged, t, [t, largo] {
        const QString texto = t->toPlainText();
        if (texto.size() > largo) {
            t->setPlainText(texto.left(largo));
            t->moveCursor(QTextCursor::End);
        }
    });
    return t;
}

QVector<QWidget *> EditorRegistros::crearCampos(const QStringList &etiquetas, const QList<int> &largos, int multilinea,
                                                QGridLayout *rejilla, int fila, QWidget *padre)
{
    QVector<QWidget *> campos;
    // The labels set the number of fields. largos needs a width for each: value(i) gives 0 past
    // its end, and a field limited to 0 characters accepts no text. A multilinea outside the
    // range, such as -1, makes every field a line edit.
    for (int i = 0; i < etiquetas.size(); ++i) {
        const QString nombre = QStringLiteral("Text_datos[%1]").arg(i);
        QWidget *w = nullptr;
        if (i == multilinea) {
            w = crearMultilinea(nombre, largos.value(i), 4, padre);
        } else {
            auto *l = new QLineEdit(padre);
            l->setObjectName(nombre);
            l->setMaxLength(largos.value(i));
            w = l;
        }
        campos.append(w);
        // The label goes in the column to the left of its field, where rotuloDe looks for the
        // caption.
        rejilla->addWidget(new QLabel(etiquetas.at(i), padre), fila + i, 0);
        rejilla->addWidget(w, fila + i, 1);
    }
    return campos;
}

QString EditorRegistros::textoDe(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLineEdit *>(w))
        return l->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w))
        return t->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    // A widget of another kind has no text here, so siVacio reports it as empty.
    return {};
}

void EditorRegistros::vaciar(QWidget *w)
{
    if (auto *l = qobject_cast<QLineEdit *>(w))
        l->clear();
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // If the index is already -1 this changes nothing, and text typed into an editable box
        // would remain; hence the separate clear.
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->clearEditText();
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        t->clear();
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->clear();
}

// The text is not trimmed, so a field holding a single space counts as filled.
QWidget *EditorRegistros::siVacio(QWidget *campo) { return textoDe(campo).isEmpty() ? campo : nullptr; }

void EditorRegistros::prepararGrid(QTableView *grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
}

void EditorRegistros::Limpiar()
{
    // emptied fields show no record: Modificar and Eliminar have nothing to act on until the next Mostrar
    olvidarMostrado();
    for (const auto &w : m_textos)
        if (w)
            vaciar(w);
    for (const auto &w : m_otros)
        if (w)
            vaciar(w);
    if (m_config.limpiarEnfoca)
        enfocarYSeleccionar(primerCampo());
}

void EditorRegistros::Desbloqueo()
{
    for (const auto &w : m_textos)
        if (w)
            w->setEnabled(true);
    for (const auto &w : m_otros)
        if (w)
            w->setEnabled(true);
}

void EditorRegistros::Bloquear_Text()
{
    for (const auto &w : m_textos)
        if (w)
            w->setEnabled(false);
    for (const auto &w : m_otros)
        if (w)
            w->setEnabled(false);
}

bool EditorRegistros::exigir(const QList<Requerido> &requeridos)
{
    // An empty list passes, since nothing turns this false. On failure all the unfilled fields
    // that name a widget are coloured, not just the first.
    bool todos = true;
    for (const Requerido &r : requeridos)
        todos = todos && r.lleno;
    if (todos)
        return true;
    dialogos::mensaje(textosEditor::Requeridos, textosEditor::TituloRequeridos, dialogos::Icono::Error);
    for (const Requerido &r : requeridos)
        if (!r.lleno && r.campo)
            colorearFondo(r.campo, kColorRequerido);
    return false;
}

void EditorRegistros::avisar(const Mensaje &m)
{
    if (!m.texto.isEmpty())
        dialogos::mensaje(m.texto, m.titulo, m.icono);
}

namespace {
// The grid, nested anywhere in `l`, that lays out `w` itself.
QGridLayout *rejillaDe(QLayout *l, QWidget *w)
{
    if (!l)
        return nullptr;
    auto *rejilla = qobject_cast<QGridLayout *>(l);
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *item = l->itemAt(i);
        // Only a direct item of the grid counts. A widget placed in a box layout that itself sits
        // in a grid is not matched.
        if (rejilla && item->widget() == w)
            return rejilla;
        // layout() is null for an item that holds a widget or a spacer, and the test at the top
        // ends the recursion there.
        if (QGridLayout *dentro = rejillaDe(item->layout(), w))
            return dentro;
    }
    return nullptr;
}

// The caption of a box laid out in a grid with its label on its left, as the record windows lay their
// fields (the box itself, or the row it sits in with a button).
QString rotuloDe(QWidget *caja)
{
    // When the parent does not lay the box out in a grid, the parent itself is looked up in the
    // grid around it, and so on upwards. This covers a box that shares a small container with a
    // button.
    for (QWidget *w = caja; w && w->parentWidget(); w = w->parentWidget()) {
        QGridLayout *rejilla = rejillaDe(w->parentWidget()->layout(), w);
        if (!rejilla)
            continue;
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        rejilla->getItemPosition(rejilla->indexOf(w), &fila, &columna, &filas, &columnas);
        // The nearest label on the left wins: for a box in column 3, columns 2, 1 and 0 are tried
        // in turn. A label "Marca :" gives "Marca".
        for (int c = columna - 1; c >= 0; --c)
            if (QLayoutItem *item = rejilla->itemAtPosition(fila, c))
                if (auto *rotulo = qobject_cast<QLabel *>(item->widget()))
                    return rotulo->text().remove(u':').trimmed();
        // The first grid that holds the widget decides. Without a label on its left the caption is
        // empty, and outer grids are not searched.
        return {};
    }
    return {};
}

// The database layer's refusal of text no table can store (core/datos/conexiones.cpp).
bool esTextoNoGuardable(const std::exception &e)
{
    const auto *bd = dynamic_cast<const ErrorBD *>(&e);
    // The error is recognised by its text alone, which must equal the message built with an empty
    // caption. If the thrower words it differently, the failure falls back to the window's general
    // message.
    return bd && bd->mensaje() == MensajeTextoNoGuardable(QString());
}
} // namespace

void EditorRegistros::avisarFallo(const std::exception &e, const Mensaje &m)
{
    if (!esTextoNoGuardable(e))
        return avisar(m);
    // the box that holds it, named and focused
    for (QWidget *caja : findChildren<QWidget *>()) {
        // The exception does not tell which box is at fault, so the text boxes under the window
        // are tested again and the first that fails is reported. A combo box is skipped as such,
        // but the line edit inside an editable one is also a child and gets tested.
        QString texto;
        if (auto *l = qobject_cast<QLineEdit *>(caja))
            texto = l->text();
        else if (auto *t = qobject_cast<QTextEdit *>(caja))
            texto = t->toPlainText();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(caja))
            texto = p->toPlainText();
        else
            continue;
        if (CabeEnTablas(texto))
            continue;
        dialogos::mensaje(MensajeTextoNoGuardable(rotuloDe(caja)), m.titulo, dialogos::Icono::Error);
        caja->setFocus();
        return;
    }
    // No box failed the test, as when the window took the value from somewhere else, so the
    // message names none.
    dialogos::mensaje(MensajeTextoNoGuardable(QString()), m.titulo, dialogos::Icono::Error);
}

void EditorRegistros::fijarMostrado(const QVariant &clave)
{
    m_mostrado = clave;
    // A null key means no record: the remembered values are emptied and Modificar and Eliminar
    // will refuse to act.
    m_hayMostrado = !clave.isNull();
    m_valoresMostrados = m_hayMostrado ? valoresEnPantalla() : QVariantMap();
    // The stored values belong to the previous record; left here, they would be compared with the
    // wrong row.
    m_valoresLeidos.clear();
}

void EditorRegistros::fijarMostrado(const QVariant &clave, const Recordset &fila)
{
    // This has to come first because it clears m_valoresLeidos, which is filled just below.
    fijarMostrado(clave);
    if (m_hayMostrado)
        m_valoresLeidos = valoresLeidos(fila);
}

void EditorRegistros::olvidarMostrado()
{
    m_mostrado = QVariant();
    m_hayMostrado = false;
    m_valoresMostrados.clear();
    m_valoresLeidos.clear();
}

qint64 EditorRegistros::actualizarCambiados(const QString &tabla, const QString &columnaClave, const QVariant &clave,
                                            const QVariantMap &siempre)
{
    return escribirEdicion(edicion(tabla, columnaClave, clave, siempre));
}

EdicionRegistro EditorRegistros::edicion(const QString &tabla, const QString &columnaClave, const QVariant &clave,
                                         const QVariantMap &siempre) const
{
    EdicionRegistro e;
    e.tabla = tabla;
    e.columnaClave = columnaClave;
    e.clave = clave;
    // Three pictures of the record travel together: its stored values when it was read, what the
    // fields gave when it was shown, and what they give now. leidos is empty if the record was
    // shown without passing its row.
    e.leidos = m_valoresLeidos;
    e.mostrados = m_valoresMostrados;
    e.ahora = valoresEnPantalla();
    e.siempre = siempre;
    e.nombres = nombresDeColumnas();
    return e;
}

void EditorRegistros::cancelarEdicionPendiente()
{
    // Guardar and Modificar call this after an exception. A hook may have failed halfway through
    // editing the navigation recordset, which would otherwise stay in edit mode.
    if (m_nav && m_nav->editando())
        m_nav->CancelUpdate();
}

// ---- grid bound to the navigation recordset

void EditorRegistros::enlazarGrid(QTableView *grid, const QList<ModeloRecordset::Columna> &columnas)
{
    m_grid = grid;
    m_columnasGrid = columnas;
    m_modeloGrid = new ModeloRecordset(grid);
    // setModel gives the view a new selection model, so the connection below must be made after
    // it.
    grid->setModel(m_modeloGrid);
    prepararGrid(grid);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            seguro([this](const QModelIndex &actual, const QModelIndex &) {
                // The grid may still list rows from before the recordset was reopened with fewer,
                // so the row is checked against the count. A pick only moves the recordset; it
                // does not call Mostrar.
                if (actual.isValid() && m_nav && m_nav->abierto() && actual.row() < m_nav->RecordCount())
                    m_nav->irA(actual.row());
            }));
}

void EditorRegistros::refrescarGrid()
{
    if (!m_modeloGrid || !m_nav)
        return;
    m_modeloGrid->fijar(*m_nav, m_columnasGrid);
}

void EditorRegistros::seleccionarEnGrid()
{
    // The recordset's position is used directly as the grid's row number, so the model must list
    // the rows in the recordset's order.
    if (m_grid && m_nav && m_nav->abierto() && !m_nav->eof() && !m_nav->bof())
        m_grid->selectRow(m_nav->posicion());
}

// ---- procedures

void EditorRegistros::Nuevo()
{
    aplicar(Paso::Nuevo);
    // Enabling comes before focusing because a disabled widget cannot take the focus. The focus is
    // set at the end in any case, as Limpiar does so only when limpiarEnfoca is on.
    Desbloqueo();
    Limpiar();
    enfocarYSeleccionar(primerCampo());
}

void EditorRegistros::Botones_Libres() { aplicar(Paso::Mostrado); }

void EditorRegistros::Mostrar()
{
    // Clearing first means that with a closed recordset, or one standing before its first or past
    // its last row, the fields stay empty and no record is remembered.
    Limpiar();
    Botones_Libres();
    if (!m_nav || !m_nav->abierto() || m_nav->eof() || m_nav->bof())
        return;
    mostrarFila(*m_nav);
    // This must follow mostrarFila, since it takes the field contents as the record's original
    // values. Taken earlier, they would be those of empty fields and untouched columns would look
    // changed.
    fijarMostrado(claveFila(*m_nav), *m_nav);
}

void EditorRegistros::navegar(Movimiento m)
{
    Recordset *rs = m_nav;
    if (!rs || !rs->abierto() || rs->RecordCount() == 0)
        return;
    try {
        mover(*rs, m);
        // The fields may be disabled after Cancelar or a step listed in bloquearTras, so showing a
        // row opens them again.
        Desbloqueo();
        Mostrar();
        seleccionarEnGrid();
    } catch (const std::exception &e) {
        // moving through the rows is no work to lose: the window stays as it is
        registrarFallo("navegar:", e);
    }
}

void EditorRegistros::mover(Recordset &rs, Movimiento m)
{
    switch (m) {
    case Movimiento::Primero: rs.MoveFirst(); break;
    case Movimiento::Ultimo: rs.MoveLast(); break;
    case Movimiento::Proximo:
        // Stepping past the last row leaves no current row, so the move is taken back: on row 5 of
        // 5, Proximo ends on row 5 again. Previo does the same at the first row.
        rs.MoveNext();
        if (rs.eof())
            rs.MoveLast();
        break;
    case Movimiento::Previo:
        rs.MovePrevious();
        if (rs.bof())
            rs.MoveFirst();
        break;
    }
}

void EditorRegistros::Buscar()
{
    const QString clave = dialogos::entrada(m_config.preguntaBuscar, m_config.tituloBuscar, {});
    Recordset *rs = m_nav;
    try {
        // A recordset standing at its end stops the search without the not-found message.
        if (!rs || !rs->abierto() || rs->eof())
            return;
        for (rs->MoveFirst(); !rs->eof(); rs->MoveNext()) {
            // The whole text must match, including upper and lower case, and the first match from
            // the top wins. The recordset is left on that row, which is the one Mostrar reads.
            if (rs->texto(m_config.columnaBuscar) == clave) {
                Botones_Libres();
                Desbloqueo();
                Mostrar();
                seleccionarEnGrid();
                return;
            }
        }
        // The loop ended past the last row, where Mostrar would find nothing. The fields on screen
        // are not refreshed by this move.
        rs->MoveFirst();
    } catch (const std::exception &e) {
        registrarFallo("Buscar:", e);
        return;
    }
    dialogos::mensaje(m_config.noEncontrado, m_config.tituloNoEncontrado, dialogos::Icono::Informacion);
}

// The default refuses, so a window that offers Guardar has to override it. Guardar catches this
// exception, logs it and shows falloGuardar.
void EditorRegistros::insertar() { throw std::logic_error("Esta ventana no guarda registros nuevos."); }

void EditorRegistros::Guardar()
{
    try {
        // The three tests run in this order and the first that fails ends the save before
        // insertar, with the fields still as the user typed them.
        if (!comprobar(Operacion::Guardar))
            return;
        if (duplicado()) {
            avisar(m_config.duplicado);
            return;
        }
        if (!exigir(requeridos()))
            return;
        insertar();
    } catch (const std::exception &e) {
        registrarFallo("Guardar:", e);
        cancelarEdicionPendiente();
        // A refused write brings its own text for the user, so it is handled before the window's
        // general message.
        if (const auto *rechazo = dynamic_cast<const EscrituraRechazada *>(&e)) {
            dialogos::mensaje(rechazo->texto(), m_config.falloGuardar.titulo, dialogos::Icono::Advertencia);
            return;
        }
        avisarFallo(e, m_config.falloGuardar);
        return;
    }
    // stored: what follows can no longer report the save as failed
    avisar(m_config.guardado);
    Llenar_datagrip();
    // The new row does not become the shown record: it has to be shown again before Modificar or
    // Eliminar will act on it.
    Limpiar();
    if (m_config.bloquearTras.contains(Operacion::Guardar))
        Bloquear_Text();
    aplicar(Paso::Guardado);
    alTerminar(Operacion::Guardar);
}

void EditorRegistros::Modificar()
{
    if (!hayRegistroMostrado()) {
        avisar(m_config.falloModificar);
        return;
    }
    qint64 filas = 0;
    try {
        if (!comprobar(Operacion::Modificar))
            return;
        filas = actualizar();
    } catch (const std::exception &e) {
        registrarFallo("Modificar:", e);
        cancelarEdicionPendiente();
        if (const auto *cambiado = dynamic_cast<const EscrituraRechazada *>(&e)) {
            dialogos::mensaje(cambiado->texto(), m_config.falloModificar.titulo, dialogos::Icono::Advertencia);
            return;
        }
        // Tested before the empty-message case, because a window without a falloModificar text
        // would otherwise rethrow and the box at fault would not be named.
        if (esTextoNoGuardable(e)) {
            avisarFallo(e, m_config.falloModificar);
            return;
        }
        // Without a text of its own the window lets the original exception travel on to the
        // caller.
        if (m_config.falloModificar.texto.isEmpty())
            throw;
        avisar(m_config.falloModificar);
        return;
    }
    if (filas == 0) {
        // the record is gone (or changed its key elsewhere): nothing was modified
        avisar(m_config.falloModificar);
        return;
    }
    dialogos::mensaje(m_config.textoModificado, m_config.tituloModificado, dialogos::Icono::Informacion);
    Llenar_datagrip();
    Limpiar();
    if (m_config.bloquearTras.contains(Operacion::Modificar))
        Bloquear_Text();
    aplicar(Paso::Modificado);
    alTerminar(Operacion::Modificar);
}

void EditorRegistros::Eliminar()
{
    if (!hayRegistroMostrado())
        return;
    // Checked before asking, so the user does not confirm a deletion the window would then refuse.
    if (!comprobar(Operacion::Eliminar))
        return;
    if (!dialogos::pregunta(m_config.preguntaEliminar, textosEditor::TituloPregunta, dialogos::Icono::Pregunta))
        return;
    // a failing statement reaches the error boundary: the user confirmed and must learn it was not done
    qint64 filas = 0;
    try {
        // Only a refused write is caught here, because it carries a text meant for the user.
        filas = borrar();
    } catch (const EscrituraRechazada &e) {
        dialogos::mensaje(e.texto(), m_config.falloEliminar.titulo, dialogos::Icono::Advertencia);
        return;
    }
    if (filas == 0) {
        avisar(m_config.falloEliminar);
        return;
    }
    dialogos::mensaje(textosEditor::Eliminado, textosEditor::TituloExito, dialogos::Icono::Informacion);
    Llenar_datagrip();
    Limpiar();
    if (m_config.bloquearTras.contains(Operacion::Eliminar))
        Bloquear_Text();
    // Both variants turn Eliminar off at this step, in line with Limpiar having just forgotten the
    // record.
    aplicar(Paso::Eliminado);
    alTerminar(Operacion::Eliminar);
}

// Nothing is undone in the database. The buttons, the fields and the remembered record change,
// while the navigation recordset keeps its row, so the arrows go on from there.
void EditorRegistros::Cancelar()
{
    aplicar(Paso::Cancelado);
    Limpiar();
    Bloquear_Text();
}
