#pragma once

#include "money/abonos.h"

#include <QVector>
#include <optional>
#include <QWidget>

class ModeloPaginado;
class ModeloRecordset;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "Abonos ": instalments against credit invoices and open delivery notes. The user chooses the kind
// of document, finds and picks one, sees its debt, its instalments and their totals, opens the payment
// panel and registers an instalment; a document whose instalments reach its debt can be closed.
class Form_Abonos : public QWidget
{
    Q_OBJECT
public:
    explicit Form_Abonos(QWidget *padre = nullptr);

    // the window's variables
    int ModoDocumento = 0; // 1 delivery notes, 0 credit invoices
    int NumeroDocumento = 0; // 0: nothing picked
    double DeudaDocumento = 0;
    qint64 IdPagoSeleccionado = 0;

    QFrame *Frame_Principal = nullptr;
    QLineEdit *Text_CFPC = nullptr;
    QLineEdit *Text_NFPC = nullptr;
    QLabel *Labb_Fact12 = nullptr; // "FACT"
    QLabel *Labb_Fact1 = nullptr; // "NE"
    QTableView *DataGrid_facturas = nullptr;
    QTableView *DataGrid1 = nullptr;
    QLabel *Image1 = nullptr;
    QLineEdit *Text_EfectivoFinal = nullptr;
    QLineEdit *Text_Divisa = nullptr;
    QPushButton *Command5 = nullptr; // "Buscar"
    QPushButton *Command1 = nullptr; // "Agregar Pago"
    QPushButton *Command17 = nullptr; // "Salir"
    // the payment panel
    QFrame *Frame1 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label_Deuda = nullptr;
    QComboBox *Combo_modo_de_pago = nullptr;
    QLineEdit *Text_efectivo = nullptr;
    QLabel *Label_tooltip = nullptr;
    QPushButton *Command3 = nullptr; // "Agregar Pago"
    QFrame *Frame_DatosTransferecnia = nullptr;
    QFrame *Frame2 = nullptr; // bank
    QComboBox *Combo_Bancos = nullptr;
    QLineEdit *Text_Nu_Refencia = nullptr;
    QPushButton *Command2 = nullptr;
    QFrame *Frame3 = nullptr; // Zelle
    QVector<QLineEdit *> Text_Zelle;
    QPushButton *Command4 = nullptr;

    void llenar_GFpc();
    void llenar_GFpcNE();
    void RangoRejillasFNE();

    void AgregarPago(); // Command3
    void EliminarPago(); // Image1

    static inline const QString kYaCerrado = QStringLiteral("Este documento ya fue cerrado por otro usuario");

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    abonos::Clase clase() const { return ModoDocumento == 1 ? abonos::Clase::Nota : abonos::Clase::Factura; }
    void cambiarClase(int modo);
    void pintarSelector();
    void olvidarDocumento();
    void listar(const abonos::Consulta &c);
    void buscar(bool porCedula, const QString &texto);
    void elegirDocumento(int fila);
    void llenarPagos();
    void totalizar();
    void abrirPanel();
    void elegirModo();
    QStringList modos() const;
    void mostrarMontoTecleado(const QString &texto);
    double leerTasa();
    // What follows a stored instalment: the panel closed, the grids read again, and the question whether
    // to close a document its instalments now pay in full.
    struct Registrado {
        abonos::Clase clase = abonos::Clase::Factura;
        int numero = 0;
        double deuda = 0;
        double tasa = 0;
        abonos::ResultadoAbono resultado;
    };
    void registrado(const Registrado &r);
    // An instalment whose registration lost the server without learning whether it was kept: asked
    // first at the next press, so it is never stored twice. True when the press stops there.
    bool resolverPendiente();

    ModeloPaginado *m_documentos = nullptr;
    ModeloRecordset *m_pagos = nullptr;
    Recordset m_modos; // rsModosPagos as loaded by the window
    double m_tasa = 0; // read with each pick
    bool m_centrado = false;
    struct Pendiente {
        clave_documento::Clave clave;
        Registrado registrado;
    };
    std::optional<Pendiente> m_pendiente;
};
