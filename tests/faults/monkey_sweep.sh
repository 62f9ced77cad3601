#!/usr/bin/env bash
# Runs many long monkeys at once, each on a data folder and seed of its own, and names the seeds that failed with the
# frame and the first exception of each. Faults of timing show only when the machine is busy, so run several at once.
#
#     tests/faults/monkey_sweep.sh [-b BUILD] [-f FRAMES] [-j RUNS_AT_ONCE] [-p settled|new] SEEDS...
#
# SEEDS are numbers or ranges: 101-124 301 311; a seed given again runs again. The defaults are build/release, 20000
# frames, 8 at once and a settled player; `-p new` starts each monkey from an empty data folder instead. Each failed
# seed is named with the frame of the monkey and the first unexpected entry of the log (or whatever else failed the
# run) and the line that replays it; its log and its shot of the screen are kept in the folder that the last line
# names. To replay one seed alone, as the sweep plays it, with the same frames and without a sound device:
#
#     printf 'account settled\nmonkey 20000\n' > /tmp/monkey.journey     # without the first line for -p new
#     SDL_AUDIODRIVER=dummy build/release/nuvo-drive --seed 106 /tmp/monkey.journey
#
# The seed decides the monkey's moves, but the game's workers race the machine's load: a fault of timing may need the
# others beside it, so run the seed a few times, or with its neighbours.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")/../..
build=$root/build/release
frames=20000
jobs=8
player=settled
usage() {
    sed -n '5p' "$0" | sed 's/^#\s*//' >&2
    exit 2
}
while getopts "b:f:j:p:h" option; do
    case $option in
    b) build=$OPTARG ;;
    f) frames=$OPTARG ;;
    j) jobs=$OPTARG ;;
    p) player=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
(($#)) || usage
[[ $player == settled || $player == new ]] || usage
[[ $frames =~ ^[0-9]+$ && $jobs =~ ^[1-9][0-9]*$ ]] || usage
drive=$(readlink -f "$build")/nuvo-drive
[[ -x $drive ]] || {
    echo "monkey_sweep: no $drive; build it first (./play or cmake --build $build)" >&2
    exit 2
}

seeds=()
for word in "$@"; do
    if [[ $word =~ ^([0-9]+)-([0-9]+)$ ]]; then
        for ((seed = BASH_REMATCH[1]; seed <= BASH_REMATCH[2]; seed++)); do seeds+=("$seed"); done
    elif [[ $word =~ ^[0-9]+$ ]]; then
        seeds+=("$word")
    else
        usage
    fi
done

work=$(mktemp -d -t monkey_sweep.XXXXXX)
journey=$work/monkey.journey
if [[ $player == settled ]]; then printf 'account settled\nmonkey %s\n' "$frames"; else printf 'monkey %s\n' "$frames"; fi >"$journey"
export SDL_AUDIODRIVER=dummy

# One run, named by its seed and, when the seed is given again, its repetition: its verdict goes to a file of its own;
# its log and shot are kept only when it failed.
run() {
    local name=$1 seed=${1%%.*} log=$work/$1.log data=$work/data$1 status=0 step reason
    "$drive" --data-dir "$data" --seed "$seed" "$journey" >"$log" 2>&1 || status=$?
    if ((status == 0)); then
        echo passed >"$work/$name.verdict"
        rm -f "$log"
    else
        # The driver ends with "FAILED with seed N at FILE:LINE: STEP" and, on the next line, why: for the monkey
        # "at frame F of the monkey, unexpected in the log: ENTRY", the first entry that nothing expected. A run that
        # ends without those words (a sanitizer's abort, a signal) is named by its status and its first report.
        step=$(grep -m1 '^FAILED with seed' "$log" || true)
        reason=$(sed -n '/^FAILED with seed/{n;s/^ *//;p;q}' "$log")
        {
            if [[ -z $step ]]; then
                echo "ended with status $status"
                grep -m1 -E 'ERROR: |runtime error|^\[(error|warning)\]' "$log" | cut -c1-300 || true
            elif [[ $reason == 'at frame '* ]]; then
                echo "$reason" | cut -c1-500
            else
                echo "$step" | cut -c1-200
                [[ -z $reason ]] || echo "$reason" | cut -c1-500
            fi
            echo "replay: SDL_AUDIODRIVER=dummy $drive --seed $seed $journey"
        } >"$work/$name.verdict"
        if [[ -f $data/shots/failure.png ]]; then mv "$data/shots/failure.png" "$work/$name.png"; fi
    fi
    rm -rf "$data"
}
export -f run
export drive journey work

# A seed given again is run again, as 122, 122.2, 122.3: a fault of timing may show in one of them only.
names=()
declare -A times
for seed in "${seeds[@]}"; do
    times[$seed]=$((${times[$seed]:-0} + 1))
    if ((times[$seed] == 1)); then names+=("$seed"); else names+=("$seed.${times[$seed]}"); fi
done

echo "monkey_sweep: ${#names[@]} runs, $frames frames, $jobs at once, $player player, $drive"
started=$SECONDS
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'

failed=0
for name in "${names[@]}"; do
    verdict=$(cat "$work/$name.verdict" 2>/dev/null || echo "no verdict: the run was stopped")
    [[ $verdict == passed ]] && continue
    failed=$((failed + 1))
    echo "seed $name:"
    sed 's/^/    /' <<<"$verdict"
done
echo "monkey_sweep: $((${#names[@]} - failed)) passed, $failed failed in $((SECONDS - started)) s; logs in $work"
((failed == 0))
