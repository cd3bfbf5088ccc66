#!/usr/bin/env bash
# Fails when the layers leak: a file outside framework/ that includes a Qt, ALSA or JACK header
# (tests, benchmarks and the build-time tools excepted: they drive or build on the toolkit), or
# a file that includes a header of a layer above its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
mapfile -t all < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.hpp' \
    '*.c')
# The files of ours whose path matches the first pattern but not the second.
sources() { printf '%s\n' "${all[@]}" | grep -E "$1" | grep -vE "$2" || true; }

toolkit='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>"]*|alsa/[^>"]*|jack/[^>"]*)[>"]'
mapfile -t outside < <(sources '' '^(framework|tests|bench|resources/generator|tools)/')
if [ ${#outside[@]} -gt 0 ]; then
    if grep -HnE "$toolkit" "${outside[@]}"; then
        echo "check-includes: only framework/ includes Qt, ALSA or JACK headers" >&2
        status=1
    fi
fi

# The floors, bottom to top: a library's files include headers of their own floor and those
# below, never of one above. Tests and benchmarks keep to their folder's floor too, but may bring
# up the whole program (app/). Headers are included by name, and each name is on one floor.
floors=(framework/base framework sounddata services link shell editors app)
floor_of() { # path -> index of its floor, or nothing
    local path=${1#tests/} i
    path=${path#bench/}
    for ((i = 0; i < ${#floors[@]}; i++)); do
        case $path in "${floors[i]}"/*) echo "$i"; return ;; esac
    done
}
declare -A header_floor
for file in "${all[@]}"; do
    case $file in tests/* | bench/* | *.cpp | *.c) continue ;; esac
    floor=$(floor_of "$file")
    [ -n "$floor" ] && header_floor[${file##*/}]=$floor
done
up=0
for file in "${all[@]}"; do
    floor=$(floor_of "$file")
    [ -z "$floor" ] && continue
    while IFS=: read -r line name; do
        above=${header_floor[${name##*/}]:-}
        { [ -z "$above" ] || [ "$above" -le "$floor" ]; } && continue
        case $file in tests/* | bench/*) [ "${floors[above]}" = app ] && continue ;; esac
        echo "$file:$line: includes $name, of ${floors[above]}/" >&2
        up=1
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" |
        sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/' || true)
done
if [ $up = 1 ]; then
    echo "check-includes: a file includes nothing of a floor above its own" >&2
    status=1
fi
exit $status
