#!/usr/bin/env bash
# Builds the fuzz harnesses (clang, ASan + UBSan: the `asan` preset, build/asan/fuzz) and runs each over
# its seed corpus in fuzz/corpus/, JOBS at a time (default: all at once), for a bounded time:
#   scripts/fuzz.sh [SECONDS [RUNS [JOBS]]]    each harness for SECONDS (default 30), or until RUNS inputs
# New inputs go to build/asan/fuzz/corpus/, findings to build/asan/fuzz/findings/, each harness's log to
# build/asan/fuzz/logs/. Exits 1 when a harness found a crash, a leak, undefined behaviour or a broken property.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
runs="${2:-}"
jobs="${3:-6}"

./scripts/install-deps.sh
declare -A corpus=(
    [LayoutFuzzer]=layout [CatalogueFuzzer]=catalogue [RemoteConfigFuzzer]=remote_config
    [ExperimentFuzzer]=experiment [SettingsFuzzer]=settings [ScriptFuzzer]=script
)
cmake --preset asan >/dev/null
cmake --build --preset asan -j 4 --target "${!corpus[@]}"

out=build/asan/fuzz
mkdir -p "$out/logs" "$out/findings"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# slowest first, so that harnesses waiting for a job do not end long after the others
order=(RemoteConfigFuzzer LayoutFuzzer ExperimentFuzzer CatalogueFuzzer SettingsFuzzer ScriptFuzzer)
declare -A running=() # pid -> corpus name
failed=0

finish_one() {
    local pid status
    if wait -n -p pid "${!running[@]}"; then
        status="0 crashes"
    else
        status="FAILED (see $out/logs/${running[$pid]}.log)"
        failed=1
    fi
    local name="${running[$pid]}"
    unset "running[$pid]"
    executed=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$name.log" | grep -o '[0-9]*$' || echo "?")
    printf 'fuzz %-14s %12s executions, %s\n' "$name" "$executed" "$status"
}

for harness in "${order[@]}"; do
    while [ "${#running[@]}" -ge "$jobs" ]; do
        finish_one
    done
    name="${corpus[$harness]}"
    mkdir -p "$out/corpus/$name"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1
          -dict=fuzz/json.dict -artifact_prefix="$out/findings/$name-")
    if [ -n "$runs" ]; then
        args+=(-runs="$runs")
    fi
    "$out/$harness" "${args[@]}" "$out/corpus/$name" "fuzz/corpus/$name" >"$out/logs/$name.log" 2>&1 &
    running[$!]="$name"
done
while [ "${#running[@]}" -gt 0 ]; do
    finish_one
done
exit "$failed"
