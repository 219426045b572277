#!/usr/bin/env bash
# Installs what the program needs to build and run, when it is missing (Debian packages).
set -euo pipefail
paquetes=(qt6-base-dev qt6-base-dev-tools libqt6sql6-odbc unixodbc unixodbc-dev odbc-mariadb mariadb-server mariadb-client
          cmake ninja-build g++ ccache libgl-dev libbenchmark-dev fonts-dejavu-core)
faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if ((${#faltan[@]})); then
    echo "Instalando: ${faltan[*]}"
    sudo=""
    if [[ "$(id -u)" != "0" ]]; then sudo="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${faltan[@]}"
fi
