#!/bin/sh
# Installs the Debian packages the build needs, when any is missing.
set -e
PACKAGES="cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev alsa-utils"
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi
