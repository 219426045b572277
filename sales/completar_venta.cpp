/*
 * Binds the completion steps of `completar` to one open sale, found by user and session. Each call
 * builds that key with clave, reads the sale's rows with it and passes them on, so questions and
 * saving work on the same rows. Saving also hands over a callback that deletes them.
 */
#include "sales/completar_venta.h"

#include "documentos/transacciones.h"
#include "sales/lineas_venta.h"
#include "documentos/pagos.h"

namespace completar_venta {
namespace {
lineas_venta::Venta clave(const DatosCompletar &d)
{
    return {d.usuarioSesion.isEmpty() ? d.idUsuario : d.usuarioSesion, d.sesionVenta};
}

// The key is captured by value, so the callback doesn't depend on `d`; the connection comes from
// whoever runs it.
completar::CerrarVenta cerrar(const DatosCompletar &d)
{
    return [v = clave(d)](const QString &con) { lineas_venta::Borrar(v, con); };
}
} // namespace

DatosCompletar DatosCompletar::deLaSesion()
{
    // Only the base part is filled: sesionVenta stays 0 and usuarioSesion empty until the caller
    // sets them.
    DatosCompletar d;
    static_cast<completar::DatosCompletar &>(d) = completar::DatosCompletar::deLaSesion();
    return d;
}

QVector<LineaVenta> LineasDeVenta(const DatosCompletar &d, const QString &con) { return lineas_venta::Leer(clave(d), con); }

QVector<PagoVenta> PagosDeVenta(const DatosCompletar &d, const QString &con)
{
    const lineas_venta::Venta v = clave(d);
    return pagos::PagosDeSesion({v.idUsuario, v.sesion, 0, false}, con);
}

QVector<Pregunta> PreguntasPendientes(const DatosCompletar &d, const QString &con)
{
    return completar::PreguntasPendientes(d, LineasDeVenta(d, con), con);
}

std::optional<Respuestas> PreguntarCompletar(const DatosCompletar &d, const QString &con)
{
    return completar::PreguntarCompletar(d, LineasDeVenta(d, con), con);
}

DocumentoCompletado GuardarDocumento(const DatosCompletar &d, const Respuestas &respuestas, const QString &con)
{
    return completar::GuardarDocumento(d, respuestas, LineasDeVenta(d, con), PagosDeVenta(d, con), cerrar(d), con);
}
} // namespace completar_venta
