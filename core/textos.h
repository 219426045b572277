#pragma once

#include <QString>

// Text typed by people, before it meets the database.

// The tables are utf8 (three bytes a character): characters beyond that (emoji and other symbols
// outside the Basic Multilingual Plane) cannot be stored, and the server's refusal names collations,
// not the box. True when every character of the text can be stored.
bool CabeEnTablas(const QString &texto);
// What the user is told when the box named `caja` holds such characters.
QString MensajeTextoNoGuardable(const QString &caja);

// A LIKE pattern that finds the text anywhere: '%', '_' and the escape character typed by the user
// match themselves (bind the result; the server's default escape character is the backslash).
QString PatronLike(const QString &texto);
// The same for texts that begin with the typed text.
QString PatronInicio(const QString &texto);
