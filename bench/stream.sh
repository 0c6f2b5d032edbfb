#!/bin/sh
# What streaming costs in tralmek-say, run by hand (never in CI): peak
# resident memory of a WAV file written from the Croatian peer text once,
# eight times over, and from a text of 100 000 words (the peer text repeated),
# and the time from start to the first audio byte (the byte after the 44-byte
# header) on standard output for the 100 000-word text, with the CPU time
# spent by then. Limits: 30 MB of memory whatever the length, 50 ms to the
# first audio byte.
# Then texts with no clause break at all: 400 KiB of the peer text's words
# without punctuation or line breaks (also read as Slovenian, whose clauses
# take marks from the clauses after them), 20 000 digits, and 10 000 emoji
# read with emoji reading on. Limits: peak memory within 5 MB of the peer
# text's (1x), 100 ms to the first audio byte.
#
# usage: bench/stream.sh [-b BIN_DIR] [-t TEXT] [-w WORDS] [VOICE...]
#   defaults: build/bin, bench/peer-text-hr.txt, 100000 words, gorjan rovek
set -eu

here=$(cd "$(dirname "$0")" && pwd)
bin="$here/../build/bin"
text="$here/peer-text-hr.txt"
words=100000
while getopts b:t:w: opt; do
    case $opt in
        b) bin=$OPTARG ;;
        t) text=$OPTARG ;;
        w) words=$OPTARG ;;
        *) sed -n '/^# usage:/,/^#   defaults:/p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
voices=${*:-gorjan rovek}
say="$bin/tralmek-say"

[ -x "$say" ] || { echo "stream.sh: $say is not built" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "stream.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
command -v python3 >/dev/null 2>&1 || { echo "stream.sh: python3 is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tralmek-stream.XXXXXX")
trap 'rm -rf "$work"' EXIT
grep -v '^#' "$text" >"$work/1x.txt"
: >"$work/8x.txt"
for _ in 1 2 3 4 5 6 7 8; do cat "$work/1x.txt" >>"$work/8x.txt"; done
# Whole copies of the text, then its first words up to the count.
python3 - "$work/1x.txt" "$words" >"$work/long.txt" <<'EOF'
import sys
words = open(sys.argv[1], encoding="utf-8").read().split()
want = int(sys.argv[2])
out = []
while len(out) < want:
    out.extend(words[: want - len(out)])
# Lines of about a dozen words keep the clauses of the original text.
for i in range(0, len(out), 12):
    print(" ".join(out[i : i + 12]))
EOF

# The texts without a clause break; emoji reading is on in a settings file of
# their own.
python3 - "$work/1x.txt" "$work" <<'EOF'
import random, sys
words = [w.strip(".,;:!?\"'()[]…–—-«»„“”") for w in open(sys.argv[1], encoding="utf-8").read().split()]
words = [w for w in words if w and not any(c.isdigit() for c in w)]
out, size, i = [], 0, 0
while size < 400 * 1024:
    out.append(words[i % len(words)])
    size += len(out[-1].encode()) + 1
    i += 1
open(sys.argv[2] + "/nobreak.txt", "w", encoding="utf-8").write(" ".join(out))
random.seed(45)
open(sys.argv[2] + "/digits.txt", "w").write("".join(random.choice("0123456789") for _ in range(20000)))
faces = "\U0001F600\U0001F642\U0001F44D\U0001F389\u2764\U0001F436\U0001F31E\U0001F355"
open(sys.argv[2] + "/emoji.txt", "w", encoding="utf-8").write("".join(faces[i % len(faces)] for i in range(10000)))
EOF
mkdir -p "$work/config/Tralmek"
printf '{ "speech": { "emoji": true } }\n' >"$work/config/Tralmek/settings.json"

# say_args TEXT: the text's file and, for the emoji, the settings that read them.
say_args() {
    case $1 in
        emoji) echo "--user-config -f $work/emoji.txt" ;;
        nobreak-sl) echo "-l sl -f $work/nobreak.txt" ;;
        *) echo "-f $work/$1.txt" ;;
    esac
}

# peak VOICE TEXT: "peak_MB audio_seconds wall_seconds" of one WAV file written.
peak() {
    rm -f "$work/out.wav"
    XDG_CONFIG_HOME="$work/config" /usr/bin/time -v -o "$work/time" "$say" -v "$1" $(say_args "$2") -o "$work/out.wav"
    rss=$(awk -F: '/Maximum resident set size/ { print $2 + 0 }' "$work/time")
    wall=$(awk '/Elapsed \(wall clock\)/ { print $NF }' "$work/time")
    size=$(stat -c %s "$work/out.wav")
    byte_rate=$(od -An -tu4 -j28 -N4 "$work/out.wav" | tr -d ' ')
    rm -f "$work/out.wav"
    awk -v kb="$rss" -v size="$size" -v br="$byte_rate" -v wall="$wall" \
        'BEGIN { printf "%.1f %.0f %s\n", kb / 1024, (size - 44) / br, wall }'
}

# first_byte VOICE TEXT: "wall_ms cpu_ms" from start to the first audio byte
# on a pipe; the tool is stopped then. The CPU time (of all its threads, from
# the scheduler's count) says what the start costs on a busy machine, where
# the wall time also holds the waits for a processor.
first_byte() {
    XDG_CONFIG_HOME="$work/config" python3 - "$say" "$1" $(say_args "$2") <<'EOF'
import glob, subprocess, sys, time
say, voice, args = sys.argv[1], sys.argv[2], sys.argv[3:]
start = time.perf_counter()
p = subprocess.Popen([say, "-v", voice] + args + ["-o", "-"], stdout=subprocess.PIPE)
got = b""
while len(got) < 45:
    chunk = p.stdout.read(45 - len(got))
    if not chunk:
        break
    got += chunk
elapsed = (time.perf_counter() - start) * 1000
cpu_ns = 0
for stat in glob.glob("/proc/%d/task/*/schedstat" % p.pid):
    try:
        cpu_ns += int(open(stat).read().split()[0])
    except (OSError, ValueError, IndexError):
        pass
p.kill()
p.wait()
print("%.1f %.1f" % (elapsed, cpu_ns / 1e6) if len(got) == 45 else "none none")
EOF
}

echo "texts: $(wc -w <"$work/1x.txt") words, $(wc -w <"$work/8x.txt") words, $(wc -w <"$work/long.txt") words;"
echo "no clause break: $(wc -c <"$work/nobreak.txt") bytes of words, 20 000 digits, 10 000 emoji"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-8s %-10s %9s %10s %10s\n' voice text peak_MB audio_s wall
status=0
for v in $voices; do
    base=
    for t in 1x 8x long nobreak nobreak-sl digits emoji; do
        set -- $(peak "$v" "$t")
        printf '%-8s %-10s %9s %10s %10s\n' "$v" "$t" "$1" "$2" "$3"
        [ -n "$base" ] || base=$1
        awk -v mb="$1" 'BEGIN { exit !(mb >= 30) }' && { echo "  over 30 MB" >&2; status=1; }
        case $t in nobreak | nobreak-sl | digits | emoji)
            awk -v mb="$1" -v base="$base" 'BEGIN { exit !(mb > base + 5) }' &&
                { echo "  more than 5 MB over the peer text's $base MB" >&2; status=1; } ;;
        esac
    done
done

# first_audio VOICE TEXT LIMIT_MS: five runs, their median against the limit.
first_audio() {
    : >"$work/ms"
    for _ in 1 2 3 4 5; do first_byte "$1" "$2" >>"$work/ms"; done
    for field in 1 2; do
        cut -d' ' -f$field "$work/ms" | sort -n | awk -v v="$1 $2" -v what=$field '
            { r[NR] = $1; all = all " " $1 }
            END { printf "%-18s %-4s median %s ms (runs:%s)\n", what == 1 ? v : "", what == 1 ? "wall" : "CPU",
                  r[(NR + 1) / 2], all }'
    done
    median=$(cut -d' ' -f1 "$work/ms" | sort -n | sed -n 3p)
    if awk -v ms="$median" -v limit="$3" 'BEGIN { exit !(ms == "none" || ms >= limit) }'; then
        echo "  $3 ms or more" >&2
        status=1
    fi
}

echo
echo "time to the first audio byte on standard output (ms), $(wc -w <"$work/long.txt") words"
echo "(long) and the texts with no clause break"
for v in $voices; do
    first_audio "$v" long 50
    for t in nobreak nobreak-sl digits emoji; do first_audio "$v" "$t" 100; done
done
exit $status
