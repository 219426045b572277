#pragma once

#include <QWidget>
#include <memory>

class QAction;
class QGraphicsView;
class QPrintPreviewWidget;
class QPrinter;
class QTextDocument;
class QToolBar;

// The report on screen as its printed pages, with the commands to print it and to keep it as a PDF.
namespace informes {

class Visor : public QWidget
{
    Q_OBJECT
public:
    explicit Visor(QWidget *padre = nullptr);
    ~Visor() override;

    // Takes the document and shows its pages; an empty viewer shows nothing and offers no command.
    void mostrar(std::unique_ptr<QTextDocument> documento);
    void vaciar();
    const QTextDocument *documento() const { return m_documento.get(); }
    bool guardarPdf(const QString &ruta, QString *error = nullptr) const;

    QToolBar *barra;
    QAction *accionImprimir;
    QAction *accionGuardarPdf;
    QAction *accionAcercar;
    QAction *accionAlejar;
    QAction *accionAjustar;
    QPrintPreviewWidget *vista;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

Q_SIGNALS:
    // A command failed; the window shows the reason.
    void fallo(const QString &mensaje);

private:
    void imprimir();
    void pedirGuardarPdf();
    void actualizarComandos();
    void irAlPrincipio();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QTextDocument> m_documento;
    QGraphicsView *m_paginas = nullptr; // the preview's own view of the pages
    bool m_alPrincipio = true;          // until the user scrolls, the view stays at the first page's top
};

}
