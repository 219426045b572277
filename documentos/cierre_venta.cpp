#include "documentos/cierre_venta.h"

#include "core/datos/conexiones.h"
#include "core/configuracion.h"
#include "core/dialogos.h"
#include "core/dinero.h"
#include "core/frontera.h"
#include "documentos/impresion_documento.h"
#include "documentos/recuperados.h"

#include <QPushButton>

namespace {
// One document per press: the button stays disabled while the document is asked for and stored, and
// after it is stored the window has moved on. A refusal or a failure gives the button back as it was.
class UnaPulsacion
{
public:
    UnaPulsacion(bool &enCurso, QPushButton *boton) : m_enCurso(enCurso), m_boton(boton)
    {
        m_libre = !enCurso;
        if (!m_libre)
            return;
        m_enCurso = true;
        if (m_boton) {
            m_estabaHabilitado = m_boton->isEnabled();
            m_boton->setEnabled(false);
        }
    }
    ~UnaPulsacion()
    {
        if (!m_libre)
            return;
        m_enCurso = false;
        if (m_boton && !m_guardado)
            m_boton->setEnabled(m_estabaHabilitado);
    }
    UnaPulsacion(const UnaPulsacion &) = delete;
    UnaPulsacion &operator=(const UnaPulsacion &) = delete;

    bool libre() const { return m_libre; }
    void guardado() { m_guardado = true; }

private:
    bool &m_enCurso;
    QPushButton *m_boton;
    bool m_libre = false;
    bool m_estabaHabilitado = false;
    bool m_guardado = false;
};

// What a press answers before it writes anything: nothing while another press is under way, and the
// outcome of a document an earlier press left uncertain, once the server can say it.
std::optional<bool> antesDeEscribir(UnaPulsacion &pulsacion, const std::function<std::optional<bool>()> &pendiente)
{
    if (!pulsacion.libre())
        return false;
    const std::optional<bool> previo = pendiente();
    if (previo && *previo)
        pulsacion.guardado();
    return previo;
}

// The press's data with the configuration the sale read at its checkout, which every step of the
// document takes from here.
CierreVenta::Ventana conConfiguracion(const CierreVenta::Ventana &v)
{
    CierreVenta::Ventana r = v;
    r.datos.configuracion = std::make_shared<const DatosConfiguracion>(ConfiguracionDeVenta());
    return r;
}
} // namespace

std::optional<AlmacenVenta::Cuenta> CierreVenta::cuentaACerrar() const
{
    const DatosConfiguracion &config = ConfiguracionDeVenta();
    // without a rate the amounts kept in foreign currency would be worth nothing
    if (config.tasa <= 0) {
        dialogos::mensaje(dinero::kTasaInvalida, {}, dialogos::Icono::Error);
        return std::nullopt;
    }
    m_venta.venta().fijarPorcentajeIva(config.porIva);
    m_venta.venta().fijarTasa(config.tasa);
    try {
        return m_venta.cuenta();
    } catch (const ErrorBD &e) {
        // the store's own refusal (a table another terminal closed) is told as it is
        AnotarError(e, QStringLiteral("tomar venta"));
        const bool propia = e.codigo() == QLatin1String("TQ");
        dialogos::mensaje((propia ? QString() : QStringLiteral("No se pudo guardar el documento: ")) + ExplicarError(e), {},
                          dialogos::Icono::Error);
        return std::nullopt;
    }
}

bool CierreVenta::cerrar(
    const Ventana &ventana,
    const std::function<bool(const Ventana &, const AlmacenVenta::Cuenta &, std::optional<int> &)> &documento)
{
    UnaPulsacion pulsacion(m_enCurso, ventana.boton);
    if (const std::optional<bool> r = antesDeEscribir(pulsacion, [this] { return resolverPendiente(); }))
        return *r;
    // only now: reading the configuration needs the server that the question above may have found gone
    Ventana v = conConfiguracion(ventana);
    const std::optional<AlmacenVenta::Cuenta> cuenta = cuentaACerrar();
    // the IVA the lines were shown at, which a credit note's prices with IVA are kept at
    v.datos.porIvaVenta = m_venta.venta().porcentajeIva();
    std::optional<int> siguiente;
    const quint64 errores = dialogos::erroresMostrados();
    const bool guardado = cuenta && documento(v, *cuenta, siguiente);
    // stored or refused, the press took the row as the sale read it: the next press, or the next
    // sale, reads it again (a rate set meanwhile at another terminal included)
    CaducarConfiguracionDeVenta();
    if (!guardado)
        return false;
    pulsacion.guardado();
    moverseTrasGuardar(v.reiniciarGuardado ? std::function<void()>([&] { v.reiniciarGuardado(siguiente); }) : v.reiniciar,
                       errores);
    return true;
}

namespace {
// A recalled issued invoice is told why it is not stored again, before anything else is asked.
bool negado(const completar::DatosCompletar &d, recuperados::Documento documento)
{
    const std::optional<QString> no =
        recuperados::Negativa(d.facturaCargada && !d.facturaPorCobrar, d.nuFacturaCargada, documento);
    if (no)
        dialogos::mensaje(*no, {}, dialogos::Icono::Error);
    return bool(no);
}
} // namespace

bool CierreVenta::facturar(const Ventana &ventana, const std::function<void(const completar::DocumentoCompletado &)> &imprimir)
{
    return cerrar(ventana, [&](const Ventana &v, const AlmacenVenta::Cuenta &cuenta, std::optional<int> &siguiente) {
        if (negado(v.datos, v.datos.notaCredito ? recuperados::Documento::NotaCredito : recuperados::Documento::Factura))
            return false;
        // every check and question before anything is written
        const completar::DatosCompletar d = m_venta.conCargo(v.datos, cuenta.lineas);
        if (!ValidarImpresion(d, cuenta.lineas, cuenta.pagos))
            return false;
        const std::optional<completar::Respuestas> respuestas = completar::PreguntarCompletar(d, cuenta.lineas);
        if (!respuestas)
            return false;
        completar::DatosCompletar datos = v.datos;
        datos.clave = conexiones::nuevaClave();
        std::optional<completar::DocumentoCompletado> documento;
        try {
            documento = m_venta.completar(datos, *respuestas, cuenta);
        } catch (const clave_documento::Incierto<completar::DocumentoCompletado> &e) {
            dejarPendiente(
                e.clave(), [doc = e.documento(), imprimir] { imprimir ? imprimir(doc) : void(ImprimirDocumento(doc)); },
                v.reiniciar);
            return false;
        }
        if (!documento)
            return false;
        // invoices and orders run in one series each; a credit note leaves the invoices' alone
        if (documento->tipo != completar::DocumentoCompletado::NotaCredito)
            siguiente = documento->numero + 1;
        // the document is stored: whatever the printer does, the window goes on
        protegidoTrasGuardar([&] { imprimir ? imprimir(*documento) : void(ImprimirDocumento(*documento)); });
        return true;
    });
}

bool CierreVenta::notaEntrega(const Ventana &ventana, const Nota &nota)
{
    return cerrar(ventana, [&](const Ventana &v, const AlmacenVenta::Cuenta &cuenta, std::optional<int> &) {
        if (negado(v.datos, nota.recibo ? recuperados::Documento::Recibo : recuperados::Documento::NotaEntrega))
            return false;
        // every question before anything is written
        const bool monedaNacional = nota.recibo || !nota.preguntarMoneda
            || dialogos::pregunta(nota_entrega::kPreguntaMoneda, QStringLiteral("Confirmar"));
        // a receipt asks the units of the lines it prints even over a recalled note, which moves no stock
        completar::DatosCompletar unidades = v.datos;
        unidades.neCargada = unidades.neCargada && !nota.recibo;
        const completar::Respuestas respuestas = completar::Preguntar(completar::PreguntasDeUnidades(unidades, cuenta.lineas));
        completar::DatosCompletar datos = v.datos;
        datos.clave = conexiones::nuevaClave();
        std::optional<nota_entrega::Documento> documento;
        try {
            documento = nota.recibo ? m_venta.completarRecibo(datos, respuestas, cuenta)
                                    : m_venta.completarNota(datos, respuestas, monedaNacional, cuenta);
        } catch (const clave_documento::Incierto<nota_entrega::Documento> &e) {
            dejarPendiente(
                e.clave(),
                [doc = e.documento(), imprimir = nota.imprimir] {
                    if (imprimir)
                        imprimir(doc);
                },
                v.reiniciar);
            return false;
        }
        if (!documento)
            return false;
        if (nota.imprimir)
            protegidoTrasGuardar([&] { nota.imprimir(*documento); });
        return true;
    });
}

void CierreDocumento::moverseTrasGuardar(const std::function<void()> &reiniciar, quint64 erroresAntes)
{
    if (!reiniciar)
        return;
    try {
        reiniciar();
    } catch (...) {
        // the document is stored: what the window could not read for the next one is told once, and in
        // words that do not take back what the press already said was kept
        const QString motivo = ExplicarTrasGuardar(std::current_exception(), QStringLiteral("tras guardar"));
        if (dialogos::erroresMostrados() == erroresAntes)
            dialogos::mensaje(
                QStringLiteral("El documento quedó guardado, pero la ventana no pudo prepararse para el siguiente.\r\n") + motivo,
                {}, dialogos::Icono::Error);
    }
}

std::optional<bool> CierreDocumento::resolverPendiente()
{
    // the press before lost the server without learning whether its document was kept: that is asked
    // first, so the sale is never stored twice
    if (!m_pendiente)
        return std::nullopt;
    switch (clave_documento::Buscar(m_pendiente->clave, true, QString::fromLatin1(conexiones::cnLocal))) {
    case clave_documento::Estado::Incierto:
        dialogos::mensaje(clave_documento::kIncierto, {}, dialogos::Icono::Advertencia);
        return false;
    case clave_documento::Estado::Guardado: {
        // the window goes on as that press would have, whichever button finds it
        const Pendiente guardado = *std::exchange(m_pendiente, std::nullopt);
        const quint64 errores = dialogos::erroresMostrados();
        protegidoTrasGuardar([&] { guardado.imprimir(); });
        moverseTrasGuardar(guardado.reiniciar, errores);
        return true;
    }
    case clave_documento::Estado::NoGuardado: m_pendiente.reset(); break;
    }
    return std::nullopt;
}

bool CierreDocumento::propio(QPushButton *boton, const std::function<std::optional<Propio>(const QString &clave)> &escribir)
{
    // The document's own frame closes once it is stored, so its button is on again afterwards, for the
    // next one: left off, the next sale of that kind could not be stored until the window was closed.
    UnaPulsacion pulsacion(m_enCurso, boton);
    if (!pulsacion.libre())
        return false;
    if (const std::optional<bool> r = resolverPendiente())
        return *r;
    const quint64 errores = dialogos::erroresMostrados();
    const std::optional<Propio> escrito = escribir(conexiones::nuevaClave());
    if (!escrito)
        return false;
    if (escrito->incierto) {
        dejarPendiente(escrito->clave, escrito->guardado, {});
        return false;
    }
    moverseTrasGuardar(escrito->guardado, errores);
    return true;
}

void CierreDocumento::dejarPendiente(const clave_documento::Clave &clave, std::function<void()> imprimir,
                                     std::function<void()> reiniciar)
{
    m_pendiente = Pendiente{clave, std::move(imprimir), std::move(reiniciar)};
    dialogos::mensaje(clave_documento::kIncierto, {}, dialogos::Icono::Advertencia);
}
