#!/usr/bin/env bash
# Installs what is missing, builds, starts the private database server and the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/instalar.sh
scripts/compilar.sh
scripts/bd_servidor.sh programa
if [[ -f scripts/remoto.sh ]]; then scripts/remoto.sh; fi
exec build/app/tarvquen "$@"
