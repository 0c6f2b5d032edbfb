#!/bin/sh
# Screenshots of the desktop application's tabs at its default size, in
# English and in Croatian, under BUILD/screenshots/ (BUILD defaults to build).
# Offscreen, silent, with private XDG folders: the user's own settings and
# dictionaries are neither read nor changed (a few sample rows fill the
# private main dictionary).
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}
PROGRAM="$BUILD/bin/tralmek-screenshots"
[ -x "$PROGRAM" ] || { echo "$PROGRAM missing: build first"; exit 1; }
OUT="$BUILD/screenshots"
mkdir -p "$OUT"
T=$(mktemp -d /tmp/tralmek-screenshots.XXXXXX)
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/home" && mkdir -m 700 "$T/runtime"

shoot() {
  env -u SPEECHD_ADDRESS -u LC_ALL -u LC_MESSAGES \
    HOME="$T/home" XDG_CONFIG_HOME="$T/home/config" XDG_DATA_HOME="$T/home/data" \
    XDG_CACHE_HOME="$T/home/cache" XDG_RUNTIME_DIR="$T/runtime" \
    QT_QPA_PLATFORM=offscreen ALSA_CONFIG_PATH=/dev/null \
    LANGUAGE="$2" LANG="$2" "$PROGRAM" "$OUT" "$1" --sample-entries
}
shoot en C.UTF-8
shoot hr hr_HR.UTF-8
