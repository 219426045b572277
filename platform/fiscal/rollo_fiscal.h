#pragma once

#include "platform/fiscal/estado_fiscal.h"

#include <QStringList>

// The text the simulated printer puts on its paper roll: 40 columns, amounts as "1.234,56".
namespace fiscal::rollo {

inline constexpr int kAncho = 40;

QString monto(qint64 centimos);
QString cantidad(qint64 milesimas);
QString porcentaje(qint64 centesimas);
// The left text and the right text on one line, the right one against the margin.
QStringList columnas(const QString &izquierda, const QString &derecha);
// A long text goes on as many lines as it needs: the printer cuts nothing.
QStringList ajustar(const QString &texto);

QString nombreDocumento(TipoDocumento tipo);
QStringList aperturaDocumento(const Documento &d, const QMap<QString, QString> &encabezado);
QStringList lineaVenta(const LineaDocumento &l);
QStringList subtotal(const Documento &d);
QStringList totales(const Documento &d);
QStringList pago(const PagoDocumento &p);
QStringList cierreDocumento(const Documento &d);
QStringList lineaNoFiscal(const QString &texto);
QStringList cierreNoFiscal(const Documento &d);

// The daily totals as an X report (z 0) or as Z report number z.
QStringList reporteDiario(int z, const QDateTime &fechaHora, const TotalesDiarios &t);
QStringList memoriaFiscal(const QString &rango, const QDateTime &fechaHora, const QList<RegistroZ> &registros);
QStringList copiasAuditoria(const QString &rango, const QDateTime &fechaHora, const QList<CopiaDocumento> &copias);
QStringList estadoAuditoria(const QDateTime &fechaHora, const QList<CopiaDocumento> &copias);

// Lines as the paper roll and the report files hold them: UTF-8, each ended by a line feed.
QByteArray textoArchivo(const QStringList &lineas);

}
