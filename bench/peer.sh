#!/bin/sh
# Side-by-side cost of tralmek-say and eSpeak NG on the same Croatian text, run
# by hand (never in CI): both programs write a WAV file of the whole text,
# interleaved round by round, and each run's CPU time (user + system) of the
# whole process is taken from bash's time (to the millisecond).  For each voice the script prints
# the ratio of its audio seconds per CPU second to eSpeak NG's in the same round
# (above 1: faster than eSpeak NG), min, median and max over the rounds; then
# the peak resident memory of both on the text once and eight times over.
#
# usage: bench/peer.sh [-r ROUNDS] [-b BIN_DIR] [-t TEXT] [VOICE...]
#   defaults: 5 rounds, build/bin, bench/peer-text-hr.txt, gorjan prevan kemlin rovek tebor
set -eu

here=$(cd "$(dirname "$0")" && pwd)
rounds=5
bin="$here/../build/bin"
text="$here/peer-text-hr.txt"
while getopts r:b:t: opt; do
    case $opt in
        r) rounds=$OPTARG ;;
        b) bin=$OPTARG ;;
        t) text=$OPTARG ;;
        *) sed -n '10,11p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
voices=${*:-gorjan prevan kemlin rovek tebor}
say="$bin/tralmek-say"

[ -x "$say" ] || { echo "peer.sh: $say is not built" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "peer.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
command -v bash >/dev/null 2>&1 || { echo "peer.sh: bash is missing" >&2; exit 1; }
if ! command -v espeak-ng >/dev/null 2>&1; then
    echo "peer.sh: installing espeak-ng" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y espeak-ng >/dev/null || {
        $sudo apt-get update >/dev/null && $sudo apt-get install -y espeak-ng >/dev/null
    }
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tralmek-peer.XXXXXX")
trap 'rm -rf "$work"' EXIT
grep -v '^#' "$text" >"$work/1x.txt"
: >"$work/8x.txt"
for _ in 1 2 3 4 5 6 7 8; do cat "$work/1x.txt" >>"$work/8x.txt"; done

# run NAME TEXT_FILE: one synthesis into $work/out.wav; prints
# "cpu_seconds peak_kib audio_seconds". The CPU time comes from bash's time
# (to the millisecond; /usr/bin/time rounds to 10 ms, a few per cent of a
# run), the peak memory from /usr/bin/time in a run of its own.
run() {
    name=$1 file=$2
    if [ "$name" = espeak-ng ]; then
        set -- espeak-ng -v hr -f "$file" -w "$work/out.wav"
    else
        set -- "$say" -v "$name" -f "$file" -o "$work/out.wav"
    fi
    rm -f "$work/out.wav"
    cpu=$(bash -c 'TIMEFORMAT="%3U %3S"; time "$@" >/dev/null 2>&1' sh "$@" 2>&1 | tail -n 1)
    peak=0
    if [ "${measure_memory:-no}" = yes ]; then
        /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>&1
        peak=$(tail -n 1 "$work/time")
    fi
    # The byte rate sits at offset 28 of the canonical 44-byte header both write.
    size=$(stat -c %s "$work/out.wav")
    byte_rate=$(od -An -tu4 -j28 -N4 "$work/out.wav" | tr -d ' ')
    echo "$cpu" | awk -v size="$size" -v br="$byte_rate" -v peak="$peak" \
        '{ printf "%.3f %d %.3f\n", $1 + $2, peak, (size - 44) / br }'
}

echo "text: $(wc -w <"$work/1x.txt") words; $rounds rounds; CPU time (user+system) per whole process"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for v in $voices; do : >"$work/ratios.$v"; done
round=1
while [ "$round" -le "$rounds" ]; do
    for v in $voices; do
        set -- $(run espeak-ng "$work/1x.txt")
        e_cpu=$1 e_audio=$3
        set -- $(run "$v" "$work/1x.txt")
        t_cpu=$1 t_audio=$3
        awk -v ta="$t_audio" -v tc="$t_cpu" -v ea="$e_audio" -v ec="$e_cpu" \
            'BEGIN { printf "%.3f\n", (ta / tc) / (ea / ec) }' >>"$work/ratios.$v"
        echo "round $round $v: ${t_audio} s audio in ${t_cpu} s CPU; espeak-ng ${e_audio} s in ${e_cpu} s" >&2
    done
    round=$((round + 1))
done

echo
echo "audio seconds per CPU second, relative to eSpeak NG (1 = as fast)"
printf '%-8s %7s %7s %7s\n' voice min median max
for v in $voices; do
    sort -n "$work/ratios.$v" | awk -v v="$v" '
        { r[NR] = $1 }
        END {
            med = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
            printf "%-8s %7.2f %7.2f %7.2f\n", v, r[1], med, r[NR]
        }'
done

echo
echo "peak resident memory (MB)"
printf '%-10s %8s %8s\n' program 1x 8x
measure_memory=yes
for p in espeak-ng $voices; do
    set -- $(run "$p" "$work/1x.txt")
    one=$2
    set -- $(run "$p" "$work/8x.txt")
    printf '%-10s %8.1f %8.1f\n' "$p" "$(echo "$one" | awk '{ print $1 / 1024 }')" \
        "$(echo "$2" | awk '{ print $1 / 1024 }')"
done
