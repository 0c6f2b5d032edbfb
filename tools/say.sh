#!/bin/sh
# Builds tralmek-say and speaks its arguments (see tralmek-say --help).
set -e
cd "$(dirname "$0")/.."
sh tools/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target tralmek-say >/dev/null
exec build/bin/tralmek-say "$@"
