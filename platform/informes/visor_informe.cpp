#include "platform/informes/visor_informe.h"

#include "platform/impresion/ajustes_plataforma.h"
#include "platform/informes/composicion_informe.h"
#include "platform/informes/paginas_informe.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace informes {

namespace {

// Rows laid out at once for the first pages, to begin with (four times as many while the first page is
// not yet whole): a few pages of a report of plain rows; under headings, whose sections with their
// subtotals take a page for a handful of rows and cost the most to lay out, far fewer (120 such rows
// made 14 pages).
constexpr qsizetype kFilasPrimeras = 120;
constexpr qsizetype kFilasPrimerasPorSecciones = 30;

// A long report's document takes a good part of a second to free: it goes on a pool thread, where it
// belongs to no thread any more. A short one, freed at once, may still have its layout's timer due here.
void soltar(std::unique_ptr<QTextDocument> documento)
{
    if (!documento || documento->blockCount() < 50000)
        return;
    documento->moveToThread(nullptr);
    QThreadPool::globalInstance()->start([documento = documento.release()] { delete documento; });
}

struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

}

// The whole report being laid out on a pool thread, and its hand-over to the viewer.
struct Visor::Trabajo {
    std::mutex m;
    std::condition_variable listoCambio;
    bool listo = false;
    bool abandonado = false; // the viewer no longer wants it: the thread keeps and drops what it made
    std::unique_ptr<QTextDocument> documento;
};

Visor::Visor(QWidget *padre) : QWidget(padre), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setPageSize(QPageSize(QPageSize::Letter));
    m_printer->setFullPage(true);

    barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("barra"));
    accionImprimir = barra->addAction(QStringLiteral("Imprimir"));
    accionImprimir->setObjectName(QStringLiteral("accionImprimir"));
    accionGuardarPdf = barra->addAction(QStringLiteral("Guardar PDF"));
    accionGuardarPdf->setObjectName(QStringLiteral("accionGuardarPdf"));
    barra->addSeparator();
    accionAlejar = barra->addAction(QStringLiteral("Alejar"));
    accionAcercar = barra->addAction(QStringLiteral("Acercar"));
    accionAjustar = barra->addAction(QStringLiteral("Ajustar al ancho"));
    barra->addSeparator();
    preparando = new QLabel(QStringLiteral("Preparando las demás páginas..."), barra);
    preparando->setObjectName(QStringLiteral("preparando"));
    m_accionPreparando = barra->addWidget(preparando);

    // the pages after the first are laid out a slice at a time between the window's events
    m_avance = new QTimer(this);
    m_avance->setInterval(0);
    connect(m_avance, &QTimer::timeout, this, &Visor::avanzar);

    vista = new Paginas(this);
    vista->setObjectName(QStringLiteral("vista"));
    // The first page is painted before any further page is laid out: a slice of the layout reads the
    // next rows, and run first it held the page the user waits for as long again. A viewer out of sight
    // goes on after a moment.
    m_sinPintar = new QTimer(this);
    m_sinPintar->setSingleShot(true);
    m_sinPintar->setInterval(200);
    const auto seguir = [this] {
        m_sinPintar->stop();
        if (m_paginado && !m_paginado->terminado() && !m_avance->isActive())
            m_avance->start();
    };
    connect(m_sinPintar, &QTimer::timeout, this, seguir);
    connect(vista, &Paginas::pintada, this, seguir);

    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(barra);
    capas->addWidget(vista, 1);

    // a report still being laid out would keep the program from ending until it is done
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Visor::abandonar);
    connect(accionImprimir, &QAction::triggered, this, &Visor::imprimir);
    connect(accionGuardarPdf, &QAction::triggered, this, &Visor::pedirGuardarPdf);
    connect(accionAcercar, &QAction::triggered, vista, [this] { vista->zoomIn(); });
    connect(accionAlejar, &QAction::triggered, vista, [this] { vista->zoomOut(); });
    connect(accionAjustar, &QAction::triggered, vista, [this] { vista->fitToWidth(); });
    actualizarComandos();
}

Visor::~Visor()
{
    abandonar();
    vista->mostrar(nullptr);
    soltar(std::move(m_documento));
}

void Visor::abandonar()
{
    if (!m_trabajo)
        return;
    std::unique_ptr<QTextDocument> hecho; // handed over already: it belongs to this thread
    {
        const std::lock_guard bloqueo(m_trabajo->m);
        m_trabajo->abandonado = true;
        hecho = std::move(m_trabajo->documento);
    }
    m_trabajo.reset();
    soltar(std::move(hecho));
}

void Visor::mostrar(std::unique_ptr<QTextDocument> documento)
{
    abandonar();
    m_avance->stop();
    m_sinPintar->stop();
    vista->mostrar(nullptr);
    m_paginado.reset();
    std::unique_ptr<QTextDocument> anterior = std::exchange(m_documento, std::move(documento));
    if (m_documento)
        prepararImpresora(*m_printer, *m_documento);
    vista->mostrar(m_documento.get());
    soltar(std::move(anterior));
    actualizarComandos();
    irAlPrincipio();
}

// Its threads never end: a text shaped on a thread holds that thread's fonts (Qt keeps its font engines
// and faces per thread), and the viewer paints the document long after; a thread ended when idle would
// take them with it. The application waits for its work as it ends, as for its own pool's.
QThreadPool &hilosDeComposicion()
{
    static QThreadPool *const hilos = [] {
        auto *p = new QThreadPool;
        p->setExpiryTimeout(-1);
        qAddPostRoutine([] { hilosDeComposicion().waitForDone(); });
        return p;
    }();
    return *hilos;
}

void Visor::mostrar(const Definicion &definicion, const Datos &datos, const QString &titulo)
{
    const Composicion composicion(definicion, datos, titulo);
    // The first rows laid out alone fall on the same pages as in the whole report.
    qsizetype filas = definicion.seccion.isEmpty() ? kFilasPrimeras : kFilasPrimerasPorSecciones;
    std::unique_ptr<QTextDocument> primeras;
    int paginas = 0;
    for (;;) {
        if (filas >= composicion.filas())
            return mostrar(composicion.documento());
        primeras = composicion.documento(filas);
        paginas = paginasCompartidas(*primeras);
        if (paginas > 0)
            break;
        filas *= 4;
    }
    mostrar(nullptr);
    m_documento = std::move(primeras);
    prepararImpresora(*m_printer, *m_documento);
    vista->mostrar(m_documento.get(), paginas);
    irAlPrincipio();

    auto trabajo = std::make_shared<Trabajo>();
    m_trabajo = trabajo;
    actualizarComandos();
    QThread *aqui = thread();
    hilosDeComposicion().start([this, trabajo, composicion, aqui] {
        std::unique_ptr<QTextDocument> documento;
        const auto abandonado = [&] {
            const std::lock_guard bloqueo(trabajo->m);
            return trabajo->abandonado;
        };
        try {
            if (!abandonado())
                documento = composicion.documento();
            if (documento) {
                // The layout of every page, here rather than on the first paint; a slice at a time, so
                // that a report no longer wanted (the viewer closed, the program quitting) stops soon.
                QTextBlock hasta = documento->begin();
                while (hasta.isValid() && !abandonado()) {
                    for (int i = 0; i < 4096 && hasta.next().isValid(); ++i)
                        hasta = hasta.next();
                    documento->documentLayout()->blockBoundingRect(hasta);
                    if (!hasta.next().isValid())
                        break;
                }
                if (abandonado())
                    documento.reset();
                else
                    documento->pageCount();
                // the layout's last timer runs here: one left for the viewer's thread could not be stopped
                // there before that thread had taken it over
                QCoreApplication::processEvents();
            }
        } catch (...) {
            documento.reset();
        }
        const std::lock_guard bloqueo(trabajo->m);
        if (trabajo->abandonado)
            return; // what was made goes with this thread
        if (documento)
            documento->moveToThread(aqui);
        trabajo->documento = std::move(documento);
        trabajo->listo = true;
        trabajo->listoCambio.notify_all();
        // under the lock: the viewer cannot be going away meanwhile, and once it has gone the call is dropped.
        // The job is not passed along: the viewer takes whichever job it holds when the call arrives, and
        // only once that one is ready.
        QMetaObject::invokeMethod(this, "trabajoListo", Qt::QueuedConnection);
    });
}

void Visor::mostrar(const Definicion &definicion, std::shared_ptr<Origen> origen, const QString &titulo)
{
    mostrar(nullptr);
    auto paginado = std::make_unique<Paginado>(definicion, std::move(origen), titulo);
    paginado->hoja(0);
    m_paginado = std::move(paginado);
    prepararImpresora(*m_printer, m_paginado->apaisado());
    vista->mostrarHojas(m_paginado.get());
    irAlPrincipio();
    actualizarComandos();
    if (!m_paginado->terminado())
        m_sinPintar->start();
}

void Visor::avanzar()
{
    if (!m_paginado) {
        m_avance->stop();
        return;
    }
    bool listo = false;
    try {
        // a slice short enough that scrolling and typing elsewhere are not held up
        listo = m_paginado->avanzar(25);
    } catch (const std::exception &) {
        m_avance->stop();
        mostrar(nullptr);
        Q_EMIT fallo(QStringLiteral("No se pudo preparar el reporte completo."));
        return;
    }
    vista->continuar();
    if (!listo)
        return;
    m_avance->stop();
    actualizarComandos();
    Q_EMIT completado();
}

bool Visor::completo() const { return !m_trabajo && !(m_paginado && !m_paginado->terminado()); }

void Visor::trabajoListo() { recibir(false); }

void Visor::recibir(bool esperar)
{
    if (!m_trabajo)
        return;
    const std::shared_ptr<Trabajo> trabajo = m_trabajo;
    std::unique_ptr<QTextDocument> documento;
    {
        std::unique_lock bloqueo(trabajo->m);
        if (esperar && !trabajo->listo) {
            const CursorEspera espera;
            trabajo->listoCambio.wait(bloqueo, [&] { return trabajo->listo; });
        }
        if (!trabajo->listo)
            return;
        documento = std::move(trabajo->documento);
    }
    m_trabajo.reset();
    if (!documento) {
        mostrar(nullptr);
        Q_EMIT fallo(QStringLiteral("No se pudo preparar el reporte completo."));
        return;
    }
    // the same first pages: the view stays where the user has it
    const std::unique_ptr<QTextDocument> primeras = std::exchange(m_documento, std::move(documento));
    vista->continuar(m_documento.get());
    actualizarComandos();
    Q_EMIT completado();
}

const QTextDocument *Visor::documento() const
{
    const_cast<Visor *>(this)->recibir(true);
    return m_documento.get();
}

void Visor::irAlPrincipio()
{
    vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->minimum());
    vista->horizontalScrollBar()->setValue(vista->horizontalScrollBar()->minimum());
}

void Visor::vaciar() { mostrar(nullptr); }

void Visor::actualizarComandos()
{
    accionImprimir->setEnabled(m_documento || m_paginado);
    accionGuardarPdf->setEnabled(m_documento || m_paginado);
    m_accionPreparando->setVisible(!completo());
}

bool Visor::guardarPdf(const QString &ruta, QString *error) const
{
    if (m_paginado) {
        // laid out as it is written; what the view has not reached yet is laid out on the way
        bool escrito = false;
        try {
            escrito = informes::guardarPdf(*m_paginado, ruta, error);
        } catch (const std::exception &) {
            if (error)
                *error = QStringLiteral("No se pudo preparar el reporte completo.");
        }
        QMetaObject::invokeMethod(const_cast<Visor *>(this), &Visor::avanzar, Qt::QueuedConnection);
        return escrito;
    }
    const QTextDocument *completo = documento();
    if (!completo) {
        if (error)
            *error = QStringLiteral("No hay reporte que guardar.");
        return false;
    }
    return informes::guardarPdf(*completo, ruta, error);
}

void Visor::imprimir()
{
    if (m_paginado) {
        QPrintDialog dialogo(m_printer.get(), this);
        if (dialogo.exec() == QDialog::Accepted) {
            try {
                informes::imprimir(*m_paginado, *m_printer);
            } catch (const std::exception &) {
                Q_EMIT fallo(QStringLiteral("No se pudo preparar el reporte completo."));
            }
        }
        avanzar();
        return;
    }
    const QTextDocument *completo = documento();
    if (!completo)
        return;
    QPrintDialog dialogo(m_printer.get(), this);
    if (dialogo.exec() == QDialog::Accepted)
        completo->print(m_printer.get());
}

void Visor::pedirGuardarPdf()
{
    if (!m_documento && !m_paginado)
        return;
    QString nombre = m_paginado ? m_paginado->titulo() : m_documento->metaInformation(QTextDocument::DocumentTitle);
    if (nombre.isEmpty())
        nombre = QStringLiteral("reporte");
    const QString propuesta = QDir(impresion::carpetaSalida()).filePath(nombre + QStringLiteral(".pdf"));
    const QString ruta =
        QFileDialog::getSaveFileName(this, QStringLiteral("Guardar PDF"), propuesta, QStringLiteral("PDF (*.pdf)"));
    if (ruta.isEmpty())
        return;
    QString error;
    if (!guardarPdf(ruta, &error))
        Q_EMIT fallo(error);
}

}
