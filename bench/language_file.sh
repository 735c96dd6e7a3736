#!/usr/bin/env bash
# The editor's start to its first frame with a 4 MB language file beside the
# same start with the language file the program keeps for itself (the
# build ships none: the first start makes "default.lng" and fills it with
# the few hundred texts of its forms). Both run from copies of the
# executable in their own folders, alternately, so that both see the same
# machine load; every start translates every form and writes its language
# file once at the end. Prints the median of each and their ratio:
#   bench/language_file.sh [build-folder] [runs] [megabytes]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${FENSTER_BUILD_DIR:-$root/build}}
runs=${2:-15}
megabytes=${3:-4}
editor=$build/src/app/fensterdaten
[ -x "$editor" ] || { echo "build fensterdaten first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
export FENSTER_CONFIG_DIR=$work/config
# The language is the system's: one name for both folders.
export LANG=de_DE.UTF-8 LC_ALL=

# Each folder is a program folder of its own (it holds the symbol pictures),
# so it is also where the run collects its language file and log.
for kind in shipped large; do
    mkdir -p "$work/$kind"
    cp "$editor" "$work/$kind/"
    cp "$root"/data/symbols/*.BMP "$work/$kind/"
done
# Lines as a translator's file has them: a German text and its translation.
awk -v bytes=$((megabytes * 1024 * 1024)) 'BEGIN {
    n = 0
    for (i = 1; n < bytes; ++i) {
        line = sprintf("Eintrag %06d der Oberflaeche mit Text~Entry %06d of the interface with text\r\n", i, i)
        printf "%s", line
        n += length(line)
    }
}' >"$work/large/0407.lng"

elapsed_us() { # command...: the time to the first-paint line, which ends the process
    local start end
    start=$(date +%s%N)
    FENSTER_FIRST_PAINT=quit "$@" >/dev/null 2>"$work/err"
    end=$(date +%s%N)
    grep -q '^first paint$' "$work/err" || { echo "no first paint from $1" >&2; cat "$work/err" >&2; exit 1; }
    echo $(((end - start) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One warm-up run each: the first start pays for the disk and font caches,
# and the shipped folder's first start makes its language file.
elapsed_us "$work/shipped/fensterdaten" >/dev/null
elapsed_us "$work/large/fensterdaten" >/dev/null
for _ in $(seq "$runs"); do
    elapsed_us "$work/large/fensterdaten" >>"$work/large.times"
    elapsed_us "$work/shipped/fensterdaten" >>"$work/shipped.times"
done
large=$(median <"$work/large.times")
shipped=$(median <"$work/shipped.times")
lines_large=$(wc -l <"$work/large/0407.lng")
size_large=$(stat -c %s "$work/large/0407.lng")
lines_shipped=$(cat "$work/shipped"/*.lng | wc -l)
awk -v l="$large" -v s="$shipped" -v n="$runs" -v sl="$size_large" -v ll="$lines_large" -v ls="$lines_shipped" 'BEGIN {
    printf "large file   %8.1f ms to the first frame (median of %d; %.1f MB, %d lines)\n", l / 1000, n, sl / 1048576, ll
    printf "own file     %8.1f ms (median of %d; %d lines)\n", s / 1000, n, ls
    printf "ratio        %8.2f\n", l / s
}'
