#!/usr/bin/env bash
# Installs what is missing, checks the house style (it needs no build, so a slip fails in seconds), builds
# everything (a compiler warning is an error) and runs the whole test suite against a private MariaDB
# server.
#
#   ./test.sh             that, and nothing more: what a change needs before it is committed
#   ./test.sh --completo  also the checks CI makes (CI set does the same): the tests of the lower layers
#                         under AddressSanitizer and UndefinedBehaviorSanitizer, those with threads of
#                         their own under ThreadSanitizer (scripts/sanitizadores.sh, in build-asan/, made
#                         with Clang, and build-tsan/), and every other source compiled with Clang as well
#                         (scripts/clang_sintaxis.sh)
#
# With --completo the compiles go one after another, each with every job (two at once only slow each other
# down); beside each runs a test run, which waits on the server as much as it computes: the suite beside
# the AddressSanitizer build, its tests beside the ThreadSanitizer build, and those beside Clang's pass. The
# suite keeps the processors first: the checks run at a lower priority, so its waits are the ones it
# measures. The ThreadSanitizer tests, which time their threads, run half as many at once. Each one's
# output is shown whole as it ends (build/registros/ keeps it); the run fails when any of them does.
# Under CI (CI set) the test server starts from an empty data folder, so every run exercises a first start.
# CMAKE_BUILD_PARALLEL_LEVEL sets the jobs (the processors by default).
set -euo pipefail
cd "$(dirname "$0")"
inicio=$SECONDS
fase() { echo "== $1 ($((SECONDS - inicio)) s)"; }

completo=""
[[ -z "${CI:-}" ]] || completo=1
for argumento in "$@"; do
    case "$argumento" in
    --completo) completo=1 ;;
    *)
        echo "Uso: ./test.sh [--completo]" >&2
        exit 2
        ;;
    esac
done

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

# ctest's summary: "100% tests passed, 0 tests failed out of 84"
pasaron=0
fallaron=0
contar() {
    local resumen total mal
    if resumen="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -1)"; then
        total="${resumen##* out of }"
        mal="$(sed -E 's/.* passed, ([0-9]+) tests? failed.*/\1/' <<<"$resumen")"
        pasaron=$((pasaron + total - mal))
        fallaron=$((fallaron + mal))
    fi
}

if [[ -z "$completo" ]]; then
    fase "Pruebas"
    estado=0
    (cd build && ctest --output-on-failure -j"$trabajos" --timeout 300) 2>&1 | tee "$registros/pruebas.log" || estado=$?
    contar "$registros/pruebas.log"
    fase "Fin"
    echo "Pruebas: $pasaron passed, $fallaron failed"
    ((estado == 0 && fallaron == 0))
    exit
fi

declare -A procesos
lanzar() {
    local nombre="$1"
    shift
    "$@" >"$registros/$nombre.log" 2>&1 &
    procesos[$!]="$nombre"
}
# Runs a command once the build that <name> makes has ended, well or not: scripts/sanitizadores.sh leaves
# the mark $registros/<name>.compilado then; a run that ends without leaving it ends the wait too.
tras() {
    local marca="$registros/$1.compilado" pid="$2"
    shift 2
    while [[ ! -e "$marca" ]] && kill -0 "$pid" 2>/dev/null; do sleep 1; done
    exec "$@"
}
export -f tras
export registros
fase "Pruebas, sanitizadores y Clang"
lanzar pruebas bash -c "cd build && exec ctest --output-on-failure -j$trabajos --timeout 300"
lanzar asan env CMAKE_BUILD_PARALLEL_LEVEL="$trabajos" CTEST_PARALLEL_LEVEL="$trabajos" TARVQUEN_AREAS_COMPILADAS=1 \
    TARVQUEN_AVISO_COMPILADO="$PWD/$registros/asan.compilado" nice -n 10 scripts/sanitizadores.sh asan
asan=$!
lanzar tsan bash -c 'tras asan "$@"' _ "$asan" env CMAKE_BUILD_PARALLEL_LEVEL="$trabajos" CTEST_PARALLEL_LEVEL="$mitad" \
    TARVQUEN_AVISO_COMPILADO="$PWD/$registros/tsan.compilado" nice -n 10 scripts/sanitizadores.sh tsan
tsan=$!
# what the AddressSanitizer build compiled with Clang is not read again
lanzar clang bash -c 'tras tsan "$@"' _ "$tsan" env CMAKE_BUILD_PARALLEL_LEVEL="$trabajos" \
    TARVQUEN_CLANG_HECHOS="build-asan" nice -n 10 scripts/clang_sintaxis.sh

fallidas=()
while ((${#procesos[@]})); do
    estado=0
    wait -n -p pid "${!procesos[@]}" || estado=$?
    nombre="${procesos[$pid]}"
    unset "procesos[$pid]"
    fase "$nombre terminó ($([[ $estado == 0 ]] && echo bien || echo "falló: $estado"))"
    cat "$registros/$nombre.log"
    ((estado == 0)) || fallidas+=("$nombre")
    contar "$registros/$nombre.log"
done
fase "Fin"
if ((${#fallidas[@]})); then
    echo "Fallaron: ${fallidas[*]} (arriba, y en $registros/)." >&2
fi
echo "Pruebas: $pasaron passed, $fallaron failed"
((${#fallidas[@]} == 0))
