#pragma once

#include "core/datos/conexiones.h"
#include "documentos/completar.h"

#include <optional>

// FACTURAR in the shop window: the completion steps of documentos/completar.h over the open sale of
// the window's session, whose lines and payments are the user's work rows (temp_venta, temp_pagos).
// The window closes its sale through documentos/cierre_venta.h, as every terminal does; these read the
// session's rows directly (the questions, the printing check), and GuardarDocumento stores the document
// without asking or telling anyone, for the benchmark and the network-loss cases that need its exception.
namespace completar_venta {

using completar::DocumentoCompletado;
using completar::LineaDocumento;
using completar::PagoDocumento;
using completar::Pregunta;
using completar::Respuestas;

struct DatosCompletar : completar::DatosCompletar {
    int sesionVenta = 0; // SesionVenta: with the user, the key of the work rows
    // The user the window's work rows are kept under; empty: idUsuario. After a change of seller the
    // documents name the seller while the sale stays the rows the window reserved.
    QString usuarioSesion;

    static DatosCompletar deLaSesion();
};

// The open sale's lines and payments as the completion takes them. A line whose product is gone is
// not part of the sale; a payment whose mode is gone neither.
QVector<LineaVenta> LineasDeVenta(const DatosCompletar &datos,
                                  const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
QVector<PagoVenta> PagosDeVenta(const DatosCompletar &datos, const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

QVector<Pregunta> PreguntasPendientes(const DatosCompletar &datos,
                                      const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
std::optional<Respuestas> PreguntarCompletar(const DatosCompletar &datos,
                                             const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The document over the session's lines and payments, whose work rows go in the same transaction.
// Throws ErrorBD after rolling back.
DocumentoCompletado GuardarDocumento(const DatosCompletar &datos, const Respuestas &respuestas,
                                     const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
} // namespace completar_venta
