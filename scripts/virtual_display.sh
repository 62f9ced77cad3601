# Sourced by the scripts that start the real game on a virtual display of its own: a work folder that goes with the
# script, the display and the game that the script started, both ended on the way out.
work=$(mktemp -d)
display_pid=""
game_pid=""
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n $display_pid ]] && kill "$display_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Opens a display of its own; sets DISPLAY and display_pid.
open_display() {
    local numberFile=$work/display
    rm -f "$numberFile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    display_pid=$!
    for _ in $(seq 100); do
        [[ -s $numberFile ]] && break
        sleep 0.05
    done
    export DISPLAY=:$(head -n1 "$numberFile")
}

close_display() {
    kill "$display_pid" 2>/dev/null || true
    wait "$display_pid" 2>/dev/null || true
    display_pid=""
}

# signed_folder FOLDER: a signed-in player with every download, made by the driver on a clock at today's date, so that
# the content of today (the ranked season that runs now) is in it as it would be for a player who downloaded today.
signed_folder() {
    local days=$((($(date -u +%s) - $(date -u -d 2024-03-15 +%s)) / 86400))
    printf 'account settled\nclock +%dd\nwait page Title\ntap yesBtn\nwait startButton\n' "$days" >"$work/settled.journey"
    "$build/nuvo-drive" --data-dir "$1" "$work/settled.journey" >"$work/settled.log" 2>&1 ||
        fail "the driver could not prepare a signed-in folder: $(tail -n 3 "$work/settled.log")"
}
