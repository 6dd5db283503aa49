# What every piece of ./dev shares: the folders, messages, and work that is done once per machine.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
BUILD=$ROOT/build
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/tovex
JOBS=${TOVEX_JOBS:-$(nproc)}

say() { echo "==> $*" >&2; }

die() {
    echo "dev: $*" >&2
    exit 1
}

# A short name for whatever arrives on standard input.
digest() { sha256sum | cut -c1-12; }

# locked FILE COMMAND...: runs the command while holding a lock, which servers that it starts do not inherit.
locked() {
    local file=$1 lock
    shift
    mkdir -p "$(dirname "$file")"
    exec {lock}>"$file"
    flock -n "$lock" || { say "Waiting for another ./dev ($(basename "$file"))" && flock "$lock"; }
    "$@" {lock}>&-
    exec {lock}>&-
}

# once FOLDER COMMAND...: has the command fill the folder, unless this or another checkout already did.
once() {
    [[ -e $1/.complete ]] || locked "$1.lock" fill_folder "$@"
}

fill_folder() {
    local folder=$1
    shift
    [[ -e $folder/.complete ]] && return
    rm -rf "$folder"
    mkdir -p "$folder"
    "$@"
    touch "$folder/.complete"
}

# quietly LOG COMMAND...: keeps the command's output in a log, and shows the end of it on failure.
quietly() {
    local log=$1
    shift
    # In a condition the command would run without "set -e"; as a job it keeps it.
    "$@" >"$log" 2>&1 &
    wait $! || { tail -n 30 "$log" >&2 && die "'$*' failed; see $log"; }
}
