#!/bin/sh
# "fretloom quiz" and "fretloom stats" as a player at a terminal meets them. This script is the
# player: it reads each question the program prints and writes an answer a line to its standard
# input, right or wrong, a bad answer first, q, or the end of the input. Progress goes to a data
# folder of the test's own, never the user's.
#   quiz.sh PROGRAM WINDOW_MODULE
set -u
program=$1
window=$2
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" HOME="$work/home" TZ=UTC
mkdir -p "$HOME"
database="$XDG_DATA_HOME/Quarvel/Fretloom/progress.sqlite"
problem() { echo "$*"; fail=1; }

# Standard tuning, string 1 first, as numbers from C = 0; and the flat names the program prints.
open_note() { case $1 in 1|6) echo 4 ;; 2) echo 11 ;; 3) echo 7 ;; 4) echo 2 ;; 5) echo 9 ;; esac; }
number_of() {
    case $1 in
        C) echo 0 ;; Db|C#) echo 1 ;; D) echo 2 ;; Eb|D#) echo 3 ;; E) echo 4 ;; F) echo 5 ;;
        Gb|F#) echo 6 ;; G) echo 7 ;; Ab|G#) echo 8 ;; A) echo 9 ;; Bb|A#) echo 10 ;; B) echo 11 ;;
    esac
}
name_at() { n=$(( $1 % 12 )); set -- C Db D Eb E F Gb G Ab A Bb B; i=0; while [ $i -lt $n ]; do shift; i=$((i + 1)); done; echo "$1"; }

# The right answer to a question line, within frets 0 to 11.
#   Question 1 of 5: Play C on string 5.
#   Question 1 of 5: Name the note at fret 5 on string 3.
right_answer() {
    set -- $1
    case "$5" in
        Play) note=$(number_of "$6"); string=${9%.}
              echo $(( (note - $(open_note "$string") + 12) % 12 )) ;;
        Name) fret=${10}; string=${13%.}
              name_at $(( $(open_note "$string") + fret )) ;;
    esac
}
wrong_answer() {
    right=$(right_answer "$1")
    case "$right" in
        [0-9]*) echo $((right + 1)) ;;
        *) name_at $(( $(number_of "$right") + 1 )) ;;
    esac
}

# quiz PLAN ARGUMENTS...: runs "fretloom quiz ARGUMENTS" on two pipes and answers question after
# question as the words of PLAN say: right, wrong, bad (x and 99, then the right answer), q, or eof
# (the input ends). Everything printed goes to $work/out, the status to $status.
quiz() {
    plan=$1
    shift
    rm -f "$work/to" "$work/from"
    mkfifo "$work/to" "$work/from"
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nowhere "$program" quiz "$@" <"$work/to" >"$work/from" 2>"$work/err" &
    pid=$!
    exec 3>"$work/to" 4<"$work/from"
    : >"$work/out"
    open=yes
    while IFS= read -r line <&4; do
        printf '%s\n' "$line" >>"$work/out"
        case "$line" in
            "Question "*)
                step=${plan%% *}
                plan=${plan#"$step"}
                plan=${plan# }
                [ -z "$step" ] && step=eof
                case "$step" in
                    right) right_answer "$line" >&3 ;;
                    wrong) wrong_answer "$line" >&3 ;;
                    bad) { echo x; echo 99; right_answer "$line"; } >&3 ;;
                    q) echo q >&3 ;;
                    eof) [ $open = yes ] && exec 3>&- && open=no ;;
                esac
                ;;
        esac
    done
    [ $open = yes ] && exec 3>&-
    exec 4<&-
    wait $pid
    status=$?
}
questions() { grep -c '^Question ' "$work/out"; }
show() { echo "--- output:"; cat "$work/out"; echo "--- stderr:"; cat "$work/err"; }

# Right, wrong, bad answers asked again without counting, and a miss that comes back after three others.
quiz "right wrong bad right right right" find --frets 0-11 --count 6 --seed 7
[ $status -eq 0 ] || { problem "quiz find ended with status $status"; show; }
[ "$(questions)" -eq 6 ] || { problem "quiz find asked $(questions) questions, not 6"; show; }
[ "$(grep -c '^Right: ' "$work/out")" -eq 5 ] && [ "$(grep -c '^Wrong: ' "$work/out")" -eq 1 ] ||
    { problem "quiz find graded wrongly"; show; }
grep -qx 'Score: 5 of 6 right (83%).' "$work/out" || { problem "quiz find scored wrongly"; show; }
grep -qx '“x” is not a fret from 0 to 24; give a fret number, or q to stop.' "$work/out" &&
    grep -qx '“99” is not a fret from 0 to 24; give a fret number, or q to stop.' "$work/out" ||
    { problem "quiz find took a bad answer"; show; }
grep -q '^Question 3 of 6' "$work/out" && ! grep -q '^Question 7' "$work/out" || { problem "bad answers counted"; show; }
# The wrong answer is told where the note was: the right fret, and the fret given.
second=$(grep '^Question 2 of 6' "$work/out")
want=$(right_answer "$second")
grep -Eq "^Wrong: [A-G]b? is at fret $want on string [1-6], not fret $((want + 1))\.$" "$work/out" ||
    { problem "quiz find's wrong answer did not say where the note was ($second, fret $want)"; show; }
[ "$(grep '^Question 6 of 6' "$work/out" | cut -d: -f2)" = "$(echo "$second" | cut -d: -f2)" ] ||
    { problem "the missed question did not come back after three others"; show; }
grep -qx 'Find the note on guitar6, tuned E B G D A E: all twelve notes on every string, frets 0 to 11.' "$work/out" ||
    { problem "quiz find's heading:"; show; }
[ -s "$work/err" ] && { problem "quiz find wrote to stderr"; show; }
[ -f "$database" ] || problem "no progress database in the data folder"
[ -z "$(ls -A "$HOME")" ] || problem "quiz wrote to the home folder: $(ls -A "$HOME")"

# Naming notes, and q ends at once.
quiz "right q" name --strings 6,5 --frets 0-5 --count 4 --seed 3
[ $status -eq 0 ] && grep -qx 'Score: 1 of 1 right (100%).' "$work/out" && [ "$(questions)" -eq 2 ] ||
    { problem "quiz name with q:"; show; }
grep -q '^Right: fret [0-5] on string [56] is [A-G]b\?\.$' "$work/out" || { problem "quiz name's feedback:"; show; }
grep -qx 'Name the note on guitar6, tuned E B G D A E: all twelve notes on strings 6 and 5, frets 0 to 5.' "$work/out" ||
    { problem "quiz name's heading:"; show; }

# The end of the input ends cleanly, and with no scope the player's level sets it.
quiz "wrong eof" find --count 5
[ $status -eq 0 ] && grep -qx 'Score: 0 of 1 right (0%).' "$work/out" || { problem "quiz find at the end of input:"; show; }
grep -q 'level 1 of 6, natural notes on strings 6 and 5, frets 0 to 5\.$' "$work/out" || { problem "quiz find's level:"; show; }
quiz "q" name --names german --count 2
grep -qx 'No question was answered.' "$work/out" || { problem "quiz with no answer:"; show; }

# Every answer is kept: 6 + 1 + 1, and none of the bad ones.
env -u DISPLAY "$program" stats --csv >"$work/csv" 2>"$work/err"
grep -qx 'all,find,,7,5,0.714,[0-9]*' "$work/csv" && grep -qx 'all,name,,1,1,1.000,[0-9]*' "$work/csv" &&
    [ "$(head -n 1 "$work/csv")" = "period,exercise,item,answers,right,accuracy,median_ms" ] ||
    { problem "stats --csv:"; cat "$work/csv" "$work/err"; }
grep -q '^session,find,' "$work/csv" && ! grep -q '^session,name,' "$work/csv" ||
    { problem "stats --csv's session is not the last one:"; cat "$work/csv"; }
env -u DISPLAY "$program" stats >"$work/text" 2>"$work/err"
grep -qx 'Last session' "$work/text" && grep -qx 'All time' "$work/text" &&
    grep -Eq '^  Find the note +7 +5 +71% +[0-9.]+ s$' "$work/text" || { problem "stats:"; cat "$work/text" "$work/err"; }

# A corrupt database is moved aside, named with its new name, and the quiz goes on in a new one.
printf 'not a database at all%4096s' x >"$database"
quiz "right" find --frets 0-11 --count 1 --seed 1
[ $status -eq 0 ] && grep -qx 'Score: 1 of 1 right (100%).' "$work/out" || { problem "quiz on a corrupt database:"; show; }
grep -q "^fretloom: The progress database “$database” could not be used (file is not a database); it was moved to “$database\.broken-[0-9-]*” and a new one was started\.$" "$work/err" ||
    { problem "the corrupt database's message:"; show; }
[ "$(ls "$(dirname "$database")" | grep -c 'progress.sqlite.broken-')" -eq 1 ] || problem "the corrupt database was not kept aside"
env -u DISPLAY "$program" stats --csv | grep -qx 'all,find,,1,1,1.000,[0-9]*' || problem "the new database does not hold the new answer"

# With no database yet, stats says so and makes none.
XDG_DATA_HOME="$work/empty" env -u DISPLAY "$program" stats >"$work/text" 2>&1
grep -qx "No answers are kept yet in “$work/empty/Quarvel/Fretloom/progress.sqlite”." "$work/text" && [ ! -e "$work/empty/Quarvel" ] ||
    { problem "stats with no database:"; cat "$work/text"; }

# Bad arguments: one line on stderr, status 2, no question asked.
for args in "" "chords" "find name" "find --strings 9" "find --strings 5,5" "find --frets 5-2" "find --frets 0-30" \
    "find --frets x" "find --count 0" "find --seed -1" "find --strings 3 --frets 1-1 --naturals" \
    "find --instrument banjo" "find --preset Nowhere"; do
    # shellcheck disable=SC2086
    env -u DISPLAY "$program" quiz $args </dev/null >"$work/out" 2>"$work/err"
    status=$?
    [ $status -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && [ ! -s "$work/out" ] ||
        { problem "quiz $args: status $status"; show; }
done
env -u DISPLAY "$program" stats extra >"$work/out" 2>"$work/err"
[ $? -eq 2 ] && grep -qx 'fretloom: stats takes no “extra”.' "$work/err" || { problem "stats extra:"; show; }

# Neither the program nor the window module loads SQL: only the practice module does, when used.
for binary in "$program" "$window"; do
    readelf -d "$binary" | grep -q 'NEEDED.*libQt6Sql' && problem "$binary needs Qt SQL at start"
done

exit $fail
