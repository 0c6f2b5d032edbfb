#!/bin/sh
# PAUSE and RESUME through a real speech-dispatcher with our module: its own
# configuration folder, socket and pid file; audio through ALSA into a pipe
# that a pacer drains at the speed of real playback, so that the text is
# still being heard when the client pauses. The client is python3-speechd.
# Usage: speechd_pause_test.sh SD_TRALMEK TRALMEK_SAY RESOURCES
set -u
MODULE=$1
SAY=$2
RESOURCES=$3
HERE=$(dirname "$0")
PYTHON=/usr/bin/python3
command -v speech-dispatcher >/dev/null && command -v sox >/dev/null && [ -x "$PYTHON" ] &&
  "$PYTHON" -c 'import speechd' 2>/dev/null || { echo "speech-dispatcher, sox or python3-speechd missing: skipped"; exit 77; }

# The server logs every event, so that a failure shows the order they came in.
SPEECHD_LOG_LEVEL=5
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

TRALMEK_PLAIN_TEXT="$T/plain.txt" timeout 150 "$PYTHON" "$HERE/speechd_pause_test.py" || fail "pause and resume"

# The pacer may still hold the last moment of the audio: wait until the file
# stops growing.
LAST=-1
i=0
while [ $i -lt 40 ]; do
  SIZE=$(wc -c < "$T/out.raw")
  [ "$SIZE" -eq "$LAST" ] && break
  LAST=$SIZE
  sleep 0.5
  i=$((i + 1))
done
# Paused and resumed, the text is heard whole and once: about as long as
# tralmek-say makes it.
LENGTH=$(sox -t raw -r 22050 -e signed -b 16 -c 1 "$T/out.raw" -n stat 2>&1 | awk '/^Length/ {print $3}')
"$SAY" -l hr -o "$T/say.wav" --data-dir "$RESOURCES" -f "$T/plain.txt" || fail "tralmek-say"
REFERENCE=$(soxi -D "$T/say.wav")
echo "speech-dispatcher: $LENGTH s; tralmek-say: $REFERENCE s"
awk -v l="$LENGTH" -v r="$REFERENCE" 'BEGIN { if (r <= 5 || l < 0.95 * r || l > 1.05 * r) exit 1 }' ||
  fail "the audio is not as long as the text"
echo "PASS"
