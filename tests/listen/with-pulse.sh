#!/bin/sh
# Runs a command against a sound server of its own: PulseAudio on a fresh runtime folder, with one
# null sink whose monitor is the default input, so that what is played into the sink is heard.
# The server and its folder go when the command ends, however it ends; the server also stops by
# itself after a time limit, should this script be killed outright.
#   with-pulse.sh COMMAND [ARGUMENTS...]
set -eu
limit=${FRETLOOM_TEST_SERVER_SECONDS:-300}
dir=$(mktemp -d)
server=""
# Keeps the command's status: the server's own, when it is stopped, is no failure of the test.
cleanup() {
    status=$?
    set +e
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$dir"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

mkdir -p "$dir/runtime" "$dir/home"
chmod 700 "$dir/runtime"
# The socket opens last, so that a client that can connect finds the sink and its monitor ready.
cat > "$dir/server.pa" <<CONFIG
.fail
load-module module-null-sink sink_name=fretloom_test sink_properties=device.description=Test-output
set-default-sink fretloom_test
set-default-source fretloom_test.monitor
load-module module-native-protocol-unix
CONFIG
# No client may start a server of its own, should this one be gone.
printf 'autospawn = no\n' > "$dir/client.conf"

export XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir/home" PULSE_CLIENTCONFIG="$dir/client.conf"
export PULSE_SERVER="unix:$dir/runtime/pulse/native"
unset PULSE_SINK PULSE_SOURCE
# Root runs the tests on CI: --system=false keeps it a per-user server all the same.
timeout "$limit" pulseaudio -n -F "$dir/server.pa" --daemonize=no --system=false --exit-idle-time=-1 \
    --disallow-exit --use-pid-file=no --log-level=info --log-target=file:"$dir/server.log" &
server=$!

tries=0
until pactl info >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "the test sound server did not start:"
        cat "$dir/server.log" 2>/dev/null
        exit 1
    fi
    sleep 0.1
done

status=0
"$@" || status=$?
exit "$status"
