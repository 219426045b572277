/*
 * Shifts text by a key and back again, and turns passwords into salted hashes that can be checked.
 * The cipher takes each character's Windows-1252 code, shifts it and maps it back, with a key
 * given by the caller or read from ajustes. The password half builds and reads one text of four
 * parts split by '$', so salt and iteration count travel with the hash they belong to.
 */
#include "core/cifrado.h"
#include "core/ajustes.h"

#include <QRandomGenerator>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {
// Unicode of Windows-1252 codes 0x80..0x9F; the five undefined codes keep their C1 control.
constexpr char16_t kAlto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// signo +1 adds the key's code plus 64 and -1 takes both away: 'A' (65) under 'K' (75) gives 204,
// and 204 - 75 - 64 is 65 again.
QString aplicar(const QString &texto, const QString &clave, int signo)
{
    const int L = clave.size();
    if (L == 0)
        return texto;
    QString r;
    r.reserve(texto.size());
    for (int i = 1; i <= texto.size(); ++i) {
        const int c = codigoAnsi(texto.at(i - 1));
        // After the first pass the key no longer starts at its first character: with L = 3, i =
        // 1..7 takes positions 1, 2, 3, 2, 3, 1, 2. Stored texts depend on this sequence; a plain
        // wrap would garble what lies past the first pass.
        const int j = i <= L ? i : (i % L) + 1;
        const int k = codigoAnsi(clave.at(j - 1));
        int v = signo > 0 ? c + k + 64 : c - k - 64;
        // One wrap may not be enough: 255 + 255 + 64 = 574 becomes 318 here, and caracterAnsi
        // masks that to 62.
        if (v > 255)
            v -= 256;
        if (v < 0)
            v += 256;
        r.append(caracterAnsi(v));
    }
    return r;
}

// Written into each new hash and read back from it, so a change here leaves older hashes
// verifiable.
constexpr int kIteraciones = 60000;
const QString kPrefijo = QStringLiteral("pbkdf2-sha256");
}

int codigoAnsi(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] == u)
            return 0x80 + i;
    return '?';
}

QChar caracterAnsi(int codigo)
{
    codigo &= 0xFF;
    if (codigo >= 0x80 && codigo < 0xA0)
        return QChar(kAlto[codigo - 0x80]);
    return QChar(char16_t(codigo));
}

QByteArray aWindows1252(const QString &texto)
{
    QByteArray b;
    b.reserve(texto.size());
    for (QChar c : texto)
        b.append(char(codigoAnsi(c)));
    return b;
}

QString desdeWindows1252(const QByteArray &bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char c : bytes)
        s.append(caracterAnsi(uchar(c)));
    return s;
}

QString Encriptar(const QString &texto, const QString &clave) { return aplicar(texto, clave, +1); }
QString Desencriptar(const QString &texto, const QString &clave) { return aplicar(texto, clave, -1); }
QString Encriptar(const QString &texto) { return Encriptar(texto, ajustes::valor(QStringLiteral("clave_cifrado"))); }
QString Desencriptar(const QString &texto) { return Desencriptar(texto, ajustes::valor(QStringLiteral("clave_cifrado"))); }

// PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes: a login waits on these iterations, so they run in
// libcrypto's tuned code. Empty when the library refuses.
static QByteArray derivar(const QString &clave, const QByteArray &sal, int iteraciones)
{
    const QByteArray texto = clave.toUtf8();
    QByteArray clave32(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char *>(sal.constData()),
                          int(sal.size()), iteraciones, EVP_sha256(), int(clave32.size()),
                          reinterpret_cast<unsigned char *>(clave32.data()))
        != 1)
        return {};
    return clave32;
}

QString hashClave(const QString &clave)
{
    QByteArray sal(16, Qt::Uninitialized);
    // Filled as 32-bit words, 16 / 4 = 4 of them, so the salt's size must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(sal.data()), sal.size() / 4);
    return kPrefijo + u'$' + QString::number(kIteraciones) + u'$' + QString::fromLatin1(sal.toBase64()) + u'$'
        + QString::fromLatin1(derivar(clave, sal, kIteraciones).toBase64());
}

QString derivarConSal(const QString &clave, const QString &sal)
{
    const QStringList partes = sal.split(u'$');
    if (partes.size() != 3 || partes.at(0) != kPrefijo)
        return {};
    const int iter = partes.at(1).toInt();
    // Text that is no number reads as 0 and is refused here too; the ceiling bounds how long a
    // given salt can keep the caller waiting.
    if (iter <= 0 || iter > 10000000)
        return {};
    return QString::fromLatin1(derivar(clave, QByteArray::fromBase64(partes.at(2).toLatin1()), iter).toBase64());
}

bool esHashClave(const QString &almacenada) { return almacenada.startsWith(kPrefijo + u'$') && almacenada.count(u'$') == 3; }

bool verificarClave(const QString &clave, const QString &almacenada)
{
    if (!esHashClave(almacenada))
        return false;
    // esHashClave counted exactly three '$', so the split has four parts and at(1) to at(3) exist.
    const QStringList partes = almacenada.split(u'$');
    const int iter = partes.at(1).toInt();
    if (iter <= 0)
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes.at(2).toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes.at(3).toLatin1());
    const QByteArray obtenido = derivar(clave, sal, iter);
    // Empty means the library refused. The sizes must agree because the comparison below reads the
    // same length from both buffers.
    if (obtenido.isEmpty() || obtenido.size() != esperado.size())
        return false;
    // compared without an early exit
    return CRYPTO_memcmp(obtenido.constData(), esperado.constData(), size_t(obtenido.size())) == 0;
}
