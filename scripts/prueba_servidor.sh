#!/usr/bin/env bash
# Checks the private server's set-up the hard way: four first starts at once on a machine whose every core
# is busy, then a folder whose root has no password, a running server with a password-less account, and a
# wrong password. Leaves nothing behind: the four test servers are stopped and their folders removed.
#   scripts/prueba_servidor.sh [PORT1 PORT2 PORT3 PORT4]      (3461-3464)
#   TARVQUEN_VECES=N runs it N times
set -euo pipefail
cd "$(dirname "$0")"

puertos=("${@:-}")
if [[ -z "${puertos[0]}" ]]; then puertos=(3461 3462 3463 3464); fi
clave="prueba-'\"\$x\\ 7"  # quotes, a dollar and a backslash: the password must survive every layer
veces="${TARVQUEN_VECES:-1}"

quemadores=()
terminar() {
    local p
    for p in "${quemadores[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${puertos[@]}"; do
        TARVQUEN_PUERTO=$p ./bd_servidor.sh vaciar pruebas || true
        rm -rf "$(carpeta "$p").lock" "$(carpeta "$p").sin-clave.tmp"
    done
}
trap terminar EXIT

fallos=0
fallo() {
    echo "FALLO: $*" >&2
    fallos=$((fallos + 1))
}

carpeta() { echo "$(if [[ -d /dev/shm && -w /dev/shm ]]; then echo /dev/shm; else echo "${TMPDIR:-/tmp}"; fi)/tarvquen-pruebas-$(id -u)-$1"; }
entra() { # PORT PASSWORD|- tcp|socket : can root log in?
    local args=(--no-defaults --connect-timeout=5 -uroot -N -B)
    if [[ $3 == tcp ]]; then args+=(--protocol=tcp -h127.0.0.1 -P"$1"); else args+=(--protocol=socket --socket="$(carpeta "$1").sock"); fi
    if [[ $2 == - ]]; then
        env -u MYSQL_PWD mariadb "${args[@]}" -e "SELECT 1" >/dev/null 2>&1
    else
        MYSQL_PWD="$2" mariadb "${args[@]}" -e "SELECT 1" >/dev/null 2>&1
    fi
}
como_root() { MYSQL_PWD="$clave" mariadb --no-defaults -uroot -N -B --protocol=tcp -h127.0.0.1 -P"$1" -e "$2"; }

cerrado() { # PORT WHAT: root enters only with the password, over TCP and the socket
    local p=$1
    entra "$p" "$clave" tcp || fallo "$2: root no entra con la clave por 127.0.0.1:$p"
    entra "$p" "$clave" socket || fallo "$2: root no entra con la clave por el socket ($p)"
    entra "$p" - tcp && fallo "$2: root entra sin clave por 127.0.0.1:$p"
    entra "$p" - socket && fallo "$2: root entra sin clave por el socket ($p)"
    entra "$p" "otra" tcp && fallo "$2: root entra con otra clave por 127.0.0.1:$p"
    [[ "$(como_root "$p" "SELECT @@skip_name_resolve")" == 1 ]] || fallo "$2: el servidor $p resuelve nombres"
    local sin
    sin="$(como_root "$p" "SELECT CONCAT(User,'@',Host) FROM mysql.global_priv WHERE User <> 'mariadb.sys'
        AND COALESCE(JSON_VALUE(Priv,'$.is_role'),'false') NOT IN ('true','1')
        AND COALESCE(JSON_VALUE(Priv,'$.authentication_string'),'') = ''")" || sin="(root no consulta)"
    [[ -z "$sin" ]] || fallo "$2: cuentas sin clave en $p: $sin"
    return 0
}

export TARVQUEN_CLAVE_PROPIETARIO="$clave"
for ((vez = 1; vez <= veces; vez++)); do
    for p in "${puertos[@]}"; do TARVQUEN_PUERTO=$p ./bd_servidor.sh vaciar pruebas; done

    for _ in $(seq 1 "$(nproc)"); do
        (while :; do :; done) &
        quemadores+=($!)
    done

    # four first starts at once
    t0=$SECONDS
    pids=()
    for p in "${puertos[@]}"; do
        TARVQUEN_PUERTO=$p ./bd_servidor.sh pruebas >"/tmp/prueba-servidor-$p.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}" || fallo "primer arranque en ${puertos[$i]}: $(cat "/tmp/prueba-servidor-${puertos[$i]}.log")"
    done
    t_arranque=$((SECONDS - t0))
    for p in "${puertos[@]}"; do cerrado "$p" "primer arranque"; done

    # a folder as an unfinished first start leaves it: root without a password everywhere
    p=${puertos[0]}
    TARVQUEN_PUERTO=$p ./bd_servidor.sh vaciar pruebas
    mkdir -p "$(carpeta "$p").sin-clave.tmp"
    mariadb-install-db --no-defaults --datadir="$(carpeta "$p")" --auth-root-authentication-method=normal \
        --skip-test-db --tmpdir="$(carpeta "$p").sin-clave.tmp" >/dev/null 2>&1
    TARVQUEN_PUERTO=$p ./bd_servidor.sh pruebas || fallo "arreglo de una carpeta sin clave en $p"
    cerrado "$p" "carpeta sin clave"

    # a running server with a password-less root on 127.0.0.1 and an anonymous account
    p=${puertos[1]}
    como_root "$p" "ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY ''; CREATE USER ''@'localhost'"
    TARVQUEN_PUERTO=$p ./bd_servidor.sh pruebas || fallo "arreglo de un servidor con cuentas sin clave en $p"
    cerrado "$p" "servidor con cuentas sin clave"

    # a wrong password against a running server is a failure, and changes nothing
    p=${puertos[2]}
    if TARVQUEN_CLAVE_PROPIETARIO=otra TARVQUEN_PUERTO=$p ./bd_servidor.sh pruebas 2>/dev/null; then
        fallo "una clave equivocada contra el servidor $p se dio por buena"
    fi
    cerrado "$p" "tras una clave equivocada"

    for q in "${quemadores[@]}"; do kill "$q" 2>/dev/null || true; done
    quemadores=()
    rm -f /tmp/prueba-servidor-*.log
    echo "vez $vez: $([[ $fallos == 0 ]] && echo bien || echo "$fallos fallos hasta ahora")" \
        "(cuatro primeros arranques a la vez: ${t_arranque}s; la vez entera: $((SECONDS - t0))s)"
done
exit $((fallos > 0))
