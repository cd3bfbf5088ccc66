#!/usr/bin/env bash
# Builds and runs every benchmark (by hand; not part of the tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release
for b in "$root"/build-bench/bin/bench_*; do "$b"; done
