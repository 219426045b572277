#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QPoint>

class QTextDocument;

class QPainter;

namespace informes {

// Pages laid out one at a time (a report too long to lay out whole): as many as are known so far.
class Hojas
{
public:
    virtual ~Hojas() = default;
    virtual QSizeF pagina() const = 0; // in the document's units
    virtual int paginas() const = 0;
    // Draws the page (from 0) at the painter's origin, in the document's units.
    virtual void pintar(QPainter &p, int pagina) = 0;
};

// A paginated document's pages one under the other, as they print. Only the pages in sight are
// painted, so a report of thousands of pages shows as soon as one of a single page.
class Paginas : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit Paginas(QWidget *padre = nullptr);

    // Shows the document's first `paginas` pages (every page when negative); nullptr shows none. The
    // document stays the caller's and must outlive its showing. The view keeps its place, so a longer
    // document with the same first pages takes over without a jump.
    void mostrar(const QTextDocument *documento, int paginas = -1);
    // The same report laid out further: the pages shown so far are the new document's first pages, and
    // stay as they were painted.
    void continuar(const QTextDocument *documento);
    // Pages laid out one at a time; the view follows as more become known (continuar()). The pages stay
    // the caller's.
    void mostrarHojas(Hojas *hojas);
    void continuar();

    int pageCount() const { return m_paginas; }
    // The page (from 1) across the middle of the view; 0 with no pages.
    int currentPage() const;
    double zoomFactor() const { return m_zoom; }
    void zoomIn(double factor = 1.1);
    void zoomOut(double factor = 1.1);
    // The page as wide as the view; the default, kept as the view is resized until the user zooms.
    void fitToWidth();

Q_SIGNALS:
    // Pages were painted in the view.
    void pintada();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    QSizeF pagina() const; // a page in the document's units
    double paso() const; // a page and the gap under it, in the view's pixels
    void fijarZoom(double zoom);
    void actualizarBarras();
    // The page painted at the current zoom. A page of a long table takes a while to paint (the table's
    // heading is placed on each of its pages first), so the pages in sight are kept once painted.
    const QImage &imagen(int pagina);

    const QTextDocument *m_documento = nullptr;
    Hojas *m_hojas = nullptr;
    int m_paginas = 0;
    double m_zoom = 1;
    bool m_ajustar = true;
    bool m_arrastrando = false;
    QPoint m_desde;
    QHash<int, QImage> m_imagenes;
};

}
