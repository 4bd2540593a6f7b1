# Sourced by scripts that need a real X server: starts Xvfb on a free display and exports DISPLAY.
# Sets xvfb_pid for the caller's clean-up; the display number and the log go into the folder $1.

fretloom_start_xvfb() {
    xvfb_work=$1
    # Xvfb picks a free display itself and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$xvfb_work/display" >"$xvfb_work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    tries=0
    until [ -s "$xvfb_work/display" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "Xvfb did not start:" >&2
            cat "$xvfb_work/xvfb.log" >&2
            return 1
        fi
        sleep 0.1
    done
    DISPLAY=:$(cat "$xvfb_work/display")
    export DISPLAY
}
