#pragma once

#include <QString>
#include <QStringList>

// A table of this process's database as the server's own catalogue describes it, for comparing a
// database with what the registry makes of a new one.
namespace soporte {
// Each column in order, as "name type [ai] [null] [invisible] [nodef] [=default] [#comment]". The default
// is written only where it is not the type's plain one ('' for text, 0 for numbers, NULL for a nullable
// column); dates always show it. A NOT NULL column without any default says "nodef", so a lost DEFAULT
// '0' (which strict mode turns into refused inserts) is told apart from the plain default.
QStringList columnasEnServidor(const QString &tabla);
// Its keys, "PRIMARY(col)", "UNIQUE name(col)" or "name(col)", one per column, sorted.
QStringList clavesEnServidor(const QString &tabla);
}
