#!/usr/bin/env bash
# Builds Curbside and runs every test: the suite in a debug build (build/debug), then the suite again in
# one clang build under AddressSanitizer and UndefinedBehaviorSanitizer, float-to-int conversions
# included (build/asan), whose fuzz harnesses then run for about 30 s each.
# Installs missing packages first. Arguments go to the debug suite's ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-format.sh

stage() {
    echo "== $1 ($(date +%T))"
}

stage "debug build and tests"
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
# The web game in headless Chromium (scripts/web-test.sh) runs with CURBSIDE_WEB_TEST=1: cold, its
# libraries and the web build take longer on a 2-core machine than the whole run may. Before ctest, so
# that ctest's summary stays the last word.
if [ "${CURBSIDE_WEB_TEST:-0}" = 1 ]; then
    ./scripts/web-test.sh
fi
ctest --preset debug -j "$(nproc)" "$@"

stage "sanitizer build and tests"
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)"

stage "fuzz harnesses"
./scripts/fuzz.sh 30
stage "done"
