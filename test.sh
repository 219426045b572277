#!/usr/bin/env bash
# Installs what is missing, checks the house style (it needs no build, so a slip fails in seconds), builds
# everything (a compiler warning is an error), and then runs side by side, sharing the processors:
#   the whole test suite against a private MariaDB server;
#   the check that every source compiles with Clang as well (scripts/clang_sintaxis.sh);
#   the tests of the lower layers under AddressSanitizer, and those with threads of their own under
#   ThreadSanitizer (scripts/sanitizadores.sh, in build-asan/ and build-tsan/).
# None of them needs another's results. Each one's output is shown whole as it ends (build/registros/ keeps
# it); the run fails when any of them does. The suite keeps the processors first: the checks beside it run
# at a lower priority, so its waits are the ones it measures. Of those, the AddressSanitizer build and its
# tests, the longest, come next; the Clang pass and the ThreadSanitizer build take what is left. Each
# compiles with every job, so the processors one leaves idle go to the others; the priorities, not the
# job counts, share them. The ThreadSanitizer tests, which time their threads, run half as many at once.
# Under CI (CI set) the test server starts from an empty data folder, so every run exercises a first start.
# CMAKE_BUILD_PARALLEL_LEVEL sets the jobs (the processors by default).
set -euo pipefail
cd "$(dirname "$0")"
inicio=$SECONDS
fase() { echo "== $1 ($((SECONDS - inicio)) s)"; }

scripts/instalar.sh
fase "Formato"
scripts/formato.sh
export TARVQUEN_PUERTO="${TARVQUEN_PUERTO:-3399}"
export TARVQUEN_SERVIDOR="${TARVQUEN_SERVIDOR:-127.0.0.1}"
if [[ -n "${CI:-}" ]]; then scripts/bd_servidor.sh vaciar pruebas; fi
scripts/bd_servidor.sh pruebas
fase "Compilación"
scripts/compilar.sh
export QT_QPA_PLATFORM=offscreen

trabajos="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
mitad=$(((trabajos + 1) / 2))
registros=build/registros
rm -rf "$registros"
mkdir -p "$registros"
declare -A procesos
lanzar() {
    local nombre="$1"
    shift
    "$@" >"$registros/$nombre.log" 2>&1 &
    procesos[$!]="$nombre"
}
fase "Pruebas, Clang y sanitizadores a la vez"
lanzar pruebas bash -c "cd build && exec ctest --output-on-failure -j$trabajos --timeout 300"
lanzar clang env CMAKE_BUILD_PARALLEL_LEVEL="$trabajos" nice -n 15 scripts/clang_sintaxis.sh
lanzar asan env CMAKE_BUILD_PARALLEL_LEVEL="$trabajos" CTEST_PARALLEL_LEVEL="$trabajos" nice -n 5 scripts/sanitizadores.sh asan
lanzar tsan env CMAKE_BUILD_PARALLEL_LEVEL="$trabajos" CTEST_PARALLEL_LEVEL="$mitad" nice -n 15 scripts/sanitizadores.sh tsan

fallidas=()
pasaron=0
fallaron=0
while ((${#procesos[@]})); do
    estado=0
    wait -n -p pid "${!procesos[@]}" || estado=$?
    nombre="${procesos[$pid]}"
    unset "procesos[$pid]"
    fase "$nombre terminó ($([[ $estado == 0 ]] && echo bien || echo "falló: $estado"))"
    cat "$registros/$nombre.log"
    ((estado == 0)) || fallidas+=("$nombre")
    # ctest's summary: "100% tests passed, 0 tests failed out of 84"
    if resumen="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$registros/$nombre.log" | tail -1)"; then
        total="${resumen##* out of }"
        mal="$(sed -E 's/.* passed, ([0-9]+) tests? failed.*/\1/' <<<"$resumen")"
        pasaron=$((pasaron + total - mal))
        fallaron=$((fallaron + mal))
    fi
done
fase "Fin"
if ((${#fallidas[@]})); then
    echo "Fallaron: ${fallidas[*]} (arriba, y en $registros/)." >&2
fi
echo "Pruebas: $pasaron passed, $fallaron failed"
((${#fallidas[@]} == 0))
