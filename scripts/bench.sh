#!/usr/bin/env bash
# Builds the release benchmarks and runs them; extra arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target curbside_bench
exec ./build/release/bench/curbside_bench "$@"
