#!/usr/bin/env bash
# Creates the remote server's database on the private server for development: the tables of
# scripts/remoto.sql and an account of its own with the program's remote credentials.
# Safe to run again: nothing that exists is dropped.
#   TARVQUEN_PUERTO (3307), TARVQUEN_CLAVE_PROPIETARIO (root's password; unset, the one the private
#   server keeps for its owner, see bd_servidor.sh): the private server
#   TARVQUEN_BASE_REMOTA (tarvquen_remoto), TARVQUEN_USUARIO_REMOTO (tarvquen_remoto),
#   TARVQUEN_CLAVE_REMOTA: the program's remote settings, with the program's defaults
set -euo pipefail
cd "$(dirname "$0")"

# unset, the program's remote settings are the private server's (see core/ajustes.cpp)
puerto="${TARVQUEN_PUERTO:-3307}"
servidor="${TARVQUEN_SERVIDOR_REMOTO:-${TARVQUEN_SERVIDOR:-localhost}}"
case "$servidor" in
    localhost | 127.0.0.1) ;;
    *) exit 0 ;; # a real remote server is not ours to set up
esac
if [[ "${TARVQUEN_PUERTO_REMOTO:-$puerto}" != "$puerto" ]]; then exit 0; fi
base="${TARVQUEN_BASE_REMOTA:-tarvquen_remoto}"
usuario="${TARVQUEN_USUARIO_REMOTO:-tarvquen_remoto}"
clave_remota="${TARVQUEN_CLAVE_REMOTA:-k\$7mTRzbe&+8241d96}"

if [[ ! "$base" =~ ^[A-Za-z0-9_]+$ ]]; then
    echo "Nombre de base remota no válido: $base" >&2
    exit 1
fi
if [[ ! "$usuario" =~ ^[A-Za-z0-9_]+$ ]]; then
    echo "Nombre de usuario remoto no válido: $usuario" >&2
    exit 1
fi

# the password travels in the environment, never on a command line others can list
if [[ -n "${TARVQUEN_CLAVE_PROPIETARIO:-}" ]]; then
    export MYSQL_PWD="$TARVQUEN_CLAVE_PROPIETARIO"
else
    MYSQL_PWD="$(cat "$(./bd_servidor.sh ruta-clave)")" || {
        echo "No se pudo leer la clave de root del servidor privado." >&2
        exit 1
    }
    export MYSQL_PWD
fi
cliente=(mariadb --no-defaults --protocol=tcp -h127.0.0.1 -P"$puerto" -uroot)

literal() { # a text as an SQL string literal
    local t="${1//\\/\\\\}"
    printf "'%s'" "${t//\'/\\\'}"
}

{
    echo "CREATE DATABASE IF NOT EXISTS \`$base\` DEFAULT CHARACTER SET utf8mb4;"
    if [[ "$usuario" != "root" ]]; then
        for host in localhost 127.0.0.1; do
            echo "CREATE USER IF NOT EXISTS '$usuario'@'$host' IDENTIFIED BY $(literal "$clave_remota");"
            echo "ALTER USER '$usuario'@'$host' IDENTIFIED BY $(literal "$clave_remota");"
            echo "GRANT SELECT, INSERT, UPDATE, DELETE ON \`$base\`.* TO '$usuario'@'$host';"
        done
    fi
} | "${cliente[@]}" && "${cliente[@]}" "$base" <remoto.sql || {
    echo "No se pudo crear la base remota $base en el servidor del puerto $puerto (vea el error de arriba)." >&2
    exit 1
}
