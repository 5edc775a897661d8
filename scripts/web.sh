#!/usr/bin/env bash
# Builds the web game (the `web` preset, in build/web) and serves it on 127.0.0.1, printing the address
# to open. Usage: web.sh [--build-only] [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."

preset=web
port=8080
serve=1
while [ $# -gt 0 ]; do
    case "$1" in
    --build-only) serve=0 ;;
    --port) port="$2"; shift ;;
    *) echo "web.sh: unknown option $1 (expected --build-only or --port N)" >&2; exit 2 ;;
    esac
    shift
done

CURBSIDE_WEB_DEPS="$(./scripts/web-deps.sh | tail -1)"
export CURBSIDE_WEB_DEPS
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${CURBSIDE_JOBS:-$(nproc)}"
page="build/$preset"
gzip -9 -k -f "$page/curbside.wasm"
echo "Web game in $page: curbside.wasm $(stat -c %s "$page/curbside.wasm") bytes," \
    "$(stat -c %s "$page/curbside.wasm.gz") gzipped"
if [ "$serve" = 1 ]; then
    echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
fi
