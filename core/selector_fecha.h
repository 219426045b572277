#pragma once

#include <QDate>
#include <QDateEdit>
#include <QHash>
#include <QPoint>
#include <optional>

class QWidget;

// A date box as the windows show dates: the regional short date (dd/MM/yyyy) with a calendar to pick from,
// typed as a till's date picker is. A click selects the part of the date under it (day, month or year),
// so what is typed replaces that part, as it does when the box is entered with Tab or all its text is
// selected; a part typed in full moves on to the next, and a separator typed right after such a move is
// that move, not a second one. So "01/06/2024", "01062024" and "1/6/2024" typed from the day all give the
// 1st of June 2024; without this a click left the cursor inside the day, where every digit typed was
// refused, and a separator after a full part skipped the next one.
class CajaFecha : public QDateEdit
{
    Q_OBJECT
public:
    explicit CajaFecha(QWidget *padre = nullptr);
    CajaFecha(const QDate &fecha, QWidget *padre);

protected:
    // A text with every part typed that is no date (31/02/2025, 32/13/2024, 00/00/0000) is left as typed,
    // not turned into the nearest date, and the box goes back to the date it had when it was entered.
    QValidator::State validate(QString &texto, int &posicion) const override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void preparar();
    // The part of the date the cursor stands in, selected.
    void elegirParteDelCursor();

    QDate m_alEntrar; // the date when the box was entered
    QHash<int, int> m_tecleado; // each part typed since, by its Section
    QPoint m_pulsado; // where the last press on the text was: a drag keeps its own selection
    bool m_entregando = false; // a release being handed to the text before its part is selected
};

// A date box named `nombre`.
CajaFecha *selectorFecha(QWidget *padre, const char *nombre);

// The date a box's text holds now, part by part as typed: never a date the widget moved to on its own
// (31/02 turned into 28/02 while the month was typed), whatever reads it (a toolbar button takes no focus,
// so the box is not left first). nullopt when the text is no date.
std::optional<QDate> fechaEscrita(const QDateEdit *caja);
// fechaEscrita(), or EscrituraRechazada (core/datos/cambios.h) naming the box, nothing written: "La fecha
// de «Fecha Ingreso» (31/02/2025) no existe. Escríbala de nuevo."
QDate fechaExigida(const QDateEdit *caja, const QString &nombre);
