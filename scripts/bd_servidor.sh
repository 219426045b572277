#!/usr/bin/env bash
# Starts a private MariaDB server for the program or for the tests, unless one answers already.
#   scripts/bd_servidor.sh programa   data under the user's data folder, port $TARVQUEN_PUERTO (3306)
#   scripts/bd_servidor.sh pruebas    throw-away data on tmpfs, port $TARVQUEN_PUERTO (3399)
#   scripts/bd_servidor.sh parar MODO
# The server listens on the loopback address only. root's password is $TARVQUEN_CLAVE (qpw907).
set -euo pipefail

modo="${1:-programa}"
accion="iniciar"
if [[ "$modo" == "parar" ]]; then accion="parar"; modo="${2:-programa}"; fi

clave="${TARVQUEN_CLAVE:-qpw907}"
if [[ "$modo" == "pruebas" ]]; then
    puerto="${TARVQUEN_PUERTO:-3399}"
    if [[ -d /dev/shm && -w /dev/shm ]]; then base=/dev/shm; else base="${TMPDIR:-/tmp}"; fi
    datos="$base/tarvquen-pruebas-$(id -u)-$puerto"
else
    puerto="${TARVQUEN_PUERTO:-3306}"
    datos="${XDG_DATA_HOME:-$HOME/.local/share}/tarvquen/mariadb"
fi
socket="$datos.sock"
pidfile="$datos.pid"

responde() {
    mariadb-admin --no-defaults --protocol=tcp -h127.0.0.1 -P"$puerto" -uroot -p"$clave" \
        --connect-timeout=2 ping >/dev/null 2>&1
}

if [[ "$accion" == "parar" ]]; then
    if [[ -f "$pidfile" ]]; then kill "$(cat "$pidfile")" 2>/dev/null || true; fi
    exit 0
fi

mkdir -p "$(dirname "$datos")"
exec 9>"$datos.lock" 2>/dev/null || exec 9>"/tmp/tarvquen-$(id -u)-$puerto.lock"
flock 9

if responde; then exit 0; fi

mkdir -p "$datos"
nuevo=0
if [[ ! -d "$datos/mysql" ]]; then
    mariadb-install-db --no-defaults --datadir="$datos" --auth-root-authentication-method=normal \
        --skip-test-db >"$datos.install.log" 2>&1
    nuevo=1
fi

extra=()
if [[ "$(id -u)" == "0" ]]; then extra+=(--user=root); fi
setsid mariadbd --no-defaults --datadir="$datos" --socket="$socket" --port="$puerto" \
    --bind-address=127.0.0.1 --pid-file="$pidfile" --log-error="$datos.err" \
    --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 --skip-log-bin \
    --max-connections=500 "${extra[@]}" </dev/null >/dev/null 2>&1 9>&- &

for _ in $(seq 1 120); do
    if [[ $nuevo == 1 ]] && mariadb --no-defaults --socket="$socket" -uroot -e "SELECT 1" >/dev/null 2>&1; then
        mariadb --no-defaults --socket="$socket" -uroot <<SQL
ALTER USER 'root'@'localhost' IDENTIFIED BY '$clave';
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1' IDENTIFIED BY '$clave';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
DROP USER IF EXISTS 'root'@'::1';
DROP USER IF EXISTS 'root'@'$(hostname)';
DROP USER IF EXISTS ''@'localhost';
DROP USER IF EXISTS ''@'$(hostname)';
FLUSH PRIVILEGES;
SQL
        nuevo=0
    fi
    if responde; then exit 0; fi
    sleep 0.5
done
echo "El servidor MariaDB no arrancó; vea $datos.err" >&2
exit 1
