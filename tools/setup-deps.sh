#!/bin/sh
# Installs the Debian packages the build needs, when any is missing.
set -e
PACKAGES="cmake g++ make ccache libgtest-dev libgmock-dev libbenchmark-dev alsa-utils sox
  nlohmann-json3-dev libicu-dev libasound2-dev qt6-base-dev libgl-dev
  libspeechd-dev speech-dispatcher python3-speechd clang libclang-rt-14-dev
  xvfb xauth dbus-x11 at-spi2-core python3-pyatspi openbox"
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi
