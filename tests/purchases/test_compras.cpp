#include "core/aplicacion.h"
#include "core/codigos.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "documentos/existencias.h"
#include "documentos/transacciones.h"
#include "purchases/Form_FCompras.h"
#include "purchases/compras.h"
#include "support/bd_pruebas.h"
#include "support/carrera.h"
#include "support/editor_prueba.h"
#include "support/guion_dialogos.h"
#include "support/ventanas_prueba.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <memory>

using B = EditorRegistros::Boton;
using soporte::escribir;
using soporte::pulsar;

// The purchase window driven as a user: lines typed and totalled, units added and taken, the purchase
// stored whole with its stock and costs, its checks, and two terminals at once.
namespace {
const QDate kHoy(2024, 5, 20);

qint64 entero(const QString &sql, const QVariantList &valores = {}) { return Consultar(sql, valores).entero("n"); }
double numero(const QString &sql, const QVariantList &valores = {}) { return Consultar(sql, valores).numero("n"); }

// What a racing terminal does: `n` purchases, or `n` sales of one unit, on its own connections.
int correr(const QStringList &a)
{
    const QString &modo = a.at(0);
    const int n = a.at(1).toInt();
    compras::Cabecera c;
    c.codProveedor = QStringLiteral("PA");
    c.fecha = kHoy;
    c.fechaVencimiento = kHoy;
    c.idCondicion = 1;
    if (modo == u"misma") {
        // both terminals try the same invoices of one supplier
        for (int i = 0; i < n; ++i) {
            c.nuFactura = QStringLiteral("R-%1").arg(i);
            compras::Guardar(c, compras::Catalogo::Productos, 16);
        }
    } else if (modo == u"compra") {
        // two units of P1 on each purchase
        for (int i = 0; i < n; ++i) {
            compras::AgregarLinea({QString(), QStringLiteral("PA"), QStringLiteral("P1"), QStringLiteral("HARINA"), 10, 2,
                                   QStringLiteral("NO")});
            c.nuFactura = QStringLiteral("C-%1").arg(i);
            if (compras::Guardar(c, compras::Catalogo::Productos, 16) != compras::Resultado::Guardada)
                return 4;
        }
    } else if (modo == u"venta") {
        // one unit of P1 taken by each sale's stock move
        for (int i = 0; i < n; ++i)
            transacciones::ConReintentos([] {
                Transaccion t;
                existencias::Mover({{QStringLiteral("P1"), 1, 0, false}}, existencias::Sentido::Salida);
                t.confirmar();
                return 0;
            });
    } else {
        return 6;
    }
    return 0;
}

int terminal(const QStringList &argumentos)
{
    try {
        AbrirConexion();
        AbrirConexion2();
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 2;
    }
    struct Cierre {
        ~Cierre() { conexiones::cerrarTodas(); }
    } cierre;
    if (!soporte::esperarSalida())
        return 3;
    try {
        return correr(argumentos);
    } catch (const ErrorBD &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensaje()));
        return 5;
    }
}
} // namespace

class PruebaCompras : public QObject
{
    Q_OBJECT

    GuionDialogos guion;

    static std::unique_ptr<Form_FCompras> abrir() { return soporte::abrirEditor<Form_FCompras>(); }

    // A new purchase with its header typed.
    static void cabecera(Form_FCompras &w, const QString &factura, const QString &proveedor)
    {
        pulsar(w, B::Nuevo);
        escribir(w.Text_datos[0], factura);
        w.Combo1->setEditText(proveedor);
    }
    // One line typed as a user does: code and Enter, cost, quantity, exempt flag, "Procesar".
    static void linea(Form_FCompras &w, const QString &codigo, const QString &costo, const QString &cantidad,
                      const QString &exento)
    {
        escribir(w.Text_codigo, codigo);
        QTest::keyClick(w.Text_codigo, Qt::Key_Return);
        escribir(w.Text_Precio, costo);
        escribir(w.Text_cantidad, cantidad);
        w.Combo_exento->setCurrentText(exento);
        QTest::mouseClick(w.Boton_Procesar, Qt::LeftButton);
    }
    static QStringList totales(const Form_FCompras &w)
    {
        return {w.label_subtotal->text(), w.Label_iva->text(), w.Label_total->text()};
    }
    // Clicks the given column of the line grid's row of this line.
    static void elegirLinea(Form_FCompras &w, qint64 id, int columna)
    {
        auto *m = w.DataGrid1->model();
        for (int f = 0; f < m->rowCount(); ++f) {
            if (m->index(f, 0).data().toLongLong() == id) {
                const QRect r = w.DataGrid1->visualRect(m->index(f, columna));
                QTest::mouseClick(w.DataGrid1->viewport(), Qt::LeftButton, {}, r.center());
                return;
            }
        }
        QFAIL("la línea no está en la lista");
    }

private Q_SLOTS:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        reloj::fijar(QDateTime(kHoy, QTime(10, 0)));
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }
    void init()
    {
        soporte::vaciar({"productos", "productos_fabrica", "proveedores", "compras", "compras_productos", "temp_compras"});
        Ejecutar("UPDATE configuracion SET por_iva = 16");
        Ejecutar("INSERT INTO proveedores (cod_proveedor, nombre_proveedor, rif) VALUES "
                 "('PA', 'PROVEEDOR A', 'J-1'), ('PB', 'PROVEEDOR B', 'J-2')");
        Ejecutar("INSERT INTO productos (cod_producto, nombre_producto, descripcion, exento, precio, costo, cantidad, "
                 "id_tipoproducto, cod_tipounidad, garantia, foto) VALUES "
                 "('P1', 'HARINA', 'HARINA DE MAIZ', 'NO', 20, 8, 100, 1, 0, '', ''), "
                 "('P2', 'ARROZ', 'ARROZ BLANCO', 'SI', 15, 5, 50, 3, 0, '', '')");
        Ejecutar("INSERT INTO productos_fabrica (cod_productof, nombre, descripcion, costo, cantidad) VALUES "
                 "('M1', 'LEVADURA', 'LEVADURA SECA', 3, 10)");
        reiniciarSesion();
        sesion().NivelUsuario = codigos::nivel::Administrador;
        guion.limpiar();
    }
    void cleanup() { soporte::cerrarVentanas(); }

    // ---- lines and totals

    void totalizar_data()
    {
        QTest::addColumn<QStringList>("lineas"); // code, cost, quantity, exempt; four at a time
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("gravada y exenta") << QStringList{"P1", "10", "10", "NO", "P2", "50", "1", "SI"}
                                          << QStringList{"$150,00", "$16,00", "$166,00"};
        QTest::newRow("sin líneas") << QStringList{} << QStringList{"$0,00", "$0,00", "$0,00"};
        QTest::newRow("solo exentas") << QStringList{"P1", "12,5", "2", "SI"} << QStringList{"$25,00", "$0,00", "$25,00"};
    }
    void totalizar()
    {
        QFETCH(QStringList, lineas);
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        for (int i = 0; i < lineas.size(); i += 4)
            linea(*w, lineas[i], lineas[i + 1], lineas[i + 2], lineas[i + 3]);
        QCOMPARE(guion.llamadas().size(), 0);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), lineas.size() / 4);
        QTEST(totales(*w), "esperado");
    }

    // A code found fills the line with quantity 1 and "NO"; a code not found empties it.
    void buscarCodigo()
    {
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        escribir(w->Text_codigo, "P1");
        QTest::keyClick(w->Text_codigo, Qt::Key_Return);
        QCOMPARE(w->Text_Producto->text(), QStringLiteral("HARINA"));
        QCOMPARE(w->Text_Precio->text(), QStringLiteral("8"));
        QCOMPARE(w->Text_cantidad->text(), QStringLiteral("1"));
        QCOMPARE(w->Combo_exento->currentText(), QStringLiteral("NO"));
        QVERIFY(w->Boton_Procesar->isEnabled());
        // a raw material's code among final products is no item
        escribir(w->Text_codigo, "M1");
        QTest::keyClick(w->Text_codigo, Qt::Key_Return);
        QVERIFY(w->Text_Producto->text().isEmpty());
        QVERIFY(w->Text_Precio->text().isEmpty());
        w->Combo2->setCurrentText(compras::kMateriaPrima);
        QTest::keyClick(w->Text_codigo, Qt::Key_Return);
        QCOMPARE(w->Text_Producto->text(), QStringLiteral("LEVADURA"));
        // the word search lists the same catalogue, and a pick hands its code to the code box
        w->Text_codigo->clear();
        QTest::keyClicks(w->Text2, "seca");
        QCOMPARE(w->DataGrid2->model()->rowCount(), 1);
        const QRect r = w->DataGrid2->visualRect(w->DataGrid2->model()->index(0, 1));
        QTest::mouseClick(w->DataGrid2->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(w->Text_codigo->text(), QStringLiteral("M1"));
    }

    // "Procesar" refuses what would store a wrong line, and says why.
    void procesarRechaza_data()
    {
        QTest::addColumn<QString>("costo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin costo antes que sin proveedor") << "" << "1" << "" << Form_FCompras::kSinCosto;
        QTest::newRow("costo que no es número") << "diez" << "1" << "PROVEEDOR A" << Form_FCompras::kSinCosto;
        QTest::newRow("cantidad con fracción") << "10" << "2,5" << "PROVEEDOR A" << Form_FCompras::kCantidadEntera;
        QTest::newRow("sin proveedor") << "10" << "1" << "" << Form_FCompras::kSinProveedor;
    }
    void procesarRechaza()
    {
        QFETCH(QString, costo);
        QFETCH(QString, cantidad);
        QFETCH(QString, proveedor);
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", proveedor);
        linea(*w, "P1", costo, cantidad, "NO");
        QFETCH(QString, mensaje);
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 0);
        QCOMPARE(w->Text_Producto->text(), QStringLiteral("HARINA"));
    }

    void unidades_data()
    {
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<bool>("sumar");
        QTest::addColumn<int>("columna"); // -1: nothing picked
        QTest::addColumn<int>("queda");   // -1: the line is gone
        QTest::addColumn<double>("subtotal");
        QTest::newRow("3 menos uno") << 3 << false << 1 << 2 << 20.0;
        QTest::newRow("1 menos uno borra la línea") << 1 << false << 1 << -1 << 0.0;
        QTest::newRow("2 más uno") << 2 << true << 1 << 3 << 30.0;
        QTest::newRow("nada elegido") << 2 << true << -1 << 2 << 20.0;
        QTest::newRow("elegida por la celda del precio") << 3 << false << 2 << 2 << 20.0;
    }
    void unidades()
    {
        QFETCH(int, cantidad);
        QFETCH(bool, sumar);
        QFETCH(int, columna);
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        linea(*w, "P2", "7", "1", "SI"); // another line, whose id the price cell's text could be taken for
        linea(*w, "P1", "10", QString::number(cantidad), "NO");
        const qint64 id = entero("SELECT MAX(id_tc) AS n FROM temp_compras");
        if (columna >= 0)
            elegirLinea(*w, id, columna);
        QTest::mouseClick(sumar ? w->BtnSumarProducto : w->BtnEliminarProducto, Qt::LeftButton);
        const Recordset r = Consultar("SELECT cantidad, subtotal FROM temp_compras WHERE id_tc = ?", {id});
        QFETCH(int, queda);
        if (queda < 0) {
            QVERIFY(r.eof());
        } else {
            QCOMPARE(r.entero("cantidad"), queda);
            QTEST(r.numero("subtotal"), "subtotal");
        }
        QCOMPARE(entero("SELECT cantidad AS n FROM temp_compras WHERE cod_producto = 'P2'"), 1);
    }

    // ---- saving

    void guardar_data()
    {
        QTest::addColumn<QString>("inventario");
        QTest::newRow("productos") << compras::kProductoFinal;
        QTest::newRow("materia prima") << compras::kMateriaPrima;
    }
    void guardar()
    {
        QFETCH(QString, inventario);
        const bool materia = inventario == compras::kMateriaPrima;
        const QString a = materia ? "M1" : "P1";
        auto w = abrir();
        QVERIFY(w);
        w->Combo2->setCurrentText(inventario);
        cabecera(*w, " F-1 ", "PROVEEDOR A");
        escribir(w->Text_datos[1], "0001234");
        escribir(w->Text_datos[4], "lote");
        w->DTPicker1->setDate(QDate(2024, 5, 2));
        linea(*w, a, "10", "3", "NO");
        linea(*w, a, "12", "2", "NO");
        // an exempt line of another item, written to the same catalogue
        w->Combo2->setCurrentText(compras::kProductoFinal);
        linea(*w, "P2", "50", "1", "SI");
        w->Combo2->setCurrentText(inventario);
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{textosEditor::Guardado});

        const Recordset c = Consultar("SELECT * FROM compras");
        QCOMPARE(c.RecordCount(), 1);
        QCOMPARE(c.texto("nu_factura"), QStringLiteral("F-1"));
        QCOMPARE(c.texto("nu_controli"), QStringLiteral("F-1-PA"));
        QCOMPARE(c.texto("fecha").left(10), QStringLiteral("2024-05-02"));
        QCOMPARE(c.numero("subtotal"), 104.0);
        QCOMPARE(c.numero("iva"), 8.64);
        QCOMPARE(c.numero("total"), 112.64);
        QCOMPARE(c.numero("base_imponible"), 54.0);
        QCOMPARE(c.numero("alicuota"), 16.0);
        QCOMPARE(c.entero("id_condicion"), 1);
        QCOMPARE(c.entero("nu_control"), 1234);
        QCOMPARE(c.entero("nu_lote"), 0);
        const Recordset l = Consultar("SELECT cod_producto, exento, tipo_inventario, nu_controli FROM compras_productos "
                                      "ORDER BY id_cp");
        QCOMPARE(l.RecordCount(), 3);
        QCOMPARE(l.valorEn(0, "exento").toInt(), 0);
        QCOMPARE(l.valorEn(2, "exento").toInt(), 1);
        QCOMPARE(l.valorEn(0, "tipo_inventario").toInt(), materia ? 0 : 1);
        QCOMPARE(l.valorEn(2, "nu_controli").toString(), QStringLiteral("F-1-PA"));
        // the stock raised by both lines, at the last line's cost, in the chosen catalogue only
        if (materia) {
            QCOMPARE(numero("SELECT cantidad AS n FROM productos_fabrica WHERE cod_productof = 'M1'"), 15.0);
            QCOMPARE(numero("SELECT costo AS n FROM productos_fabrica WHERE cod_productof = 'M1'"), 12.0);
            QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P2'"), 50.0);
        } else {
            QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 105.0);
            QCOMPARE(numero("SELECT costo AS n FROM productos WHERE cod_producto = 'P1'"), 12.0);
            // a composite's own stock is raised too
            QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P2'"), 51.0);
        }
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 0);
        QVERIFY(w->Text_datos[0]->text().isEmpty());
        QVERIFY(!w->boton(B::Guardar)->isEnabled());
        QCOMPARE(totales(*w), (QStringList{"$0,00", "$0,00", "$0,00"}));
    }

    // The figures of a purchase of 100 taxed and 50 exempt at 16 %.
    void guardarCifras()
    {
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        linea(*w, "P1", "10", "10", "NO");
        linea(*w, "P2", "50", "1", "SI");
        pulsar(*w, B::Guardar);
        const Recordset c = Consultar("SELECT subtotal, iva, total, base_imponible, alicuota FROM compras");
        QCOMPARE(c.numero("subtotal"), 150.0);
        QCOMPARE(c.numero("iva"), 16.0);
        QCOMPARE(c.numero("total"), 166.0);
        QCOMPARE(c.numero("base_imponible"), 100.0);
        QCOMPARE(c.numero("alicuota"), 16.0);
    }

    // The checks, in the order they are made; nothing is stored and the lines wait.
    void comprobaciones_data()
    {
        QTest::addColumn<QString>("inventario");
        QTest::addColumn<QString>("condicion");
        QTest::addColumn<QString>("proveedor");
        QTest::addColumn<QString>("factura");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        const QString g = Form_FCompras::kTituloGuardar;
        QTest::newRow("todo vacío: el inventario") << "" << "" << "" << "" << Form_FCompras::kSinInventario << g;
        QTest::newRow("la condición") << "Producto Final" << "" << "" << "" << Form_FCompras::kSinCondicion << g;
        QTest::newRow("el proveedor") << "Producto Final" << "CONTADO" << "" << "" << Form_FCompras::kSinProveedorGuardar << g;
        QTest::newRow("un proveedor que no existe")
            << "Producto Final" << "CONTADO" << "NADIE" << "F-1" << Form_FCompras::kSinProveedorGuardar << g;
        QTest::newRow("una condición que no existe")
            << "Producto Final" << "ALGUNA" << "PROVEEDOR A" << "F-1" << Form_FCompras::kSinCondicion << g;
        QTest::newRow("sin número de factura")
            << "Producto Final" << "CONTADO" << "PROVEEDOR A" << "" << textosEditor::Requeridos << textosEditor::TituloRequeridos;
    }
    void comprobaciones()
    {
        QFETCH(QString, inventario);
        QFETCH(QString, condicion);
        QFETCH(QString, proveedor);
        QFETCH(QString, factura);
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, factura, "PROVEEDOR A");
        linea(*w, "P1", "10", "1", "NO");
        w->Combo2->setCurrentIndex(w->Combo2->findText(inventario));
        w->Combo_condicion->setEditText(condicion);
        w->Combo1->setEditText(proveedor);
        guion.limpiar();
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.llamadas().size(), 1);
        QTEST(guion.ultima().texto, "mensaje");
        QTEST(guion.ultima().titulo, "titulo");
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 0);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 1);
        QVERIFY(w->boton(B::Guardar)->isEnabled());
    }

    // One supplier's invoice once; the same number of another supplier is another purchase.
    void duplicada()
    {
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-9", "PROVEEDOR A");
        linea(*w, "P1", "10", "1", "NO");
        pulsar(*w, B::Guardar);
        cabecera(*w, "F-9", "PROVEEDOR A");
        linea(*w, "P1", "10", "1", "NO");
        guion.limpiar();
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{Form_FCompras::kDuplicada});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 1);
        w->Combo1->setEditText("PROVEEDOR B");
        guion.limpiar();
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{textosEditor::Guardado});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras WHERE nu_factura = 'F-9'"), 2);
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 102.0);
    }

    // A statement failing half-way leaves no purchase and no stock change, and the lines to try again.
    void falloAMitad()
    {
        Ejecutar("CREATE TRIGGER falla_compra BEFORE UPDATE ON productos FOR EACH ROW "
                 "BEGIN IF NEW.cod_producto = 'P2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END");
        auto w = abrir();
        QVERIFY(w);
        cabecera(*w, "F-1", "PROVEEDOR A");
        linea(*w, "P1", "10", "3", "NO");
        linea(*w, "P2", "10", "1", "NO");
        pulsar(*w, B::Guardar);
        Ejecutar("DROP TRIGGER falla_compra");
        QCOMPARE(guion.ultima().texto, textosEditor::FalloGuardar);
        QCOMPARE(guion.ultima().titulo, textosEditor::TituloInformacion);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), 0);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras_productos"), 0);
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 100.0);
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 2);
        QCOMPARE(w->Text_datos[0]->text(), QStringLiteral("F-1"));
        QVERIFY(w->boton(B::Guardar)->isEnabled());
        // pressed again once the fault is gone: stored once
        guion.limpiar();
        pulsar(*w, B::Guardar);
        QCOMPARE(guion.textos(), QStringList{textosEditor::Guardado});
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 103.0);
    }

    // While one terminal enters a purchase, another can neither start one nor change the lines.
    void otraTerminal()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("otra"));
            db.setDatabaseName(conexiones::cadenaLocal());
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        }
        const QString otra = QStringLiteral("otra");
        conexiones::ejecutar(otra, "INSERT INTO temp_compras (cod_producto, producto, costo, cantidad, exento, subtotal) "
                                   "VALUES ('P1', 'HARINA', 10, 2, 'NO', 20)", {}, false);
        conexiones::ejecutar(otra, "SELECT GET_LOCK(CONCAT(DATABASE(), '.', ?), 0)", {compras::kBloqueoTrabajo}, false);
        auto w = abrir();
        QVERIFY(w);
        pulsar(*w, B::Nuevo);
        QCOMPARE(guion.textos(), QStringList{Form_FCompras::kOtroUsuario});
        QVERIFY(!w->boton(B::Guardar)->isEnabled());
        QVERIFY(!w->Text_datos[0]->isEnabled());
        QCOMPARE(w->DataGrid1->model()->rowCount(), 1);
        elegirLinea(*w, entero("SELECT MAX(id_tc) AS n FROM temp_compras"), 1);
        QTest::mouseClick(w->BtnSumarProducto, Qt::LeftButton);
        QCOMPARE(entero("SELECT cantidad AS n FROM temp_compras"), 2);
        // once the other terminal is done, this one may start
        conexiones::cerrar(otra);
        guion.limpiar();
        pulsar(*w, B::Nuevo);
        QVERIFY(guion.llamadas().isEmpty());
        QVERIFY(w->tieneTrabajo());
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM temp_compras"), 0);
        pulsar(*w, B::Cancelar);
        QVERIFY(!w->tieneTrabajo());
    }

    // Vendors do not open the purchase window, even by name.
    void vendedor()
    {
        sesion().NivelUsuario = codigos::nivel::Vendedor;
        QVERIFY(!ventanas::mostrar(QStringLiteral("Form_FCompras")));
        QCOMPARE(guion.llamadas().size(), 1);
    }

    // ---- two terminals

    void mismaFacturaEnCarrera()
    {
        constexpr int n = 40;
        soporte::carrera({"misma", QString::number(n)}, {"misma", QString::number(n)});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), n);
        QCOMPARE(entero("SELECT COUNT(DISTINCT nu_factura) AS n FROM compras"), n);
    }

    void comprasYVentasEnCarrera()
    {
        constexpr int n = 60;
        soporte::carrera({"compra", QString::number(n)}, {"venta", QString::number(n)});
        QCOMPARE(entero("SELECT COUNT(*) AS n FROM compras"), n);
        QCOMPARE(numero("SELECT cantidad AS n FROM productos WHERE cod_producto = 'P1'"), 100.0 + 2 * n - n);
    }
};

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && qstrcmp(argv[1], "--carrera") == 0) {
        QCoreApplication app(argc, argv);
        configurarAplicacion();
        return terminal(app.arguments().mid(2));
    }
    QApplication app(argc, argv);
    configurarAplicacion();
    registrarTodasLasVentanas();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    PruebaCompras prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_compras.moc"
