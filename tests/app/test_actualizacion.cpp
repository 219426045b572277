// A shop's database as the last release left it (tests/volcados/d7f6412.sql, written by that release's own
// completion: invoices numbered per user and then shared again, which gave number 22 twice; a credit
// note of 22; a delivery note with a dollar paid at 40; the shipped passwords), upgraded by this one as
// the installation upgrades it, and then used: the schema is a new one's, the old documents are found,
// valued and guarded as new ones, and the shop sells, deletes and recalls on it. A second upgrade
// changes nothing.
#include "core/codigos.h"
#include "core/creacion_bd.h"
#include "core/datos/conexiones.h"
#include "core/esquema/guardia.h"
#include "core/esquema/registro_esquema.h"
#include "core/inicio/ingreso.h"
#include "documentos/completar.h"
#include "documentos/factura_por_cobrar.h"
#include "maintenance/numeros_documento.h"
#include "sales/recuperar_documentos.h"
#include "support/bd_pruebas.h"
#include "support/esquema_servidor.h"
#include "support/guion_dialogos.h"
#include "support/principal.h"

#include <QHash>
#include <QScopeGuard>

namespace {
constexpr int kTasaAntes = 40; // the rate of the day the old documents were written

qint64 entero(const QString &sql, const QVariantList &valores = {})
{
    return Consultar(sql, valores).entero(QStringLiteral("n"));
}

// Every table of the registry, as "columns / keys", by name.
QHash<QString, QString> esquemaEnServidor()
{
    QHash<QString, QString> r;
    for (const auto *lista : {&esquema::tablasDatos(), &esquema::tablasReportes()})
        for (const esquema::DefinicionTabla &t : *lista)
            r.insert(t.nombre,
                     soporte::columnasEnServidor(t.nombre).join(u'|') + QStringLiteral(" / ")
                         + soporte::clavesEnServidor(t.nombre).join(u'|'));
    return r;
}

// caja1's sale of one HARINA (50, 58 with IVA) in cash, as the checkout completes it.
completar::DocumentoCompletado vender()
{
    completar::DatosCompletar d;
    d.idUsuario = QStringLiteral("14");
    d.tipoDocumentoUsuario = codigos::tipoDocumentoUsuario::Facturar;
    d.puedeCobrar = 1;
    d.turno = 1;
    d.fecha = d.fechaNotaCredito = QDate(2024, 5, 7);
    d.letraCedula = QStringLiteral("V");
    d.numeroCedula = QStringLiteral("9");
    d.nombre = QStringLiteral("LUIS");
    LineaVenta l;
    l.id = 1;
    l.codigo = l.producto = l.descripcion = QStringLiteral("P1");
    l.exento = QStringLiteral("NO");
    l.tipo = codigos::tipoProducto::Producto;
    l.cantidad = 1;
    l.precio = 50;
    return completar::GuardarDocumento(d, {}, {l}, {{2, codigos::divisa::Local, 58, {}, 0, {}, {}}}, {});
}

// What the upgrade's steps write: the invoices, what each payment was worth, the returns' invoices, the
// shipped passwords' marks.
QString huella()
{
    return soporte::comoPropietario(
               QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM facturas), '/', "
                              "(SELECT GROUP_CONCAT(monto_local ORDER BY id_pago) FROM pagos), '/', "
                              "(SELECT GROUP_CONCAT(id_factura ORDER BY id) FROM devoluciones), '/', "
                              "(SELECT GROUP_CONCAT(clave_fabrica ORDER BY id_usuario) FROM usuarios)) AS f"))
        .texto(QStringLiteral("f"));
}

numeros_documento::Resultado eliminarFactura(qint64 numero)
{
    return numeros_documento::eliminar({numeros_documento::Documento::Factura, numero, QStringLiteral("14")}).resultado;
}
} // namespace

class TestActualizacion : public QObject
{
    Q_OBJECT

    QHash<QString, QString> m_nueva; // the schema of a new database

private slots:
    void initTestCase()
    {
        soporte::iniciarBaseDatos();
        m_nueva = esquemaEnServidor();
        QString error;
        QVERIFY2(soporte::cargarVolcado(QStringLiteral("d7f6412.sql"), &error), qPrintable(error));
        // what `tarvquen --actualizar-base` runs, as the server's owner
        ActualizarBD();
        AbrirConexion();
        AbrirConexion2();
    }
    void cleanupTestCase() { soporte::terminarBaseDatos(); }

    // Every table with a new database's columns, in its order, and keys; a second upgrade adds nothing.
    void esquemaComoUnaBaseNueva()
    {
        const QHash<QString, QString> ahora = esquemaEnServidor();
        for (auto it = m_nueva.cbegin(); it != m_nueva.cend(); ++it)
            QCOMPARE(ahora.value(it.key()), it.value());
        QVERIFY(esquema::completarIndices(QString::fromLatin1(conexiones::cnEsquema)).isEmpty());
    }

    // The seed users still have the passwords the system ships: they open nothing until changed.
    void clavesDeFabrica()
    {
        QCOMPARE(soporte::comoPropietario(QStringLiteral("SELECT COUNT(*) AS n FROM usuarios WHERE clave_fabrica = 1"))
                     .entero(QStringLiteral("n")),
                 3);
        for (const auto &[login, clave] : {std::pair{"admin", "admin"}, {"caja1", "1234"}, {"caja2", "1234"}})
            QCOMPARE(int(ingreso::comprobar(QString::fromLatin1(login), QString::fromLatin1(clave))),
                     int(ingreso::Resultado::DeFabrica));
    }

    // The credit note of 22 returned V-7's invoice, caja2's 22, not caja1's of the same number.
    void devolucionEnSuFactura()
    {
        QCOMPARE(Consultar(QStringLiteral("SELECT f.cedula FROM devoluciones d JOIN facturas f ON f.id_factura = d.id_factura"))
                     .texto(QStringLiteral("cedula")),
                 QStringLiteral("V-7"));
    }

    // The dollar paid on delivery note 1 was worth 40 when it was taken: recalled at 50, it still counts
    // 40 against the note's 116, and only the note's own line comes back, not the one an earlier note 1
    // left when the last release's reset emptied the notes.
    void pagoEnDivisasDeAntes()
    {
        QCOMPARE(Consultar(QStringLiteral("SELECT monto_local FROM pagos WHERE id_modopago = 5"))
                     .numero(QStringLiteral("monto_local")),
                 double(kTasaAntes));
        Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 50"));
        const std::optional<recuperar::NotaCargada> n = recuperar::CargarNota(1, {QStringLiteral("14"), 1, 0, 0, {}});
        QVERIFY(n);
        QCOMPARE(n->lineas, 1);
        QCOMPARE(n->abonado, double(kTasaAntes));
        Ejecutar(QStringLiteral("DELETE FROM temp_venta"));
        Ejecutar(QStringLiteral("DELETE FROM temp_pagos"));
        Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = ?"), {kTasaAntes});
    }

    // Invoice on credit 1 of caja1, stored by the last release, gets a line from caja2 today; recalled by
    // caja1, both its lines come back and the whole debt is asked.
    void anexoDeOtroUsuario()
    {
        Ejecutar(
            QStringLiteral("INSERT INTO temp_venta (cedula, id_producto, cantidad, id_usuario, nu_factura, precio, subtotal, "
                           "sesion) VALUES ('', 'P1', 1, 15, 1, 50, 50, 7)"));
        factura_por_cobrar::Datos a;
        a.idUsuario = QStringLiteral("15");
        a.lineas = {QStringLiteral("15"), 7, false};
        a.tipoDocumentoUsuario = 1;
        a.turno = 1;
        a.fecha = QDate(2024, 5, 8);
        a.letra = QStringLiteral("V");
        a.numeroCedula = QStringLiteral("10");
        a.anexar = 1;
        QCOMPARE(int(factura_por_cobrar::Guardar(a).resultado), int(factura_por_cobrar::Resultado::Guardada));
        const std::optional<recuperar::FacturaCargada> f = recuperar::CargarFactura(
            recuperar::ModoFactura::PorCobrar, 1, {QStringLiteral("14"), 1, 0, 0, {}}, QDate(2024, 5, 8));
        QVERIFY(f);
        QCOMPARE(f->lineas, 2);
        QCOMPARE(Consultar(QStringLiteral("SELECT GROUP_CONCAT(id_producto ORDER BY id_producto) AS p FROM temp_venta "
                                          "WHERE id_usuario = 14 AND sesion = 1"))
                     .texto(QStringLiteral("p")),
                 QStringLiteral("P1,Q"));
        Ejecutar(QStringLiteral("DELETE FROM temp_venta"));
        Ejecutar(QStringLiteral("DELETE FROM temp_pagos"));
    }

    // The shop sells on the upgraded database (its rows carry the invoice's key), above every number the
    // old counters used; the last invoice deleted twice takes the new one, then the last 22 issued, and
    // the counter never goes below the 22 caja2's invoice still bears: the next sale is 23, not 22 again.
    void venderYEliminarLaUltima()
    {
        GuionDialogos guion;
        const double harina = Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = 'P1'"))
                                  .numero(QStringLiteral("cantidad"));
        const completar::DocumentoCompletado f = vender();
        QCOMPARE(f.numero, 23);
        QCOMPARE(entero(QStringLiteral("SELECT COUNT(*) AS n FROM ventas_productos WHERE nu_factura = 23 AND clave IS NOT NULL")),
                 1);
        QCOMPARE(int(eliminarFactura(23)), int(numeros_documento::Resultado::Eliminado));
        QCOMPARE(int(eliminarFactura(22)), int(numeros_documento::Resultado::Eliminado));
        QCOMPARE(
            Consultar(QStringLiteral("SELECT GROUP_CONCAT(cedula ORDER BY id_factura) AS c FROM facturas WHERE nu_factura = 22"))
                .texto(QStringLiteral("c")),
            QStringLiteral("V-7"));
        QCOMPARE(entero(QStringLiteral("SELECT MIN(numero) AS n FROM nu_factura")), 22);
        // the two HARINA of the deleted invoices are back on the shelf
        QCOMPARE(Consultar(QStringLiteral("SELECT cantidad FROM productos WHERE cod_producto = 'P1'"))
                     .numero(QStringLiteral("cantidad")),
                 harina + 1);
        QCOMPARE(vender().numero, 23);
    }

    // A till still on the last release stores through a session that says no data format (or an older
    // one): each row of its document is refused, and the cashier told to update; this program's sessions
    // store theirs.
    void programaAnteriorNoGuarda_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::newRow("sin formato") << "NULL";
        QTest::newRow("formato anterior") << QString::number(conexiones::kFormatoDatos - 1);
    }
    void programaAnteriorNoGuarda()
    {
        QFETCH(QString, formato);
        const auto restaurar =
            qScopeGuard([] { Ejecutar(QStringLiteral("SET @tq_formato = %1").arg(conexiones::kFormatoDatos)); });
        Ejecutar(QStringLiteral("SET @tq_formato = ") + formato);
        for (const char *sql :
             {"INSERT INTO facturas (nu_factura, fecha, cedula, id_usuario) VALUES (90, '2024-05-07', 'V-1', '14')",
              "INSERT INTO ventas (cod_producto, cantidad, nu_factura, id_tpv, tipo) VALUES ('P1', 1, 90, 1, 1)",
              "INSERT INTO pagos (nu_factura, monto, tipo) VALUES (90, 58, 1)",
              "INSERT INTO notasentrega (numero, fecha, cedula) VALUES (90, '2024-05-07', 'V-1')"}) {
            try {
                Ejecutar(QString::fromLatin1(sql));
                QFAIL(sql);
            } catch (const ErrorBD &e) {
                QVERIFY2(e.mensaje().contains(guardia::kProgramaAnterior), qPrintable(e.mensaje()));
            }
        }
    }

    // The installation runs the upgrade at every start: the second changes no row and no column.
    void segundaActualizacion()
    {
        const QHash<QString, QString> antes = esquemaEnServidor();
        const QString filas = huella();
        ActualizarBD();
        AbrirConexion();
        QCOMPARE(esquemaEnServidor(), antes);
        QCOMPARE(huella(), filas);
    }
};

TQ_TEST_MAIN(TestActualizacion)
#include "test_actualizacion.moc"
