#!/usr/bin/env bash
# Runs a benchmark as the test suite does (a short run) and fails when it did not end well or left its
# test database or its temporary folder behind.
#   bench/corto.sh BENCHMARK [ARGUMENTS...]
set -uo pipefail
export TARVQUEN_BANCO_CORTO=1
"$@" &
pid=$!
wait "$pid"
rc=$?
if ((rc != 0)); then
    echo "corto: $1 terminó con el código $rc" >&2
    exit "$rc"
fi
carpeta="${TMPDIR:-/tmp}"
carpeta="${carpeta%/}/tarvquen-prueba-$pid"
if [[ -e "$carpeta" ]]; then
    echo "corto: $1 dejó su carpeta temporal $carpeta" >&2
    exit 1
fi
quedan="$(MYSQL_PWD="${TARVQUEN_CLAVE_PROPIETARIO:-qpw907}" mariadb --no-defaults --connect-timeout=5 -uroot \
    --protocol=tcp -h"${TARVQUEN_SERVIDOR:-127.0.0.1}" -P"${TARVQUEN_PUERTO:-3399}" -N -B \
    -e "SHOW DATABASES LIKE 'tq\\_${pid}%'")" || {
    echo "corto: no se pudo preguntar al servidor de pruebas por las bases de $1" >&2
    exit 1
}
if [[ -n "$quedan" ]]; then
    echo "corto: $1 dejó en el servidor de pruebas: $(echo $quedan)" >&2
    exit 1
fi
