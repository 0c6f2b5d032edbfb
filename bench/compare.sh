#!/bin/sh
# How far a change to the synthesis path moves the audio, run by hand (never
# in CI): two tralmek-say builds speak the same text with every voice, and for
# each voice the script prints whether the WAV files are byte for byte the
# same and, if not, the largest difference of any sample in 16-bit steps
# (a change that only rounds differently stays at 1 or below).
#
# usage: bench/compare.sh [-t TEXT] [-d DATA_DIR] REF_SAY NEW_SAY [VOICE...]
#   REF_SAY, NEW_SAY: the two tralmek-say programs (copy the reference one aside
#   before rebuilding); defaults: bench/peer-text-hr.txt, every voice of NEW_SAY.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
text="$here/peer-text-hr.txt"
data=""
while getopts t:d: opt; do
    case $opt in
        t) text=$OPTARG ;;
        d) data=$OPTARG ;;
        *) sed -n '8,10p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { sed -n '8,10p' "$0" >&2; exit 2; }
ref=$1 new=$2
shift 2
command -v sox >/dev/null 2>&1 || { echo "compare.sh: sox is missing (apt-get install sox)" >&2; exit 1; }
set -- ${*:-$("$new" --list-voices | awk '{ print $1 }')}

work=$(mktemp -d "${TMPDIR:-/tmp}/tralmek-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
grep -v '^#' "$text" >"$work/text.txt"

say() {
    if [ -n "$data" ]; then
        "$1" --data-dir "$data" -v "$2" -f "$work/text.txt" -o "$3"
    else
        "$1" -v "$2" -f "$work/text.txt" -o "$3"
    fi
}

status=0
printf '%-18s %s\n' voice result
for v in "$@"; do
    say "$ref" "$v" "$work/ref.wav"
    say "$new" "$v" "$work/new.wav"
    if cmp -s "$work/ref.wav" "$work/new.wav"; then
        printf '%-18s %s\n' "$v" identical
        continue
    fi
    if [ "$(stat -c %s "$work/ref.wav")" != "$(stat -c %s "$work/new.wav")" ]; then
        printf '%-18s %s\n' "$v" "lengths differ"
        status=1
        continue
    fi
    # The difference signal's extremes, in steps of 1/32768.
    steps=$(sox -m -v 1 "$work/ref.wav" -v -1 "$work/new.wav" -n stat 2>&1 |
        awk '/^Maximum amplitude/ { hi = $3 } /^Minimum amplitude/ { lo = -$3 }
             END { m = hi > lo ? hi : lo; printf "%.0f", m * 32768 }')
    differing=$(cmp -l "$work/ref.wav" "$work/new.wav" | awk '{ print int(($1 - 45) / 2) }' | uniq | wc -l)
    printf '%-18s %s\n' "$v" "largest difference $steps step(s), $differing sample(s) differ"
    [ "$steps" -le 1 ] || status=1
done
exit $status
