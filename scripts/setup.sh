#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when they are missing.
set -euo pipefail

packages=(
    g++ clang cmake ninja-build pkg-config clang-format
    qt6-base-dev qt6-tools-dev libqt6opengl6-dev
    libasound2-dev libjack-jackd2-dev jackd2
    libpng-dev zlib1g-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox x11-utils libxcb1-dev libxcb-xtest0-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
