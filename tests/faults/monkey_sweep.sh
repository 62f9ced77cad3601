#!/usr/bin/env bash
# Runs many long monkeys at once, each on a data folder and seed of its own, and names the seeds that failed with the
# frame and the first exception of each. Faults of timing show only when the machine is busy, so run several at once.
#
#     tests/faults/monkey_sweep.sh [-b BUILD] [-f FRAMES] [-j RUNS_AT_ONCE] [-p settled|new] SEEDS...
#
# SEEDS are numbers or ranges: 101-124 301 311; a seed given twice runs twice, each run in a folder of its own. The
# defaults are build/release, 20000 frames, 8 at once and a settled player; `-p new` starts each monkey from an empty
# data folder instead. The logs of failed runs are kept in the folder that the last line names, as RUN-SEED.log. To
# replay one seed alone:
#
#     printf 'account settled\nmonkey 20000\n' > /tmp/monkey.journey
#     build/release/nuvo-drive --seed 106 /tmp/monkey.journey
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

# One run, named by its place in the list and its seed, since a seed may come twice: its verdict goes to a file of its
# own, its log is kept only when it failed.
run() {
    local name=$1 seed=${1#*-}
    local log=$work/$name.log
    "$drive" --data-dir "$work/data$name" --seed "$seed" "$journey" >"$log" 2>&1
    local status=$?
    if ((status == 0)); then
        echo passed >"$work/$name.verdict"
        rm -f "$log"
    else
        # The driver ends with "FAILED with seed N at LINE: STEP" and, on the next line, the monkey's frame and reason;
        # the game logs its exceptions as "[exception] ...".
        {
            grep -m1 -A1 'FAILED with seed' "$log" | sed 's/^ *//' | cut -c1-300 | grep . ||
                echo "ended with status $status"
            grep -m1 '^\[exception\]' "$log" | cut -c1-300 || true
        } >"$work/$name.verdict"
    fi
    rm -rf "$work/data$name"
}
export -f run
export drive journey work

echo "monkey_sweep: ${#seeds[@]} seeds, $frames frames, $jobs at once, $player player, $drive"
started=$SECONDS
runs=()
for index in "${!seeds[@]}"; do runs+=("$((index + 1))-${seeds[index]}"); done
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'

failed=0
for name in "${runs[@]}"; do
    verdict=$(<"$work/$name.verdict")
    [[ $verdict == passed ]] && continue
    failed=$((failed + 1))
    echo "seed ${name#*-} (run ${name%%-*}):"
    sed 's/^/    /' <<<"$verdict"
done
echo "monkey_sweep: $((${#seeds[@]} - failed)) passed, $failed failed in $((SECONDS - started)) s; logs in $work"
((failed == 0))
