#pragma once

#include "core/al_evento.h"
#include "core/modelo_recordset.h"
#include "documentos/panel_cobro.h"
#include "support/hallar_control.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <utility>

// The checkout's controls as a test reaches them: found by the object names the windows' designs
// give them, so a test presses and reads what the cashier sees while the panel keeps them private.
// Built afresh at each use, so what it reads (the credit-note mode) is the panel's state now.
class ControlesCobro
{
public:
    explicit ControlesCobro(PanelCobro *panel) : m_panel(panel)
    {
        // the table window's design names some controls apart from the shop's
        const bool mesa = panel->findChild<QLineEdit *>(QStringLiteral("Text_datos_0")) != nullptr;
        const auto nombre = [mesa](const char *tienda, const char *restaurante) {
            return QString::fromLatin1(mesa ? restaurante : tienda);
        };
        letraCedula = hallar<QComboBox>("Combo_CI");
        for (int i = 0; i < 4; ++i)
            datosCliente[i] = hallar<QLineEdit>(nombre("Text_Datos", "Text_datos") + QStringLiteral("_%1").arg(i));
        imagenClientes = hallar<QToolButton>(nombre("Image1", "Image4"));
        imagenVendedor = hallar<QToolButton>(nombre("Image7", "Image1"));
        imagenNotaCredito = hallar<QToolButton>("Image_NC");
        marcoBusquedaCliente = hallar<QGroupBox>("Frame_BusquedaCliente");
        buscarPor = hallar<QComboBox>("BuscarPor");
        palabraCliente = hallar<QLineEdit>("Palabra");
        tablaClientes = hallar<QTableView>("RejaConsulta");
        cerrarBusquedaCliente = hallar<QPushButton>("Atras");
        modeloClientes = static_cast<ModeloRecordset *>(tablaClientes->model());
        marcoVendedor = hallar<QGroupBox>("Frame_Vendedor");
        vendedores = hallar<QComboBox>("Combo_Usuario");
        aceptarVendedor = hallar<QPushButton>("Command14");
        cerrarVendedor = hallar<QPushButton>(nombre("Command15", "Command1"));
        m_total = hallar<QLineEdit>("Tex_mt");
        m_totalDivisa = hallar<QLineEdit>("Text_ValorF");
        modoPago = hallar<QComboBox>("Combo_modo_de_pago");
        marcoModos = hallar<QFrame>("Frame_MediosPagos");
        marcoBilletes = hallar<QFrame>("Frame_Monedas");
        for (int i = 0; i < 8; ++i) {
            medioPago[i] = hallar<QLabel>(QStringLiteral("Label_MedioPago_%1").arg(i));
            billete[i] = hallar<QLabel>(QStringLiteral("Label_Monedas_%1").arg(i));
        }
        monto = hallar<QLineEdit>("Text_efectivo");
        m_vuelto = hallar<QLineEdit>("Text_vuelto");
        m_pagado = hallar<QLineEdit>("Text_EfectivoFinal");
        m_restante = hallar<QLineEdit>("Text6");
        m_restanteDivisa = hallar<QLineEdit>("Text7");
        m_pagoEnCurso = hallar<QLabel>("Label_tooltip");
        m_vueltoDivisa = hallar<QLabel>("Label_Vueltodivisa");
        marcoIgtf = hallar<QFrame>("Frame_IGTF");
        m_igtf = hallar<QLineEdit>("Text8");
        m_totalConIgtf = hallar<QLineEdit>("Text9");
        tablaPagos = hallar<QTableView>("DataGrid3");
        borrarPagos = hallar<QToolButton>("Image2");
        modeloPagos = static_cast<ModeloRecordset *>(tablaPagos->model());
        marcoTransferencia = hallar<QFrame>("Frame_DatosTransferecnia");
        marcoBanco = hallar<QGroupBox>("Frame1");
        marcoZelle = hallar<QGroupBox>("Frame2");
        bancos = hallar<QComboBox>("Combo_Bancos");
        referencia = hallar<QLineEdit>("Text_Nu_Refencia");
        for (int i = 0; i < 2; ++i)
            datosZelle[i] = hallar<QLineEdit>(QStringLiteral("Text_Zelle_%1").arg(i));
        aceptarBanco = hallar<QPushButton>(nombre("Command1", "Command4"));
        aceptarZelle = hallar<QPushButton>(nombre("Command4", "Command6"));
        fecha = hallar<QDateEdit>("DTPicker2");
        marcoFechaNotaCredito = hallar<QFrame>("Frame_FNC");
        etiquetaFechaNotaCredito = hallar<QLabel>("Label_NC");
        fechaNotaCredito = hallar<QDateEdit>("DTPicker1");
        cerrarFechaNotaCredito = hallar<QPushButton>("Command20");
        botonFacturar = hallar<QPushButton>("boton_aceptar");
        botonNotaEntrega = hallar<QPushButton>(nombre("Command7", "Command10"));
        botonCerrar = hallar<QPushButton>(nombre("Command6", "Command8"));
        for (QObject *o : imagenNotaCredito->children())
            if (auto *c = dynamic_cast<ClicYDobleClic *>(o))
                clicNotaCredito = c;
        modoNotaCredito = panel->notaCredito() ? 1 : 0;
    }

    QComboBox *letraCedula;
    QLineEdit *datosCliente[4];
    QToolButton *imagenClientes, *imagenVendedor, *imagenNotaCredito;
    QGroupBox *marcoBusquedaCliente;
    QComboBox *buscarPor;
    QLineEdit *palabraCliente;
    QTableView *tablaClientes;
    QPushButton *cerrarBusquedaCliente;
    ModeloRecordset *modeloClientes;
    QGroupBox *marcoVendedor;
    QComboBox *vendedores;
    QPushButton *aceptarVendedor, *cerrarVendedor;
    QComboBox *modoPago;
    QFrame *marcoModos, *marcoBilletes;
    QLabel *medioPago[8], *billete[8];
    QLineEdit *monto;
    QFrame *marcoIgtf;
    QTableView *tablaPagos;
    QToolButton *borrarPagos;
    ModeloRecordset *modeloPagos;
    QFrame *marcoTransferencia;
    QGroupBox *marcoBanco, *marcoZelle;
    QComboBox *bancos;
    QLineEdit *referencia, *datosZelle[2];
    QPushButton *aceptarBanco, *aceptarZelle;
    QDateEdit *fecha;
    QFrame *marcoFechaNotaCredito;
    QLabel *etiquetaFechaNotaCredito;
    QDateEdit *fechaNotaCredito;
    QPushButton *cerrarFechaNotaCredito;
    QPushButton *botonFacturar, *botonNotaEntrega, *botonCerrar;
    ClicYDobleClic *clicNotaCredito = nullptr;
    int modoNotaCredito;

    // ---- what the cashier reads at the checkout, by its role ----
    // The amount due, in local money and in foreign currency.
    QString total() const { return m_total->text(); }
    QString totalDivisa() const { return m_totalDivisa->text(); }
    // What the payments so far add up to, and what is still due, in local money and in foreign currency.
    QString pagado() const { return m_pagado->text(); }
    QString restante() const { return m_restante->text(); }
    QString restanteDivisa() const { return m_restanteDivisa->text(); }
    // The change, and its worth in foreign currency where it is shown (empty where not).
    QString vuelto() const { return m_vuelto->text(); }
    QString vueltoDivisa() const { return mostrado(m_vueltoDivisa); }
    // The tax on foreign-currency payments and the total it is added to.
    QString igtf() const { return m_igtf->text(); }
    QString totalConIgtf() const { return m_totalConIgtf->text(); }
    // The worth of the amount being typed, shown beside it while it is typed (empty where not).
    QString pagoEnCurso() const { return mostrado(m_pagoEnCurso); }
    // The amounts a cleared checkout shows empty, each with its role: paid, change, the amount typed,
    // still due in local money and in foreign currency.
    QList<std::pair<const char *, QString>> montos() const
    {
        return {{"pagado", pagado()},
                {"vuelto", vuelto()},
                {"tecleado", monto->text()},
                {"restante", restante()},
                {"restante en divisas", restanteDivisa()}};
    }

private:
    // the amounts, read through their roles above
    QLineEdit *m_total, *m_totalDivisa, *m_vuelto, *m_pagado, *m_restante, *m_restanteDivisa, *m_igtf, *m_totalConIgtf;
    QLabel *m_pagoEnCurso, *m_vueltoDivisa;

    static QString mostrado(const QLabel *l) { return l->isVisible() ? l->text() : QString(); }

    template <class T> T *hallar(const QString &nombre) const { return hallarControl<T>(m_panel, nombre, "the checkout"); }
    template <class T> T *hallar(const char *nombre) const { return hallar<T>(QString::fromLatin1(nombre)); }

    PanelCobro *m_panel;
};

// The checkout of a sales window, as its tests reach it.
template <class Ventana> ControlesCobro cobro(Ventana *ventana) { return ControlesCobro(ventana->Frame_Cobro); }
