#!/usr/bin/env bash
# Fails when the layers leak: a file outside framework/ that includes a Qt, ALSA or JACK header
# (tests, benchmarks and the build-time tools excepted: they drive or build on the toolkit), or
# a file of sounddata/ that includes a header of the shell (services/, link/, shell/).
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

mapfile -t shell_headers < <(sources '^(services|link|shell)/.*[.]h$' '^$' | xargs -r -n1 basename |
    sort -u)
mapfile -t data < <(sources '^sounddata/' '^$')
if [ ${#shell_headers[@]} -gt 0 ] && [ ${#data[@]} -gt 0 ]; then
    names=$(printf '%s\n' "${shell_headers[@]}" | sed 's/[.]/[.]/g' | paste -sd'|')
    if grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]([^>\"]*/)?($names)[>\"]" \
        "${data[@]}"; then
        echo "check-includes: sounddata/ includes no shell header" >&2
        status=1
    fi
fi
exit $status
