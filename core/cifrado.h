#pragma once

#include <QByteArray>
#include <QString>

// The additive character cipher of stored company fields (and of legacy passwords). Each character is
// taken by its Windows-1252 code; the result has the same length as the text.
QString Encriptar(const QString &texto, const QString &clave);
QString Desencriptar(const QString &texto, const QString &clave);
// The same with the cipher key from the settings.
QString Encriptar(const QString &texto);
QString Desencriptar(const QString &texto);

// Windows-1252 code of a character (characters outside it map to '?'), and back. Codes the code page
// leaves undefined map to the C1 control of the same number, as Windows does.
int codigoAnsi(QChar c);
QChar caracterAnsi(int codigo);
QByteArray aWindows1252(const QString &texto);
QString desdeWindows1252(const QByteArray &bytes);

// Stored passwords: salted PBKDF2-SHA256, "pbkdf2-sha256$iteraciones$sal$hash" (base64 parts).
QString hashClave(const QString &clave);
bool verificarClave(const QString &clave, const QString &almacenada);
bool esHashClave(const QString &almacenada);
// What a password derives to under `sal` (a stored hash's "pbkdf2-sha256$<iterations>$<salt>", as the
// database's tq_sal gives it): the hash's last part, base64. Empty when `sal` reads as no such thing. The
// password itself never leaves the program: the database compares this.
QString derivarConSal(const QString &clave, const QString &sal);
