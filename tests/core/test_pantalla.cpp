// Every window of the program on a 1366 x 768 screen: opened as the owner opens it (by the main window's
// item or button when one opens it, so with the bars that item leaves), every visible control, on every
// page of its tabs, lies whole inside the window, a child window inside the main window's work area and
// a top-level window inside the screen. The same holds for the panels the sales windows open over
// themselves on the cashier's or the waiter's actions (the table map, the families, the search list
// with its photos, the keypads, the checkout), each reached through those actions.
#include "core/aplicacion.h"
#include "core/datos/conexiones.h"
#include "core/inicio/MDI_ppal.h"
#include "core/reloj.h"
#include "core/sesion.h"
#include "core/ventanas.h"
#include "app/registro_ventanas.h"
#include "support/bd_pruebas.h"
#include "support/guion_dialogos.h"
#include "support/hallar_control.h"
#include "support/imagen_png.h"
#include "support/teclado.h"
#include "support/ventanas_prueba.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace {
constexpr int kAncho = 1366;
constexpr int kAlto = 768;
// a window manager's title bar over a maximised window, as the owner's desktop draws it
constexpr int kBarraTitulo = 18;

// Items that open no window of their own, or end the program.
const QStringList kNoAbren = {"salir", "ppw", "calc", "bpm", "avmf", "vpmdm", "rpt_menux", "rpt_menuz", "imp_fc"};

// Inside a list or a scrolled page: out of sight until scrolled to, which is what such a view is for.
bool desplazable(QWidget *w, QWidget *ventana)
{
    for (QWidget *p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p && !qobject_cast<QMdiArea *>(area))
            return true;
    }
    return false;
}

QString nombre(QWidget *w)
{
    QStringList camino;
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        camino.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return camino.join(u'/');
}

QString rect(const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// The visible controls of the window (and the window) that some ancestor, or the screen, cuts.
QStringList cortados(QWidget *ventana)
{
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList r;
    QWidget *marco = ventana->window();
    if (!pantalla.contains(marco->frameGeometry()))
        r << QStringLiteral("la ventana %1 sale de la pantalla %2").arg(rect(marco->frameGeometry()), rect(pantalla));
    QList<QWidget *> controles = ventana->findChildren<QWidget *>();
    controles.prepend(ventana);
    for (QWidget *w : std::as_const(controles)) {
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0 || desplazable(w, ventana))
            continue;
        const QRect propio(w->mapToGlobal(QPoint()), w->size());
        QRect visto = propio & pantalla;
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            visto &= QRect(p->mapToGlobal(QPoint()), p->size());
        if (visto != propio)
            r << QStringLiteral("%1 en %2, visible %3").arg(nombre(w), rect(propio), visto.isEmpty() ? "nada" : rect(visto));
    }
    return r;
}

void asentar()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// ---- the steps that open the sales windows' panels, as the cashier and the waiter take them ----

template <class T> T *control(QWidget *ventana, const QString &nombre)
{
    return hallarControl<T>(ventana, nombre, qPrintable(ventana->objectName()));
}

// A button pressed, or a label that acts as one (the map's numbers, the families) touched.
void tocar(QWidget *ventana, const QString &nombre)
{
    QWidget *c = control<QWidget>(ventana, nombre);
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    asentar();
}

void teclear(QWidget *ventana, const QString &caja, const QString &texto, bool conEnter = true)
{
    auto *t = control<QLineEdit>(ventana, caja);
    teclado::teclear(t, texto);
    if (conEnter)
        teclado::enter(t);
    asentar();
}

// A product in hand by its code, one of it, through the discount box to "Procesar".
void pedir(QWidget *ventana, const QString &codigo)
{
    teclear(ventana, QStringLiteral("Text_codigo"), codigo);
    teclear(ventana, QStringLiteral("Text_cantidad"), QStringLiteral("1"));
    teclear(ventana, QStringLiteral("Text_descuento"), {});
    tocar(ventana, QStringLiteral("Boton_Procesar"));
}

// The restaurant's first table taken on its map, with a dish on it.
void mesaConPlato(QWidget *ventana)
{
    tocar(ventana, QStringLiteral("Img_Mesa_0"));
    pedir(ventana, QStringLiteral("PL01"));
}

// The catalogue's dishes listed with their photos, once the table or the sale is open.
void buscarPlatos(QWidget *ventana, const QString &abrirVenta)
{
    tocar(ventana, abrirVenta);
    teclear(ventana, QStringLiteral("Text_Busqueda"), QStringLiteral("PLATO"), false);
}

struct Panel {
    const char *fila;
    const char *ventana;
    // what the steps open, and what shows it is open: a list read apart shows its last photo
    const char *panel;
    const char *senal;
    std::function<void(QWidget *)> pasos;
};

const QList<Panel> &paneles()
{
    static const QList<Panel> r = {
        {"restaurante: mapa de mesas", "Form_Ventas_Restaurant", "Frame_Mesas", "Frame_Mesas",
         [](QWidget *w) { tocar(w, QStringLiteral("Boton_Mesas")); }},
        {"restaurante: familias", "Form_Ventas_Restaurant", "Frame_Familias", "LabeFamilias_16",
         [](QWidget *w) {
             tocar(w, QStringLiteral("Img_Mesa_0"));
             control<QLineEdit>(w, QStringLiteral("Text_Busqueda"))->setFocus();
         }},
        {"restaurante: búsqueda con fotos y teclado", "Form_Ventas_Restaurant", "Frame_Busqueda", "Image_Producto_32",
         [](QWidget *w) { buscarPlatos(w, QStringLiteral("Img_Mesa_0")); }},
        {"restaurante: anular un item", "Form_Ventas_Restaurant", "Frame_EliminarItem", "Frame_bton_Numericos",
         [](QWidget *w) {
             mesaConPlato(w);
             auto *lineas = control<QTableView>(w, QStringLiteral("DataGrid1"));
             QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {}, lineas->visualRect(lineas->model()->index(0, 1)).center());
             tocar(w, QStringLiteral("BtnEliminarItem"));
         }},
        {"restaurante: mover mesa", "Form_Ventas_Restaurant", "Frame_MM", "Frame_MM",
         [](QWidget *w) { tocar(w, QStringLiteral("boton_mm")); }},
        {"restaurante: anular mesa", "Form_Ventas_Restaurant", "Frame_EM", "Frame_EM",
         [](QWidget *w) { tocar(w, QStringLiteral("Command12")); }},
        {"restaurante: cobro", "Form_Ventas_Restaurant", "Frame_Cobro", "Frame_Cobro",
         [](QWidget *w) {
             mesaConPlato(w);
             tocar(w, QStringLiteral("Boton_Cobrar"));
         }},
        {"restaurante: teclado de letras del cobro", "Form_Ventas_Restaurant", "Frame_Cobro", "Frame_Letras",
         [](QWidget *w) {
             mesaConPlato(w);
             tocar(w, QStringLiteral("Boton_Cobrar"));
             tocar(w, QStringLiteral("Image11"));
         }},
        {"tienda: búsqueda con fotos", "Form_venta", "Frame_Busqueda", "Image_Producto_0",
         [](QWidget *w) { buscarPlatos(w, QStringLiteral("boton_nuevo")); }},
        {"tienda: cobro", "Form_venta", "Frame_Cobro", "Frame_Cobro",
         [](QWidget *w) {
             tocar(w, QStringLiteral("boton_nuevo"));
             pedir(w, QStringLiteral("PL01"));
             tocar(w, QStringLiteral("boton_cobrar"));
         }},
    };
    return r;
}
}

class PruebaPantalla : public QObject
{
    Q_OBJECT

    MDI_ppal *m_principal = nullptr;
    QHash<QString, QAction *> m_items; // window -> the main window's item or button that opens it
    GuionDialogos m_guion;

    MDI_ppal *principal()
    {
        if (!ventanas::abierta(QStringLiteral("MDI_ppal")))
            m_principal = ventanas::mostrar<MDI_ppal>(QStringLiteral("MDI_ppal"));
        return m_principal;
    }

    QStringList abiertas() const
    {
        QStringList r;
        for (const QString &n : ventanas::nombres())
            if (n != QLatin1String("MDI_ppal") && ventanas::abierta(n))
                r << n;
        return r;
    }

    // The window opened as the owner opens it.
    QWidget *abrir(const QString &ventana)
    {
        principal();
        if (QAction *item = m_items.value(ventana))
            item->trigger();
        else
            ventanas::mostrar(ventana);
        asentar();
        return ventanas::abierta(ventana);
    }

    void cerrar(const QString &n)
    {
        if (QWidget *w = ventanas::abierta(n)) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                sub->close();
            else
                w->close();
        }
        soporte::procesarCierres();
        asentar();
        // a window's closing shows the bars it hid; one it left hidden is shown for the next
        principal()->mostrarBarras(true, true);
        asentar();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, kAncho, kAlto));
        soporte::iniciarBaseDatos();
        Sesion &s = sesion();
        s.IdUsuario = QStringLiteral("13");
        s.NombreUsuario = QStringLiteral("admin");
        s.NivelUsuario = QStringLiteral("Administrador");
        // the day's shift is open, so no window stops at the cash-shift check
        Ejecutar(QStringLiteral("INSERT INTO aperturas (fecha_apertura, hora_apertura, fecha_cierre, hora_cierre, turno, "
                                "fondo, id_usuario) VALUES (?, '08:00:00', ?, '08:00:00', 1, 100, 13)"),
                 {reloj::hoy(), reloj::hoy()});
        MDI_ppal *m = principal();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        QVERIFY(m->isMaximized());
        // which window each item and button opens, as the owner finds them
        QList<QAction *> items = m->findChildren<QAction *>();
        for (QAction *a : std::as_const(items)) {
            if (a->isSeparator() || a->menu() || !a->isVisible() || !a->isEnabled() || a->objectName().isEmpty()
                || kNoAbren.contains(a->objectName()) || a == m->Botones[6])
                continue;
            const QStringList antes = abiertas();
            a->trigger();
            asentar();
            // the menu's item first (built before the toolbar), which of the two hides fewer bars
            for (const QString &n : abiertas())
                if (!antes.contains(n)) {
                    if (!m_items.contains(n))
                        m_items.insert(n, a);
                    cerrar(n);
                }
        }
        QVERIFY(m_items.contains(QStringLiteral("Form_Productos")));
    }
    void cleanupTestCase()
    {
        soporte::cerrarVentanas();
        soporte::terminarBaseDatos();
    }

    void ventanaEntera_data()
    {
        QTest::addColumn<QString>("ventana");
        for (const QString &n : ventanas::nombres())
            // the main window holds the others; a further shop window is the shop window again
            if (n != QLatin1String("MDI_ppal") && !n.contains(u'#'))
                QTest::newRow(qPrintable(n)) << n;
    }
    void ventanaEntera()
    {
        QFETCH(QString, ventana);
        QWidget *w = abrir(ventana);
        QVERIFY2(w && w->isVisible(), "la ventana no se abrió");
        QStringList fallas;
        const QString capturas = qEnvironmentVariable("TARVQUEN_CAPTURAS");
        const auto revisar = [&](const QString &donde) {
            asentar();
            for (const QString &f : cortados(w))
                fallas << donde + f;
            // what the owner sees, for a look at the layout by eye
            if (!capturas.isEmpty())
                w->window()->grab().save(QStringLiteral("%1/%2%3.png").arg(capturas, ventana, donde.trimmed()));
        };
        revisar({});
        const QList<QTabWidget *> pestanas = w->findChildren<QTabWidget *>();
        for (QTabWidget *t : pestanas) {
            if (!t->isVisible())
                continue;
            const int antes = t->currentIndex();
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && i != antes) {
                    t->setCurrentIndex(i);
                    revisar(QStringLiteral("[%1] ").arg(t->tabText(i)));
                }
            t->setCurrentIndex(antes);
        }
        cerrar(ventana);
        for (const QString &f : std::as_const(fallas))
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(),
                 qPrintable(QStringLiteral("%1 controles cortados, el primero: %2").arg(fallas.size()).arg(fallas.value(0))));
    }

    void panelEntero_data()
    {
        QTest::addColumn<int>("caso");
        // the bare screen, and a desktop whose title bar takes the top of it from the main window
        QTest::addColumn<int>("barraTitulo");
        for (int barra : {0, kBarraTitulo})
            for (int i = 0; i < paneles().size(); ++i)
                QTest::addRow("%s%s", paneles()[i].fila, barra ? ", bajo una barra de título" : "") << i << barra;
    }
    void panelEntero()
    {
        QFETCH(int, caso);
        QFETCH(int, barraTitulo);
        const Panel &p = paneles()[caso];
        if (barraTitulo) {
            MDI_ppal *m = principal();
            m->showNormal();
            const QRect dentro = m->geometry(), fuera = m->frameGeometry();
            const QMargins borde(dentro.left() - fuera.left(), dentro.top() - fuera.top(), fuera.right() - dentro.right(),
                                 fuera.bottom() - dentro.bottom());
            m->setGeometry(QRect(0, barraTitulo, kAncho, kAlto - barraTitulo).marginsRemoved(borde));
        }
        const auto maximizar = qScopeGuard([this] { principal()->showMaximized(); });
        // a hall of tables, a catalogue with pictures (the restaurant's search shows 33 of them) and
        // a page of families, shown when the search box takes the focus
        soporte::vaciar({"ventasmesas", "temp_venta", "temp_pagos", "productos", "categoria"});
        Ejecutar(QStringLiteral("UPDATE mesas SET estatus = 0"));
        Ejecutar(QStringLiteral("UPDATE configuracion SET activarfamiliasver = 1, activarverpc = 0"));
        for (int f = 1; f <= 17; ++f)
            Ejecutar(QStringLiteral("INSERT INTO categoria (cod_categoria, categoria) VALUES (?, ?)"),
                     {f, QStringLiteral("FAMILIA %1").arg(f)});
        for (int i = 1; i <= 40; ++i)
            Ejecutar(
                QStringLiteral("INSERT INTO productos (cod_producto, nombre_producto, descripcion, precio, exento, "
                               "id_tipoproducto, cantidad, cod_categoria, foto) VALUES (?, 'Plato', ?, 10, 'NO', 1, 50, 1, ?)"),
                {QStringLiteral("PL%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("PLATO %1").arg(i, 2, 10, QChar(u'0')),
                 pngDeColor(Qt::darkGreen)});
        QWidget *w = abrir(QString::fromLatin1(p.ventana));
        QVERIFY2(w && w->isVisible(), "la ventana no se abrió");
        p.pasos(w);
        QTRY_VERIFY2(control<QWidget>(w, QString::fromLatin1(p.senal))->isVisible(), "los pasos no abrieron el panel");
        asentar();
        QVERIFY(control<QWidget>(w, QString::fromLatin1(p.panel))->isVisible());
        const QStringList fallas = cortados(w);
        if (const QString capturas = qEnvironmentVariable("TARVQUEN_CAPTURAS"); !capturas.isEmpty())
            w->window()->grab().save(QStringLiteral("%1/%2.png").arg(capturas, QString::fromUtf8(QTest::currentDataTag())));
        cerrar(QString::fromLatin1(p.ventana));
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(),
                 qPrintable(QStringLiteral("%1 controles cortados, el primero: %2").arg(fallas.size()).arg(fallas.value(0))));
    }
};

int main(int argc, char **argv)
{
    // the offscreen platform's one screen, at the size of the owner's display
    QTemporaryDir carpeta;
    const QString config = carpeta.filePath(QStringLiteral("pantalla.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(QStringLiteral(R"({"screens": [{"name": "pantalla", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                .arg(kAncho)
                .arg(kAlto)
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QApplication app(argc, argv);
    configurarAplicacion();
    registrarTodasLasVentanas();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    PruebaPantalla prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "test_pantalla.moc"
