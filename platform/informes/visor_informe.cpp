#include "platform/informes/visor_informe.h"

#include "platform/impresion/ajustes_plataforma.h"
#include "platform/informes/composicion_informe.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGraphicsView>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace informes {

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

    vista = new QPrintPreviewWidget(m_printer.get(), this);
    vista->setObjectName(QStringLiteral("vista"));
    vista->fitToWidth();

    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(barra);
    capas->addWidget(vista, 1);

    connect(vista, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *p) {
        if (m_documento)
            m_documento->print(p);
    });
    // A report opens at the top of its first page. Fitting the pages to a new width (the window being
    // maximised) leaves the view centred wherever the scene's geometry puts it, so until the user scrolls
    // every new layout goes back to the top.
    if (auto *paginas = vista->findChild<QGraphicsView *>()) {
        m_paginas = paginas;
        const auto siguePrincipio = [this] {
            if (m_alPrincipio)
                irAlPrincipio();
        };
        connect(paginas->verticalScrollBar(), &QScrollBar::rangeChanged, this, siguePrincipio);
        connect(paginas->horizontalScrollBar(), &QScrollBar::rangeChanged, this, siguePrincipio);
        connect(vista, &QPrintPreviewWidget::previewChanged, this, siguePrincipio);
        for (QScrollBar *b : {paginas->verticalScrollBar(), paginas->horizontalScrollBar()})
            connect(b, &QScrollBar::actionTriggered, this, [this] { m_alPrincipio = false; });
        paginas->viewport()->installEventFilter(this); // dragging the page by hand
    }
    connect(accionImprimir, &QAction::triggered, this, &Visor::imprimir);
    connect(accionGuardarPdf, &QAction::triggered, this, &Visor::pedirGuardarPdf);
    connect(accionAcercar, &QAction::triggered, vista, [this] { vista->zoomIn(); });
    connect(accionAlejar, &QAction::triggered, vista, [this] { vista->zoomOut(); });
    connect(accionAjustar, &QAction::triggered, vista, &QPrintPreviewWidget::fitToWidth);
    actualizarComandos();
}

Visor::~Visor() = default;

void Visor::mostrar(std::unique_ptr<QTextDocument> documento)
{
    m_documento = std::move(documento);
    if (m_documento)
        prepararImpresora(*m_printer, *m_documento);
    actualizarComandos();
    m_alPrincipio = true;
    vista->updatePreview();
    irAlPrincipio();
}

bool Visor::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress)
        m_alPrincipio = false;
    return QWidget::eventFilter(objeto, evento);
}

void Visor::irAlPrincipio()
{
    if (!m_paginas)
        return;
    m_paginas->verticalScrollBar()->setValue(m_paginas->verticalScrollBar()->minimum());
    m_paginas->horizontalScrollBar()->setValue(m_paginas->horizontalScrollBar()->minimum());
}

void Visor::vaciar() { mostrar(nullptr); }

void Visor::actualizarComandos()
{
    accionImprimir->setEnabled(m_documento != nullptr);
    accionGuardarPdf->setEnabled(m_documento != nullptr);
}

bool Visor::guardarPdf(const QString &ruta, QString *error) const
{
    if (!m_documento) {
        if (error)
            *error = QStringLiteral("No hay reporte que guardar.");
        return false;
    }
    return informes::guardarPdf(*m_documento, ruta, error);
}

void Visor::imprimir()
{
    if (!m_documento)
        return;
    QPrintDialog dialogo(m_printer.get(), this);
    if (dialogo.exec() == QDialog::Accepted)
        vista->print();
}

void Visor::pedirGuardarPdf()
{
    if (!m_documento)
        return;
    QString nombre = m_documento->metaInformation(QTextDocument::DocumentTitle);
    if (nombre.isEmpty())
        nombre = QStringLiteral("reporte");
    const QString propuesta = QDir(impresion::carpetaSalida()).filePath(nombre + QStringLiteral(".pdf"));
    const QString ruta = QFileDialog::getSaveFileName(this, QStringLiteral("Guardar PDF"), propuesta, QStringLiteral("PDF (*.pdf)"));
    if (ruta.isEmpty())
        return;
    QString error;
    if (!guardarPdf(ruta, &error))
        Q_EMIT fallo(error);
}

}
