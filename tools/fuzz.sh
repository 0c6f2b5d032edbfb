#!/bin/sh
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for a while.
#
#   sh tools/fuzz.sh [SECONDS] [TARGET ...]     each target SECONDS long (default 600)
#   sh tools/fuzz.sh --ci                       every target briefly, four at a time
#
# Each target starts from its committed seeds (tests/fuzz/seeds/<target>) and
# keeps what it finds in build-fuzz/corpus/<target>; a crash, leak, slow input
# (over 10 s) or memory blow-up (over 2 GB) leaves its input in
# build-fuzz/crashes/<target>/ and makes the script fail. Inputs worth keeping
# are copied into the seeds by hand.
set -e
cd "$(dirname "$0")/.."
SECONDS_EACH=600
PARALLEL=1
CI=""
if [ "$1" = "--ci" ]; then
  SECONDS_EACH=55
  PARALLEL=4
  CI=1
  shift
elif [ -n "$1" ]; then
  SECONDS_EACH=$1
  shift
fi
JOBS=$(nproc 2>/dev/null || echo 2)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRALMEK_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$JOBS" >/dev/null

TARGETS="$*"
if [ -z "$TARGETS" ]; then
  TARGETS=$(cd build-fuzz/bin && ls *_fuzz)
fi

run_one() {
  t=$1
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/crashes/$t"
  seeds="tests/fuzz/seeds/$t"
  [ -d "$seeds" ] || seeds=""
  # The packed voices are rendered at build time, so they seed from there;
  # the brief run leaves them out, as each takes seconds to analyse.
  extra=""
  [ "$t" = phoneme_data_fuzz ] && [ -z "$CI" ] && extra="build-fuzz/resources"
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
     "build-fuzz/bin/$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
       -malloc_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="build-fuzz/crashes/$t/" \
       "build-fuzz/corpus/$t" $seeds $extra >"build-fuzz/$t.log" 2>&1; then
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$')
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$')
    ft=$(grep -o 'ft: [0-9]*' "build-fuzz/$t.log" | tail -1 | grep -o '[0-9]*$')
    echo "$t: ok, $execs runs, $speed/s, $ft features"
  else
    echo "$t: FAILED (see build-fuzz/$t.log and build-fuzz/crashes/$t/)"
    tail -40 "build-fuzz/$t.log"
    return 1
  fi
}

status=0
running=0
pids=""
for t in $TARGETS; do
  run_one "$t" > "build-fuzz/$t.summary" 2>&1 &
  pids="$pids $!"
  running=$((running + 1))
  if [ "$running" -ge "$PARALLEL" ]; then
    for p in $pids; do wait "$p" || status=1; done
    pids=""
    running=0
  fi
done
for p in $pids; do wait "$p" || status=1; done
for t in $TARGETS; do cat "build-fuzz/$t.summary"; done
exit $status
