#!/usr/bin/env bash
# The memory of the real game as a player sees it, beside the benchmark's figure: each run opens a virtual display of
# its own (Xvfb, Mesa's software GL), starts the release `nuvo` on a folder that is signed in and has every download
# (made by the driver, as scripts/process_figures.sh makes it), reads /proc at the title 5 s after it takes input, then
# presses its start button and reads /proc again 10 s after, in the lobby. Prints, in MB of 10^6 bytes:
#   - VmRSS (resident now) and VmHWM (the most resident so far) from /proc/PID/status;
#   - Pss from /proc/PID/smaps_rollup (shared pages divided among the processes that map them);
#   - the resident pages of the GL driver's own libraries (swrast_dri, LLVM, EGL, GLES) from /proc/PID/smaps.
# What the software renderer allocates for its textures, targets and compiled shaders is among the game's anonymous
# pages and has no mark of its own; the benchmark's lobby (nuvo-bench --benchmark_filter=StillLobbyFrame, the driver
# with no GL) is the same game without any of it.
# Usage: scripts/memory_figures.sh [RUNS]   (from the project's root, after the release build; needs xdotool)
set -euo pipefail
runs=${1:-3}
build=build/release

source scripts/prepare.sh
command -v xdotool >/dev/null || fail "xdotool is needed to press the title's start button"

source scripts/virtual_display.sh

# One line of figures for the running game.
figures() {
    awk '/^(VmRSS|VmHWM):/ { printf "%s %.0f  ", $1, $2 * 1024 / 1e6 }' "/proc/$game_pid/status"
    awk '/^Pss:/ { printf "Pss: %.0f  ", $2 * 1024 / 1e6 }' "/proc/$game_pid/smaps_rollup"
    awk '/^[0-9a-f]+-[0-9a-f]+ / { file = $6 }
         /^Rss:/ && file ~ /swrast_dri|libLLVM|libgallium|libglapi|libEGL|libGLES/ { kb += $2 }
         END { printf "GL driver libraries: %.0f\n", kb * 1024 / 1e6 }' "/proc/$game_pid/smaps"
}

signed_folder "$work/settled"

for run in $(seq "$runs"); do
    cp -a "$work/settled" "$work/signed$run"
    open_display
    "$build/nuvo" --log info --size 540x960 --data-dir "$work/signed$run" >"$work/game.log" 2>&1 &
    game_pid=$!
    for _ in $(seq 1200); do
        grep -qF TITLE:TAKES_INPUT:TOUCH_TO_START "$work/game.log" && break
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(tail -n 3 "$work/game.log")"
        sleep 0.05
    done
    sleep 5
    echo "run $run, title:  $(figures)"
    # The start button, in the window's own pixels at 540x960.
    window=$(xdotool search --sync --name '^Nuvo$' | head -n1)
    xdotool mousemove --window "$window" 270 804 click 1
    sleep 10
    echo "run $run, lobby:  $(figures)"
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    close_display
done
