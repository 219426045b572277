/*
 * Copies promotions to the remote table in a single pass. The local rows are read first, then the
 * remote connection and its transaction are opened, and a lookup for each row decides between
 * UPDATE and INSERT. The count is returned only after the commit.
 */
#include "catalogue/subida_promociones.h"
#include "core/datos/conexiones.h"
#include "core/reloj.h"
#include "core/sesion.h"

int SubirPromociones()
{
    // Ordering by id_promocion settles duplicates: if two rows share a product code, the later one
    // updates what the earlier one wrote, so its values remain, and both are counted.
    Recordset locales =
        Consultar(QStringLiteral("SELECT * FROM promociones WHERE fecha_inicio >= ? ORDER BY id_promocion"), {reloj::hoy()});
    if (locales.eof())
        return 0;

    // Declared before the transaction so that it is destroyed after it, also when an exception
    // unwinds the function.
    const ConexionRemotaAbierta remota;

    const QString rif = sesion().RifEmpresa;
    // Values are bound by position, so this order must match both statements: the 13 values come
    // before code and rif in the UPDATE, and between them in the INSERT, 15 marks each.
    static const char *const kColumnas[] = {"fecha_inicio", "fecha_final", "hora_inicio", "hora_final", "lunes",
                                            "martes",       "miercoles",   "jueves",      "viernes",    "sabado",
                                            "domingo",      "precio",      "activo"};
    Transaccion t(QString::fromLatin1(conexiones::cnRemota));
    int enviadas = 0;
    for (; !locales.eof(); locales.MoveNext()) {
        const QString codigo = locales.texto(QStringLiteral("cod_producto"));
        QVariantList valores;
        for (const char *c : kColumnas)
            valores << locales.valor(QString::fromLatin1(c));
        const bool existe =
            !ConsultarRemoto(QStringLiteral("SELECT cod_producto FROM promocionesweb WHERE cod_producto = ? AND rif = ?"),
                             {codigo, rif})
                 .eof();
        if (existe)
            EjecutarRemoto(
                QStringLiteral("UPDATE promocionesweb SET fecha_inicio = ?, fecha_final = ?, hora_inicio = ?, hora_final = ?, "
                               "lunes = ?, martes = ?, miercoles = ?, jueves = ?, viernes = ?, sabado = ?, domingo = ?, "
                               "precio = ?, activo = ? WHERE cod_producto = ? AND rif = ?"),
                valores + QVariantList{codigo, rif});
        else
            EjecutarRemoto(
                QStringLiteral("INSERT INTO promocionesweb (cod_producto, fecha_inicio, fecha_final, hora_inicio, hora_final, "
                               "lunes, martes, miercoles, jueves, viernes, sabado, domingo, precio, activo, rif) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                QVariantList{codigo} + valores + QVariantList{rif});
        ++enviadas;
    }
    t.confirmar();
    return enviadas;
}
