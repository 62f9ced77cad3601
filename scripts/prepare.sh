# Shared by ./play, ./check and ./bench. Source it with the project's root as the working directory.

fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

install_missing_packages() {
    command -v dpkg-query >/dev/null || {
        echo "${0##*/}: not a Debian system; install the equivalents of packages.txt yourself" >&2
        return
    }
    local package missing=() as_root=()
    while read -r package; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done < <(grep -vE '^\s*(#|$)' packages.txt)
    ((${#missing[@]})) || return 0

    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "sudo is needed to install: ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq || fail "could not update the package lists"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        fail "could not install: ${missing[*]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    install_missing_packages
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" >/dev/null || fail "could not configure build/$preset"
    cmake --build "build/$preset" --target "${@:-all}" || fail "the $preset build failed"
}
