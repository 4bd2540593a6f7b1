#!/bin/sh
# Builds the Debian package with CPack and checks that its Depends were read off the binary, that
# lintian finds no error and no warning in it, and that its manual page reads.
set -eu
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
case "$depends" in
    *libqt6widgets6*) ;;
    *) echo "the package does not depend on the Qt 6 widgets runtime"; exit 1 ;;
esac
case "$depends" in
    *libfluidsynth3*) ;;
    *) echo "the package does not depend on the FluidSynth runtime"; exit 1 ;;
esac
case "$depends" in
    *libqt6svg6*libqt6printsupport6*|*libqt6printsupport6*libqt6svg6*) ;;
    *) echo "the package does not depend on the Qt 6 SVG and Print Support runtimes"; exit 1 ;;
esac
case "$depends" in
    *libpulse0*libfftw3-double3*|*libfftw3-double3*libpulse0*) ;;
    *) echo "the package does not depend on the sound server's client library and FFTW, which listening needs"; exit 1 ;;
esac
case "$depends" in
    *libasound2*) ;;
    *) echo "the package does not depend on the ALSA library, which MIDI input needs"; exit 1 ;;
esac
case "$depends" in
    *libsmf0*) ;;
    *) echo "the package does not depend on libsmf, which writing MIDI files needs"; exit 1 ;;
esac
case "$depends" in
    *libqt6sql6-sqlite*) ;;
    *) echo "the package does not depend on Qt SQL's SQLite driver, which practice keeps progress with"; exit 1 ;;
esac
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = "timgm6mb-soundfont | sf2-soundfont-gm" ] || { echo "the package recommends \"$recommends\""; exit 1; }
dpkg-deb -c "$deb" | grep -E './usr/lib/([a-z0-9_]+-[a-z0-9_-]+/)?fretloom/fretloom_synth.so$' >/dev/null || { echo "no synthesizer module in the package"; exit 1; }
dpkg-deb -c "$deb" | grep -E './usr/lib/([a-z0-9_]+-[a-z0-9_-]+/)?fretloom/fretloom_printing.so$' >/dev/null || { echo "no printing module in the package"; exit 1; }
dpkg-deb -c "$deb" | grep -E './usr/lib/([a-z0-9_]+-[a-z0-9_-]+/)?fretloom/fretloom_listen.so$' >/dev/null || { echo "no listening module in the package"; exit 1; }
dpkg-deb -c "$deb" | grep -E './usr/lib/([a-z0-9_]+-[a-z0-9_-]+/)?fretloom/fretloom_midi.so$' >/dev/null || { echo "no MIDI module in the package"; exit 1; }
dpkg-deb -c "$deb" | grep -E './usr/lib/([a-z0-9_]+-[a-z0-9_-]+/)?fretloom/fretloom_midifile.so$' >/dev/null || { echo "no MIDI file module in the package"; exit 1; }
dpkg-deb -c "$deb" | grep -E './usr/lib/([a-z0-9_]+-[a-z0-9_-]+/)?fretloom/fretloom_practice.so$' >/dev/null || { echo "no practice module in the package"; exit 1; }
dpkg-deb -c "$deb" | grep './usr/bin/fretloom$' >/dev/null || { echo "no /usr/bin/fretloom in the package"; exit 1; }
# Root is what CI runs as; lintian only advises against it.
lintian --allow-root --fail-on error,warning --tag-display-limit 0 "$deb" || { echo "lintian found the above"; exit 1; }

unpacked="$out/root"
dpkg-deb -x "$deb" "$unpacked"
page=$(MANWIDTH=80 man -l "$unpacked/usr/share/man/man1/fretloom.1.gz" 2>&1)
for expected in "fretloom - guitar fretboard notes and scale finder" "fretloom detect --tonic NOTE" "--preset NAME" "--once"; do
    printf '%s\n' "$page" | grep -qF -- "$expected" || { echo "the manual page lacks \"$expected\":"; printf '%s\n' "$page"; exit 1; }
done
# The synopsis is --help's usage line: it names the program, not a placeholder or a path.
synopsis=$(printf '%s\n' "$page" | sed -n '/^SYNOPSIS$/{n;s/^ *//;p;q}')
[ "$synopsis" = "fretloom [options] [FILE]" ] || { echo "the manual page's synopsis reads \"$synopsis\""; exit 1; }
echo "package $(basename "$deb") is complete and lintian-clean"
