#!/bin/sh
# Fails when code outside the form layer reaches into the designed window's controls: the key,
# scale, tonic and tuning presets lists, the sharp names switch or the marker arrays, or takes the
# designed form from the board document. Features, board files and the command line read the board
# state and change the board through the document's operations. Only the main window, which
# mirrors the designed controls into widgets and forwards what the user does to them, holds the
# form, and it too names none of those controls.
set -eu
src=${1:?usage: designed_controls.sh SRC_FOLDER}
status=0
controls='\b(cboKey|cboScales|cboTonic|cboPresets|SharpNames|MarkerArray|lbl(Ab|A|Bb|B|C|Db|D|Eb|E|F|Gb|G))\b|\bMarkers\([^)]'
found=$(grep -rnE "$controls" "$src/gui" "$src/cli" "$src/files" || true)
if [ -n "$found" ]; then
    echo "designed controls named outside the form layer:"
    echo "$found"
    status=1
fi
# The main window and the window module's entry, which makes it, are the form's one holder.
held=$(grep -rnE '\bDesignedForm\(|\.Form\(\)' "$src/gui" "$src/cli" "$src/files" |
       grep -vE '^[^:]*/gui/(shell/mainwindow\.cpp|include/gui/shell/mainwindow\.h):' || true)
if [ -n "$held" ]; then
    echo "the designed form taken outside the main window:"
    echo "$held"
    status=1
fi
[ $status -eq 0 ] && echo "outside the form layer, only the main window holds the designed form, and nothing names its controls"
exit $status
