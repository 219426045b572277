#pragma once

#include "core/datos/conexiones.h"

#include <QString>
#include <QVector>

// The staging rows of the shop documents' reports (invoice, copy, delivery note, receipt, quotation):
// one row per line, the document's head repeated on each. Rows belong to the user who stages them, so
// two cashiers' documents never mix; the report viewer reads only the session user's rows.
struct FilaRptFacturas {
    QString nu_factura;
    QString nombre;
    QString direccion;
    QString telefono;
    QString cedula;
    double precio = 0;
    QString cod_producto;
    QString descripcion;
    double iva = 0;
    double cantidad = 0;
    double subtotal = 0;
    QString garantia;
    double iva_final = 0;
    double sub_final = 0;
    double exento = 0;
    double base = 0;
    double total = 0;
    QString cpago;
    QString empresa;
    QString direccion_empresa;
    QString rif_empresa;
    QString dato1;
    QString nota;
    QString vendedor;
    QString unidad;
    QString fecha;
    double dato = 0;
};

// Removes the session user's staging rows (other users' rows stay). A document that stages inside its
// own transaction passes its connection.
void VaciarRptFacturas(const QString &conexion = QString::fromLatin1(conexiones::cnLocal2));
// The server lock a user's staging is done under (the rows going and coming, and the viewer's read of
// them): the session user's own, so another cashier's staging, or a till gone silent holding it, never
// holds this one's printing.
QString BloqueoRptFacturas(const QString &idUsuario);
QString BloqueoRptFacturas(); // the session user's
// The statements VaciarRptFacturas and AgregarRptFacturas send, as (text, values): for a caller that
// sends them together with others, in one round trip.
QPair<QString, QVariantList> SentenciaVaciarRptFacturas();
QVector<QPair<QString, QVariantList>> SentenciasAgregarRptFacturas(const QVector<FilaRptFacturas> &filas);
// Adds one row, or a document's rows in the order given, under the session user's id.
void AgregarRptFacturas(const FilaRptFacturas &fila, const QString &conexion = QString::fromLatin1(conexiones::cnLocal2));
void AgregarRptFacturas(const QVector<FilaRptFacturas> &filas,
                        const QString &conexion = QString::fromLatin1(conexiones::cnLocal2));
