#include "core/configuracion.h"

DatosConfiguracion LeerConfiguracion(const QString &con)
{
    const Recordset r = conexiones::ejecutar(
        con,
        QStringLiteral("SELECT por_iva, valor_divisa, modo_venta, igtf, por_igtf, id_maquinafiscal, variasimpresoras, "
                       "agregarnota, cobrarfacturas, cobrarpedidos, cobrarne, mostrardivisa, mostrarmarca, activar_fiscal, "
                       "dato1, por_m "
                       "FROM configuracion ORDER BY id LIMIT 1"),
        {}, false);
    DatosConfiguracion c;
    if (r.eof())
        return c;
    const auto entero = [&r](const char *columna) { return int(r.entero(QString::fromLatin1(columna))); };
    c.existe = true;
    c.porIva = r.numero(QStringLiteral("por_iva"));
    c.tasa = r.numero(QStringLiteral("valor_divisa"));
    c.modoVenta = entero("modo_venta");
    c.igtf = entero("igtf") == 1;
    c.porIgtf = r.numero(QStringLiteral("por_igtf"));
    c.serialImpresora = r.texto(QStringLiteral("id_maquinafiscal"));
    c.variasImpresoras = entero("variasimpresoras") == 1;
    c.agregarNota = entero("agregarnota") == 1;
    c.cobrarFacturas = entero("cobrarfacturas");
    c.cobrarPedidos = entero("cobrarpedidos");
    c.cobrarNe = entero("cobrarne");
    c.mostrarDivisa = entero("mostrardivisa") == 1;
    c.mostrarMarca = entero("mostrarmarca") == 1;
    c.activarFiscal = entero("activar_fiscal") == 1;
    c.dato1 = r.texto(QStringLiteral("dato1"));
    c.porMesonero = r.numero(QStringLiteral("por_m"));
    return c;
}
