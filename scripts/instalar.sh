#!/usr/bin/env bash
# Installs what the program needs to build and run, when it is missing (Debian packages).
# Waits for the package manager when another installation holds its lock.
set -euo pipefail
paquetes=(qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6sql6-odbc unixodbc unixodbc-dev odbc-mariadb mariadb-server mariadb-client
          qt6-translations-l10n cmake ninja-build g++ lld ccache libgl-dev libbenchmark-dev fonts-dejavu-core libzbar-dev poppler-utils
          libssl-dev clang clang-format jq fonts-liberation)
faltan=()
for p in "${paquetes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
((${#faltan[@]})) || exit 0

echo "Instalando: ${faltan[*]}"
sudo=()
if [[ "$(id -u)" != "0" ]]; then
    if ! command -v sudo >/dev/null; then
        echo "Faltan paquetes y no hay sudo: instálelos como root con apt-get install ${faltan[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# apt waits for the dpkg lock itself (DPkg::Lock::Timeout); the lists lock of "update" it does not,
# so a refusal that names a lock is retried for as long.
apt() {
    local fin=$((SECONDS + 900)) salida
    while :; do
        if salida="$("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 "$@" 2>&1)"; then
            echo "$salida" | tail -n 3
            return 0
        fi
        if ! grep -qi "lock" <<<"$salida" || ((SECONDS >= fin)); then
            echo "$salida" >&2
            echo "apt-get $1 falló. Compruebe la red y las fuentes de apt y vuelva a ejecutar este script." >&2
            exit 1
        fi
        echo "Otra instalación está en curso; esperando a que termine..."
        sleep 5
    done
}
apt update -q
apt install -y -q --no-install-recommends "${faltan[@]}"
