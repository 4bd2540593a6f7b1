# Sourced by the start-up benchmarks: checks that the programs named are built, starts Xvfb in a
# scratch folder $work that is removed at exit, and gives every program measured the same plain
# X11 session.
#   fretloom_bench_setup PROGRAM...

fretloom_bench_setup() {
    for file in "$@"; do
        if [ ! -x "$file" ]; then
            echo "Missing $file: build the project (with the libX11 headers installed) first." >&2
            exit 1
        fi
    done
    command -v Xvfb >/dev/null || { echo "Xvfb is needed (Debian package xvfb)." >&2; exit 1; }

    work=$(mktemp -d)
    xvfb_pid=""
    trap fretloom_bench_cleanup EXIT
    trap 'exit 130' INT TERM

    . "$(dirname "$0")/../../scripts/xvfb.sh"
    fretloom_start_xvfb "$work" || exit 1
    # No other platform, no session bus, and a runtime folder of their own so Qt has nothing to
    # warn about.
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
    XDG_RUNTIME_DIR=$work/runtime
    export XDG_RUNTIME_DIR
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

fretloom_bench_cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}

# The median of column $1 of the file $work/runs.
fretloom_bench_median() {
    awk -v c="$1" '{ print $c }' "$work/runs" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
