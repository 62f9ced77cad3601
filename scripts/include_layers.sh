#!/usr/bin/env bash
# Fails when an include of ours points up the layers, lists each such line as FILE:LINE: reason.
#
#   runtime < engine < native < platform < the framework < play < features < tools, app
#
# The framework (foundation core storage net content audio view widgets popup) is one layer: its folders may include
# one another. Besides, a model/ or rules/ folder includes no screens/, and only app/ includes the stand-in.
# Usage: scripts/include_layers.sh [ROOT]
set -euo pipefail
cd "${1:-$(dirname "$(readlink -f "$0")")/..}"

grep -rnE --include='*.h' --include='*.cpp' '^\s*#\s*include\s*"' src | awk '
BEGIN {
    split("runtime engine native platform framework play features top", order, " ")
    for (i in order) rank[order[i]] = i
    split("foundation core storage net content audio view widgets popup", framework, " ")
    for (i in framework) layer[framework[i]] = "framework"
    split("runtime engine native platform play features", own, " ")
    for (i in own) layer[own[i]] = own[i]
    layer["tools"] = layer["app"] = "top"
    bad = 0
}
{
    split($0, place, ":")
    file = place[1]
    line = place[2]
    match($0, /"[^"]+"/)
    target = substr($0, RSTART + 1, RLENGTH - 2)
    split(file, from, "/")
    split(target, to, "/")
    if (to[1] == "server") {
        if (from[2] != "app") report("only app/ includes the stand-in")
        next
    }
    if (!(to[1] in layer) || !(from[2] in layer)) next
    if (rank[layer[to[1]]] > rank[layer[from[2]]]) report(layer[from[2]] " includes " layer[to[1]])
    if (file ~ /\/(model|rules)\// && target ~ /(^|\/)screens\//) report("a model includes a screen")
}
function report(reason) {
    print file ":" line ": " reason ": " target
    bad = 1
}
END { exit bad }
'
