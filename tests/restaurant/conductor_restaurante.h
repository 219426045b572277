#pragma once

// The restaurant window as its tests work it: a waiter who opens a table, orders, processes, cancels,
// moves and charges, and who reads the captions, the frames that pop up and the lines. Controls are found
// by the object names the window's design gives them, so the window keeps them private; what a waiter
// cannot see (the sale session, the keypad's field, the line picked) and the window's own procedures are
// reached as the window's friend.
#include "support/controles_cobro.h"
#include "documentos/modelo_busqueda.h"
#include "documentos/panel_cobro.h"
#include "support/controles_entrada.h"
#include "support/hallar_control.h"
#include "support/teclado.h"
#include "documentos/venta_abierta.h"
#include "restaurant/Form_Ventas_Restaurant.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>

class Mesero
{
public:
    Mesero() = default;
    explicit Mesero(Form_Ventas_Restaurant *w) : m_w(w) {}

    const VentaAbierta &venta() const { return m_w->venta(); }

    // ---- the table: the map, the keypad ----
    void abrirMesa(int casilla) { QTest::mouseClick(numeroDelMapa(casilla), Qt::LeftButton); }
    QString mesaMostrada() const { return hallar<QLabel>("Label_MesaS")->text(); }
    bool mapaAbierto() const { return visible("Frame_Mesas"); }
    bool mapaActivo() const { return hallar<QGroupBox>("Frame_Mesas")->isEnabled(); }
    QToolButton *mesaDelMapa(int casilla) const { return hallar<QToolButton>("Img_Mesa", casilla); }
    QLabel *numeroDelMapa(int casilla) const { return hallar<QLabel>("Label_Mesa", casilla); }
    QToolButton *botonMesas() const { return hallar<QToolButton>("Boton_Mesas"); }
    QPushButton *tecla(int digito) const { return hallar<QPushButton>("Bton_numerico", digito); }
    QPushButton *teclaLimpiar() const { return hallar<QPushButton>("Bton_Limpiar"); }
    QPushButton *teclaOk() const { return hallar<QPushButton>("Bton_Ok"); }
    bool tecladoVisible() const { return visible("Frame_bton_Numericos"); }
    void pulsar(int digito) { clic(tecla(digito)); }
    void ok() { clic(teclaOk()); }
    // The box the keypad types into, by the window's code for it.
    int campoTeclado() const { return m_w->CampoTeclado; }

    // ---- ordering: the entry strip, price levels, search ----
    QLineEdit *busqueda() const { return hallar<QLineEdit>("Text_Busqueda"); }
    QLineEdit *codigo() const { return hallar<QLineEdit>("Text_codigo"); }
    QLineEdit *producto() const { return hallar<QLineEdit>("Text_Producto"); }
    QLineEdit *precio() const { return hallar<QLineEdit>("Text_Precio"); }
    QLineEdit *cantidad() const { return hallar<QLineEdit>("Text_cantidad"); }
    QLineEdit *descuento() const { return hallar<QLineEdit>("Text_descuento"); }
    // the price beside the code, in the catalogue's other currency
    QString otraMoneda() const { return hallar<QLabel>("Label_promocion_6")->text(); }
    // The product by its code, a quantity, the discount box, "Procesar". `antesDeProcesar` runs between
    // the product's pick and Procesar, as another terminal's change would.
    void pedir(const QString &codigoProducto, const QString &cuantos = {}, const QString &descuentoDado = {},
               const std::function<void()> &antesDeProcesar = {})
    {
        teclear(codigo(), codigoProducto);
        enter(codigo());
        teclear(cantidad(), cuantos);
        enter(cantidad());
        teclear(descuento(), descuentoDado);
        enter(descuento());
        if (antesDeProcesar)
            antesDeProcesar();
        QTest::mouseClick(botonProcesar(), Qt::LeftButton);
    }
    QPushButton *botonProcesar() const { return hallar<QPushButton>("Boton_Procesar"); }
    void procesar() { clic(botonProcesar()); }
    void leerCodigo() { m_w->ProcesarCodigo(); }
    QToolButton *botonNivel(int nivel) const { return hallar<QToolButton>(QStringLiteral("Image_p%1").arg(nivel)); }
    QString promocion(int i) const { return hallar<QLabel>("Label_promocion", i)->text(); }
    bool promocionAbierta() const { return visible("Frame_Mensaje"); }
    void buscar() { m_w->BusP(); }
    bool enterEsperando() const { return m_w->enterEsperando(); }
    // The search list and the photos of its first page.
    ModeloBusqueda *listaBusqueda() const { return static_cast<ModeloBusqueda *>(hallar<QTableView>("DataGrid2")->model()); }
    int alturaBusqueda() const { return hallar<QGroupBox>("Frame_Busqueda")->height(); }
    QToolButton *foto(int i) const { return hallar<QToolButton>("Image_Producto", i); }
    QList<QToolButton *> fotos() const
    {
        QList<QToolButton *> r;
        for (int i = 0; i < 33; ++i)
            r << foto(i);
        return r;
    }
    QString nombreFoto(int i) const { return hallar<QLabel>("Label_Foto", i)->text(); }
    int fotosActivas() const { return m_w->FotosActivas; }
    // The search with its photo slots or without them, as "Desactivar Ver Fotos" leaves it, the setting
    // not stored.
    void verFotos(int activas) { m_w->FotosActivas = activas; }
    QString ultimoCodigoBusqueda() const { return m_w->m_enterLista.lista().ultimoCodigo; }
    // the families
    QLabel *familia(int i) const { return hallar<QLabel>("LabeFamilias", i); }
    bool familiasAbiertas() const { return visible("Frame_Familias"); }
    int paginaFamilias() const { return m_w->PaginaFamilias; }
    void familiasSiguientes() { clic(hallar<QPushButton>("BotonmasCategorias")); }
    void familiasAnteriores() { clic(hallar<QPushButton>("BotonmenosCategorias")); }
    // the kitchen's questions
    QLabel *coccion(int i) const { return hallar<QLabel>("Text_Coccion", i); }
    bool coccionAbierta() const { return visible("Frame_Coccion"); }
    QPushButton *cancelarCoccion() const { return hallar<QPushButton>("cancelarCoccion"); }
    QLabel *entrega(int i) const { return hallar<QLabel>("Text_tpe", i); }
    bool entregaAbierta() const { return visible("Frame_TEntregas"); }
    QPushButton *cancelarEntrega() const { return hallar<QPushButton>("cancelarEntrega"); }

    // ---- the lines and the totals ----
    // The rows the line grid shows (the table's lines, grouped or not, or a dish's components).
    int filas() const { return grilla()->rowCount(); }
    // A cell of the grid as a value: prices and amounts as numbers.
    QVariant celda(int fila, int columna) const
    {
        const QAbstractItemModel *m = grilla();
        return m->data(m->index(fila, columna), Qt::EditRole);
    }
    // A click on the row, as the waiter picks a line.
    void elegirLinea(int fila)
    {
        QTableView *v = hallar<QTableView>("DataGrid1");
        int columna = 0;
        while (v->isColumnHidden(columna))
            ++columna;
        const QModelIndex i = v->model()->index(fila, columna);
        v->scrollTo(i);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    }
    double lineaElegida() const { return double(m_w->m_enMano.linea); }
    void refrescarLineas() { m_w->Llenar_datagrip(); }
    void totalizar() { m_w->TOTALIZAR(); }
    void verAgrupados() { clic(hallar<QAbstractButton>("BtnVeragrupados")); }
    void verDetallado() { clic(hallar<QAbstractButton>("Btn_VerDetallado")); }
    QToolButton *botonDetallado() const { return hallar<QToolButton>("Btn_VerDetallado"); }
    QString subtotal() const { return hallar<QLabel>("label_subtotal")->text(); }
    QString iva() const { return hallar<QLabel>("Label_iva")->text(); }
    QString cargoMesonero() const { return hallar<QLabel>("Label_porm")->text(); }
    QString total() const { return hallar<QLabel>("Label_Total")->text(); }
    QString totalDivisa() const { return hallar<QLabel>("Label_totalDivisa")->text(); }
    QLabel *rotuloTotales(int i) const { return hallar<QLabel>("Label10", i); }
    int descuentoAplicado() const { return m_w->m_venta.descuentoAplicado() ? 1 : 0; }

    // ---- cancelling, waste, moving a table, the waiter switch ----
    QToolButton *botonAnularItem() const { return hallar<QToolButton>("BtnEliminarItem"); }
    QToolButton *botonMerma() const { return hallar<QToolButton>("BtonEliminarMerma"); }
    QGroupBox *marcoAnularItem() const { return hallar<QGroupBox>("Frame_EliminarItem"); }
    bool anularItemAbierto() const { return visible("Frame_EliminarItem"); }
    // 0 the user, 1 the password
    QLineEdit *cajaAnularItem(int i) const { return hallar<QLineEdit>("Text_D3", i); }
    QPushButton *aceptarAnularItem() const { return hallar<QPushButton>("Command11"); }
    QToolButton *botonAnularMesa() const { return hallar<QToolButton>("Command12"); }
    QGroupBox *marcoAnularMesa() const { return hallar<QGroupBox>("Frame_EM"); }
    bool anularMesaAbierto() const { return visible("Frame_EM"); }
    // 0 the table, 1 the user, 2 the password
    QLineEdit *cajaAnularMesa(int i) const { return hallar<QLineEdit>("Text_D2", i); }
    QPushButton *aceptarAnularMesa() const { return hallar<QPushButton>("Command3"); }
    QToolButton *botonMoverMesa() const { return hallar<QToolButton>("boton_mm"); }
    bool moverMesaAbierto() const { return visible("Frame_MM"); }
    // 0 the table it comes from, 1 the table it goes to
    QLineEdit *cajaMoverMesa(int i) const { return hallar<QLineEdit>("Text_mm", i); }
    QPushButton *aceptarMoverMesa() const { return hallar<QPushButton>("Command15"); }
    QComboBox *comboMesero() const { return hallar<QComboBox>("Combo_Cajero"); }
    QComboBox *comboSala() const { return hallar<QComboBox>("Combo_Sala"); }

    // ---- composites: the components preview and swapping an extra ----
    QToolButton *botonVerCompuesto() const { return hallar<QToolButton>("Bton_verCompuesto"); }
    QToolButton *botonCambiarExtra() const { return hallar<QToolButton>("Boton_CambioCompuesto"); }
    bool cambioMesaAbierto() const { return visible("Frame_cambiopc"); }
    QComboBox *extraActual() const { return hallar<QComboBox>("Combopc_actuales"); }
    QComboBox *extraNuevo() const { return hallar<QComboBox>("Combo_ProductoCambio"); }
    QPushButton *botonCambioMesa() const { return hallar<QPushButton>("BtnCambioPrevio2"); }
    bool previoAbierto() const { return visible("Frame_PrevioPC"); }
    QString tituloPrevio() const { return hallar<QLabel>("Label26")->text(); }
    int componentesPrevio() const { return hallar<QTableView>("DataGrid4")->model()->rowCount(); }
    QToolButton *botonCambioEnPrevio() const { return hallar<QToolButton>("Image6"); }
    QPushButton *procesarPrevio() const { return hallar<QPushButton>("Command24"); }
    bool cambioPrevioAbierto() const { return visible("Frame_PrevioPC2"); }
    QComboBox *extraActualPrevio() const { return hallar<QComboBox>("Combo_CA2"); }
    QComboBox *extraNuevoPrevio() const { return hallar<QComboBox>("Combo_ProductosCambio2"); }
    QPushButton *botonCambioPrevio() const { return hallar<QPushButton>("BtnCambioPrevio"); }
    // The product the last swap put in, until the kitchen's ticket takes it.
    QString cambioPor() const { return m_w->m_enMano.cambioPor; }

    // ---- the checkout ----
    QToolButton *botonCobrar() const { return hallar<QToolButton>("Boton_Cobrar"); }
    bool cobroAbierto() const { return panel()->isVisible(); }
    PanelCobro *panel() const { return hallar<PanelCobro>("Frame_Cobro"); }
    ControlesCobro cobro() const { return ControlesCobro(panel()); }
    int sesionVenta() const { return m_w->m_puesto.sesionVenta; }
    QCheckBox *casillaTicket() const { return hallar<QCheckBox>("Check3"); }
    QPushButton *botonCorteCuenta() const { return hallar<QPushButton>("Command7"); }
    void teclaCobro(int k) { clic(hallar<QPushButton>("Bton_numerico2", k)); }
    void limpiarCobro() { clic(hallar<QPushButton>("Command17")); }
    void aceptarCobro() { clic(hallar<QPushButton>("Command19")); }
    void cerrarCobro() { clic(hallar<QPushButton>("Command8")); }
    // The keyboard picture clicked once: the click is told from a double click when the double-click
    // time has passed.
    void abrirTeclado()
    {
        QTest::mouseClick(hallar<QToolButton>("Image11"), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return tecladoLetrasAbierto(); }, 3000))
            qWarning("the keyboard did not open");
    }
    bool tecladoLetrasAbierto() const { return visible("Frame_Letras"); }
    void letra(int k) { clic(hallar<QPushButton>("Bton_Letra", k)); }
    void mayuscula(int i) { clic(hallar<QPushButton>("Btn_Mayuscula", i)); }
    void aceptarTeclado() { clic(hallar<QPushButton>("Command22")); }
    void limpiarTeclado() { clic(hallar<QPushButton>("Command23")); }
    void bloquear() { m_w->Bloquear(); }
    // "Cobrar": the checkout of the table in hand.
    void cobrar() { QTest::mouseClick(botonCobrar(), Qt::LeftButton); }
    // The customer by the number of the document, Enter as the cashier does.
    void darCedula(const QString &numero)
    {
        QLineEdit *cedula = cobro().datosCliente[0];
        QTest::keyClicks(cedula, numero);
        QTest::keyClick(cedula, Qt::Key_Return);
    }
    // A payment: its form and its amount typed, Enter.
    void pagar(const QString &forma, const QString &monto)
    {
        const ControlesCobro c = cobro();
        c.modoPago->setEditText(forma);
        c.monto->setEnabled(true);
        c.monto->setFocus();
        c.monto->clear();
        QTest::keyClicks(c.monto, monto);
        QTest::keyClick(c.monto, Qt::Key_Return);
    }
    // FACTURAR: the table's invoice, order or credit note, pressed as the cashier does (a disabled
    // button takes no press).
    void facturar() { clic(panel()->botonFacturar()); }
    // FACTURAR as its handler runs it, whether or not the button is enabled: for a table whose payments
    // were written behind the checkout's back, or a refusal the button would not let through.
    void facturarSinBoton() { m_w->boton_aceptar_Click(); }

    // ---- the menu "&Acciones" ----
    // The window's own close button.
    QToolButton *botonSalir() const { return hallar<QToolButton>("Command2"); }
    QAction *menuTasa() const { return hallar<QAction>("mt_menu"); }
    bool tasaAbierta() const { return visible("Frame3"); }
    QLineEdit *cajaTasa() const { return hallar<QLineEdit>("Text_Tasa"); }
    QAction *menuMesonero() const { return hallar<QAction>("m_pormeso"); }
    QAction *menuCobrar() const { return hallar<QAction>("cobrar_menu"); }
    QAction *menuFotos() const { return hallar<QAction>("dvf_menu"); }
    QAction *menuVerificarFiscal() const { return hallar<QAction>("vrp"); }
    QAction *menuReporteX() const { return hallar<QAction>("rptx"); }
    QAction *menuReporteZ() const { return hallar<QAction>("rptz"); }

    static void teclear(QLineEdit *caja, const QString &texto) { teclado::teclear(caja, texto); }
    static void enter(QWidget *c) { teclado::enter(c); }

private:
    const QAbstractItemModel *grilla() const { return hallar<QTableView>("DataGrid1")->model(); }
    // a press of the waiter's finger: a disabled button takes none
    static void clic(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    bool visible(const char *marco) const { return hallar<QWidget>(marco)->isVisible(); }
    template <class T> T *hallar(const QString &nombre) const { return hallarControl<T>(m_w, nombre, "the restaurant window"); }
    template <class T> T *hallar(const char *nombre) const { return hallar<T>(QString::fromLatin1(nombre)); }
    template <class T> T *hallar(const char *nombre, int i) const
    {
        return hallar<T>(QStringLiteral("%1_%2").arg(QLatin1String(nombre)).arg(i));
    }

    Form_Ventas_Restaurant *m_w = nullptr;
};
