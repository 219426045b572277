// The main window: what its load sets, the menus and toolbar each user sees, what items and buttons
// open, the two switches, the configuration refresh and leaving the program.
#include "catalogue/Form_iva.h"
#include "catalogue/Form_por_vendedor.h"
#include "catalogue/Form_precios.h"
#include "core/acceso_administrativo.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/fiscal/Form_ConfImpresion.h"
#include "core/datos/tablas.h"
#include "core/inicio/MDI_ppal.h"
#include "core/inicio/principal.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "money/Form_Bancos.h"
#include "platform/impresion/impresora_predeterminada.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QCloseEvent>
#include <functional>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QDir>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

using dialogos::Icono;
using soporte::cerrarVentanas;
using soporte::procesarCierres;

namespace {
int terminaciones = 0;

// The seed users' shifts of the test day are open, so the main window's load asks nothing.
const QDate kDia(2024, 3, 15);
void abrirTurnos()
{
    for (int id : {13, 14, 15})
        Ejecutar(QStringLiteral("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, "
                                "fondo, id_usuario) VALUES (?, '08:00:00', ?, '08:00:00', 1, 100, ?)"),
                 {kDia, kDia, id});
}

MDI_ppal *principal(const QString &nivel = QStringLiteral("Administrador"))
{
    Sesion &s = sesion();
    s.IdUsuario = QStringLiteral("13");
    s.NombreUsuario = QStringLiteral("admin");
    s.NivelUsuario = nivel;
    return ventanas::mostrar<MDI_ppal>(QStringLiteral("MDI_ppal"));
}

void configurar(const QString &columna, const QVariant &valor)
{
    Ejecutar(QStringLiteral("UPDATE configuracion SET `%1` = ?").arg(columna), {valor});
}

// A stand-in for a window a later area builds, registered under its name.
void registrarFalsa(const QString &nombre, ventanas::Tipo tipo)
{
    ventanas::registrar(nombre, tipo, [nombre] {
        auto *w = new QWidget;
        w->setWindowTitle(nombre);
        w->resize(300, 200);
        return w;
    });
}

// A window that shows the bars again as it closes, as the windows that hide them do.
class DevuelveBarras : public QWidget
{
public:
    explicit DevuelveBarras(bool estado) : m_estado(estado) {}

protected:
    void closeEvent(QCloseEvent *e) override
    {
        ventanas::mostrarBarras(true, m_estado);
        QWidget::closeEvent(e);
    }

private:
    bool m_estado;
};

void registrarDevuelveBarras(const QString &nombre, bool estado, bool maximizada)
{
    ventanas::registrar(nombre, ventanas::Tipo::Hija, [nombre, estado, maximizada] {
        auto *w = new DevuelveBarras(estado);
        w->setWindowTitle(nombre);
        w->resize(300, 200);
        if (maximizada)
            w->setWindowState(Qt::WindowMaximized);
        return static_cast<QWidget *>(w);
    });
}

QAction *accion(MDI_ppal *m, const QString &nombre) { return m->findChild<QAction *>(nombre); }

bool abierta(const QString &nombre)
{
    procesarCierres();
    return ventanas::abierta(nombre) != nullptr;
}

// Receives what the program hands to the desktop's browser.
class Navegador : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void abrir(const QUrl &url) { urls << url; }
};
}

class PruebaMdi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        soporte::crearBaseRemota();
        inicio::fijarTerminacion([] { ++terminaciones; });
        abrirTurnos();
        soporte::comoPropietario(QStringLiteral("CREATE TABLE configuracion_copia AS SELECT * FROM configuracion"));
    }
    void cleanupTestCase()
    {
        cerrarVentanas();
        soporte::terminarBaseDatos();
    }
    void init()
    {
        m_guion = std::make_unique<GuionDialogos>();
        reloj::fijar(QDateTime(kDia, QTime(9, 0)));
        reiniciarSesion();
        terminaciones = 0;
    }
    void cleanup()
    {
        m_guion.reset();
        cerrarVentanas();
        if (!conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal)))
            AbrirConexion();
        Ejecutar(QStringLiteral("DELETE FROM configuracion"));
        soporte::comoPropietario(QStringLiteral("INSERT INTO configuracion SELECT * FROM configuracion_copia"));
    }

    // The load completes the session, captions the window and fills the status bar.
    void carga()
    {
        reloj::fijar(QDateTime(QDate(2024, 3, 15), QTime(10, 42, 7)));
        configurar(QStringLiteral("pclaverest"), QStringLiteral("COCINA"));
        configurar(QStringLiteral("dato3"), QStringLiteral("BARRA"));
        MDI_ppal *m = principal();
        const Sesion &s = sesion();
        QCOMPARE(s.NombreEmpresa, QStringLiteral("MI EMPRESA, C.A."));
        QCOMPARE(s.RifEmpresa, QStringLiteral("J-00000000-0"));
        QCOMPARE(s.DireccionEmpresa, QStringLiteral("DIRECCION FISCAL DE LA EMPRESA"));
        QCOMPARE(s.TelefonosEmpresa, QStringLiteral("0000-0000000"));
        QCOMPARE(s.PuertoFiscal, QStringLiteral("WINDOWS2:"));
        QCOMPARE(s.PuertoTicket, QStringLiteral("WINDOWS2:"));
        QCOMPARE(s.ImprimirTicket, 1);
        QCOMPARE(s.TamanoLetra, 8);
        QCOMPARE(s.ImpresoraPrincipal, QString());
        QCOMPARE(s.ImpresoraCocina, QStringLiteral("COCINA"));
        QCOMPARE(s.ImpresoraBarra, QStringLiteral("BARRA"));

        // three blanks between the last dot and the company
        QCOMPARE(m->windowTitle(), QStringLiteral("....:::: TARV QUEN  ::::....   MI EMPRESA, C.A."));

        const QStringList tips{"HORA", "FECHA", "TASA", "", "EMPRESA", "NIVEL", "TURNO"};
        for (int n = 1; n <= 7; ++n)
            QCOMPARE(m->panel(n)->toolTip(), tips.at(n - 1));
        QVERIFY(m->panel(1)->text().contains(QStringLiteral("10:42")));
        QVERIFY(m->panel(2)->text().contains(QStringLiteral("15")));
        QCOMPARE(m->panel(3)->text(), QStringLiteral("User: admin"));
        QCOMPARE(m->panel(4)->text(), QStringLiteral("Hay Productos por agotarse"));
        QVERIFY(!m->panel(4)->isVisible());
        QCOMPARE(m->panel(5)->text(), QStringLiteral("MI EMPRESA, C.A."));
        QCOMPARE(m->panel(6)->text(), QStringLiteral("N: Administrador"));
        QCOMPARE(m->panel(7)->text(), QStringLiteral("Turno: 1"));
        // the company panel takes the room the others leave
        QVERIFY(m->panel(5)->width() > m->panel(3)->width());

        const QStringList botones{"Venta",           "Consultor de Precios", "Clientes",          "Productos",
                                  "Reporte del Día", "Promociones",          "Sarlir del Sistema"};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(m->Botones[i]->toolTip(), botones.at(i));
            QVERIFY(m->Botones[i]->isVisible());
        }
        QVERIFY(m->Toolbar1->isVisible());
        QVERIFY(m->StatusBar1->isVisible());
        QCOMPARE(m->salir->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(!m->Operaciones->menuAction()->isVisible());
        for (QAction *a : {m->rest_menu, m->cotizacion_menu, m->serial_menu, m->XML_EJE})
            QVERIFY(!a->isVisible());
        QVERIFY(m->bnc_menu->isChecked());
        QCOMPARE(m->Timer1->interval(), 60000);
        QVERIFY(m->Timer1->isActive());
        QVERIFY(m->areaMdi == ventanas::areaMdi());
    }

    // Exactly "Vendedor" loses the catalogue and administration menus and two toolbar buttons.
    void nivel_data()
    {
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("oculto");
        QTest::newRow("Vendedor") << "Vendedor" << true;
        QTest::newRow("Vendedor II") << "Vendedor II" << false;
        QTest::newRow("vendedor") << "vendedor" << false;
        QTest::newRow("Administrador") << "Administrador" << false;
        QTest::newRow("Gerente") << "Gerente" << false;
    }
    void nivel()
    {
        QFETCH(QString, nivel);
        QFETCH(bool, oculto);
        MDI_ppal *m = principal(nivel);
        const QList<QAction *> porNivel{m->admin_menu->menuAction(),
                                        m->proveedores_menu,
                                        m->categorias_menu,
                                        m->usuarios_menu,
                                        m->ppp_menu->menuAction(),
                                        m->Clientes_menu,
                                        m->pmmenu->menuAction(),
                                        m->resumen_menu,
                                        m->Botones[2],
                                        m->Botones[3]};
        for (QAction *a : porNivel)
            QCOMPARE(a->isVisible(), !oculto);
        for (QAction *a : {m->facturacion_menu->menuAction(), m->venta_menu, m->bnc_menu, m->apclosemenu, m->ventad_menu,
                           m->Botones[0], m->Botones[1], m->Botones[4], m->Botones[5], m->Botones[6]})
            QVERIFY(a->isVisible());
        QCOMPARE(m->panel(6)->text(), QStringLiteral("N: ") + nivel);
    }

    // A configuration row that cannot be read stops the load, but a seller still sees no
    // administration menus.
    void nivelSinConfiguracion()
    {
        Ejecutar(QStringLiteral("DELETE FROM configuracion"));
        MDI_ppal *m = principal(QStringLiteral("Vendedor"));
        QVERIFY(!m->admin_menu->menuAction()->isVisible());
        QVERIFY(!m->Botones[3]->isVisible());
        QVERIFY(!m->windowTitle().contains(QStringLiteral("::::....")));
        QVERIFY(m->panel(3)->text().isEmpty());
        QVERIFY(sesion().NombreEmpresa.isEmpty());
    }

    // activar_fiscal 0 hides the fiscal reports, their separators and the memory audit; switched the
    // other way while the window is open, they follow at once when this program saves it and at the
    // minute's re-read when another terminal does, not at the next login.
    void fiscal_data()
    {
        QTest::addColumn<int>("activar");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
    }
    void fiscal()
    {
        QFETCH(int, activar);
        configurar(QStringLiteral("activar_fiscal"), activar);
        MDI_ppal *m = principal();
        const auto visibles = [m](bool visible) {
            for (QAction *a : {m->rpt_menux, m->rpt_menuz, m->linea2, m->linea3, m->imp_fc})
                QCOMPARE(a->isVisible(), visible);
        };
        visibles(activar != 0);
        QVERIFY(m->pe_imp->isVisible());
        QCOMPARE(m->rpt_menux->text(), QStringLiteral("Reporte X"));
        configurar(QStringLiteral("activar_fiscal"), activar == 0 ? 1 : 0);
        QMetaObject::invokeMethod(m->Timer1, "timeout");
        visibles(activar == 0);
        // saved in this program (the maintenance window's parameters): at once
        QVERIFY(soporte::guardarInterruptorFiscal(activar));
        visibles(activar != 0);
    }

    // The promotions switch is captioned by the stored value at load; each choice flips the row and
    // says so. The families switch always starts from its design caption.
    void interruptores_data()
    {
        QTest::addColumn<int>("inicial");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
    }
    void interruptores()
    {
        QFETCH(int, inicial);
        configurar(QStringLiteral("activarbusprom"), inicial);
        configurar(QStringLiteral("activarfamiliasver"), inicial);
        GuionDialogos &guion = *m_guion;
        MDI_ppal *m = principal();
        const QString activar = QStringLiteral("Activar buscar promociones al iniciar");
        const QString desactivar = QStringLiteral("Desactivar buscar promociones al iniciar");
        QCOMPARE(m->bpm->text(), inicial == 0 ? activar : desactivar);
        QCOMPARE(m->avmf->text(), QStringLiteral("Activar Ver Familias en las busquedas (Rest)"));
        const auto valor = [](const char *c) {
            return Consultar(QStringLiteral("SELECT `%1` FROM configuracion").arg(QLatin1String(c))).entero(QLatin1String(c));
        };

        for (int vez = 0; vez < 2; ++vez) {
            const bool encender = (vez == 0) == (inicial == 0);
            m->bpm->trigger();
            QCOMPARE(valor("activarbusprom"), encender ? 1 : 0);
            QCOMPARE(m->bpm->text(), encender ? desactivar : activar);
            QCOMPARE(guion.ultima().texto,
                     encender ? QStringLiteral("Busqueda de promciones activadas")
                              : QStringLiteral("Busqueda de promciones Desactivadas"));
            QCOMPARE(guion.ultima().titulo,
                     encender ? QStringLiteral("Activada las Promociones") : QStringLiteral("Desactivada las Promociones"));
            QCOMPARE(guion.ultima().icono, encender ? Icono::Informacion : Icono::Error);

            m->avmf->trigger();
            QCOMPARE(valor("activarfamiliasver"), encender ? 1 : 0);
            QCOMPARE(m->avmf->text(),
                     encender ? QStringLiteral("Desactivar Ver Familias en las busquedas (Rest)")
                              : QStringLiteral("Activar Ver Familias en las busquedas (Rest)"));
            QCOMPARE(guion.ultima().texto,
                     encender ? QStringLiteral("Ver Familias en busqueda Activadas")
                              : QStringLiteral("Ver Familias en busqueda Desactivada"));
            QCOMPARE(guion.ultima().titulo,
                     encender ? QStringLiteral("Activada las Familias") : QStringLiteral("Desactivada las Familias"));
            QCOMPARE(guion.ultima().icono, encender ? Icono::Informacion : Icono::Error);
        }
        QCOMPARE(guion.llamadas().size(), 4);
    }

    // The administrator's windows of the menus a seller still sees, and the two configuration switches:
    // a seller is refused when the window opens, and again where it writes (a window left open when
    // another user logged in); nothing is written. A manager opens and writes.
    void accesoAdministrativo_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana"); // empty: a switch, which writes when chosen
        QTest::addColumn<QString>("nivel");
        const char *const items[][2] = {{"iva_menu", "Form_iva"},
                                        {"oppp_menu", "Form_precios"},
                                        {"pvendedor_menu", "Form_por_vendedor"},
                                        {"bnc_menu", "Form_Bancos"},
                                        {"conf_menu", "Form_ConfImpresion"},
                                        {"bpm", ""},
                                        {"avmf", ""}};
        for (const auto &i : items)
            for (const QString &n : {codigos::nivel::Vendedor, codigos::nivel::Gerente})
                QTest::addRow("%s %s", i[0], qPrintable(n)) << QString::fromLatin1(i[0]) << QString::fromLatin1(i[1]) << n;
    }
    void accesoAdministrativo()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, nivel);
        registrarTodasLasVentanas(); // other cases stand windows in for some of these
        soporte::vaciar({"bancos", "depositos"});
        Ejecutar(QStringLiteral("INSERT INTO bancos VALUES (1, 'Mercantil', 2)"));
        Ejecutar(QStringLiteral("UPDATE precios SET nombre1 = 'PRECIO A'"));
        Ejecutar(QStringLiteral("UPDATE por_vendedor SET porcentaje = 1"));
        configurar(QStringLiteral("activarbusprom"), 0);
        configurar(QStringLiteral("activarfamiliasver"), 0);
        configurar(QStringLiteral("impresion"), 1);
        const bool permitido = nivel != codigos::nivel::Vendedor;
        GuionDialogos &guion = *m_guion;
        // what each window or switch writes, as a number that changes from 0 to 1
        const QString escrito = item == u"iva_menu" ? QStringLiteral("SELECT por_iva = 18 AS n FROM configuracion")
            : item == u"oppp_menu"                  ? QStringLiteral("SELECT nombre1 = 'ESPECIAL' AS n FROM precios")
            : item == u"pvendedor_menu"             ? QStringLiteral("SELECT porcentaje = 7 AS n FROM por_vendedor")
            : item == u"bnc_menu"                   ? QStringLiteral("SELECT COUNT(*) AS n FROM depositos")
            : item == u"conf_menu"                  ? QStringLiteral("SELECT impresion = 0 AS n FROM configuracion")
            : item == u"bpm"                        ? QStringLiteral("SELECT activarbusprom AS n FROM configuracion")
                                                    : QStringLiteral("SELECT activarfamiliasver AS n FROM configuracion");
        const auto valor = [&] { return Consultar(escrito).entero(QStringLiteral("n")); };
        const auto rechazo = [&](const QString &texto) {
            return guion.ultima().texto == texto && guion.ultima().titulo == kTituloAccesoDenegado
                && guion.ultima().icono == Icono::Error;
        };

        MDI_ppal *m = principal(nivel);
        if (ventana.isEmpty()) {
            accion(m, item)->trigger();
            QCOMPARE(rechazo(kAccesoDenegadoOperacion), !permitido);
            QCOMPARE(valor(), permitido ? 1 : 0);
            return;
        }
        accion(m, item)->trigger();
        QCOMPARE(abierta(ventana), permitido);
        QCOMPARE(rechazo(kAccesoDenegadoVentana), !permitido);
        cerrarVentanas();

        // opened by an administrator, written after the seller logged in
        m = principal(codigos::nivel::Administrador);
        accion(m, item)->trigger();
        QVERIFY(abierta(ventana));
        sesion().NivelUsuario = nivel;
        guion.limpiar();
        if (auto *w = ventanas::abierta<Form_iva>(ventana)) {
            w->Text_datos[0]->setText(QStringLiteral("18"));
            guion.responder(true); // a new rate is asked before it rewrites the prices
            w->Command1->click();
        } else if (auto *w = ventanas::abierta<Form_precios>(ventana)) {
            w->Text_datos[0]->setText(QStringLiteral("ESPECIAL"));
            w->Command1->click();
        } else if (auto *w = ventanas::abierta<Form_por_vendedor>(ventana)) {
            w->Text_datos[0]->setText(QStringLiteral("7"));
            w->Command1->click();
        } else if (auto *w = ventanas::abierta<Form_Bancos>(ventana)) {
            w->SSTab1->setCurrentIndex(1);
            w->Combo_Banco->setEditText(QStringLiteral("Mercantil"));
            w->Text_datos2[0]->setText(QStringLiteral("10"));
            w->Text_datos2[1]->setText(QStringLiteral("Ana"));
            w->Command1->click();
        } else if (auto *w = ventanas::abierta<Form_ConfImpresion>(ventana)) {
            w->Combo4->setEditText(QStringLiteral("NO"));
            w->Command2->click();
            if (!permitido) {
                QVERIFY(rechazo(kAccesoDenegadoOperacion));
                w->Combo2->setEditText(QStringLiteral("COM2:"));
                w->Command1->click();
                QCOMPARE(Consultar(QStringLiteral("SELECT puerto FROM configuracion")).texto(QStringLiteral("puerto")),
                         QStringLiteral("WINDOWS2:"));
            }
        } else {
            QFAIL("ventana sin escritura en la prueba");
        }
        QCOMPARE(rechazo(kAccesoDenegadoOperacion), !permitido);
        QCOMPARE(valor(), permitido ? 1 : 0);
    }

    // "Venta" opens the restaurant window only for tiposistema 1; the menu item hides the toolbar, the
    // button the status bar as well. A change of the row shows at the next refresh.
    void venta_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("boton");
        QTest::addColumn<QString>("ventana");
        for (bool boton : {false, true}) {
            const char *como = boton ? "boton" : "menu";
            QTest::addRow("%s tienda", como) << 0 << boton << "Form_venta";
            QTest::addRow("%s restaurant", como) << 1 << boton << "Form_Ventas_Restaurant";
            QTest::addRow("%s ambas", como) << 2 << boton << "Form_venta";
        }
    }
    void venta()
    {
        QFETCH(int, tipo);
        QFETCH(bool, boton);
        QFETCH(QString, ventana);
        registrarFalsa(QStringLiteral("Form_venta"), ventanas::Tipo::Superior);
        registrarFalsa(QStringLiteral("Form_Ventas_Restaurant"), ventanas::Tipo::Hija);
        configurar(QStringLiteral("tiposistema"), tipo);
        MDI_ppal *m = principal();
        QVERIFY(m->venta_menu->isEnabled());
        QAction *a = boton ? m->Botones[0] : m->venta_menu;
        a->trigger();
        QVERIFY(abierta(ventana));
        QCOMPARE(abierta(QStringLiteral("Form_venta")) && abierta(QStringLiteral("Form_Ventas_Restaurant")), false);
        QVERIFY(!m->Toolbar1->isVisible());
        QCOMPARE(m->StatusBar1->isVisible(), !boton);
        // the shop window is a top-level window, the restaurant window a child of the main window
        QCOMPARE(qobject_cast<QMdiSubWindow *>(ventanas::abierta(ventana)->parentWidget()) != nullptr,
                 ventana == QLatin1String("Form_Ventas_Restaurant"));

        // its closing shows the bars again
        ventanas::abierta(ventana)->close();
        m->mostrarBarras(true, true);
        QVERIFY(m->Toolbar1->isVisible() && m->StatusBar1->isVisible());

        // within a minute the other kind of business is in force
        cerrarVentanas();
        m = principal();
        const int otro = tipo == 1 ? 0 : 1;
        configurar(QStringLiteral("tiposistema"), otro);
        a = boton ? m->Botones[0] : m->venta_menu;
        QMetaObject::invokeMethod(m->Timer1, "timeout");
        a->trigger();
        QVERIFY(abierta(otro == 1 ? QStringLiteral("Form_Ventas_Restaurant") : QStringLiteral("Form_venta")));
    }

    // The seed configuration names the restaurant window: while no area provides it "Venta" is greyed
    // instead of doing nothing, and it comes back with the shop kind of business.
    void ventaSinSuVentana()
    {
        ventanas::desregistrar(QStringLiteral("Form_Ventas_Restaurant"));
        registrarFalsa(QStringLiteral("Form_venta"), ventanas::Tipo::Superior);
        configurar(QStringLiteral("tiposistema"), 1);
        MDI_ppal *m = principal();
        QVERIFY(!m->venta_menu->isEnabled());
        QVERIFY(!m->Botones[0]->isEnabled());
        configurar(QStringLiteral("tiposistema"), 0);
        QMetaObject::invokeMethod(m->Timer1, "timeout");
        QVERIFY(m->venta_menu->isEnabled());
        QVERIFY(m->Botones[0]->isEnabled());
        cerrarVentanas();
    }

    // An item whose window no area has registered is greyed and opens nothing; once registered it
    // opens the window (a child in the work area, or a top-level window), once, and hides the bars
    // its item hides.
    void itemsSegunVentanas_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<bool>("hija");
        QTest::addColumn<bool>("ocultaToolbar");
        QTest::newRow("Usuarios") << "usuarios_menu"
                                  << "Form_Usuarios" << true << true;
        QTest::newRow("Clientes") << "Clientes_menu"
                                  << "Form_Clientes" << true << false;
        QTest::newRow("Familias") << "categorias_menu"
                                  << "Form_CategoriasP" << false << false;
        QTest::newRow("Mantenimiento") << "mantenimiento_menu"
                                       << "Form_loginmantenimiento" << false << false;
        QTest::newRow("Gastos") << "gastos_menu"
                                << "Form_Gatos" << true << true;
        QTest::newRow("Abonos") << "abonos_menu"
                                << "Form_Abonos" << true << true;
        QTest::newRow("boton Consultor de Precios") << "Boton2"
                                                    << "Form_consultaprecio" << false << false;
        QTest::newRow("boton Productos") << "Boton4"
                                         << "Form_Productos" << true << true;
        QTest::newRow("boton Promociones") << "Boton6"
                                           << "Form_Promociones" << true << true;
    }
    void itemsSegunVentanas()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(bool, hija);
        QFETCH(bool, ocultaToolbar);
        MDI_ppal *m = principal();
        QAction *a = accion(m, item);
        QVERIFY(a);
        QCOMPARE(a->isEnabled(), ventanas::existe(ventana));
        cerrarVentanas();

        registrarFalsa(ventana, hija ? ventanas::Tipo::Hija : ventanas::Tipo::Superior);
        m = principal();
        a = accion(m, item);
        QVERIFY(a->isEnabled());
        a->trigger();
        QWidget *w = ventanas::abierta(ventana);
        QVERIFY(w && w->isVisible());
        QCOMPARE(qobject_cast<QMdiSubWindow *>(w->parentWidget()) != nullptr, hija);
        QCOMPARE(m->Toolbar1->isVisible(), !ocultaToolbar);
        QVERIFY(m->StatusBar1->isVisible());

        m->mostrarBarras(true, false);
        a->trigger();
        QCOMPARE(ventanas::abierta(ventana), w);
        QCOMPARE(m->Toolbar1->isVisible(), !ocultaToolbar);
        if (hija)
            QCOMPARE(m->areaMdi->subWindowList().size(), 1);
    }

    // A window that fails to open leaves the bars as they were (nothing would show them again) and
    // its error is shown; the main window goes on.
    void ventanaQueNoAbre()
    {
        GuionDialogos &guion = *m_guion;
        ventanas::registrar(QStringLiteral("Form_Empleados"), ventanas::Tipo::Hija,
                            []() -> QWidget * { throw std::runtime_error("sin empleados"); });
        MDI_ppal *m = principal();
        m->emp_menu->trigger();
        QVERIFY(m->Toolbar1->isVisible());
        QCOMPARE(guion.ultima().texto, QStringLiteral("sin empleados"));
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QVERIFY(abierta(QStringLiteral("MDI_ppal")));
    }

    // The fiscal reports and the promotions check are work of later areas: greyed until registered.
    void accionesRegistradas()
    {
        configurar(QStringLiteral("activar_fiscal"), 1);
        MDI_ppal *m = principal();
        for (QAction *a : {m->rpt_menux, m->rpt_menuz, m->vpmdm})
            QCOMPARE(a->isEnabled(), bool(inicio::accion(a->objectName())));
        cerrarVentanas();
        int veces = 0;
        inicio::registrarAccion(QStringLiteral("rpt_menuz"), [&veces] { ++veces; });
        m = principal();
        QVERIFY(m->rpt_menuz->isEnabled());
        m->rpt_menuz->trigger();
        QCOMPARE(veces, 1);
        inicio::registrarAccion(QStringLiteral("rpt_menuz"), {});
    }

    // Leaving: the child windows close first, then the question; No keeps the main window without
    // them, Yes says goodbye and ends the program.
    void salir_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("si");
        for (bool si : {true, false}) {
            QTest::addRow("Salir %s", si ? "Si" : "No") << "salir" << si;
            QTest::addRow("boton %s", si ? "Si" : "No") << "Boton7" << si;
            QTest::addRow("cierre %s", si ? "Si" : "No") << "" << si;
        }
    }
    void salir()
    {
        QFETCH(QString, como);
        QFETCH(bool, si);
        registrarFalsa(QStringLiteral("Form_Bancos"), ventanas::Tipo::Hija);
        MDI_ppal *m = principal();
        m->bnc_menu->trigger();
        QVERIFY(abierta(QStringLiteral("Form_Bancos")));
        GuionDialogos &guion = *m_guion;
        guion.responder(si);
        if (como.isEmpty())
            m->close();
        else
            accion(m, como)->trigger();

        QCOMPARE(guion.llamadas().first().tipo, dialogos::Llamada::Pregunta);
        QCOMPARE(guion.llamadas().first().texto, QStringLiteral("Desea Salir del programa"));
        QCOMPARE(guion.llamadas().first().titulo, QStringLiteral("Salir"));
        QCOMPARE(guion.llamadas().first().icono, Icono::Pregunta);
        QVERIFY(!abierta(QStringLiteral("Form_Bancos")));
        if (si) {
            QCOMPARE(guion.llamadas().size(), 2);
            QCOMPARE(guion.ultima().texto, QStringLiteral("¡Hasta Luego!"));
            QCOMPARE(guion.ultima().titulo, QStringLiteral("Finalizando Sistema"));
            QCOMPARE(guion.ultima().icono, Icono::Informacion);
            QCOMPARE(terminaciones, 1);
            QVERIFY(!abierta(QStringLiteral("MDI_ppal")));
        } else {
            QCOMPARE(guion.llamadas().size(), 1);
            QCOMPARE(terminaciones, 0);
            QVERIFY(abierta(QStringLiteral("MDI_ppal")));
            QVERIFY(m->isVisible());
        }
    }

    // Every minute the configuration row is read again; a failed read keeps the last good row.
    void refrescoConfiguracion()
    {
        MDI_ppal *m = principal();
        configurar(QStringLiteral("valor_divisa"), 40.25);
        QCOMPARE(ConfiguracionVigente().tasa, 36.53);
        QMetaObject::invokeMethod(m->Timer1, "timeout");
        QCOMPARE(ConfiguracionVigente().tasa, 40.25);

        GuionDialogos &guion = *m_guion;
        conexiones::cerrar(QString::fromLatin1(conexiones::cnLocal));
        QMetaObject::invokeMethod(m->Timer1, "timeout");
        QCOMPARE(ConfiguracionVigente().tasa, 40.25);
        QVERIFY(guion.llamadas().isEmpty());
    }

    // Whatever this program saves into the configuration row is the shared row at once, and whoever
    // applies the row (the main window among them) does so once; a row read again unchanged applies
    // nothing.
    void guardadoSeAplica_data()
    {
        QTest::addColumn<int>("caso");
        const char *nombres[] = {"tasa",   "mesonero",  "promociones", "familias",
                                 "puerto", "impresion", "parametros",  "varias impresoras"};
        for (int i = 0; i < int(std::size(nombres)); ++i)
            QTest::newRow(nombres[i]) << i;
    }
    void guardadoSeAplica()
    {
        QFETCH(int, caso);
        const struct {
            std::function<bool()> guardar;
            std::function<bool(const DatosConfiguracion &)> guardado;
        } casos[] = {
            {[] { return GuardarTasa(41.5); }, [](const DatosConfiguracion &c) { return c.tasa == 41.5; }},
            {[] { return GuardarMesonero(true); }, [](const DatosConfiguracion &c) { return c.dato1 == u"1"; }},
            {[] { return GuardarBusquedaPromociones(true); }, [](const DatosConfiguracion &c) { return c.activarBusProm == 1; }},
            {[] { return GuardarVerFamilias(true); }, [](const DatosConfiguracion &c) { return c.activarFamiliasVer == 1; }},
            {[] { return GuardarPuertoFiscal(LeerConfiguracion(), QStringLiteral("COM7")); },
             [](const DatosConfiguracion &c) { return c.puerto == u"COM7"; }},
            {[] {
                 DatosConfiguracion c = LeerConfiguracion();
                 c.impresoraCocina = QStringLiteral("COCINA2");
                 return GuardarImpresion(LeerConfiguracion(), c);
             },
             [](const DatosConfiguracion &c) { return c.impresoraCocina == u"COCINA2"; }},
            {[] {
                 DatosConfiguracion c = LeerConfiguracion();
                 c.tipoSistema = 2;
                 c.activarFiscal = 1;
                 return GuardarParametros(LeerConfiguracion(), c);
             },
             [](const DatosConfiguracion &c) { return c.tipoSistema == 2 && c.activarFiscal == 1; }},
            {[] { return GuardarVariasImpresoras(LeerConfiguracion(), true); },
             [](const DatosConfiguracion &c) { return c.variasImpresoras == 1; }},
        };
        configurar(QStringLiteral("dato1"), QStringLiteral("0"));
        configurar(QStringLiteral("activarbusprom"), 0);
        configurar(QStringLiteral("activarfamiliasver"), 0);
        configurar(QStringLiteral("variasimpresoras"), 0);
        configurar(QStringLiteral("activar_fiscal"), 0);
        principal();
        QObject dueno;
        int aplicadas = 0;
        DatosConfiguracion aplicada;
        AlCambiarConfiguracion(&dueno, [&](const DatosConfiguracion &c) {
            ++aplicadas;
            aplicada = c;
        });
        QVERIFY(!casos[caso].guardado(ConfiguracionVigente()));
        QVERIFY(casos[caso].guardar());
        QVERIFY(casos[caso].guardado(ConfiguracionVigente()));
        QCOMPARE(aplicadas, 1);
        QVERIFY(casos[caso].guardado(aplicada));
        AbrirConfiguracion();
        QCOMPARE(aplicadas, 1);
    }

    // The configured main printer becomes the default; an empty one leaves the default alone.
    void impresoraPredeterminada()
    {
        QVERIFY(impresion::establecerPredeterminada(QStringLiteral("PDF")));
        const QString antes = impresion::predeterminada();
        principal();
        QCOMPARE(impresion::predeterminada(), antes);
        cerrarVentanas();

        qputenv("TARVQUEN_IMPRESORAS", "PDF,CAJA");
        configurar(QStringLiteral("impresoraw"), QStringLiteral("CAJA"));
        principal();
        qunsetenv("TARVQUEN_IMPRESORAS");
        QCOMPARE(impresion::predeterminada(), QStringLiteral("CAJA"));
    }

    // Child windows open in the state they are made for: the maintenance window fills the main
    // window's area, and the printers' window opened over it keeps its own size and leaves the one
    // behind as it was.
    void ventanasHijasEnSuEstado()
    {
        MDI_ppal *m = principal();
        QVERIFY(m);
        QVERIFY(QTest::qWaitForWindowExposed(m));
        QWidget *mantenimiento = ventanas::mostrar(QStringLiteral("Form_mantenimiento"));
        QVERIFY(mantenimiento);
        auto *atras = qobject_cast<QMdiSubWindow *>(mantenimiento->parentWidget());
        QVERIFY(atras);
        QVERIFY(atras->isMaximized());
        QCOMPARE(atras->size(), m->areaMdi->viewport()->size());

        QWidget *impresoras = ventanas::mostrar(QStringLiteral("Form_ConfImpresion"));
        QVERIFY(impresoras);
        auto *delante = qobject_cast<QMdiSubWindow *>(impresoras->parentWidget());
        QVERIFY(delante);
        QCOMPARE(m->areaMdi->activeSubWindow(), delante);
        QVERIFY(!delante->isMaximized());
        QVERIFY(atras->isMaximized());
        QCOMPARE(atras->size(), m->areaMdi->viewport()->size());
        delante->close();
        QVERIFY(atras->isMaximized());
    }

    // A window laid out to fill the area without the bars (the restaurant's fixed form) is returned to
    // whole when a window opened over it closes: the bars it hid stay hidden until it closes itself,
    // whichever of the two closes first.
    void ventanaVueltaEntera_data()
    {
        QTest::addColumn<bool>("primeroLaDeEncima");
        QTest::newRow("cierra la de encima") << true;
        QTest::newRow("cierra la de abajo") << false;
    }
    void ventanaVueltaEntera()
    {
        QFETCH(bool, primeroLaDeEncima);
        registrarDevuelveBarras(QStringLiteral("Form_Ventas_Restaurant"), true, true);
        registrarDevuelveBarras(QStringLiteral("Form_Usuarios"), false, false);
        configurar(QStringLiteral("tiposistema"), 1);
        MDI_ppal *m = principal();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        m->Botones[0]->trigger();
        QWidget *restaurante = ventanas::abierta(QStringLiteral("Form_Ventas_Restaurant"));
        QVERIFY(restaurante);
        auto *marco = qobject_cast<QMdiSubWindow *>(restaurante->parentWidget());
        QVERIFY(marco && marco->isMaximized());
        QCoreApplication::processEvents();
        const QSize area = m->areaMdi->viewport()->size();
        QCOMPARE(marco->size(), area);
        // its controls sit at fixed places: it cannot shrink
        restaurante->setMinimumSize(restaurante->size());

        m->usuarios_menu->trigger();
        QWidget *usuarios = ventanas::abierta(QStringLiteral("Form_Usuarios"));
        QVERIFY(usuarios && usuarios->isVisible());
        QVERIFY(!m->Toolbar1->isVisible());

        if (primeroLaDeEncima) {
            usuarios->close();
            procesarCierres();
            QVERIFY(!m->Toolbar1->isVisible());
            QVERIFY(!m->StatusBar1->isVisible());
            QCOMPARE(m->areaMdi->viewport()->size(), area);
            QVERIFY(marco->isMaximized());
            QVERIFY(m->areaMdi->viewport()->rect().contains(marco->geometry()));
            QCOMPARE(marco->geometry().bottom(), area.height() - 1);
            restaurante->close();
        } else {
            restaurante->close();
            procesarCierres();
            QVERIFY(!m->Toolbar1->isVisible()); // the users' window still hides it
            QVERIFY(m->StatusBar1->isVisible());
            usuarios->close();
        }
        procesarCierres();
        QVERIFY(m->Toolbar1->isVisible());
        QVERIFY(m->StatusBar1->isVisible());
    }

    // The web page goes to the desktop; the calculator starts with its arguments as they are, never
    // through a shell.
    void paginaYCalculadora()
    {
        Navegador navegador;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abrir");
        qputenv("TARVQUEN_PAGINA_WEB", "https://tienda.example/inicio");
        const QDir dir(soporte::carpetaTemporal());
        const QString raro = QStringLiteral("a b;touch pwned $(id)");
        qputenv("TARVQUEN_CALCULADORA", "touch");
        qputenv("TARVQUEN_CALCULADORA_ARGUMENTOS", ("\"" + dir.filePath(raro) + "\"").toUtf8());

        MDI_ppal *m = principal();
        QCOMPARE(m->ppw->text(), QStringLiteral("Pagina Web"));
        m->ppw->trigger();
        m->calc->trigger();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        qunsetenv("TARVQUEN_PAGINA_WEB");
        qunsetenv("TARVQUEN_CALCULADORA");
        qunsetenv("TARVQUEN_CALCULADORA_ARGUMENTOS");

        QCOMPARE(navegador.urls, (QList<QUrl>{QUrl(QStringLiteral("https://tienda.example/inicio"))}));
        QTRY_VERIFY(dir.exists(raro));
        QVERIFY(!QFileInfo::exists(QStringLiteral("pwned")));

        // no calculator anywhere: nothing is said
        GuionDialogos &guion = *m_guion;
        qputenv("TARVQUEN_CALCULADORA", "/nonexistent/calculadora");
        m->calc->trigger();
        qunsetenv("TARVQUEN_CALCULADORA");
        QVERIFY(guion.llamadas().isEmpty());
    }

    // Other windows reach the main window, and a further shop window, through the registry.
    void alcanceDesdeOtrasVentanas()
    {
        QVERIFY(!ventanaPrincipal());
        MDI_ppal *m = principal();
        QCOMPARE(ventanaPrincipal(), m);
        registrarFalsa(QStringLiteral("Form_venta#nueva"), ventanas::Tipo::Superior);
        QWidget *w = inicio::nuevaVentanaVenta();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Form_venta#nueva"));
    }

    // "Acerca de ..." shows the about box inside the main window; received lines pile up in the message
    // window, which its picture closes.
    void acercaDeYMensajes()
    {
        MDI_ppal *m = principal();
        accion(m, QStringLiteral("acerca_menu"))->trigger();
        auto *acerca = ventanas::abierta(QStringLiteral("frmAbout"));
        QVERIFY(acerca && qobject_cast<QMdiSubWindow *>(acerca->parentWidget()));
        QCOMPARE(acerca->windowTitle(), QStringLiteral("ACERCA DE...."));
        QCOMPARE(acerca->findChild<QLabel *>(QStringLiteral("Label_Name"))->text(),
                 QStringLiteral("...:: TARV QUEN 2.16.02 ::..."));

        m->Agrego_Texto(QStringLiteral("caja 2"), QStringLiteral("primera"));
        m->Agrego_Texto(QStringLiteral("caja 2"), QStringLiteral("segunda"));
        QWidget *mensajes = ventanas::abierta(QStringLiteral("Mensajeria"));
        QVERIFY(mensajes && mensajes->isVisible() && mensajes->isWindow());
        QCOMPARE(mensajes->findChild<QPlainTextEdit *>(QStringLiteral("Mensaje"))->toPlainText(),
                 QStringLiteral("primera\nsegunda\n"));
        QTest::mouseClick(mensajes->findChild<QToolButton *>(QStringLiteral("Salir")), Qt::LeftButton);
        QVERIFY(!abierta(QStringLiteral("Mensajeria")));
    }

private:
    std::unique_ptr<GuionDialogos> m_guion;
};

TQ_TEST_MAIN(PruebaMdi)
#include "test_mdi.moc"
