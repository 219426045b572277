#include "core/configuracion.h"
#include "core/datos/tablas.h"
#include "core/numeros.h"

DatosConfiguracion LeerConfiguracion(const QString &con)
{
    const Recordset r = conexiones::ejecutar(
        con,
        QStringLiteral("SELECT por_iva, valor_divisa, modo_venta, igtf, por_igtf, id_maquinafiscal, variasimpresoras, "
                       "agregarnota, cobrarfacturas, cobrarpedidos, cobrarne, mostrardivisa, mostrarmarca, activar_fiscal, "
                       "dato1, por_m, max_desc, cantdesc, cantdesc2, cantdesc3, pordesc1, pordesc2, pordesc3 "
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
    c.maxDescuento = r.numero(QStringLiteral("max_desc"));
    const char *cantidades[3] = {"cantdesc", "cantdesc2", "cantdesc3"};
    const char *porcentajes[3] = {"pordesc1", "pordesc2", "pordesc3"};
    for (int i = 0; i < 3; ++i) {
        c.cantidadesDescuento[i] = entero(cantidades[i]);
        c.porcentajesDescuento[i] = r.numero(QString::fromLatin1(porcentajes[i]));
    }
    return c;
}

std::optional<double> LeerTasaTecleada(const QString &texto)
{
    const std::optional<double> v = LeerNumeroEstricto(texto);
    if (!v || !(*v > 0))
        return std::nullopt;
    return v;
}

bool GuardarTasa(double tasa)
{
    if (Ejecutar(QStringLiteral("UPDATE configuracion SET valor_divisa = ?"), {tasa}).filasAfectadas() == 0)
        return false;
    AbrirConfiguracion();
    return true;
}
