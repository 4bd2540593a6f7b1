# Sourced by the run and test scripts: installs the Debian packages the build needs, only when
# some are missing, as root or through sudo.

fretloom_install() {
    missing=""
    for pkg in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
        case "$status" in
            *"install ok installed"*) ;;
            *) missing="$missing $pkg" ;;
        esac
    done
    [ -z "$missing" ] && return 0

    if [ "$(id -u)" -eq 0 ]; then
        as_root=""
    elif command -v sudo >/dev/null 2>&1; then
        as_root="sudo"
    else
        echo "These Debian packages are missing and installing them needs root:$missing" >&2
        return 1
    fi
    echo "Installing:$missing"
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# What building the program needs.
FRETLOOM_BUILD_PACKAGES="cmake make g++ pkgconf qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation fonts-dejavu-extra libfluidsynth-dev libpulse-dev libfftw3-dev libasound2-dev libsmf-dev libsqlite3-dev help2man"
# What running needs beyond the libraries the program links: a General MIDI soundfont for the sound,
# and Qt SQL's SQLite driver, a plugin, for the practice progress.
FRETLOOM_RUN_PACKAGES="timgm6mb-soundfont libqt6sql6-sqlite"
# What the tests need beyond that; the listening tests run a sound server of their own, and the
# screen-reader test a session bus, the AT-SPI bus and an AT-SPI client in Python.
FRETLOOM_TEST_PACKAGES="timgm6mb-soundfont libqt6sql6-sqlite fluid-soundfont-gm libgtest-dev libbenchmark-dev libx11-dev xvfb xauth xdotool desktop-file-utils appstream dpkg-dev file lintian man-db shared-mime-info poppler-utils pulseaudio pulseaudio-utils dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0"
# What the board reader's long fuzz run needs (tests/files/fuzz.sh): clang and its libFuzzer.
FRETLOOM_FUZZ_PACKAGES="clang-14 libclang-rt-14-dev"
