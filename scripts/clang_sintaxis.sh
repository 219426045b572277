#!/usr/bin/env bash
# Checks that every source of the tree compiles with Clang as well, as a Clang-based editor reads it:
# each compile command of build/compile_commands.json run again with clang++ -fsyntax-only, in
# parallel, writing nothing (no objects, no second build), but for the sources a build made with Clang
# compiled already (TARVQUEN_CLANG_HECHOS: the sanitizer builds' folders). Run it after scripts/compilar.sh,
# which writes that file and the generated headers the sources include. Clang's warnings are not shown; an error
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

# The Qt and standard headers most sources include (cmake/cabeceras_comunes.h), read once per set of
# compile flags into a precompiled header that Clang loads in a fraction of the time it takes to parse
# them. The rules libraries see no Qt Gui header.
pch="$(mktemp -d)"
trap 'rm -rf "$pch"' EXIT

# One compile command, its fields apart by \x1f: its folder, the precompiled header for its flags (or
# nothing), where to build that header (with "-" in the second field, which builds it instead of checking
# the source), then the command as the build runs it.
comprobar() {
    local carpeta pch comando destino salida
    IFS=$'\x1f' read -r carpeta pch destino comando <<<"$1"
    local -a argumentos=() clang=(clang++ -w)
    eval "argumentos=($comando)"
    local i
    for ((i = 1; i < ${#argumentos[@]}; i++)); do
        case "${argumentos[i]}" in
        -o)
            ((i += 1))
            ;;
        -c)
            ((i += 1))
            if [[ "$pch" == "-" ]]; then
                clang+=(-x c++-header "$PCH_CABECERA" -o "$destino")
            else
                clang+=(-fsyntax-only "${argumentos[i]}")
            fi
            ;;
        *) clang+=("${argumentos[i]}") ;;
        esac
    done
    if [[ "$pch" != "-" && -n "$pch" && -f "$pch" ]]; then clang+=(-include-pch "$pch"); fi
    if ! salida="$(cd "$carpeta" && "${clang[@]}" 2>&1)"; then
        [[ "$pch" == "-" ]] && return 1
        printf '%s\n' "$salida" >&2
        return 1
    fi
}
export -f comprobar
export PCH_CABECERA="$raiz/cmake/cabeceras_comunes.h"

inicio=$SECONDS
# Sources a build made with Clang already compiled (the sanitizer builds, each folder named in
# TARVQUEN_CLANG_HECHOS): Clang read them whole there, so they are not read again. Each is the first
# file Ninja recorded for an object it built.
hechos="$pch/hechos.json"
{
    for carpeta in ${TARVQUEN_CLANG_HECHOS:-}; do
        [[ -f "$raiz/$carpeta/build.ninja" ]] || continue
        grep -q 'clang++' "$raiz/$carpeta/CMakeCache.txt" 2>/dev/null || continue
        ninja -C "$raiz/$carpeta" -t deps 2>/dev/null | awk -v c="$raiz/$carpeta" '
            /^[^ ]/ { primera = 1; next }
            primera && /^    / { sub(/^    /, ""); if ($0 !~ /^\//) $0 = c "/" $0; print; primera = 0 }'
    done
} | tr '\n' '\0' | xargs -0 -r realpath -m -- | jq -R -s 'split("\n") | map(select(length > 0)) | map({key: ., value: true}) | from_entries' >"$hechos"
# the project's own sources; what the build generates (moc) is Qt's
total="$(jq --arg b "$raiz/build/" --slurpfile h "$hechos" \
    '[.[] | select(.file | startswith($b) | not) | select($h[0][.file] | not)] | length' "$comandos")"
trabajos="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# The sources grouped by what a precompiled header must share with them (every flag but the paths
# searched and the files named); a group of a few is checked without one.
jq -r --arg b "$raiz/build/" --arg pch "$pch" --slurpfile h "$hechos" '
    [.[] | select(.file | startswith($b) | not) | select($h[0][.file] | not)
         | . + {clave: (.command | gsub(" -o [^ ]+| -c [^ ]+| -I[^ ]+| -isystem [^ ]+"; ""))}]
    | group_by(.clave) | to_entries[]
    | (if (.value | length) >= 3 then "\($pch)/\(.key).pch" else "" end) as $archivo
    | .value[] | [.directory, $archivo, .command] | join("\u001f")' "$comandos" >"$pch/fuentes"
# each group's header, built from its first source's command; a header that does not build leaves its
# group without one
awk -F'\x1f' -v OFS='\x1f' '$2 != "" && !visto[$2]++ {print $1, "-", $2, $3}' "$pch/fuentes" | tr '\n' '\0' |
    xargs -0 -r -n 1 -P "$trabajos" bash -c 'comprobar "$1" || true' _
if awk -F'\x1f' -v OFS='\x1f' '{print $1, $2, "", $3}' "$pch/fuentes" | tr '\n' '\0' |
    xargs -0 -r -n 1 -P "$trabajos" bash -c 'comprobar "$1"' _; then
    echo "Clang: $total fuentes sin errores ($((SECONDS - inicio)) s); las demás las compilaron las compilaciones con Clang."
else
    echo "Clang: hay fuentes que no compilan con Clang (los errores están arriba)." >&2
    exit 1
fi
