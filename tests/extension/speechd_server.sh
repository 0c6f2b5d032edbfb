# A real speech-dispatcher with our module, for the tests that speak through
# it: sourced with MODULE and RESOURCES set, it makes a folder $T with the
# server's configuration, a private home and the module as the default, and
# removes it (and stops the server) on exit. start_server then starts the
# server with ALSA's default device writing raw samples to $1, a file or
# "| command", and points SPEECHD_ADDRESS at its socket.

T=$(mktemp -d /tmp/tralmek-speechd.XXXXXX)
SERVER=""
cleanup() {
  [ -f "$T/pid" ] && kill "$(cat "$T/pid")" 2>/dev/null
  [ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null
  rm -rf "$T"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -d "$T/log" ] && tail -n 30 "$T"/log/*.log; exit 1; }

mkdir -p "$T/conf/modules" "$T/log" "$T/home"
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
  while [ ! -S "$T/sock" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
  [ -S "$T/sock" ] || fail "the server did not start"
}
