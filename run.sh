#!/usr/bin/env bash
# Installs what is missing, builds the program, starts the private database server and the program.
set -euo pipefail
cd "$(dirname "$0")"
# the program, its private server and the remote database on it all follow this port
export TARVQUEN_PUERTO="${TARVQUEN_PUERTO:-3307}"
scripts/instalar.sh
scripts/compilar.sh tarvquen
scripts/bd_servidor.sh programa
scripts/remoto.sh
exec build/app/tarvquen "$@"
