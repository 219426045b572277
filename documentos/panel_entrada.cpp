/*
 * Builds the entry strip of a sales window and turns Enter in its boxes into either a focus move
 * or a signal for the window. One of two layouts is chosen at construction, and both work on the
 * same set of boxes, so everything after that addresses a box by its Campo through caja(). The
 * window answers the signals by calling back to show a product, lock boxes or open "Procesar".
 * Figures stay as text in the boxes until a leer method parses them, naming the box by the caption
 * that the layout stored.
 */
#include "documentos/panel_entrada.h"
#include "core/controles.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/numeros.h"
#include "core/utilidades.h"
#include "documentos/totales.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {
using controles::tw;

// Names a new widget and hands it back with its own type, so creating, naming and storing it fit
// in one expression.
template <class T> T *con(T *w, const char *nombre)
{
    w->setObjectName(QString::fromLatin1(nombre));
    return w;
}

// A caption the window's style sheet sets apart.
QLabel *encabezado(const QString &texto, QWidget *padre)
{
    auto *l = new QLabel(texto, padre);
    l->setProperty("encabezado", true);
    return l;
}
}

// The order matters: every box exists before a layout places it, and conectar() comes last because
// it registers those boxes and connects their signals. Creation order is also Qt's default Tab
// order.
PanelEntrada::PanelEntrada(const Opciones &opciones, QWidget *padre) : QWidget(padre), m_opciones(opciones)
{
    setObjectName(QStringLiteral("PanelEntrada"));
    // Its parent is `padre`, not the strip, so hiding or disabling the strip as a whole does not
    // reach this box, and `padre` is what deletes it.
    m_busqueda = con(new QLineEdit(padre), "Text_Busqueda");
    m_busqueda->setStyleSheet(QStringLiteral("font-size: 12pt;"));
    m_codigo = con(new QLineEdit(this), "Text_codigo");
    m_descripcion = con(new QLineEdit(this), "Text_Producto");
    m_descripcion->setReadOnly(true);
    m_precio = con(new QLineEdit(this), "Text_Precio");
    m_otraMoneda = con(new QLabel(this), "Label_promocion_6");
    m_cantidad = con(new QLineEdit(this), "Text_cantidad");
    m_descuento = con(new QLineEdit(this), "Text_descuento");
    m_procesar = con(new QPushButton(QStringLiteral("Procesar"), this), "Boton_Procesar");
    // Shut from the start; listoParaProcesar() opens it and limpiar() shuts it again.
    m_procesar->setEnabled(false);
    m_procesar->setAutoDefault(true); // Enter on the focused button adds the line
    if (m_opciones.columna)
        construirColumna();
    else
        construirFila();
    conectar();
}

void PanelEntrada::construirFila()
{
    // The captions are kept as members because the leer methods pass them on when a box is read,
    // so the name given there matches the one on screen.
    m_tituloPrecio = QStringLiteral("PRECIO SIN IVA");
    m_tituloCantidad = QStringLiteral("CANTIDAD");
    m_tituloDescuento = QStringLiteral("DESCUENTO");
    m_busqueda->setMinimumHeight(30);
    m_descripcion->setMaxLength(254);
    m_otraMoneda->setMinimumWidth(120);
    m_otraMoneda->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_otraMoneda->setStyleSheet(QStringLiteral("background: #fffbe6; border: 1px solid #d8c37a; border-radius: 3px;"
                                               "padding: 3px 6px; font-weight: bold; color: #0b3d5c;"));
    m_procesar->setMinimumHeight(30);
    m_codigo->setMinimumWidth(150);
    for (QLineEdit *t : {m_codigo, m_descripcion})
        t->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: bold;"));

    // code and description, then price, price in the other currency, quantity, discount and "Procesar"
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    g->addWidget(encabezado(QStringLiteral("CÓDIGO"), this), 0, 0);
    g->addWidget(m_codigo, 1, 0);
    g->addWidget(encabezado(QStringLiteral("PRODUCTO"), this), 0, 1, 1, 4);
    g->addWidget(m_descripcion, 1, 1, 1, 4);
    const std::pair<QString, QWidget *> columnas[] = {{m_tituloPrecio, m_precio},
                                                      {QStringLiteral("PRECIO"), m_otraMoneda},
                                                      {m_tituloCantidad, m_cantidad},
                                                      {m_tituloDescuento, m_descuento}};
    // The four pairs fill columns 0 to 3, which leaves c at 4 for the button. The description
    // above spans columns 1 to 4, so both rows end at the same edge.
    int c = 0;
    for (const auto &[titulo, w] : columnas) {
        g->addWidget(encabezado(titulo, this), 2, c);
        g->addWidget(w, 3, c);
        ++c;
    }
    g->addWidget(m_procesar, 3, c);
    // The bound includes c, so the button's column stretches equally with the other four.
    for (int i = 0; i <= c; ++i)
        g->setColumnStretch(i, 1);
}

void PanelEntrada::construirColumna()
{
    m_tituloPrecio = QStringLiteral("Precio");
    m_tituloCantidad = QStringLiteral("Cantidad");
    m_tituloDescuento = QStringLiteral("Descuento");
    // the touch screen's places, in twips from the strip's corner; each box captioned above it
    m_busqueda->setPlaceholderText(QStringLiteral("Buscar producto o familia"));
    // `arriba` is the top of the box, and its caption takes the 240 twips above it. The code box
    // at 240 has its caption at 0 and ends at 600, which is where the caption of the description
    // box at 840 begins.
    const auto colocar = [this](QWidget *w, const QString &titulo, int izq, int arriba, int ancho) {
        if (!titulo.isEmpty())
            (new QLabel(titulo, this))->setGeometry(tw(izq), tw(arriba - 240), tw(ancho), tw(240));
        w->setGeometry(tw(izq), tw(arriba), tw(ancho), tw(360));
    };
    colocar(m_codigo, QStringLiteral("Código"), 0, 240, 4695);
    colocar(m_descripcion, QStringLiteral("Producto"), 0, 840, 4695);
    colocar(m_precio, m_tituloPrecio, 0, 1440, 2280);
    // The empty title leaves this label without a caption; it shares the row of the price.
    colocar(m_otraMoneda, {}, 2400, 1440, 2295);
    colocar(m_cantidad, m_tituloCantidad, 0, 2040, 1440);
    colocar(m_descuento, m_tituloDescuento, 1560, 2040, 1440);
    m_procesar->setGeometry(tw(3120), tw(1800), tw(1575), tw(600));
    m_otraMoneda->setStyleSheet(QStringLiteral("font-weight: bold; color: #0b3d5c;"));
    m_precio->setReadOnly(true);
    m_cantidad->setEnabled(false);
    // No layout manages these children, so the size is fixed by hand: the button ends at 3120 +
    // 1575 = 4695 across and 1800 + 600 = 2400 down.
    setFixedSize(tw(4695), tw(2400));
}

void PanelEntrada::conectar()
{
    m_filtro = new FiltroCampos(this);
    // Where Enter leads is decided by the switch below, since some steps must be able to keep the
    // focus where it is.
    m_filtro->fijarAvanceConEnter(false);
    m_filtro->agregar(m_busqueda);
    m_filtro->agregar(m_codigo);
    if (m_opciones.descripcionEnCadena)
        m_filtro->agregar(m_descripcion);
    // the amounts: what is typed there is read whole, and replaces the figure shown
    m_filtro->agregar(m_precio, FiltroCampos::Filtro::Numero);
    m_filtro->agregar(m_cantidad, FiltroCampos::Filtro::Numero);
    m_filtro->agregar(m_descuento, FiltroCampos::Filtro::Numero);
    // Maps the filter's index back to a Campo by comparing widgets. The index alone would not do:
    // when the description is left out of the chain, the boxes added after it move down by one.
    const auto campoDe = [this](int i) {
        QWidget *w = m_filtro->campo(i);
        for (Campo c : {Campo::Busqueda, Campo::Codigo, Campo::Descripcion, Campo::Precio, Campo::Cantidad, Campo::Descuento})
            if (caja(c) == w)
                return c;
        return Campo::Busqueda;
    };
    connect(m_filtro, &FiltroCampos::foco, this, [this, campoDe](int i) { Q_EMIT campoEnfocado(campoDe(i)); });
    connect(m_filtro, &FiltroCampos::enter, this, seguro([this, campoDe](int i) {
                switch (campoDe(i)) {
                case Campo::Busqueda: Q_EMIT busquedaEntrada(); break;
                case Campo::Codigo:
                    // Enter on an empty code does nothing, so the window is not asked to look up a
                    // blank.
                    if (!m_codigo->text().isEmpty())
                        Q_EMIT productoPedido(m_codigo->text());
                    break;
                case Campo::Descripcion:
                    // A read-only description is not reported, but Enter still moves on. The
                    // signal goes out before the focus moves, so a price written by a directly
                    // connected slot is already there to be selected.
                    if (!m_descripcion->isReadOnly())
                        Q_EMIT descripcionEntrada(m_descripcion->text());
                    enfocar(Campo::Precio, true);
                    break;
                case Campo::Precio: precioEntrado(); break;
                case Campo::Cantidad: m_descuento->setFocus(); break;
                case Campo::Descuento: enterEnDescuento(); break;
                }
            }));
    // textChanged also fires when code calls setText(), textEdited does not. This decides whether
    // fijarTexto() on the search box makes the window list again.
    if (m_opciones.listarCualquierCambio)
        connect(m_busqueda, &QLineEdit::textChanged, this, &PanelEntrada::busquedaCambiada);
    else
        connect(m_busqueda, &QLineEdit::textEdited, this, &PanelEntrada::busquedaCambiada);
    connect(m_procesar, &QPushButton::clicked, this, &PanelEntrada::procesarPulsado);
}

QLineEdit *PanelEntrada::caja(Campo campo) const
{
    switch (campo) {
    case Campo::Busqueda: return m_busqueda;
    case Campo::Codigo: return m_codigo;
    case Campo::Descripcion: return m_descripcion;
    case Campo::Precio: return m_precio;
    case Campo::Cantidad: return m_cantidad;
    case Campo::Descuento: return m_descuento;
    }
    // Every Campo value has returned above; this last return keeps the result non-null, which the
    // callers rely on when they dereference it unchecked.
    return m_busqueda;
}

QWidget *PanelEntrada::cajaBusqueda() const { return m_busqueda; }

QString PanelEntrada::texto(Campo campo) const { return caja(campo)->text(); }

void PanelEntrada::fijarTexto(Campo campo, const QString &texto) { caja(campo)->setText(texto); }

void PanelEntrada::teclear(Campo campo, const QString &texto)
{
    // as the keyboard types: over what is selected, else at the end
    QLineEdit *c = caja(campo);
    // A click may have left the cursor inside the text. With "12" and the cursor after the 1,
    // typing 5 gives "125" and not "152".
    if (!c->hasSelectedText())
        c->end(false);
    c->insert(texto);
}

void PanelEntrada::enfocar(Campo campo, bool seleccionar)
{
    QLineEdit *c = caja(campo);
    c->setFocus();
    // an empty box has nothing to select: selecting it only moves its cursor where it stands
    if (seleccionar && !c->text().isEmpty())
        c->selectAll();
}

void PanelEntrada::habilitar(Campo campo, bool habilitado) { caja(campo)->setEnabled(habilitado); }

bool PanelEntrada::habilitado(Campo campo) const { return caja(campo)->isEnabled(); }

// Read-only differs from disabled: the box still takes the focus and its text can still be
// selected and copied.
void PanelEntrada::permitirEdicion(Campo campo, bool permitida) { caja(campo)->setReadOnly(!permitida); }

bool PanelEntrada::editable(Campo campo) const { return !caja(campo)->isReadOnly(); }

// Locking shuts the quantity too, but unlocking does not reopen it; mostrarEnMano() does that.
// Price, description and "Procesar" are left as they are.
void PanelEntrada::habilitar(bool habilitados)
{
    for (QLineEdit *t : {m_codigo, m_descuento, m_busqueda})
        t->setEnabled(habilitados);
    if (!habilitados)
        m_cantidad->setEnabled(false);
}

void PanelEntrada::proponer(const QString &codigo, const QString &descripcion)
{
    m_codigo->setText(codigo);
    m_descripcion->setText(descripcion);
    m_codigo->setFocus();
}

void PanelEntrada::mostrarEnMano(const QString &descripcion, const QString &precio)
{
    m_descripcion->setText(descripcion);
    m_precio->setText(precio);
    // Enabled before the focus is asked for, because a disabled widget does not accept it.
    m_cantidad->setEnabled(true);
    m_cantidad->setFocus();
}

void PanelEntrada::mostrarOtraMoneda(const QString &texto) { m_otraMoneda->setText(texto); }

// Clears text only: the discount, and whether the quantity and "Procesar" are open, stay as they
// were.
void PanelEntrada::soltarProducto()
{
    controles::vaciar(m_otraMoneda);
    for (QLineEdit *t : {m_descripcion, m_precio, m_cantidad})
        controles::vaciar(t);
}

void PanelEntrada::limpiar()
{
    for (QLineEdit *t : {m_codigo, m_descripcion, m_precio, m_cantidad, m_descuento})
        controles::vaciar(t);
    controles::vaciar(m_otraMoneda);
    m_procesar->setEnabled(false);
    m_cantidad->setEnabled(false);
}

void PanelEntrada::listoParaProcesar()
{
    // Enabling has to come first here as well, or the button could not take the focus.
    m_procesar->setEnabled(true);
    m_procesar->setFocus();
}

std::optional<double> PanelEntrada::leerCantidad()
{
    // Blanks count as empty, so a box holding only spaces also gives 1.0.
    if (m_cantidad->text().trimmed().isEmpty())
        return 1.0;
    return LeerCaja(m_cantidad, m_tituloCantidad, rango::Cantidad);
}

std::optional<double> PanelEntrada::leerPrecio()
{
    // the price in hand is net of IVA, a catalogue price divided by the IVA factor: it carries more than
    // cents, and the line keeps it so
    if (m_opciones.montos)
        return leerMonto(m_precio, m_tituloPrecio, std::nullopt, rango::NoNegativo);
    return LeerCaja(m_precio, m_tituloPrecio, rango::NoNegativo);
}

std::optional<double> PanelEntrada::leerDescuento()
{
    if (m_opciones.montos)
        return leerMonto(m_descuento, m_tituloDescuento, 0.0, rango::Descuento);
    return LeerCaja(m_descuento, m_tituloDescuento, rango::Descuento);
}

// A money box as people type or paste it or as the strip formatted it ("Bs.S12,50"); nullopt, after
// saying why naming the box, when it holds anything but one number of 0 or more. An empty box is
// `vacio`.
std::optional<double> PanelEntrada::leerMonto(QLineEdit *caja, const QString &titulo, std::optional<double> vacio,
                                              RangoNumero rango) const
{
    QString t = caja->text();
    const QString simbolo = QLocale().currencySymbol();
    if (!simbolo.isEmpty())
        t.remove(simbolo);
    // Trimmed after the symbol is taken out, since a space may have stood between them: with
    // "Bs.S" as the symbol, "Bs.S 12,50" becomes " 12,50" and then "12,50". A box holding only the
    // symbol ends up empty and is treated as such.
    t = t.trimmed();
    if (t.isEmpty()) {
        if (!vacio)
            dialogos::mensaje(titulo + QStringLiteral(": escriba un número válido."), {}, dialogos::Icono::Error);
        return vacio;
    }
    return LeerCaja(t, titulo, rango);
}

// Without money boxes an empty price lets Enter through to the quantity, and leerPrecio() is
// called only to test the text, its value being dropped. With money boxes an empty price holds the
// focus, and an accepted one is rewritten formatted.
void PanelEntrada::precioEntrado()
{
    // a price that is no amount is refused where it stands, saying why
    if (m_opciones.montos ? !mostrarMonto(m_precio, leerPrecio()) : !m_precio->text().trimmed().isEmpty() && !leerPrecio())
        return;
    m_cantidad->setFocus();
}

void PanelEntrada::enterEnDescuento()
{
    if (m_opciones.montos && !mostrarMonto(m_descuento, leerDescuento()))
        return;
    // The signal carries no figure; a receiver that needs the amount calls leerDescuento().
    // Without money boxes the text has not been checked at this point.
    Q_EMIT descuentoEntrado();
}

// A refused amount leaves the typed text untouched for correction. An accepted one replaces it, so
// a later reading starts from the formatted text, which is why leerMonto() takes the currency
// symbol out.
bool PanelEntrada::mostrarMonto(QLineEdit *caja, std::optional<double> monto)
{
    if (!monto)
        return false;
    caja->setText(totales::FormatoMoneda(*monto));
    return true;
}
