#!/usr/bin/env bash
# Sets up, builds and starts the editor.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
if [ -x "$root/build/bin/q7editor" ]; then
    exec "$root/build/bin/q7editor" "$@"
fi
echo "Built. The editor's executable does not exist yet; only the libraries and tests were built."
