#!/usr/bin/env bash
# Installs what is missing, builds the program, starts the private database server and the program.
set -euo pipefail
cd "$(dirname "$0")"
# the program, its private server and the remote database on it all follow this port
export TARVQUEN_PUERTO="${TARVQUEN_PUERTO:-3307}"
scripts/instalar.sh
scripts/compilar.sh tarvquen
scripts/bd_servidor.sh programa
# the server's owner makes the program's account and brings a database made before up to date; its
# password (made by bd_servidor.sh, readable by this user alone) stays in this script's environment
TARVQUEN_CLAVE_PROPIETARIO="$(cat "$(scripts/bd_servidor.sh ruta-clave)")"
export TARVQUEN_CLAVE_PROPIETARIO
scripts/remoto.sh
estado=0
QT_QPA_PLATFORM=offscreen build/app/tarvquen --actualizar-base || estado=$?
case "$estado" in
    0) unset TARVQUEN_CLAVE_PROPIETARIO ;; # a till keeps no owner's password
    3) ;; # first run: the program makes its database with it
    *) exit "$estado" ;;
esac
exec build/app/tarvquen "$@"
