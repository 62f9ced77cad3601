#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of a new player's road, and starts it again on the files that it
# left: it must always start, and a login that it had saved must sign in by itself.
#
#     tests/faults/kill_road.sh BUILD_FOLDER [ROUNDS [SEED]]
#
# Each round plays the road in nuvo-drive, which is the whole game with its stand-in on virtual time, and kills it at a
# random moment; then it starts the real program on those files in a display of its own and kills that too, at a
# random moment of its start (the title, the content, the login); then it starts the game once more and looks.
set -euo pipefail
build=$(readlink -f "$1")
rounds=${2:-50}
seed=${3:-$((RANDOM))}
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
display_pid=
cleanup() {
    [[ -z $display_pid ]] || kill "$display_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
RANDOM=$seed
echo "kill_road: $rounds rounds, seed $seed"

fail() {
    echo "kill_road: $1 (seed $seed)" >&2
    [[ ! -f ${2:-} ]] || tail -40 "$2" >&2
    exit 1
}

export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
Xvfb -displayfd 3 -screen 0 540x960x24 -noreset 3>"$work/display" >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "no display"
export DISPLAY=:$(head -1 "$work/display")

# A random number of milliseconds below $1.
below() { echo $(((RANDOM * 32768 + RANDOM) % $1)); }

# Runs the command with its output in $2, kills it after $1 ms unless it has ended by then, and says which.
kill_after() {
    local ms=$1 log=$2
    shift 2
    "$@" >"$log" 2>&1 &
    local pid=$!
    local until=$(($(date +%s%N) / 1000000 + ms))
    while (($(date +%s%N) / 1000000 < until)) && kill -0 "$pid" 2>/dev/null; do sleep 0.02; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        wait "$pid" 2>/dev/null || true
        echo killed
    else
        wait "$pid" && echo ended || echo "failed $?"
    fi
}

# One whole road first, for its length.
started=$(($(date +%s%N) / 1000000))
"$build/nuvo-drive" --data-dir "$work/whole" "$here/road.journey" >"$work/whole.log" 2>&1 ||
    fail "the road does not pass without a kill" "$work/whole.log"
length=$(($(date +%s%N) / 1000000 - started))

for ((round = 1; round <= rounds; round++)); do
    data=$work/round$round
    at=$(below "$length")
    drive=$(kill_after "$at" "$work/drive.log" "$build/nuvo-drive" --data-dir "$data" --seed "$round" \
        "$here/road.journey")
    [[ $drive != failed* ]] || fail "round $round: the road failed before its kill at $at ms" "$work/drive.log"
    program_at=$((300 + $(below 8000)))
    program=$(kill_after "$program_at" "$work/program.log" "$build/nuvo" --data-dir "$data" --size 270x480)
    [[ $program == killed ]] || fail "round $round: the program ended by itself ($program)" "$work/program.log"
    "$build/nuvo-drive" --data-dir "$data" "$here/start_again.journey" >"$work/again.log" 2>&1 ||
        fail "round $round: no start after kills at $at ms of the road and $program_at ms of the program" \
            "$work/again.log"
    echo "round $round: killed at $at of $length ms of the road ($drive), at $program_at ms of the program; started"
    rm -rf "$data"
done
echo "kill_road: $rounds passed, 0 failed"
