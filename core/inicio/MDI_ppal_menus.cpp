// The main window's menu tree and toolbar, and what each item and button does.
#include "core/utilidades.h"
#include "core/acceso_administrativo.h"
#include "core/ajustes.h"
#include "core/datos/conexiones.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/frontera.h"
#include "core/inicio/MDI_ppal.h"
#include "core/inicio/dibujos.h"
#include "core/inicio/principal.h"
#include "core/ventanas.h"
#include "platform/shell/shell.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {
// Adds an action to the menu, which owns it, and gives it an object name. For vpmdm, rpt_menux and
// rpt_menuz that name is also the key looked up through inicio::accion, so renaming one of them
// cuts it off from its work.
QAction *item(QMenu *menu, const char *nombre, const QString &texto, bool marca = false)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nombre));
    if (marca) {
        // a check mark of the design: choosing the item must not take it away
        a->setCheckable(true);
        a->setChecked(true);
        // Choosing a checkable action first flips it to unchecked, which emits toggled(false); the
        // handler checks it again, and the toggled(true) that follows does nothing, so the
        // exchange ends after one round. The item's triggered signal is still emitted, so its
        // window opens as for an unmarked item.
        QObject::connect(a, &QAction::toggled, a, [a](bool marcado) {
            if (!marcado)
                a->setChecked(true);
        });
    }
    return a;
}

// The separator is named and returned so that it can be hidden later together with the items
// around it, as mostrarItemsFiscales does with linea2 and linea3.
QAction *separador(QMenu *menu, const char *nombre)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(nombre));
    return a;
}

// With dentro given, the new menu hangs inside it and barra is not used; with a null dentro it
// becomes a top-level menu of the bar. The parent has to be passed because addMenu does not take
// ownership. The menu and its menuAction are separate objects, so both get the name.
QMenu *submenu(QWidget *padre, QMenuBar *barra, QMenu *dentro, const char *nombre, const QString &texto)
{
    auto *m = new QMenu(texto, padre);
    m->setObjectName(QString::fromLatin1(nombre));
    m->menuAction()->setObjectName(QString::fromLatin1(nombre));
    if (dentro)
        dentro->addMenu(m);
    else
        barra->addMenu(m);
    return m;
}

// The two windows "Venta" can open; ventanaDeVenta picks one by the configuration, and the store's
// is also the fallback when the configuration cannot be read while items are being enabled.
const QString kVentaTienda = QStringLiteral("Form_venta");
const QString kVentaRestaurant = QStringLiteral("Form_Ventas_Restaurant");
}

// Builds the whole tree first and wires it afterwards, so the connections below can count on every
// action existing. Each call would append to m_itemsVentana and add menus again, so it is meant to
// run once, and before habilitarSegunVentanas, which uses the actions and the list made here.
void MDI_ppal::construirMenus()
{
    QMenuBar *barra = menuBar();
    // Ties an item to a window by name in two ways: the pair in m_itemsVentana lets
    // habilitarSegunVentanas grey the item, and the connection opens the window through abrir. The
    // lambda runs long after this method has returned, so it holds its own copies of the name, the
    // bars to hide and the moment to hide them.
    const auto ventana = [this](QAction *a, const char *nombre, int ocultar = Ninguna, bool antes = false) {
        const QString n = QString::fromLatin1(nombre);
        m_itemsVentana.append({a, n});
        connect(a, &QAction::triggered, this, seguro([this, n, ocultar, antes] { abrir(n, ocultar, antes); }));
    };

    archivo_menu = submenu(this, barra, nullptr, "archivo_menu", QStringLiteral("&Datos"));
    ppw = item(archivo_menu, "ppw", QStringLiteral("Pagina Web"));
    bnc_menu = item(archivo_menu, "bnc_menu", QStringLiteral("Bancos"), true);
    proveedores_menu = item(archivo_menu, "proveedores_menu", QStringLiteral("Proveedores"), true);
    categorias_menu = item(archivo_menu, "categorias_menu", QStringLiteral("Familias"), true);
    usuarios_menu = item(archivo_menu, "usuarios_menu", QStringLiteral("Usuarios"), true);
    ppp_menu = submenu(this, barra, archivo_menu, "ppp_menu", QStringLiteral("Productos"));
    pf_menu = item(ppp_menu, "pf_menu", QStringLiteral("Materia Prima"), true);
    epf_menu = item(ppp_menu, "epf_menu", QStringLiteral("Elaboración de Productos Finales"), true);
    productos_menu = item(ppp_menu, "productos_menu", QStringLiteral("Productos Finales"), true);
    Clientes_menu = item(archivo_menu, "Clientes_menu", QStringLiteral("Clientes"), true);
    pmmenu = submenu(this, barra, archivo_menu, "pmmenu", QStringLiteral("Parametros"));
    marcas_menu = item(pmmenu, "marcas_menu", QStringLiteral("Marcas"), true);
    mmpmenu = item(pmmenu, "mmpmenu", QStringLiteral("Modos de Pago"), true);
    fmonedasmenu = item(pmmenu, "fmonedasmenu", QStringLiteral("Monedas"), true);
    apclosemenu = item(archivo_menu, "apclosemenu", QStringLiteral("Apertura y Cierre de Caja"), true);
    S1 = separador(archivo_menu, "S1");
    salir = item(archivo_menu, "salir", QStringLiteral("Salir"));
    // Ctrl+S leaves the program here, so the same combination cannot be given to another action of
    // this window without becoming ambiguous.
    salir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    admin_menu = submenu(this, barra, nullptr, "admin_menu", QStringLiteral("Administrativo"));
    emp_menu = item(admin_menu, "emp_menu", QStringLiteral("Empleados"));
    gastos_menu = item(admin_menu, "gastos_menu", QStringLiteral("Gastos"));
    compras_menu = item(admin_menu, "compras_menu", QStringLiteral("Compras"));
    lv_menu = item(admin_menu, "lv_menu", QStringLiteral("Ventas"));
    rest_menu = item(admin_menu, "rest_menu", QStringLiteral("Restaurant"));
    // Hidden, yet still wired and listed further down like any other item, so making it visible is
    // enough to bring it into use.
    rest_menu->setVisible(false);

    Operaciones = submenu(this, barra, nullptr, "Operaciones", QStringLiteral("&Operaciones"));
    Form_fpc_menu =
        item(Operaciones, "Form_fpc_menu", QStringLiteral("Consulta de los Trabajos realizados por los Proveedores de Servicio"));
    Procedimientos_Menu = item(Operaciones, "Procedimientos_Menu", QStringLiteral("Procedimientos"));
    Form_fpc_menu->setVisible(false);
    Procedimientos_Menu->setVisible(false);
    // A menu's entry in the bar is its menuAction; hiding the QMenu itself would only affect the
    // popup and leave the title in place.
    Operaciones->menuAction()->setVisible(false);

    facturacion_menu = submenu(this, barra, nullptr, "facturacion_menu", QStringLiteral("&Facturación"));
    venta_menu = item(facturacion_menu, "venta_menu", QStringLiteral("Venta"));
    abonos_menu = item(facturacion_menu, "abonos_menu", QStringLiteral("Abonos"));
    cotizacion_menu = item(facturacion_menu, "cotizacion_menu", QStringLiteral("Cotizaciones"));
    cotizacion_menu->setVisible(false);

    datos_menu = submenu(this, barra, nullptr, "datos_menu", QStringLiteral("Configuración"));
    serial_menu = item(datos_menu, "serial_menu", QStringLiteral("Serializacion de Productos"));
    serial_menu->setVisible(false);
    iva_menu = item(datos_menu, "iva_menu", QStringLiteral("Modificación IVA"));
    oppp_menu = item(datos_menu, "oppp_menu", QStringLiteral("Opciones de Precios"));
    pvendedor_menu = item(datos_menu, "pvendedor_menu", QStringLiteral("Porcentaje Vendedor"));
    mantenimiento_menu = item(datos_menu, "mantenimiento_menu", QStringLiteral("Mantenimiento"));
    conf_menu = item(datos_menu, "conf_menu", QStringLiteral("Configuración Impresoras"));
    imp_fc = item(datos_menu, "imp_fc", QStringLiteral("Auditoria de la Memoria"));
    linea = separador(datos_menu, "linea");
    vpmdm = item(datos_menu, "vpmdm", QStringLiteral("Verificar si hay promociones disponibles"));
    bpm = item(datos_menu, "bpm", QStringLiteral("Activar Buscar Promociones al Iniciar"));
    avmf = item(datos_menu, "avmf", QStringLiteral("Activar Ver Familias en las busquedas (Rest)"));

    reporte_menu = submenu(this, barra, nullptr, "reporte_menu", QStringLiteral("&Reportes"));
    ventad_menu = item(reporte_menu, "ventad_menu", QStringLiteral("Ventas Diaria"));
    resumen_menu = item(reporte_menu, "resumen_menu", QStringLiteral("Resumen de Ventas"));
    linea2 = separador(reporte_menu, "linea2");
    rpt_menux = item(reporte_menu, "rpt_menux", QStringLiteral("Reporte X"));
    rpt_menuz = item(reporte_menu, "rpt_menuz", QStringLiteral("Reporte Z"));
    linea3 = separador(reporte_menu, "linea3");
    pe_imp = item(reporte_menu, "pe_imp", QStringLiteral("Pedidos Anulados"));

    edicion = submenu(this, barra, nullptr, "edicion", QStringLiteral("&Utilitarios"));
    calc = item(edicion, "calc", QStringLiteral("Calculadora"));
    acerca_menu = item(edicion, "acerca_menu", QStringLiteral("Acerca de ..."));
    XML_EJE = item(edicion, "XML_EJE", QStringLiteral("Ejemplo XML"));
    XML_EJE->setVisible(false);

    // what each item does
    connect(ppw, &QAction::triggered, this, seguro([this] { abrirPaginaWeb(); }));
    ventana(bnc_menu, "Form_Bancos");
    ventana(proveedores_menu, "Form_proveedores");
    ventana(categorias_menu, "Form_CategoriasP");
    // The last argument true hides the toolbar before the window is shown, so the window finds the
    // enlarged work area from the start; without it the bar goes away only after the window has
    // been shown.
    ventana(usuarios_menu, "Form_Usuarios", BarraHerramientas, true);
    ventana(pf_menu, "Form_ProductosFabrica", BarraHerramientas);
    ventana(epf_menu, "Form_EProductosfinales", BarraHerramientas, true);
    ventana(productos_menu, "Form_Productos", BarraHerramientas);
    ventana(Clientes_menu, "Form_Clientes");
    ventana(marcas_menu, "Form_Marcas");
    ventana(mmpmenu, "Form_ModosPagos");
    ventana(fmonedasmenu, "Form_Monedas");
    ventana(apclosemenu, "Form_AperturaCaja");
    // Goes to close() and so through closeEvent, the same way out as the toolbar's last button. It
    // has no entry in m_itemsVentana, so the absence of a window never greys it.
    connect(salir, &QAction::triggered, this, &QWidget::close);
    ventana(emp_menu, "Form_Empleados", BarraHerramientas, true);
    ventana(gastos_menu, "Form_Gatos", BarraHerramientas);
    ventana(compras_menu, "Form_FCompras", BarraHerramientas);
    ventana(lv_menu, "Form_LibroVentas", BarraHerramientas);
    ventana(rest_menu, "Form_Ventas_Restaurant", BarraHerramientas);
    // The window depends on the configuration at the moment of the click, so no fixed name can be
    // listed for it; habilitarSegunVentanas handles this item apart.
    connect(venta_menu, &QAction::triggered, this, seguro([this] { venta(BarraHerramientas); }));
    ventana(abonos_menu, "Form_Abonos", BarraHerramientas, true);
    ventana(cotizacion_menu, "Form_cotizacion", BarraHerramientas);
    ventana(iva_menu, "Form_iva");
    ventana(oppp_menu, "Form_precios");
    ventana(pvendedor_menu, "Form_por_vendedor");
    ventana(mantenimiento_menu, "Form_loginmantenimiento");
    ventana(conf_menu, "Form_ConfImpresion");
    ventana(imp_fc, "Form_Auditorias");
    connect(bpm, &QAction::triggered, this, seguro([this] { cambiarBusquedaPromociones(); }));
    connect(avmf, &QAction::triggered, this, seguro([this] { cambiarVerFamilias(); }));
    ventana(ventad_menu, "Form_Consulta_VentaDiaria");
    ventana(resumen_menu, "form_Resumen");
    ventana(pe_imp, "Form_PedidosAnulados");
    connect(calc, &QAction::triggered, this, seguro([this] { iniciarCalculadora(); }));
    ventana(acerca_menu, "frmAbout");
    // work of later areas, registered by item name
    for (QAction *a : {vpmdm, rpt_menux, rpt_menuz}) {
        const QString n = a->objectName();
        // The function is looked up at each click and not when the menu is built, so an area may
        // register its work after this point. An item with nothing registered does nothing.
        connect(a, &QAction::triggered, this, seguro([n] {
                    if (const auto f = inicio::accion(n))
                        f();
                }));
    }
}

void MDI_ppal::construirToolbar()
{
    Toolbar1 = new QToolBar(QStringLiteral("Toolbar1"), this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(44, 44));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The main window's context menu offers this action to show or hide the toolbar. Disabling it
    // leaves the bar's visibility to abrir and mostrarBarras, which keep account of the windows
    // that hid it.
    Toolbar1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    using dibujos::Icono;
    // The order of the rows is the order of the buttons and of the indexes in Botones. The
    // connections below go by index, so moving a row means moving its connection too; otherwise a
    // button would carry one caption and do another's work.
    const struct {
        Icono icono;
        const char *texto;
    } botones[7] = {
        {Icono::Venta, "Venta"},
        {Icono::ConsultaPrecio, "Consultor de Precios"},
        {Icono::Clientes, "Clientes"},
        {Icono::Productos, "Productos"},
        {Icono::ReporteDia, "Reporte del Día"},
        {Icono::Promociones, "Promociones"},
        {Icono::Salir, "Sarlir del Sistema"},
    };
    for (int i = 0; i < 7; ++i) {
        Botones[i] = Toolbar1->addAction(dibujos::icono(botones[i].icono), QString::fromUtf8(botones[i].texto));
        // Names count from 1 while the array counts from 0: Botones[0] is "Boton1" and Botones[6]
        // is "Boton7".
        Botones[i]->setObjectName(QStringLiteral("Boton%1").arg(i + 1));
        Botones[i]->setToolTip(QString::fromUtf8(botones[i].texto));
    }
    // Same wiring as for the menu items and into the same list. A window may appear there twice,
    // as Form_Clientes does for its menu item and its button, and both are then enabled or greyed
    // together.
    const auto ventana = [this](QAction *a, const char *nombre, int ocultar = Ninguna, bool antes = false) {
        const QString n = QString::fromLatin1(nombre);
        m_itemsVentana.append({a, n});
        connect(a, &QAction::triggered, this, seguro([this, n, ocultar, antes] { abrir(n, ocultar, antes); }));
    };
    // The button hides both bars (1 | 2 = 3), whereas the "Venta" menu item hides only the
    // toolbar; the window opened is the same.
    connect(Botones[0], &QAction::triggered, this, seguro([this] { venta(BarraHerramientas | BarraEstado); }));
    ventana(Botones[1], "Form_consultaprecio");
    ventana(Botones[2], "Form_Clientes");
    ventana(Botones[3], "Form_Productos", BarraHerramientas);
    ventana(Botones[4], "Form_Consulta_VentaDiaria");
    ventana(Botones[5], "Form_Promociones", BarraHerramientas, true);
    connect(Botones[6], &QAction::triggered, this, &QWidget::close);
}

// Sets what can be pressed from what is registered at the time of the call: windows for the listed
// items, functions for the three that work by name. A window or function registered afterwards
// shows only after another call.
void MDI_ppal::habilitarSegunVentanas()
{
    for (const auto &[a, ventana] : std::as_const(m_itemsVentana))
        a->setEnabled(ventanas::existe(ventana));
    // "Venta" opens the window of the kind of business the configuration names; while that window
    // does not exist the item is greyed rather than doing nothing when pressed
    bool hayVenta = false;
    // Finding the sale window's name reads the configuration, which may throw. The item then
    // follows the store's window, so a failed read here does not by itself leave "Venta" greyed.
    try {
        hayVenta = ventanas::existe(ventanaDeVenta());
    } catch (const std::exception &) {
        hayVenta = ventanas::existe(kVentaTienda);
    }
    // The menu item and the first button both end in venta, so they share one answer.
    venta_menu->setEnabled(hayVenta);
    Botones[0]->setEnabled(hayVenta);
    for (QAction *a : {vpmdm, rpt_menux, rpt_menuz})
        a->setEnabled(bool(inicio::accion(a->objectName())));
    mostrarItemsFiscales();
}

// The fiscal reports and the memory audit follow the fiscal switch as the row now stands: switched on,
// the day's Z can be printed without logging in again.
void MDI_ppal::mostrarItemsFiscales()
{
    const bool fiscal = ConfiguracionVigente().activarFiscal != 0;
    // The separators go with the reports they set apart, so no stray lines remain when the fiscal
    // switch is off. Any value other than 0 counts as on.
    for (QAction *a : {rpt_menux, rpt_menuz, linea2, linea3, imp_fc})
        a->setVisible(fiscal);
}

// Shows the window and keeps the bars consistent with the outcome: hidden and noted against the
// window when it opened, put back as they were when it returned null or threw. A name that is not
// registered is ignored before any bar is touched.
void MDI_ppal::abrir(const QString &ventana, int ocultar, bool ocultarAntes)
{
    if (!ventanas::existe(ventana))
        return;
    // isHidden tells whether the bar itself was hidden, even if the main window is not on screen,
    // where isVisible would be false anyway. Keeping the earlier state also means that a failed
    // opening does not reveal a bar another window had already hidden.
    const bool toolbarVisible = !Toolbar1->isHidden();
    const bool statusVisible = !StatusBar1->isHidden();
    const auto ocultarBarras = [&] {
        if (ocultar & BarraHerramientas)
            Toolbar1->setVisible(false);
        if (ocultar & BarraEstado)
            StatusBar1->setVisible(false);
    };
    // A window that fails to open will never close to show the bars again, so they are put back.
    const auto restaurar = [&] {
        Toolbar1->setVisible(toolbarVisible);
        StatusBar1->setVisible(statusVisible);
    };
    if (ocultarAntes)
        ocultarBarras();
    QWidget *w = nullptr;
    try {
        w = ventanas::mostrar(ventana);
    } catch (...) {
        restaurar();
        // The bars are restored first and the exception goes on to the caller, so the failure is
        // not swallowed here.
        throw;
    }
    if (!w) {
        restaurar();
        return;
    }
    if (!ocultarAntes)
        ocultarBarras();
    // A window that is shown again while already listed keeps a single entry per bar. The entries
    // are QPointers, which turn null by themselves if the window is destroyed.
    const auto recordar = [w](QList<QPointer<QWidget>> &lista) {
        if (!lista.contains(w))
            lista.append(w);
    };
    if (ocultar & BarraHerramientas)
        recordar(m_ocultanToolbar);
    if (ocultar & BarraEstado)
        recordar(m_ocultanEstado);
}

QString MDI_ppal::ventanaDeVenta() const
{
    // the shared row is at most a minute old: a change of the kind of business shows without a restart
    return ConfiguracionVigente().tipoSistema == 1 ? kVentaRestaurant : kVentaTienda;
}

void MDI_ppal::venta(int ocultar) { abrir(ventanaDeVenta(), ocultar); }

// The two switches change the configuration row every terminal reads: administrative work.
void MDI_ppal::cambiarBusquedaPromociones()
{
    // Permission comes before anything is read or saved, so a refusal leaves both the row and the
    // caption as they were.
    if (!PermitirOperacionAdministrativa())
        return;
    // The caption names what the next click will do, not the present state: from 0 the switch is
    // saved as on and the caption becomes "Desactivar...". It changes only after the save
    // succeeds, so a failed save leaves the old caption and shows no confirmation.
    if (LeerConfiguracion().activarBusProm == 0) {
        if (!GuardarBusquedaPromociones(true))
            return;
        bpm->setText(QStringLiteral("Desactivar buscar promociones al iniciar"));
        dialogos::mensaje(QStringLiteral("Busqueda de promciones activadas"), QStringLiteral("Activada las Promociones"),
                          dialogos::Icono::Informacion);
    } else {
        if (!GuardarBusquedaPromociones(false))
            return;
        bpm->setText(QStringLiteral("Activar buscar promociones al iniciar"));
        dialogos::mensaje(QStringLiteral("Busqueda de promciones Desactivadas"), QStringLiteral("Desactivada las Promociones"),
                          dialogos::Icono::Error);
    }
}

void MDI_ppal::cambiarVerFamilias()
{
    if (!PermitirOperacionAdministrativa())
        return;
    // Same sequence as cambiarBusquedaPromociones, on activarFamiliasVer. The direction comes from
    // the row and not from the caption, so a caption left behind by a change at another terminal
    // does not decide what is saved.
    if (LeerConfiguracion().activarFamiliasVer == 0) {
        if (!GuardarVerFamilias(true))
            return;
        avmf->setText(QStringLiteral("Desactivar Ver Familias en las busquedas (Rest)"));
        dialogos::mensaje(QStringLiteral("Ver Familias en busqueda Activadas"), QStringLiteral("Activada las Familias"),
                          dialogos::Icono::Informacion);
    } else {
        if (!GuardarVerFamilias(false))
            return;
        avmf->setText(QStringLiteral("Activar Ver Familias en las busquedas (Rest)"));
        dialogos::mensaje(QStringLiteral("Ver Familias en busqueda Desactivada"), QStringLiteral("Desactivada las Familias"),
                          dialogos::Icono::Error);
    }
}

void MDI_ppal::abrirPaginaWeb()
{
    // the desktop's answer is not looked at: the browser reports its own troubles
    shell::abrirPaginaWeb(ajustes::valor(QStringLiteral("pagina_web"), QStringLiteral("https://tarvquen.example/")));
}

void MDI_ppal::iniciarCalculadora() { IniciarCalculadora(); }
