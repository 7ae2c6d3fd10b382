# Shared by scripts/run, scripts/test and scripts/measure-start: installs the Debian
# packages that are missing and configures and builds a build tree. Sourced, not run.

SULLAM_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SULLAM_JOBS="$(nproc)"

# Prints the packages of scripts/debian-packages.txt that are not installed.
sullam_missing_packages() {
    local pkg status
    while read -r pkg; do
        pkg="${pkg%%#*}"
        pkg="${pkg//[[:space:]]/}"
        [[ -z "$pkg" ]] && continue
        status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
        [[ "$status" == "installed" ]] || printf '%s\n' "$pkg"
    done <"$SULLAM_ROOT/scripts/debian-packages.txt"
}

# Installs what is missing as root; otherwise names the one command that would.
sullam_install_packages() {
    local missing
    mapfile -t missing < <(sullam_missing_packages)
    ((${#missing[@]} == 0)) && return 0
    if ((EUID != 0)); then
        echo "sullam needs these Debian packages; install them with:" >&2
        echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    echo "== installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
}

# sullam_build DIR [cmake options...]: configures DIR from the source tree and builds it.
sullam_build() {
    local dir="$1"
    shift
    echo "== configuring $dir"
    cmake -S "$SULLAM_ROOT" -B "$SULLAM_ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    echo "== building $dir"
    cmake --build "$SULLAM_ROOT/$dir" --parallel "$SULLAM_JOBS"
}
