#!/usr/bin/env bash
# Checks that every source of the tree compiles with Clang as well, as a Clang-based editor reads it:
# each compile command of build/compile_commands.json run again with clang++ -fsyntax-only, in
# parallel, writing nothing (no objects, no second build). Run it after scripts/compilar.sh, which writes
# that file and the generated headers the sources include. Clang's warnings are not shown; an error
# fails the check and is printed with its file.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
comandos="$raiz/build/compile_commands.json"
if [[ ! -f "$comandos" ]]; then
    echo "Falta $comandos: ejecute scripts/compilar.sh primero." >&2
    exit 1
fi
for programa in clang++ jq; do
    if ! command -v "$programa" >/dev/null; then
        echo "Falta $programa: ejecute scripts/instalar.sh." >&2
        exit 1
    fi
done

# One compile command: its folder, then the command as the build runs it.
comprobar() {
    local carpeta="${1%%$'\t'*}" comando="${1#*$'\t'}" salida
    local -a argumentos=() clang=(clang++ -fsyntax-only -w)
    eval "argumentos=($comando)"
    local i
    for ((i = 1; i < ${#argumentos[@]}; i++)); do
        if [[ "${argumentos[i]}" == "-o" ]]; then
            ((i += 1))
            continue
        fi
        clang+=("${argumentos[i]}")
    done
    if ! salida="$(cd "$carpeta" && "${clang[@]}" 2>&1)"; then
        printf '%s\n' "$salida" >&2
        return 1
    fi
}
export -f comprobar

inicio=$SECONDS
# the project's own sources; what the build generates (moc) is Qt's
total="$(jq --arg b "$raiz/build/" '[.[] | select(.file | startswith($b) | not)] | length' "$comandos")"
if jq -j --arg b "$raiz/build/" \
    '.[] | select(.file | startswith($b) | not) | .directory + "\t" + .command + "\u0000"' "$comandos" |
    xargs -0 -r -n 1 -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" bash -c 'comprobar "$1"' _; then
    echo "Clang: $total fuentes sin errores ($((SECONDS - inicio)) s)."
else
    echo "Clang: hay fuentes que no compilan con Clang (los errores están arriba)." >&2
    exit 1
fi
