#include "sales/impresion_venta.h"

#include "core/ajustes.h"
#include "core/codigos.h"
#include "core/configuracion.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/sesion.h"

bool ValidarImpresion(const completar_venta::DatosCompletar &datos, const QString &con)
{
    // only the fiscal printer refuses a sale before it is stored: no read in the other modes
    if (datos.modoImpresion != codigos::modoImpresion::Fiscal)
        return true;
    return ValidarImpresion(datos, completar_venta::LineasDeVenta(datos, con), completar_venta::PagosDeVenta(datos, con));
}

bool CambiarModoFiscal(bool fiscal)
{
    if (dialogos::entrada(QStringLiteral("Ingrese la clave"), QStringLiteral("Seguridad"))
        != ajustes::valor(QStringLiteral("codigo_modo_fiscal"), QStringLiteral("8046")))
        return false;
    Sesion &s = sesion();
    if (fiscal) {
        s.ModoFiscalUsuario = codigos::modoImpresion::Fiscal;
        // "Fiscal No" pointed the fiscal port at the ticket port; fiscal documents need the real one back
        const DatosConfiguracion c = LeerConfiguracion();
        if (c.existe)
            s.PuertoFiscal = c.puerto;
        dialogos::mensaje(QStringLiteral(" Activado el Modo Fiscal"), QStringLiteral("Activación Fiscal"),
                          dialogos::Icono::Informacion);
    } else {
        s.ModoFiscalUsuario = codigos::modoImpresion::Tiquera;
        s.PuertoFiscal = s.PuertoTicket;
        s.TamanoLetra = s.TamanoLetraConfig;
        dialogos::mensaje(QStringLiteral(" Desactivado el Modo Fiscal"), QStringLiteral("Activación Fiscal"),
                          dialogos::Icono::Informacion);
    }
    return true;
}
