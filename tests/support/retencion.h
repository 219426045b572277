#pragma once

#include <QString>
#include <QVariantList>
#include <future>
#include <thread>

// Another terminal sitting on rows: a thread with a connection of its own locks them in an open
// transaction and keeps them until the connection `quien` (its CONNECTION_ID()) has waited for them the
// given number of times, then lets them go. With innodb_lock_wait_timeout at 1 on `quien`, every wait
// but the last runs out, as a real lock-wait timeout does.
namespace soporte {
class FilasRetenidas
{
public:
    // `seleccion` locks the rows (SELECT ... FOR UPDATE) with `valores` bound.
    FilasRetenidas(const QString &seleccion, const QVariantList &valores, qint64 quien, int esperas = 2);
    ~FilasRetenidas();
    FilasRetenidas(const FilasRetenidas &) = delete;
    FilasRetenidas &operator=(const FilasRetenidas &) = delete;

    // Whether the rows were locked before the constructor returned.
    bool retenidas() const { return m_retenidas; }
    // The waits seen, once the rows are let go (at most 20 seconds after they were taken).
    int esperas();

private:
    void retener(const QString &seleccion, const QVariantList &valores, qint64 quien, int esperas, std::promise<bool> &listo);
    void terminar();

    QString m_cadena;
    std::thread m_hilo;
    bool m_retenidas = false;
    int m_esperas = 0;
};
}
