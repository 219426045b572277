#!/usr/bin/env bash
# Checks the house style (.clang-format) on every C++ source and header of the tree (tracked or not: the
# build compiles what it finds), so that
# main, a branch and CI's fresh clone are all held to it. Exits 1, naming each file and line off the
# style, when any is; 'scripts/formato.sh --corregir' rewrites them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "Formato: falta clang-format (scripts/instalar.sh lo instala)." >&2
    exit 1
fi
# Every C++ source and header by any of its usual endings, in every folder the build reads (a header the
# build only includes, say a .hpp, is compiled all the same), whatever .gitignore says: a pattern there
# that hides a folder of sources (reports/builders/ under "build*/") would hide it from the check too.
# Only the build folders themselves, at the top of the tree, are left out.
extensiones=(cpp cc cxx c h hh hpp hxx ipp inl tpp)
patrones=()
for e in "${extensiones[@]}"; do patrones+=("*.$e"); done
nombres=()
for e in "${extensiones[@]}"; do nombres+=(-o -name "*.$e"); done
mapfile -t fuentes < <({
    git ls-files --cached --others --exclude-standard -- "${patrones[@]}" 2>/dev/null || true
    find . -mindepth 1 -maxdepth 1 -type d \( -name 'build*' -o -name '.*' \) -prune -o \
        -type f \( -false "${nombres[@]}" \) -print | sed 's|^\./||'
} | sort -u)
# And every file a source includes, whatever its ending (an .inc, a .tcc): what the compiler reads is held
# to the style, not what a list of endings names. An include is found from the tree's top or beside the
# file that includes it, and the files found are read for theirs, until no new one turns up.
declare -A vistos=()
for f in "${fuentes[@]}"; do vistos["$f"]=1; done
pendientes=("${fuentes[@]}")
while ((${#pendientes[@]})); do
    nuevos=()
    while IFS= read -r linea; do
        f="${linea%%:*}"
        incluido="${linea#*\"}"
        incluido="${incluido%%\"*}"
        dir=.
        [[ "$f" == */* ]] && dir="${f%/*}"
        for c in "$incluido" "$dir/$incluido"; do
            c="${c#./}"
            if [[ -z "${vistos[$c]:-}" && "$c" != build* && "$c" != *..* && -f "$c" ]]; then
                vistos["$c"]=1
                nuevos+=("$c")
            fi
        done
    done < <(printf '%s\0' "${pendientes[@]}" | xargs -0 grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' 2>/dev/null || true)
    fuentes+=("${nuevos[@]}")
    pendientes=("${nuevos[@]}")
done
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
