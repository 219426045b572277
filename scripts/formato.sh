#!/usr/bin/env bash
# Checks the house style (.clang-format) on every C++ source and header of the tree (tracked, or new and
# not ignored: the build compiles what it finds), so that
# main, a branch and CI's fresh clone are all held to it. Exits 1, naming each file and line off the
# style, when any is; 'scripts/formato.sh --corregir' rewrites them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "Formato: falta clang-format (scripts/instalar.sh lo instala)." >&2
    exit 1
fi
mapfile -t fuentes < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
if [[ ${#fuentes[@]} -eq 0 ]]; then
    echo "Formato: no hay fuentes que comprobar." >&2
    exit 1
fi
if [[ "${1:-}" == "--corregir" ]]; then
    printf '%s\0' "${fuentes[@]}" | xargs -0 clang-format -i
    echo "Formato: ${#fuentes[@]} fuentes reescritas según .clang-format."
    exit 0
fi
if ! salida="$(printf '%s\0' "${fuentes[@]}" | xargs -0 clang-format --dry-run --Werror 2>&1)"; then
    printf '%s\n' "$salida" | grep -E '^[^ ].*: (error|warning):' | head -50 || true
    echo "Formato: hay líneas fuera del estilo de .clang-format (arriba); 'scripts/formato.sh --corregir' las" \
        "corrige." >&2
    exit 1
fi
echo "Formato: las ${#fuentes[@]} fuentes siguen .clang-format."
