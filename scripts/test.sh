#!/usr/bin/env bash
# Builds Curbside and runs every test. Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-format.sh
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
# The web game in headless Chromium (scripts/web-test.sh) runs with CURBSIDE_WEB_TEST=1: cold, its
# libraries and the web build take longer on a 2-core machine than the whole run may. Before ctest, so
# that ctest's summary stays the last word.
if [ "${CURBSIDE_WEB_TEST:-0}" = 1 ]; then
    ./scripts/web-test.sh
fi
ctest --preset debug -j "$(nproc)" "$@"
