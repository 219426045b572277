#include "documentos/cobros.h"

#include "core/codigos.h"
#include "core/dinero.h"
#include "core/numeros.h"

#include <QHash>

namespace cobros {

std::optional<int> BancoDelModo(int idModoPago, const QString &con)
{
    const Recordset b = conexiones::ejecutar(
        con, QStringLiteral("SELECT id_banco FROM bancos WHERE id_modopago = ? ORDER BY id_banco LIMIT 1"), {idModoPago},
        false);
    if (b.eof())
        return std::nullopt;
    return int(b.entero(QStringLiteral("id_banco")));
}

void GuardarDeposito(double monto, const QDate &fecha, int banco, const QString &realizado, int numero,
                     const QString &con)
{
    conexiones::ejecutar(con,
                         QStringLiteral("INSERT INTO depositos (monto, fecha, id_banco, realizado, nu_factura) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {Centimos(monto), fecha, banco, realizado, numero}, false);
}

void GuardarPagos(const QVector<Pago> &pagos, const Destino &d, const QString &con)
{
    QHash<int, std::optional<int>> bancoDelModo;
    for (const Pago &p : pagos) {
        double monto = p.monto;
        int banco = p.banco;
        if (p.divisa == codigos::divisa::Extranjera) {
            monto = dinero::ADivisa(monto, d.tasa).value_or(0.0);
        } else {
            // money in local currency goes to the bank linked to its payment mode, when there is one
            if (!bancoDelModo.contains(p.idModoPago))
                bancoDelModo.insert(p.idModoPago, BancoDelModo(p.idModoPago, con));
            banco = bancoDelModo.value(p.idModoPago).value_or(banco);
            monto = Centimos(monto);
            GuardarDeposito(monto, d.fecha, banco, d.realizado, d.numero, con);
        }
        conexiones::ejecutar(
            con,
            QStringLiteral("INSERT INTO pagos (nu_factura, monto, cedula, id_usuario, id_modopago, fecha, nu_referencia, "
                           "id_banco, correo, envia, tipo, turno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {d.numero, monto, d.cedula, d.idUsuario, p.idModoPago, d.fecha, p.referencia, banco, p.correo, p.envia,
             d.tipo, d.turno},
            false);
    }
}
} // namespace cobros
