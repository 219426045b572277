#pragma once

#include "core/datos/conexiones.h"
#include "core/fiscal/secuencia_fiscal.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

// A fiscal document from the moment the shop stores it until the printer is seen to have issued it. Its
// record is written with the document, in the same transaction, holding the commands that print it; the
// printer's last number of its kind is noted right before the first command goes, and the record is
// marked issued once the printer's state shows it. A record left open (paper out, the printer or the till
// gone between the COMMIT and the paper) is settled against the printer's state before the next
// document goes to that printer, and at the till's start: issued, not issued (then printed once, when the
// cashier says so), or, where the state cannot tell, shown to a person who looks at the paper. Every
// road runs under one lock per printer, so no document is sent twice.
namespace fiscal_pendiente {

enum Estado { Pendiente = 0, Emitido = 1, NoNecesario = 2 };
// What the document is to the shop (completar::DocumentoCompletado::Tipo).
enum Tipo { Factura = 0, Pedido = 1, NotaCredito = 2 };

struct Registro {
    qint64 id = 0;
    QString clave;
    int tipo = Factura;
    int numero = 0;
    QString idUsuario;
    QString equipo;
    QString puerto;
    QDateTime creado;
    QList<PasoFiscal> pasos;
    int lineas = 0;
    bool enviado = false;
    std::optional<qint64> ultimoAntes;
    bool revisar = false;
};

// This computer's name, which with the fiscal port names a printer.
QString Equipo();

// "la factura N° 21", "la nota de crédito N° 1", "la factura fiscal del pedido N° 5"
QString Nombre(int tipo, int numero);

// Written inside the document's transaction, on its connection: the document `clave` is to be issued on
// this computer's fiscal port with `pasos`.
void Anotar(const QString &clave, int tipo, int numero, const QString &idUsuario, const QList<PasoFiscal> &pasos,
            const QString &conexion);

// The document `clave` goes to the fiscal record some other way (an order invoiced, a document deleted):
// its record is closed, inside the caller's transaction. Throws ErrorBD when its commands were sent and
// the printer may have issued it, unless `aunEnviado`.
void Retirar(const QString &clave, const QString &motivo, const QString &conexion, bool aunEnviado = false);

// What the printer's state says of a document sent after its last number of that kind was `ultimoAntes`.
enum class Veredicto { Emitido, NoEmitido, Abierto, Desconocido };
Veredicto Comparar(const fiscal::ReporteEstado &ahora, fiscal::TipoDocumento tipo, qint64 ultimoAntes, int lineas);

// The open records: this printer's, or every one.
QVector<Registro> DeEstaImpresora(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));
QVector<Registro> Todos(const QString &conexion = QString::fromLatin1(conexiones::cnLocal));

// The stored document `clave` on this till's fiscal printer, once the earlier documents left open on it
// are settled (asking the cashier what needs a person). `pasos` print it when it has no record. The
// outcome of the send (nothing sent, with the reason, when an earlier one could not be settled).
EnvioFiscal Imprimir(const QString &clave, const QList<PasoFiscal> &pasos);

// At the till's start: the documents stored and not issued are told, and this printer's settled.
void AlIniciar();

}
