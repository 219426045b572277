#include "core/datos/lector_aparte.h"
#include "core/datos/entrega.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScopeGuard>

LectorAparte::LectorAparte(QObject *padre)
    : QObject(padre), m_trabajador(new QObject),
      m_conexion(std::make_shared<conexiones::ConexionPropia>(QStringLiteral("cnAparte-%1").arg(quintptr(this), 0, 16))),
      m_buzonEncargos(new QObject(this))
{
    m_hilo.setObjectName(QStringLiteral("LectorAparte"));
    m_trabajador->moveToThread(&m_hilo);
    m_hilo.start();
}

LectorAparte::~LectorAparte()
{
    descartar();
    // the connection belongs to the reader's thread and is closed there, after the read under way
    entrega::EnSuHiloYEsperar(m_trabajador, [conexion = m_conexion] { conexion->cerrar(); });
    m_hilo.quit();
    m_hilo.wait();
    delete m_trabajador;
}

namespace {
qint64 ahora()
{
    static const QElapsedTimer desde = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return desde.elapsed();
}

// A read shorter than this ends on its own sooner than a KILL would be worth sending.
constexpr qint64 kMsAntesDeInterrumpir = 200;
} // namespace

void LectorAparte::descartar()
{
    ++m_ultimo;
    m_esperando = false;
    interrumpir();
}

void LectorAparte::interrumpir()
{
    const quint64 corriendo = m_corriendo;
    if (corriendo == 0 || corriendo == m_ultimo || ahora() - m_corriendoDesde < kMsAntesDeInterrumpir)
        return;
    const qint64 sesion = m_conexion->sesion();
    if (sesion <= 0 || !conexiones::estaAbierta(QString::fromLatin1(conexiones::cnLocal2)))
        return;
    try {
        EjecutarAux(QStringLiteral("KILL QUERY ?"), {sesion});
    } catch (const ErrorBD &) {
        // gone already, or the server away: the read ends with its own wait
    }
}

void LectorAparte::enviar(std::function<void(const Consulta &)> enHilo, std::function<void()> alVolver)
{
    const quint64 n = ++m_ultimo;
    m_esperando = true;
    interrumpir();
    // the settings are read here, in the program's thread
    const QString cadena = conexiones::cadenaLocal();
    entrega::EnSuHilo(
        m_trabajador,
        [this, n, cadena, conexion = m_conexion, enHilo = std::move(enHilo), alVolver = std::move(alVolver)]() mutable {
            if (n != m_ultimo)
                return; // overtaken before it started
            m_corriendoDesde = ahora();
            m_corriendo = n;
            enHilo([&](const QString &sql, const QVariantList &valores) {
                // an overtaken request's answer is dropped: its statements still to come are not sent
                if (n != m_ultimo)
                    throw ErrorBD(QStringLiteral("Lectura adelantada por otra."), QStringLiteral("TQ"), sql);
                try {
                    return conexion->consultar(cadena, sql, valores);
                } catch (const ErrorBD &e) {
                    // the KILL meant for the request before this one came as this one's statement began
                    if (e.codigo() != QLatin1String("1317") || n != m_ultimo)
                        throw;
                    return conexion->consultar(cadena, sql, valores);
                }
            });
            m_corriendo = 0;
            entrega::EnSuHilo(this, [this, n, alVolver = std::move(alVolver)] {
                if (n != m_ultimo)
                    return;
                m_esperando = false;
                alVolver();
            });
        });
}

void LectorAparte::enviarEncargo(std::function<void(const EscrituraAparte &)> enHilo, std::function<void()> alVolver)
{
    ++m_encargos;
    const QString cadena = conexiones::cadenaLocal();
    entrega::EnSuHilo(
        m_trabajador,
        [this, cadena, conexion = m_conexion, enHilo = std::move(enHilo), alVolver = std::move(alVolver)]() mutable {
            enHilo([&](const conexiones::EscrituraConClave &e) { return conexion->escribirConClave(cadena, e); });
            entrega::EnSuHilo(m_buzonEncargos,
                              [this, cadena, callado = conexion->tomarCallado(), alVolver = std::move(alVolver)] {
                                  --m_encargos;
                                  // what the window reads next (the sale, after a write it cannot tell) does not wait on it again
                                  if (callado)
                                      conexiones::servidorCallado(cadena);
                                  alVolver();
                              });
        });
}

void LectorAparte::asentarEncargos()
{
    if (m_encargos > 0)
        asentar(false);
}

void LectorAparte::asentarTodo()
{
    if (m_esperando || m_encargos > 0)
        asentar(true);
}

void LectorAparte::asentar(bool lecturas)
{
    // an answer given here that asks again (the sale read back) finds the others on their way
    if (m_asentando)
        return;
    m_asentando = true;
    const auto fin = qScopeGuard([this] { m_asentando = false; });
    // the reader's thread runs in order: once this has run there, every request made before it has run
    // and its answer waits, the writes' in their box
    entrega::EnSuHiloYEsperar(m_trabajador, [] {});
    QCoreApplication::sendPostedEvents(m_buzonEncargos, QEvent::MetaCall);
    if (lecturas)
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
