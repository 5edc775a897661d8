#!/usr/bin/env bash
# The web game's browser test: builds the web game as scripts/web.sh does (the page opened with ?hooks
# lets the test read the game's report), installs the pinned test driver from web/test's lockfile, and plays the game in headless
# Chromium with a phone's touch screen (web/test/web-test.mjs). Prints the start time, the frames a
# second on the heaviest level and the gzipped size of the game's .wasm.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/web.sh --build-only
(cd web/test && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node web/test/web-test.mjs build/web
