#!/usr/bin/env bash
# Checks the house style (.clang-format) on the lines a change touches, never on the files around them:
# the lines changed since the branch left main (the merge base of HEAD and origin/main, or main), the
# uncommitted ones included. TARVQUEN_BASE_FORMATO names another base (a commit, a branch). On main
# itself, or in a clone without main, there is nothing to compare and nothing is checked.
# Exits 1 with the lines as clang-format would write them when a changed line is off the house style.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v git-clang-format >/dev/null || ! git rev-parse --git-dir >/dev/null 2>&1; then
    echo "Formato: sin git o sin git-clang-format, no se comprueba."
    exit 0
fi
base="${TARVQUEN_BASE_FORMATO:-}"
if [[ -z "$base" ]]; then
    for rama in origin/main main; do
        if git rev-parse -q --verify "$rama^{commit}" >/dev/null; then
            base="$(git merge-base HEAD "$rama" || true)"
            break
        fi
    done
fi
if [[ -z "$base" ]]; then
    echo "Formato: no hay rama main con la que comparar, no se comprueba."
    exit 0
fi
salida="$(git clang-format --diff --extensions cpp,h "$base" -- 2>&1 || true)"
if [[ -z "$salida" || "$salida" == *"no modified files to format"* || "$salida" == *"did not modify any files"* ]]; then
    echo "Formato: las líneas cambiadas desde $(git rev-parse --short "$base") siguen .clang-format."
    exit 0
fi
printf '%s\n' "$salida"
echo "Formato: hay líneas cambiadas fuera del estilo de .clang-format (arriba, como quedarían);" \
    "'git clang-format $(git rev-parse --short "$base")' las corrige sin tocar el resto." >&2
exit 1
