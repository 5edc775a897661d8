#!/usr/bin/env bash
# Builds Curbside and starts the game. Installs missing packages first; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target curbside
exec ./build/release/curbside "$@"
