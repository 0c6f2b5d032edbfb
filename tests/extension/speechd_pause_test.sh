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

. "$HERE/speechd_server.sh"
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
start_server "| $PYTHON $T/pacer.py"

timeout 150 "$PYTHON" "$HERE/speechd_pause_test.py" || fail "pause and resume"
echo "PASS"
