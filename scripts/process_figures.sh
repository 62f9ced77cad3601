#!/usr/bin/env bash
# The figures of the whole game as a player starts it: each run opens its own virtual display (Xvfb, software GL) and
# starts the real `nuvo`, and in the same run the rhythm game of Debian that we compare with (performous, installed
# here for the comparison only; the game does not need it). Prints, as minimum, median and maximum over RUNS runs:
#   - launch to the login choice on an empty data folder, and the other game's launch to its menu;
#   - launch to "터치하여 시작" on a folder that is signed in and has every download;
#   - processor seconds a second at rest, at the title and at the other game's menu;
#   - proportional memory (PSS) after 30 s at rest;
#   - GL calls in a frame of the title at rest, counted by benchmarks/gl_call_count.c in front of the GL library.
# Usage: scripts/process_figures.sh [RUNS]   (from the project's root, after the release build)
set -euo pipefail
runs=${1:-3}
build=build/release
peer=/usr/games/performous
rest=30

source scripts/prepare.sh
if [[ ! -x $peer ]]; then
    as_root=()
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing performous, to compare with"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends performous ||
        fail "could not install performous"
fi

source scripts/virtual_display.sh

now() { date +%s.%N; }

# start LOG COMMAND...: starts the command with its output in LOG; sets game_pid and began.
start() {
    local log=$1
    shift
    began=$(now)
    "$@" >"$log" 2>&1 &
    game_pid=$!
}

# Seconds from `began` until a line of LOG holds the text, or "" after 120 s or when the program ended.
seconds_until() {
    local log=$1 text=$2
    for _ in $(seq 6000); do
        if grep -qF -- "$text" "$log"; then
            awk -v a="$began" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'
            return
        fi
        kill -0 "$game_pid" 2>/dev/null || return 0
        sleep 0.02
    done
}

# Processor seconds (user and system) that the running program has used.
processor_seconds() {
    awk -v ticks="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); printf "%.3f", ($12 + $13) / ticks }' "/proc/$game_pid/stat"
}

# After the program became ready: processor seconds a second over the rest, then its PSS in MB.
at_rest() {
    sleep 2
    local before after
    before=$(processor_seconds)
    sleep $((rest - 2))
    after=$(processor_seconds)
    awk -v a="$before" -v b="$after" -v s=$((rest - 2)) 'BEGIN { printf "%.3f", (b - a) / s }'
    printf " "
    awk '/^Pss:/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/smaps_rollup"
}

stop() {
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

clang-19 -O2 -shared -fPIC -Wall -Wextra -Werror -o "$work/gl_call_count.so" benchmarks/gl_call_count.c -ldl ||
    fail "could not build the GL call counter"

# GL calls a frame over the last 60 counted frames.
gl_calls_a_frame() {
    tail -n 2 "$1" | awk 'NR == 1 { f = $1; c = $2 } NR == 2 { printf "%.0f", ($2 - c) / ($1 - f) }'
}

declare -A figures
add() { figures[$1]+="$2 "; }

signed_folder "$work/settled"

# The other game makes its caches on its first start; the runs measure the starts after it.
peer_home=$work/peer
mkdir -p "$peer_home"
open_display
start "$work/peer-warm.log" env HOME="$peer_home" "$peer" --log info
seconds_until "$work/peer-warm.log" "entering main loop" >/dev/null
stop
close_display

for run in $(seq "$runs"); do
    open_display
    start "$work/new.log" "$build/nuvo" --log info --size 540x960 --data-dir "$work/new$run"
    add "nuvo: launch to the login choice, empty folder (s)" "$(seconds_until "$work/new.log" TITLE:TAKES_INPUT:LOGIN_CHOICE)"
    stop
    close_display

    open_display
    start "$work/peer.log" env HOME="$peer_home" "$peer" --log info
    add "peer: launch to its menu (s)" "$(seconds_until "$work/peer.log" "entering main loop")"
    read -r cpu pss <<<"$(at_rest)"
    add "peer: processor s a second at its menu" "$cpu"
    add "peer: PSS after ${rest} s at rest (MB)" "$pss"
    stop
    close_display

    cp -a "$work/settled" "$work/signed$run"
    open_display
    rm -f "$work/gl_calls"
    start "$work/signed.log" env LD_PRELOAD="$work/gl_call_count.so" NUVO_GL_COUNT_FILE="$work/gl_calls" \
        "$build/nuvo" --log info --size 540x960 --data-dir "$work/signed$run"
    add "nuvo: launch to 터치하여 시작, signed in (s)" "$(seconds_until "$work/signed.log" TITLE:TAKES_INPUT:TOUCH_TO_START)"
    read -r cpu pss <<<"$(at_rest)"
    add "nuvo: processor s a second at the title" "$cpu"
    add "nuvo: PSS after ${rest} s at rest (MB)" "$pss"
    add "nuvo: GL calls in a frame of the title at rest" "$(gl_calls_a_frame "$work/gl_calls")"
    stop
    close_display
done

spread() {
    tr ' ' '\n' <<<"$1" | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "not reached"; exit }
        printf "%s / %s / %s", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

echo "Whole-game figures over $runs runs, min / median / max:"
for key in "${!figures[@]}"; do
    printf '  %-52s %s\n' "$key" "$(spread "${figures[$key]}")"
done | sort
# Pair by pair, as the runs alternate.
read -ra ours <<<"${figures["nuvo: launch to the login choice, empty folder (s)"]}"
read -ra theirs <<<"${figures["peer: launch to its menu (s)"]}"
ratios=""
for i in "${!ours[@]}"; do
    [[ -n ${theirs[$i]:-} ]] && ratios+="$(awk -v a="${ours[$i]}" -v b="${theirs[$i]}" 'BEGIN { printf "%.2f", a / b }') "
done
printf '  %-52s %s\n' "launch to login choice against the peer's menu (x)" "$(spread "$ratios")"
read -ra ours <<<"${figures["nuvo: processor s a second at the title"]}"
read -ra theirs <<<"${figures["peer: processor s a second at its menu"]}"
ratios=""
for i in "${!ours[@]}"; do
    [[ -n ${theirs[$i]:-} ]] && ratios+="$(awk -v a="${ours[$i]}" -v b="${theirs[$i]}" 'BEGIN { printf "%.2f", a / b }') "
done
printf '  %-52s %s\n' "processor at rest against the peer's (x)" "$(spread "$ratios")"
