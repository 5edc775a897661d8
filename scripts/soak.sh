#!/usr/bin/env bash
# Soak test, not part of CI: a release build's bot plays LEVELS levels (default 1000) on from the first
# one, through the catalogue's first pass into its endless loop, while the game's resident memory is
# sampled every second. Passes when the run ends on its own (no crash, every level played) and, after the
# first WARMUP levels (default 100), memory stays within 1 MB.
#   scripts/soak.sh [LEVELS [WARMUP]]
# The samples ("seconds levels rss_kb") go to build/soak/rss.txt, the bot's lines to build/soak/autoplay.log.
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-1000}"
warmup="${2:-100}"
limit_kb=1024

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target curbside

out=build/soak
rm -rf "$out"
mkdir -p "$out"
start=$(date +%s)
stdbuf -oL build/release/curbside --log-level error autoplay --levels "$levels" >"$out/autoplay.log" \
    2>"$out/errors.log" &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    played=$(grep -c '^level' "$out/autoplay.log" || true)
    if [ -n "$rss" ]; then
        echo "$(($(date +%s) - start)) $played $rss" >>"$out/rss.txt"
    fi
    sleep 1
done
status=0
wait "$pid" || status=$?

played=$(grep -c '^level' "$out/autoplay.log" || true)
read -r low high samples < <(awk -v w="$warmup" '$2 >= w {n++; if (n == 1 || $3 < lo) lo = $3; if ($3 > hi) hi = $3}
    END {print (n ? lo : 0), (n ? hi : 0), n + 0}' "$out/rss.txt")
first=$(awk -v w="$warmup" '$2 >= w {print $3; exit}' "$out/rss.txt")
last=$(tail -n 1 "$out/rss.txt" | awk '{print $3}')
echo "soak: $played of $levels levels played in $(($(date +%s) - start)) s, exit status $status"
grep '^total' "$out/autoplay.log" || true
echo "soak: resident memory after level $warmup: ${first:-?} kB first, ${last:-?} kB last, $low to $high kB" \
     "over $samples samples (spread $((high - low)) kB, limit $limit_kb kB)"

ok=1
if [ "$status" -gt 1 ] || [ "$played" -ne "$levels" ]; then
    echo "soak: FAILED: the run did not end on its own after every level (see $out/errors.log)"
    ok=0
fi
if [ "$samples" -eq 0 ] || [ $((high - low)) -gt "$limit_kb" ]; then
    echo "soak: FAILED: resident memory grew by more than $limit_kb kB after the warm-up"
    ok=0
fi
[ "$ok" -eq 1 ] && echo "soak: passed"
[ "$ok" -eq 1 ]
