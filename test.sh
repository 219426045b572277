#!/usr/bin/env bash
# Installs what is missing, builds everything (a compiler warning is an error), checks that every source
# compiles with Clang as well and that every source keeps the house style, runs the
# whole test suite against a private MariaDB server, and then runs the tests of the lower layers again
# under the sanitizers (scripts/sanitizadores.sh, in build-asan/ and build-tsan/).
# Under CI (CI set) the test server starts from an empty data folder, so every run exercises a first start.
set -euo pipefail
cd "$(dirname "$0")"
scripts/instalar.sh
scripts/compilar.sh
scripts/clang_sintaxis.sh
scripts/formato.sh
export TARVQUEN_PUERTO="${TARVQUEN_PUERTO:-3399}"
export TARVQUEN_SERVIDOR="${TARVQUEN_SERVIDOR:-127.0.0.1}"
if [[ -n "${CI:-}" ]]; then scripts/bd_servidor.sh vaciar pruebas; fi
scripts/bd_servidor.sh pruebas
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 300)
scripts/sanitizadores.sh
