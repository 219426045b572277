#pragma once

#include "platform/fiscal/dispositivo_fiscal.h"
#include "platform/fiscal/linea_fiscal.h"
#include "platform/fiscal/trama_fiscal.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QStringList>
#include <optional>

namespace fiscal {

// What the link saw at the last command or status request.
enum class VistoEnlace {
    Lista, // the printer answered
    SinRespuesta, // nothing came back in time, or the device is gone
    TramaDanada, // an answer came back broken
    Rechazado, // the printer answered NAK to every try
};
QString textoVisto(VistoEnlace visto);

struct InformeEnlace {
    VistoEnlace visto = VistoEnlace::Lista;
    int envios = 0; // times the last command or status request went out: one plus its resends
};

// A real fiscal printer on a serial line. Every call waits for its answer: a command is sent again
// on a NAK, no answer or a broken answer, at most the line's resend limit, and never once the printer
// answered ACK. The status and error words come from the status request that follows.
class ImpresoraSerie : public DispositivoFiscal
{
public:
    explicit ImpresoraSerie(const LineaSerie &linea);
    // False when the device cannot be opened with the line's settings.
    bool abrir();

    Respuesta ejecutar(const QString &comando) override;
    Respuesta subirReporte(const QString &comando, const QString &archivo) override;
    Respuesta subirEstado(const QString &comando, const QString &archivo) override;
    Respuesta leerEstado() override;
    bool responde() override;

    const InformeEnlace &informe() const { return informe_; }

private:
    struct Estado {
        std::optional<trama::Palabras> palabras;
        VistoEnlace visto = VistoEnlace::SinRespuesta;
        int envios = 0;
    };

    void leerEsperas();
    bool disponible();
    bool escribir(const QByteArray &bytes, bool descartarEntrada);
    std::optional<trama::Evento> esperar(bool &ruido, const QDeadlineTimer &plazo);
    std::optional<trama::Evento> esperarUno(bool &ruido, trama::Evento::Tipo uno, trama::Evento::Tipo otro);
    Estado pedirEstado();
    Respuesta enviar(const QByteArray &texto, QStringList *subida, const QString &archivo);
    Respuesta rechazar(std::int32_t palabra);

    LineaSerie linea_;
    QSerialPort puerto_;
    trama::Lector lector_;
    InformeEnlace informe_;
};

}
