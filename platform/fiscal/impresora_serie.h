#pragma once

#include "platform/fiscal/dispositivo_fiscal.h"
#include "platform/fiscal/linea_fiscal.h"
#include "platform/fiscal/trama_fiscal.h"

#include "platform/fiscal/reporte_estado.h"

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
    Incierto, // the answer was lost and the printer's state does not tell whether it took the command
};
QString textoVisto(VistoEnlace visto);

struct InformeEnlace {
    VistoEnlace visto = VistoEnlace::Lista;
    int envios = 0; // times the last command or status request went out: one plus its resends
    QString duda; // Incierto: why the state could not tell, in words
};

// A real fiscal printer on a serial line. Every call waits for its answer. When the answer is not an
// ACK (a NAK, none in time, or a broken one) the printer may have taken the command all the same (some
// print it and then answer NAK), and a printed line or a Z report cannot be undone: the printer's state
// report ("S1", reporte_estado.h) is read, and the command goes out again, at most the line's resend
// limit, only when it shows the command did not take effect. The status request alone never settles it: a printer answers
// it while it still prints the command, with the state from before. A command that only reads, or a
// header line the printer keeps until the document opens, is sent again without asking. Where the
// state cannot tell, nothing is sent again and the call says so (Incierto). The status and error
// words come from the status request that follows a taken command; what the printer holds is known
// from its last state report and the commands it took since, never from a status word.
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

    // The setting the device refused at the last opening ("paridad", "velocidad", "bits_datos",
    // "bits_parada"), or empty when it opened or did not open at all.
    QString ajusteRechazado() const { return ajusteRechazado_; }
    QString errorDispositivo() const { return puerto_.errorString(); }
    QSerialPort::SerialPortError errorApertura() const { return puerto_.error(); }

private:
    struct Estado {
        std::optional<trama::Palabras> palabras;
        VistoEnlace visto = VistoEnlace::SinRespuesta;
        int envios = 0;
    };
    // What is known of the printer since its last state report; what is not known is empty.
    struct Seguimiento {
        std::optional<std::int32_t> status;
        std::optional<int> lineas; // item lines of the open document
        std::optional<qint64> pagado; // cents paid on the open document
        std::optional<int> ultimoZ;
        std::optional<qint64> ultimaFactura, ultimaNotaCredito, ultimoNoFiscal; // the open one too
        void tomar(const ReporteEstado &r);
        std::optional<qint64> &ultimo(TipoDocumento tipo);
    };
    enum class Clase { Repetible, Linea, LineaNoFiscal, PagoDirecto, PagoParcial, Cierre, CierreNoFiscal, ReporteZ, Otra };
    enum class Decision { Tomado, NoTomado, Incierto };
    struct Transmision {
        enum { Tomado, Rechazado, SinRespuesta, Incierto } fin = SinRespuesta;
        VistoEnlace visto = VistoEnlace::SinRespuesta;
        int envios = 0;
        QString duda;
        bool seguimientoLeido = false; // the state report read on the way already holds the command's effect
        std::optional<std::int32_t> status; // Incierto: the status the printer showed while it was weighed
    };

    void leerEsperas();
    bool disponible();
    bool escribir(const QByteArray &bytes, bool descartarEntrada);
    std::optional<trama::Evento> esperar(bool &ruido, const QDeadlineTimer &plazo);
    std::optional<trama::Evento> esperarUno(bool &ruido, trama::Evento::Tipo uno, trama::Evento::Tipo otro);
    Estado pedirEstado();
    Respuesta enviar(const QByteArray &texto, QStringList *subida, const QString &archivo);
    Respuesta rechazar(std::int32_t palabra);

    Transmision transmitir(const QByteArray &texto, Clase clase);
    std::int32_t recibirSubida(QStringList &lineas);
    std::optional<ReporteEstado> consultarEstado();
    void asegurarBase(Clase clase, const QByteArray &texto);
    Decision verificar(Clase clase, const QByteArray &texto, Transmision &t);
    void anotarTomado(Clase clase, const QByteArray &texto);

    LineaSerie linea_;
    QSerialPort puerto_;
    trama::Lector lector_;
    InformeEnlace informe_;
    Seguimiento seguimiento_;
    QString ajusteRechazado_;
};

}
