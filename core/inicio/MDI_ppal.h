#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QStatusBar;

// The main window's work area: child windows live here, over the background picture.
class AreaTrabajo : public QMdiArea
{
    Q_OBJECT
public:
    using QMdiArea::QMdiArea;

protected:
    void paintEvent(QPaintEvent *e) override;
};

// The frame of the whole program after the login: its menus and toolbar open every other window,
// its load completes the session, and leaving it ends the program.
class MDI_ppal : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDI_ppal(QWidget *padre = nullptr);

    // Does nothing; the load calls it first.
    void abrirpuerto();
    // Appends a line to the message window and shows it.
    void Agrego_Texto(const QString &remitente, const QString &texto);
    // Windows that hid the toolbar or the status bar show them again when they close; false leaves
    // that bar as it is. A bar that another open window hid stays hidden until that window closes too:
    // shown again over a maximised window that was laid out without it, it would push that window's
    // bottom off the screen. Invokable: the windows reach it by name through ventanas::mostrarBarras.
    Q_INVOKABLE void mostrarBarras(bool toolbar, bool statusbar);

    // Status-bar panel n, 1 to 7.
    QLabel *panel(int n) const { return m_paneles[n - 1]; }

    AreaTrabajo *areaMdi;
    QToolBar *Toolbar1;
    QAction *Botones[7]; // the toolbar's buttons, 1 to 7 at indexes 0 to 6
    QStatusBar *StatusBar1;
    QTimer *Timer1; // every minute: the configuration row afresh

    // Menus
    QMenu *archivo_menu, *ppp_menu, *pmmenu, *admin_menu, *Operaciones, *facturacion_menu, *datos_menu, *reporte_menu, *edicion;
    // Datos
    QAction *ppw, *bnc_menu, *proveedores_menu, *categorias_menu, *usuarios_menu, *pf_menu, *epf_menu, *productos_menu,
        *Clientes_menu, *marcas_menu, *mmpmenu, *fmonedasmenu, *apclosemenu, *S1, *salir;
    // Administrativo, Operaciones
    QAction *emp_menu, *gastos_menu, *compras_menu, *lv_menu, *rest_menu, *Form_fpc_menu, *Procedimientos_Menu;
    // Facturación
    QAction *venta_menu, *abonos_menu, *cotizacion_menu;
    // Configuración
    QAction *serial_menu, *iva_menu, *oppp_menu, *pvendedor_menu, *mantenimiento_menu, *conf_menu, *imp_fc, *linea, *vpmdm, *bpm,
        *avmf;
    // Reportes
    QAction *ventad_menu, *resumen_menu, *linea2, *rpt_menux, *rpt_menuz, *linea3, *pe_imp;
    // Utilitarios
    QAction *calc, *acerca_menu, *XML_EJE;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    enum Barra { Ninguna = 0, BarraHerramientas = 1, BarraEstado = 2 };

    void construirMenus();
    void construirToolbar();
    void construirStatusBar();
    void habilitarSegunVentanas();
    void mostrarItemsFiscales();
    void cargar();
    void ocultarPorNivel();
    void comprobarCaja();
    void buscarPromocionesAlIniciar();
    void refrescarConfiguracion();
    // What the window shows from the configuration row as it now stands (the window of "Venta").
    void aplicarConfiguracion();
    void actualizarReloj();

    // Shows a window by name and hides the bars given, before or after showing it as the item does.
    void abrir(const QString &ventana, int ocultar = Ninguna, bool ocultarAntes = false);
    QString ventanaDeVenta() const;
    void venta(int ocultar);
    void cambiarBusquedaPromociones();
    void cambiarVerFamilias();
    void abrirPaginaWeb();
    void iniciarCalculadora();

    // Shows each bar asked for that no open window keeps hidden; true when one still does.
    bool mostrarBarrasLibres(bool toolbar, bool statusbar);

    QLabel *m_paneles[7];
    // the open windows that hid each bar when they were opened
    QList<QPointer<QWidget>> m_ocultanToolbar, m_ocultanEstado;
    QTimer *m_reloj;
    // item -> the window it shows, for enabling items whose window exists
    QList<QPair<QAction *, QString>> m_itemsVentana;
};
