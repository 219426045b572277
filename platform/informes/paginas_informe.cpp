/*
 * Shows a report's pages one under another in a scrolling view, drawn either from a laid-out text
 * document or from a source that paints each page itself; showing one drops the other. Pages share
 * one size, so scroll range, current page and the pages to paint are worked out from the zoom and
 * the step between pages. Painting takes each page from a store of images keyed by page number
 * alone, which must be emptied when the report or the zoom changes. Showing starts afresh;
 * continuing keeps images and zoom while the page count grows.
 */
#include "platform/informes/paginas_informe.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace informes {

namespace {

constexpr int kHueco = 10; // between the pages and around them, in the view's pixels
constexpr double kZoomMinimo = 0.05;
constexpr double kZoomMaximo = 10;

}

Paginas::Paginas(QWidget *padre) : QAbstractScrollArea(padre)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::OpenHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // a bar that came and went with the number of pages would change their width, and with it the zoom
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QSizeF Paginas::pagina() const
{
    if (m_hojas)
        return m_hojas->pagina();
    return m_documento ? m_documento->pageSize() : QSizeF();
}

double Paginas::paso() const { return pagina().height() * m_zoom + kHueco; }

void Paginas::mostrarHojas(Hojas *hojas)
{
    m_imagenes.clear();
    m_documento = nullptr;
    m_hojas = hojas;
    m_paginas = hojas ? hojas->paginas() : 0;
    if (m_ajustar)
        fitToWidth();
    actualizarBarras();
    viewport()->update();
}

void Paginas::continuar()
{
    m_paginas = m_hojas ? m_hojas->paginas() : 0;
    actualizarBarras();
    viewport()->update();
}

// A negative `paginas` shows the whole document; a count beyond its pages is cut to them.
void Paginas::mostrar(const QTextDocument *documento, int paginas)
{
    m_imagenes.clear();
    m_hojas = nullptr;
    m_documento = documento;
    m_paginas = !documento ? 0 : paginas < 0 ? documento->pageCount() : std::min(paginas, documento->pageCount());
    if (m_ajustar)
        fitToWidth();
    actualizarBarras();
    viewport()->update();
}

// Images already drawn are kept, so the pages shown so far must look the same in the new document.
void Paginas::continuar(const QTextDocument *documento)
{
    m_hojas = nullptr;
    m_documento = documento;
    m_paginas = documento ? documento->pageCount() : 0;
    actualizarBarras();
    viewport()->update();
}

// Counted from 1, 0 with no pages: the page at the middle of the view. With a step of 510, a view
// 600 high scrolled to 400 gives (400 + 300 - 10) / 510 = 1.35, so page 2.
int Paginas::currentPage() const
{
    if (m_paginas == 0)
        return 0;
    const double medio = verticalScrollBar()->value() + viewport()->height() / 2.0 - kHueco;
    return std::clamp(int(medio / paso()) + 1, 1, m_paginas);
}

void Paginas::fijarZoom(double zoom)
{
    zoom = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
    if (zoom == m_zoom)
        return;
    // the same point of the document stays at the top of the view
    QScrollBar *v = verticalScrollBar();
    // Read before m_zoom changes, since the step depends on it.
    const double antes = paso();
    const double arriba = v->value();
    m_zoom = zoom;
    m_imagenes.clear();
    actualizarBarras();
    // After the bars have their new range, or the old one would cut the value. A step going from
    // 510 to 1010 moves 1020 to 2020.
    v->setValue(qRound(arriba * paso() / antes));
    viewport()->update();
}

void Paginas::zoomIn(double factor)
{
    // Otherwise the next resize would fit the width again and undo this zoom.
    m_ajustar = false;
    fijarZoom(m_zoom * factor);
}

void Paginas::zoomOut(double factor)
{
    m_ajustar = false;
    fijarZoom(m_zoom / factor);
}

// The fitting stays on even with no page yet, so the next report shown is fitted.
void Paginas::fitToWidth()
{
    m_ajustar = true;
    if (pagina().width() > 0)
        fijarZoom((viewport()->width() - 2.0 * kHueco) / pagina().width());
}

void Paginas::actualizarBarras()
{
    const QSize vista = viewport()->size();
    const int alto = m_paginas == 0 ? 0 : qCeil(m_paginas * paso() + kHueco);
    const int ancho = m_paginas == 0 ? 0 : qCeil(pagina().width() * m_zoom + 2 * kHueco);
    verticalScrollBar()->setRange(0, std::max(0, alto - vista.height()));
    verticalScrollBar()->setPageStep(vista.height());
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setRange(0, std::max(0, ancho - vista.width()));
    horizontalScrollBar()->setPageStep(vista.width());
    horizontalScrollBar()->setSingleStep(20);
}

void Paginas::resizeEvent(QResizeEvent *evento)
{
    QAbstractScrollArea::resizeEvent(evento);
    if (m_ajustar)
        fitToWidth();
    // Needed after fitting too: a change of height alone leaves the zoom as it was, and fijarZoom
    // then returns before updating the bars.
    actualizarBarras();
}

void Paginas::scrollContentsBy(int, int) { viewport()->update(); }

// The reference points into the stored images, so use it before the next call, which may remove or
// add one.
const QImage &Paginas::imagen(int pagina)
{
    auto it = m_imagenes.constFind(pagina);
    if (it != m_imagenes.constEnd())
        return *it;
    // the pages kept are those around the view
    if (m_imagenes.size() >= 12) {
        const int actual = currentPage() - 1;
        // Starting from the page asked for, only a stored page farther from the current one is
        // removed; with none, nothing goes.
        int lejos = pagina;
        for (auto k = m_imagenes.keyBegin(); k != m_imagenes.keyEnd(); ++k)
            if (qAbs(*k - actual) > qAbs(lejos - actual))
                lejos = *k;
        m_imagenes.remove(lejos);
    }
    const QSizeF tam = this->pagina();
    const qreal razon = viewport()->devicePixelRatioF();
    // Sized in device pixels to stay sharp: 500 view pixels at a ratio of 2 make 1000.
    QImage hoja(QSizeF(tam * m_zoom * razon).toSize(), QImage::Format_ARGB32_Premultiplied);
    hoja.setDevicePixelRatio(razon);
    hoja.fill(Qt::white);
    // what printing the page draws: the document's band of this page, clipped to it
    QPainter p(&hoja);
    p.scale(m_zoom, m_zoom);
    if (m_hojas) {
        m_hojas->pintar(p, pagina);
        p.end();
        return *m_imagenes.insert(pagina, hoja);
    }
    p.translate(0, -pagina * tam.height());
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = QRectF(QPointF(0, pagina * tam.height()), tam);
    // The paper is white whatever the desktop's theme, whose text colour could be light.
    contexto.palette.setColor(QPalette::Text, Qt::black);
    p.setClipRect(contexto.clip);
    m_documento->documentLayout()->draw(&p, contexto);
    p.end();
    return *m_imagenes.insert(pagina, hoja);
}

void Paginas::paintEvent(QPaintEvent *evento)
{
    if (m_paginas == 0)
        return;
    QPainter p(viewport());
    const QSizeF tam = pagina();
    const double ancho = tam.width() * m_zoom, alto = tam.height() * m_zoom;
    // a page narrower than the view stands in its middle
    const double x =
        ancho + 2 * kHueco < viewport()->width() ? (viewport()->width() - ancho) / 2 : kHueco - horizontalScrollBar()->value();
    const double arriba = verticalScrollBar()->value();
    const QRect expuesto = evento->rect();
    const int primera = std::max(0, int((arriba + expuesto.top() - kHueco) / paso()));
    const int ultima = std::min(m_paginas - 1, int((arriba + expuesto.bottom()) / paso()));
    for (int i = primera; i <= ultima; ++i) {
        const QRectF hoja(x, kHueco + i * paso() - arriba, ancho, alto);
        p.fillRect(hoja.translated(3, 3), palette().shadow());
        p.drawImage(hoja.topLeft(), imagen(i));
    }
    p.end();
    // Sent once the painter is closed, so a slot called directly finds no painter active on the
    // viewport.
    Q_EMIT pintada();
}

void Paginas::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(evento);
    m_arrastrando = true;
    m_desde = evento->position().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void Paginas::mouseMoveEvent(QMouseEvent *evento)
{
    if (!m_arrastrando)
        return QAbstractScrollArea::mouseMoveEvent(evento);
    const QPoint ahora = evento->position().toPoint();
    const QPoint d = ahora - m_desde;
    // Each move counts from the last one: dragging 30 down lowers the scroll value by 30, and the
    // page follows the pointer.
    m_desde = ahora;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - d.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - d.y());
}

void Paginas::mouseReleaseEvent(QMouseEvent *evento)
{
    if (!m_arrastrando)
        return QAbstractScrollArea::mouseReleaseEvent(evento);
    m_arrastrando = false;
    viewport()->setCursor(Qt::OpenHandCursor);
}

}
