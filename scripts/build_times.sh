#!/usr/bin/env bash
# Times a clean release build of every program and the content in a folder of its own, with no compiler cache, and
# then the rebuild after one .cpp file changed. Budgets: 10 min on 8 cores; 10 s.
#   scripts/build_times.sh [JOBS]      JOBS defaults to 8; with fewer the clean build is only slower.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/..
cd "$root"
jobs=${1:-8}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export CCACHE_DISABLE=1

seconds() { date +%s.%N; }

cmake --preset release -B "$folder" >/dev/null
began=$(seconds)
cmake --build "$folder" -j"$jobs" >/dev/null
clean=$(echo "$(seconds) - $began" | bc)

# A file in the middle of the game, which one object library and the programs' links depend on.
changed=src/features/lobby/screens/lobby.cpp
touch "$changed"
began=$(seconds)
cmake --build "$folder" -j"$jobs" >/dev/null
rebuild=$(echo "$(seconds) - $began" | bc)

printf 'clean release build, %s jobs: %.0f s (budget 600 s on 8 cores)\n' "$jobs" "$clean"
printf 'rebuild after %s changed: %.1f s (budget 10 s)\n' "$changed" "$rebuild"
