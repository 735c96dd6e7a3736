#!/usr/bin/env bash
# fensterdaten-cli serve beside one process per window, in one run on the
# same machine load: the CPU time (user + system) per typical window (every
# example in turn, PNG at 5 mm per pixel) over 1,000 requests to one service
# against separate `render` calls; and the service's peak resident memory
# after 10,000 requests against after 100. Prints each figure and the ratios:
#   bench/serve.sh [build-folder] [requests] [separate-calls]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${FENSTER_BUILD_DIR:-$root/build}}
requests=${2:-1000}
separate=${3:-200}
cli=$build/src/app/fensterdaten-cli
[ -x "$cli" ] || { echo "build fensterdaten-cli first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
mapfile -t examples < <(ls "$root"/examples/*.Fnt)

requests_file() { # count: that many requests, the examples in turn
    local n=$1 i
    for ((i = 0; i < n; ++i)); do
        printf '{"id":%d,"input":"%s","output":"%s/out/%d.png","scale":5}\n' \
            "$i" "${examples[i % ${#examples[@]}]}" "$work" "$((i % 50))"
    done
}
mkdir -p "$work/out"
requests_file "$requests" >"$work/requests"
requests_file 100 >"$work/requests100"
requests_file 10000 >"$work/requests10000"

# One warm-up: the first start pays for the disk and font caches.
"$cli" serve <"$work/requests100" >/dev/null

/usr/bin/time -f '%U %S %M' -o "$work/serve.time" "$cli" serve <"$work/requests" >"$work/answers"
grep -c '"ok":true' "$work/answers" | grep -qx "$requests" || { echo "not every request was drawn" >&2; exit 1; }

cat >"$work/separate.sh" <<SCRIPT
for ((i = 0; i < $separate; ++i)); do
    examples=(${examples[*]})
    "$cli" render "\${examples[i % \${#examples[@]}]}" -o "$work/out/separate.png" --scale 5 || exit 1
done
SCRIPT
/usr/bin/time -f '%U %S %M' -o "$work/separate.time" bash "$work/separate.sh"

for count in 100 10000; do
    /usr/bin/time -f '%U %S %M' -o "$work/rss$count.time" "$cli" serve <"$work/requests$count" >"$work/answers$count"
    grep -c '"ok":true' "$work/answers$count" | grep -qx "$count" || { echo "not every request was drawn" >&2; exit 1; }
done

read -r su ss _ <"$work/serve.time"
read -r pu ps _ <"$work/separate.time"
read -r _ _ rss100 <"$work/rss100.time"
read -r _ _ rss10000 <"$work/rss10000.time"
awk -v su="$su" -v ss="$ss" -v n="$requests" -v pu="$pu" -v ps="$ps" -v m="$separate" \
    -v r1="$rss100" -v r2="$rss10000" 'BEGIN {
    serve = (su + ss) * 1000 / n
    alone = (pu + ps) * 1000 / m
    printf "serve              %8.2f ms CPU per window (%d requests in one process)\n", serve, n
    printf "one process each   %8.2f ms CPU per window (%d separate render calls)\n", alone, m
    printf "ratio              %8.3f\n", serve / alone
    printf "peak RSS after 100    %8d KiB\n", r1
    printf "peak RSS after 10000  %8d KiB\n", r2
    printf "ratio              %8.3f\n", r2 / r1
}'
