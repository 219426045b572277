#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/esquema/registro_esquema.h"
#include "core/inicio/Form_loginmantenimiento.h"
#include "core/claves_sistema.h"
#include "core/inicio/ingreso.h"
#include "core/inicio/boton_imagen.h"
#include "core/modelo_paginado.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "documentos/completar.h"
#include "documentos/nota_entrega.h"
#include "documentos/contadores.h"
#include "maintenance/Form_mantenimiento.h"
#include "maintenance/reinicio.h"
#include "restaurant/componentes.h"
#include "restaurant/cuenta_mesa.h"
#include "restaurant/lineas_mesa.h"
#include "support/bd_pruebas.h"
#include "support/enlace_con_fallas.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTcpServer>
#include <QTableView>
#include <QToolButton>
#include <QThread>
#include <cstdio>
#include <future>
#include <thread>
#include <cstdlib>
#include <memory>

using dialogos::Icono;

namespace {
const QString kAdmin = QString::fromUtf8("Administración del Sistema");

qint64 contar(const QString &sql, const QVariantList &v = {}) { return Consultar(sql, v).entero("n"); }
qint64 filas(const QString &tabla) { return contar(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`").arg(tabla)); }
qint64 filasRemotas(const QString &sql, const QVariantList &v = {}) { return ConsultarRemoto(sql, v).entero("n"); }

QByteArray foto(int bytes, quint32 semilla)
{
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator g(semilla);
    for (char &c : b)
        c = char(g.bounded(256));
    return b;
}

void enfocar(QWidget *w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(w, &e);
}

// A terminal running one reset job that dies at the given moment, as a kill or a power cut would:
// "--terminal <construidas|cambiadas> <job>".
int terminal(const QStringList &argumentos)
{
    const reinicio::Momento momento =
        argumentos.value(2) == u"cambiadas" ? reinicio::Momento::Cambiadas : reinicio::Momento::Construidas;
    try {
        AbrirConexion();
        reinicio::fijarObservador([momento](reinicio::Momento m) {
            if (m == momento)
                std::_Exit(9);
        });
        reinicio::ejecutar(*reinicio::trabajo(argumentos.value(3).toInt()));
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 2;
    }
    return 0;
}

// Tables an older version's reset job left behind, as the server's owner sees them.
qint64 restosDeReinicio()
{
    return soporte::comoPropietario("SELECT COUNT(*) AS n FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                    "AND TABLE_NAME LIKE 'tq\\_%'")
        .entero("n");
}

// SHOW CREATE TABLE without the key counter, which says what the table has held, not how it is made.
QString definicion(const QString &tabla)
{
    QString s = soporte::comoPropietario(QStringLiteral("SHOW CREATE TABLE `%1`").arg(tabla)).valor(1).toString();
    static const QRegularExpression contador(QStringLiteral(" AUTO_INCREMENT=\\d+"));
    return s.remove(contador);
}
}

// The maintenance window driven as a user: who gets in and how far, the system parameters, the
// document counters, the table resets and the template exchange with the remote server.
class PruebaMantenimiento : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    // The maintenance login with that login and password (the dialogs' answers queued by `respuestas`):
    // the maintenance window it opened, if any.
    Form_mantenimiento *entrarAlMantenimiento(const QString &login, const QString &clave,
                                              const std::function<void()> &respuestas = {})
    {
        guion.limpiar();
        if (respuestas)
            respuestas();
        auto *l = ventanas::mostrar<Form_loginmantenimiento>(QStringLiteral("Form_loginmantenimiento"));
        l->Text_datos[0]->setText(login);
        l->Text_datos[1]->setText(clave);
        l->Command1->click();
        soporte::procesarCierres();
        return ventanas::abierta<Form_mantenimiento>(QStringLiteral("Form_mantenimiento"));
    }

    // Uncovered, as the built-in login leaves it, or covered with the level of the account that logged in.
    std::unique_ptr<Form_mantenimiento> abrir(bool completa = true, const QString &nivel = codigos::nivel::Administrador)
    {
        guion.limpiar();
        auto w = std::make_unique<Form_mantenimiento>();
        if (completa)
            w->descubrir();
        else
            w->cubrir(nivel);
        w->show();
        return w;
    }

    // The maintenance login as a user goes through it; the window it opened.
    Form_mantenimiento *ingresar(const QString &login, const QString &clave)
    {
        guion.limpiar();
        auto *l = ventanas::mostrar<Form_loginmantenimiento>(QStringLiteral("Form_loginmantenimiento"));
        if (!l)
            return nullptr;
        QTest::keyClicks(l->Text_datos[0], login);
        QTest::keyClicks(l->Text_datos[1], clave);
        l->Command1->click();
        soporte::procesarCierres();
        guion.limpiar();
        return ventanas::abierta<Form_mantenimiento>(QStringLiteral("Form_mantenimiento"));
    }

    // Ten invoices of one shared counter, ten delivery notes.
    void diezDocumentos()
    {
        soporte::vaciar({"facturas", "notasentrega", "nu_factura", "nu_entrega", "pagos", "ventas", "libro_ventas"});
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (10, 13), (10, 14)");
        Ejecutar("INSERT INTO nu_entrega (numero) VALUES (10)");
        soporte::comoPropietario(
            "INSERT INTO facturas (nu_factura, fecha, id_usuario) SELECT seq, '2024-05-03', '14' FROM seq_1_to_10");
        soporte::comoPropietario(
            "INSERT INTO notasentrega (numero, fecha, id_usuario) SELECT seq, '2024-05-03', '14' FROM seq_1_to_10");
        configurar("variasimpresoras", 0);
    }

    void configurar(const QString &columna, const QVariant &v)
    {
        Ejecutar(QStringLiteral("UPDATE configuracion SET %1 = ?").arg(columna), {v});
    }

    // A confirmed reset button and the code typed into the box, as a user does it.
    void reiniciar(Form_mantenimiento &w, int trabajo, const QString &codigo = soporte::kCodigoReinicio)
    {
        guion.responder(true);
        w.BotonReinicio[trabajo]->click();
        QVERIFY(!w.Frame7->isHidden());
        QCOMPARE(w.Text_clave->text(), QString());
        QTest::keyClicks(w.Text_clave, codigo);
        QTest::keyClick(w.Text_clave, Qt::Key_Return);
        QVERIFY(w.Frame7->isHidden());
    }

    void subir(Form_mantenimiento &w, QPushButton *boton, const QString &tipo)
    {
        w.Combo5->setEditText(tipo);
        boton->click();
        QVERIFY(!w.Frame8->isHidden());
        QTest::keyClicks(w.Text1, soporte::kCodigoSubida);
        QTest::keyClick(w.Text1, Qt::Key_Return);
    }

    // What the sales below sell: a composite of P1 and P2, a service, P1 itself and O1, counted in
    // units too. The counters stand at 4, so each kind of document stores number 5.
    void prepararVentas()
    {
        soporte::vaciar({"facturas", "notasentrega", "pedidos", "nu_factura", "nu_entrega", "pagos", "pagos_abonos", "depositos",
                         "ventas", "ventas_productos", "libro_ventas", "productos", "productos_compuestos", "clientes",
                         "ventasmesas", "pc_mesas", "mesas", "temp_pagos"});
        configurar("variasimpresoras", 0);
        configurar("valor_divisa", 40);
        configurar("cobrarpedidos", 0);
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (4, 13)");
        Ejecutar("INSERT INTO nu_entrega (numero) VALUES (4)");
        Ejecutar("INSERT INTO pedidos (id_pedido, fecha, cedula, id_usuario, id_cobrado) VALUES (4, '2024-05-02', 'V-1', 15, 1)");
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, cantidad, und_ind, foto, "
                 "id_tipoproducto) VALUES ('P1', 'P1', 'P1', 'NO', 100, 0, '', 1), ('P2', 'P2', 'P2', 'NO', 100, 0, '', 1), "
                 "('C1', 'C1', 'C1', 'NO', 5, 0, '', 3), ('S1', 'S1', 'S1', 'NO', 0, 0, '', 2), "
                 "('O1', 'O1', 'O1', 'NO', 30, 60, '', 4)");
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C1', 2, 'P1'), ('C1', 1.5, "
                 "'P2')");
    }

    enum class Documento { Factura, NotaEntrega, Pedido };
    // The sale stored as it is at the till, dated 2024-05-03, shift 2: by the shop ("tienda", or "tienda
    // sin retirar" with "Retirar Producto" unchecked) or by restaurant table 7, whose dishes took their
    // stock when they were ordered. An order is user 15's, with a payment of 10.
    static void vender(Documento documento, const QString &origen)
    {
        struct Plato {
            const char *codigo;
            double cantidad;
            int tipo;
        };
        const Plato platos[] = {{"C1", 2, 3}, {"S1", 3, 2}, {"P1", 1, 1}, {"O1", 2, 4}};
        completar::DatosCompletar d;
        d.idUsuario = documento == Documento::Pedido ? QStringLiteral("15") : QStringLiteral("13");
        d.tipoDocumentoUsuario = documento == Documento::Pedido ? 0 : 1;
        d.puedeCobrar = documento == Documento::Pedido ? 1 : 0;
        d.turno = 2;
        d.fecha = d.fechaNotaCredito = QDate(2024, 5, 3);
        d.letraCedula = QStringLiteral("V");
        d.numeroCedula = QStringLiteral("1");
        d.nombre = QStringLiteral("ANA");
        d.retirarProducto = origen == u"tienda";
        if (origen == u"mesa") {
            for (const Plato &p : platos)
                lineas_mesa::AgregarPlato({d.idUsuario, 7, 1}, {QString::fromLatin1(p.codigo), p.cantidad, 10, p.tipo});
            cuenta_mesa::DatosMesa m;
            static_cast<completar::DatosCompletar &>(m) = d;
            m.mesa = 7;
            m.sala = 1;
            m.sesionVenta = 1;
            if (documento == Documento::NotaEntrega)
                cuenta_mesa::Controlador(m).guardarNota(m, {}, true);
            else
                cuenta_mesa::Controlador(m).guardar(m, {});
            return;
        }
        QVector<LineaVenta> lineas;
        for (const Plato &p : platos) {
            LineaVenta l;
            l.id = lineas.size() + 1;
            l.codigo = l.descripcion = QString::fromLatin1(p.codigo);
            l.exento = QStringLiteral("NO");
            l.tipo = p.tipo;
            l.cantidad = p.cantidad;
            l.precio = 10;
            lineas.append(l);
        }
        completar::Respuestas r;
        r.unidades.insert(4, 5); // O1's units
        QVector<PagoVenta> pagos;
        if (documento == Documento::Pedido)
            pagos.append({1, 0, 10, {}, 0, {}, {}});
        if (documento == Documento::NotaEntrega)
            nota_entrega::Guardar(d, r, lineas, pagos, true, {});
        else
            completar::GuardarDocumento(d, r, lineas, pagos, {});
    }

    static QMap<QString, double> existencias()
    {
        QMap<QString, double> r;
        for (Recordset rs = Consultar("SELECT cod_producto, cantidad FROM productos"); !rs.eof(); rs.MoveNext())
            r.insert(rs.texto("cod_producto"), rs.numero("cantidad"));
        return r;
    }

    static void catalogoLocal()
    {
        soporte::vaciar({"productos", "categoria", "productos_compuestos"});
        Ejecutar("INSERT INTO categoria (cod_categoria, categoria) VALUES (1, 'Bebidas'), (2, 'D''Ana')");
        const char *const sql = "INSERT INTO productos (cod_producto, nombre_producto, cod_categoria, precio, cantidad_min, "
                                "id_tipoproducto, foto) VALUES (?, ?, ?, ?, ?, ?, ?)";
        Ejecutar(sql, {"P1", "Jugo D'Ana", 1, 12.5, 3.0, 1, foto(20 * 1024, 7)});
        Ejecutar(sql, {"P2", "Pan", 2, 1.25, 0.0, 1, QByteArray("")});
        Ejecutar(sql, {"C1", "Combo", 1, 20.0, 0.0, 3, QByteArray("")});
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C1', 2.5, 'P1'), ('C1', 1, "
                 "'P2')");
    }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        soporte::crearBaseRemota();
        sesion().IdUsuario = QStringLiteral("13");
    }
    // each case starts with no password check waiting (the throttle is the database's)
    void init() { soporte::comoPropietario("DELETE FROM ingresos_fallidos"); }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void cleanup() { soporte::cerrarVentanas(); }

    // ---- access ----

    // Any account of the users table gets the window with two pages covered; the built-in maintenance
    // login gets it whole; anything else is refused. The table is searched first.
    void ingreso_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("cuenta") << "caja1"
                                << "1234"
                                << "cubierta";
        QTest::newRow("cuenta admin de la tabla") << "admin"
                                                  << "admin"
                                                  << "cubierta";
        QTest::newRow("mantenimiento") << "admin" << soporte::kClaveMantenimiento << "completa";
        QTest::newRow("Admin") << "Admin" << soporte::kClaveMantenimiento << "rechazo";
        QTest::newRow("clave errada") << "caja1"
                                      << "12345"
                                      << "rechazo";
    }
    void ingreso()
    {
        QFETCH(QString, login);
        QFETCH(QString, clave);
        QFETCH(QString, resultado);
        guion.limpiar();
        auto *l = ventanas::mostrar<Form_loginmantenimiento>(QStringLiteral("Form_loginmantenimiento"));
        QVERIFY(l);
        QTest::keyClicks(l->Text_datos[0], login);
        QTest::keyClicks(l->Text_datos[1], clave);
        l->Command1->click();
        soporte::procesarCierres();
        auto *w = ventanas::abierta<Form_mantenimiento>(QStringLiteral("Form_mantenimiento"));
        if (resultado == QLatin1String("rechazo")) {
            QVERIFY(!w);
            QCOMPARE(guion.ultima().texto, QString::fromUtf8("La contraseña no es válida. Vuelva a intentarlo"));
            QCOMPARE(guion.ultima().titulo, QString::fromUtf8("Inicio de sesión"));
            QVERIFY(ventanas::abierta(QStringLiteral("Form_loginmantenimiento")));
            return;
        }
        QVERIFY(w);
        QVERIFY(!ventanas::abierta(QStringLiteral("Form_loginmantenimiento")));
        const bool cubierta = resultado == QLatin1String("cubierta");
        QCOMPARE(w->cubierta(), cubierta);
        QCOMPARE(!w->Frame3->isHidden(), cubierta);
        QCOMPARE(!w->Frame6->isHidden(), cubierta);
        QCOMPARE(w->BotonReinicio[2]->isEnabled(), !cubierta);
        QCOMPARE(w->Command33->isEnabled(), !cubierta);
        QVERIFY(w->Command2->isEnabled()); // the invoicing page serves everyone
        QCOMPARE(w->SSTab1->currentIndex(), 1);
        if (cubierta) {
            QCOMPARE(w->Frame3->size(), QSize(673, 595)); // 10095 x 8920 twips, to the nearest pixel
            // the work behind a covered page is refused where it is done, not only hidden
            w->Command4->setEnabled(true);
            w->Command4->click();
            QCOMPARE(guion.ultima().icono, Icono::Error);
            QCOMPARE(guion.ultima().titulo, kAdmin);
            // the built-in login meanwhile brings it forward as it is
            auto *l2 = ventanas::mostrar<Form_loginmantenimiento>(QStringLiteral("Form_loginmantenimiento"));
            QTest::keyClicks(l2->Text_datos[0], "admin");
            QTest::keyClicks(l2->Text_datos[1], soporte::kClaveMantenimiento);
            l2->Command1->click();
            QVERIFY(w->cubierta());
        }
        w->Command18->click();
        soporte::procesarCierres();
        QVERIFY(!ventanas::abierta(QStringLiteral("Form_mantenimiento")));
    }

    // The maintenance password waits after three failures whatever login a till calls it by: a built-in
    // login renamed between guesses does not start the count again, and the right password waits too.
    void limiteDeMantenimientoConOtroUsuario()
    {
        const auto restaurar = qScopeGuard([] { qunsetenv("TARVQUEN_USUARIO_MANTENIMIENTO"); });
        const auto intentar = [this](const QString &login, const QString &clave) {
            qputenv("TARVQUEN_USUARIO_MANTENIMIENTO", login.toUtf8());
            return entrarAlMantenimiento(login, clave);
        };
        for (const char *login : {"mant0", "mant1", "mant2"})
            QVERIFY(!intentar(QString::fromLatin1(login), QStringLiteral("no-es-esta")));
        QVERIFY(!intentar(QStringLiteral("mant3"), soporte::kClaveMantenimiento));
        QVERIFY2(guion.ultima().texto.startsWith(QStringLiteral("Demasiados intentos fallidos")),
                 qPrintable(guion.ultima().texto));
        soporte::comoPropietario("UPDATE ingresos_fallidos SET hasta = NOW() - INTERVAL 1 SECOND");
        Form_mantenimiento *w = intentar(QStringLiteral("mant3"), soporte::kClaveMantenimiento);
        QVERIFY(w);
        w->Command18->click();
        soporte::procesarCierres();
    }

    // A shop whose maintenance secrets the owner never set (made before they were the database's): the
    // shipped password opens nothing, for anyone, and says no more than a wrong one; a seller who logs in
    // here with his own account is never asked for them. An administrator whose own password is no longer
    // a shipped one, logging in here, sets them (typed twice; too short, the shipped one or two different
    // ones are asked again; a cancel leaves everything as it was); from then on only the owner's values
    // open the window and run its work, whatever a till's settings say, and the database holds none of
    // them in the clear.
    void clavesDeFabrica()
    {
        const auto restaurar = qScopeGuard([] {
            qunsetenv("TARVQUEN_CLAVE_MANTENIMIENTO");
            qunsetenv("TARVQUEN_CODIGO_REINICIO");
            soporte::comoPropietario("DELETE FROM claves_sistema");
            soporte::comoPropietario("DELETE FROM ingresos_fallidos");
            for (const auto &[c, v] : {std::pair{claves_sistema::Clave::Mantenimiento, soporte::kClaveMantenimiento},
                                       {claves_sistema::Clave::Reinicio, soporte::kCodigoReinicio},
                                       {claves_sistema::Clave::Subida, soporte::kCodigoSubida}})
                soporte::comoPropietario("INSERT INTO claves_sistema (nombre, hash) VALUES (?, ?)",
                                         {claves_sistema::ajuste(c), hashClave(v)});
        });
        soporte::comoPropietario("DELETE FROM claves_sistema");
        const auto secretos = [] { return soporte::comoPropietario("SELECT COUNT(*) AS n FROM claves_sistema").entero("n"); };
        const QString fabrica = QStringLiteral("qblrw904257*");
        const auto intentar = [this](const QString &login, const QString &clave, const std::function<void()> &respuestas) {
            return entrarAlMantenimiento(login, clave, respuestas);
        };
        const auto cerrar = [](Form_mantenimiento *w) {
            w->Command18->click();
            soporte::procesarCierres();
        };

        // the shipped password: refused as a wrong one, nothing asked, nothing stored
        QVERIFY(!intentar(QStringLiteral("admin"), fabrica, [] {}));
        QCOMPARE(guion.textos(), QStringList{QString::fromUtf8("La contraseña no es válida. Vuelva a intentarlo")});
        QCOMPARE(secretos(), 0);
        // a seller with his own account: the covered window, nobody asked for the secrets
        Form_mantenimiento *w = intentar(QStringLiteral("caja1"), QStringLiteral("1234"), [] {});
        QVERIFY(w);
        QVERIFY(w->cubierta());
        QVERIFY(guion.llamadas().isEmpty());
        QCOMPARE(secretos(), 0);
        cerrar(w);

        // the administrator gives up half-way: no window, nothing stored
        QVERIFY(!intentar(QStringLiteral("admin"), QStringLiteral("admin"), [this] {
            guion.escribir("nueva-clave-1");
            guion.escribir("nueva-clave-1");
            guion.cancelar();
        }));
        QCOMPARE(guion.llamadas().first().icono, Icono::Advertencia);
        QCOMPARE(guion.ultima().texto,
                 QString::fromUtf8("El mantenimiento no se abre hasta que cambie el código para reiniciar tablas."));
        QCOMPARE(secretos(), 0);
        QVERIFY(guion.ultimaEntradaOculta());

        w = intentar(QStringLiteral("admin"), QStringLiteral("admin"), [this] {
            guion.escribir("nueva-clave-1"); // the password
            guion.escribir("nueva-clave-1");
            guion.escribir("KWH2"); // the reset code: too short
            guion.escribir("KWH284"); // the shipped one
            guion.escribir("CODIGO-R1");
            guion.escribir("CODIGO-R2"); // not the same
            guion.escribir("CODIGO-R1");
            guion.escribir("CODIGO-R1");
            guion.escribir("CODIGO-S1"); // the upload code
            guion.escribir("CODIGO-S1");
        });
        QVERIFY(w);
        QVERIFY(guion.sinRespuestasPendientes());
        QVERIFY(guion.vio(QString::fromUtf8("El código para reiniciar tablas debe tener al menos 6 caracteres.")));
        QVERIFY(guion.vio(QString::fromUtf8("El código para reiniciar tablas no puede ser el valor que trae el sistema.")));
        QVERIFY(guion.vio(QString::fromUtf8("Los dos valores no coinciden. Escríbalos de nuevo.")));
        QCOMPARE(secretos(), 3);
        for (const char *claro : {"nueva-clave-1", "CODIGO-R1", "CODIGO-S1"})
            QCOMPARE(soporte::comoPropietario("SELECT COUNT(*) AS n FROM claves_sistema WHERE hash LIKE CONCAT('%', ?, '%')",
                                              {QString::fromLatin1(claro)})
                         .entero("n"),
                     0);
        cerrar(w);

        // the shipped values, and a till's own settings, open nothing; the owner's value opens it all
        qputenv("TARVQUEN_CLAVE_MANTENIMIENTO", "zz");
        qputenv("TARVQUEN_CODIGO_REINICIO", "zz");
        QVERIFY(!intentar(QStringLiteral("admin"), fabrica, [] {}));
        QVERIFY(!intentar(QStringLiteral("admin"), QStringLiteral("zz"), [] {}));
        QCOMPARE(guion.ultima().texto, QString::fromUtf8("La contraseña no es válida. Vuelva a intentarlo"));
        w = intentar(QStringLiteral("admin"), QStringLiteral("nueva-clave-1"), [] {});
        QVERIFY(w);
        QVERIFY(!w->cubierta());
        QVERIFY(guion.llamadas().isEmpty());
        Ejecutar("INSERT INTO clientes (nombre) VALUES ('X')");
        const qint64 n = filas("clientes");
        for (const char *codigo : {"zz", "KWH284"}) {
            reiniciar(*w, 12, QString::fromLatin1(codigo));
            QCOMPARE(guion.ultima().texto, QString("No se pudo hacer el cambio"));
            QCOMPARE(filas("clientes"), n);
        }
        cerrar(w);
    }

    void marcadorDePestana()
    {
        auto w = abrir();
        QVERIFY(w->Shape4->isHidden());
        w->SSTab1->setCurrentIndex(2);
        QVERIFY(!w->Shape4->isHidden());
    }

    // ---- system parameters ----

    void parametros()
    {
        configurar("activar_fiscal", 2);
        configurar("tiposistema", 5);
        configurar("id_maquinafiscal", "Z1");
        configurar("trama_igtf", 10);
        auto w = abrir();
        QCOMPARE(w->Check10->checkState(), Qt::PartiallyChecked);
        QCOMPARE(w->ComboSistema->currentText(), QString());
        QCOMPARE(w->Text_Datos[2]->text(), QString("Z1"));
        QCOMPARE(w->Combo4->currentText(), QString("10"));
        QCOMPARE(w->Text_Datos[3]->text(), QString()); // the discount password is never shown

        // a kind of business outside the list, or a frame that is no whole number, is refused
        w->Command4->click();
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QCOMPARE(contar("SELECT tiposistema AS n FROM configuracion"), 5);
        w->ComboSistema->setEditText("Ambas");
        w->Combo4->setEditText("12a");
        w->Command4->click();
        QCOMPARE(guion.ultima().icono, Icono::Error);

        w->Combo4->setEditText("12");
        w->Text_Datos[2]->setText("  AB 1  ");
        w->Check1->setCheckState(Qt::Checked);
        w->Command4->click();
        QCOMPARE(guion.ultima().texto, QString("Actualizado los datos"));
        const Recordset c = soporte::comoPropietario("SELECT * FROM configuracion");
        QCOMPARE(c.entero("activar_fiscal"), 2);
        QCOMPARE(c.entero("tiposistema"), 2);
        QCOMPARE(c.texto("id_maquinafiscal"), QString("AB 1"));
        QCOMPARE(c.entero("trama_igtf"), 12);
        QCOMPARE(c.entero("agregarnota"), 1);
        QVERIFY(verificarClave(ajustes::valor("clave_descuento"), c.texto("clavedes"))); // empty box keeps it
    }

    // Switching the fiscal printer on says what else a fiscal invoice needs: a COM port, and the users who
    // invoice printing another way, whom it offers to move to the fiscal printer. Once on, or with nothing
    // missing, it says nothing more.
    void fiscalActivadoDiceLoQueFalta()
    {
        soporte::comoPropietario(
            "UPDATE usuarios SET fiscal = ?, id_tipo = ?, estatus = ?",
            {codigos::modoImpresion::Tiquera, codigos::tipoDocumentoUsuario::Facturar, codigos::estatusUsuario::Activo});
        soporte::comoPropietario("UPDATE usuarios SET id_tipo = ? WHERE login = 'caja2'",
                                 {codigos::tipoDocumentoUsuario::Pedidos});
        configurar("puerto", "WINDOWS2:");
        const auto guardarCon = [&](Qt::CheckState fiscal, bool respuesta) {
            configurar("activar_fiscal", 0);
            AbrirConfiguracion();
            auto w = abrir();
            w->ComboSistema->setEditText("Ambas");
            w->Check10->setCheckState(fiscal);
            guion.responder(respuesta);
            w->Command4->click();
            return guion.llamadas();
        };
        QList<dialogos::Llamada> vistas = guardarCon(Qt::Checked, false);
        QCOMPARE(vistas.size(), 2);
        QCOMPARE(vistas[1].tipo, dialogos::Llamada::Pregunta);
        QVERIFY2(vistas[1].texto.contains("WINDOWS2:") && vistas[1].texto.contains("caja1") && vistas[1].texto.contains("admin")
                     && !vistas[1].texto.contains("caja2"),
                 qPrintable(vistas[1].texto));
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM usuarios WHERE fiscal = 1"), 0); // answered no
        vistas = guardarCon(Qt::Checked, true);
        QCOMPARE(vistas.size(), 2);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM usuarios WHERE fiscal = 1 AND id_tipo = 1"),
                 contar("SELECT COUNT(*) AS n FROM usuarios WHERE id_tipo = 1"));
        QCOMPARE(contar("SELECT fiscal AS n FROM usuarios WHERE login = 'caja2'"), codigos::modoImpresion::Tiquera);
        // only the port is left: said, nothing asked
        vistas = guardarCon(Qt::Checked, true);
        QCOMPARE(vistas.size(), 2);
        QCOMPARE(vistas[1].tipo, dialogos::Llamada::Mensaje);
        QVERIFY(vistas[1].texto.contains("COM1: a COM10:"));
        // a COM port and every invoicing user on the printer: nothing more; nor when it stays off
        configurar("puerto", "COM1:");
        QCOMPARE(guardarCon(Qt::Checked, true).size(), 1);
        soporte::comoPropietario("UPDATE usuarios SET fiscal = ?", {codigos::modoImpresion::Tiquera});
        QCOMPARE(guardarCon(Qt::Unchecked, true).size(), 1);
        guion.limpiar();
    }

    // A kind of business saved here is in force at once in this program: the main window's "Venta" opens
    // the window of the kind just saved, without waiting for the minute that brings another terminal's.
    void tipoDeSistemaAlGuardar()
    {
        configurar("tiposistema", 1);
        for (const char *nombre : {"Form_venta", "Form_Ventas_Restaurant"})
            ventanas::registrar(QString::fromLatin1(nombre), ventanas::Tipo::Superior, [nombre] {
                auto *w = new QWidget;
                w->setObjectName(QString::fromLatin1(nombre));
                return w;
            });
        const auto volver = qScopeGuard([] {
            soporte::cerrarVentanas();
            registrarTodasLasVentanas();
        });
        sesion().NivelUsuario = codigos::nivel::Administrador;
        auto *principal = ventanas::mostrar(QStringLiteral("MDI_ppal"));
        QVERIFY(principal);
        auto *venta = principal->findChild<QAction *>(QStringLiteral("venta_menu"));
        QVERIFY(venta);
        auto w = abrir();
        const struct {
            const char *tipo, *ventana;
        } casos[] = {{"Retail", "Form_venta"}, {"Restaurant", "Form_Ventas_Restaurant"}, {"Ambas", "Form_venta"}};
        for (const auto &c : casos) {
            w->ComboSistema->setEditText(QString::fromLatin1(c.tipo));
            w->Command4->click();
            QCOMPARE(guion.ultima().texto, QString("Actualizado los datos"));
            venta->trigger();
            QVERIFY2(ventanas::abierta(QString::fromLatin1(c.ventana)), c.tipo);
            ventanas::abierta(QString::fromLatin1(c.ventana))->close();
            soporte::procesarCierres();
        }
    }

    void claveDescuento()
    {
        auto w = abrir();
        w->ComboSistema->setEditText("Retail");
        w->Text_Datos[3]->setText(" 5555 ");
        w->Command4->click();
        QCOMPARE(w->Text_Datos[3]->text(), QString());
        const QString guardada = soporte::comoPropietario("SELECT clavedes FROM configuracion").texto("clavedes");
        QVERIFY(esHashClave(guardada));
        QVERIFY(verificarClave("5555", guardada));
        w->Command4->click();
        QCOMPARE(soporte::comoPropietario("SELECT clavedes FROM configuracion").texto("clavedes"), guardada);
    }

    void variasImpresoras_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("valor");
        QTest::newRow("SI") << "SI" << 1;
        QTest::newRow("NO") << "NO" << 0;
        QTest::newRow("si") << "si" << 0;
        QTest::newRow("vacío") << "" << 0;
    }
    void variasImpresoras()
    {
        QFETCH(QString, texto);
        QFETCH(int, valor);
        configurar("variasimpresoras", 1 - valor);
        auto w = abrir(false); // on the page every login may use
        w->Combo2->setEditText(texto);
        w->Command3->click();
        QCOMPARE(guion.ultima().texto, QString("Actualizado el dato de las Impresoras"));
        QCOMPARE(contar("SELECT variasimpresoras AS n FROM configuracion"), valor);
    }

    // A switch no box can show stops the load there: nothing is offered for saving.
    void cargaInterrumpida()
    {
        configurar("igtf", 7);
        const auto luego = qScopeGuard([this] { configurar("igtf", 0); });
        auto w = abrir();
        QVERIFY(!w->Command4->isEnabled());
        QVERIFY(!w->Command3->isEnabled());
    }

    // ---- grids ----

    void grillas()
    {
        soporte::vaciar({"facturas", "ventas"});
        auto w = abrir();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 0);
        QCOMPARE(w->DataGrid1->model()->headerData(1, Qt::Horizontal).toString(), QString(" FACTURA "));
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, total, id_usuario) VALUES (1, '2024-05-02', 10, '13'), "
                 "(2, '2024-05-02', 11, '14')");
        soporte::comoPropietario(
            "INSERT INTO ventas (cod_producto, cantidad, nu_factura) SELECT CONCAT('P', seq), 1, seq FROM seq_1_to_450");
        w->Llenar_datagrip();
        w->Llenar_datagrip2();
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        QCOMPARE(w->DataGrid1->model()->index(0, 1).data().toString(), QString("1"));
        // the sale lines are read as the grid scrolls, not all at once
        auto *m = qobject_cast<ModeloPaginado *>(w->DataGrid2->model());
        QCOMPARE(m->rowCount(), ModeloPaginado::kPagina);
        QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString(" ID "));
        while (m->canFetchMore({}))
            m->fetchMore({});
        QCOMPARE(m->rowCount(), 450);
        QCOMPARE(m->valor(449, "cod_producto").toString(), QString("P450"));
    }

    // ---- document numbers ----

    void eliminarFactura()
    {
        soporte::vaciar({"facturas", "libro_ventas", "pagos", "ventas", "productos", "nu_factura"});
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (5, 13)");
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, cedula, total, id_usuario) VALUES (4, '2024-05-02', 'V-1', 5, '13'), "
                 "(5, '2024-05-03', 'V-2', 30, '13')");
        Ejecutar("INSERT INTO libro_ventas (nu_control, fecha, cedulapk, id_tipo_transaccion, nu_operacion) VALUES ('5', "
                 "'2024-05-03', 'V-2', 1, 7), ('5', '2023-01-01', 'V-9', 1, 3)");
        // the book's last operation of May 2024 is the deleted invoice's: the next row takes its number again
        Ejecutar("INSERT INTO nu_libro_ventas (anio, mes, numero) VALUES (2024, 5, 7), (2023, 1, 3)");
        Ejecutar("INSERT INTO pagos (nu_factura, tipo, id_usuario, monto) VALUES (5, 1, 13, 30), (5, 2, 13, 8), (4, 1, 13, 5)");
        Ejecutar(
            "INSERT INTO productos (cod_producto, cantidad, foto, id_tipoproducto) VALUES ('P1', 10, '', 1), ('P2', 1, '', 1)");
        Ejecutar("INSERT INTO ventas (cod_producto, cantidad, nu_factura, id_tpv, id_usuario, tipo, desci) VALUES "
                 "('P1', 2, 5, 1, 13, 1, 1), ('P1', 0.5, 5, 1, 13, 1, 1), ('P2', 4, 5, 3, 13, 1, 1), ('P2', 1, 4, 1, 13, 1, 1)");
        configurar("variasimpresoras", 0);
        auto w = abrir(false);
        QCOMPARE(w->Text_Datos[1]->text(), QString("5"));
        QCOMPARE(w->DataGrid1->model()->rowCount(), 2);
        guion.responder(true);
        w->Command2->click();
        QCOMPARE(guion.ultima().texto, QString(" Ha modificado el Numero de Factura Correctamente"));
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM facturas WHERE nu_factura = 5"), 0);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM libro_ventas WHERE cedulapk = 'V-9'"), 1);
        QCOMPARE(filas("libro_ventas"), 1);
        QCOMPARE(contar("SELECT numero AS n FROM nu_libro_ventas WHERE anio = 2024"), 6);
        QCOMPARE(contadores::OperacionLibroPropuesta(2024, 5), 7);
        QCOMPARE(contar("SELECT numero AS n FROM nu_libro_ventas WHERE anio = 2023"), 3);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM pagos WHERE nu_factura = 5 AND tipo = 2"), 1);
        QCOMPARE(filas("pagos"), 2);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM ventas WHERE id_tpv = 3"), 1);
        QCOMPARE(filas("ventas"), 2);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"), 12.5);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P2'").numero("cantidad"), 1.0);
        QCOMPARE(contar("SELECT numero AS n FROM nu_factura"), 4);
        QCOMPARE(w->Text_Datos[0]->text(), QString("4"));
        QCOMPARE(w->Text_Datos[1]->text(), QString("4"));
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        QCOMPARE(w->DataGrid2->model()->rowCount(), 2);
    }

    // Refusals change nothing: the number must be the last one issued, the document must exist, and
    // per-user counters need a known user.
    void eliminarRechazos_data()
    {
        QTest::addColumn<QString>("modo"); // as stored; the window shows the other when it ends in "?"
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<int>("contador");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin usuario") << "SI"
                                     << "" << 5 << "5"
                                     << "Debe seleccionar un usuario";
        QTest::newRow("sin usuario, NO en la ventana") << "SI?"
                                                       << "" << 5 << "5"
                                                       << "Debe seleccionar un usuario";
        QTest::newRow("usuario desconocido") << "SI"
                                             << "nadie" << 5 << "5"
                                             << "Debe seleccionar un usuario";
        QTest::newRow("usuario en otro caso") << "SI"
                                              << "ADMIN" << 5 << "5"
                                              << "Debe seleccionar un usuario";
        QTest::newRow("no es el último") << "NO"
                                         << "" << 6 << "5"
                                         << "no es la última";
        QTest::newRow("no existe") << "NO"
                                   << "" << 7 << "7"
                                   << "No existe";
        QTest::newRow("número vacío") << "NO"
                                      << "" << 5 << ""
                                      << "no es la última";
    }
    void eliminarRechazos()
    {
        QFETCH(QString, modo);
        QFETCH(QString, usuario);
        QFETCH(int, contador);
        QFETCH(QString, numero);
        QFETCH(QString, mensaje);
        soporte::vaciar({"facturas", "nu_factura"});
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (?, 13)", {contador});
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, id_usuario) VALUES (5, '2024-05-03', '13')");
        const bool porUsuario = modo.startsWith("SI");
        configurar("variasimpresoras", porUsuario ? 1 : 0);
        const auto luego = qScopeGuard([this] { configurar("variasimpresoras", 0); });
        auto w = abrir(false);
        w->Combo2->setEditText(porUsuario != modo.endsWith('?') ? "SI" : "NO");
        w->Combo1->setEditText(usuario);
        w->Text_Datos[1]->setText(numero);
        guion.responder(true);
        w->Command2->click();
        QVERIFY2(guion.ultima().texto.contains(mensaje), qPrintable(guion.ultima().texto));
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QCOMPARE(filas("facturas"), 1);
        QCOMPARE(contar("SELECT numero AS n FROM nu_factura"), contador);
    }

    // The link lost while the last invoice is deleted: the invoice's head, by its key, says what became of
    // it. Told deleted only when it is gone, told it was not when it stands, and told it is not known
    // while the server does not answer, never to delete again.
    void eliminarConEnlacePerdido_data()
    {
        using F = soporte::EnlaceConFallas::Falla;
        QTest::addColumn<QByteArray>("marca");
        QTest::addColumn<int>("falla");
        QTest::addColumn<QString>("desenlace");
        QTest::newRow("respuesta del COMMIT perdida") << QByteArray("COMMIT") << int(F::Cortar) << "eliminada";
        QTest::newRow("perdida antes del COMMIT") << QByteArray("DELETE FROM facturas") << int(F::Perder) << "no eliminada";
        QTest::newRow("servidor caido tras el COMMIT") << QByteArray("COMMIT") << int(F::Caer) << "incierto";
    }
    void eliminarConEnlacePerdido()
    {
        QFETCH(QByteArray, marca);
        QFETCH(int, falla);
        QFETCH(QString, desenlace);
        soporte::vaciar({"facturas", "nu_factura", "pagos", "ventas"});
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (5, 13)");
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, id_usuario) VALUES (4, '2024-05-03', '14'), (5, '2024-05-03', '13')");
        auto w = abrir(false);
        qputenv("TARVQUEN_PLAZO_RED", "2");
        soporte::EnlaceConFallas enlace(ajustes::valor(QStringLiteral("puerto")).toUShort());
        const soporte::ConexionPorElEnlace directa(enlace);
        // the short wait goes before the link back to the server is opened again
        auto plazo = qScopeGuard([] { qunsetenv("TARVQUEN_PLAZO_RED"); });
        w->Text_Datos[1]->setText("5");
        enlace.armar(marca, soporte::EnlaceConFallas::Falla(falla));
        guion.responder(true);
        w->Command2->click();
        QVERIFY(enlace.disparada());
        if (desenlace == u"incierto")
            enlace.volver();
        // read beside the relay
        const auto quedan = [] {
            return ConsultarAux("SELECT GROUP_CONCAT(nu_factura ORDER BY nu_factura) AS n FROM facturas").texto("n");
        };
        if (desenlace == u"eliminada") {
            QCOMPARE(guion.ultima().icono, Icono::Informacion);
            QCOMPARE(quedan(), QString("4"));
            QCOMPARE(w->Text_Datos[1]->text(), QString("4"));
        } else if (desenlace == u"no eliminada") {
            QCOMPARE(guion.ultima().icono, Icono::Error);
            QCOMPARE(quedan(), QString("4,5"));
        } else {
            QCOMPARE(guion.ultima().icono, Icono::Advertencia);
            QVERIFY2(guion.ultima().texto.contains("no se sabe"), qPrintable(guion.ultima().texto));
            QCOMPARE(quedan(), QString("4")); // the server had kept it
        }
    }

    // Per-user counters: the user's own invoice of that number goes, another user's stays.
    // Whatever numbering the window shows: the stored one decides, so "NO" on the screen of a shop that
    // numbers by user does not take both users' invoice 3.
    void eliminarPorUsuario_data()
    {
        QTest::addColumn<QString>("pantalla");
        QTest::newRow("SI en la ventana") << "SI";
        QTest::newRow("NO en la ventana") << "NO";
    }
    void eliminarPorUsuario()
    {
        QFETCH(QString, pantalla);
        soporte::vaciar({"facturas", "nu_factura", "pagos", "ventas"});
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (3, 13), (3, 14)");
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, id_usuario, clave) VALUES (3, '2024-05-03', '13', 'c13'), "
                 "(3, '2024-05-03', '14', 'c14')");
        // caja1's invoice's payment carries its key; an order of the same number and user keeps its own
        Ejecutar("INSERT INTO pagos (nu_factura, tipo, id_usuario, clave) VALUES (3, 1, 13, NULL), (3, 1, 14, 'c14'), "
                 "(3, 1, 14, 'p14')");
        // both invoices took 50 in cash on the same day into the same bank: the deleted one's deposit goes
        soporte::vaciar({"depositos"});
        Ejecutar("UPDATE pagos SET monto = 50, fecha = '2024-05-03', id_banco = 1 WHERE clave = 'c14'");
        Ejecutar("INSERT INTO depositos (monto, fecha, id_banco, realizado, nu_factura, clave) VALUES "
                 "(50, '2024-05-03', 1, 'Factura', 3, 'c14'), (50, '2024-05-03', 1, 'Factura', 3, 'c13')");
        soporte::vaciar({"pedidos"});
        Ejecutar("INSERT INTO pedidos (id_pedido, fecha, id_usuario, clave) VALUES (3, '2024-05-03', '14', 'p14')");
        // both still to be issued by the fiscal printer: the deleted one no longer is
        Ejecutar("DELETE FROM fiscal_pendientes");
        Ejecutar("INSERT INTO fiscal_pendientes (clave, tipo, numero, comandos, creado) VALUES ('c13', 0, 3, '[]', NOW()), "
                 "('c14', 0, 3, '[]', NOW())");
        configurar("variasimpresoras", 1);
        auto w = abrir(false);
        w->Combo2->setEditText(pantalla);
        enfocar(w->Combo1); // focus fills the list
        QVERIFY(w->Combo1->findText("caja1") >= 0);
        w->Combo1->setEditText("caja1");
        w->Text_Datos[1]->setText("3");
        guion.responder(true);
        w->Command2->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM facturas WHERE id_usuario = '14'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM facturas WHERE id_usuario = '13'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM pagos WHERE id_usuario = 13"), 1);
        QCOMPARE(contar("SELECT numero AS n FROM nu_factura WHERE id_usuario = 14"), 2);
        QCOMPARE(contar("SELECT numero AS n FROM nu_factura WHERE id_usuario = 13"), 3);
        QCOMPARE(Consultar("SELECT GROUP_CONCAT(clave) AS c FROM fiscal_pendientes WHERE estado = 0").texto("c"), QString("c13"));
        QCOMPARE(Consultar("SELECT GROUP_CONCAT(clave) AS c FROM pagos WHERE id_usuario = 14").texto("c"), QString("p14"));
        QCOMPARE(Consultar("SELECT GROUP_CONCAT(clave) AS c FROM depositos").texto("c"), QString("c13"));
        configurar("variasimpresoras", 0);
    }

    // Two invoices 3 left by the numbering per user, now shared: deleting the last invoice takes the
    // last issued (c14, which the counter names) and that invoice's own lines, products and stock, found
    // by its key, never the other's; the counter stays at 3, which c13 still bears.
    void eliminarConNumeroRepetido()
    {
        soporte::vaciar({"facturas", "nu_factura", "pagos", "ventas", "ventas_productos", "productos"});
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (3, 0)");
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, id_usuario, clave) VALUES (3, '2024-05-03', '13', 'c13'), "
                 "(3, '2024-05-03', '14', 'c14')");
        Ejecutar("INSERT INTO productos (cod_producto, cantidad, foto, id_tipoproducto) VALUES ('P1', 10, '', 1)");
        Ejecutar("INSERT INTO ventas (cod_producto, cantidad, nu_factura, id_usuario, id_tpv, tipo, desci, clave) VALUES "
                 "('P1', 2, 3, 13, 1, 1, 1, 'c13'), ('P1', 5, 3, 14, 1, 1, 1, 'c14')");
        Ejecutar("INSERT INTO ventas_productos (cod_producto, cantidad, nu_factura, id_usuario, id_tpv, tipo, "
                 "id_tipoproducto, clave) VALUES ('P1', 2, 3, 13, 1, 1, 1, 'c13'), ('P1', 5, 3, 14, 1, 1, 1, 'c14')");
        configurar("variasimpresoras", 0);
        auto w = abrir(false);
        w->Combo2->setEditText("NO");
        w->Text_Datos[1]->setText("3");
        guion.responder(true);
        w->Command2->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(Consultar("SELECT GROUP_CONCAT(clave) AS c FROM facturas").texto("c"), QString("c13"));
        QCOMPARE(Consultar("SELECT GROUP_CONCAT(clave) AS c FROM ventas").texto("c"), QString("c13"));
        QCOMPARE(Consultar("SELECT GROUP_CONCAT(clave) AS c FROM ventas_productos").texto("c"), QString("c13"));
        QCOMPARE(Consultar("SELECT cantidad FROM productos").numero("cantidad"), 15.0);
        QCOMPARE(contar("SELECT numero AS n FROM nu_factura"), 3);
    }

    // The last note goes with its lines, stock and payments: those carrying its key when it was written
    // since rows carry it (a payment an older reset left under its number stays), else those of its number.
    void eliminarNotaEntrega_data()
    {
        QTest::addColumn<bool>("conClave");
        QTest::newRow("de antes de las claves") << false;
        QTest::newRow("con su clave") << true;
    }
    void eliminarNotaEntrega()
    {
        QFETCH(bool, conClave);
        soporte::vaciar({"notasentrega", "nu_entrega", "pagos", "ventas", "productos"});
        Ejecutar("INSERT INTO nu_entrega (numero) VALUES (7)");
        Ejecutar("INSERT INTO notasentrega (numero, fecha, id_usuario, clave) VALUES (7, '2024-05-03', '13', ?)",
                 {conClave ? QVariant("n7") : QVariant()});
        Ejecutar("INSERT INTO pagos (nu_factura, tipo, clave) VALUES (7, 2, ?), (7, 1, NULL)",
                 {conClave ? QVariant("n7") : QVariant()});
        if (conClave)
            Ejecutar("INSERT INTO pagos (nu_factura, tipo, fecha) VALUES (7, 2, '2023-01-10')");
        Ejecutar("INSERT INTO productos (cod_producto, cantidad, foto, id_tipoproducto) VALUES ('P1', 1, '', 1)");
        Ejecutar("INSERT INTO ventas (cod_producto, cantidad, nu_factura, id_tpv, desci, clave) VALUES ('P1', 3, 7, 3, 1, ?), "
                 "('P1', 3, 7, 2, 1, NULL)",
                 {conClave ? QVariant("n7") : QVariant()});
        auto w = abrir(false);
        QCOMPARE(w->Text_Datos[4]->text(), QString("7"));
        guion.responder(true);
        w->Command19->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(filas("notasentrega"), 0);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM pagos WHERE tipo = 1"), 1);
        QCOMPARE(filas("pagos"), conClave ? 2 : 1);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM pagos WHERE fecha = '2023-01-10'"), conClave ? 1 : 0);
        QCOMPARE(filas("ventas"), 1); // a credit invoice's line is never touched here
        QCOMPARE(Consultar("SELECT cantidad FROM productos").numero("cantidad"), 4.0);
        QCOMPARE(contar("SELECT numero AS n FROM nu_entrega"), 6);
        QCOMPARE(w->Text_Datos[5]->text(), QString("6"));
    }

    // The last document's stock goes back as its sale took it: a composite's components, not the
    // composite; nothing to a service; a product's own quantity.
    void eliminarDevuelveComoLaVenta_data()
    {
        QTest::addColumn<bool>("factura");
        QTest::newRow("factura") << true;
        QTest::newRow("nota de entrega") << false;
    }
    void eliminarDevuelveComoLaVenta()
    {
        QFETCH(bool, factura);
        soporte::vaciar(
            {"facturas", "notasentrega", "nu_factura", "nu_entrega", "pagos", "ventas", "productos", "productos_compuestos"});
        configurar("variasimpresoras", 0);
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (5, 13)");
        Ejecutar("INSERT INTO nu_entrega (numero) VALUES (5)");
        Ejecutar(factura ? "INSERT INTO facturas (nu_factura, fecha, id_usuario) VALUES (5, '2024-05-03', '13')"
                         : "INSERT INTO notasentrega (numero, fecha, id_usuario) VALUES (5, '2024-05-03', '13')");
        Ejecutar("INSERT INTO productos (cod_producto, cantidad, foto, id_tipoproducto) VALUES "
                 "('P1', 10, '', 1), ('P2', 20, '', 1), ('C1', 5, '', 3), ('S1', 0, '', 2)");
        Ejecutar("INSERT INTO productos_compuestos (cod_producto_ma, cantidad, cod_producto) VALUES ('C1', 2, 'P1'), ('C1', 1.5, "
                 "'P2')");
        Ejecutar("INSERT INTO ventas (cod_producto, cantidad, nu_factura, id_tpv, id_usuario, tipo, desci) VALUES "
                 "('C1', 2, 5, ?, 13, 1, 1), ('S1', 3, 5, ?, 13, 1, 1), ('P1', 1, 5, ?, 13, 1, 1)",
                 {factura ? 1 : 3, factura ? 1 : 3, factura ? 1 : 3});
        auto w = abrir(false);
        guion.responder(true);
        (factura ? w->Command2 : w->Command19)->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        const auto existencia = [](const char *codigo) {
            return Consultar("SELECT cantidad FROM productos WHERE cod_producto = ?", {QString::fromLatin1(codigo)})
                .numero("cantidad");
        };
        QCOMPARE(existencia("P1"), 10.0 + 2 * 2 + 1);
        QCOMPARE(existencia("P2"), 20.0 + 2 * 1.5);
        QCOMPARE(existencia("C1"), 5.0);
        QCOMPARE(existencia("S1"), 0.0);
        QCOMPARE(filas("ventas"), 0);
    }

    // Deleting the last document leaves the stock as it was before the sale: what the sale took comes
    // back, and a sale that took nothing gives nothing. Its rows of products sold go with it.
    void eliminarDevuelveLoQueSalio_data()
    {
        QTest::addColumn<bool>("factura");
        QTest::addColumn<QString>("origen");
        for (const char *origen : {"tienda", "tienda sin retirar", "mesa"}) {
            QTest::addRow("factura, %s", origen) << true << QString::fromLatin1(origen);
            QTest::addRow("nota de entrega, %s", origen) << false << QString::fromLatin1(origen);
        }
    }
    void eliminarDevuelveLoQueSalio()
    {
        QFETCH(bool, factura);
        QFETCH(QString, origen);
        prepararVentas();
        const QMap<QString, double> antes = existencias();
        vender(factura ? Documento::Factura : Documento::NotaEntrega, origen);
        QCOMPARE(existencias() == antes, origen == u"tienda sin retirar");
        QVERIFY(filas("ventas_productos") > 0);
        auto w = abrir(false);
        guion.responder(true);
        (factura ? w->Command2 : w->Command19)->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(existencias(), antes);
        QCOMPARE(filas("ventas"), 0);
        QCOMPARE(filas("ventas_productos"), 0);
    }

    // The stock goes back as the sale took it, not as the catalogue stands at the deletion: a shop's
    // composite whose recipe changed after the sale (2 P1 became 3), and a table's composite whose P1
    // was swapped for Q1 on the table before the bill.
    void eliminarDevuelveLoQueTomo_data()
    {
        QTest::addColumn<QString>("origen");
        QTest::newRow("tienda, receta cambiada") << "tienda";
        QTest::newRow("mesa, componente cambiado") << "mesa";
    }
    void eliminarDevuelveLoQueTomo()
    {
        QFETCH(QString, origen);
        prepararVentas();
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, cantidad, und_ind, foto, "
                 "id_tipoproducto) VALUES ('Q1', 'Q1', 'Q1', 'NO', 100, 0, '', 1)");
        const QMap<QString, double> antes = existencias();
        completar::DatosCompletar d = datosV5();
        d.puedeCobrar = 0;
        if (origen == u"mesa") {
            const lineas_mesa::Mesa mesa{d.idUsuario, 7, 1};
            const qint64 linea = lineas_mesa::AgregarPlato(mesa, {QStringLiteral("C1"), 1, 10, 3});
            componentes::Cambio c;
            c.mesa = mesa;
            c.idLinea = linea;
            c.codigoLinea = QStringLiteral("C1");
            c.actual = QStringLiteral("P1");
            c.nuevo = QStringLiteral("Q1");
            c.tasa = 40;
            QCOMPARE(componentes::Cambiar(c), componentes::Resultado::Hecho);
            QCOMPARE(existencias()["Q1"], 98.0);
            QCOMPARE(existencias()["P1"], 100.0);
            cuenta_mesa::DatosMesa m;
            static_cast<completar::DatosCompletar &>(m) = d;
            m.retirarProducto = false;
            m.mesa = 7;
            m.sala = 1;
            m.sesionVenta = 1;
            cuenta_mesa::Controlador(m).guardar(m, {});
        } else {
            QVector<LineaVenta> lineas = lineaP1();
            lineas[0].codigo = lineas[0].descripcion = QStringLiteral("C1");
            lineas[0].tipo = 3;
            lineas[0].cantidad = 2;
            completar::GuardarDocumento(d, {}, lineas, {}, {});
            QCOMPARE(existencias()["P1"], 96.0);
            Ejecutar("UPDATE productos_compuestos SET cantidad = 3 WHERE cod_producto = 'P1'");
        }
        QVERIFY(existencias() != antes);

        auto w = abrir(false);
        guion.responder(true);
        w->Command2->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(existencias(), antes);
        QCOMPARE(filas("ventas"), 0);
        QCOMPARE(filas("ventas_productos"), 0);
    }

    // An invoice, a delivery note and an order of the same number, day and shift: each deletion takes
    // its own document's lines, stock, payments and rows of products sold, and the order keeps its own.
    void eliminarSoloLoDelDocumento()
    {
        prepararVentas();
        const QMap<QString, double> antes = existencias();
        vender(Documento::Factura, QStringLiteral("tienda"));
        vender(Documento::NotaEntrega, QStringLiteral("tienda"));
        vender(Documento::Pedido, QStringLiteral("tienda"));
        const qint64 porVenta = contar("SELECT COUNT(*) AS n FROM ventas_productos WHERE id_usuario = 15");
        QCOMPARE(filas("ventas_productos"), 3 * porVenta);
        const auto faltan = [&](int ventas) {
            // each sale takes 1 + 2 * 2 of P1, 2 * 1.5 of P2 and 2 of O1
            return QMap<QString, double>{{"P1", antes["P1"] - 5 * ventas},
                                         {"P2", antes["P2"] - 3 * ventas},
                                         {"C1", antes["C1"]},
                                         {"S1", antes["S1"]},
                                         {"O1", antes["O1"] - 2 * ventas}};
        };
        QCOMPARE(existencias(), faltan(3));

        auto w = abrir(false);
        guion.responder(true);
        w->Command2->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(existencias(), faltan(2));
        QCOMPARE(filas("ventas_productos"), 2 * porVenta);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM ventas_productos WHERE id_tpv = 3"), porVenta);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM ventas WHERE id_usuario = 15 AND nu_factura = 5"), 4);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM pagos WHERE id_usuario = 15 AND nu_factura = 5"), 1);

        guion.responder(true);
        w->Command19->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(existencias(), faltan(1));
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM ventas_productos WHERE id_usuario = 15"), porVenta);
        QCOMPARE(filas("ventas_productos"), porVenta);
        QCOMPARE(filas("ventas"), 4);
    }

    // A document of customer V-5: P1 x 1 at 100 (exempt), `pagado` of it paid in cash at rate 40.
    static completar::DatosCompletar datosV5()
    {
        completar::DatosCompletar d;
        d.idUsuario = QStringLiteral("13");
        d.tipoDocumentoUsuario = 1;
        d.puedeCobrar = 1;
        d.turno = 2;
        d.fecha = d.fechaNotaCredito = QDate(2024, 5, 3);
        d.letraCedula = QStringLiteral("V");
        d.numeroCedula = QStringLiteral("5");
        d.nombre = QStringLiteral("ANA");
        return d;
    }
    static QVector<LineaVenta> lineaP1()
    {
        LineaVenta l;
        l.id = 1;
        l.codigo = l.descripcion = QStringLiteral("P1");
        l.exento = QStringLiteral("SI");
        l.tipo = 1;
        l.cantidad = 1;
        l.precio = 100;
        return {l};
    }

    // The last invoice or note goes with all the money it took: its payments, the bank deposits of its
    // local money and a note's instalment. The next document takes the number with nothing paid on it,
    // and the pending deposits hold only what stands.
    void eliminarSeLlevaSuDinero_data()
    {
        QTest::addColumn<bool>("factura");
        QTest::newRow("factura") << true;
        QTest::newRow("nota de entrega") << false;
    }
    void eliminarSeLlevaSuDinero()
    {
        QFETCH(bool, factura);
        prepararVentas();
        configurar("cobrarfacturas", 1);
        Ejecutar("INSERT INTO depositos (monto, fecha, id_banco, realizado, nu_factura) VALUES (7, '2024-05-01', 0, ?, 5)",
                 {factura ? "Factura" : "NE"});
        const QVector<PagoVenta> pagos{{1, 0, factura ? 100.0 : 40.0, {}, 0, {}, {}}};
        if (factura)
            completar::GuardarDocumento(datosV5(), {}, lineaP1(), pagos, {});
        else
            nota_entrega::Guardar(datosV5(), {}, lineaP1(), pagos, true, {});
        QCOMPARE(filas("pagos"), 1);
        QCOMPARE(filas("depositos"), 2);
        QCOMPARE(filas("pagos_abonos"), factura ? 0 : 1);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"), 99.0);

        auto w = abrir(false);
        guion.responder(true);
        (factura ? w->Command2 : w->Command19)->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(filas("pagos"), 0);
        QCOMPARE(filas("pagos_abonos"), 0);
        // an older deposit of the same number that no payment of this document made stays
        QCOMPARE(filas("depositos"), 1);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM depositos WHERE monto = 7"), 1);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"), 100.0);

        // the same customer's next document takes number 5 with nothing paid on it
        completar::DatosCompletar sinPago = datosV5();
        sinPago.puedeCobrar = 0;
        configurar("cobrarfacturas", 0);
        if (factura)
            QCOMPARE(completar::GuardarDocumento(sinPago, {}, lineaP1(), {}, {}).numero, 5);
        else
            QCOMPARE(nota_entrega::Guardar(sinPago, {}, lineaP1(), {}, true, {}).numero, 5);
        QCOMPARE(filas("pagos"), 0);
        QCOMPARE(filas("pagos_abonos"), 0);
        QCOMPARE(filas("depositos"), 1);
    }

    // Note 5 recalled and invoiced as 21 (its goods left with the invoice, whose only lines are the
    // note's), or collected in full by instalments: deleting the note is refused, naming the invoice it
    // became; its lines, stock, money and the counter stay. A note paid in full at the checkout is still
    // its own, and goes.
    void notaCerradaPorOtro_data()
    {
        QTest::addColumn<QString>("cierre");
        QTest::addColumn<bool>("eliminada");
        QTest::newRow("facturada tras recuperarla") << "factura" << false;
        QTest::newRow("facturada con abono previo") << "factura con abono" << false;
        QTest::newRow("cobrada por abonos") << "abonos" << false;
        QTest::newRow("pagada en caja") << "caja" << true;
    }
    void notaCerradaPorOtro()
    {
        QFETCH(QString, cierre);
        QFETCH(bool, eliminada);
        prepararVentas();
        configurar("cobrarfacturas", 0);
        completar::DatosCompletar d = datosV5();
        d.puedeCobrar = cierre == u"caja" || cierre == u"factura con abono" ? 1 : 0;
        const QVector<PagoVenta> pagos{{1, 0, cierre == u"caja" ? 100.0 : 40.0, {}, 0, {}, {}}};
        nota_entrega::Guardar(d, {}, lineaP1(), d.puedeCobrar ? pagos : QVector<PagoVenta>{}, true, {});
        const bool facturada = cierre.startsWith(u"factura");
        if (facturada) {
            d.neCargada = true;
            d.nuNECargada = 5;
            d.puedeCobrar = 0;
            Ejecutar("UPDATE nu_factura SET numero = 20");
            QCOMPARE(completar::GuardarDocumento(d, {}, lineaP1(), {}, {}).numero, 21);
        } else if (cierre == u"abonos") {
            Ejecutar("INSERT INTO pagos_abonos (nu_factura, monto, cedula, id_usuario, id_modopago, tipo) VALUES (5, 2.5, 'V-5', "
                     "13, 5, 4)");
            Ejecutar("UPDATE notasentrega SET id_cobrado = 1 WHERE numero = 5");
        }
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM notasentrega WHERE numero = 5 AND id_cobrado = 1"), 1);
        QCOMPARE(filas("ventas"), 1);
        const qint64 pagosAntes = filas("pagos") + filas("pagos_abonos") + filas("depositos");
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"), 99.0);

        auto w = abrir(false);
        guion.responder(true);
        w->Command19->click();
        QCOMPARE(guion.ultima().icono, eliminada ? Icono::Informacion : Icono::Error);
        if (!eliminada)
            QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("ya fue facturada o cobrada")),
                     qPrintable(guion.ultima().texto));
        // only a note that became an invoice has one to name
        QCOMPARE(guion.ultima().texto.contains(QString::fromUtf8("factura Nº 21")), facturada);
        if (!eliminada)
            QCOMPARE(contar("SELECT nu_factura AS n FROM notasentrega WHERE numero = 5"), facturada ? 21 : 0);
        QCOMPARE(filas("notasentrega"), eliminada ? 0 : 1);
        QCOMPARE(filas("ventas"), eliminada ? 0 : 1);
        QCOMPARE(filas("pagos") + filas("pagos_abonos") + filas("depositos"), eliminada ? 0 : pagosAntes);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"),
                 eliminada ? 100.0 : 99.0);
        QCOMPARE(contar("SELECT numero AS n FROM nu_entrega"), eliminada ? 4 : 5);
        if (!facturada)
            return;

        // nor the invoice it became: the note would stay closed by an invoice that is gone, its goods
        // never billed and its money gone with the invoice's payments
        const qint64 facturasAntes = filas("facturas");
        const qint64 dineroAntes = filas("pagos") + filas("pagos_abonos") + filas("depositos");
        guion.responder(true);
        w->Command2->click();
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("viene de la nota de entrega Nº 5")),
                 qPrintable(guion.ultima().texto));
        QCOMPARE(filas("facturas"), facturasAntes);
        QCOMPARE(filas("pagos") + filas("pagos_abonos") + filas("depositos"), dineroAntes);
        QCOMPARE(contar("SELECT nu_factura AS n FROM notasentrega WHERE numero = 5 AND id_cobrado = 1"), 21);
        QCOMPARE(filas("ventas"), 1);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"), 99.0);
        QCOMPARE(contar("SELECT MAX(numero) AS n FROM nu_factura"), 21);
    }

    // An order recalled and invoiced as 21: deleting that invoice is refused, naming the order, which
    // would otherwise stay closed by an invoice that is gone, never billed.
    void facturaDeUnPedido()
    {
        prepararVentas();
        configurar("cobrarfacturas", 0);
        completar::DatosCompletar d = datosV5();
        d.puedeCobrar = 0;
        d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Pedidos;
        const qint64 pedido = completar::GuardarDocumento(d, {}, lineaP1(), {}, {}).numero;
        d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Facturar;
        d.nuPedidoCargado = int(pedido);
        Ejecutar("UPDATE nu_factura SET numero = 20");
        QCOMPARE(completar::GuardarDocumento(d, {}, lineaP1(), {}, {}).numero, 21);
        QCOMPARE(contar("SELECT nu_factura AS n FROM pedidos WHERE id_pedido = ? AND id_cobrado = 1", {pedido}), 21);
        const qint64 lineas = filas("ventas");
        const double existencia = Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad");

        auto w = abrir(false);
        guion.responder(true);
        w->Command2->click();
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("viene del pedido Nº %1").arg(pedido)),
                 qPrintable(guion.ultima().texto));
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM facturas WHERE nu_factura = 21"), 1);
        QCOMPARE(filas("ventas"), lineas);
        QCOMPARE(Consultar("SELECT cantidad FROM productos WHERE cod_producto = 'P1'").numero("cantidad"), existencia);
        QCOMPARE(contar("SELECT MAX(numero) AS n FROM nu_factura"), 21);
    }

    // Rows of products sold stored before they carried their document's kind go with the invoice of
    // their number, user, day and shift, unless a delivery note shares all four: then nothing says
    // whose they are, and they stay.
    void productosVendidosAnteriores_data()
    {
        QTest::addColumn<bool>("nota");
        QTest::addColumn<int>("quedan");
        QTest::newRow("solo la factura") << false << 1;
        QTest::newRow("con una nota del mismo turno") << true << 3;
    }
    void productosVendidosAnteriores()
    {
        QFETCH(bool, nota);
        QFETCH(int, quedan);
        soporte::vaciar({"facturas", "nu_factura", "pagos", "ventas", "ventas_productos", "productos"});
        configurar("variasimpresoras", 0);
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (5, 13)");
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, id_usuario) VALUES (5, '2024-05-03', '13')");
        const char *linea = "INSERT INTO ventas (cod_producto, cantidad, nu_factura, id_tpv, tipo, id_usuario, fecha, turno) "
                            "VALUES (?, 1, 5, ?, 1, 13, '2024-05-03', 2)";
        Ejecutar(linea, {"P1", 1});
        if (nota)
            Ejecutar(linea, {"P2", 3});
        // this day's and shift's rows, and one of another shift
        Ejecutar("INSERT INTO ventas_productos (cod_producto, cantidad, id_usuario, nu_factura, fecha, turno) VALUES "
                 "('P1', 1, 13, 5, '2024-05-03', 2), ('P2', 1, 13, 5, '2024-05-03', 2), ('P1', 1, 13, 5, '2024-05-03', 1)");
        auto w = abrir(false);
        guion.responder(true);
        w->Command2->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(filas("ventas_productos"), quedan);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM ventas_productos WHERE turno = 1"), 1);
    }

    void fijarContadores()
    {
        soporte::vaciar({"nu_factura", "nu_entrega", "facturas", "notasentrega"});
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (1, 13), (1, 14)");
        Ejecutar("INSERT INTO nu_entrega (numero) VALUES (1)");
        configurar("variasimpresoras", 0);
        auto w = abrir(false);
        w->Text_Datos[0]->setText("12");
        w->Command1->click();
        QCOMPARE(guion.ultima().texto, QString(" Ha modificado el Numero de Control Correctamente"));
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM nu_factura WHERE numero = 12"), 2);
        w->Text_Datos[5]->setText(" 40");
        w->Command20->click();
        QCOMPARE(contar("SELECT numero AS n FROM nu_entrega"), 40);
        // a pick of a user shows that user's counter
        Ejecutar("UPDATE nu_factura SET numero = 9 WHERE id_usuario = 14");
        w->Combo1->setEditText("caja1");
        w->mostrar_nu_factura(1);
        QCOMPARE(w->Text_Datos[0]->text(), QString("9"));
    }

    // The counter boxes read the whole text as a whole number of the column, 0 or more: anything else
    // is refused naming the box, and the counter stays.
    void numeroDelContador_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<qint64>("numero"); // -1: refused
        QTest::newRow("entero") << "15" << 15ll;
        QTest::newRow("miles") << "1.500" << 1500ll;
        QTest::newRow("vacío") << "" << -1ll; // 0 is below the invoices issued
        QTest::newRow("negativo") << "-5" << -1ll;
        QTest::newRow("letras detrás") << "12abc" << -1ll;
        QTest::newRow("exponente") << "1e309" << -1ll;
        QTest::newRow("NaN") << "NaN" << -1ll;
        QTest::newRow("inf") << "inf" << -1ll;
        QTest::newRow("fracción") << "2,5" << -1ll;
        QTest::newRow("veinte cifras") << "12345678901234567890" << -1ll;
    }
    void numeroDelContador()
    {
        QFETCH(QString, texto);
        QFETCH(qint64, numero);
        diezDocumentos();
        auto w = abrir(false);
        // pasted, not typed: the box has no key filter to lean on
        w->Text_Datos[0]->setText(texto);
        w->Command1->click();
        if (numero >= 0) {
            QCOMPARE(guion.ultima().icono, Icono::Informacion);
            QCOMPARE(contar("SELECT MIN(numero) AS n FROM nu_factura"), numero);
            return;
        }
        QCOMPARE(guion.ultima().icono, Icono::Error);
        if (!texto.isEmpty())
            QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("«Nº DE FACTURA»")), qPrintable(guion.ultima().texto));
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM nu_factura WHERE numero = 10"), 2);
    }

    // After invoices 1 to 10 a counter set to 3 would issue 4, 5 and 6 again: refused, nothing
    // changes. The last number issued itself, and any above it, may be set. Per-user counters look at
    // that user's invoices only.
    void contadorNoBajaDelUltimoEmitido()
    {
        diezDocumentos();
        auto w = abrir(false);
        w->Text_Datos[0]->setText("3");
        w->Command1->click();
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("Nº 10")), qPrintable(guion.ultima().texto));
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM nu_factura WHERE numero = 10"), 2);
        w->Text_Datos[5]->setText("9");
        w->Command20->click();
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QCOMPARE(contar("SELECT numero AS n FROM nu_entrega"), 10);
        w->Text_Datos[0]->setText("10");
        w->Command1->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        w->Text_Datos[5]->setText("25");
        w->Command20->click();
        QCOMPARE(contar("SELECT numero AS n FROM nu_entrega"), 25);

        configurar("variasimpresoras", 1);
        const auto luego = qScopeGuard([this] { configurar("variasimpresoras", 0); });
        auto v = abrir(false);
        v->Combo1->setEditText("admin"); // user 13 has issued no invoice
        v->Text_Datos[0]->setText("2");
        v->Command1->click();
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(contar("SELECT numero AS n FROM nu_factura WHERE id_usuario = 13"), 2);
        v->Combo1->setEditText("caja1");
        v->Command1->click();
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QCOMPARE(contar("SELECT numero AS n FROM nu_factura WHERE id_usuario = 14"), 10);
    }

    // Right at the last number issued: one below would issue it again and is refused, the last one
    // itself is taken. Shared and per-user invoice counters, and the delivery notes'.
    void contadorJuntoAlUltimoEmitido_data()
    {
        QTest::addColumn<bool>("factura");
        QTest::addColumn<bool>("porUsuario");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<bool>("fijado");
        QTest::newRow("factura, uno por debajo") << true << false << 9ll << false;
        QTest::newRow("factura, el último") << true << false << 10ll << true;
        QTest::newRow("factura de caja1, uno por debajo") << true << true << 9ll << false;
        QTest::newRow("factura de caja1, el último") << true << true << 10ll << true;
        QTest::newRow("nota de entrega, uno por debajo") << false << false << 9ll << false;
        QTest::newRow("nota de entrega, el último") << false << false << 10ll << true;
    }
    void contadorJuntoAlUltimoEmitido()
    {
        QFETCH(bool, factura);
        QFETCH(bool, porUsuario);
        QFETCH(qint64, numero);
        QFETCH(bool, fijado);
        diezDocumentos();
        Ejecutar("UPDATE nu_factura SET numero = 12");
        Ejecutar("UPDATE nu_entrega SET numero = 12");
        configurar("variasimpresoras", porUsuario ? 1 : 0);
        const auto luego = qScopeGuard([this] { configurar("variasimpresoras", 0); });
        auto w = abrir(false);
        if (porUsuario)
            w->Combo1->setEditText("caja1");
        w->Text_Datos[factura ? 0 : 5]->setText(QString::number(numero));
        (factura ? w->Command1 : w->Command20)->click();
        QCOMPARE(guion.ultima().icono, fijado ? Icono::Informacion : Icono::Error);
        const QString contador = factura ? QStringLiteral("SELECT numero AS n FROM nu_factura WHERE id_usuario = 14")
                                         : QStringLiteral("SELECT numero AS n FROM nu_entrega");
        QCOMPARE(contar(contador), fijado ? numero : 12ll);
    }

    // A cashier stores document 11 (counter and document in one transaction) while a manager sets the
    // counter to 10. Whichever commits first, the manager must see 11 as issued: the counter may not
    // end below it, or 11 would be issued twice.
    void contadorFijadoMientrasSeEmite_data()
    {
        QTest::addColumn<bool>("factura");
        QTest::newRow("factura") << true;
        QTest::newRow("nota de entrega") << false;
    }
    void contadorFijadoMientrasSeEmite()
    {
        QFETCH(bool, factura);
        diezDocumentos();
        const qint64 yo = contar("SELECT CONNECTION_ID() AS n");
        const QString contador = factura ? QStringLiteral("nu_factura") : QStringLiteral("nu_entrega");
        const QString emision = factura
            ? QStringLiteral("INSERT INTO facturas (nu_factura, fecha, id_usuario) VALUES (11, '2024-05-03', '14')")
            : QStringLiteral("INSERT INTO notasentrega (numero, fecha, id_usuario) VALUES (11, '2024-05-03', '14')");
        // the cashier's terminal: takes 11 and stores its document, then commits once the manager's
        // statement has waited for it (or after a while, when it never waits)
        std::promise<bool> emitido;
        std::future<bool> listo = emitido.get_future();
        const QString cadena = conexiones::cadenaLocal();
        std::thread cajero([&] {
            const QString nombre = QStringLiteral("cajero");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombre);
                db.setDatabaseName(cadena);
                QSqlQuery q(db);
                const bool ok = db.open() && q.exec(QStringLiteral("SET autocommit = 0"))
                    && q.exec(QStringLiteral("UPDATE %1 SET numero = numero + 1").arg(contador)) && q.exec(emision);
                emitido.set_value(ok);
                QElapsedTimer plazo;
                plazo.start();
                QSqlQuery espera(db);
                espera.prepare(QStringLiteral("SELECT 1 FROM information_schema.processlist WHERE id = ? AND time_ms > 300 "
                                              "AND info IS NOT NULL"));
                while (ok && plazo.elapsed() < 5000) {
                    espera.bindValue(0, yo);
                    if (espera.exec() && espera.next())
                        break;
                    espera.finish();
                    QThread::msleep(10);
                }
                q.exec(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
                db.close();
            }
            QSqlDatabase::removeDatabase(nombre);
        });
        const auto esperar = qScopeGuard([&cajero] { cajero.join(); });
        QVERIFY(listo.get());

        auto w = abrir(false);
        w->Text_Datos[factura ? 0 : 5]->setText("10");
        (factura ? w->Command1 : w->Command20)->click();
        QCOMPARE(contar(QStringLiteral("SELECT MIN(numero) AS n FROM %1").arg(contador)), 11ll);
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QVERIFY2(guion.ultima().texto.contains(QString::fromUtf8("Nº 11")), qPrintable(guion.ultima().texto));
    }

    // A seller logged in to maintenance with his own password sees the invoicing page but changes
    // nothing on it: the counters, the last documents and the several-printers switch are refused with
    // the access message. A manager's account may.
    void vendedorEnFacturacion_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("permitido");
        QTest::newRow("vendedor") << "caja1" << codigos::nivel::Vendedor << false;
        QTest::newRow("gerente") << "caja2" << codigos::nivel::Gerente << true;
    }
    void vendedorEnFacturacion()
    {
        QFETCH(QString, login);
        QFETCH(QString, nivel);
        QFETCH(bool, permitido);
        soporte::comoPropietario("UPDATE usuarios SET nivel = ? WHERE login = ?", {nivel, login});
        const auto luego =
            qScopeGuard([&] { soporte::comoPropietario("UPDATE usuarios SET nivel = 'Vendedor' WHERE login = ?", {login}); });
        diezDocumentos();
        Form_mantenimiento *w = ingresar(login, "1234");
        QVERIFY(w);
        QVERIFY(w->cubierta());
        const auto rechazado = [&] {
            return guion.ultima().texto == QString::fromUtf8("Su nivel de usuario no tiene acceso a esta operación.")
                && guion.ultima().titulo == QStringLiteral("Acceso denegado") && guion.ultima().icono == Icono::Error;
        };
        w->Text_Datos[0]->setText("30");
        w->Command1->click();
        QCOMPARE(rechazado(), !permitido);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM nu_factura WHERE numero = 30"), permitido ? 2 : 0);
        w->Text_Datos[5]->setText("30");
        w->Command20->click();
        QCOMPARE(rechazado(), !permitido);
        QCOMPARE(contar("SELECT numero AS n FROM nu_entrega"), permitido ? 30 : 10);
        w->Combo2->setEditText("SI");
        w->Command3->click();
        QCOMPARE(rechazado(), !permitido);
        QCOMPARE(contar("SELECT variasimpresoras AS n FROM configuracion"), permitido ? 1 : 0);
        configurar("variasimpresoras", 0);
        w->Combo2->setEditText("NO");
        Ejecutar("UPDATE nu_factura SET numero = 10");
        Ejecutar("UPDATE nu_entrega SET numero = 10");
        w->Text_Datos[0]->setText("10");
        w->Text_Datos[1]->setText("10");
        w->Text_Datos[4]->setText("10");
        guion.responder(true);
        guion.responder(true);
        w->Command2->click();
        QCOMPARE(rechazado(), !permitido);
        w->Command19->click();
        QCOMPARE(rechazado(), !permitido);
        QCOMPARE(filas("facturas"), permitido ? 9 : 10);
        QCOMPARE(filas("notasentrega"), permitido ? 9 : 10);
        QCOMPARE(contar("SELECT numero AS n FROM nu_entrega"), permitido ? 9 : 10);
    }

    // ---- table resets ----

    void reinicios_data()
    {
        QTest::addColumn<int>("trabajo");
        for (const reinicio::Trabajo &t : reinicio::trabajos())
            QTest::newRow(qPrintable(QString::number(t.codigo))) << t.codigo;
    }
    void reinicios()
    {
        QFETCH(int, trabajo);
        const reinicio::Trabajo &t = *reinicio::trabajo(trabajo);
        QHash<QString, QString> antes;
        for (const reinicio::Tabla &tabla : t.tablas) {
            antes.insert(tabla.nombre, definicion(tabla.nombre));
            // a row the reset must clear (seeded tables already hold theirs)
            try {
                Ejecutar(QStringLiteral("INSERT INTO `%1` () VALUES ()").arg(tabla.nombre));
            } catch (const ErrorBD &) {
                Ejecutar(QStringLiteral("INSERT INTO `%1` (foto) VALUES ('')").arg(tabla.nombre));
            }
        }
        Ejecutar("UPDATE nu_entrega SET numero = 9");
        Ejecutar("UPDATE nu_facturaporcobrar SET numero = 9");
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (9, 13)");
        const qint64 usuarios = filas("usuarios");
        QHash<QString, qint64> filasAntes;
        for (const reinicio::Tabla &tabla : t.tablas)
            filasAntes.insert(tabla.nombre, filas(tabla.nombre));

        auto w = abrir();
        reiniciar(*w, trabajo);
        if (t.mensaje.isEmpty()) {
            QCOMPARE(guion.llamadas().size(), 1); // the question only
        } else {
            QCOMPARE(guion.ultima().texto, t.mensaje);
            QCOMPARE(guion.ultima().titulo, kAdmin);
            QCOMPARE(guion.ultima().icono, Icono::Informacion);
        }
        for (const reinicio::Tabla &tabla : t.tablas) {
            QCOMPARE(definicion(tabla.nombre), antes.value(tabla.nombre));
            const esquema::DefinicionTabla *def = esquema::tabla(tabla.nombre);
            const qint64 semilla = tabla.nombre == "mesas"    ? 168
                : tabla.nombre == "lugarcomanda"              ? (trabajo == 16 ? 3 : 5)
                : tabla.nombre == "cocciones"                 ? 6
                : tabla.nombre == "tipo_entrega"              ? 3
                : tabla.semilla == reinicio::Semilla::Ninguna ? 0
                // a counter keeps its rows, each back at 0
                : tabla.semilla == reinicio::Semilla::ContadorEnCero ? filasAntes.value(tabla.nombre)
                                                                     : 1;
            QCOMPARE(filas(tabla.nombre), semilla);
            QVERIFY(def);
        }
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                        "AND TABLE_NAME LIKE 'tq\\_%'"),
                 0);
        QCOMPARE(filas("usuarios"), usuarios);
        if (trabajo == 2)
            QCOMPARE(filas("nu_factura"), 0);
        QCOMPARE(contar("SELECT numero AS n FROM nu_entrega"), trabajo == 3 ? 0 : 9);
        QCOMPARE(contar("SELECT numero AS n FROM nu_facturaporcobrar"), trabajo == 7 ? 0 : 9);
        if (trabajo == 2)
            Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (0, 13)");
        if (trabajo == 17)
            QCOMPARE(contar("SELECT COUNT(*) AS n FROM mesas WHERE estatus = 0 AND id_mesa BETWEEN 1 AND 168"), 168);
        if (trabajo == 28)
            QCOMPARE(contar("SELECT numero AS n FROM nu_recibo WHERE id_numero = 1"), 1);
        if (trabajo == 21) {
            const Recordset c = soporte::comoPropietario("SELECT * FROM configuracion");
            QCOMPARE(c.numero("valor_divisa"), 36.53);
            QCOMPARE(c.entero("activarverpc"), 0);
            QCOMPARE(Desencriptar(c.texto("empresa")).isEmpty(), false);
        }
        if (trabajo == 16)
            QCOMPARE(Consultar("SELECT lugar FROM lugarcomanda WHERE id_lugarcomanda = 2").texto("lugar"),
                     QString("CUARTO FRIO"));
    }

    // A series that starts again at 1 leaves none of its old documents' rows for the new ones to take as
    // theirs (lines, payments, instalments, pointers), and touches no other kind's.
    void reinicioSinRestos_data()
    {
        QTest::addColumn<int>("trabajo");
        QTest::addColumn<QString>("quedan");
        // ventas and ventas_productos by kind (factura, pedido, nota, por cobrar, nota de crédito),
        // payments (factura, pedido, nota, recibo), instalments (nota, por cobrar), pointers, and the fiscal
        // documents still to issue (factura, pedido), and the payments of an invoice and an order that share
        // number and user, each carrying its document's key
        QTest::newRow("facturas") << 2 << "V -PNCD | VP -PNCD | P -pnr | A nc | origen 0 0 0 | fiscal -p | K -p";
        QTest::newRow("notas de entrega") << 3 << "V FP-CD | VP FP-CD | P fp-- | A -c | origen 0 2 3 | fiscal fp | K fp";
        QTest::newRow("pedidos") << 4 << "V F-NCD | VP F-NCD | P f-nr | A nc | origen 1 0 3 | fiscal f- | K f-";
        QTest::newRow("facturas por cobrar") << 7 << "V FPN-D | VP FPN-D | P fpnr | A n- | origen 1 2 0 | fiscal fp | K fp";
    }
    void reinicioSinRestos()
    {
        QFETCH(int, trabajo);
        QFETCH(QString, quedan);
        soporte::vaciar({"ventas", "ventas_productos", "pagos", "pagos_abonos", "facturas", "pedidos", "notasentrega"});
        // kinds as (id_tpv, tipo): invoice (1, 1), order (1, 0), note (3), on credit (2), credit note (4)
        for (const char *t : {"ventas", "ventas_productos"})
            Ejecutar(QStringLiteral("INSERT INTO %1 (cod_producto, cantidad, nu_factura, id_usuario, id_tpv, tipo) VALUES "
                                    "('F', 1, 1, 13, 1, 1), ('P', 1, 2, 14, 1, 0), ('N', 1, 1, 13, 3, 0), "
                                    "('C', 1, 1, 13, 2, 0), ('D', -1, 1, 13, 4, 0)")
                         .arg(QLatin1String(t)));
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, id_usuario, origen, nu_origen) VALUES (1, '2024-05-03', '13', 1, 1), "
                 "(2, '2024-05-03', '13', 2, 2), (3, '2024-05-03', '13', 3, 1)");
        Ejecutar("INSERT INTO pagos (nu_factura, tipo, id_usuario, cedula) VALUES (1, 1, 13, 'f'), (2, 1, 14, 'p'), "
                 "(1, 2, 13, 'n'), (5, 4, 13, 'r')");
        Ejecutar("INSERT INTO pedidos (id_pedido, fecha, id_usuario) VALUES (2, '2024-05-04', '14')"); // its payment: 'p'
        Ejecutar("INSERT INTO pagos_abonos (nu_factura, tipo, cedula) VALUES (1, 4, 'n'), (1, 3, 'c')");
        Ejecutar("DELETE FROM fiscal_pendientes");
        Ejecutar("INSERT INTO fiscal_pendientes (clave, tipo, numero, comandos, creado) VALUES ('f', 0, 1, '[]', NOW()), "
                 "('p', 1, 2, '[]', NOW())");
        Ejecutar("INSERT INTO facturas (nu_factura, fecha, id_usuario, clave) VALUES (7, '2024-05-03', '15', 'kf')");
        Ejecutar("INSERT INTO pedidos (id_pedido, fecha, id_usuario, clave) VALUES (7, '2024-05-04', '15', 'kp')");
        Ejecutar("INSERT INTO pagos (nu_factura, tipo, id_usuario, cedula, clave) VALUES (7, 1, 15, 'fk', 'kf'), "
                 "(7, 1, 15, 'pk', 'kp')");
        auto w = abrir();
        reiniciar(*w, trabajo);
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        const auto porClase = [](const QString &tabla) {
            QString r;
            for (const char *c : {"F", "P", "N", "C", "D"})
                r += Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE cod_producto = ?").arg(tabla),
                               {QLatin1String(c)})
                            .entero("n")
                        > 0
                    ? QLatin1String(c)
                    : QStringLiteral("-");
            return r;
        };
        const auto letras = [](const QString &tabla, const QStringList &todas) {
            QString r;
            for (const QString &c : todas)
                r += Consultar(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE cedula = ?").arg(tabla), {c}).entero("n") > 0
                    ? c
                    : QStringLiteral("-");
            return r;
        };
        const auto origen = [](int n) {
            const Recordset r = Consultar("SELECT origen FROM facturas WHERE nu_factura = ?", {n});
            return r.eof() ? QStringLiteral("0") : QString::number(r.entero("origen"));
        };
        QString fiscales;
        for (const char *c : {"f", "p"})
            fiscales +=
                contar("SELECT COUNT(*) AS n FROM fiscal_pendientes WHERE clave = ? AND estado = 0", {QLatin1String(c)}) > 0
                ? QLatin1String(c)
                : QLatin1String("-");
        QString conClave;
        for (const char *c : {"fk", "pk"})
            conClave += contar("SELECT COUNT(*) AS n FROM pagos WHERE cedula = ?", {QLatin1String(c)}) > 0 ? QLatin1String(c, 1)
                                                                                                           : QLatin1String("-");
        QCOMPARE(QStringLiteral("V %1 | VP %2 | P %3 | A %4 | origen %5 %6 %7 | fiscal %8 | K %9")
                     .arg(porClase("ventas"), porClase("ventas_productos"), letras("pagos", {"f", "p", "n", "r"}),
                          letras("pagos_abonos", {"n", "c"}), origen(1), origen(2), origen(3), fiscales, conClave),
                 quedan);
    }

    // "Reiniciar Facturas" killed at its worst moments: before it commits the old invoices and their
    // counter stand whole; after it they are gone together, never the invoices gone with the counter
    // still at 802. Nothing is left behind for the next job.
    void reinicioInterrumpido_data()
    {
        QTest::addColumn<QString>("momento");
        QTest::addColumn<int>("luego"); // the job run next
        QTest::newRow("antes de confirmar, luego los gastos") << "construidas" << 27;
        QTest::newRow("confirmado, luego el mismo trabajo") << "cambiadas" << 2;
    }
    void reinicioInterrumpido()
    {
        QFETCH(QString, momento);
        QFETCH(int, luego);
        diezDocumentos();
        Ejecutar("UPDATE nu_factura SET numero = 802");
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--terminal"), momento, QStringLiteral("2")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 9);
        // The dead terminal's lock goes when the server has noticed its connection closed, which a
        // loaded machine can leave for a moment after the process is gone.
        QTRY_COMPARE_WITH_TIMEOUT(contar("SELECT IS_FREE_LOCK(CONCAT(DATABASE(), '.', ?)) AS n", {esquema::kBloqueoCambio}), 1,
                                  10000);
        const bool cambiadas = momento == u"cambiadas";
        QCOMPARE(filas("facturas"), cambiadas ? 0 : 10);
        QCOMPARE(filas("nu_factura"), cambiadas ? 0 : 2);
        QCOMPARE(contar("SELECT COALESCE(MAX(numero), 0) AS n FROM nu_factura"), cambiadas ? 0 : 802);

        auto w = abrir();
        reiniciar(*w, luego);
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(filas("facturas"), cambiadas || luego == 2 ? 0 : 10);
        QCOMPARE(filas("nu_factura"), cambiadas || luego == 2 ? 0 : 2);
        Ejecutar("INSERT INTO nu_factura (numero, id_usuario) VALUES (0, 13)");
    }

    // The upgrade drops what an older version's interrupted reset left, and leaves alone the tables of a
    // job at work on another terminal.
    void reinicioEnCursoNoSeLimpia()
    {
        soporte::comoPropietario("CREATE TABLE tq_nuevo_prueba (id int)");
        const auto luego = qScopeGuard([] { soporte::comoPropietario("DROP TABLE IF EXISTS tq_nuevo_prueba"); });
        {
            BloqueoServidor otro(esquema::kBloqueoCambio, QString::fromLatin1(conexiones::cnLocal2), 0);
            QVERIFY(esquema::terminarCambiosInterrumpidos().isEmpty());
            QCOMPARE(restosDeReinicio(), 1);
        }
        QCOMPARE(esquema::terminarCambiosInterrumpidos(), QStringList{"tq_nuevo_prueba"});
        QCOMPARE(restosDeReinicio(), 0);
    }

    // The code is compared exactly; a wrong one changes nothing.
    void codigoErrado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("minúsculas") << "rst9017";
        QTest::newRow("blanco delante") << " RST9017";
        QTest::newRow("vacío") << "";
        QTest::newRow("el que trae el sistema") << "KWH284";
    }
    void codigoErrado()
    {
        QFETCH(QString, codigo);
        Ejecutar("INSERT INTO clientes (nombre) VALUES ('X')");
        const qint64 n = filas("clientes");
        auto w = abrir();
        reiniciar(*w, 12, codigo);
        QCOMPARE(guion.ultima().texto, QString("No se pudo hacer el cambio"));
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QCOMPARE(filas("clientes"), n);
    }

    // A job only touches the configured database: another one with the same tables keeps its rows.
    void otraBaseIntacta()
    {
        const QString otra = soporte::nombreBase() + QStringLiteral("_otra");
        soporte::comoPropietario(QStringLiteral("CREATE DATABASE `%1`").arg(otra));
        soporte::comoPropietario(QStringLiteral("CREATE TABLE `%1`.facturas LIKE facturas").arg(otra));
        soporte::comoPropietario(QStringLiteral("INSERT INTO `%1`.facturas (nu_factura) VALUES (1)").arg(otra));
        auto w = abrir();
        reiniciar(*w, 2);
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(soporte::comoPropietario(QStringLiteral("SELECT COUNT(*) AS n FROM `%1`.facturas").arg(otra)).entero("n"), 1);
        soporte::comoPropietario(QStringLiteral("DROP DATABASE `%1`").arg(otra));
    }

    // A table in use elsewhere makes the job give up after a short wait with every table as it was.
    void tablaEnUso()
    {
        soporte::vaciar({"libro_ventas", "ventas", "ventasmesas"});
        Ejecutar("INSERT INTO ventas (cod_producto) VALUES ('X')");
        Ejecutar("INSERT INTO libro_ventas (nu_control) VALUES ('1')");
        auto w = abrir();
        {
            Transaccion otra(QString::fromLatin1(conexiones::cnLocal2));
            EjecutarAux("SELECT * FROM ventas FOR UPDATE");
            QElapsedTimer reloj;
            reloj.start();
            reiniciar(*w, 5);
            QVERIFY(reloj.elapsed() < 10000);
            QCOMPARE(guion.ultima().icono, Icono::Error);
            QVERIFY(guion.ultima().texto.contains(QString::fromUtf8("no se cambió nada")));
        }
        QCOMPARE(filas("ventas"), 1);
        QCOMPARE(filas("libro_ventas"), 1);
        QCOMPARE(contar("SELECT COUNT(*) AS n FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                        "AND TABLE_NAME LIKE 'tq\\_%'"),
                 0);
        reiniciar(*w, 5);
        QCOMPARE(guion.ultima().icono, Icono::Informacion);
        QCOMPARE(filas("ventas"), 0);
    }

    // ---- template exchange ----

    void tiposDeNegocio()
    {
        auto w = abrir();
        // wrong code: nothing, not even a word
        guion.escribir("qtv47k");
        w->Command32->click();
        QCOMPARE(guion.llamadas().size(), 1);
        // Cancel on the name adds nothing
        guion.escribir(soporte::kCodigoSubida);
        guion.cancelar();
        w->Command32->click();
        QCOMPARE(filasRemotas("SELECT COUNT(*) AS n FROM tiponegocio"), 0);
        for (const char *tipo : {"Panaderia", "Bodega", "Borrar"}) {
            guion.escribir(soporte::kCodigoSubida);
            guion.escribir(tipo);
            w->Command32->click();
            QCOMPARE(guion.ultima().texto, QString("Tipo de negocio agregado con exito"));
        }
        enfocar(w->Combo5);
        w->Combo5->setEditText("Borrar");
        guion.escribir(soporte::kCodigoSubida);
        w->Command36->click();
        QCOMPARE(filasRemotas("SELECT COUNT(*) AS n FROM tiponegocio"), 2);
        QCOMPARE(filasRemotas("SELECT COUNT(*) AS n FROM tiponegocio WHERE tipo = 'Borrar'"), 0);
    }

    // Every list of the window keeps a row picked with the mouse: the users of the counters, the
    // business types (emptied when entered, not when their popup closes), the remote and local families.
    void listasElegidasConElRaton()
    {
        catalogoLocal();
        configurar("variasimpresoras", 1);
        EjecutarRemoto("INSERT INTO tiponegocio (tipo) VALUES ('Heladeria')");
        EjecutarRemoto("INSERT INTO categoria (categoria, id_tn) VALUES ('Dulces', 0)");
        auto w = abrir();
        const std::pair<QComboBox *, QString> picks[] = {{w->Combo1, "caja1"},
                                                         {w->Combo3, "caja2"},
                                                         {w->Combo5, "Heladeria"},
                                                         {w->Combo6, "Dulces"},
                                                         {w->combo_categoria, "D'Ana"}};
        for (const auto &[lista, texto] : picks) {
            QCOMPARE(soporte::elegirConRaton(lista, texto), texto);
            QCOMPARE(lista->currentText(), texto);
        }
        EjecutarRemoto("DELETE FROM tiponegocio WHERE tipo = 'Heladeria'");
        EjecutarRemoto("DELETE FROM categoria WHERE categoria = 'Dulces'");
        configurar("variasimpresoras", 0);
    }

    void subidaYDescarga()
    {
        catalogoLocal();
        auto w = abrir();
        // no such type: said, and nothing sent
        subir(*w, w->Command35, "Ferreteria");
        QCOMPARE(guion.ultima().texto, QString("Debe seleccionar un tipo de negocio"));
        // twice each: a template holds each family and product once
        for (int i = 0; i < 2; ++i) {
            subir(*w, w->Command35, "Panaderia");
            QCOMPARE(guion.ultima().texto, QString::fromUtf8("Familias actualizadas con éxito"));
            subir(*w, w->Command33, "Panaderia");
            QCOMPARE(guion.ultima().texto, QString::fromUtf8("Productos actualizados con éxito"));
        }
        subir(*w, w->Command35, "Bodega");
        const QVariant panaderia = ConsultarRemoto("SELECT id_tn FROM tiponegocio WHERE tipo = 'Panaderia'").valor("id_tn");
        QCOMPARE(filasRemotas("SELECT COUNT(*) AS n FROM categoria WHERE id_tn = ?", {panaderia}), 2);
        QCOMPARE(filasRemotas("SELECT COUNT(*) AS n FROM categoria"), 4);
        QCOMPARE(filasRemotas("SELECT COUNT(*) AS n FROM productos WHERE id_tn = ?", {panaderia}), 3);
        QCOMPARE(filasRemotas("SELECT COUNT(*) AS n FROM productos_compuestos WHERE id_tn = ?", {panaderia}), 2);
        const Recordset p1 = ConsultarRemoto("SELECT * FROM productos WHERE cod_producto = 'P1'");
        QCOMPARE(p1.valor("foto").toByteArray(), foto(20 * 1024, 7));
        QCOMPARE(p1.texto("nombre_producto"), QString("Jugo D'Ana"));
        QCOMPARE(p1.numero("precio"), 12.5);

        // one family's products under the chosen type
        w->Combo6->setEditText("D'Ana");
        subir(*w, w->Command34, "Bodega");
        QCOMPARE(guion.ultima().texto, QString::fromUtf8("Productos actualizados con éxito"));
        const QVariant bodega = ConsultarRemoto("SELECT id_tn FROM tiponegocio WHERE tipo = 'Bodega'").valor("id_tn");
        QCOMPARE(filasRemotas("SELECT COUNT(*) AS n FROM productos WHERE id_tn = ?", {bodega}), 1);
        w->Combo6->setEditText("Nada");
        subir(*w, w->Command34, "Bodega");
        QCOMPARE(guion.ultima().texto, QString("Debe seleccionar una familia"));

        // down into an empty catalogue
        soporte::vaciar({"productos", "categoria", "productos_compuestos"});
        w->Combo5->setEditText("Panaderia");
        w->Command22->click();
        QCOMPARE(guion.ultima().texto, QString::fromUtf8("Familias actualizadas con éxito"));
        w->Command24->click();
        QCOMPARE(guion.ultima().texto, QString::fromUtf8("Productos actualizados con éxito"));
        QCOMPARE(Consultar("SELECT categoria FROM categoria WHERE cod_categoria = 2").texto("categoria"), QString("D'Ana"));
        const Recordset l1 = Consultar("SELECT * FROM productos WHERE cod_producto = 'P1'");
        QCOMPARE(l1.valor("foto").toByteArray(), foto(20 * 1024, 7));
        QCOMPARE(l1.numero("precio"), 12.5);
        QCOMPARE(l1.numero("cantidad_min"), 3.0);
        QCOMPARE(filas("productos_compuestos"), 2);

        // a second download meets codes already there: nothing of it is written, and it is said
        guion.limpiar();
        w->Command24->click();
        QCOMPARE(guion.ultima().icono, Icono::Error);
        QCOMPARE(filas("productos"), 3);
        QCOMPARE(filas("productos_compuestos"), 2);

        // the products of one family, found under the chosen type
        enfocar(w->combo_categoria);
        QVERIFY(w->combo_categoria->findText("D'Ana") >= 0);
        w->combo_categoria->setEditText("D'Ana");
        // not while one of them is on an open sale or served on an open table: that line would never be billed
        for (const char *linea : {"INSERT INTO ventasmesas (cedula, cod_producto, cantidad, id_usuario, nu_factura, precio, "
                                  "subtotal, id_sala) SELECT '', cod_producto, 1, '14', 3, 5, 5, 1 FROM productos "
                                  "WHERE cod_categoria = 2 LIMIT 1",
                                  "INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, "
                                  "subtotal, sesion) SELECT '', cod_producto, 1, '14', 0, 5, 5, 1 FROM productos "
                                  "WHERE cod_categoria = 2 LIMIT 1"}) {
            Ejecutar(linea);
            guion.limpiar();
            guion.responder(true);
            w->Command25->click();
            QCOMPARE(guion.ultima().texto,
                     QString("No se borraron los productos: hay productos de esta familia en una venta o "
                             "una mesa abierta. Termine la venta o cobre la mesa, o quite esos productos "
                             "primero."));
            QCOMPARE(filas("productos"), 3);
            Ejecutar("DELETE FROM ventasmesas");
            Ejecutar("DELETE FROM temp_venta");
        }
        guion.responder(true);
        w->Command25->click();
        QCOMPARE(filas("productos"), 2);
        QCOMPARE(filas("categoria"), 2);
        w->Combo5->setEditText("Bodega");
        w->Command23->click();
        QCOMPARE(guion.ultima().texto, QString::fromUtf8("Productos actualizados con éxito"));
        QCOMPARE(Consultar("SELECT cod_categoria FROM productos WHERE cod_producto = 'P2'").entero("cod_categoria"), 2);
    }

    // With the remote server out of reach, refusing or silent, the window still opens soon with every
    // local value; only the exchange fails, and says so.
    void remotoInaccesible_data()
    {
        QTest::addColumn<bool>("mudo");
        QTest::newRow("rechaza") << false;
        QTest::newRow("no responde") << true;
    }
    void remotoInaccesible()
    {
        QFETCH(bool, mudo);
        QTcpServer servidor; // accepts connections and never says a word
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        const QByteArray puerto = qgetenv("TARVQUEN_PUERTO_REMOTO");
        qputenv("TARVQUEN_PUERTO_REMOTO", mudo ? QByteArray::number(servidor.serverPort()) : QByteArray("1"));
        const auto restaurar = qScopeGuard([&] { qputenv("TARVQUEN_PUERTO_REMOTO", puerto); });
        configurar("id_maquinafiscal", "R1");
        QElapsedTimer reloj;
        reloj.start();
        auto w = abrir();
        QVERIFY(reloj.elapsed() < 15000);
        QCOMPARE(w->Text_Datos[2]->text(), QString("R1"));
        QVERIFY(w->Command4->isEnabled());
        w->Combo5->setEditText("Panaderia");
        w->Command22->click();
        QCOMPARE(guion.ultima().icono, Icono::Error);
    }
};

TQ_TEST_MAIN_TERMINAL(PruebaMantenimiento, terminal)
#include "test_mantenimiento.moc"
