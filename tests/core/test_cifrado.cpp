/*
 * Exercises a reversible text cipher, the Windows-1252 mapping it rests on and the one-way
 * password hashes. The cipher adds key characters and a constant modulo 256, so the cases compare
 * numeric codes and then decipher to get the text back. Because enciphered text can hold any of
 * the 256 codes, one test also sends them all through a utf8 column. The hash tests check freshly
 * made hashes and then literal stored ones. Only the column test starts the test database, and it
 * ends it too.
 */
#include "core/cifrado.h"
#include "core/datos/conexiones.h"
#include "support/bd_pruebas.h"
#include "support/principal.h"

class PruebaCifrado : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void casos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QList<int>>("codigos"); // expected codes of the enciphered text
        const QString k = "730594zerk";
        QTest::newRow("vacio") << "" << k << QList<int>{};
        QTest::newRow("sin clave") << "abc"
                                   << "" << QList<int>{'a', 'b', 'c'};
        // 'A' (65) + '7' (55) + 64 = 184
        QTest::newRow("una letra") << "A" << k << QList<int>{184};
        // c + k + 64 = 256 wraps to 0: c = 256 - 55 - 64 = 137 ("‰")
        QTest::newRow("vuelve a cero") << QString(caracterAnsi(137)) << k << QList<int>{0};
        // position 11 takes the key's 2nd character ('3' = 51), position 20 its 1st ('7' = 55)
        QList<int> once;
        // i is the position counted from 1 and j the key character it takes. The key has 10
        // characters, and after the first pass the cycle is shifted by one: position 12 takes
        // character 3 and position 19 takes character 10.
        for (int i = 1; i <= 20; ++i) {
            const int j = i <= 10 ? i : (i % 10) + 1;
            int v = 'a' + k.at(j - 1).unicode() + 64;
            // One subtraction is enough, since the largest sum here is 97 + 122 + 64 = 283 for the
            // key's 'z', which becomes 27. For '7' the sum is 216 and stays as it is.
            once << (v > 255 ? v - 256 : v);
        }
        QTest::newRow("veinte") << QString(20, 'a') << k << once;
    }
    void casos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, clave);
        QFETCH(QList<int>, codigos);
        const QString cifrado = Encriptar(texto, clave);
        QList<int> obtenidos;
        for (QChar c : cifrado)
            obtenidos << codigoAnsi(c);
        QCOMPARE(obtenidos, codigos);
        QCOMPARE(Desencriptar(cifrado, clave), texto);
    }

    void posicionesDeLaClave()
    {
        // the 11th character uses key character 2, the 20th key character 1
        const QString k = "730594zerk";
        const QString t = QString(20, QChar('0'));
        const QString c = Encriptar(t, k);
        QCOMPARE(codigoAnsi(c.at(10)), '0' + '3' + 64);
        // Index 19 is the 20th character. The sum is 48 + 55 + 64 = 167, so the modulo changes
        // nothing for this key.
        QCOMPARE(codigoAnsi(c.at(19)), ('0' + '7' + 64) % 256);
    }

    void todosLosCodigosSobrevivenLaBaseDeDatos()
    {
        soporte::iniciarBaseDatos(false);
        Ejecutar("CREATE TABLE cifras (id int NOT NULL, valor varchar(300)) ENGINE=InnoDB DEFAULT CHARSET=utf8");
        QString todos;
        for (int c = 0; c < 256; ++c)
            todos.append(caracterAnsi(c));
        const QString cifrado = Encriptar(todos, "730594zerk");
        Ejecutar("INSERT INTO cifras VALUES (1, ?)", {cifrado});
        Ejecutar("INSERT INTO cifras VALUES (2, ?)", {todos});
        const QString leido = Consultar("SELECT valor FROM cifras WHERE id = 1").texto("valor");
        // The length is compared first, so text cut at some code, such as the zero that opens it,
        // shows up as a wrong size.
        QCOMPARE(leido.size(), 256);
        QCOMPARE(leido, cifrado);
        QCOMPARE(Desencriptar(leido, "730594zerk"), todos);
        QCOMPARE(Consultar("SELECT valor FROM cifras WHERE id = 2").texto("valor"), todos);
        soporte::terminarBaseDatos();
    }

    void windows1252()
    {
        QCOMPARE(codigoAnsi(QChar(0x20AC)), 0x80); // euro sign
        QCOMPARE(codigoAnsi(QChar(u'ñ')), 0xF1);
        QCOMPARE(caracterAnsi(0x81), QChar(0x81)); // undefined code keeps its control
        QCOMPARE(aWindows1252("Año €"), QByteArray("A\xF1o \x80"));
        QCOMPARE(desdeWindows1252(QByteArray("A\xF1o \x80")), QString("Año €"));
        // The round trip over all codes holds only if no two codes share a character, which
        // deciphering depends on.
        for (int c = 0; c < 256; ++c)
            QCOMPARE(codigoAnsi(caracterAnsi(c)), c);
    }

    void clavesConHash()
    {
        const QString h = hashClave("1234");
        QVERIFY(esHashClave(h));
        QVERIFY(!h.contains("1234"));
        QVERIFY(verificarClave("1234", h));
        QVERIFY(!verificarClave("1235", h));
        // Two hashes of one password differ, so a password can be checked only through
        // verificarClave, not by hashing it again and comparing strings.
        QVERIFY(hashClave("1234") != h); // salted
        QVERIFY(!verificarClave("1234", "1234"));
    }

    // Hashes stored by earlier versions of the program, as they are in users' databases: each must
    // still let its password in, and only it.
    void clavesGuardadasSiguenValiendo_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("guardada");
        QTest::newRow("hecha al crear un usuario") << "1234"
                                                   << "pbkdf2-sha256$60000$WYAGsbJH+lreM1yKfX5JrA==$"
                                                      "GtsjiyZdTMjuQTGY5Dzc80XzHbNHqFelnQq38ISFBPw=";
        QTest::newRow("acentos y espacios") << "Clave Ñandú 2024"
                                            << "pbkdf2-sha256$60000$KoCr9h1OU4YgzxfYk8ODXQ==$"
                                               "gLO0E5Ln8Db16k4LrFd86v/Xmhik/JX8sEOnamILocU=";
        QTest::newRow("vacia") << ""
                               << "pbkdf2-sha256$60000$1FuWmABGGXbNltMBDhg4ZQ==$"
                                  "P3sxZYDnMb7TCAEcMFZaZldl7EFGLof8FCdPoyCxawU=";
        QTest::newRow("sal fija") << "1234"
                                  << "pbkdf2-sha256$60000$ABEiM0RVZneImaq7zN3u/w==$"
                                     "FtJPF8C8zN58VzLUlAjc8UYSTxmJa1uCLi3MHhaFE3Y=";
        QTest::newRow("euro") << "Año€ clave"
                              << "pbkdf2-sha256$60000$3q2+796tvu/erb7v3q2+7w==$"
                                 "SkJjBCO8VGlUU8i8wEpluEPEMklBQi3rK6aD7rj2gFU=";
        // longer than the hash's block: HMAC hashes such a key first
        QTest::newRow("cien caracteres") << QString(100, u'x')
                                         << "pbkdf2-sha256$60000$AQIDBAUGBwgJEBESExQVFg==$"
                                            "qaUwGy/wap0mer5nRJ2quJbVUZBkhpinxxlQOKARcRA=";
        // the iterations are read from the stored hash, not assumed
        QTest::newRow("otras iteraciones") << "m1"
                                           << "pbkdf2-sha256$1000$oKGio6SlpqeoqaqrrK2urw==$"
                                              "ZjHeSO8OXubf1RyKWQ0IsTTT+HjMkYxeMZcggM0wH+U=";
    }
    void clavesGuardadasSiguenValiendo()
    {
        QFETCH(QString, clave);
        QFETCH(QString, guardada);
        QVERIFY(verificarClave(clave, guardada));
        // For the hundred-character row this compares 101 characters with 100, so the end of a
        // long password has to count as well.
        QVERIFY(!verificarClave(clave + u'x', guardada));
        // a hash cut short or with another iteration count lets nobody in
        QVERIFY(!verificarClave(clave, guardada.left(guardada.size() - 4)));
        // The base64 alphabet has no '$', so the split gives the stored fields intact. Field 1 is
        // the iteration count: 60000 becomes 60001, while salt and hash stay the same, and the
        // recomputed hash no longer matches.
        QStringList partes = guardada.split(u'$');
        partes[1] = QString::number(partes[1].toInt() + 1);
        QVERIFY(!verificarClave(clave, partes.join(u'$')));
    }
};

TQ_TEST_MAIN(PruebaCifrado)
#include "test_cifrado.moc"
