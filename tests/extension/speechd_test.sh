#!/bin/sh
# A real speech-dispatcher with our module: its own configuration folder,
# socket and pid file, audio through ALSA into a file. spd-say speaks a
# Croatian greeting, which must come out as speech of the length tralmek-say
# makes of it, and lists our voices.
# Usage: speechd_test.sh SD_TRALMEK TRALMEK_SAY RESOURCES
set -u
MODULE=$1
SAY=$2
RESOURCES=$3
command -v speech-dispatcher >/dev/null && command -v spd-say >/dev/null && command -v sox >/dev/null || {
  echo "speech-dispatcher, spd-say or sox missing: skipped"; exit 77; }

HERE=$(dirname "$0")
. "$HERE/speechd_server.sh"
start_server "$T/out.raw"

timeout 30 spd-say -o tralmek -L > "$T/voices.txt" || fail "spd-say -L"
VOICES=$(grep -c '^org\.tralmek\.tralmek\.' "$T/voices.txt")
[ "$VOICES" -eq 72 ] || fail "listed $VOICES voices, expected 72"
grep -q '^org\.tralmek\.tralmek\.gorjan\.hr  *hr-HR  *male$' "$T/voices.txt" || fail "gorjan in Croatian not listed"

timeout 30 spd-say -w -o tralmek -l hr "Dobar dan" || fail "spd-say did not finish"
[ -s "$T/out.raw" ] || fail "no audio reached the device"
stat_of() { sox -t raw -r 22050 -e signed -b 16 -c 1 "$1" -n stat 2>&1; }
LENGTH=$(stat_of "$T/out.raw" | awk '/^Length/ {print $3}')
RMS=$(stat_of "$T/out.raw" | awk '/^RMS +amplitude/ {print $3}')
"$SAY" -l hr -o "$T/say.wav" --data-dir "$RESOURCES" "Dobar dan" || fail "tralmek-say"
REFERENCE=$(soxi -D "$T/say.wav")
echo "speech-dispatcher: $LENGTH s at RMS $RMS; tralmek-say: $REFERENCE s"
awk -v l="$LENGTH" -v r="$REFERENCE" -v a="$RMS" 'BEGIN {
  if (r <= 0.3 || l < 0.9 * r || l > 1.1 * r) { print "length out of range"; exit 1 }
  if (a < 0.02) { print "too quiet for speech"; exit 1 }
}' || fail "the spoken audio"
echo "PASS"
