#include "core/datos/lector_aparte.h"
#include "core/datos/entrega.h"

LectorAparte::LectorAparte(QObject *padre)
    : QObject(padre), m_trabajador(new QObject),
      m_conexion(std::make_shared<conexiones::ConexionPropia>(QStringLiteral("cnAparte-%1").arg(quintptr(this), 0, 16)))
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

void LectorAparte::descartar()
{
    ++m_ultimo;
    m_esperando = false;
}

void LectorAparte::enviar(std::function<void(const Consulta &)> enHilo, std::function<void()> alVolver)
{
    const quint64 n = ++m_ultimo;
    m_esperando = true;
    // the settings are read here, in the program's thread
    const QString cadena = conexiones::cadenaLocal();
    entrega::EnSuHilo(
        m_trabajador,
        [this, n, cadena, conexion = m_conexion, enHilo = std::move(enHilo), alVolver = std::move(alVolver)]() mutable {
            if (n != m_ultimo)
                return; // overtaken before it started
            enHilo([&](const QString &sql, const QVariantList &valores) { return conexion->consultar(cadena, sql, valores); });
            entrega::EnSuHilo(this, [this, n, alVolver = std::move(alVolver)] {
                if (n != m_ultimo)
                    return;
                m_esperando = false;
                alVolver();
            });
        });
}
