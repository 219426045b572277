/*
 * Maps the printer's error words to the text shown to the user, matching whole values rather than
 * bits: 3 has its own text and is not built from those of 1 and 2.
 */
#include "platform/fiscal/palabras_fiscales.h"

namespace fiscal {

QString textoError(std::int32_t palabra)
{
    switch (palabra) {
    case error::Ninguno: return QStringLiteral("No Error");
    case error::FinPapel: return QStringLiteral("Error fin de papel");
    case error::Mecanico: return QStringLiteral("Error de índole mecánico en la entrega de papel");
    case error::FinPapelYMecanico: return QStringLiteral("Fin en la entrega de papel y error mecánico");
    case error::Fiscal: return QStringLiteral("Error Fiscal");
    case error::MemoriaFiscal: return QStringLiteral("Error de la memoria Fiscal");
    case error::MemoriaFiscalLlena: return QStringLiteral("Memoria Fiscal llena");
    case error::Comunicacion: return QStringLiteral("Error en la comunicación");
    case error::SinRespuesta: return QStringLiteral("No hay respuesta");
    }
    // A word without a case, such as 4, ends here.
    return {};
}

}
