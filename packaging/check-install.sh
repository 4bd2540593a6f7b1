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
# The modules sit in the architecture's library folder, whichever that is.
for module in fretloom_window fretloom_synth fretloom_printing fretloom_listen fretloom_midi fretloom_midifile fretloom_practice; do
    if ! ls "$root"/lib/*/fretloom/$module.so >/dev/null 2>&1 && [ ! -e "$root/lib/fretloom/$module.so" ]; then
        echo "missing: the module $module under /usr/lib"
        fail=1
    fi
done
need "share/applications/$app_id.desktop"
need "share/metainfo/$app_id.metainfo.xml"
need "share/mime/packages/$app_id.xml"
need share/man/man1/fretloom.1.gz
# The manual is the help, signs and all: a locale without UTF-8 would have made them "?".
if [ -e "$root/share/man/man1/fretloom.1.gz" ]; then
    zcat "$root/share/man/man1/fretloom.1.gz" | grep -q 'Fa♯ Sol♭' || { echo "the manual lost the help's solfege names"; fail=1; }
    zcat "$root/share/man/man1/fretloom.1.gz" | grep -q '^baritone\\-ukulele$' || { echo "the manual lacks the instruments"; fail=1; }
fi
need share/doc/fretloom/copyright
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
# The file manager's view: the shared MIME database built from the installed type knows .fretloom.
cp -r "$root/share/mime" "$dest/mime"
update-mime-database "$dest/mime" || fail=1
grep -q '^application/x-fretloom:\*\.fretloom$' "$dest/mime/globs" || { echo "no MIME type for *.fretloom"; fail=1; }
grep -q '^MimeType=application/x-fretloom;$' "$root/share/applications/$app_id.desktop" || { echo "the desktop entry opens no boards"; fail=1; }
grep -q "<id>$app_id</id>" "$root/share/metainfo/$app_id.metainfo.xml" || { echo "metainfo id differs"; fail=1; }

[ "$fail" -eq 0 ] && echo "install tree complete and valid"
exit "$fail"
