/*
 * Shared input behaviour for the program's windows, built mostly on Qt event filters. A window
 * hands its fields in order to a FiltroCampos, whose eventFilter sees keys and focus changes
 * before the field does and colours it, moves the focus or drops the key. Line edits given there
 * also pass through ProtegerTexto, and the Numero ones through CajaDeNumero; LeerCaja later turns
 * a box's text into a number. Lists are refilled on entry through RellenarLista, which keeps the
 * pick. The rest centres windows, sets the default printer and starts the calculator.
 */
#include "core/utilidades.h"
#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/textos.h"
#include "platform/impresion/impresora_predeterminada.h"
#include "platform/shell/shell.h"

#include <QMdiSubWindow>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace {
int filtrar(int codigo, const char *permitidos)
{
    if (codigo == 13)
        return 13;
    if (codigo == 8)
        return 8;
    // Both bounds matter. strchr also finds the closing zero of the string, so code 0 would count
    // as permitted, and it narrows its argument to a char, so 304 would pass as 48, the digit "0".
    if (codigo > 0 && codigo < 256 && std::strchr(permitidos, codigo) != nullptr)
        return codigo;
    return 0;
}

// What every CajaDeNumero shares: its text selected as it takes the focus. The click that brought the
// focus (the application gives it before the box sees the press) is taken here whole, or the line edit
// would put the caret where it landed.
class SeleccionAlEntrar : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *caja = qobject_cast<QLineEdit *>(objeto);
        if (!caja)
            return false;
        // The mark is kept as a property on the box, since one filter object serves all the number
        // boxes.
        static const char *const kPorClic = "tq_foco_por_clic";
        switch (evento->type()) {
        case QEvent::FocusIn:
            caja->selectAll();
            // Remembers whether a click brought the focus; after Tab or a call from the program,
            // the next press is an ordinary one and places the caret.
            caja->setProperty(kPorClic, static_cast<QFocusEvent *>(evento)->reason() == Qt::MouseFocusReason);
            break;
        case QEvent::FocusOut: caja->setProperty(kPorClic, false); break;
        case QEvent::MouseButtonPress:
            // Only the press that brought the focus is swallowed. The mark is cleared first, so a
            // second click in the same box reaches the line edit and can place the caret.
            if (caja->property(kPorClic).toBool()) {
                caja->setProperty(kPorClic, false);
                caja->selectAll();
                return true;
            }
            break;
        default: break;
        }
        return false;
    }
};

QRect pantalla(QWidget *w)
{
    // Falls back to the primary screen, and to a 1024 by 768 area when there is no screen at all,
    // so the centring has numbers to work with.
    QScreen *s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}
}

void CajaDeNumero(QLineEdit *caja)
{
    // One filter is shared by all boxes and belongs to the application object. The QPointer turns
    // null when that object dies, so a later application in the same process gets a new filter
    // instead of a dangling one.
    static QPointer<SeleccionAlEntrar> seleccion;
    if (!seleccion)
        seleccion = new SeleccionAlEntrar(QCoreApplication::instance());
    // Removing it first keeps a single filter on a box that is passed here twice, as agregar and
    // then fijarFiltro can do.
    caja->removeEventFilter(seleccion);
    caja->installEventFilter(seleccion);
}

int SoloNumeros(int codigo) { return filtrar(codigo, "0123456789."); }
int SoloNumerosSigno(int codigo) { return filtrar(codigo, "0123456789,-"); }
int SoloDecimales(int codigo) { return filtrar(codigo, "0123456789.,"); }

std::optional<double> LeerCaja(const QString &texto, const QString &nombre, RangoNumero rango)
{
    const NumeroTecleado n = LeerTecleado(texto, rango);
    if (n.ok())
        return n.valor;
    dialogos::mensaje(MensajeNumero(n, nombre, rango), QStringLiteral("Verificación de Datos"), dialogos::Icono::Error);
    return std::nullopt;
}

std::optional<double> LeerCaja(QLineEdit *caja, const QString &nombre, RangoNumero rango)
{
    const std::optional<double> v = LeerCaja(caja->text(), nombre, rango);
    // A disabled box cannot take the focus, so there the message is the only sign of the refusal.
    if (!v && caja->isEnabled()) {
        caja->setFocus(Qt::OtherFocusReason);
        caja->selectAll();
    }
    return v;
}

void ProtegerTexto(QLineEdit *caja)
{
    // A second connection would repeat the clean-up handler for the same edit, so the box is
    // marked once it is connected.
    if (caja->property("tq_texto_protegido").toBool())
        return;
    caja->setProperty("tq_texto_protegido", true);
    // textEdited fires for the user's edits and not for setText, so the correction below does not
    // call this handler again.
    QObject::connect(caja, &QLineEdit::textEdited, caja, [caja](const QString &texto) {
        if (CabeEnTablas(texto))
            return;
        QString limpio;
        limpio.reserve(texto.size());
        int cursor = caja->cursorPosition();
        for (int i = 0; i < texto.size(); ++i) {
            if (texto.at(i).isSurrogate()) {
                // Each removed half that stood before the caret pulls it back by one. With "a", an
                // emoji and "b", and the caret at 3 just after the emoji, its two halves go and
                // the caret ends at 1, between "a" and "b".
                if (i < caja->cursorPosition())
                    --cursor;
                continue;
            }
            limpio.append(texto.at(i));
        }
        caja->setText(limpio);
        caja->setCursorPosition(std::max(0, cursor));
        dialogos::mensaje(MensajeTextoNoGuardable(caja->accessibleName()), QStringLiteral("Verificación de Datos"),
                          dialogos::Icono::Error);
    });
}

void RellenarLista(QComboBox *lista, const QStringList &items)
{
    QStringList actuales;
    for (int i = 0; i < lista->count(); ++i)
        actuales << lista->itemText(i);
    if (actuales == items)
        return;
    const QString texto = lista->currentText();
    // Handlers connected to the list must not take the emptying and refilling for picks by the
    // user.
    const QSignalBlocker bloqueo(lista);
    lista->clear();
    lista->addItems(items);
    // Filling an empty list can select its first item by itself; this puts the former pick back.
    // When that text is no longer among the items, findText gives -1 and nothing is selected.
    lista->setCurrentIndex(lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (lista->isEditable())
        lista->setEditText(texto);
}

QStringList ListaDe(const QString &sql, const QString &columna)
{
    const Recordset r = Consultar(sql);
    QStringList l;
    l.reserve(r.RecordCount());
    for (int i = 0; i < r.RecordCount(); ++i)
        l.append(r.valorEn(i, columna).toString());
    return l;
}

namespace {
// Its parent is the combo box it watches, so it is destroyed with it and needs no other owner.
class RellenoAlEntrar : public QObject
{
public:
    RellenoAlEntrar(QComboBox *lista, std::function<QStringList()> leer, bool vaciar)
        : QObject(lista), m_lista(lista), m_leer(std::move(leer)), m_vaciar(vaciar)
    {
        lista->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(e)->reason();
        if (razon == Qt::PopupFocusReason)
            return false;
        try {
            // The items are read before anything is cleared, so a read that throws leaves both the
            // list and the pick as they were.
            const QStringList items = m_leer();
            if (m_vaciar && razon != Qt::ActiveWindowFocusReason) {
                const QSignalBlocker bloqueo(m_lista);
                // Clearing the pick first makes RellenarLista find an empty text to preserve, so
                // the old choice does not come back.
                m_lista->setCurrentIndex(-1);
                if (m_lista->isEditable())
                    m_lista->clearEditText();
            }
            RellenarLista(m_lista, items);
        } catch (const std::exception &error) {
            qWarning().noquote() << "Lista" << m_lista->objectName() << ":" << QString::fromLocal8Bit(error.what());
        }
        // The event goes on to the combo box, which still has to do its own focus handling.
        return false;
    }

private:
    QComboBox *m_lista;
    std::function<QStringList()> m_leer;
    bool m_vaciar;
};
}

void RellenarAlEntrar(QComboBox *lista, std::function<QStringList()> leer, bool vaciar)
{
    new RellenoAlEntrar(lista, std::move(leer), vaciar);
}

void CentrarFormulario(QWidget *v)
{
    // a child window centres in the main window's area, where its frame lives
    if (auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget()); sub && sub->mdiArea()) {
        const QSize a = sub->mdiArea()->viewport()->size();
        const int alto = sub->frameGeometry().height();
        // Positions are relative to the area's viewport, so no screen origin is added. The lower
        // limit of 0 keeps the title bar reachable when the window is larger than the area.
        sub->move(qMax(0, a.width() / 2 - sub->frameGeometry().width() / 2), qMax(0, a.height() / 2 - alto / 2 - (alto / 2) / 3));
        return;
    }
    const QRect p = pantalla(v);
    const int ancho = v->frameGeometry().width();
    const int alto = v->frameGeometry().height();
    // On a screen 768 high at origin 0, a window 400 high goes to 384 - 200 - 66 = 118, where
    // exact centring would give 184. The origin p.x(), p.y() places it properly on a second
    // monitor.
    v->move(p.x() + p.width() / 2 - ancho / 2, p.y() + p.height() / 2 - alto / 2 - (alto / 2) / 3);
}

void CentrarForm(QWidget *v) { CentrarFormulario(v); }

void ColocarVentanaFija(QWidget *ventana)
{
    QWidget *marco = ventana;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana->parentWidget())) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        sub->adjustSize();
        // Changing the flags hides a widget, so it must be shown again. This comes before the
        // centring, which measures the frame these flags and adjustSize produce.
        sub->show();
        marco = sub;
    }
    CentrarForm(marco);
}

void CentrarFrame(QWidget *marco)
{
    const QRect p = pantalla(marco);
    // A frame 800 wide on a screen 1024 wide goes to 512 - 400 = 112.
    marco->move(p.width() / 2 - marco->width() / 2, marco->y());
}

bool EstablecerImpresora(const QString &nombre)
{
    QString error;
    if (impresion::establecerPredeterminada(nombre, &error))
        return true;
    dialogos::mensaje(QStringLiteral("error: ") + error, {}, dialogos::Icono::Ninguno);
    return false;
}

void IniciarCalculadora()
{
    QString programa = ajustes::valor(QStringLiteral("calculadora"), QString());
    // Without a configured program the first known calculator found is used; the configured
    // arguments are passed in either case.
    if (programa.isEmpty())
        programa = shell::primerInstalado(shell::calculadorasConocidas());
    shell::iniciarPrograma(programa, QProcess::splitCommand(ajustes::valor(QStringLiteral("calculadora_argumentos"), QString())));
}

void colorearFondo(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    // Base is the background of text entries and Window that of labels and similar widgets;
    // setting both serves either kind.
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // The editor inside an editable combo box has a palette of its own, so it is coloured as well.
    if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
        colorearFondo(c->lineEdit(), color);
}

FiltroCampos::FiltroCampos(QObject *padre, QColor colorFoco) : QObject(padre), m_color(colorFoco) {}

void FiltroCampos::agregar(QWidget *campo, Filtro filtro)
{
    // The order of the calls is the order Enter and Backspace follow, and the index that enter()
    // and foco() report.
    m_campos.append({campo, filtro});
    campo->installEventFilter(this);
    if (auto *l = qobject_cast<QLineEdit *>(campo)) {
        ProtegerTexto(l);
        if (filtro == Filtro::Numero)
            CajaDeNumero(l);
    }
    if (auto *c = qobject_cast<QComboBox *>(campo); c && c->lineEdit()) {
        // While an editable combo box is being typed in, its inner line edit can receive the
        // events, so it is watched too; eventFilter maps it back to the combo box.
        c->lineEdit()->installEventFilter(this);
        ProtegerTexto(c->lineEdit());
    }
}

void FiltroCampos::fijarFiltro(QWidget *campo, Filtro filtro)
{
    const int i = indice(campo);
    if (i >= 0)
        m_campos[i].filtro = filtro;
    if (auto *l = qobject_cast<QLineEdit *>(campo); l && filtro == Filtro::Numero)
        CajaDeNumero(l);
}

int FiltroCampos::indice(QWidget *campo) const
{
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos.at(i).widget == campo)
            return i;
    return -1;
}

// A destroyed field keeps its place, so the other indices do not move; its QPointer then gives
// null here, as an index out of range does.
QWidget *FiltroCampos::campo(int i) const { return i >= 0 && i < m_campos.size() ? m_campos.at(i).widget.data() : nullptr; }

int FiltroCampos::aplicar(Filtro f, int codigo)
{
    switch (f) {
    case Filtro::SoloNumeros: return SoloNumeros(codigo);
    case Filtro::SoloNumerosSigno: return SoloNumerosSigno(codigo);
    case Filtro::SoloDecimales: return SoloDecimales(codigo);
    // Both let the code through unchanged: an amount is judged as a whole when it is read, not key
    // by key.
    case Filtro::Numero:
    case Filtro::Ninguno: break;
    }
    return codigo;
}

static QString textoDe(QWidget *w)
{
    if (auto *l = qobject_cast<QLineEdit *>(w))
        return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        return t->toPlainText();
    // Any other kind of widget counts as empty, so Backspace in it moves to the previous field.
    return {};
}

void enfocarYSeleccionar(QWidget *w)
{
    if (!w || !w->isEnabled())
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto *l = qobject_cast<QLineEdit *>(w))
        l->selectAll();
    else if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

bool FiltroCampos::eventFilter(QObject *objeto, QEvent *evento)
{
    QWidget *w = qobject_cast<QWidget *>(objeto);
    int i = indice(w);
    if (i < 0 && w && w->parentWidget()) {
        w = w->parentWidget(); // the line edit inside a combo box
        i = indice(w);
    }
    if (i < 0)
        return false;
    switch (evento->type()) {
    // The focus cases do not consume the event, so the field still shows its caret and selection
    // as usual.
    case QEvent::FocusIn:
        colorearFondo(w, m_color);
        Q_EMIT foco(i);
        break;
    case QEvent::FocusOut: colorearFondo(w, Qt::white); break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Emitted before the search for the next field, so a slot that enables, disables or
            // hides fields affects where the focus goes.
            Q_EMIT enter(i);
            if (m_avanzar) {
                for (int j = i + 1; j < m_campos.size(); ++j) {
                    QWidget *sig = m_campos.at(j).widget;
                    // Disabled, hidden or destroyed fields are skipped: with field 1 disabled,
                    // Enter in field 0 goes to field 2. After the last usable field the focus
                    // stays.
                    if (sig && sig->isEnabled() && sig->isVisible()) {
                        enfocarYSeleccionar(sig);
                        break;
                    }
                }
            }
            // Enter is consumed even when nothing advances, so it does not also press a dialog's
            // default button.
            return true;
        }
        if (k->key() == Qt::Key_Backspace) {
            // The first field has nowhere to go back to, and a field with text leaves the key to
            // the widget, which deletes a character.
            if (textoDe(w).isEmpty() && i > 0) {
                enfocarYSeleccionar(m_campos.at(i - 1).widget);
                return true;
            }
            return false;
        }
        const Filtro f = m_campos.at(i).filtro;
        // Keys without text, such as the arrows, are not filtered. In a SoloNumeros field "." is
        // kept, while "," comes back as 0 and is dropped.
        if (f != Filtro::Ninguno && !k->text().isEmpty()) {
            const int codigo = codigoAnsi(k->text().at(0));
            if (aplicar(f, codigo) == 0)
                return true;
        }
        break;
    }
    default: break;
    }
    return false;
}
