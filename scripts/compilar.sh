#!/usr/bin/env bash
# Configures and builds into build/ with Ninja, in parallel: as many jobs as processors, or
# CMAKE_BUILD_PARALLEL_LEVEL.
#   scripts/compilar.sh            everything: the program, the tests and the benchmarks
#   scripts/compilar.sh TARGET...  only those targets and what they need
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
objetivos=()
for t in "$@"; do objetivos+=(--target "$t"); done
if ! cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null ||
    ! cmake --build "$raiz/build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${objetivos[@]}"; then
    echo "La compilación falló (los errores están arriba). Si falta un paquete, ejecute scripts/instalar.sh;" \
        "si build/ viene de otra máquina o de otra versión, bórrela y vuelva a empezar." >&2
    exit 1
fi
