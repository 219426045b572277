/*
 * Records the boxes and progress steps a program shows, for the test to check afterwards. Progress
 * steps also capture the cursor and windows at that moment.
 */
#include "support/guion_dialogos.h"

#include <QApplication>
#include <QCursor>
#include <QProgressDialog>
#include <QTest>

void GuionDialogos::progreso(const QString &texto)
{
    Paso p{texto};
    p.cursorOcupado = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    // The label must equal the step's text, so a window still showing an earlier step does not
    // count.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible() && d->labelText() == texto)
            p.ventanaVisible = true;
    m_pasos.append(p);
}

QStringList GuionDialogos::textos() const
{
    QStringList r;
    for (const auto &l : m_llamadas)
        r << l.texto;
    return r;
}

void GuionDialogos::anotar(const dialogos::Llamada &l)
{
    m_llamadas.append(l);
    // qFail marks the failure but returns, so the box still gets its answer.
    if (l.palabrasDelServidor)
        QTest::qFail(
            qPrintable(QStringLiteral("a box was to show the database server's own words; shown translated: ") + l.texto),
            __FILE__, __LINE__);
}
