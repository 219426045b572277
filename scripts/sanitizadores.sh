#!/usr/bin/env bash
# Builds and runs tests under the compilers' sanitizers, each in a build folder of its own beside build/
# (which stays as it is):
#   build-asan  the tests of platform, core, documentos and reports, under AddressSanitizer with
#               UndefinedBehaviorSanitizer: a use after free, an overflow, a leak, undefined behaviour;
#   build-tsan  the tests whose code runs threads of its own (the fiscal link and the fiscal job's
#               thread, the paged report's reader, the reader apart and every window that reads through
#               it), under ThreadSanitizer: a data race.
# Any finding fails the test that met it; nothing is suppressed (what Qt does inside its own libraries,
# not built with ThreadSanitizer, is not checked: tests/CMakeLists.txt). The test server must be up
# (test.sh starts it).
#   scripts/sanitizadores.sh           both
#   scripts/sanitizadores.sh asan|tsan one of them
# With TARVQUEN_AVISO_COMPILADO set, that file is created once the build has ended, well or not (test.sh
# starts the next compile then).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"

# The tests of those layers, each file's test by its name (tests/core/test_datos.cpp is core_datos).
pruebas_asan=()
for f in tests/{platform,core,documentos,reports}/test_*.cpp; do
    n="${f#tests/}"
    n="${n%.cpp}"
    pruebas_asan+=("${n/\/test_/_}")
done
pruebas_tsan=(platform_fiscal core_fiscal_secuencia platform_informes core_lector_aparte core_mdi sales_venta_entrada sales_venta_reconexion
    catalogue_productos catalogue_lista_productos catalogue_promociones quotations_cotizaciones restaurant_restaurante
    reports_corridas)

# With four tests or more at once, the longest programs run in four parts side by side (tests/CMakeLists.txt).
pruebas_a_la_vez="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
partes=1
((pruebas_a_la_vez < 4)) || partes=4

compilado() {
    [[ -z "${TARVQUEN_AVISO_COMPILADO:-}" ]] || touch "$TARVQUEN_AVISO_COMPILADO"
}

# The AddressSanitizer build is made with Clang, which compiles an instrumented source in about two thirds of
# GCC's time; it takes the areas that run unchecked from the plain build in build/ (built first, here too)
# instead of compiling them, and what it compiles needs no syntax check of its own (scripts/clang_sintaxis.sh
# leaves its sources out). The ThreadSanitizer build stays GCC's: Clang 14's ThreadSanitizer stops a program
# that starts another while its threads run (a report printed through a program, a test's second
# terminal), and its areas come from the plain build's compiler cache.
areas=(catalogue sales restaurant money purchases backoffice maintenance quotations registro_ventanas)

correr() {
    local carpeta="$1" sanitizador="$2"
    shift 2
    local inicio=$SECONDS
    local opciones=()
    local compilador
    if [[ "$sanitizador" == "address" ]]; then
        compilador="$(command -v clang++ || true)"
        if [[ -z "$compilador" ]]; then
            compilado
            echo "Sanitizadores: falta clang++ (scripts/instalar.sh lo instala)." >&2
            return 1
        fi
        # test.sh has built them, and runs the suite out of build/ meanwhile: no second build there then
        if [[ -z "${TARVQUEN_AREAS_COMPILADAS:-}" ]] && ! "$raiz/scripts/compilar.sh" "${areas[@]}" >/dev/null; then
            compilado
            echo "Sanitizadores: no se pudieron compilar las áreas en build/ (los errores están arriba)." >&2
            return 1
        fi
        opciones+=(-DTARVQUEN_AREAS_DE="$raiz/build")
    else
        compilador="$(command -v c++)"
    fi
    # a folder configured with another compiler is configured anew
    if [[ -f "$raiz/$carpeta/CMakeCache.txt" ]] &&
        ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=$compilador\$" "$raiz/$carpeta/CMakeCache.txt"; then
        rm -rf "$raiz/$carpeta"
    fi
    if ! cmake -S "$raiz" -B "$raiz/$carpeta" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compilador" \
        -DTARVQUEN_SANITIZADOR="$sanitizador" -DTARVQUEN_BENCH=OFF -DTARVQUEN_PARTES="$partes" "${opciones[@]}" >/dev/null ||
        ! cmake --build "$raiz/$carpeta" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "$@"; then
        compilado
        echo "Sanitizadores: la compilación de $carpeta falló (los errores están arriba)." >&2
        return 1
    fi
    compilado
    local construido=$SECONDS
    # the names whole, or the parts a long one runs in (tests/CMakeLists.txt): core_fiscal_secuencia, not its
    # runs under other languages
    local nombres
    nombres="$(printf '%s|' "$@")"
    if ! (cd "$raiz/$carpeta" && ctest --output-on-failure -j"$pruebas_a_la_vez" --timeout 900 \
        -R "^(${nombres%|})(_parte_[0-9]+)?\$"); then
        echo "Sanitizadores: hay pruebas con hallazgos en $carpeta (arriba, cada uno con su pila)." >&2
        return 1
    fi
    echo "Sanitizadores: $carpeta sin hallazgos ($((construido - inicio)) s de compilación, $((SECONDS - construido)) s de pruebas)."
}

case "${1:-ambos}" in
asan) correr build-asan address "${pruebas_asan[@]}" ;;
tsan) correr build-tsan thread "${pruebas_tsan[@]}" ;;
ambos)
    correr build-asan address "${pruebas_asan[@]}"
    correr build-tsan thread "${pruebas_tsan[@]}"
    ;;
*)
    echo "Uso: scripts/sanitizadores.sh [asan|tsan]" >&2
    exit 2
    ;;
esac
