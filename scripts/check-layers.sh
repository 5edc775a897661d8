#!/usr/bin/env bash
# Fails when a layer includes a layer above it (app -> content -> game -> engine, arrows down only),
# when code outside engine/ includes an SDL, GL, Box2D, SQLite or httplib header, or when an include
# climbs out of its folder with "..", which would get round the layers' include roots. Inside engine/,
# the renderer knows nothing of the UI it draws: the UI hands it quads (engine/render/UiDrawList.h).
# Inside game/, the grid knows nothing of buses or passengers: its callers hand it what it needs of them.
# Usage: check-layers.sh [SOURCE_ROOT]   (default: the repository this script is in)
# Tests and benchmarks are not layers: they reach the system libraries to check the engine against them.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# The folders each layer may include from.
declare -A allowed=(
    [engine]="engine"
    [game]="game engine"
    [content]="content game engine"
    [app]="app content game engine"
)
# Folders that may not include some other folders of their own layer, and why.
declare -A forbidden=(
    [engine/render]="engine/ui"
    [game/grid]="game/buses game/passengers"
)
declare -A forbidden_reason=(
    [engine/render]="the renderer takes the UI's quads only"
    [game/grid]="the grid is handed what it needs of buses and passengers"
)
platform='^(SDL[^/]*(/|\.h$)|epoxy/|GL/|GLES[^/]*/|EGL/|box2d/|sqlite3\.h$|httplib\.h$)'

problems=0
report() {
    echo "$1:$2: $3"
    problems=$((problems + 1))
}

for layer in engine game content app; do
    [[ -d "$layer" ]] || continue
    while IFS=: read -r file line_number line; do
        [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+)[\>\"] ]] || continue
        header="${BASH_REMATCH[1]}"
        top="${header%%/*}"
        inside="${file#*/}"
        folder="$layer/${inside%%/*}" # engine/render for engine/render/gles/UiPass.cpp
        banned=""
        for other in ${forbidden[$folder]-}; do
            [[ "$header" == "$other"/* ]] && banned="$other"
        done
        if [[ "$header" == *..* ]]; then
            report "$file" "$line_number" "\"$header\" climbs out of its folder; include it from the source root"
        elif [[ "$header" == */* && -n "${allowed[$top]+set}" && " ${allowed[$layer]} " != *" $top "* ]]; then
            report "$file" "$line_number" "$layer/ includes $top/ (\"$header\"): layers point down only"
        elif [[ -n "$banned" ]]; then
            report "$file" "$line_number" "$folder/ includes \"$header\": ${forbidden_reason[$folder]}"
        elif [[ "$layer" != engine && "$header" =~ $platform ]]; then
            report "$file" "$line_number" "$layer/ includes the platform header <$header>, which only engine/ may use"
        fi
    done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' "$layer" | sort)
done

if ((problems > 0)); then
    echo "Layers: $problems include(s) break the layers."
    exit 1
fi
echo "Layers: every include points down."
