#include "core/selector_fecha.h"
#include "core/datos/cambios.h"
#include "core/regional.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

CajaFecha::CajaFecha(QWidget *padre) : QDateEdit(padre) { preparar(); }

CajaFecha::CajaFecha(const QDate &fecha, QWidget *padre) : QDateEdit(fecha, padre) { preparar(); }

void CajaFecha::preparar()
{
    setCalendarPopup(true);
    setDisplayFormat(regional::formatoFechaCorta());
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    lineEdit()->installEventFilter(this);
}

QValidator::State CajaFecha::validate(QString &texto, int &posicion) const
{
    // every letter of the format stands for one digit typed, every other character for itself
    const QString formato = displayFormat();
    bool completo = texto.size() == formato.size();
    for (qsizetype i = 0; completo && i < formato.size(); ++i)
        completo = formato.at(i).isLetter() ? texto.at(i).isDigit() : texto.at(i) == formato.at(i);
    if (completo && !QDate::fromString(texto, formato).isValid())
        return QValidator::Intermediate;
    return QDateEdit::validate(texto, posicion);
}

void CajaFecha::elegirParteDelCursor() { setSelectedSection(currentSection()); }

void CajaFecha::focusInEvent(QFocusEvent *evento)
{
    m_alEntrar = date();
    m_tecleado.clear();
    QDateEdit::focusInEvent(evento);
}

void CajaFecha::focusOutEvent(QFocusEvent *evento)
{
    // The date as typed: the parts typed since the box was entered over the date it had. Qt moves a day
    // past the month's end back to the last day while the next part is typed (31/02 becomes 29/02): what
    // was typed decides, and what is no date gives the box its date back.
    const bool tecleada = !m_tecleado.isEmpty();
    const QDate pedida(m_tecleado.value(YearSection, m_alEntrar.year()), m_tecleado.value(MonthSection, m_alEntrar.month()),
                       m_tecleado.value(DaySection, m_alEntrar.day()));
    m_tecleado.clear();
    QDateEdit::focusOutEvent(evento);
    if (tecleada && !pedida.isValid() && m_alEntrar.isValid())
        setDate(m_alEntrar);
}

bool CajaFecha::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != lineEdit() || m_entregando)
        return QDateEdit::eventFilter(objeto, evento);
    if (evento->type() == QEvent::MouseButtonPress) {
        m_pulsado = static_cast<QMouseEvent *>(evento)->position().toPoint();
    } else if (evento->type() == QEvent::MouseButtonRelease) {
        const auto *soltado = static_cast<QMouseEvent *>(evento);
        if (soltado->button() != Qt::LeftButton
            || (soltado->position().toPoint() - m_pulsado).manhattanLength() >= QApplication::startDragDistance())
            return false;
        // the text takes its release first (a click inside a selection clears it there), then the part
        // under the cursor is selected
        m_entregando = true;
        QCoreApplication::sendEvent(lineEdit(), evento);
        m_entregando = false;
        elegirParteDelCursor();
        return true;
    }
    return false;
}

void CajaFecha::keyPressEvent(QKeyEvent *evento)
{
    // Enter over a text that is no date keeps it as typed, in the box, for whatever reads the box to
    // refuse it: the widget's own correction would keep a date nobody typed
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !fechaEscrita(this)) {
        evento->accept();
        return;
    }
    const QString texto = evento->text();
    const bool escrito =
        texto.size() == 1 && texto.at(0).isPrint() && !(evento->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (!escrito)
        return QDateEdit::keyPressEvent(evento);
    QLineEdit *l = lineEdit();
    // the whole text selected: what is typed starts the date from its first part
    if (l->hasSelectedText() && l->selectedText() == l->text())
        setSelectedSection(sectionAt(0));
    const QChar c = texto.at(0);
    if (c.isDigit()) {
        const Section parte = currentSection();
        QDateEdit::keyPressEvent(evento);
        if (parte == DaySection || parte == MonthSection || parte == YearSection)
            m_tecleado.insert(parte, sectionText(parte).toInt());
        return;
    }
    // any of the usual separators stands for the format's own
    const QString formato = displayFormat();
    QChar separador;
    for (const QChar f : formato)
        if (!f.isLetter()) {
            separador = f;
            break;
        }
    if (separador.isNull() || !QStringLiteral("/-. ").contains(c))
        return QDateEdit::keyPressEvent(evento);
    // right after a part that moved on by itself: the move is already made
    const int posicion = l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
    if (posicion > 0 && l->text().at(posicion - 1) == separador) {
        evento->accept();
        return;
    }
    if (c == separador)
        return QDateEdit::keyPressEvent(evento);
    QKeyEvent propio(evento->type(), int(separador.unicode()), evento->modifiers(), QString(separador));
    QDateEdit::keyPressEvent(&propio);
    evento->setAccepted(propio.isAccepted());
}

CajaFecha *selectorFecha(QWidget *padre, const char *nombre)
{
    auto *d = new CajaFecha(padre);
    d->setObjectName(QString::fromLatin1(nombre));
    return d;
}

std::optional<QDate> fechaEscrita(const QDateEdit *caja)
{
    const QDate d = QDate::fromString(caja->text(), caja->displayFormat());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QDate fechaExigida(const QDateEdit *caja, const QString &nombre)
{
    if (const std::optional<QDate> d = fechaEscrita(caja))
        return *d;
    throw EscrituraRechazada(QStringLiteral("La fecha de «%1» (%2) no existe. Escríbala de nuevo.").arg(nombre, caja->text()));
}
