#!/bin/sh
# Saves docs/screenshot-tuner.png: the tuner hearing a tone a little flat of A2, played into a sound
# server of its own.
#   tools/tunershot/run.sh [build folder, default build] [picture, default docs/screenshot-tuner.png]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
picture=${2:-$here/../../docs/screenshot-tuner.png}
exec sh "$here/../../tests/listen/with-pulse.sh" "$build/tools/tunershot/fretloom_tuner_screenshot" "$picture"
