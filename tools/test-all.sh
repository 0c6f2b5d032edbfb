#!/bin/sh
# Builds everything and runs every test twice: a normal build (then the
# application's screenshots), and one under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -e
cd "$(dirname "$0")/.."
sh tools/setup-deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"
# The desktop application's tabs in English and Croatian, under build/screenshots/.
sh tools/app-screenshots.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRALMEK_SANITIZE=ON -DTRALMEK_BUILD_BENCH=OFF
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS"

# Every fuzz target briefly (clang, AddressSanitizer and UndefinedBehaviorSanitizer).
sh tools/fuzz.sh --ci
