#!/usr/bin/env bash
# Starts a private MariaDB server for the program or for the tests, unless ours answers already.
#   scripts/bd_servidor.sh programa   data under the user's data folder, port $TARVQUEN_PUERTO (3307: Debian's
#                                     own MariaDB service may hold 3306)
#   scripts/bd_servidor.sh pruebas    throw-away data on tmpfs, port $TARVQUEN_PUERTO (3399)
#   scripts/bd_servidor.sh parar MODO     stops it and waits until it has gone
#   scripts/bd_servidor.sh vaciar MODO    stops it and removes its data folder (the next start is a first start)
#   scripts/bd_servidor.sh ruta-clave     where the program's server keeps root's password (below)
# The server's buffer pool is a share of the machine's memory (README); TARVQUEN_MEMORIA_BD (say 2G or
# 768M) sets it instead, from the server's next start on.
# The server listens on the loopback address only, without name resolution. Every account that can log in
# as root needs root's password; nothing logs in without a password. The program's server makes root's
# password at its first start, at random, and keeps it in a file beside its data that only the user who
# installed may read (ruta-clave); it is printed nowhere, and no till keeps it. A server made before, whose
# root still has the password of the settings (TARVQUEN_CLAVE, or the old default), gets a new one the
# same way. The throw-away test server's root password is $TARVQUEN_CLAVE_PROPIETARIO (qpw907).
# TARVQUEN_CLAVE_PROPIETARIO given holds for either.
# Exits 0 only after a query as root with that password has worked.
set -euo pipefail

modo="${1:-programa}"
accion="iniciar"
case "$modo" in
    parar | vaciar) accion="$modo"; modo="${2:-programa}" ;;
esac

if [[ "$modo" == "pruebas" ]]; then
    puerto="${TARVQUEN_PUERTO:-3399}"
    if [[ -d /dev/shm && -w /dev/shm ]]; then base=/dev/shm; else base="${TMPDIR:-/tmp}"; fi
    datos="$base/tarvquen-pruebas-$(id -u)-$puerto"
else
    puerto="${TARVQUEN_PUERTO:-3307}"
    datos="${XDG_DATA_HOME:-$HOME/.local/share}/tarvquen/mariadb"
fi
archivo_clave="$datos.propietario"
if [[ "$accion" == "iniciar" && "$modo" == "ruta-clave" ]]; then
    echo "${XDG_DATA_HOME:-$HOME/.local/share}/tarvquen/mariadb.propietario"
    exit 0
fi
# an earlier password of root, tried once to set the new one: the settings' or the old default
clave_vieja="${TARVQUEN_CLAVE:-qpw907}"
if [[ -n "${TARVQUEN_CLAVE_PROPIETARIO:-}" ]]; then
    clave="$TARVQUEN_CLAVE_PROPIETARIO"
elif [[ "$modo" == "pruebas" ]]; then
    clave="qpw907"
elif [[ -s "$archivo_clave" ]]; then
    clave="$(cat "$archivo_clave")"
else
    clave=""
fi
socket="$datos.sock"
pidfile="$datos.pid"
registro="$datos.err"
temporal="$datos.tmp" # its own: a shared /tmp cleaned by others broke first starts
espera="${TARVQUEN_ESPERA_SERVIDOR:-300}" # seconds a start may take on a busy machine

fallar() {
    echo "bd_servidor: $*" >&2
    exit 1
}

# root's password travels in the environment of the client only, never on a command line
con_clave() { MYSQL_PWD="$clave" mariadb --no-defaults --connect-timeout=5 -uroot -N -B "$@"; }
sin_clave() { env -u MYSQL_PWD mariadb --no-defaults --connect-timeout=5 -uroot -N -B "$@"; }
con_clave_vieja() { MYSQL_PWD="$clave_vieja" mariadb --no-defaults --connect-timeout=5 -uroot -N -B "$@"; }
por_tcp=(--protocol=tcp -h127.0.0.1 -P"$puerto")
por_socket=(--protocol=socket --socket="$socket")

# The buffer pool, in MB: $TARVQUEN_MEMORIA_BD when set, otherwise a share of the memory this process
# may use (the machine's, or its control group's limit when lower) between a floor and a ceiling. The
# program's server takes a quarter, from 512 MB to 8 GB: with 8 GB a million-product catalogue (about
# 350 MB with its keys) stays in memory between searches. The throw-away test server takes a sixteenth,
# from 512 MB to 1 GB, so that several test runs at once stay far from the memory of a small machine.
memoria_pool() {
    if [[ -n "${TARVQUEN_MEMORIA_BD:-}" ]]; then
        [[ "$TARVQUEN_MEMORIA_BD" =~ ^[1-9][0-9]*[MG]$ ]] ||
            fallar "TARVQUEN_MEMORIA_BD debe ser un tamaño como 768M o 2G, no '$TARVQUEN_MEMORIA_BD'"
        echo "$TARVQUEN_MEMORIA_BD"
        return
    fi
    local kb limite mb parte piso techo
    kb="$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo 2>/dev/null || true)"
    for limite in /sys/fs/cgroup/memory.max /sys/fs/cgroup/memory/memory.limit_in_bytes; do
        if [[ -r "$limite" ]] && limite="$(cat "$limite" 2>/dev/null)" && [[ "$limite" =~ ^[0-9]+$ ]]; then
            if [[ -z "$kb" ]] || ((limite / 1024 < kb)); then kb=$((limite / 1024)); fi
            break
        fi
    done
    if [[ "$modo" == "pruebas" ]]; then parte=16 piso=512 techo=1024; else parte=4 piso=512 techo=8192; fi
    mb=$(((${kb:-0} / 1024) / parte))
    ((mb < piso)) && mb=$piso
    ((mb > techo)) && mb=$techo
    echo "${mb}M"
}

literal() { # a text as an SQL string literal
    local t="${1//\\/\\\\}"
    printf "'%s'" "${t//\'/\\\'}"
}

# Accounts that log in without a password: not locked, not a role, and with no password hash.
SIN_CLAVE="SELECT CONCAT(User, '@', Host) FROM mysql.global_priv
 WHERE COALESCE(JSON_VALUE(Priv, '$.account_locked'), 'false') NOT IN ('true', '1')
   AND COALESCE(JSON_VALUE(Priv, '$.is_role'), 'false') NOT IN ('true', '1')
   AND (COALESCE(JSON_VALUE(Priv, '$.authentication_string'), '') = ''
        OR COALESCE(JSON_VALUE(Priv, '$.plugin'), 'mysql_native_password')
           NOT IN ('mysql_native_password', 'ed25519'))
   AND User <> 'mariadb.sys'"

# Ready: root logs in over TCP with the password and no account is left without one.
listo() {
    local r
    r="$(con_clave "${por_tcp[@]}" -e "$SIN_CLAVE" 2>/dev/null)" || return 1
    [[ -z "$r" ]]
}

nuestro_pid() { # the pid of our server when it runs
    local p
    [[ -f "$pidfile" ]] || return 1
    p="$(cat "$pidfile" 2>/dev/null)" || return 1
    [[ -n "$p" ]] && kill -0 "$p" 2>/dev/null && grep -q mariadbd "/proc/$p/cmdline" 2>/dev/null || return 1
    echo "$p"
}

# The accounts mariadb-install-db creates: root on every host name, anonymous ones, and an account for
# the system user. Root keeps two, both with the password; the others go.
cuentas_sql() {
    local c
    c="$(literal "$clave")"
    cat <<SQL
CREATE USER IF NOT EXISTS 'root'@'localhost' IDENTIFIED BY $c;
ALTER USER 'root'@'localhost' IDENTIFIED VIA mysql_native_password USING PASSWORD($c);
GRANT ALL PRIVILEGES ON *.* TO 'root'@'localhost' WITH GRANT OPTION;
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1' IDENTIFIED BY $c;
ALTER USER 'root'@'127.0.0.1' IDENTIFIED VIA mysql_native_password USING PASSWORD($c);
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
SQL
    local usuario
    usuario="$(id -un)"
    local quitar=("'root'@'::1'" "'root'@'%'" "''@'localhost'" "''@'%'" "''@'127.0.0.1'")
    local h
    for h in "$(hostname)" "$(hostname -s 2>/dev/null || true)" "$(hostname -f 2>/dev/null || true)"; do
        [[ -n "$h" ]] || continue
        quitar+=("'root'@$(literal "$h")" "''@$(literal "$h")")
    done
    if [[ "$usuario" != "root" && "$usuario" =~ ^[A-Za-z0-9_.-]+$ ]]; then
        quitar+=("'$usuario'@'localhost'")
    fi
    for h in "${quitar[@]}"; do echo "DROP USER IF EXISTS $h;"; done
    echo "FLUSH PRIVILEGES;"
}

# Sets up the accounts through whichever root login works: with the password (a folder that needs
# repair) or over the socket without one (a first start, or one an earlier start left half done).
asegurar_cuentas() {
    if con_clave "${por_socket[@]}" -e "SELECT 1" >/dev/null 2>&1; then
        cuentas_sql | con_clave "${por_socket[@]}" || fallar "no se pudieron fijar las cuentas de root; vea $registro"
    elif con_clave "${por_tcp[@]}" -e "SELECT 1" >/dev/null 2>&1; then
        cuentas_sql | con_clave "${por_tcp[@]}" || fallar "no se pudieron fijar las cuentas de root; vea $registro"
    elif sin_clave "${por_socket[@]}" -e "SELECT 1" >/dev/null 2>&1; then
        cuentas_sql | sin_clave "${por_socket[@]}" || fallar "no se pudieron fijar las cuentas de root; vea $registro"
    elif [[ "$modo" != "pruebas" && "$clave_vieja" != "$clave" ]] &&
        con_clave_vieja "${por_tcp[@]}" -e "SELECT 1" >/dev/null 2>&1; then
        # a server made before: root gets the password made for it now
        cuentas_sql | con_clave_vieja "${por_tcp[@]}" || fallar "no se pudieron fijar las cuentas de root; vea $registro"
    elif [[ "$modo" == "pruebas" ]]; then
        fallar "el servidor del puerto $puerto rechaza la clave de root configurada (TARVQUEN_CLAVE_PROPIETARIO)." \
            "Use la clave con la que se creó $datos, o vacíe esa carpeta de pruebas con: scripts/bd_servidor.sh vaciar $modo"
    else
        # the folder holds the shop's documents: never advise deleting it
        fallar "el servidor del puerto $puerto rechaza la clave de root guardada en $archivo_clave." \
            "Los datos de $datos están intactos. Escriba en ese archivo la clave con la que se creó (o désela en" \
            "TARVQUEN_CLAVE_PROPIETARIO) y vuelva a empezar."
    fi
    local quedan
    quedan="$(con_clave "${por_tcp[@]}" -e "$SIN_CLAVE" 2>&1)" ||
        fallar "root no entra con la clave configurada tras fijarla: $quedan (vea $registro)"
    if [[ -n "$quedan" ]]; then
        fallar "quedan cuentas sin clave en el servidor del puerto $puerto: $(echo $quedan)." \
            "Póngales clave o elimínelas (DROP USER) y vuelva a empezar."
    fi
}

parar() {
    local p
    p="$(nuestro_pid)" || return 0
    kill "$p" 2>/dev/null || true
    for _ in $(seq 1 600); do
        kill -0 "$p" 2>/dev/null || return 0
        sleep 0.1
    done
    fallar "el servidor (pid $p) no se detuvo en 60 s; vea $registro"
}

mkdir -p "$(dirname "$datos")" || fallar "no se puede crear $(dirname "$datos")"
cerrojo="$datos.lock"
if ! (: >>"$cerrojo") 2>/dev/null; then cerrojo="${TMPDIR:-/tmp}/tarvquen-$(id -u)-$puerto.lock"; fi
exec 9>>"$cerrojo"
flock 9

# the program's server without a password of root yet: made now, kept for its owner alone
if [[ "$accion" == "iniciar" && -z "$clave" ]]; then
    clave="$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 32)"
    (umask 077 && printf '%s' "$clave" >"$archivo_clave.nuevo" && mv "$archivo_clave.nuevo" "$archivo_clave") ||
        fallar "no se pudo guardar la clave de root en $archivo_clave"
fi

case "$accion" in
    parar)
        parar
        exit 0
        ;;
    vaciar)
        parar
        rm -rf "$datos" "$datos.nuevo" "$temporal" "$socket" "$pidfile" "$registro" "$datos.install.log" "$archivo_clave"
        exit 0
        ;;
esac

# A document the program was told is committed is on disk: a power cut or a crash of the machine loses
# none, after the fiscal printer may have printed it. Each commit then waits for its log flush (about
# 1 ms on an SSD, several on a spinning disk). The throw-away test data keeps the faster setting, which
# may lose the last second of commits. A server started before this setting takes it while it runs.
if [[ "$modo" == "pruebas" ]]; then volcado=2; else volcado=1; fi
durable() { con_clave "${por_tcp[@]}" -e "SET GLOBAL innodb_flush_log_at_trx_commit = $volcado" >/dev/null; }

if listo; then
    durable || fallar "no se pudo fijar la escritura de cada confirmación en el disco; vea $registro"
    exit 0
fi

if ! pid="$(nuestro_pid)"; then
    if mariadb-admin --no-defaults --protocol=tcp -h127.0.0.1 -P"$puerto" --connect-timeout=2 ping >/dev/null 2>&1; then
        fallar "otro servidor, que no acepta la clave configurada, escucha en el puerto $puerto." \
            "Elija otro puerto con TARVQUEN_PUERTO o la clave de ese servidor con TARVQUEN_CLAVE_PROPIETARIO."
    fi
    if [[ ! -d "$datos/mysql" ]]; then
        # A folder without system tables holds nothing worth keeping unless something else is in it.
        if [[ -d "$datos" ]] && [[ "$modo" != "pruebas" ]] && [[ -n "$(ls -A "$datos")" ]]; then
            fallar "$datos no está vacía y no es una carpeta de MariaDB; muévala o vacíela"
        fi
        rm -rf "$datos" "$datos.nuevo"
        mkdir -p "$temporal"
        # installed aside and renamed, so an interrupted install never leaves a folder that looks ready
        mariadb-install-db --no-defaults --datadir="$datos.nuevo" --auth-root-authentication-method=normal \
            --skip-test-db --tmpdir="$temporal" >"$datos.install.log" 2>&1 || {
            grep -iE "error|fatal|abort|denied|no space" "$datos.install.log" | head -n 8 >&2 || true
            fallar "mariadb-install-db falló; vea $datos.install.log"
        }
        mv "$datos.nuevo" "$datos"
    fi
    rm -f "$socket"
    mkdir -p "$temporal"
    extra=()
    if [[ "$(id -u)" == "0" ]]; then extra+=(--user=root); fi
    # The pool holds the products table with its keys (memoria_pool): with a smaller one every word
    # search, which reads all the products, reads most of the table back from its file and takes two
    # to four times as long.
    pool="$(memoria_pool)"
    setsid mariadbd --no-defaults --datadir="$datos" --socket="$socket" --port="$puerto" \
        --bind-address=127.0.0.1 --skip-name-resolve --tmpdir="$temporal" --pid-file="$pidfile" --log-error="$registro" \
        --innodb-buffer-pool-size="$pool" --innodb-flush-log-at-trx-commit="$volcado" --skip-log-bin \
        --max-connections=500 "${extra[@]}" </dev/null >/dev/null 2>&1 9>&- &
    arrancado=$!
    # the socket answers a ping as soon as the server takes connections, whatever the password
    fin=$((SECONDS + espera))
    until mariadb-admin --no-defaults --protocol=socket --socket="$socket" --connect-timeout=2 ping >/dev/null 2>&1; do
        kill -0 "$arrancado" 2>/dev/null || fallar "el servidor MariaDB no arrancó; vea $registro"
        ((SECONDS < fin)) || fallar "el servidor MariaDB no respondió en $espera s; vea $registro"
        sleep 0.2
    done
fi

asegurar_cuentas
listo || fallar "el servidor del puerto $puerto no responde a root con la clave configurada; vea $registro"
