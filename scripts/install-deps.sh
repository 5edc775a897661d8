#!/usr/bin/env bash
# Installs the Debian packages Curbside builds and runs with, when any of them is missing; with `web`, those
# the web build and its browser test need instead. Runs apt directly as root, otherwise through sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache clang-format
    libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libstb-dev fonts-dejavu-core
    libgl1-mesa-dri libegl1 libgles2 libegl-mesa0
    libbox2d-dev libsqlite3-dev nlohmann-json3-dev libspdlog-dev libcli11-dev libcpp-httplib-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
)
if [ "${1:-}" = web ]; then
    # emscripten, what builds the libraries from their source packages (dpkg-source, tclsh for SQLite's
    # amalgamation), the headers copied into the web build, the font the game draws with, the browser (node and npm come with the machine)
    packages=(
        emscripten dpkg-dev tcl cmake ninja-build gzip
        nlohmann-json3-dev libspdlog-dev libfmt-dev libglm-dev libstb-dev libcli11-dev fonts-dejavu-core
        chromium python3
    )
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    run=()
else
    run=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
