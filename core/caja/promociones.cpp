/*
 * Brings the company's current and coming promotions from the remote server into the local table,
 * matching them by product code. All remote rows are read first and the connection is closed; the
 * local writes then go one row at a time, each as its own statement.
 */
#include "core/caja/promociones.h"
#include "core/datos/conexiones.h"
#include "core/dialogos.h"
#include "core/reloj.h"
#include "core/sesion.h"

void BuscarPromos()
{
    const QString cnRemota = QString::fromLatin1(conexiones::cnRemota);
    const ConexionRemotaAbierta remota;
    Recordset remotas = ConsultarRemoto(QStringLiteral("SELECT * FROM promocionesweb WHERE rif = ? AND fecha_inicio >= ?"),
                                        {sesion().RifEmpresa, reloj::hoy()});
    conexiones::cerrar(cnRemota); // the snapshot holds every row; nothing more is asked of the server
    if (remotas.eof())
        return;

    // The order is a contract: the values are bound by position, so it must match both the SET
    // list of the UPDATE and the columns of the local table that the INSERT fills. These 13 values
    // plus the product code make the INSERT's 14 placeholders.
    static const char *const kColumnas[] = {"fecha_inicio", "fecha_final", "hora_inicio", "hora_final", "lunes",
                                            "martes",       "miercoles",   "jueves",      "viernes",    "sabado",
                                            "domingo",      "precio",      "activo"};
    for (; !remotas.eof(); remotas.MoveNext()) {
        const QString codigo = remotas.texto(QStringLiteral("cod_producto"));
        QVariantList valores;
        for (const char *c : kColumnas) {
            const QString columna = QString::fromLatin1(c);
            if (columna.startsWith(QLatin1String("fecha_")))
                valores << remotas.valor(columna).toDate();
            else if (columna.startsWith(QLatin1String("hora_")))
                valores << remotas.texto(columna);
            else if (columna == QLatin1String("precio"))
                valores << remotas.numero(columna);
            else
                valores << remotas.entero(columna);
        }
        // The product code is the only key compared. If the server sends two promotions for one
        // product, the second finds the row the first left and overwrites it, so the last one read
        // remains.
        if (Consultar(QStringLiteral("SELECT id_promocion FROM promociones WHERE cod_producto = ?"), {codigo}).eof()) {
            Ejecutar(QStringLiteral("INSERT INTO promociones VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     QVariantList{codigo} + valores);
        } else {
            // The code goes at the end here because its placeholder is in the WHERE clause, after
            // the 13 columns.
            Ejecutar(QStringLiteral("UPDATE promociones SET fecha_inicio = ?, fecha_final = ?, hora_inicio = ?, hora_final = ?, "
                                    "lunes = ?, martes = ?, miercoles = ?, jueves = ?, viernes = ?, sabado = ?, domingo = ?, "
                                    "precio = ?, activo = ? WHERE cod_producto = ?"),
                     valores + QVariantList{codigo});
        }
    }
    dialogos::mensaje(QStringLiteral(" Promociones al día"), QStringLiteral("Promociones sincronizadas"),
                      dialogos::Icono::Informacion);
}
