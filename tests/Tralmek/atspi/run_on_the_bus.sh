#!/bin/sh
# Starts the application on a private X server with a window manager and a
# private session bus with the accessibility bus, on the X11 platform (the
# offscreen one loads no accessibility bridge), and runs a checker that reads
# the window through AT-SPI and types on the X server's keyboard. The sound
# card is missing. Exits 77, which ctest reports as skipped, when a piece is
# missing.
#   run_on_the_bus.sh <application> <checker.py> <app group> [WIDTHxHEIGHT [scale]]
set -u
app=$1
checker=$2
group=$3
screen=${4:-1280x900}
scale=${5:-1}

skip() {
    echo "SKIPPED: $*"
    exit 77
}
command -v Xvfb >/dev/null 2>&1 || skip "no Xvfb (package xvfb)"
command -v dbus-run-session >/dev/null 2>&1 || skip "no dbus-run-session (package dbus)"
command -v openbox >/dev/null 2>&1 || skip "no window manager (package openbox)"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || skip "no accessibility bus launcher (package at-spi2-core)"
# Debian's own Python: another one on the PATH may lack the bindings.
python=/usr/bin/python3
"$python" -c "import pyatspi" >/dev/null 2>&1 || skip "no AT-SPI bindings for $python (package python3-pyatspi)"
[ -x "$app" ] || { echo "no application at $app" >&2; exit 1; }

work=$(mktemp -d /tmp/tralmek-atspi-XXXXXX) || exit 1
xpid=
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A free display: the server names it once it listens. The deadlines here
# are for a loaded machine.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
tries=0
while [ ! -s "$work/display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ] || ! kill -0 "$xpid" 2>/dev/null; then
        cat "$work/xvfb.log" >&2
        echo "the virtual X server did not start" >&2
        exit 1
    fi
    sleep 0.1
done
display=:$(head -n 1 "$work/display")

# Private folders for the settings, the dictionaries and Qt; sound to a file.
(umask 077 && mkdir -p "$work/home" "$work/config" "$work/data/$group/Dictionaries" "$work/run")
# One entry, so the dictionary list has a row to read.
cat >"$work/data/$group/Dictionaries/user.json" <<JSON
{"version": "1.0", "entries": [{"grapheme": "zdravo", "phoneme": "zdravo-x"}]}
JSON
# The default sound device is a card that is not there.
cat >"$work/asound.conf" <<CONF
pcm.!default {
  type hw
  card 31
}
CONF

export TRALMEK_TEST_WORK="$work" TRALMEK_TEST_APP="$app" TRALMEK_TEST_DISPLAY="$display"
export TRALMEK_TEST_LAUNCHER="$launcher" TRALMEK_TEST_CHECKER="$checker" TRALMEK_TEST_PYTHON="$python"
export TRALMEK_TEST_SCALE="$scale" TRALMEK_TEST_SCREEN="$screen"
# Everything below lives and ends with the private session bus. The window
# manager activates the window, so that the keyboard reaches it: it runs
# before the window is shown, or the window may never become active.
dbus-run-session -- sh -c '
    export DISPLAY="$TRALMEK_TEST_DISPLAY"
    openbox --sm-disable --startup "touch $TRALMEK_TEST_WORK/wm-ready" >"$TRALMEK_TEST_WORK/openbox.log" 2>&1 &
    wm=$!
    tries=0
    while [ ! -e "$TRALMEK_TEST_WORK/wm-ready" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 600 ] || ! kill -0 "$wm" 2>/dev/null; then
            cat "$TRALMEK_TEST_WORK/openbox.log" >&2
            echo "the window manager did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    "$TRALMEK_TEST_LAUNCHER" --launch-immediately >"$TRALMEK_TEST_WORK/launcher.log" 2>&1 &
    launcher=$!
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_SCALE_FACTOR="$TRALMEK_TEST_SCALE" \
        HOME="$TRALMEK_TEST_WORK/home" XDG_CONFIG_HOME="$TRALMEK_TEST_WORK/config" \
        XDG_DATA_HOME="$TRALMEK_TEST_WORK/data" XDG_RUNTIME_DIR="$TRALMEK_TEST_WORK/run" \
        ALSA_CONFIG_PATH="$TRALMEK_TEST_WORK/asound.conf" \
        SPEECHD_ADDRESS="unix_socket:$TRALMEK_TEST_WORK/no-speech-dispatcher" LANGUAGE=en LANG=C.UTF-8 \
        "$TRALMEK_TEST_APP" >"$TRALMEK_TEST_WORK/app.log" 2>&1 &
    app=$!
    "$TRALMEK_TEST_PYTHON" "$TRALMEK_TEST_CHECKER" "$TRALMEK_TEST_WORK"
    status=$?
    kill "$app" "$launcher" "$wm" 2>/dev/null
    wait "$app" 2>/dev/null
    if [ $status -ne 0 ] && [ $status -ne 77 ]; then
        echo "--- application output" >&2
        cat "$TRALMEK_TEST_WORK/app.log" >&2
    fi
    exit $status
'
