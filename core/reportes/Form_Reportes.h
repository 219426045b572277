#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace informes {
class Origen;
class Visor;
}

// The report viewer: every printed report of the program is shown here. The window asking for a report
// fills the report's staging table (or passes its rows, PasarOrigen), sets sesion().NumeroReporte and
// shows this window, which reads the rows while it is being created, or again when it is asked for while
// open, so it always shows the report just requested (a caller may hold its staging lock across
// ventanas::mostrar).
class Form_Reportes : public QWidget
{
    Q_OBJECT
public:
    explicit Form_Reportes(QWidget *padre = nullptr);

    // Values the next report loaded receives as its parameters "Parametro1" and "Parametro2".
    static void PasarParametros(const QString &texto, qint32 numero);
    // The rows of the next report loaded when it is report `numero`, read by the window that asked for
    // it as its pages are shown (a page at a time, whatever its length), in place of its staging table:
    // a month's summary shows its first page before the month is read. Any other report loaded next
    // drops them.
    static void PasarOrigen(int numero, std::shared_ptr<informes::Origen> origen);

    // The report shown, or 0 when the window holds none.
    int reporteMostrado() const { return m_reporte; }

    informes::Visor *crViewer;

public Q_SLOTS:
    // Asked for again while open: the number and rows staged now replace what it showed.
    void mostrarDeNuevo();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void cargar();

    QString m_parametro1;
    qint32 m_parametro2 = 0;
    int m_reporte = 0;
    bool m_maximizada = false;
};
