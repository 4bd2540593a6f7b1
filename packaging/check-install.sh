#!/bin/sh
# Installs the build into a scratch DESTDIR and checks the tree a desktop expects: the program,
# the desktop entry, the AppStream metadata and the hicolor icons, each valid.
set -eu
build=$1
app_id=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
root="$dest/usr"

fail=0
need() {
    if [ ! -e "$root/$1" ]; then
        echo "missing: /usr/$1"
        fail=1
    fi
}
need bin/fretloom
need lib/fretloom/fretloom_synth.so
need lib/fretloom/fretloom_printing.so
need "share/applications/$app_id.desktop"
need "share/metainfo/$app_id.metainfo.xml"
for size in 48 64 128 256; do
    icon="share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    need "$icon"
    if [ -e "$root/$icon" ]; then
        # PNG width and height are the big-endian words at bytes 16 and 20.
        dims=$(od -An -tu1 -j16 -N8 "$root/$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
        if [ "$dims" != "${size}x${size}" ]; then
            echo "icon $icon is $dims"
            fail=1
        fi
    fi
done
[ -x "$root/bin/fretloom" ] || { echo "bin/fretloom is not executable"; fail=1; }

desktop-file-validate "$root/share/applications/$app_id.desktop" || fail=1
appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" || fail=1
grep -q "<id>$app_id</id>" "$root/share/metainfo/$app_id.metainfo.xml" || { echo "metainfo id differs"; fail=1; }

[ "$fail" -eq 0 ] && echo "install tree complete and valid"
exit "$fail"
