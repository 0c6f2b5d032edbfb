#!/bin/sh
# The installed system on its own. In a private mount namespace, with
# overlays over /usr and /etc (the machine itself stays untouched), the build
# is installed where its prefix says, the build folder is hidden behind an
# empty folder, and the installed programs run with no TRALMEK_RESOURCES or
# TRALMEK_ENTITLEMENTS:
#  - a private speech-dispatcher whose AddModule names the installed module
#    speaks Croatian, Serbian Cyrillic and Slovenian with audio;
#  - a user dictionary in the shared folder and a setting in the shared
#    suite change what the module says;
#  - the installed application, offscreen, logs no app-group fault;
#  - the installed module, its data folder gone, refuses INIT naming it.
# Exit 77 (skipped) where the namespace or the overlays cannot be had.
# Usage: install_test.sh BUILD_DIR MODULE APP DATA_DIR CONFIG_DIR GROUP
set -u
if [ "${1:-}" = "--inside" ]; then
  shift
  INSIDE=1
else
  INSIDE=0
fi
BUILD=$1 MODULE=$2 APP=$3 DATA=$4 CONFIG=$5 GROUP=$6

skip() { echo "skipped: $*"; exit 77; }

if [ "$INSIDE" = 0 ]; then
  [ "$(id -u)" = 0 ] || skip "needs root for a private mount namespace"
  for tool in unshare speech-dispatcher spd-say sox; do
    command -v "$tool" >/dev/null || skip "$tool missing"
  done
  T=$(mktemp -d /tmp/tralmek-install.XXXXXX)
  trap 'rm -rf "$T"' EXIT
  mkdir -p "$T/uu" "$T/uw" "$T/eu" "$T/ew" "$T/empty"
  # --propagation private: nothing mounted inside reaches the machine.
  W="$T" unshare --mount --propagation private sh "$0" --inside "$@"
  exit $?
fi

T=$W
cd "$T" || exit 1
mount -t overlay overlay -o "lowerdir=/usr,upperdir=$T/uu,workdir=$T/uw" /usr 2>/dev/null &&
  mount -t overlay overlay -o "lowerdir=/etc,upperdir=$T/eu,workdir=$T/ew" /etc 2>/dev/null ||
  skip "no overlay mounts here"

fail() { echo "FAIL: $*"; [ -d "$T/log" ] && tail -n 20 "$T"/log/*.log 2>/dev/null; exit 1; }

cmake --install "$BUILD" > "$T/install.log" 2>&1 || { cat "$T/install.log"; fail "cmake --install"; }
ldconfig
mount --bind "$T/empty" "$BUILD" || fail "cannot hide the build folder"
[ -z "$(ls -A "$BUILD")" ] || fail "the build folder is still visible"
unset TRALMEK_RESOURCES TRALMEK_ENTITLEMENTS
for f in "$MODULE" "$APP" "$DATA/entitlements.json" "$DATA/internal.json" "$DATA/Rovek.bin" "$CONFIG/tralmek.conf"; do
  [ -e "$f" ] || fail "$f was not installed"
done
echo "installed: $(sed -n 's/^-- \(Installing\|Up-to-date\): //p' "$T/install.log" | wc -l) files"

export HOME="$T/home" XDG_CONFIG_HOME="$T/home/config" XDG_DATA_HOME="$T/home/data"
export XDG_RUNTIME_DIR="$T/runtime" TRALMEK_LOG_STDERR=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$T/conf/modules" "$T/log"
chmod 700 "$XDG_RUNTIME_DIR"

# The installed module: no data folder, no INIT.
mv "$DATA" "$DATA.gone"
printf 'INIT\nQUIT\n' | timeout 20 "$MODULE" "$CONFIG/tralmek.conf" > "$T/init.txt" 2>"$T/init.err"
mv "$DATA.gone" "$DATA"
grep -q "^399-.*$DATA" "$T/init.txt" || { cat "$T/init.txt"; fail "INIT without data names no folder"; }
grep -q '^399 ERR CANT INIT MODULE$' "$T/init.txt" || { cat "$T/init.txt"; fail "INIT without data did not fail"; }
grep -q '^299' "$T/init.txt" && fail "INIT without data succeeded"
echo "without its data folder: $(grep -c '^399-' "$T/init.txt") 399 lines"

# A private server that names the installed module.
cp "$CONFIG/tralmek.conf" "$T/conf/modules/tralmek.conf"
cat > "$T/conf/speechd.conf" <<CONF
LogLevel 3
LogDir "$T/log"
AudioOutputMethod "alsa"
AddModule "tralmek" "$MODULE" "tralmek.conf"
DefaultModule tralmek
DefaultVolume 100
CONF
cat > "$T/asound.conf" <<CONF
pcm.!default {
  type file
  slave.pcm { type null }
  file "$T/out.raw"
  format "raw"
}
CONF
ALSA_CONFIG_PATH="$T/asound.conf" speech-dispatcher -s -t 30 -C "$T/conf" -S "$T/sock" -P "$T/pid" \
  -c unix_socket 2>"$T/server.err" &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null' EXIT
export SPEECHD_ADDRESS="unix_socket:$T/sock"
i=0
# A busy machine can take many seconds to start it.
while [ ! -S "$T/sock" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
[ -S "$T/sock" ] || fail "the server did not start"

# Seconds and RMS of what one utterance sent to the device.
# The server keeps the device file open: each utterance is what it appended.
say() {
  START=$(stat -c %s "$T/out.raw" 2>/dev/null || echo 0)
  timeout 60 spd-say -w -o tralmek -l "$1" "$2" || fail "spd-say -l $1 did not finish"
  tail -c +"$((START + 1))" "$T/out.raw" > "$T/one.raw" 2>/dev/null
  [ -s "$T/one.raw" ] || fail "no audio for $1: $2"
  sox -t raw -r 22050 -e signed -b 16 -c 1 "$T/one.raw" -n stat 2>&1 |
    awk '/^Length/ {l = $3} /^RMS +amplitude/ {r = $3} END {print l, r}'
}
check() {
  echo "$1: $2 s at RMS $3"
  awk -v l="$2" -v r="$3" 'BEGIN { exit !(l > 0.4 && r > 0.02) }' || fail "$1 is not speech"
}
spoken() { R=$(say "$@") || { echo "$R"; exit 1; }; set -- $R; LENGTH=$1 RMS=$2; }
spoken hr "Dobar dan, kako ste?"; check Croatian "$LENGTH" "$RMS"
spoken sr "Добар дан, како сте?"; check "Serbian Cyrillic" "$LENGTH" "$RMS"
spoken sl "Dober dan, kako ste?"; check Slovenian "$LENGTH" "$RMS"

# A user dictionary in the shared folder, where the application saves it.
spoken hr "TV"; BEFORE=$LENGTH
DICTIONARIES="$XDG_DATA_HOME/$GROUP/Dictionaries"
mkdir -p "$DICTIONARIES"
cat > "$DICTIONARIES/user.json" <<'JSON'
{"entries": [{"caseSensitive": false, "grapheme": "TV", "phoneme": "televizija u boji sa daljinskim upravljačem",
  "wholeWord": true}], "version": "1.0"}
JSON
spoken hr "TV"; AFTER=$LENGTH
echo "TV: $BEFORE s, with the user dictionary $AFTER s"
awk -v b="$BEFORE" -v a="$AFTER" 'BEGIN { exit !(a > 2 * b) }' || fail "the user dictionary did not reach the module"

# A setting in the shared suite, where the application writes it.
spoken hr "Dobar dan, kako ste?"; NORMAL=$LENGTH
mkdir -p "$XDG_CONFIG_HOME/$GROUP"
echo '{"speed": 0.5}' > "$XDG_CONFIG_HOME/$GROUP/defaults.json"
spoken hr "Dobar dan, kako ste?"; SLOW=$LENGTH
echo "speed 1: $NORMAL s, speed 0.5: $SLOW s"
awk -v n="$NORMAL" -v s="$SLOW" 'BEGIN { exit !(s > 1.5 * n) }' || fail "the shared settings did not reach the module"

# The installed application, offscreen: its settings and dictionaries are the group's.
QT_QPA_PLATFORM=offscreen timeout 8 "$APP" > "$T/app.out" 2>"$T/app.err"
STATUS=$?
[ "$STATUS" = 124 ] || { cat "$T/app.err"; fail "the application ended early ($STATUS)"; }
if grep -qi "app group\|resources folder" "$T/app.err"; then cat "$T/app.err"; fail "the application logged a fault"; fi
echo "application: ran offscreen, no app-group or resources fault"
echo PASS
