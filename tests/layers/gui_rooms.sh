#!/bin/sh
# Fails when a file of the front end includes a header of a room above its own. The rooms, from the
# top down: shell, a11y, windows, features, board, base. Each file's room is its folder, for sources
# and headers alike (src/gui/ROOM/x.cpp, src/gui/include/gui/ROOM/x.h).
set -eu
gui=${1:?usage: gui_rooms.sh SRC_GUI_FOLDER}
rooms="base board features windows a11y shell"

rank() {
    i=0
    for r in $rooms; do
        i=$((i + 1))
        [ "$r" = "$1" ] && { echo "$i"; return; }
    done
    echo 0
}

status=0
files=$(cd "$gui" && find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)
[ -n "$files" ] || { echo "no sources under $gui" >&2; exit 1; }
for file in $files; do
    room=$(echo "$file" | sed -e 's|^include/gui/||' -e 's|/.*||')
    own=$(rank "$room")
    if [ "$own" -eq 0 ]; then
        echo "$file: not in any room ($rooms)"
        status=1
        continue
    fi
    for target in $(sed -n 's|^#include "gui/\([a-z0-9]*\)/.*|\1|p' "$gui/$file"); do
        theirs=$(rank "$target")
        if [ "$theirs" -eq 0 ] || [ "$theirs" -gt "$own" ]; then
            echo "$file ($room) includes a header of $target, a room above it"
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "every include in $gui points to its own room or one below it"
exit $status
