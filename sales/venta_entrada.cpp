// The shop sales window's entry: product search and code lookup, adding a line, the line grid and the
// totals under it.
#include "sales/Form_venta.h"
#include "documentos/panel_cobro.h"
#include "documentos/panel_entrada.h"
#include "core/dinero.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/datos/lector_aparte.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "documentos/modelo_lineas.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/utilidades.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/totales.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {
using Campo = PanelEntrada::Campo;

const QColor kAmarillo(0xFF, 0xFF, 0x00); // &H0000FFFF&
const QColor kGris(0xE0, 0xE0, 0xE0); // &H00E0E0E0&

// The labels of each tier: range, price, percent.
constexpr int kEtiquetasTramo[4][3] = {{0, 9, 3}, {1, 10, 4}, {2, 11, 5}, {7, 12, 8}};
}

void Form_venta::conectarEntrada()
{
    connect(m_entrada, &PanelEntrada::campoEnfocado, this, seguro([this](Campo campo) {
                if (campo == Campo::Busqueda)
                    Frame_Mensaje->hide();
                else if (campo == Campo::Codigo)
                    TOTALIZAR();
            }));
    connect(m_entrada, &PanelEntrada::busquedaEntrada, this, seguro([this] { Text_Busqueda_Enter(); }));
    connect(m_entrada, &PanelEntrada::productoPedido, this, seguro([this] { BusProductoEsc(); }));
    connect(m_entrada, &PanelEntrada::descripcionEntrada, this,
            seguro([this](const QString &descripcion) { Text_Producto_Enter(descripcion); }));
    connect(m_entrada, &PanelEntrada::descuentoEntrado, this, seguro([this] { Text_descuento_Enter(); }));
    connect(m_entrada, &PanelEntrada::procesarPulsado, this, seguro([this] { Boton_Procesar_Click(); }));

    // only what the cashier types lists again: the box cleared after a line or a sale keeps the list
    connect(m_entrada, &PanelEntrada::busquedaCambiada, this, [this] { busquedaCambio(); });
    connect(temporizadorBusqueda, &QTimer::timeout, this, seguro([this] { BusPAparte(); }));
    // Enter on words: the last product the list met, read apart with its unit and promotion of the day,
    // taken as a code Enter was pressed on is
    m_enterLista.fijarPasos({
        .lectorLista = lectorBusqueda,
        .lectorProducto = lectorEnter,
        .leer =
            [](const QString &codigo) {
                return [codigo, dia = reloj::hoy()](const Consulta &c) {
                    return busqueda_productos::VendiblePorCodigo(codigo, dia, false, c);
                };
            },
        .tomar =
            [this](const QString &texto, const QString &codigo, std::optional<busqueda_productos::Producto> p) {
                if (!p)
                    productoDesconocido(codigo);
                else
                    tomarDeBusqueda(*p, texto);
            },
        .sinProducto = [this](const QString &texto) { productoDesconocido(texto); },
        .falla =
            [this](std::exception_ptr e) {
                m_enters.clear();
                mostrarError(e);
            },
        .vigente =
            [this](const QString &texto) {
                return m_entrada->texto(Campo::Busqueda) == texto && m_entrada->habilitado(Campo::Busqueda);
            },
        .listaDe = [this](const QString &texto) { return modeloBusqueda->busqueda().texto == texto; },
    });
    // an Enter that waited for a page of the list read apart goes on
    connect(modeloBusqueda, &ModeloPorPaginas::paginaLeida, this, seguro([this] { m_enterLista.seguir(); }));
    connect(DataGrid2, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { pickBusqueda(i); }));
    for (int i = 0; i < 8; ++i)
        connect(Image_Producto[i], &QToolButton::clicked, this, seguro([this, i] { pickImagen(i); }));
    QToolButton *niveles[4] = {Image_p1, Image_p2, Image_p3, Image_p4};
    for (int i = 0; i < 4; ++i)
        connect(niveles[i], &QToolButton::clicked, this, [this, i] { Venta.fijarNivelPrecio(i); });

    Check_EscaneoRapido->setEnabled(false); // only the menu item switches it
    connect(BtnSumarProducto, &QToolButton::clicked, this, seguro([this] { BtnSumarProducto_Click(); }));
    connect(BtnEliminarProducto, &QToolButton::clicked, this, seguro([this] { BtnEliminarProducto_Click(); }));
    connect(DataGrid1, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { pickLinea(i); }));
    connect(DataGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            seguro([this](const QModelIndex &i, const QModelIndex &) { pickLinea(i); }));
}

// ---- word search ----

void Form_venta::busquedaCambio()
{
    // every change restarts the wait; the search runs once the box is still, and a list still being
    // read for an older text is not shown (nor is an Enter on those words carried out; a code Enter
    // was pressed on is still taken: a scanner types the next one at once)
    m_enterLista.soltar();
    lectorBusqueda->descartar();
    temporizadorBusqueda->start();
}

namespace {
busqueda_productos::PrimeraPaginaConIconos leerLista(const busqueda_productos::Busqueda &b, const QSize &tamanoIcono,
                                                     const Consulta &consulta)
{
    return busqueda_productos::LeerPrimeraPaginaConIconos(b, ModeloBusqueda::kPagina, 8, tamanoIcono, consulta);
}
}

Form_venta::ListaMostrada Form_venta::listaAhora() const
{
    const DatosConfiguracion &c = ConfiguracionVigente();
    const QString texto = m_entrada->texto(Campo::Busqueda);
    return ListaMostrada{texto, c.mostrarMarca == 1, c.mostrarDivisa, Venta.porcentajeIva(), Venta.catalogoEnDivisa(), c.tasa};
}

void Form_venta::BusP()
{
    temporizadorBusqueda->stop();
    lectorBusqueda->descartar();
    const ListaMostrada l = listaAhora();
    mostrarLista(l, leerLista({l.texto, l.conMarca}, Image_Producto[0]->iconSize(), Consultar));
}

void Form_venta::BusPAparte()
{
    temporizadorBusqueda->stop();
    const ListaMostrada l = listaAhora();
    const busqueda_productos::Busqueda b{l.texto, l.conMarca};
    // over a large catalogue the list takes a while: it is read apart and the window keeps answering
    m_listaMostrada = l;
    lectorBusqueda->pedir<busqueda_productos::PrimeraPaginaConIconos>(
        [b, tamano = Image_Producto[0]->iconSize()](const Consulta &c) { return leerLista(b, tamano, c); },
        [this, l](busqueda_productos::PrimeraPaginaConIconos leida) { mostrarLista(l, leida); },
        [this](std::exception_ptr e) {
            m_listaMostrada.reset();
            fallaEnter(e);
        });
}

void Form_venta::mostrarLista(const ListaMostrada &l, const busqueda_productos::PrimeraPaginaConIconos &lista)
{
    const busqueda_productos::PrimeraPagina &leida = lista.primera;
    const bool conMarca = l.conMarca;
    MostrarDivisa = l.mostrarDivisa;
    const busqueda_productos::Busqueda b{l.texto, conMarca};
    modeloBusqueda->mostrarLeida(b, ModeloBusqueda::Precios{l.porcentajeIva, l.enDivisa, l.tasa}, leida.pagina);
    m_listaMostrada = l;

    QHeaderView *h = DataGrid2->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Interactive);
    DataGrid2->setColumnWidth(0, 120);
    DataGrid2->setColumnWidth(1, !conMarca && MostrarDivisa != 1 ? 233 : 200);
    for (int col = 2; col < modeloBusqueda->columnCount(); ++col)
        DataGrid2->setColumnWidth(col, 100);
    DataGrid2->setColumnHidden(modeloBusqueda->columnaPrecioDivisa(), MostrarDivisa != 1);
    h->setSectionResizeMode(1, QHeaderView::Stretch);

    for (QToolButton *slot : Image_Producto) {
        slot->setIcon(QIcon());
        slot->setProperty("codigo", QVariant());
        slot->hide();
    }
    EnterLista<std::optional<busqueda_productos::Producto>>::Lista hallada{b, modeloBusqueda->rowCount() > 0};
    // the end of a long list with few pictures costs a pass over the catalogue: it is read when Enter
    // needs it
    hallada.ultimoCodigo = leida.ultimoCodigo.value_or(QString());
    hallada.ultimoPendiente = hallada.conResultado && !leida.ultimoCodigo;
    for (int n = 0; n < leida.fotos.size(); ++n) {
        const busqueda_productos::Foto &f = leida.fotos.at(n);
        QToolButton *slot = Image_Producto[n];
        slot->show();
        if (n >= lista.iconos.size() || lista.iconos.at(n).isNull()) {
            // bytes that are no picture end the pass at their product
            hallada.ultimoCodigo = f.codigo;
            hallada.ultimoPendiente = false;
            break;
        }
        slot->setIcon(QIcon(QPixmap::fromImage(lista.iconos.at(n))));
        slot->setProperty("codigo", f.codigo);
        slot->setToolTip(f.descripcion);
    }
    m_enterLista.fijarLista(hallada);
    m_enterLista.seguir();
}

void Form_venta::BusPSiCambio()
{
    if (m_listaMostrada && *m_listaMostrada == listaAhora()) {
        temporizadorBusqueda->stop();
        return;
    }
    BusPAparte();
}

void Form_venta::pickBusqueda(const QModelIndex &i)
{
    Frame_Mensaje->hide();
    if (!i.isValid())
        return;
    // the row's code, whatever column was clicked
    m_entrada->fijarTexto(Campo::Codigo, modeloBusqueda->codigo(i.row()));
    m_entrada->enfocar(Campo::Codigo);
}

void Form_venta::pickImagen(int slot)
{
    m_entrada->fijarTexto(Campo::Codigo, Image_Producto[slot]->property("codigo").toString());
    m_entrada->enfocar(Campo::Codigo);
}

// ---- code lookup ----

void Form_venta::BusProductoEsc()
{
    const QString codigo = m_entrada->texto(Campo::Codigo);
    const std::optional<busqueda_productos::Producto> p = m_venta.tomarProducto(codigo);
    if (!p) {
        limpiarTramos();
        m_entrada->soltarProducto();
        productoDesconocido(codigo);
        return;
    }
    mostrarProductoEnMano(*p);
}

void Form_venta::mostrarProductoEnMano(const busqueda_productos::Producto &p)
{
    limpiarTramos();
    Venta.tomarProducto(p);
    m_entrada->mostrarOtraMoneda(precioEnOtraMoneda(p.precio));
    mostrarTramos(p);
    m_entrada->mostrarEnMano(p.descripcion, TextoNumero(Venta.precioEnMano()));
}

void Form_venta::limpiarTramos()
{
    for (QLabel *l : Label_promocion)
        if (l)
            l->clear();
}

void Form_venta::mostrarTramos(const busqueda_productos::Producto &p)
{
    // prices with IVA for taxed products, in the catalogue's currency
    const double factor = dinero::FactorIva(dinero::Gravado(p.exento), Venta.porcentajeIva());
    const double niveles[4] = {p.precio, p.precio1, p.precio2, p.precio3};
    // in local money, what the sale charges for one unit at that price
    const auto moneda = [this, factor, &p](double v) {
        if (Venta.catalogoEnDivisa())
            return totales::FormatoDivisa(factor * v);
        const auto cobrado = precios_venta::PrecioCobrado(v, dinero::Gravado(p.exento), Venta.porcentajeIva(), false, 0);
        return cobrado ? totales::FormatoMoneda(*cobrado) : QString();
    };
    for (int i = 0; i < 4; ++i) {
        const precios_venta::Tramo &t = p.tramos[i];
        if (!precios_venta::TramoVisible(t))
            continue;
        if (i == 0)
            Frame_Mensaje->show();
        const int *et = kEtiquetasTramo[i];
        Label_promocion[et[0]]->setText(QStringLiteral("A partir de ") + TextoNumero(t.desde) + QStringLiteral(" hasta ")
                                        + TextoNumero(t.hasta));
        if (t.porcentaje > 0) {
            Label_promocion[et[1]]->setText(QStringLiteral("Precio: ") + moneda(p.precio - p.precio * t.porcentaje / 100.0));
            Label_promocion[et[2]]->setText(TextoNumero(t.porcentaje) + u'%');
        } else {
            Label_promocion[et[1]]->setText(QStringLiteral("Precio: ") + moneda(niveles[i]));
        }
    }
    // a tier the product does not have leaves its row out of the panel
    for (const int *et : kEtiquetasTramo)
        for (int k = 0; k < 3; ++k)
            Label_promocion[et[k]]->setVisible(!Label_promocion[et[0]]->text().isEmpty());
    colocarMarcos();
}

QString Form_venta::precioEnOtraMoneda(double precio) const
{
    return precios_venta::EnOtraMoneda(precio, Venta.catalogoEnDivisa(), Venta.tasa());
}

void Form_venta::productoDesconocido(const QString &codigo)
{
    dialogos::mensaje(QStringLiteral("No existe un producto con el código ") + codigo, QString(), dialogos::Icono::Advertencia);
}

// ---- keys of the entry boxes ----

void Form_venta::Text_Producto_Enter(const QString &descripcion)
{
    // The description is written back into the catalogue only where the shop lets the cashier edit it
    // (the strip says so only then).
    Ejecutar(QStringLiteral("UPDATE productos SET nombre_producto = ?, descripcion = ? WHERE cod_producto = ? LIMIT 1"),
             {descripcion, descripcion, m_entrada->texto(Campo::Codigo)});
}

void Form_venta::aer_menu_Click()
{
    const bool marcado = Check_EscaneoRapido->isChecked();
    const QString pregunta = marcado ? QStringLiteral("Esta Seguro de desactivar el escaneo rapido?")
                                     : QStringLiteral("Esta Seguro de activar el escaneo rapido?");
    if (dialogos::pregunta(pregunta, QStringLiteral("Confirmar"), dialogos::Icono::Pregunta)) {
        Check_EscaneoRapido->setChecked(!marcado);
        colorearFondo(Check_EscaneoRapido, marcado ? kGris : kAmarillo);
        aer_menu->setText(marcado ? QStringLiteral("Activar Escaneo Rapido") : QStringLiteral("Desactivar Escaneo Rapido"));
    }
    m_entrada->enfocar(Campo::Busqueda);
}

// ---- adding a line ----

// A scanned code is taken as it is; words take the last product the search met. Every look-up of
// Enter is read apart, so the window never waits on the server for it.
void Form_venta::Text_Busqueda_Enter()
{
    const QString caja = m_entrada->texto(Campo::Busqueda);
    // words still waiting for their list give way to this press
    m_enterLista.soltar();
    // what follows the texts of the Enters still being looked up was typed since: a scanner's next code
    QString texto = caja;
    if (!m_enters.isEmpty()) {
        const QString antes = m_enters.join(QString());
        if (caja == antes)
            return; // Enter again on what is being looked up already
        if (caja.startsWith(antes))
            texto = caja.mid(antes.size());
    }
    if (texto.isEmpty())
        return;
    m_enters.append(texto);
    if (m_enters.size() == 1)
        buscarCodigoDeEnter();
}

void Form_venta::buscarCodigoDeEnter()
{
    const QString texto = m_enters.first();
    // the product, its unit and its promotion of the day in one look-up: the line is written from it
    lectorEnter->pedir<std::optional<busqueda_productos::Producto>>(
        [texto, dia = reloj::hoy()](const Consulta &c) { return busqueda_productos::VendiblePorCodigo(texto, dia, false, c); },
        [this, texto](std::optional<busqueda_productos::Producto> p) { codigoDeEnterLeido(texto, p); },
        [this](std::exception_ptr e) { fallaEnter(e); });
}

void Form_venta::codigoDeEnterLeido(const QString &texto, const std::optional<busqueda_productos::Producto> &p)
{
    m_enters.removeFirst();
    if (p) {
        tomarDeBusqueda(*p, texto);
    } else if (!m_enters.isEmpty()) {
        // codes typed after it wait their turn: its text leaves the head of the box
        const QString caja = m_entrada->texto(Campo::Busqueda);
        if (caja.startsWith(texto))
            m_entrada->fijarTexto(Campo::Busqueda, caja.mid(texto.size()));
    } else if (m_entrada->texto(Campo::Busqueda) == texto) {
        // The list of these words may still be being read, or not asked yet: Enter goes on once it is
        // shown. Words typed over since, or a later Enter, take its place.
        m_enterLista.pulsar(texto);
        if (temporizadorBusqueda->isActive() || !m_listaMostrada || m_listaMostrada->texto != texto)
            BusPAparte();
        m_enterLista.seguir();
    }
    if (!m_enters.isEmpty())
        buscarCodigoDeEnter();
}

void Form_venta::fallaEnter(std::exception_ptr e) { m_enterLista.fallar(e); }

void Form_venta::tomarDeBusqueda(const busqueda_productos::Producto &p, const QString &texto)
{
    const QString caja = m_entrada->texto(Campo::Busqueda);
    m_entrada->proponer(p.codigo, p.descripcion);
    if (!Check_EscaneoRapido->isChecked())
        return;

    // quick scan: one unit at once, without discount or tiers
    mostrarProductoEnMano(p);
    if (!prepararLinea())
        return;
    // the line clears the box of its text; what was typed after it (a scanner's next code) stays
    const QString resto = caja.startsWith(texto) ? caja.mid(texto.size()) : caja;
    const ControladorVenta::LineaPreciada linea = m_venta.preciarLeido(Venta.entradaDeLinea(1, false), &p);
    if (!aceptarLinea(linea, true))
        return;
    // Written through the reader of the look-ups, after this one and before the next: the window waits
    // on nothing, and the next code finds this line in the sale. Whatever else reads or writes the
    // sale's lines settles it first (ControladorVenta::fijarPendientes).
    const ControladorVenta::PorEscribir pe = m_venta.porEscribir(linea);
    std::function<qint64(const EscrituraAparte &)> escritura =
        m_venta.almacen().escrituraAparte(pe.linea, pe.sobre, Venta.numero());
    if (escritura)
        lectorEnter->encargar<qint64>(
            std::move(escritura), [this, pe](qint64 id) { mostrarLineaEscrita(m_venta.asentar(pe, id)); },
            [](std::exception_ptr e) { mostrarError(e); });
    else // a store that writes only on the window's connection
        mostrarLineaEscrita(m_venta.asentar(pe, m_venta.almacen().escribir(pe.linea, pe.sobre, Venta.numero())));
    dejarEntradaLista();
    if (!resto.isEmpty())
        m_entrada->fijarTexto(Campo::Busqueda, resto);
}

// What both ways of adding a line do first: today's rate, the buttons of a sale under way, and the
// price in hand (no price, no line).
std::optional<double> Form_venta::prepararLinea()
{
    // the rate as the configuration row was last read (load, checkout, completion): a line reads nothing
    Venta.fijarTasa(ConfiguracionVigente().tasa);
    Command2->setEnabled(false);
    boton_cobrar->setEnabled(true);
    Boton_mover->setEnabled(true);
    // no price, no line
    const QString precioMostrado = m_entrada->texto(Campo::Precio);
    if (precioMostrado.trimmed().isEmpty())
        return std::nullopt;
    // the box shows the price in hand; only a price the cashier typed over it is read, and one that is
    // no amount is refused, saying why
    if (precioMostrado != TextoNumero(Venta.precioEnMano())) {
        const std::optional<double> precio = m_entrada->leerPrecio();
        if (!precio)
            return std::nullopt;
        Venta.fijarPrecioEnMano(*precio);
    }
    return Venta.precioEnMano();
}

void Form_venta::Boton_Procesar_Click()
{
    if (!prepararLinea())
        return;
    // the quantity is checked before a pending discount is spent on it
    const std::optional<double> cantidad = m_entrada->leerCantidad();
    if (!cantidad)
        return;
    // the value applied is the one in the box now: it passes the same test as when it was typed
    std::optional<double> descuento = 0.0;
    if (DescuentoPendiente > 0) {
        descuento = leerDescuento();
        if (!descuento || !descuentoPermitido(*descuento))
            return;
    }
    precios_venta::Entrada e = Venta.entradaDeLinea(*cantidad);
    e.descuentoPendiente = DescuentoPendiente;
    e.descuentoEnPorcentaje = Option1->isChecked();
    e.descuento = *descuento;
    // an item discount for the next line is spent whatever becomes of this one
    if (DescuentoPendiente == 1)
        DescuentoPendiente = 0;
    escribirLinea(e.cantidad, e);
}

bool Form_venta::aceptarLinea(const ControladorVenta::LineaPreciada &linea, bool primera)
{
    if (linea.estado == ControladorVenta::LineaPreciada::SinProducto) {
        productoDesconocido(Venta.productoEnMano() ? Venta.productoEnMano()->codigo : m_entrada->texto(Campo::Codigo));
        return false;
    }
    if (linea.estado == ControladorVenta::LineaPreciada::SinTasa) {
        // a price in foreign currency cannot become local money without a rate
        dialogos::mensaje(QStringLiteral("La tasa del día no es válida; no se puede convertir el precio."), QString(),
                          dialogos::Icono::Advertencia);
        return false;
    }
    if (linea.estado == ControladorVenta::LineaPreciada::BajoCero) {
        dialogos::mensaje(precios_venta::kPrecioBajoCero, QStringLiteral("Verifique e intente nuevamente"),
                          dialogos::Icono::Error);
        return false;
    }
    if (linea.estado == ControladorVenta::LineaPreciada::FueraDeRango) {
        dialogos::mensaje(precios_venta::kLineaFueraDeRango, QStringLiteral("Verifique e intente nuevamente"),
                          dialogos::Icono::Error);
        m_entrada->habilitar(Campo::Cantidad, true);
        m_entrada->enfocar(Campo::Cantidad, true);
        return false;
    }
    if (linea.faltaExistencia && primera
        && !dialogos::pregunta(
            QStringLiteral("Esta solicitando una cantidad mayor a la existente en inventario, desea continuar"),
            QStringLiteral("Advertencia"), dialogos::Icono::Pregunta)) {
        // the product stays in hand for a smaller quantity
        m_entrada->habilitar(Campo::Cantidad, true);
        m_entrada->enfocar(Campo::Cantidad, true);
        return false;
    }
    return true;
}

bool Form_venta::escribirLinea(double cantidad, const precios_venta::Entrada &entrada)
{
    precios_venta::Entrada e = entrada;
    e.cantidad = cantidad;
    const ControladorVenta::Procesada procesada = m_venta.escribir(
        e, nullptr, [this](const ControladorVenta::LineaPreciada &linea, bool primera) { return aceptarLinea(linea, primera); });
    if (!procesada.escrita)
        return false;
    mostrarLineaEscrita(*procesada.escrita);
    dejarEntradaLista();
    return true;
}

void Form_venta::mostrarLineaEscrita(const ControladorVenta::Escrita &escrita)
{
    // the line written in one statement and kept in the sale as written: the grid changes by its row
    if (escrita.releida)
        Llenar_datagrip();
    else if (escrita.nueva)
        modeloLineas->lineaAgregada();
    else
        modeloLineas->lineaCambiada(escrita.indice);
    TOTALIZAR();
}

void Form_venta::dejarEntradaLista()
{
    LimpiarII();
    m_entrada->fijarTexto(Campo::Busqueda, {});
    temporizadorBusqueda->stop();
    m_entrada->enfocar(Campo::Busqueda);
}

bool Form_venta::enterEsperando() const
{
    return !m_enters.isEmpty() || m_enterLista.esperando() || lectorEnter->encargosPendientes() > 0;
}

// ---- the line grid and the totals ----

void Form_venta::Llenar_datagrip(bool leer)
{
    if (leer)
        m_venta.releer();
    else
        Venta.fijarLineas({});
    modeloLineas->reiniciar();
    DataGrid1->setColumnHidden(0, true);
    QHeaderView *h = DataGrid1->horizontalHeader();
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    DataGrid1->setColumnWidth(2, 105);
    DataGrid1->setColumnWidth(3, 60);
    DataGrid1->setColumnWidth(4, 115);
}

void Form_venta::TOTALIZAR()
{
    // the sale's lines as the window wrote or last read them
    const totales::Totales t = Venta.totales();
    label_subtotal->setText(totales::FormatoMoneda(t.subtotal));
    Label_iva->setText(totales::FormatoMoneda(t.iva));
    Label_total->setText(totales::FormatoMoneda(t.total));
    if (MostrarDivisa == 1)
        Label_totalDivisa->setText(t.totalDivisa ? totales::FormatoDosDecimales(*t.totalDivisa) : QString());
    Frame_Cobro->recalcular();
}

void Form_venta::pickLinea(const QModelIndex &i)
{
    if (!i.isValid())
        return;
    // the row's line id, whatever column was clicked
    IdLineaSeleccionada = double(modeloLineas->idLinea(i.row()));
}

void Form_venta::BtnSumarProducto_Click()
{
    if (!lineas_venta::SumarUnidad(ventaParaEscribir(), qint64(IdLineaSeleccionada)))
        return;
    Llenar_datagrip();
    TOTALIZAR();
}

void Form_venta::BtnEliminarProducto_Click()
{
    if (!lineas_venta::RestarUnidad(ventaParaEscribir(), qint64(IdLineaSeleccionada)))
        return;
    Llenar_datagrip();
    TOTALIZAR();
}
