#include "core/datos/lector_aparte.h"
#include "core/datos/odbc.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>

// What the reader's thread keeps between reads: its connection and the statements prepared on it.
struct LectorAparte::Hilo {
    QString nombre;
    QString cadena;
    QHash<QString, std::shared_ptr<odbc::Sentencia>> preparadas;

    void cerrar()
    {
        preparadas.clear();
        if (QSqlDatabase::contains(nombre)) {
            {
                QSqlDatabase db = QSqlDatabase::database(nombre, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(nombre);
        }
    }

    // The connection, opened (again) when it is not open or the program's database changed since.
    QSqlDatabase abierta(const QString &cadenaAhora)
    {
        if (cadenaAhora != cadena || !QSqlDatabase::contains(nombre) || !QSqlDatabase::database(nombre, false).isOpen()) {
            cerrar();
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombre);
            db.setDatabaseName(cadenaAhora);
            if (!db.open()) {
                const QSqlError e = db.lastError();
                cerrar();
                throw ErrorBD(e.text(), e.nativeErrorCode());
            }
            cadena = cadenaAhora;
        }
        return QSqlDatabase::database(nombre, false);
    }

    Recordset consultar(const QString &cadenaAhora, const QString &sql, const QVariantList &valores)
    {
        try {
            const QSqlDatabase db = abierta(cadenaAhora);
            odbc::Resultado r;
            if (valores.isEmpty()) {
                r = odbc::ejecutarDirecto(db, sql);
            } else {
                std::shared_ptr<odbc::Sentencia> s = preparadas.value(sql);
                if (!s) {
                    if (preparadas.size() > 50)
                        preparadas.clear();
                    s = std::make_shared<odbc::Sentencia>(db, sql);
                    preparadas.insert(sql, s);
                }
                r = s->ejecutar(valores);
            }
            if (!r.hayFilas)
                return Recordset::sinFilas(r.afectadas);
            return Recordset::crear(r.columnas, std::move(r.filas), Recordset::Origen{nombre, {}, {}, {}}, false);
        } catch (const ErrorBD &e) {
            // a connection the server dropped is opened afresh by the next read
            if (e.conexionPerdida())
                cerrar();
            throw;
        }
    }
};

LectorAparte::LectorAparte(QObject *padre) : QObject(padre), m_trabajador(new QObject), m_estado(std::make_shared<Hilo>())
{
    m_estado->nombre = QStringLiteral("cnAparte-%1").arg(quintptr(this), 0, 16);
    m_hilo.setObjectName(QStringLiteral("LectorAparte"));
    m_trabajador->moveToThread(&m_hilo);
    m_hilo.start();
}

LectorAparte::~LectorAparte()
{
    descartar();
    // the connection belongs to the reader's thread and is closed there, after the read under way
    QMetaObject::invokeMethod(m_trabajador, [estado = m_estado] { estado->cerrar(); }, Qt::BlockingQueuedConnection);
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
    QMetaObject::invokeMethod(
        m_trabajador,
        [this, n, cadena, estado = m_estado, enHilo = std::move(enHilo), alVolver = std::move(alVolver)]() mutable {
            if (n != m_ultimo)
                return; // overtaken before it started
            enHilo([&](const QString &sql, const QVariantList &valores) { return estado->consultar(cadena, sql, valores); });
            QMetaObject::invokeMethod(
                this,
                [this, n, alVolver = std::move(alVolver)] {
                    if (n != m_ultimo)
                        return;
                    m_esperando = false;
                    alVolver();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}
