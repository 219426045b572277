#pragma once

#include "platform/informes/definicion_informe.h"

#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QTextDocument;
class QTimer;
class QToolBar;

// The report on screen as its printed pages, with the commands to print it and to keep it as a PDF.
class QThreadPool;

namespace informes {

// Where the viewer lays out the rest of a long report behind the window.
QThreadPool &hilosDeComposicion();

class Origen;
class Paginado;
class Paginas;

class Visor : public QWidget
{
    Q_OBJECT
public:
    explicit Visor(QWidget *padre = nullptr);
    ~Visor() override;

    // Takes the document and shows its pages; an empty viewer shows nothing and offers no command.
    void mostrar(std::unique_ptr<QTextDocument> documento);
    // Lays the report of these rows out and shows it. A long report shows its first pages at once and is
    // laid out whole on another thread while the window stays in use; the whole then takes their place.
    void mostrar(const Definicion &definicion, const Datos &datos, const QString &titulo);
    // A report too long to hold, read from its origin and laid out a page at a time: the first page
    // shows at once, the others are laid out while the window stays in use, and only the pages in
    // sight are kept.
    void mostrar(const Definicion &definicion, std::shared_ptr<Origen> origen, const QString &titulo);
    void vaciar();
    // The whole report shown, waiting for it while it is being laid out; nullptr when empty.
    const QTextDocument *documento() const;
    // Whether the whole report is laid out and shown (an empty viewer is).
    bool completo() const;
    // The report shown a page at a time; nullptr when it is shown whole.
    Paginado *paginado() const { return m_paginado.get(); }
    bool guardarPdf(const QString &ruta, QString *error = nullptr) const;

    QToolBar *barra;
    QAction *accionImprimir;
    QAction *accionGuardarPdf;
    QAction *accionAcercar;
    QAction *accionAlejar;
    QAction *accionAjustar;
    QLabel *preparando; // says that more pages are coming
    Paginas *vista;

Q_SIGNALS:
    // A command failed; the window shows the reason.
    void fallo(const QString &mensaje);
    // The whole report is laid out and shown.
    void completado();

private:
    struct Trabajo;
    void imprimir();
    void pedirGuardarPdf();
    void actualizarComandos();
    void irAlPrincipio();
    void abandonar();
    // Takes the whole report from the thread laying it out; with `esperar`, waits for it.
    void recibir(bool esperar);
    // What the thread laying it out calls, queued, once it is ready: recibir without waiting. Called by
    // its name, so that nothing the thread wrote reaches this one but through the job's own lock.
    Q_INVOKABLE void trabajoListo();
    // Lays out more of the report shown a page at a time.
    void avanzar();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QTextDocument> m_documento; // the whole report, or its first pages while m_trabajo runs
    std::shared_ptr<Trabajo> m_trabajo;
    std::unique_ptr<Paginado> m_paginado;
    QTimer *m_avance;
    QTimer *m_sinPintar; // the further pages' layout begins though the first is not painted
    QAction *m_accionPreparando;
};

}
