// The login's password check: ingreso::comprobar for a user whose password is stored as the program
// stores it (PBKDF2-SHA256, 60,000 iterations), beside its reference in the same loop: the same key
// derived by libcrypto called directly, the least any check of that hash can cost. Qt's own PBKDF2
// (QPasswordDigestor) runs in the loop too, for what the check cost before it moved to libcrypto.
// Medians of 25 runs in milliseconds, the round trips of one check (counted by core/datos) and the
// ratio to the reference.
// Run by hand: ./build/bench/bench_clave
#include "core/aplicacion.h"
#include "core/cifrado.h"
#include "core/datos/conexiones.h"
#include "core/inicio/ingreso.h"
#include "support/bd_pruebas.h"
#include "banco.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <openssl/evp.h>
#include <vector>

namespace {
const QString kClave = QStringLiteral("Clave 2024");

using banco::mediana;
using banco::ms;

} // namespace

int main(int argc, char **argv)
{
    return CorrerSinVentanas(argc, argv, [](int &, char **) {
        soporte::iniciarBaseDatos();
        const QString guardada = hashClave(kClave);
        soporte::comoPropietario(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = 'caja1'"), {guardada});
        const QStringList partes = guardada.split(u'$');
        const int iteraciones = partes.at(1).toInt();
        const QByteArray sal = QByteArray::fromBase64(partes.at(2).toLatin1());
        const QByteArray texto = kClave.toUtf8();

        std::vector<double> tComprobar, tOpenssl, tQt, idas;
        for (int i = 0; i < banco::veces(25); ++i) {
            tOpenssl.push_back(ms([&] {
                unsigned char clave[32];
                PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char *>(sal.constData()),
                                  int(sal.size()), iteraciones, EVP_sha256(), sizeof clave, clave);
            }));
            const quint64 antes = conexiones::idasYVueltas();
            tComprobar.push_back(ms([] {
                if (ingreso::comprobar(QStringLiteral("caja1"), kClave) != ingreso::Resultado::Valida)
                    qFatal("la clave guardada no coincide");
            }));
            idas.push_back(double(conexiones::idasYVueltas() - antes));
            tQt.push_back(
                ms([&] { QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, texto, sal, iteraciones, 32); }));
        }
        std::printf("comprobar la clave %7.1f ms   %2.0f idas y vueltas\n", mediana(tComprobar), mediana(idas));
        std::printf("libcrypto sola     %7.1f ms   (referencia)\n", mediana(tOpenssl));
        std::printf("Qt (antes)         %7.1f ms\n", mediana(tQt));
        std::printf("razon comprobar / referencia %.2f\n", mediana(tComprobar) / mediana(tOpenssl));
    });
}
