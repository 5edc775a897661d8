#!/usr/bin/env bash
# Builds Curbside and runs every test: the suite in a release build (build/release, gcc -O3, warnings as
# errors: the build scripts/play.sh makes, whose optimiser reports what a debug build's does not), then the
# suite again in one clang build under AddressSanitizer and UndefinedBehaviorSanitizer, float-to-int
# conversions included, with assertions on (build/asan), whose fuzz harnesses then run for about 30 s each,
# and last the web game in headless Chromium (scripts/web-test.sh; CURBSIDE_WEB_TEST=0 leaves it out).
# The debug build (build/debug) is the one every change is made and landed with; it is not built here.
# Installs missing packages first. Arguments go to the release suite's ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
web="${CURBSIDE_WEB_TEST:-1}"
jobs="$(nproc)"

./scripts/install-deps.sh
if [ "$web" = 1 ]; then
    ./scripts/install-deps.sh web
fi
./scripts/check-format.sh

started=$SECONDS
stage_name=""
stage_started=$SECONDS
timings=()
stage() {
    if [ -n "$stage_name" ]; then
        timings+=("$(printf '%-44s %4d s' "$stage_name" $((SECONDS - stage_started)))")
    fi
    stage_name="$1"
    stage_started=$SECONDS
    echo "== $1 ($(date +%T))"
}

# What runs in the background at a lower priority fills the cores the stage in front leaves idle (a
# download, a configure step, a test waiting on a timer) and takes little from it otherwise. Each runs in a
# process group of its own, ended with everything in it when this script stops early.
background=()
trap 'for pid in "${background[@]}"; do kill -- -"$pid" 2>/dev/null || true; done' EXIT
mkdir -p build
# Waits for a background step; prints its log when it failed.
finish() {
    local pid="$1" log="$2"
    if ! wait "$pid"; then
        cat "$log"
        echo "failed: see $log"
        exit 1
    fi
}

if [ "$web" = 1 ]; then
    # the web libraries from Debian's source packages (done once, then kept outside the tree)
    setsid nice -n 10 ./scripts/web-deps.sh >build/web-deps.log 2>&1 &
    web_deps=$!
    background+=("$web_deps")
fi

stage "release build"
cmake --preset release
cmake --build --preset release -j "$jobs"

stage "release tests (the sanitizer build behind them)"
cmake --preset asan >build/asan-configure.log
setsid nice -n 10 cmake --build --preset asan -j "$jobs" >build/asan-build.log 2>&1 &
asan_build=$!
background+=("$asan_build")
ctest --preset release -j "$jobs" "$@"

stage "sanitizer build"
finish "$asan_build" build/asan-build.log
tail -1 build/asan-build.log

stage "sanitizer tests"
ctest --preset asan -j "$jobs"

stage "fuzz harnesses"
./scripts/fuzz.sh 30

if [ "$web" = 1 ]; then
    stage "web libraries"
    finish "$web_deps" build/web-deps.log
    stage "web build and browser test"
    ./scripts/web-test.sh
fi
stage "done"
printf '%s\n' "${timings[@]}"
printf '%-44s %4d s\n' "all stages" $((SECONDS - started))
