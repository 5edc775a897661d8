#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the project's .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/curbside-format.log; then
    grep -m 20 'error:' /tmp/curbside-format.log || true
    echo "Formatting differs from .clang-format: run clang-format -i on the files above."
    exit 1
fi
echo "Formatting: ${#files[@]} files match .clang-format."
