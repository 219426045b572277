#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Extracts of the fiscal printer's fiscal memory and audit memory, by a range of dates or of numbers.
namespace auditoria {

enum class Boton {
    MemoriaFiscalFecha, // "I2A" by dates, printed
    ArchivoFecha, // "U2A" by dates, into "Lectura.txt"
    AuditoriaFecha, // "Rf" by dates, printed
    EstadoMemoriaFecha, // "E"
    MemoriaFiscalNumero, // "I3A" by Z numbers, printed
    ArchivoNumero, // "U3A" by Z numbers, into "Reporte.txt"
    AuditoriaNumero, // "RF" by document numbers, printed
    EstadoMemoriaNumero, // "E"
};

enum class Rango { Fechas, Numeros, Ninguno };

struct Definicion {
    Rango rango;
    QString anuncio; // the trace line before the command
    QString mensajeRango; // shown when "Desde:" comes after "Hasta:"
    QString archivo; // the file an upload writes, empty for a printed extract
};
Definicion definicion(Boton boton);

// A range number as the printer takes it: 1 to 4 digits, padded to 4; nullopt for any other text.
[[nodiscard]] std::optional<QString> numeroDeRango(const QString &texto);

// The command of a button for a range already checked (dates, or numbers of 4 digits).
QString comando(Boton boton, const QDate &desde, const QDate &hasta);
QString comando(Boton boton, const QString &desde, const QString &hasta);

}
