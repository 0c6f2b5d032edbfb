#!/bin/sh
# PAUSE and RESUME through a real speech-dispatcher with our module: its own
# configuration folder, socket and pid file; audio through ALSA into a pipe
# that a pacer drains at the speed of real playback, so that the text is
# still being heard when the client pauses. The client is python3-speechd.
# Usage: speechd_pause_test.sh SD_TRALMEK RESOURCES
set -u
MODULE=$1
RESOURCES=$2
HERE=$(dirname "$0")
PYTHON=/usr/bin/python3
command -v speech-dispatcher >/dev/null && command -v sox >/dev/null && [ -x "$PYTHON" ] &&
  "$PYTHON" -c 'import speechd' 2>/dev/null || { echo "speech-dispatcher, sox or python3-speechd missing: skipped"; exit 77; }

T=$(mktemp -d /tmp/tralmek-speechd-pause.XXXXXX)
cleanup() {
  [ -f "$T/pid" ] && kill "$(cat "$T/pid")" 2>/dev/null
  [ -n "${SERVER:-}" ] && kill "$SERVER" 2>/dev/null
  rm -rf "$T"
}
SERVER=""
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -d "$T/log" ] && tail -n 30 "$T"/log/*.log; exit 1; }

mkdir -p "$T/conf/modules" "$T/log" "$T/home"
# 16-bit mono at 22050 Hz: 44100 bytes a second.
cat > "$T/pacer.py" <<PY
import sys, time
out = open("$T/out.raw", "wb")
start = time.monotonic()
done = 0
while True:
    data = sys.stdin.buffer.read(4410)
    if not data:
        break
    out.write(data)
    out.flush()
    done += len(data)
    ahead = done / 44100.0 - (time.monotonic() - start)
    if ahead > 0:
        time.sleep(ahead)
PY
cat > "$T/asound.conf" <<CONF
pcm.!default {
  type file
  slave.pcm { type null }
  file "| $PYTHON $T/pacer.py"
  format "raw"
}
CONF
cat > "$T/conf/speechd.conf" <<CONF
LogLevel 3
LogDir "$T/log"
AudioOutputMethod "alsa"
AddModule "tralmek" "$MODULE" "tralmek.conf"
DefaultModule tralmek
DefaultVolume 100
CONF
: > "$T/conf/modules/tralmek.conf"

export HOME="$T/home" XDG_CONFIG_HOME="$T/home/config" XDG_DATA_HOME="$T/home/data"
export TRALMEK_RESOURCES="$RESOURCES"
ALSA_CONFIG_PATH="$T/asound.conf" speech-dispatcher -s -t 5 -C "$T/conf" -S "$T/sock" -P "$T/pid" \
  -c unix_socket 2>"$T/server.err" &
SERVER=$!
export SPEECHD_ADDRESS="unix_socket:$T/sock"
i=0
while [ ! -S "$T/sock" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -S "$T/sock" ] || fail "the server did not start"

timeout 150 "$PYTHON" "$HERE/speechd_pause_test.py" || fail "pause and resume"
echo "PASS"
