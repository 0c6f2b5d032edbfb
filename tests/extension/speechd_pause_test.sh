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
start = None
done = 0
while True:
    data = sys.stdin.buffer.read(4410)
    if not data:
        break
    # The device may open long before the first sound: real time starts there.
    if start is None:
        start = time.monotonic()
    out.write(data)
    out.flush()
    done += len(data)
    ahead = done / 44100.0 - (time.monotonic() - start)
    if ahead > 0:
        time.sleep(ahead)
PY
# Whether the server's own playback passed the mark at which the module
# paused before it took the pause in (it reports the mark, then "Pausing the
# queue at mark" for that same mark): the server then waits for ever. Its
# playback into a device that never blocks is as fast as the module, so this
# race of the server's threads is lost now and then here, seldom with a
# sound card, whose playback lags far behind the module.
server_lost_the_pause() {
  awk '/speak_queue reporting index mark \|/ { split($0, a, "|"); reported[a[2]] = 1 }
       /Pausing the queue at mark / { if ($NF in reported) lost = 1 }
       END { exit lost ? 0 : 1 }' "$T/log/speech-dispatcher.log"
}

ATTEMPT=1
while :; do
  rm -f "$T/out.raw"
  start_server "| $PYTHON $T/pacer.py"
  TRALMEK_PLAIN_TEXT="$T/plain.txt" timeout 150 "$PYTHON" "$HERE/speechd_pause_test.py" && break
  [ $ATTEMPT -lt 5 ] && server_lost_the_pause || fail "pause and resume"
  echo "the server played past the pause mark before taking the pause: again"
  stop_server $ATTEMPT
  ATTEMPT=$((ATTEMPT + 1))
done

# The pacer may still hold the last moment of the audio: wait until the file
# stops growing. It writes every tenth of a second while it has audio; two
# seconds without a write are its end even on a busy machine.
LAST=-1
STILL=0
i=0
while [ $i -lt 120 ] && [ $STILL -lt 4 ]; do
  SIZE=$(wc -c < "$T/out.raw")
  if [ "$SIZE" -eq "$LAST" ]; then STILL=$((STILL + 1)); else STILL=0; fi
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
