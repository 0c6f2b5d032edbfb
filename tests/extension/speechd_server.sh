# A real speech-dispatcher with our module, for the tests that speak through
# it: sourced with MODULE and RESOURCES set, it makes a folder $T with the
# server's configuration, a private home and the module as the default, and
# removes it (and stops the server) on exit. start_server then starts the
# server with ALSA's default device writing raw samples to the file $1, and
# points SPEECHD_ADDRESS at its socket. That device is ALSA's file plugin over
# its null device, which takes audio as fast as it comes, unless $2 names the
# test's paced sink (tralmek_paced_alsa_sink), which plays it at real time as
# a sound card does. SPEECHD_LOG_LEVEL (3 unless set) is the server's log
# level; at 5 it logs every command and event between it and the module, and
# a failure then prints them in order and keeps the folder.

T=$(mktemp -d /tmp/tralmek-speechd.XXXXXX)
SERVER=""
KEEP=""
running() { [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status"; }
cleanup() {
  for pid in $(cat "$T/pid" 2>/dev/null) $SERVER; do
    kill "$pid" 2>/dev/null || continue
    # A server waiting on a module that no longer answers does not end at
    # the signal: it is killed after five seconds, so that it cannot hold
    # the test's output open.
    i=0
    while running "$pid" && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    running "$pid" && kill -9 "$pid" 2>/dev/null
  done
  if [ -n "$KEEP" ]; then echo "logs kept in $T/log"; else rm -rf "$T"; fi
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -d "$T/log" ] || exit 1
  if [ "${SPEECHD_LOG_LEVEL:-3}" -ge 5 ]; then
    KEEP=1
    # The traffic with the module and the client, without the audio data.
    echo "server and module, in order:"
    grep -a -E 'Command sent to output module|Event from output module|INDEX MARK: |REPLY:|DATA:.(PAUSE|RESUME|SPEAK)|got paused|Stop or pause|Module pause|Resume|Pausing the queue|reporting index mark' \
      "$T/log/speech-dispatcher.log" | grep -a -v '705-bits' | cut -c1-160 | tail -n 150
    tail -n 30 "$T"/log/tralmek.log
  else
    tail -n 30 "$T"/log/*.log
  fi
  exit 1
}

mkdir -p "$T/conf/modules" "$T/log" "$T/home"
cat > "$T/conf/speechd.conf" <<CONF
LogLevel ${SPEECHD_LOG_LEVEL:-3}
LogDir "$T/log"
AudioOutputMethod "alsa"
AddModule "tralmek" "$MODULE" "tralmek.conf"
DefaultModule tralmek
DefaultVolume 100
CONF
: > "$T/conf/modules/tralmek.conf"

export HOME="$T/home" XDG_CONFIG_HOME="$T/home/config" XDG_DATA_HOME="$T/home/data"
export TRALMEK_RESOURCES="$RESOURCES"

start_server() {
  if [ -n "${2:-}" ]; then
    cat > "$T/asound.conf" <<CONF
pcm_type.tralmek_paced { lib "$2" }
pcm.!default { type tralmek_paced file "$1" }
CONF
  else
    cat > "$T/asound.conf" <<CONF
pcm.!default {
  type file
  slave.pcm { type null }
  file "$1"
  format "raw"
}
CONF
  fi
  ALSA_CONFIG_PATH="$T/asound.conf" speech-dispatcher -s -t 5 -C "$T/conf" -S "$T/sock" -P "$T/pid" \
    -c unix_socket 2>"$T/server.err" &
  SERVER=$!
  export SPEECHD_ADDRESS="unix_socket:$T/sock"
  i=0
  # A busy machine can take many seconds to start it.
  while [ ! -S "$T/sock" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
  [ -S "$T/sock" ] || fail "the server did not start"
}

