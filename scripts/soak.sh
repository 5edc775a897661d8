#!/usr/bin/env bash
# Soak test, not part of CI, with a release build's bot (autoplay) in three parts:
# - memory: the bot plays LEVELS levels (default 1000) on from the first one, through the catalogue's
#   first pass into its endless loop, while the game's resident memory is sampled every second. Passes
#   when the run ends on its own (no crash, every level played) and, after the first WARMUP levels
#   (default 100), memory stays within 1 MB;
# - kills: the bot plays on in one data folder and is killed (SIGKILL) KILLS times (default 100) at a
#   random moment; passes when every run goes on from at least the level the one before had reached, and
#   no save file was set aside;
# - full disk: the bot plays where no file may grow (a small file system of its own filled up, when it can
#   be mounted, else a limit of 0 bytes per file), then again with room; passes when the first run plays
#   on from memory and the second goes on from where the save stood before, nothing set aside; and, on
#   the small file system, a run that starts on the full disk and gets room after its third level leaves
#   the save where it stopped.
#   scripts/soak.sh [LEVELS [WARMUP [KILLS]]]
# The samples ("seconds levels rss_kb") go to build/soak/rss.txt, the bot's lines to build/soak/*.log.
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-1000}"
warmup="${2:-100}"
kills="${3:-100}"
limit_kb=1024

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j 4 --target curbside

out=build/soak
umount "$out/full-disk" 2>/dev/null || true # left mounted by a run that was stopped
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

# The number of the first and of the last level a run printed, and whether the last one was won.
first_level() { awk '/^level/ {print $2; exit}' "$1"; }
last_level() { awk '/^level/ {n = $2; won = ($4 == "won")} END {print n + 0, won + 0}' "$1"; }
set_aside() { find "$1" -name '*.corrupt-*' -o -name '*.damaged-*' | wc -l; }

data="$out/kills"
mkdir -p "$data"
reached=0 # the first level a run must start at or after
backwards=0
for i in $(seq 1 "$kills"); do
    log="$out/kill-$i.log"
    stdbuf -oL build/release/curbside --log-level error --data-dir "$data" autoplay --levels 100000 >"$log" \
        2>>"$out/errors.log" &
    pid=$!
    sleep "$(awk -v seed="$i" 'BEGIN {srand(seed); printf "%.2f", 0.3 + rand() * 2.7}')"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    first=$(first_level "$log")
    if [ -n "$first" ] && [ "$first" -lt "$reached" ]; then
        echo "soak: run $i started at level $first, the one before had reached $reached"
        backwards=$((backwards + 1))
    fi
    read -r last won < <(last_level "$log")
    if [ "$last" -gt 0 ]; then
        reached=$((last + won))
    fi
done
echo "soak: $kills kills, the last run had reached level $reached, $backwards runs went back," \
     "$(set_aside "$data") save files set aside"
if [ "$backwards" -gt 0 ] || [ "$(set_aside "$data")" -gt 0 ]; then
    echo "soak: FAILED: progress was lost to a kill"
    ok=0
fi

# The full disk: a small file system of its own as the data folder where the machine lets us mount one
# (root), filled up once the save is there; else a limit of 0 bytes on the size of any file written.
data="$out/full-disk"
mkdir -p "$data"
mounted=0
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=16m curbside-soak "$data" 2>/dev/null; then
    mounted=1
    trap 'umount "$data" 2>/dev/null || true' EXIT
fi
run_in() { # LOG LEVELS [prefix...]: the bot in the full-disk folder
    local log="$1" count="$2"
    shift 2
    "$@" stdbuf -oL build/release/curbside --log-level error --data-dir "$data" autoplay --levels "$count" \
        >"$log" 2>>"$out/errors.log"
}
played_in() { # levels a run's log shows so far; 0 before the log is there
    local count
    count=$(grep -c '^level' "$1" 2>/dev/null) || true
    echo "${count:-0}"
}
run_in "$out/before-full.log" 5 || true
read -r last won < <(last_level "$out/before-full.log")
before=$((last + won))
full_status=0
if [ "$mounted" -eq 1 ]; then
    dd if=/dev/zero of="$data/filler" bs=64k 2>/dev/null || true
    echo "soak: full disk: $(df -k --output=avail "$data" | tail -n 1 | tr -d ' ') kB left on $data"
    run_in "$out/full.log" 5 || full_status=$?
else
    run_in "$out/full.log" 5 sh -c 'trap "" XFSZ; ulimit -f 0; exec "$@"' sh || full_status=$?
fi
read -r last won < <(last_level "$out/full.log")
run_in "$out/after-full.log" 1 || true
after=$(first_level "$out/after-full.log")
echo "soak: full disk: saved at level $before, $(played_in "$out/full.log") levels played with no room" \
     "(exit status $full_status), then on from level ${after:-?}, $(set_aside "$data") files set aside"
if [ "$full_status" -gt 1 ] || [ "$(played_in "$out/full.log")" -ne 5 ] || [ "${after:-0}" -lt "$before" ] ||
   [ "$(set_aside "$data")" -gt 0 ]; then
    echo "soak: FAILED: a full disk stopped the game or lost its save"
    ok=0
fi

# Room again within a run: the disk is full when it starts and freed after its third level; what it won
# from then on reaches the save, so that the next start goes on from where it stopped.
if [ "$mounted" -eq 1 ]; then
    dd if=/dev/zero of="$data/filler" bs=64k 2>/dev/null || true
    run_in "$out/freed.log" 8 &
    pid=$!
    while kill -0 "$pid" 2>/dev/null && [ "$(played_in "$out/freed.log")" -lt 3 ]; do
        sleep 0.2
    done
    rm -f "$data/filler"
    freed_status=0
    wait "$pid" || freed_status=$?
    read -r last won < <(last_level "$out/freed.log")
    reached=$((last + won))
    run_in "$out/after-freed.log" 1 || true
    after=$(first_level "$out/after-freed.log")
    echo "soak: room again: $(played_in "$out/freed.log") levels played (exit status $freed_status)," \
         "reached level $reached, then on from level ${after:-?}, $(set_aside "$data") files set aside"
    if [ "$freed_status" -gt 1 ] || [ "${after:-0}" -lt "$reached" ] || [ "$(set_aside "$data")" -gt 0 ]; then
        echo "soak: FAILED: the save did not catch up once there was room again"
        ok=0
    fi
else
    echo "soak: room again: skipped (no file system of its own can be mounted here)"
fi

[ "$ok" -eq 1 ] && echo "soak: passed"
[ "$ok" -eq 1 ]
