# A real speech-dispatcher with our module, for the tests that speak through
# it: sourced with MODULE and RESOURCES set, it makes a folder $T with the
# server's configuration, a private home and the module as the default, and
# removes it (and stops the server) on exit. start_server then starts the
# server with ALSA's default device writing raw samples to $1, a file or
# "| command", and points SPEECHD_ADDRESS at its socket. SPEECHD_LOG_LEVEL
# (3 unless set) is the server's log level; at 5 it logs every command and
# event between it and the module, and a failure then prints them in order
# and keeps the folder. stop_server N stops it and sets its log aside.

T=$(mktemp -d /tmp/tralmek-speechd.XXXXXX)
SERVER=""
KEEP=""
cleanup() {
  [ -f "$T/pid" ] && kill "$(cat "$T/pid")" 2>/dev/null
  [ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null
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
    grep -a -E 'Command sent to output module|Event from output module|INDEX MARK: |REPLY:|DATA:.(PAUSE|RESUME|SPEAK)|got paused|Stop or pause|Module pause|Resume' \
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
  cat > "$T/asound.conf" <<CONF
pcm.!default {
  type file
  slave.pcm { type null }
  file "$1"
  format "raw"
}
CONF
  ALSA_CONFIG_PATH="$T/asound.conf" speech-dispatcher -s -t 5 -C "$T/conf" -S "$T/sock" -P "$T/pid" \
    -c unix_socket 2>"$T/server.err" &
  SERVER=$!
  export SPEECHD_ADDRESS="unix_socket:$T/sock"
  i=0
  # A busy machine can take many seconds to start it.
  while [ ! -S "$T/sock" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
  [ -S "$T/sock" ] || fail "the server did not start"
}

# Stops the server and sets its log aside as $T/log.$1, for a fresh start.
stop_server() {
  [ -f "$T/pid" ] && kill "$(cat "$T/pid")" 2>/dev/null
  [ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null && wait "$SERVER" 2>/dev/null
  SERVER=""
  rm -f "$T/pid" "$T/sock"
  mv "$T/log" "$T/log.$1"
  mkdir -p "$T/log"
}
