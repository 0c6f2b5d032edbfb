#!/bin/sh
# PAUSE and RESUME through a real speech-dispatcher with our module: its own
# configuration folder, socket and pid file; audio through ALSA into the
# test's paced sink, which plays it at real time as a sound card does, so
# that the text is still being heard when the client pauses. The client is
# python3-speechd. LIMIT is the runner's limit in seconds: every wait here
# ends well within it, so that a hang is reported by the test itself.
# Usage: speechd_pause_test.sh SD_TRALMEK TRALMEK_SAY RESOURCES PACED_SINK LIMIT
set -u
MODULE=$1
SAY=$2
RESOURCES=$3
SINK=$4
LIMIT=$5
STARTED=$(date +%s)
HERE=$(dirname "$0")
PYTHON=/usr/bin/python3
command -v speech-dispatcher >/dev/null && command -v sox >/dev/null && [ -x "$PYTHON" ] &&
  "$PYTHON" -c 'import speechd' 2>/dev/null || { echo "speech-dispatcher, sox or python3-speechd missing: skipped"; exit 77; }

# The server logs every event, so that a failure shows the order they came in.
SPEECHD_LOG_LEVEL=5
. "$HERE/speechd_server.sh"

# The server queues the module's mark at which it pauses before it marks its
# queue as pausing: a playback that reaches the mark in between passes it,
# and the server then waits for ever. With a sound card the playback is
# busy with the audio before the mark, so a failure that shows this means
# the server's threads stood still for that long.
server_passed_the_pause_mark() {
  awk '/speak_queue reporting index mark \|/ { split($0, a, "|"); reported[a[2]] = 1 }
       /Pausing the queue at mark / { if ($NF in reported) passed = 1 }
       END { exit passed ? 0 : 1 }' "$T/log/speech-dispatcher.log"
}

# Whether the module, asked to pause, ended the message with its PAUSE event
# right after a mark of the server's. The server pauses at such a mark even
# when the module goes on, so only its log tells.
module_paused_at_a_mark() {
  awk '/Command sent to output module: \|PAUSE/ { asked = 1 }
       asked && /Event from output module while speaking: \|70[0-5]/ {
         if (index($0, "|704 PAUSE")) { paused = last ~ /^__spd_/; exit }
         last = index($0, "|700-") ? substr($0, index($0, "|700-") + 5) : ""
       }
       END { exit paused ? 0 : 1 }' "$T/log/speech-dispatcher.log"
}

start_server "$T/out.raw" "$SINK"
# The client's time: what is left of the limit, less a minute for tralmek-say,
# the checks and stopping the server (up to 5 s); the client ends its own
# waits 10 s before it is stopped.
LEFT=$((STARTED + LIMIT - 60 - $(date +%s)))
[ "$LEFT" -ge 40 ] || fail "the server took $(($(date +%s) - STARTED)) s to start: no time is left for the test"
TRALMEK_PLAIN_TEXT="$T/plain.txt" TRALMEK_SECONDS=$((LEFT - 10)) timeout -k 5 "$LEFT" "$PYTHON" "$HERE/speechd_pause_test.py"
STATUS=$?
if [ "$STATUS" -ne 0 ]; then
  { [ "$STATUS" -eq 124 ] || [ "$STATUS" -eq 137 ]; } && echo "the client did not finish in $LEFT s"
  server_passed_the_pause_mark && echo "the server's playback passed the mark it was to pause at"
  fail "pause and resume"
fi
if grep -q -a 'Command sent to output module: |PAUSE' "$T/log/speech-dispatcher.log"; then
  module_paused_at_a_mark || fail "the module did not end the message with its PAUSE event after a mark of the server's"
else
  echo "the module had ended the message before the pause: the server paused its own queue"
fi

# Paused and resumed, the text is heard whole and once: about as long as
# tralmek-say makes it. The sink writes each sample as it takes it in, and
# the server hands it the last one before it reports the end, so the file is
# whole by now.
LENGTH=$(sox -t raw -r 22050 -e signed -b 16 -c 1 "$T/out.raw" -n stat 2>&1 | awk '/^Length/ {print $3}')
"$SAY" -l hr -o "$T/say.wav" --data-dir "$RESOURCES" -f "$T/plain.txt" || fail "tralmek-say"
REFERENCE=$(soxi -D "$T/say.wav")
echo "speech-dispatcher: $LENGTH s; tralmek-say: $REFERENCE s"
awk -v l="$LENGTH" -v r="$REFERENCE" 'BEGIN { if (r <= 5 || l < 0.95 * r || l > 1.05 * r) exit 1 }' ||
  fail "the audio is not as long as the text"
echo "PASS"
