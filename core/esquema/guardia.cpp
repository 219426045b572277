#include "core/esquema/guardia.h"
#include "core/ajustes.h"
#include "core/cifrado.h"
#include "core/datos/conexiones.h"
#include "core/datos/errorbd.h"

#include <QDebug>
#include <QRegularExpression>

namespace guardia {
namespace {

// The definer of every procedure: an account nobody logs in with.
QString definidor() { return QStringLiteral("`%1`@`localhost`").arg(kCuentaGuardia); }

// A name that goes into statement text (accounts, the base): the program's own or a setting's, checked.
QString nombreSeguro(const QString &n)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!valido.match(n).hasMatch())
        throw ErrorBD(QStringLiteral("Nombre no válido: %1").arg(n), QStringLiteral("TQ"));
    return n;
}

const QString kHash = QStringLiteral("'pbkdf2-sha256$%$%$%'");

// The accounts a login or a seller's name names (p_clase, p_quien): a login exactly as typed, a name of an
// account not given "Baja".
const QString kCandidatas =
    QStringLiteral("(p_clase = 'login' AND login = p_quien AND BINARY login = BINARY p_quien) OR (p_clase = 'nombre' AND "
                   "nombre_usuario = p_quien AND BINARY nombre_usuario = BINARY p_quien AND BINARY estatus <> BINARY 'Baja')");

// The procedures the program calls, and the helpers only they call.
const QStringList kPublicos = {
    QStringLiteral("tq_sal"),           QStringLiteral("tq_comprobar"),         QStringLiteral("tq_clave_propia"),
    QStringLiteral("tq_usuario_nuevo"), QStringLiteral("tq_usuario_modificar"), QStringLiteral("tq_usuario_eliminar"),
    QStringLiteral("tq_secreto_fijar"), QStringLiteral("tq_descuento_fijar"),   QStringLiteral("tq_secretos_de_fabrica")};

QStringList rutinas()
{
    const QString d = definidor();
    const QString txt = QStringLiteral("VARCHAR(255) CHARSET utf8mb4");
    QStringList r;
    r << QStringLiteral("CREATE OR REPLACE DEFINER=%1 FUNCTION tq_version() RETURNS INT DETERMINISTIC SQL SECURITY DEFINER "
                        "RETURN %2")
             .arg(d)
             .arg(kVersion);

    // A user's row, the discount password or a secret, and the throttle's key of a check of it. The key of
    // a login is its text, which the throttle's column compares as every login column does (letter case
    // and trailing blanks aside): other spellings of one login share its wait. A secret's key is the
    // secret, whatever login a till calls it by.
    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_fila(IN p_clase VARCHAR(32) CHARSET utf8mb4, IN p_quien %2,
  OUT o_id INT, OUT o_login %2, OUT o_hash %2, OUT o_estatus %2, OUT o_nivel %2, OUT o_fabrica INT, OUT o_llave %2)
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  SET o_id = NULL, o_login = NULL, o_hash = NULL, o_estatus = NULL, o_nivel = NULL, o_fabrica = 0;
  IF p_clase = 'login' THEN
    SELECT id_usuario, login, clave, estatus, nivel, clave_fabrica INTO o_id, o_login, o_hash, o_estatus, o_nivel, o_fabrica
      FROM usuarios WHERE login = p_quien AND BINARY login = BINARY p_quien ORDER BY id_usuario LIMIT 1;
    SET o_llave = CONCAT('u:', LEFT(p_quien, 62));
  ELSEIF p_clase = 'nombre' THEN
    SELECT id_usuario, login, clave, estatus, nivel, clave_fabrica INTO o_id, o_login, o_hash, o_estatus, o_nivel, o_fabrica
      FROM usuarios WHERE nombre_usuario = p_quien AND BINARY nombre_usuario = BINARY p_quien AND BINARY estatus <> BINARY 'Baja'
      ORDER BY id_usuario LIMIT 1;
    SET o_llave = IF(o_login IS NULL, CONCAT('n:', LEFT(p_quien, 62)), CONCAT('u:', LEFT(o_login, 62)));
  ELSEIF p_clase = 'descuento' THEN
    SELECT clavedes INTO o_hash FROM configuracion ORDER BY id LIMIT 1;
    SET o_llave = '#descuento';
  ELSEIF p_clase IN ('clave_mantenimiento', 'codigo_reinicio', 'codigo_subida') THEN
    SELECT hash INTO o_hash FROM claves_sistema WHERE nombre = p_clase;
    SET o_llave = CONCAT('#', p_clase);
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Clase de clave desconocida.';
  END IF;
END)")
             .arg(d, txt);

    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_sal(IN p_clase VARCHAR(32) CHARSET utf8mb4, IN p_quien %2)
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  DECLARE v_id, v_fabrica INT;
  DECLARE v_login, v_hash, v_estatus, v_nivel, v_llave %2;
  DECLARE v_tope INT DEFAULT IF(p_clase = 'nombre', 1, 1000);
  DECLARE v_ficticia %2 DEFAULT CONCAT('pbkdf2-sha256$60000$',
    TO_BASE64(UNHEX(LEFT(SHA2(CONCAT('tq-sal/', p_clase, '/', LOWER(p_quien), '/', DATABASE()), 256), 32))));
  IF p_clase IN ('login', 'nombre') THEN
    -- every account the text names, in the order the check tries them; one that names none gets a salt
    -- of its own all the same, so that the answer does not tell which logins exist
    SELECT IF(t.clave LIKE %3, SUBSTRING_INDEX(t.clave, '$', 3), v_ficticia) AS sal
      FROM (SELECT clave, id_usuario FROM usuarios WHERE %4
            UNION ALL SELECT NULL, 2147483647 FROM (SELECT 1 AS uno) x WHERE NOT EXISTS (SELECT 1 FROM usuarios WHERE %4)) t
      ORDER BY t.id_usuario LIMIT v_tope;
  ELSE
    CALL tq_fila(p_clase, p_quien, v_id, v_login, v_hash, v_estatus, v_nivel, v_fabrica, v_llave);
    SELECT IF(v_hash LIKE %3, SUBSTRING_INDEX(v_hash, '$', 3), v_ficticia) AS sal;
  END IF;
END)")
             .arg(d, txt, kHash, kCandidatas);

    // The account of a login or a seller's name whose password the till derived: the candidates in the
    // order tq_sal gave their salts (p_derivadas: one derivation each, comma-separated), the first that
    // matches. Two rows may share a login: each is reached with its own password; a seller's name is the
    // first active account of that name only.
    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_coincide(IN p_clase VARCHAR(32) CHARSET utf8mb4,
  IN p_quien %2, IN p_derivadas %2, OUT o_id INT)
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  DECLARE v_fin, v_i INT DEFAULT 0;
  DECLARE v_n INT DEFAULT 1 + LENGTH(p_derivadas) - LENGTH(REPLACE(p_derivadas, ',', ''));
  DECLARE c_id INT;
  DECLARE c_hash %2;
  DECLARE v_tope INT DEFAULT IF(p_clase = 'nombre', 1, 1000);
  DECLARE c CURSOR FOR SELECT id_usuario, clave FROM usuarios WHERE %4 ORDER BY id_usuario LIMIT v_tope;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  SET o_id = NULL;
  OPEN c;
  bucle: LOOP
    FETCH c INTO c_id, c_hash;
    IF v_fin = 1 OR v_i >= v_n THEN
      LEAVE bucle;
    END IF;
    SET v_i = v_i + 1;
    IF c_hash LIKE %3 AND BINARY SUBSTRING_INDEX(c_hash, '$', -1)
                          = BINARY SUBSTRING_INDEX(SUBSTRING_INDEX(p_derivadas, ',', v_i), ',', -1) THEN
      SET o_id = c_id;
      LEAVE bucle;
    END IF;
  END LOOP;
  CLOSE c;
END)")
             .arg(d, txt, kHash, kCandidatas);

    // The one check of every password: its throttle's row taken first, so that every try of a key waits for
    // the one before it and sees what it left; the row's wait judged, then the password, then the row
    // written, in one transaction. After three failures a try waits 2 seconds, twice as long after each
    // new failure, five minutes at most.
    r << QStringLiteral(
             R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_comprobar(IN p_clase VARCHAR(32) CHARSET utf8mb4, IN p_quien %2,
  IN p_derivada %2, IN p_para VARCHAR(16) CHARSET utf8mb4)
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_id, v_fabrica INT;
  DECLARE v_login, v_hash, v_estatus, v_nivel, v_llave %2;
  DECLARE v_fallos INT DEFAULT 0;
  DECLARE v_hasta DATETIME DEFAULT NULL;
  DECLARE v_resultado VARCHAR(16) DEFAULT 'no_valida';
  DECLARE v_espera INT DEFAULT 0;
  DECLARE v_token VARCHAR(64) DEFAULT NULL;
  DECLARE v_clase_token VARCHAR(16) DEFAULT NULL;
  DECLARE v_coincide INT DEFAULT NULL;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  IF p_clase = 'login' AND NOT EXISTS (SELECT 1 FROM usuarios) THEN
    SET v_resultado = 'sin_usuarios';
  ELSE
    CALL tq_fila(p_clase, p_quien, v_id, v_login, v_hash, v_estatus, v_nivel, v_fabrica, v_llave);
    IF p_clase IN ('login', 'nombre') THEN
      CALL tq_coincide(p_clase, p_quien, p_derivada, v_coincide);
      IF v_coincide IS NOT NULL THEN
        SELECT id_usuario, estatus, nivel, clave_fabrica INTO v_id, v_estatus, v_nivel, v_fabrica
          FROM usuarios WHERE id_usuario = v_coincide;
      END IF;
    END IF;
    START TRANSACTION;
    INSERT INTO ingresos_fallidos (login, fallos, hasta) VALUES (v_llave, 0, NULL) ON DUPLICATE KEY UPDATE fallos = fallos;
    SELECT fallos, hasta INTO v_fallos, v_hasta FROM ingresos_fallidos WHERE login = v_llave FOR UPDATE;
    IF v_hasta IS NOT NULL AND v_hasta > NOW() THEN
      SET v_resultado = 'espera', v_espera = GREATEST(1, TIMESTAMPDIFF(SECOND, NOW(), v_hasta));
    ELSEIF p_clase NOT IN ('login', 'nombre') AND (v_hash IS NULL OR v_hash NOT LIKE %3) THEN
      SET v_resultado = 'de_fabrica';
    ELSEIF p_clase IN ('login', 'nombre') AND v_coincide IS NOT NULL
           OR p_clase NOT IN ('login', 'nombre') AND v_hash LIKE %3 AND BINARY SUBSTRING_INDEX(v_hash, '$', -1) = BINARY p_derivada THEN
      DELETE FROM ingresos_fallidos WHERE login = v_llave;
      -- the maintenance password proved: the failures its login text counted as an account's go too
      IF p_clase = 'clave_mantenimiento' AND p_para = 'mantenimiento' AND p_quien <> '' THEN
        DELETE FROM ingresos_fallidos WHERE login = CONCAT('u:', LEFT(p_quien, 62));
      END IF;
      -- a token names what was proved: an account's own password at the login gives that account's, the
      -- maintenance password a maintenance one; any other right password (a seller's name check, the
      -- discount password, an access code) gives none, whatever it is said to be for
      IF p_clase IN ('login', 'nombre') AND BINARY v_estatus = BINARY 'Baja' THEN
        SET v_resultado = 'suspendida';
      ELSEIF p_para = 'autorizar' AND v_nivel <> 'Administrador' THEN
        SET v_resultado = 'no_admin';
      ELSEIF p_clase = 'login' AND p_para = 'ingreso' AND v_fabrica = 1 THEN
        SET v_resultado = 'de_fabrica', v_clase_token = 'cambio';
      ELSE
        SET v_resultado = 'valida';
        IF p_clase = 'login' AND p_para = 'ingreso' THEN
          SET v_clase_token = 'usuario';
        ELSEIF p_clase = 'clave_mantenimiento' AND p_para = 'mantenimiento' THEN
          SET v_clase_token = 'mantenimiento';
        END IF;
      END IF;
    ELSE
      SET v_fallos = v_fallos + 1;
      UPDATE ingresos_fallidos SET fallos = v_fallos,
        hasta = IF(v_fallos >= 3, NOW() + INTERVAL LEAST(2 << LEAST(v_fallos - 3, 8), 300) SECOND, NULL)
        WHERE login = v_llave;
    END IF;
    IF v_clase_token IS NOT NULL THEN
      SET v_token = HEX(RANDOM_BYTES(32));
      DELETE FROM sesiones_programa WHERE creada < NOW() - INTERVAL 30 DAY;
      INSERT INTO sesiones_programa (token, id_usuario, clase, creada)
        VALUES (SHA2(v_token, 256), COALESCE(v_id, 0), v_clase_token, NOW());
    END IF;
    COMMIT;
  END IF;
  SELECT v_resultado AS resultado, v_espera AS espera, u.id_usuario, u.nombre_usuario, u.nivel, u.id_tipo, u.pcobrar,
         u.fiscal, v_token AS token
    FROM (SELECT 1 AS uno) x
    LEFT JOIN usuarios u ON u.id_usuario = v_id AND v_resultado IN ('valida', 'de_fabrica') AND p_clase IN ('login', 'nombre');
END)")
             .arg(d, txt, kHash);

    // Who a token is: the user and the level stored now (a level changed or a "Baja" given since the
    // login counts at once), and the kind of token.
    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_quien(IN p_token %2, OUT o_id INT, OUT o_nivel %2,
  OUT o_nombre %2, OUT o_clase %2, OUT o_fabrica INT)
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  SET o_id = NULL, o_nivel = NULL, o_nombre = NULL, o_clase = NULL, o_fabrica = 0;
  SELECT s.id_usuario, s.clase INTO o_id, o_clase FROM sesiones_programa s WHERE s.token = SHA2(p_token, 256);
  IF o_clase IN ('usuario', 'cambio') THEN
    SELECT u.nivel, u.nombre_usuario, u.clave_fabrica INTO o_nivel, o_nombre, o_fabrica
      FROM usuarios u WHERE u.id_usuario = o_id AND BINARY u.estatus <> BINARY 'Baja';
    IF o_nivel IS NULL THEN
      SET o_id = NULL, o_clase = NULL;
    END IF;
  END IF;
END)")
             .arg(d, txt);

    // The levels' rules of the users window: a seller manages nobody; the hidden administrator is managed
    // by nobody; an administrator only by an administrator; a level given is one the session's level
    // offers, written exactly so. A stored level is compared as the column compares it.
    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 FUNCTION tq_gestionable(p_sesion %2, p_usuario %2) RETURNS INT
DETERMINISTIC SQL SECURITY DEFINER
RETURN CASE WHEN p_sesion IS NULL OR BINARY p_sesion = BINARY 'Vendedor' THEN 0
            WHEN p_usuario = 'Administrador Oculto' THEN 0
            WHEN p_usuario = 'Administrador' THEN
              BINARY p_sesion = BINARY 'Administrador' OR BINARY p_sesion = BINARY 'Administrador Oculto'
            ELSE 1 END)")
             .arg(d, txt);
    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 FUNCTION tq_escribible(p_sesion %2, p_nivel %2) RETURNS INT
DETERMINISTIC SQL SECURITY DEFINER
RETURN tq_gestionable(p_sesion, p_nivel) AND
  CASE WHEN BINARY p_sesion = BINARY 'Administrador' THEN
         BINARY p_nivel IN (BINARY 'Administrador', BINARY 'Gerente', BINARY 'Vendedor', BINARY 'Vendedor II')
       WHEN BINARY p_sesion = BINARY 'Gerente' THEN BINARY p_nivel IN (BINARY 'Vendedor', BINARY 'Gerente')
       ELSE BINARY p_nivel IN (BINARY 'Administrador', BINARY 'Gerente', BINARY 'Vendedor') END)")
             .arg(d, txt);

    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_clave_propia(IN p_token %2, IN p_hash %2)
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_id, v_fabrica INT;
  DECLARE v_nivel, v_nombre, v_clase %2;
  CALL tq_quien(p_token, v_id, v_nivel, v_nombre, v_clase, v_fabrica);
  IF v_id IS NULL OR v_clase NOT IN ('usuario', 'cambio') OR p_hash NOT LIKE %3 THEN
    SELECT 'denegado' AS resultado;
  ELSE
    UPDATE usuarios SET clave = p_hash, clave_fabrica = 0 WHERE id_usuario = v_id;
    -- the old password's sessions end with it (another till's, a stolen token): only this one goes on,
    -- and a change-of-password token ends here too
    DELETE FROM sesiones_programa WHERE id_usuario = v_id AND clase IN ('usuario', 'cambio')
      AND (token <> SHA2(p_token, 256) OR clase = 'cambio');
    SELECT 'hecho' AS resultado;
  END IF;
END)")
             .arg(d, txt, kHash);

    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_usuario_nuevo(IN p_token %2, IN p_login %2, IN p_hash %2,
  IN p_nombre %2, IN p_nivel %2, IN p_fecha %2, IN p_estatus %2, IN p_tipo INT, IN p_cobrar INT, IN p_fiscal INT, IN p_sala INT)
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_id, v_fabrica INT;
  DECLARE v_nivel, v_nombre, v_clase %2;
  CALL tq_quien(p_token, v_id, v_nivel, v_nombre, v_clase, v_fabrica);
  IF v_id IS NULL OR v_clase <> 'usuario' OR NOT tq_escribible(v_nivel, p_nivel) OR p_hash NOT LIKE %3 THEN
    SELECT 'denegado' AS resultado, NULL AS id_usuario;
  ELSEIF EXISTS (SELECT 1 FROM usuarios WHERE login = p_login AND BINARY login = BINARY p_login) THEN
    SELECT 'duplicado' AS resultado, NULL AS id_usuario;
  ELSE
    INSERT INTO usuarios (nombre_usuario, login, clave, nivel, fecha_ingreso, estatus, id_tipo, pfijo, pcobrar, fiscal, sesion,
                          sala, clave_fabrica)
      VALUES (p_nombre, p_login, p_hash, p_nivel, p_fecha, p_estatus, p_tipo, 10, p_cobrar, p_fiscal, 0, p_sala, 0);
    SELECT 'hecho' AS resultado, LAST_INSERT_ID() AS id_usuario;
  END IF;
END)")
             .arg(d, txt, kHash);

    // A change of the users window: only the columns its user changed (p_cambios: {"column": [shown, new]}),
    // each written only while it holds what was shown (or already the new value); one another user changed
    // meanwhile refuses the whole change, naming it, its value now and who changed it. No change leaves the
    // shop without an active administrator.
    const QStringList columnas{QStringLiteral("nombre_usuario"), QStringLiteral("estatus"), QStringLiteral("nivel"),
                               QStringLiteral("fecha_ingreso"),  QStringLiteral("id_tipo"), QStringLiteral("pcobrar"),
                               QStringLiteral("fiscal"),         QStringLiteral("sala")};
    QString variables, comprobar, asignar, anotar;
    for (const QString &c : columnas) {
        const bool entera = c == u"id_tipo" || c == u"pcobrar" || c == u"fiscal" || c == u"sala";
        variables += QStringLiteral("  DECLARE f_%1 %2;\n").arg(c, entera ? QStringLiteral("INT") : txt);
        comprobar += QStringLiteral("  IF v_campo IS NULL AND JSON_EXISTS(p_cambios, '$.%1') AND NOT (f_%1 <=> "
                                    "JSON_VALUE(p_cambios, '$.%1[0]') OR f_%1 <=> JSON_VALUE(p_cambios, '$.%1[1]')) THEN\n"
                                    "    SET v_campo = '%1', v_valor = f_%1;\n  END IF;\n")
                         .arg(c);
        asignar += QStringLiteral("%1 = IF(JSON_EXISTS(p_cambios, '$.%1'), JSON_VALUE(p_cambios, '$.%1[1]'), %1), ").arg(c);
        anotar += QStringLiteral("  IF JSON_EXISTS(p_cambios, '$.%1') THEN\n"
                                 "    INSERT INTO cambios_registros (tabla, clave, columna, id_usuario, usuario, momento)\n"
                                 "      VALUES ('usuarios', p_id, '%1', v_id, LEFT(v_nombre, 45), NOW())\n"
                                 "      ON DUPLICATE KEY UPDATE id_usuario = VALUES(id_usuario), usuario = VALUES(usuario),\n"
                                 "      momento = VALUES(momento);\n  END IF;\n")
                      .arg(c);
    }
    QStringList destinos;
    for (const QString &c : columnas)
        destinos << QStringLiteral("f_") + c;
    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_usuario_modificar(IN p_token %2, IN p_id INT, IN p_hash %2,
  IN p_cambios LONGTEXT CHARSET utf8mb4)
SQL SECURITY DEFINER MODIFIES SQL DATA
proc: BEGIN
  DECLARE v_id, v_fabrica INT;
  DECLARE v_nivel, v_nombre, v_clase, v_campo, v_valor %2;
  DECLARE v_antes, v_despues INT DEFAULT 0;
  DECLARE v_hay INT DEFAULT 0;
%4  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  CALL tq_quien(p_token, v_id, v_nivel, v_nombre, v_clase, v_fabrica);
  IF v_id IS NULL OR v_clase <> 'usuario' OR NOT JSON_VALID(p_cambios) THEN
    SELECT 'denegado' AS resultado, NULL AS campo, NULL AS valor, NULL AS usuario, NULL AS momento;
    LEAVE proc;
  END IF;
  START TRANSACTION;
  SELECT COUNT(*) INTO v_antes FROM usuarios WHERE nivel IN ('Administrador', 'Administrador Oculto') AND BINARY estatus <> BINARY 'Baja'
    FOR UPDATE;
  SELECT COUNT(*), MAX(%5) INTO v_hay, %6 FROM usuarios WHERE id_usuario = p_id FOR UPDATE;
  IF v_hay = 0 THEN
    ROLLBACK;
    SELECT 'no_existe' AS resultado, NULL AS campo, NULL AS valor, NULL AS usuario, NULL AS momento;
    LEAVE proc;
  END IF;
  IF NOT tq_gestionable(v_nivel, f_nivel)
     OR (JSON_EXISTS(p_cambios, '$.nivel') AND NOT tq_escribible(v_nivel, JSON_VALUE(p_cambios, '$.nivel[1]'))) THEN
    ROLLBACK;
    SELECT 'denegado' AS resultado, NULL AS campo, NULL AS valor, NULL AS usuario, NULL AS momento;
    LEAVE proc;
  END IF;
%7  IF v_campo IS NOT NULL THEN
    ROLLBACK;
    SELECT 'cambiado' AS resultado, v_campo AS campo, v_valor AS valor, c.usuario, c.momento
      FROM (SELECT 1 AS uno) x LEFT JOIN cambios_registros c ON c.tabla = 'usuarios' AND c.clave = p_id AND c.columna = v_campo;
    LEAVE proc;
  END IF;
  UPDATE usuarios SET %8clave = IF(p_hash LIKE %3, p_hash, clave), clave_fabrica = IF(p_hash LIKE %3, 0, clave_fabrica)
    WHERE id_usuario = p_id;
  -- a password set for the user ends the sessions the old one opened
  IF p_hash LIKE %3 THEN
    DELETE FROM sesiones_programa WHERE id_usuario = p_id AND clase IN ('usuario', 'cambio');
  END IF;
  SELECT COUNT(*) INTO v_despues FROM usuarios WHERE nivel IN ('Administrador', 'Administrador Oculto') AND BINARY estatus <> BINARY 'Baja';
  IF v_antes > 0 AND v_despues = 0 THEN
    ROLLBACK;
    SELECT 'ultimo_admin' AS resultado, NULL AS campo, NULL AS valor, NULL AS usuario, NULL AS momento;
    LEAVE proc;
  END IF;
%9  COMMIT;
  SELECT 'hecho' AS resultado, NULL AS campo, NULL AS valor, NULL AS usuario, NULL AS momento;
END)")
             .arg(d, txt, kHash, variables, columnas.join(QStringLiteral("), MAX(")), destinos.join(QStringLiteral(", ")),
                  comprobar, asignar, anotar);

    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_usuario_eliminar(IN p_token %2, IN p_id INT)
SQL SECURITY DEFINER MODIFIES SQL DATA
proc: BEGIN
  DECLARE v_id, v_fabrica INT;
  DECLARE v_nivel, v_nombre, v_clase, f_nivel %2;
  DECLARE v_antes, v_despues, v_hay INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
  CALL tq_quien(p_token, v_id, v_nivel, v_nombre, v_clase, v_fabrica);
  IF v_id IS NULL OR v_clase <> 'usuario' THEN
    SELECT 'denegado' AS resultado;
    LEAVE proc;
  END IF;
  START TRANSACTION;
  SELECT COUNT(*) INTO v_antes FROM usuarios WHERE nivel IN ('Administrador', 'Administrador Oculto') AND BINARY estatus <> BINARY 'Baja'
    FOR UPDATE;
  SELECT COUNT(*), MAX(nivel) INTO v_hay, f_nivel FROM usuarios WHERE id_usuario = p_id FOR UPDATE;
  IF v_hay = 0 THEN
    ROLLBACK;
    SELECT 'no_existe' AS resultado;
    LEAVE proc;
  END IF;
  IF NOT tq_gestionable(v_nivel, f_nivel) THEN
    ROLLBACK;
    SELECT 'denegado' AS resultado;
    LEAVE proc;
  END IF;
  DELETE FROM usuarios WHERE id_usuario = p_id;
  SELECT COUNT(*) INTO v_despues FROM usuarios WHERE nivel IN ('Administrador', 'Administrador Oculto') AND BINARY estatus <> BINARY 'Baja';
  IF v_antes > 0 AND v_despues = 0 THEN
    ROLLBACK;
    SELECT 'ultimo_admin' AS resultado;
    LEAVE proc;
  END IF;
  COMMIT;
  SELECT 'hecho' AS resultado;
END)")
             .arg(d, txt);

    // The owner's secrets: set by whoever logged into maintenance with its password; while a secret still has
    // no value of the owner's, by an administrator whose own password is no longer a shipped one.
    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_secreto_fijar(IN p_token %2, IN p_nombre %2, IN p_hash %2)
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_id, v_fabrica INT;
  DECLARE v_nivel, v_nombre, v_clase %2;
  CALL tq_quien(p_token, v_id, v_nivel, v_nombre, v_clase, v_fabrica);
  IF p_nombre NOT IN ('clave_mantenimiento', 'codigo_reinicio', 'codigo_subida') OR p_hash NOT LIKE %3
     OR NOT (v_clase <=> 'mantenimiento'
             OR (v_clase <=> 'usuario' AND v_fabrica = 0
                 AND (BINARY v_nivel = BINARY 'Administrador' OR BINARY v_nivel = BINARY 'Administrador Oculto')
                 AND NOT EXISTS (SELECT 1 FROM claves_sistema WHERE nombre = p_nombre AND hash LIKE %3))) THEN
    SELECT 'denegado' AS resultado;
  ELSE
    INSERT INTO claves_sistema (nombre, hash) VALUES (p_nombre, p_hash) ON DUPLICATE KEY UPDATE hash = VALUES(hash);
    SELECT 'hecho' AS resultado;
  END IF;
END)")
             .arg(d, txt, kHash);

    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_descuento_fijar(IN p_token %2, IN p_hash %2)
SQL SECURITY DEFINER MODIFIES SQL DATA
BEGIN
  DECLARE v_id, v_fabrica INT;
  DECLARE v_nivel, v_nombre, v_clase %2;
  CALL tq_quien(p_token, v_id, v_nivel, v_nombre, v_clase, v_fabrica);
  IF NOT (v_clase <=> 'mantenimiento') OR p_hash NOT LIKE %3 THEN
    SELECT 'denegado' AS resultado;
  ELSE
    UPDATE configuracion SET clavedes = p_hash ORDER BY id LIMIT 1;
    SELECT IF(ROW_COUNT() > 0, 'hecho', 'no_existe') AS resultado;
  END IF;
END)")
             .arg(d, txt, kHash);

    // Which secrets have no value of the owner's yet (the discount password included): names only.
    r << QStringLiteral(R"(CREATE OR REPLACE DEFINER=%1 PROCEDURE tq_secretos_de_fabrica()
SQL SECURITY DEFINER READS SQL DATA
BEGIN
  SELECT n.nombre FROM (SELECT 'clave_mantenimiento' AS nombre, 1 AS orden UNION ALL SELECT 'codigo_reinicio', 2
                        UNION ALL SELECT 'codigo_subida', 3) n
    WHERE NOT EXISTS (SELECT 1 FROM claves_sistema c WHERE c.nombre = n.nombre AND c.hash LIKE %3)
  UNION ALL
  SELECT 'clave_descuento' FROM (SELECT 1 AS uno) x
    WHERE NOT EXISTS (SELECT 1 FROM configuracion WHERE clavedes LIKE %3);
END)")
             .arg(d, kHash);
    return r;
}

// The columns of a table, as the server lists them.
QStringList columnasDe(const QString &con, const QString &base, const QString &tabla)
{
    QStringList r;
    for (Recordset c = EjecutarEn(con,
                                  QStringLiteral("SELECT COLUMN_NAME AS c FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? "
                                                 "AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                                  {base, tabla});
         !c.eof(); c.MoveNext())
        r << QStringLiteral("`%1`").arg(c.texto(QStringLiteral("c")));
    return r;
}
// Passwords a database made before still keeps the old way: a user's in the reversible cipher, the
// discount password as typed. Only the database compares passwords now, and it compares hashes: each
// is stored as one here, once. One that is the value the system ships is marked so (a user's must be
// changed at the next login) or, the discount password, left unset until the owner sets one.
void convertirClavesHeredadas(const QString &con)
{
    const QString patron = QStringLiteral("pbkdf2-sha256$%");
    for (Recordset u =
             EjecutarEn(con, QStringLiteral("SELECT id_usuario, login, clave FROM usuarios WHERE clave NOT LIKE ?"), {patron});
         !u.eof(); u.MoveNext()) {
        const QString clave = Desencriptar(u.texto(QStringLiteral("clave")));
        const QString ajuste = QStringLiteral("clave_") + u.texto(QStringLiteral("login"));
        const QString enviada = ajustes::predeterminado(ajuste);
        const bool deFabrica = !enviada.isEmpty() && clave == enviada;
        EjecutarEn(
            con, QStringLiteral("UPDATE usuarios SET clave = ?, clave_fabrica = GREATEST(clave_fabrica, ?) WHERE id_usuario = ?"),
            {hashClave(clave), deFabrica ? 1 : 0, u.valor(QStringLiteral("id_usuario"))});
    }
    for (Recordset c = EjecutarEn(
             con, QStringLiteral("SELECT id, clavedes FROM configuracion WHERE clavedes NOT LIKE ? AND clavedes <> ''"),
             {patron});
         !c.eof(); c.MoveNext()) {
        const QString clave = c.texto(QStringLiteral("clavedes"));
        const bool deFabrica = clave == ajustes::predeterminado(QStringLiteral("clave_descuento"));
        EjecutarEn(con, QStringLiteral("UPDATE configuracion SET clavedes = ? WHERE id = ?"),
                   {deFabrica ? QString() : hashClave(clave), c.valor(QStringLiteral("id"))});
    }
}
} // namespace

const QStringList &tablasGuardadas()
{
    static const QStringList t{QStringLiteral("usuarios"), QStringLiteral("configuracion"), QStringLiteral("claves_sistema"),
                               QStringLiteral("ingresos_fallidos"), QStringLiteral("sesiones_programa")};
    return t;
}

void preparar(const QString &con, const QString &base, const QString &cuenta)
{
    const QString b = QStringLiteral("`%1`").arg(nombreSeguro(base));
    nombreSeguro(cuenta);
    // the definer logs in nowhere; every till's account gets what it may do, on both names of this host
    EjecutarEn(con, QStringLiteral("CREATE USER IF NOT EXISTS %1 ACCOUNT LOCK").arg(definidor()));
    EjecutarEn(con, QStringLiteral("ALTER USER %1 ACCOUNT LOCK").arg(definidor()));
    EjecutarEn(con, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, TRIGGER ON %1.* TO %2").arg(b, definidor()));
    EjecutarEn(con, QStringLiteral("USE %1").arg(b));
    convertirClavesHeredadas(con);
    for (const QString &rutina : rutinas())
        EjecutarEn(con, rutina);
    // A document stored by a program older than the database (a till not updated yet) would write rows
    // this one reads otherwise (heads that say their rows carry the key, rows that carry none): its
    // session says no data format, or an older one, and the document is refused, telling the cashier.
    for (const char *tabla : {"facturas", "facturas_fpc", "notasentrega", "pedidos", "ventas", "ventas_productos", "pagos",
                              "pagos_abonos", "libro_ventas", "devoluciones", "depositos"}) {
        if (EjecutarEn(con, QStringLiteral("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ?"),
                       {base, QLatin1String(tabla)})
                .eof())
            continue;
        EjecutarEn(con,
                   QStringLiteral("CREATE OR REPLACE DEFINER=%1 TRIGGER `tq_formato_%2` BEFORE INSERT ON `%2` FOR EACH ROW "
                                  "BEGIN IF @tq_formato IS NULL OR @tq_formato < %3 THEN SIGNAL SQLSTATE '45000' SET "
                                  "MESSAGE_TEXT = '%4'; END IF; END")
                       .arg(definidor(), QLatin1String(tabla))
                       .arg(conexiones::kFormatoDatos)
                       .arg(kProgramaAnterior));
    }

    // a till set up to connect as the owner itself (an installation made before) has nothing to be given
    // or taken: the installation gives it an account of its own
    if (EjecutarEn(con, QStringLiteral("SELECT SUBSTRING_INDEX(CURRENT_USER(), '@', 1) AS u")).texto(QStringLiteral("u"))
        == cuenta) {
        qWarning().noquote() << "La cuenta del programa es la del dueño del servidor (" << cuenta << "): no se le cambia nada.";
        return;
    }
    const QStringList cuentas{QStringLiteral("`%1`@`localhost`").arg(cuenta), QStringLiteral("`%1`@`127.0.0.1`").arg(cuenta)};
    if (EjecutarEn(con, QStringLiteral("SELECT 1 FROM mysql.global_priv WHERE User = ?"), {cuenta}).eof())
        throw ErrorBD(QStringLiteral("La cuenta del programa (%1) no existe en el servidor: la crea la instalación "
                                     "(scripts/bd_servidor.sh).")
                          .arg(cuenta),
                      QStringLiteral("TQ"));
    for (const QString &c : cuentas) {
        // made by the installation, with its password: never here without one
        const bool existe = !EjecutarEn(con, QStringLiteral("SELECT 1 FROM mysql.global_priv WHERE User = ? AND Host = ?"),
                                        {cuenta, c.section(u'@', 1).remove(u'`')})
                                 .eof();
        if (!existe)
            continue;
        // an account of an earlier preparation starts from nothing: a table or column it should no longer
        // reach is not left to it
        EjecutarEn(con, QStringLiteral("REVOKE ALL PRIVILEGES, GRANT OPTION FROM %1").arg(c));
        EjecutarEn(con, QStringLiteral("GRANT CREATE TEMPORARY TABLES, LOCK TABLES ON %1.* TO %2").arg(b, c));
        EjecutarEn(con, QStringLiteral("GRANT EXECUTE ON FUNCTION %1.tq_version TO %2").arg(b, c));
        for (const QString &p : kPublicos)
            EjecutarEn(con, QStringLiteral("GRANT EXECUTE ON PROCEDURE %1.%2 TO %3").arg(b, p, c));
        for (Recordset t = EjecutarEn(con,
                                      QStringLiteral("SELECT TABLE_NAME AS t FROM information_schema.TABLES WHERE "
                                                     "TABLE_SCHEMA = ? AND TABLE_TYPE = 'BASE TABLE'"),
                                      {base});
             !t.eof(); t.MoveNext()) {
            const QString tabla = t.texto(QStringLiteral("t"));
            const QString nombre = QStringLiteral("%1.`%2`").arg(b, nombreSeguro(tabla));
            if (tabla == u"usuarios") {
                // every column but the password's; its session counter and printing mode it keeps itself
                QStringList leer = columnasDe(con, base, tabla);
                leer.removeAll(QStringLiteral("`clave`"));
                EjecutarEn(con,
                           QStringLiteral("GRANT SELECT (%1), UPDATE (`sesion`, `fiscal`) ON %2 TO %3")
                               .arg(leer.join(QStringLiteral(", ")), nombre, c));
            } else if (tabla == u"configuracion") {
                // every column but the discount password's
                QStringList columnas = columnasDe(con, base, tabla);
                columnas.removeAll(QStringLiteral("`clavedes`"));
                const QString l = columnas.join(QStringLiteral(", "));
                EjecutarEn(con,
                           QStringLiteral("GRANT SELECT (%1), INSERT (%1), UPDATE (%1), DELETE ON %2 TO %3").arg(l, nombre, c));
            } else if (!tablasGuardadas().contains(tabla)) {
                EjecutarEn(con, QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2").arg(nombre, c));
            }
        }
    }
}

int version(const QString &con)
{
    try {
        return int(ConsultarEn(con, QStringLiteral("SELECT tq_version() AS v")).entero(QStringLiteral("v")));
    } catch (const ErrorBD &e) {
        if (e.conexionPerdida())
            throw;
        return 0;
    }
}
} // namespace guardia
