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

# Every instrument: a row per string under the numbers, each open string's note at the nut in its
# first preset (the guitar's start, as designed, is Down One Step).
for case in "guitar6 6 D D" "guitar7 7 E B" "guitar8 8 E F#" "bass4 4 G E" "bass5 5 G B" "bass6 6 C B" \
            "ukulele 4 A G" "ukulele-low-g 4 A G" "baritone-ukulele 4 E D" "mandolin 4 E G"; do
    set -- $case
    run board --sharps --instrument "$1"
    first=$(printf '1 | %-2s ||' "$3")
    last=$(printf '%s | %-2s ||' "$2" "$4")
    if [ "$(grep -c . "$work/out")" -ne $(($2 + 1)) ] || [ "$(sed -n 2p "$work/out" | cut -c1-9)" != "$first" ] ||
        [ "$(sed -n "$(($2 + 1))p" "$work/out" | cut -c1-9)" != "$last" ]; then
        problem "board --instrument $1 printed:"
        cat "$work/out"
    fi
done
run board --instrument BASS4 --preset "drop d" --key E --scale "pentatonic minor"
[ "$(sed -n 5p "$work/out" | cut -c1-17)" = "4 |[D] || Eb |<E>" ] || { problem "bass4 in Drop D printed:"; cat "$work/out"; }
run board --instrument guitar7 --tuning "e b g d a e a"
[ "$(sed -n 8p "$work/out" | cut -c1-12)" = "7 | A  || Bb" ] || { problem "guitar7 with --tuning printed:"; cat "$work/out"; }
run board --preset dadgad
[ "$(sed -n 4p "$work/out" | cut -c1-7)" = "3 | G  " ] || { problem "the guitar's DADGAD printed:"; cat "$work/out"; }

# Names in another system, on the board, in the finder and read from the arguments.
run board --names german --notes "B H" --tuning "b h b h b h"
[ "$(sed -n 2p "$work/out" | cut -c1-16)" = "1 |[B]  ||[H]  |" ] || { problem "board --names german printed:"; cat "$work/out"; }
run find --names solfege --sharps Fa♯ la si do# mi
grep -Eq '^Exact +Fa♯ +Pentatonic Minor +Fa♯ La Si Do♯ Mi ' "$work/out" ||
    { problem "find --names solfege printed:"; head -n 3 "$work/out"; }
run detect --names solfege --tonic la la do re mi sol
grep -qx 'Pentatonic Minor' "$work/out" || { problem "detect --names solfege printed:"; cat "$work/out"; }
run board --names SOLFEGE "$boards/left-handed-degrees-window.fretloom"
[ "$(sed -n 1p "$work/out")" = "Degrees from La" ] || { problem "a board FILE with --names printed:"; cat "$work/out"; }
# A board kept in German names is drawn in them, unless --names says otherwise.
run board "$boards/german-sharps.fretloom"
[ "$(sed -n 2p "$work/out" | cut -c1-40)" = "1 |[E]  || F   |[Fis]| G   |[Gis]| A   |" ] ||
    { problem "a board FILE kept in German printed:"; cat "$work/out"; }
run board --names letters "$boards/german-sharps.fretloom"
[ "$(sed -n 2p "$work/out" | cut -c1-18)" = "1 |[E] || F  |[F#]" ] || { problem "board --names letters FILE printed:"; cat "$work/out"; }

# On a terminal: colour, unless NO_COLOR says otherwise.
esc=$(printf '\033')
script -qec "$program board --notes 'A C E'" /dev/null </dev/null >"$work/tty" 2>&1
grep -q "$esc\[1;31m\[A\]" "$work/tty" || { problem "no colour on a terminal:"; head -n 3 "$work/tty"; }
NO_COLOR=1 script -qec "$program board --notes 'A C E'" /dev/null </dev/null >"$work/tty" 2>&1
grep -q "$esc\[1;" "$work/tty" && problem "colour despite NO_COLOR"
# A board kept with a chord over it: intervals from the chord's root, and on a terminal only the
# four frets of its shape (Dm7, xx0211) stand out; every other cell is faint or plain.
script -qec "$program board $boards/c-major-dm7-shape.fretloom" /dev/null </dev/null >"$work/tty" 2>&1
if [ "$(sed -n 1p "$work/tty" | tr -d '\r')" != "Intervals from D" ] || [ "$(grep -o "$esc\[1;" "$work/tty" | wc -l)" -ne 4 ] ||
    ! grep -q "$esc\[2;31m" "$work/tty"; then
    problem "a board FILE with a chord printed:"; head -n 8 "$work/tty"
fi

run --version
[ "$(cat "$work/out")" = "fretloom 1.0.0" ] || problem "--version printed: $(cat "$work/out")"
run --help
grep -q '^Commands:$' "$work/out" && grep -q 'fretloom board \[options\] \[FILE\]' "$work/out" || problem "--help lacks the commands"
grep -qx '  bass5             Bass, 5 strings: G2 D2 A1 E1 B0' "$work/out" &&
    grep -q '"Dropped D", DADGAD, "Open G", "Open D", "Open E", "Drop C"$' "$work/out" || problem "--help lacks the instruments"
for usage in 'fretloom chord \[--bass NOTE\]' 'fretloom chords --key NOTE --scale NAME' 'fretloom shapes \[options\] SYMBOL' \
             'fretloom positions --key NOTE --scale NAME' 'fretloom progression --key NOTE \[options\] NUMERALS'; do
    grep -q "$usage" "$work/out" || problem "--help lacks: $usage"
done
# Filled evenly: no line is wider than 79 characters, and no line of a paragraph (the program's
# description, each command's) stops short of a word that would have fitted on it.
[ "$(LC_ALL=C.UTF-8 wc -L <"$work/out")" -le 79 ] || problem "--help has lines over 79 characters"
awk '
    NR == 1 { top = 1; next }
    $0 == "" { top = 0 }
    {
        kind = top ? "top" : ($0 ~ /^      [^ -]/ ? "command" : "")
        if (kind != "" && kind == last) {
            split($0, words, " ")
            if (length(previous) + 1 + length(words[1]) <= 79)
                print "a short line, before \"" words[1] "\": " previous
        }
        last = kind
        previous = $0
    }' "$work/out" >"$work/short"
[ -s "$work/short" ] && { problem "--help breaks its paragraphs unevenly:"; cat "$work/short"; }

# Chords: named from a set of notes whatever their order, over a bass only when one is given.
run chord E G C
[ "$(head -n 1 "$work/out")" = "C  major  R M3 P5  C E G" ] && ! grep -q / "$work/out" ||
    { problem "chord E G C printed:"; cat "$work/out"; }
run chord --bass E C E G
grep -q '^C/E ' "$work/out" || { problem "chord --bass E printed:"; cat "$work/out"; }
run chord --bass f# --sharps D F# A C
grep -q '^D7/F# ' "$work/out" || { problem "chord --bass f# --sharps printed:"; cat "$work/out"; }
run chord --bass F# D F# A
[ "$(cat "$work/out")" = "D/F#  major  R M3 P5  D F# A" ] || { problem "chord --bass F# D F# A printed:"; cat "$work/out"; }
run chord --bass D "D F C"
grep -Eq '^Dm7 +minor seventh +R m3 P5 m7 +D F C +leaves out P5$' "$work/out" || { problem "chord D F C printed:"; cat "$work/out"; }
run chord C Db D
[ $? -eq 0 ] && [ "$(cat "$work/out")" = "No chord name for C Db D" ] || { problem "chord C Db D printed:"; cat "$work/out"; }
run chords --key C --scale "major (ionian)"
grep -Eq '^vii° +Bdim +B D F +viiø7 +Bm7b5 +B D F A$' "$work/out" || { problem "chords printed:"; cat "$work/out"; }
# Spelled in the key: the leading tone of A harmonic minor is G#, that of A-sharp minor G##.
run chords --key A --scale "Harmonic Minor"
grep -Eq '^V +E +E G# B +V7 +E7 +E G# B D$' "$work/out" && grep -Eq ' +G#dim7 +G# B D F$' "$work/out" ||
    { problem "chords in A harmonic minor printed:"; cat "$work/out"; }
run chords --key a# --scale "Harmonic Minor"
grep -Eq '^vii° +G##dim +G## B# D# +vii°7 +G##dim7 +G## B# D# F#$' "$work/out" ||
    { problem "chords in A-sharp harmonic minor printed:"; cat "$work/out"; }
run chords --key Ab --sharps --scale "Major (Ionian)"
grep -Eq '^I +G# +G# B# D# ' "$work/out" || { problem "chords --key Ab --sharps printed:"; cat "$work/out"; }
run chords --key A --scale "Pentatonic Minor"
grep -Eq '^1 +A +Am Asus4 +Am7 A7sus4$' "$work/out" || { problem "chords of a pentatonic scale printed:"; cat "$work/out"; }

# Shapes: headed by their frets from string 6, the open shape first where the tuning has one.
run shapes C
[ "$(sed -n 3p "$work/out")" = "C shape, frets 0-2" ] && sed -n 4p "$work/out" | grep -q '^x32010 ' ||
    { problem "shapes C printed:"; head -n 12 "$work/out"; }
run shapes --preset "dropped d" D
sed -n 4p "$work/out" | grep -q '^000232 ' || { problem "shapes in Dropped D printed:"; head -n 12 "$work/out"; }
# Any instrument, in its standard tuning, a preset or a note per string.
run shapes --instrument ukulele C
sed -n 4p "$work/out" | grep -q '^0003 ' || { problem "shapes on the ukulele printed:"; head -n 8 "$work/out"; }
run shapes --instrument bass5 --tuning "G D A E C" C5
[ "$(sed -n 3p "$work/out")" = "Open position" ] && sed -n 4p "$work/out" | grep -Eq '^033xx( |$)' ||
    { problem "shapes on a retuned five-string bass printed:"; head -n 8 "$work/out"; }
run shapes --instrument guitar7 --preset "drop a" A5
sed -n 4p "$work/out" | grep -q '^00022xx ' || { problem "shapes on a seven-string in Drop A printed:"; head -n 8 "$work/out"; }
run shapes Db7
[ "$(head -n 1 "$work/out")" = "Db7 (dominant seventh): Db F Ab Cb, may leave out P5" ] || { problem "shapes Db7 printed:"; head -n 1 "$work/out"; }
run shapes --tuning "E B G D A E" --sharps C#m7
[ "$(head -n 1 "$work/out")" = "C#m7 (minor seventh): C# E G# B, may leave out P5" ] && [ "$(sed -n 3p "$work/out")" = "D shape, fret 0" ] ||
    { problem "shapes C#m7 printed:"; head -n 3 "$work/out"; }

# Positions: each under its heading, the notes beside their fingers; the numbering and the systems.
run positions --key A --scale "pentatonic minor"
if [ "$(sed -n 2p "$work/out")" != "Two notes per string, 5 patterns numbered from the tonic" ] ||
    ! grep -qx 'Position 1, frets 5-8' "$work/out" ||
    ! grep -qx '6 |<A> |    |    |\[C\] |    6 | 1 |   |   | 4 |' "$work/out"; then
    problem "positions of A minor pentatonic printed:"; head -n 12 "$work/out"
fi
run positions --key A --scale "pentatonic minor" --numbering lowest
[ "$(sed -n 4p "$work/out")" = "Position 1, frets 0-3" ] || { problem "positions numbered from the nut printed:"; head -n 5 "$work/out"; }
run positions --key C --scale "major (ionian)" --system caged --preset "down one step"
grep -qx 'Position 1: E shape, frets 9-12' "$work/out" && [ "$(grep -c '^Position 1: E shape' "$work/out")" -eq 2 ] ||
    { problem "CAGED boxes down one step printed:"; grep '^Position' "$work/out"; }
run positions --key E --scale dorian --system span --stretch 2 --instrument bass4
[ "$(sed -n 2p "$work/out")" = "Spans of 6 frets, numbered by the index finger's fret" ] &&
    [ "$(grep -c '^Position' "$work/out")" -eq 19 ] && [ "$(sed -n 5p "$work/out" | cut -c1-2)" = "  " ] &&
    sed -n 9p "$work/out" | grep -q '^4 ' ||
    { problem "spans on a bass printed:"; head -n 10 "$work/out"; }

# Progressions: the chords, their notes and shapes, and a MIDI file that only this command writes.
run progression --key C "ii V I"
if [ "$(sed -n 1p "$work/out")" != "ii V I in C Major (Ionian), on Guitar, 6 strings tuned E B G D A E" ] ||
    ! grep -Eqx 'ii +Dm +D F A +xx0231' "$work/out" || ! grep -Eqx 'I +C +C E G +x32010 +8' "$work/out"; then
    problem "progression ii V I printed:"; head -n 8 "$work/out"
fi
run progression --key Am andalusian
grep -Eqx 'V +E +E Ab B +[x0-9]+ +[0-9]+ +not in the scale' "$work/out" && grep -q 'in A Minor (Aeolian)' "$work/out" ||
    { problem "the Andalusian cadence printed:"; head -n 8 "$work/out"; }
run progression --common
grep -Eqx 'blues +Twelve-bar blues +I7 I7 I7 I7 IV7 IV7 I7 I7 V7 IV7 I7 V7' "$work/out" &&
    grep -Eqx 'andalusian +Andalusian cadence +i bVII bVI V, in a minor key' "$work/out" ||
    { problem "progression --common printed:"; cat "$work/out"; }
run progression --key G --tempo 120 --beats 2 --midi "$work/song.mid" "I V/V V7 I"
[ "$(head -c 4 "$work/song.mid" 2>/dev/null)" = "MThd" ] && grep -qx "Wrote $work/song.mid: 4 chords of 2 beats at 120 beats a minute." "$work/out" ||
    { problem "progression --midi wrote:"; cat "$work/out" "$work/err"; }
# Only writing a MIDI file loads the library that writes it: not the program, not its window.
for binary in "$program" "$(dirname "$program")"/lib/*/fretloom/fretloom_window.so; do
    if command -v ldd >/dev/null && [ -e "$binary" ] && ldd "$binary" | grep -q 'libsmf'; then
        problem "$binary loads libsmf"
    fi
done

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

# Without its MIDI file module the program still draws positions and voices progressions, and says
# why it cannot write the file.
"$work/alone/fretloom" positions --key A --scale "pentatonic minor" >"$work/out" 2>&1 && grep -qx 'Position 1, frets 5-8' "$work/out" ||
    { problem "positions needed more than the program:"; head -n 3 "$work/out"; }
"$work/alone/fretloom" progression --key C --midi "$work/alone.mid" "ii V I" >"$work/out" 2>"$work/err"
rc=$?
if [ "$rc" -ne 2 ] || [ "$(grep -c . "$work/err")" -ne 1 ] || [ -s "$work/out" ] || [ -e "$work/alone.mid" ] ||
    ! grep -q '^fretloom: MIDI files cannot be written: .*fretloom_midifile\.so' "$work/err"; then
    problem "progression --midi without its module: status $rc, stderr:"; cat "$work/err"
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
bad '^fretloom: unknown instrument “banjo”; the instruments are guitar6, guitar7, .* and mandolin\.$' board --instrument banjo
bad '^fretloom: --tuning needs four notes for bass4, string 1 first, not 6\.$' board --instrument bass4 --tuning "E B G D A E"
bad '^fretloom: unknown tuning preset “Open G” for bass4; the presets are Standard and “Drop D”\.$' board --instrument bass4 --preset "Open G"
bad 'board takes a file or --instrument, not both' board --instrument bass4 "$boards/start.fretloom"
bad '^fretloom: unknown names “italian”; give letters, german or solfege\.$' find --names italian A
bad '^fretloom: unknown note “Bb”; notes are written As A Ais B H C Cis' board --names german --notes Bb
bad 'unknown note “H”' detect --tonic H H
bad 'give the selected notes, e.g. fretloom chord' chord --bass E
bad 'chords needs --key NOTE and --scale NAME' chords --key C
bad 'unknown scale “Major”' chords --key C --scale Major
bad '“Custom Scale” has no notes' chords --key C --scale "custom scale"
bad 'chords takes no notes' chords --key C --scale Dorian E
bad '^fretloom: unknown chord symbol “H7”; .* the suffixes are 5 m dim aug .* maj13#11\.$' shapes H7
bad 'give one chord symbol' shapes C G
bad '^fretloom: no shape for C7#5#9 in this tuning: no hand holds its 5 notes .*\.$' shapes --tuning "E E E E E E" C7#5#9
bad 'unknown tuning preset “Drop D”' shapes --preset "Drop D" D
bad 'give --preset or --tuning, not both' shapes --preset Standard --tuning "E B G D A E" C
bad '^fretloom: --tuning needs four notes for bass4, string 1 first, not 6\.$' shapes --instrument bass4 --tuning "E B G D A E" C
bad '^fretloom: unknown tuning preset “Open G” for ukulele; the presets are Standard and “D Tuning”\.$' shapes --instrument ukulele --preset "Open G" C
bad '^fretloom: unknown instrument “banjo”' shapes --instrument banjo C
bad '^fretloom: no shape for C7#5#9 in this tuning: it needs 5 different notes and there are only 4 strings\.$' shapes --instrument mandolin C7#5#9
bad '^fretloom: unknown key “H”; write a letter from A to G' chords --key H --scale Dorian
bad 'positions needs --key NOTE and --scale NAME' positions --key A
bad '^fretloom: unknown system “boxes”; give nps, caged or span\.$' positions --key A --scale dorian --system boxes
bad '^fretloom: unknown numbering “first”; give tonic or lowest\.$' positions --key A --scale dorian --numbering first
bad '^fretloom: --stretch goes with --system span\.$' positions --key A --scale dorian --stretch 1
bad '^fretloom: --stretch takes a whole number from 0 to 2, not “3”\.$' positions --key A --scale dorian --system span --stretch 3
bad '“Custom Scale” has no notes to place' positions --key A --scale "custom scale"
bad 'positions takes no notes, only options; “E” is not one' positions --key A --scale dorian E
bad '^fretloom: no positions of D Major \(Ionian\) on these strings: CAGED boxes follow the guitar.s chord forms in standard tuning, .*\.$' \
    positions --key D --scale "major (ionian)" --system caged --preset "dropped d"
bad 'CAGED boxes follow the six-string guitar.s chord forms, and these are 7 strings' positions --key E --scale dorian --system caged --instrument guitar7
bad '^fretloom: unknown tuning preset “open g” for bass4; ' positions --key E --scale dorian --instrument bass4 --preset "open g"
bad '^fretloom: “ix” is not a Roman numeral; write I to VII \(lower case for minor\), e.g\. ii7, bVII, vii°, Imaj7 or V/V\.$' \
    progression --key C "ii V ix"
bad '“V/H” needs a Roman numeral after /' progression --key C V/H
bad 'progression needs --key NOTE and the numerals' progression "ii V I"
bad 'progression needs --key NOTE and the numerals' progression --key C
bad '^fretloom: unknown key “H”; write a note such as C, F# or Bb, or Am for A minor\.$' progression --key H I
bad '--tempo and --beats go with --midi FILE' progression --key C --tempo 90 I
bad '^fretloom: --tempo takes a whole number from 20 to 300, not “fast”\.$' progression --key C --midi "$work/x.mid" --tempo fast I
bad '^fretloom: --beats takes a whole number from 1 to 16, not “0”\.$' progression --key C --midi "$work/x.mid" --beats 0 I
bad '^fretloom: no shape for C7#5#9 \(I7#5#9\) on these strings: it needs 5 different notes and there are only 4 strings\.$' \
    progression --key C --instrument bass4 I7#5#9
bad '^fretloom: the folder “/nonexistent” cannot be written: ' progression --key C --midi /nonexistent/x.mid I
bad '“Custom Scale” has no chords' progression --key C --scale "custom scale" I
[ -e "$work/x.mid" ] && problem "a refused progression wrote its MIDI file"
exit "$fail"
