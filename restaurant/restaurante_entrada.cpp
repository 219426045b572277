// Putting a product in hand (by code, search, family or photo) at the chosen price level, and adding
// it to the table in hand as a new line.
#include "core/codigos.h"
#include "core/controles.h"
#include "core/datos/conexiones.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/frontera.h"
#include "core/modelo_recordset.h"
#include "core/numeros.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/utilidades.h"
#include "core/datos/lector_aparte.h"
#include "documentos/busqueda_productos.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/modelo_lineas.h"
#include "documentos/panel_entrada.h"
#include "documentos/totales.h"
#include "documentos/precios_venta.h"
#include "restaurant/Form_Ventas_Restaurant.h"
#include "restaurant/comandas.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {
using controles::tw;

using Campo = PanelEntrada::Campo;

// The labels of each tier: range, price, percent.
constexpr int kEtiquetasTramo[4][3] = {{0, 9, 3}, {1, 10, 4}, {2, 11, 5}, {7, 12, 8}};

constexpr int kFotos = 33;
constexpr int kFamiliasPorPagina = 17;
constexpr int kPaginasFamilias = 5;
}

void Form_Ventas_Restaurant::conectarEntrada()
{
    connect(m_entrada, &PanelEntrada::campoEnfocado, this, seguro([this](Campo campo) {
                if (campo == Campo::Busqueda)
                    Text_Busqueda_Foco();
                else if (campo == Campo::Codigo)
                    TOTALIZAR();
                else if (campo == Campo::Cantidad)
                    CampoTeclado = 1; // the keypad types the quantity
            }));
    connect(m_entrada, &PanelEntrada::busquedaEntrada, this, seguro([this] { Text_Busqueda_Enter(); }));
    connect(m_entrada, &PanelEntrada::productoPedido, this, seguro([this] { ProcesarCodigo(); }));
    connect(m_entrada, &PanelEntrada::descuentoEntrado, m_entrada, &PanelEntrada::listoParaProcesar);
    connect(m_entrada, &PanelEntrada::procesarPulsado, this, seguro([this] { Boton_Procesar_Click(); }));

    connect(m_entrada, &PanelEntrada::busquedaCambiada, this, seguro([this] { BusP(); }));
    // the product itself, by its exact code, read apart too: the window never waits on the server for
    // Enter (a list typed since overtakes it, and the Enter with it)
    m_enterLista.fijarPasos({
        .lectorLista = lectorBusqueda,
        .leer =
            [](const QString &codigo) {
                return [codigo](const Consulta &c) { return busqueda_productos::PorCodigo(codigo, c); };
            },
        .tomar =
            [this](const QString &, const QString &, std::optional<busqueda_productos::Producto> p) {
                if (p)
                    m_entrada->proponer(p->codigo, p->descripcion);
            },
        .falla = [](std::exception_ptr e) { mostrarError(e); },
    });
    // an Enter that waited for a page of the list read apart goes on
    connect(modeloBusqueda, &ModeloPorPaginas::paginaLeida, this, seguro([this] { m_enterLista.seguir(); }));
    connect(modeloBusqueda, &ModeloPorPaginas::releida, this, seguro([this] { m_enterLista.seguir(); }));
    connect(DataGrid2, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegirBusqueda(i.row()); }));
    for (int i = 0; i < kFotos; ++i)
        connect(Image_Producto[i], &QToolButton::clicked, this, seguro([this, i] { Image_Producto_Click(i); }));
    QToolButton *niveles[4] = {Image_p1, Image_p2, Image_p3, Image_p4};
    for (int i = 0; i < 4; ++i)
        connect(niveles[i], &QToolButton::clicked, this, [this, i] { nivelPrecio(i); });
    connect(BotonmasCategorias, &QPushButton::clicked, this, seguro([this] { BotonmasCategorias_Click(); }));
    connect(BotonmenosCategorias, &QPushButton::clicked, this, seguro([this] { BotonmenosCategorias_Click(); }));
    connect(Command18, &QPushButton::clicked, Frame_Familias, &QWidget::hide);
    connect(Image5, &QToolButton::clicked, this, [this] { busquedaAlta(true); });
    connect(DataGrid1, &QTableView::clicked, this, seguro([this](const QModelIndex &i) { elegirLinea(i.row()); }));
    connect(BtnVeragrupados, &QToolButton::clicked, this, seguro([this] { BtnVeragrupados_Click(); }));
    connect(Btn_VerDetallado, &QToolButton::clicked, this, seguro([this] { Btn_VerDetallado_Click(); }));
}

// ---- lookup by code and price levels ----

void Form_Ventas_Restaurant::ProcesarCodigo()
{
    // an unknown code keeps the product in hand: Procesar still adds it. The product is read as a line is
    // priced from it, so Procesar prices from it and only has the write check it still holds.
    const std::optional<busqueda_productos::Producto> p =
        busqueda_productos::VendiblePorCodigo(m_entrada->texto(Campo::Codigo), reloj::hoy(), true);
    if (p)
        m_venta.tomarProducto(*p);
    for (QLabel *l : Label_promocion)
        if (l)
            controles::vaciar(l);
    const std::optional<busqueda_productos::Producto> &enMano = venta().productoEnMano();
    const QString otraMoneda = precios_venta::EnOtraMoneda(p            ? p->precio
                                                               : enMano ? venta().precioEnMano()
                                                                        : 0,
                                                           venta().catalogoEnDivisa(), venta().tasa());
    if (!p) {
        m_entrada->soltarProducto();
        m_entrada->mostrarOtraMoneda(otraMoneda);
        return;
    }
    m_entrada->mostrarOtraMoneda(otraMoneda);
    const double niveles[4] = {p->precio, p->precio1, p->precio2, p->precio3};
    for (int i = 0; i < 4; ++i) {
        const precios_venta::Tramo &t = p->tramos[i];
        if (!precios_venta::TramoVisible(t))
            continue;
        if (i == 0)
            Frame_Mensaje->show();
        const int *et = kEtiquetasTramo[i];
        Label_promocion[et[0]]->setText(QStringLiteral("A partir de ") + FormatoNumero(t.desde, 3) + QStringLiteral(" hasta ")
                                        + FormatoNumero(t.hasta, 3));
        if (t.porcentaje > 0) {
            Label_promocion[et[1]]->setText(QStringLiteral("Precio: ")
                                            + totales::FormatoMoneda(p->precio - p->precio * t.porcentaje / 100.0));
            Label_promocion[et[2]]->setText(FormatoNumero(t.porcentaje, 3) + u'%');
        } else {
            Label_promocion[et[1]]->setText(QStringLiteral("Precio: ") + totales::FormatoMoneda(niveles[i]));
        }
    }
    Frame_Mensaje->raise();
    if (sesion().NivelUsuario == codigos::nivel::Privilegiado)
        m_entrada->permitirEdicion(Campo::Precio, true);
    m_entrada->mostrarEnMano(p->descripcion, FormatoNumero(venta().precioEnMano(), 4));
}

void Form_Ventas_Restaurant::nivelPrecio(int nivel)
{
    venta().fijarNivelPrecio(nivel);
    // the image pressed last keeps its border as the mark of the level in use
    QToolButton *niveles[4] = {Image_p1, Image_p2, Image_p3, Image_p4};
    for (int i = 0; i < 4; ++i) {
        niveles[i]->setProperty("marcado", i == nivel);
        niveles[i]->style()->unpolish(niveles[i]);
        niveles[i]->style()->polish(niveles[i]);
    }
}

// ---- search, families and photos ----

void Form_Ventas_Restaurant::BusP()
{
    // a list still being read for an older text is not shown, nor an Enter on it carried out
    m_enterLista.soltar();
    lectorBusqueda->descartar();
    const QString texto = m_entrada->texto(Campo::Busqueda);
    if (texto.isEmpty())
        return;
    Frame_bton_Numericos->show();
    Frame_bton_Numericos->raise();
    const DatosConfiguracion &c = ConfiguracionVigente();
    const bool conMarca = c.mostrarMarca == 1;
    const busqueda_productos::Busqueda b{texto, conMarca};
    const ModeloBusqueda::Precios precios{venta().porcentajeIva(), venta().catalogoEnDivisa(), c.tasa};
    const bool conFotos = FotosActivas == 1;
    // over a large catalogue the list takes a while: it is read apart and the window keeps answering
    lectorBusqueda->pedir<busqueda_productos::PrimeraPaginaConIconos>(
        [b, conFotos, tamano = Image_Producto[0]->iconSize()](const Consulta &consulta) {
            return busqueda_productos::LeerPrimeraPaginaConIconos(b, ModeloBusqueda::kPagina, conFotos ? kFotos : 0, tamano,
                                                                  consulta);
        },
        [this, b, precios, conFotos](busqueda_productos::PrimeraPaginaConIconos leida) {
            modeloBusqueda->mostrarLeida(b, precios, leida.primera.pagina);
            DataGrid2->setColumnWidth(0, tw(1400));
            DataGrid2->setColumnWidth(1, tw(4000));
            for (int col = 2; col < modeloBusqueda->columnCount(); ++col)
                DataGrid2->setColumnWidth(col, tw(col == 2 || (b.conMarca && col == 5) ? 1500 : 1000));
            if (conFotos)
                llenarFotos(leida);
            m_enterLista.seguir();
        },
        [this](std::exception_ptr e) { m_enterLista.fallar(e); });
}

void Form_Ventas_Restaurant::llenarFotos(const busqueda_productos::PrimeraPaginaConIconos &lista)
{
    const busqueda_productos::PrimeraPagina &leida = lista.primera;
    for (int i = 0; i < kFotos; ++i) {
        Image_Producto[i]->setIcon(QIcon());
        Image_Producto[i]->setProperty("codigo", QVariant());
        Image_Producto[i]->hide();
        Label_Foto[i]->clear();
        Label_Foto[i]->hide();
    }
    EnterLista<std::optional<busqueda_productos::Producto>>::Lista hallada{modeloBusqueda->busqueda(),
                                                                           modeloBusqueda->rowCount() > 0};
    if (!hallada.conResultado) {
        m_enterLista.fijarLista(hallada);
        return;
    }
    int n = 0;
    for (const busqueda_productos::Foto &f : leida.fotos) {
        // a picture that does not decode ends the filling at its product
        if (n >= lista.iconos.size() || lista.iconos.at(n).isNull()) {
            hallada.ultimoCodigo = f.codigo;
            m_enterLista.fijarLista(hallada);
            return;
        }
        QToolButton *slot = Image_Producto[n];
        slot->setIcon(QIcon(QPixmap::fromImage(lista.iconos.at(n))));
        slot->setProperty("codigo", f.codigo);
        slot->setToolTip(f.descripcion);
        slot->show();
        Label_Foto[n]->setText(f.descripcion);
        Label_Foto[n]->show();
        ++n;
    }
    busquedaAlta(n > 5);
    Frame_Busqueda->raise();
    // the end of a long list with few pictures is read when Enter needs it
    hallada.ultimoCodigo = leida.ultimoCodigo.value_or(QString());
    hallada.ultimoPendiente = !leida.ultimoCodigo;
    m_enterLista.fijarLista(hallada);
}

void Form_Ventas_Restaurant::Text_Busqueda_Foco()
{
    Frame_Mensaje->hide();
    if (ConfiguracionVigente().activarFamiliasVer == 1) {
        ajustarAlAlto();
        Frame_Familias->show();
        Frame_Familias->raise();
    }
    esconderFotos();
    // the first page as read for the table in hand: a new table reads it again
    if (!m_familiasLeidas || PaginaFamilias != 0)
        familias(0);
}

void Form_Ventas_Restaurant::esconderFotos()
{
    for (int i = 0; i < kFotos; ++i) {
        Image_Producto[i]->hide();
        controles::vaciar(Label_Foto[i]);
        Label_Foto[i]->hide();
    }
}

void Form_Ventas_Restaurant::LimpiarFamilias()
{
    for (QLabel *l : LabeFamilias)
        l->clear();
}

void Form_Ventas_Restaurant::familias(int pagina)
{
    PaginaFamilias = pagina;
    LimpiarFamilias();
    int i = 0;
    for (Recordset r = Consultar(QStringLiteral("SELECT categoria FROM categoria ORDER BY cod_categoria LIMIT ? OFFSET ?"),
                                 {kFamiliasPorPagina, pagina * kFamiliasPorPagina});
         !r.eof() && i < kFamiliasPorPagina; r.MoveNext(), ++i)
        LabeFamilias[i]->setText(r.texto(QStringLiteral("categoria")));
    m_familiasLeidas = true;
}

void Form_Ventas_Restaurant::BotonmasCategorias_Click()
{
    familias(PaginaFamilias + 1 >= kPaginasFamilias ? 0 : PaginaFamilias + 1);
}

void Form_Ventas_Restaurant::BotonmenosCategorias_Click() { familias(qMax(0, PaginaFamilias - 1)); }

void Form_Ventas_Restaurant::LabeFamilias_Click(int i) { m_entrada->fijarTexto(Campo::Busqueda, LabeFamilias[i]->text()); }

void Form_Ventas_Restaurant::Text_Busqueda_Enter()
{
    Frame_Familias->hide();
    m_enterLista.pulsar();
    m_enterLista.seguir();
}

void Form_Ventas_Restaurant::elegirBusqueda(int fila)
{
    const QString codigo = modeloBusqueda->codigo(fila);
    if (codigo.isEmpty())
        return;
    m_entrada->fijarTexto(Campo::Codigo, codigo);
    ProcesarCodigo();
    m_entrada->enfocar(Campo::Cantidad);
    CampoTeclado = 1;
    Frame_Mensaje->hide();
    Frame_Familias->hide();
    Frame_bton_Numericos->show();
    busquedaAlta(false);
}

void Form_Ventas_Restaurant::Image_Producto_Click(int slot)
{
    const QString codigo = Image_Producto[slot]->property("codigo").toString();
    if (codigo.isEmpty())
        return;
    m_entrada->fijarTexto(Campo::Codigo, codigo);
    ProcesarCodigo();
    busquedaAlta(false);
    Frame_bton_Numericos->show();
    Frame_Familias->hide();
    m_entrada->enfocar(Campo::Cantidad);
    CampoTeclado = 1;
}

void Form_Ventas_Restaurant::dvf_menu_Click()
{
    if (FotosActivas == 1) {
        dvf_menu->setText(QStringLiteral("Activar ver fotos en las busquedas"));
        FotosActivas = 0;
    } else {
        dvf_menu->setText(QStringLiteral("Desactivar ver fotos en las busquedas"));
        FotosActivas = 1;
    }
}

// ---- Procesar ----

void Form_Ventas_Restaurant::productoDesconocido(const QString &codigo)
{
    dialogos::mensaje(QStringLiteral("No existe un producto con el código ") + codigo, QString(), dialogos::Icono::Advertencia);
}

void Form_Ventas_Restaurant::Boton_Procesar_Click()
{
    // a kitchen ticket waiting for its cooking point or delivery type, or a composite waiting in its
    // preview, is not overwritten by the next dish
    if (Frame_Coccion->isVisible() || Frame_TEntregas->isVisible() || Frame_PrevioPC->isVisible())
        return;
    // a dish belongs to a table: without one nothing is written, and the waiter is told why
    if (mesaEnMano() <= 0) {
        dialogos::mensaje(kSinMesa, QStringLiteral("Verificación de Datos"), dialogos::Icono::Advertencia);
        return;
    }
    const std::optional<busqueda_productos::Producto> enMano = venta().productoEnMano();
    if (!enMano || m_entrada->texto(Campo::Descripcion).isEmpty())
        return;

    // the configuration as the window last read it (load, checkout, the main window's minute): a dish
    // reads nothing but its product
    const DatosConfiguracion &c = ConfiguracionVigente();
    venta().fijarTasa(c.tasa);
    const bool previo = c.activarVerPc == 1;
    const std::optional<double> precio = m_entrada->leerPrecio();
    if (!precio)
        return;
    const std::optional<double> descuento = m_entrada->leerDescuento();
    if (!descuento)
        return;
    const std::optional<double> cantidad = m_entrada->leerCantidad();
    if (!cantidad)
        return;
    busquedaAlta(false);

    precios_venta::Entrada e = venta().entradaDeLinea(*cantidad);
    e.precio = *precio;
    e.descuentoUnidad = *descuento;
    // priced from the product as it was found (read again when it carries no digest to check); when
    // the write finds it changed since, the controller prices it again from the product as it is now
    bool rechazada = false;
    const ControladorVenta::Procesada procesada = m_venta.escribir(
        e, enMano->huella.isEmpty() ? nullptr : &*enMano, [&](const ControladorVenta::LineaPreciada &linea, bool primera) {
            if (linea.estado == ControladorVenta::LineaPreciada::SinProducto) {
                productoDesconocido(enMano->codigo);
                return !(rechazada = true);
            }
            if (linea.estado == ControladorVenta::LineaPreciada::BajoCero) {
                dialogos::mensaje(precios_venta::kPrecioBajoCero, QStringLiteral("Verifique e intente nuevamente"),
                                  dialogos::Icono::Error);
                return !(rechazada = true);
            }
            if (linea.estado == ControladorVenta::LineaPreciada::FueraDeRango) {
                dialogos::mensaje(precios_venta::kLineaFueraDeRango, QStringLiteral("Verifique e intente nuevamente"),
                                  dialogos::Icono::Error);
                return !(rechazada = true);
            }
            if (linea.estado == ControladorVenta::LineaPreciada::SinTasa) {
                dialogos::mensaje(QStringLiteral("La tasa del día no es válida; no se puede convertir el precio."), {},
                                  dialogos::Icono::Advertencia);
                return !(rechazada = true);
            }
            return !linea.faltaExistencia || !primera
                || dialogos::pregunta(
                    QStringLiteral("Esta solicitando una cantidad mayor a la existente en inventario, desea continuar"),
                    QStringLiteral("Advertencia"), dialogos::Icono::Pregunta);
        });
    if (rechazada)
        return;
    const ControladorVenta::LineaPreciada &linea = procesada.linea;
    const qint64 id = procesada.escrita ? procesada.escrita->id : 0;
    const bool releida = procesada.escrita && procesada.escrita->releida;
    const busqueda_productos::Producto &p = linea.producto;
    const bool compuestoAlPrevio = id > 0 && previo && p.tipo == codigos::tipoProducto::Compuesto;

    // the dishes one by one, the new one added as its own row: the sale holds what was written
    if (releida || DataGrid1->model() != modeloLineas || modeloLineas->agrupadas())
        mostrarLineas(false);
    else if (id > 0)
        modeloLineas->lineaAgregada();
    TOTALIZAR();
    // the dish took its stock: the list found shows what is left
    if (id > 0)
        modeloBusqueda->releer();
    m_entrada->enfocar(Campo::Busqueda, true);
    Frame_bton_Numericos->hide();
    for (QLabel *l : Label_Foto) {
        controles::vaciar(l);
        l->hide();
    }

    if (id > 0 && p.idComanda == 1 && !compuestoAlPrevio) {
        if (p.idLugarComanda == comandas::kCocina) {
            prepararComandaCocina(p.nombre, linea.cantidad, mesaEnMano(), id);
            return; // the entry stays filled until the kitchen ticket is out
        }
        if (p.idLugarComanda == comandas::kBarra)
            imprimirComandaBarra(p.nombre, linea.cantidad, mesaEnMano());
    }
    if (compuestoAlPrevio) {
        abrirPrevio(id, p.nombre);
    } else {
        LimpiarII();
    }
}
