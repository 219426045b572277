#pragma once

#include "core/inicio/acceso_mantenimiento.h"
#include "core/configuracion.h"

#include <QWidget>

class BotonImagen;
class ModeloPaginado;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// Mantenimiento del Sistema: system parameters, document numbers, table resets and the exchange of
// template catalogues with the remote server. Reached only through the maintenance login, which
// leaves it covered (only the invoicing page usable) unless the built-in administrator logged in.
class Form_mantenimiento : public QWidget, public AccesoMantenimiento
{
    Q_OBJECT
public:
    explicit Form_mantenimiento(QWidget *padre = nullptr);

    void cubrir(const QString &nivelUsuario) override;
    void descubrir() override;
    bool cubierta() const override { return m_cubierta; }

    // Grids of the invoicing page, and the counter of the user named in Combo1.
    void Llenar_datagrip();
    void Llenar_datagrip2();
    void mostrar_nu_factura(int opcion);

    QFrame *Frame_Principal;
    QTabWidget *SSTab1;

    // "FACTURACION"
    QGroupBox *Frame2;
    QComboBox *Combo1, *Combo3, *Combo2;
    QLineEdit *Text_Datos[6];
    BotonImagen *Command1, *Command2, *Command19, *Command20, *Command3;
    QPushButton *Command48;
    QFrame *Shape5;
    QLabel *Label_Facturas, *Label_Ventas;
    QTableView *DataGrid1, *DataGrid2;

    // "CONFIGURACION"
    QFrame *Frame_P;
    QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8, *Check9, *Check10;
    QComboBox *ComboSistema, *Combo4;
    BotonImagen *Command4, *Command17;
    QFrame *Frame1;
    QPushButton *BotonReinicio[30]; // by job, 1 to 29
    QFrame *Frame7;
    QLineEdit *Text_clave;
    QPushButton *Command38;
    QFrame *Frame3;
    BotonImagen *Command18;

    // "SINCRONIZAR CON EL SERVIDOR"
    QFrame *Frame4;
    QComboBox *Combo5, *Combo6, *combo_categoria;
    QPushButton *Command32, *Command36, *Command22, *Command24, *Command33, *Command35, *Command34;
    QGroupBox *Frame5;
    QPushButton *Command23, *Command25;
    QFrame *Frame8;
    QLineEdit *Text1;
    QPushButton *Command39;
    QFrame *Shape4;
    QFrame *Frame6;
    BotonImagen *Command37;

    int TrabajoReinicio = 0;
    int TrabajoSubida = 0;

    QCheckBox *casilla(int i) const { return m_casillas[i]; } // 0 is Check1

private:
    void construirFacturacion(QWidget *pagina);
    void construirConfiguracion(QWidget *pagina);
    void construirSincronizar(QWidget *pagina);
    void cargar();
    void mostrarParametros();
    void mostrarNumeros();
    void fijarCubierta(bool cubierta);
    bool exigirAcceso() const;
    bool exigirAccesoFacturacion() const;

    // handlers
    void guardarParametros();
    void guardarImpresoras();
    void fijarContadorFactura();
    void fijarContadorEntrega();
    void eliminarDocumento(bool factura);
    void elegirReinicio(int trabajo);
    void ejecutarReinicio();
    void agregarTipo();
    void borrarTipo();
    void elegirSubida(int trabajo);
    void ejecutarSubida();
    void descargar(int cual);
    void eliminarFamilia();

    ModeloPaginado *m_facturas;
    ModeloPaginado *m_ventas;
    QCheckBox *m_casillas[10];
    bool m_cubierta = true;
    // the level of the account that logged in to the covered window; until a login says who works
    // here, the invoicing page is a seller's
    QString m_nivelIngreso;
    bool m_variasImpresoras = false; // as the load read it
    bool m_parametrosMostrados = false;
    DatosConfiguracion m_mostrada; // the row as the parameters were shown: a save writes what changed from it
    qint64 m_facturaMostrada = 0; // the counters as shown: one that moved since is not set over
    qint64 m_entregaMostrada = 0;
};
