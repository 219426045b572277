#pragma once

// What the shop sales window's tests share: a cashier logged in with an open shift, a fixed clock, a
// small catalogue, and the steps a cashier takes at the counter.
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "sales/Form_venta.h"
#include "conductor_venta.h"
#include "support/bd_pruebas.h"
#include "support/controles_entrada.h"
#include "support/guion_dialogos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace venta_prueba {

// Monday 6 May 2024, noon.
inline QDateTime momento() { return QDateTime(QDate(2024, 5, 6), QTime(12, 0)); }

// caja1, a cashier who issues invoices.
inline void iniciarSesion(const QString &nivel = QStringLiteral("Vendedor"), int tipoDocumento = 1)
{
    reiniciarSesion();
    Sesion &s = sesion();
    s.IdUsuario = QStringLiteral("14");
    s.NombreUsuario = QStringLiteral("caja1");
    s.NivelUsuario = nivel;
    s.TipoDocumentoUsuario = tipoDocumento;
    s.PuedeCobrar = 1;
    s.NombreEmpresa = QStringLiteral("BODEGA LA ESQUINA, C.A.");
    reloj::fijar(momento());
}

// The tables the sales window writes or reads, back to a known state with an open shift.
inline void reiniciarDatos()
{
    soporte::vaciar({QStringLiteral("temp_venta"), QStringLiteral("temp_pagos"), QStringLiteral("productos"),
                     QStringLiteral("promociones"), QStringLiteral("aperturas"), QStringLiteral("categoria"),
                     QStringLiteral("pedidos")});
    Ejecutar(QStringLiteral("UPDATE usuarios SET sesion = 0"));
    Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = 36.53, modo_venta = 1, por_iva = 16, "
                            "mostrardivisa = 0, mostrarmarca = 0, admin_mv = 0, activar_fiscal = 0"));
    Ejecutar(QStringLiteral("INSERT INTO categoria (cod_categoria, categoria) VALUES (1, 'VIVERES'), (2, 'BEBIDAS')"));
    Ejecutar(QStringLiteral("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, fondo, "
                            "id_usuario) VALUES (?, '08:00:00', ?, '08:00:00', 1, 0, 14)"),
             {momento().date(), momento().date()});
}

struct Producto {
    QString codigo;
    QString descripcion;
    double precio = 0;
    QString exento = QStringLiteral("NO");
    int tipo = 1;
    double existencia = 100;
    int categoria = 1;
};
inline void agregarProducto(const Producto &p)
{
    Ejecutar(QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, "
                            "id_tipoproducto, cantidad, cod_categoria, foto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')"),
             {p.codigo, p.descripcion.left(100), p.descripcion, p.precio, p.exento, p.tipo, p.existencia, p.categoria});
}

// The window as the main window opens it, shown and active.
inline Form_venta *abrirVentana()
{
    Form_venta *w = Form_venta::abrirPrimera();
    w->show();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("la ventana de venta no quedó activa");
    return w;
}

inline void cerrarVentanas()
{
    for (Form_venta *w : Form_venta::instancias())
        w->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void teclear(QLineEdit *caja, const QString &texto) { ConductorVenta::teclear(caja, texto); }
inline void enter(QWidget *w) { ConductorVenta::enter(w); }

// The menu item, answered Yes.
inline void activarEscaneoRapido(Form_venta *w, GuionDialogos &guion)
{
    guion.responder(true);
    cajero(w).menu("aer_menu")->trigger();
}

struct Linea {
    QString codigo;
    double cantidad;
    double precio;
    double subtotal;
    int sesion;
};
// Every open-sale line of the user, all windows.
inline QList<Linea> lineas(const QString &usuario = QStringLiteral("14"))
{
    QList<Linea> r;
    for (Recordset rs = Consultar(QStringLiteral("SELECT id_producto, cantidad, precio, subtotal, sesion FROM temp_venta "
                                                 "WHERE id_usuario = ? ORDER BY id_tempventa"),
                                  {usuario});
         !rs.eof(); rs.MoveNext())
        r.append({rs.texto(QStringLiteral("id_producto")), rs.numero(QStringLiteral("cantidad")),
                  rs.numero(QStringLiteral("precio")), rs.numero(QStringLiteral("subtotal")),
                  int(rs.entero(QStringLiteral("sesion")))});
    return r;
}

// The rows a grid lists, by its key column.
inline QList<qint64> listados(QTableView *grid)
{
    QList<qint64> r;
    for (int i = 0; i < grid->model()->rowCount(); ++i)
        r << grid->model()->index(i, 0).data().toLongLong();
    return r;
}

// A row picked as a user picks it: double click on one of its cells other than the number.
inline void elegir(QTableView *grid, qint64 numero)
{
    const int fila = int(listados(grid).indexOf(numero));
    QVERIFY2(fila >= 0, "no listado");
    const QModelIndex celda = grid->model()->index(fila, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celda).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(celda).center());
}
}
