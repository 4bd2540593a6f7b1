#!/bin/sh
# The command line as a user in a terminal meets it, with no display at all: answers on stdout,
# colour only on a terminal, and one line on stderr with status 2 for every kind of bad input.
#   cli.sh PROGRAM BOARDS_FOLDER
set -u
program=$1
boards=$2
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Nothing of a display: a command that started the window toolkit would fail here.
run() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nowhere "$program" "$@" >"$work/out" 2>"$work/err"; }
problem() { echo "$*"; fail=1; }

run detect --tonic a A c D e G
cat >"$work/want" <<'WANT'
Pentatonic Minor
 Aeolian: Hits = 5  Missing = 2  Match 71%
 Chromatic Scale: Hits = 5  Missing = 7  Match 42%
 Dorian: Hits = 5  Missing = 2  Match 71%
 Flamenco: Hits = 5  Missing = 3  Match 62%
 Javanese: Hits = 5  Missing = 2  Match 71%
 Kefka: Hits = 5  Missing = 2  Match 71%
 Minor (Aeolian): Hits = 5  Missing = 2  Match 71%
 Pentatonic Minor: Hits = 5  Missing = 0  Match 100%
 Phyrgian: Hits = 5  Missing = 2  Match 71%
WANT
cmp -s "$work/out" "$work/want" || { problem "detect printed:"; cat "$work/out"; }

run detect --tonic G# "ab c d#"
grep -qx ' Major Scale: Hits = 3  Missing = 4  Match 43%' "$work/out" ||
    { problem "detect with sharps and one quoted argument:"; cat "$work/out"; }

run find A C D E G
grep -Eq '^Exact +A +Pentatonic Minor +A C D E G ' "$work/out" || { problem "find printed:"; head -n 3 "$work/out"; }

run board --preset "dropped d" --key A --scale "pentatonic minor"
[ "$(sed -n 7p "$work/out" | cut -c1-12)" = "6 |[D] || Eb" ] || { problem "board printed:"; cat "$work/out"; }
grep -q "$(printf '\033')" "$work/out" && problem "board used colour on a pipe"

run board "$boards/a-minor-pentatonic-detected.fretloom"
[ "$(sed -n 2p "$work/out" | cut -c1-12)" = "1 |[E] || F " ] || { problem "board FILE printed:"; cat "$work/out"; }
run board --sharps "$boards/a-minor-pentatonic-detected.fretloom"
[ "$(sed -n 2p "$work/out" | cut -c1-17)" = "1 |[E] || F  | F#" ] || { problem "board --sharps FILE printed:"; cat "$work/out"; }

# A board kept with its view reads as the window showed it: degrees from A, fret 0 on the right.
run board "$boards/left-handed-degrees-window.fretloom"
[ "$(sed -n 1p "$work/out")" = "Degrees from A" ] && sed -n 3p "$work/out" | grep -q '|\[b6\]||\[5\] | 1$' ||
    { problem "board FILE with a view printed:"; cat "$work/out"; }

# On a terminal: colour, unless NO_COLOR says otherwise.
esc=$(printf '\033')
script -qec "$program board --notes 'A C E'" /dev/null </dev/null >"$work/tty" 2>&1
grep -q "$esc\[1;31m\[A\]" "$work/tty" || { problem "no colour on a terminal:"; head -n 3 "$work/tty"; }
NO_COLOR=1 script -qec "$program board --notes 'A C E'" /dev/null </dev/null >"$work/tty" 2>&1
grep -q "$esc\[1;" "$work/tty" && problem "colour despite NO_COLOR"

run --version
[ "$(cat "$work/out")" = "fretloom 1.0.0" ] || problem "--version printed: $(cat "$work/out")"
run --help
grep -q '^Commands:$' "$work/out" && grep -q 'fretloom board \[options\] \[FILE\]' "$work/out" || problem "--help lacks the commands"
# The usage line names the program as it is typed, never a placeholder or the path it was run by.
for args in --help "detect --help"; do
    # shellcheck disable=SC2086
    run $args
    [ "$(head -n 1 "$work/out")" = "Usage: fretloom [options] [FILE]" ] || problem "$args begins: $(head -n 1 "$work/out")"
done

# The commands need nothing of the window: the program alone, without its window module and
# without the graphical toolkit loaded, still answers them, and says why a window cannot open.
mkdir "$work/alone"
cp "$program" "$work/alone/fretloom"
env -u DISPLAY "$work/alone/fretloom" detect --tonic A A C D E G >"$work/out" 2>&1 && grep -qx 'Pentatonic Minor' "$work/out" ||
    { problem "detect needed more than the program:"; cat "$work/out"; }
if command -v ldd >/dev/null && ldd "$program" | grep -Eq 'libQt6(Gui|Widgets)'; then
    problem "the program itself loads the graphical toolkit"
fi
"$work/alone/fretloom" >"$work/out" 2>"$work/err"
rc=$?
if [ "$rc" -ne 1 ] || [ "$(grep -c . "$work/err")" -ne 1 ] || ! grep -q '^fretloom: the window cannot start: .*fretloom_window\.so' "$work/err"; then
    problem "the program without its window module: status $rc, stderr:"
    cat "$work/err"
fi

# Every bad input: nothing on stdout, one line on stderr that says what, status 2.
bad() {  # bad <stderr pattern> <arguments...>
    pattern=$1
    shift
    run "$@"
    rc=$?
    lines=$(grep -c . "$work/err")
    if [ "$rc" -ne 2 ] || [ "$lines" -ne 1 ] || [ -s "$work/out" ] || ! grep -Eq -- "$pattern" "$work/err"; then
        problem "fretloom $*: status $rc, stderr:"
        cat "$work/err"
    fi
}
bad '^fretloom: unknown note “H”; notes are written Ab A A# Bb B C C# Db D D# Eb E F F# Gb G G#, in any case\.$' detect --tonic A A H
bad 'detect needs --tonic NOTE' detect A C E
bad 'give the selected notes, e.g. fretloom detect --tonic A A C D E G' detect --tonic A
bad 'give the selected notes, e.g. fretloom find' find --sharps
bad 'unknown scale “Major”' board --scale Major
bad 'unknown tuning preset “Drop D”' board --preset "Drop D"
bad '--tuning needs six notes' board --tuning "E A D G B"
bad 'give --preset or --tuning, not both' board --preset Standard --tuning "E B G D A E"
bad 'give --key and --scale, or --notes, not both' board --scale Dorian --notes A
bad "could not open “$boards/bad-format.fretloom”: it is not a Fretloom board" board "$boards/bad-format.fretloom"
bad "could not open “$boards”: it is a folder" board "$boards"
bad "Unknown option 'frets'" board --frets 12
bad 'give at most one file to open' one.fretloom two.fretloom
bad 'board takes a file or --key, not both' board --key A "$boards/start.fretloom"
exit "$fail"
