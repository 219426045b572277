#pragma once

#include "platform/fiscal/comando_fiscal.h"
#include "platform/fiscal/dispositivo_fiscal.h"
#include "platform/fiscal/estado_fiscal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace fiscal {

// The simulated fiscal printer: one device, its memories kept in its own folder, so that it keeps
// its counters, its open document and its fiscal memory from one opening of the port to the next,
// and from one run of the program to the next. What it prints goes to papel.txt in that folder.
class ImpresoraFiscal : public DispositivoFiscal
{
public:
    explicit ImpresoraFiscal(const QString &carpeta);

    Respuesta ejecutar(const QString &comando) override;
    Respuesta subirReporte(const QString &comando, const QString &archivo) override;
    Respuesta subirEstado(const QString &comando, const QString &archivo) override;
    Respuesta leerEstado() override { return estadoActual(); }
    bool responde() override { return !estado_.apagada; }
    Respuesta estadoActual() const;
    // The lines of an upload ("U2A"/"U3A", "S1") without writing them anywhere: what a printer on a
    // serial line sends back to the program.
    Respuesta extraerReporte(const QString &comando, QStringList &lineas);
    Respuesta extraerEstado(const QString &comando, QStringList &lineas);

    // The conditions a person brings about at the device, and the faults tests inject.
    void encender(bool encendida);
    void fijarSinPapel(bool sinPapel);
    void fallarSiguiente(std::int32_t error);
    // The next Z prints and then answers with this error word, as a printer warns its memory is filling.
    void avisarTrasZ(std::int32_t error);
    // What the printer does with the open document after a power cut: drops it, printing that it did.
    // The header it had stays for the next document.
    void anularDocumento();
    // A printer whose state upload ("S1") leaves its error word as the last command left it: the
    // status request after the upload still tells that command's error.
    void dejarErrorTrasEstado(bool deja) { errorQuedaTrasEstado_ = deja; }
    void reiniciar(); // a new printer: everything it held is gone

    const EstadoFiscal &estado() const { return estado_; }
    const QList<RegistroZ> &memoriaFiscal() const { return memoria_; }
    QList<CopiaDocumento> memoriaAuditoria() const;
    bool memoriaDanada() const { return danada_; }
    QString carpeta() const { return carpeta_; }
    QString rutaPapel() const;

    // The printer's own clock; tests stop it at a moment (nullopt lets it run again).
    static void fijarReloj(std::optional<QDateTime> momento);
    static QDateTime ahora();

private:
    std::optional<Respuesta> condicionImpide(bool usaPapel);
    std::int32_t palabraStatus() const;
    Respuesta responder(std::int32_t error);

    std::int32_t aplicar(const EncabezadoFactura &c);
    std::int32_t aplicar(const EncabezadoNotaCredito &c);
    std::int32_t aplicar(const LineaVenta &c);
    std::int32_t aplicar(const Subtotal &c);
    std::int32_t aplicar(const PagoDirecto &c);
    std::int32_t aplicar(const PagoParcial &c);
    std::int32_t aplicar(const CierreDocumento &c);
    std::int32_t aplicar(const ReporteX &c);
    std::int32_t aplicar(const ReporteZ &c);
    std::int32_t aplicar(const MemoriaPorFecha &c);
    std::int32_t aplicar(const MemoriaPorNumero &c);
    std::int32_t aplicar(const AuditoriaPorFecha &c);
    std::int32_t aplicar(const AuditoriaPorNumero &c);
    std::int32_t aplicar(const EstadoAuditoria &c);
    std::int32_t aplicar(const LineaNoFiscal &c);

    bool documentoFiscalEnVenta() const;
    std::int32_t pagar(const PagoDocumento &p);
    std::int32_t cerrarDocumento();
    QStringList extractoMemoria(const ComandoFiscal &c) const;
    std::optional<QList<CopiaDocumento>> leerAuditoria() const;
    void imprimir(const QStringList &lineas);
    void volcarPapel();
    void cargar();
    void guardar();
    bool guardarMemoria();
    bool agregarAuditoria(const CopiaDocumento &c);

    QString carpeta_;
    EstadoFiscal estado_;
    QList<RegistroZ> memoria_;
    bool danada_ = false;
    bool errorQuedaTrasEstado_ = false;
    QStringList porImprimir_;
};

}
