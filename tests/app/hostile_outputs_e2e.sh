#!/bin/bash
# Both programs against hostile outputs, from outside, under a 1 GB address
# space: every output bounded before it starts, no special file replaced,
# no input overwritten, every name taken as its bytes, any name length the
# file system takes, and a window without size refused at a constant scale.
# Usage: hostile_outputs_e2e.sh CLI EDITOR
set -u
CLI=$(realpath "$1")
EDITOR=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export QT_QPA_PLATFORM=offscreen LC_ALL=C FENSTER_CONFIG_DIR="$work/config"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run NAME EXPECTED_STATUS MESSAGE_PATTERN COMMAND...: runs the command under
# the 1 GB limit within 20 s; the status and a line of standard error must
# match.
run() {
    local name=$1 expected=$2 pattern=$3
    shift 3
    local start end status
    start=$(date +%s%N)
    (ulimit -v 1048576; timeout 20 "$@") >"$work/out" 2>"$work/err"
    status=$?
    end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    if [ "$status" -ne "$expected" ]; then
        fail "$name: status $status, expected $expected ($ms ms); stderr: $(head -c 600 "$work/err")"
    elif [ -n "$pattern" ] && ! grep -q -- "$pattern" "$work/err"; then
        fail "$name: no \"$pattern\" in: $(head -c 600 "$work/err")"
    else
        echo "ok: $name ($ms ms)"
    fi
    echo "$ms" >"$work/ms"
}

# The hostile descriptions and lists, generated here.
python3 - <<'PY'
# Height, width, rows; each row its height and field count, each field its
# width and options up to ";".
def window(rows, per_row, width, height, field):
    row = "%d,%d," % (height, per_row) + field * per_row
    return "%d,%d,%d," % (rows * height, per_row * width, rows) + row * rows
open("grid600.Fnt", "w").write(window(600, 600, 10, 10, "10,F;"))
open("grid300.Fnt", "w").write(window(300, 300, 10, 10, "10,F;"))
open("rund.Fnt", "w").write(window(20, 20, 100, 100, "100,T:3,F,v:2000000000,h:2000000000,g,p;"))
open("klein.Fnt", "w").write("1000,1000,1,1000,1,1000,F;")
open("symbole.Fnt", "w").write("1000,1000,1,1000,1,1000,F;")
open("symbole.fn2", "w").write("".join("B:VSG.BMP,%d,%d,10,1;\n" % (i % 1000, i % 900) for i in range(100000)))
open("masse.Fnt", "w").write("1000,1000,1,1000,1,1000,F;")
open("masse.fn3", "w").write("M:0,0,1000,1000,50,50;\n" * 100000)
open("riesig.Fnt", "w").write("2000000000,2000000000,1,2000000000,1,2000000000,F;")
open("null.Fnt", "w").write("0,0,1,0,1,0,F;")
PY
cp "$(dirname "$CLI")/VSG.BMP" .

# 1. Every output is bounded before it starts: status 2, a German message,
#    within a few seconds, under 1 GB.
for format in png bmp svg pdf; do
    run "600 x 600 fields as $format" 2 "möglich sind höchstens" "$CLI" render grid600.Fnt -o "out.$format"
    run "300 x 300 fields as $format" 2 "möglich sind höchstens" "$CLI" render grid300.Fnt -o "out.$format" --size 800x600
    run "100,000 symbols as $format" 2 "möglich sind höchstens" "$CLI" render symbole.Fnt -o "out.$format"
    run "100,000 dimension lines as $format" 2 "möglich sind höchstens" "$CLI" render masse.Fnt -o "out.$format"
    run "--size 16384x16384 as $format" 2 "möglich sind höchstens" "$CLI" render klein.Fnt -o "out.$format" --size 16384x16384
done
run "round fields with huge muntin counts as dxf" 2 "möglich sind höchstens" "$CLI" render rund.Fnt -o out.dxf
run "600 x 600 fields as dxf" 2 "möglich sind höchstens" "$CLI" render grid600.Fnt -o out.dxf
run "100,000 symbols as a sheet" 2 "möglich sind höchstens" "$CLI" render symbole.Fnt -o sheet.pdf --ratio 20
run "600 x 600 fields as a sheet" 2 "möglich sind höchstens" "$CLI" render grid600.Fnt -o sheet.svg --paper A3
run "layout of --size 16384x16384" 2 "möglich sind höchstens" "$CLI" layout klein.Fnt --size 16384x16384
run "layout of 100,000 dimension lines" 2 "möglich sind höchstens" "$CLI" layout masse.Fnt
# The trace keeps every canvas call, as an SVG picture does.
run "trace of 600 x 600 fields" 2 "möglich sind höchstens" "$CLI" trace grid600.Fnt
run "trace of 300 x 300 fields at --size 800x600" 2 "möglich sind höchstens" "$CLI" trace grid300.Fnt --size 800x600
run "trace of 100,000 symbols" 2 "möglich sind höchstens" "$CLI" trace symbole.Fnt
run "trace of 100,000 dimension lines" 2 "möglich sind höchstens" "$CLI" trace masse.Fnt
run "trace of round fields with huge muntin counts" 2 "möglich sind höchstens" "$CLI" trace rund.Fnt --scale 1
run "trace of a real window" 0 "" "$CLI" trace klein.Fnt
run "editor: 600 x 600 fields" 2 "möglich sind höchstens" "$EDITOR" -FILE:grid600.Fnt -OUTFILE:out.bmp -MASSSTAB:100
for f in out.png out.bmp out.svg out.pdf out.dxf sheet.pdf sheet.svg; do
    [ -e "$f" ] && fail "$f was written"
done
run "a real window still renders" 0 "" "$CLI" render klein.Fnt -o ok.svg

# 2. Special output targets are refused and left as they are.
mkfifo fifo.png
ln -s schleife2.png schleife.png
ln -s schleife.png schleife2.png
mkdir ordner.png
if [ "$(id -u)" = 0 ]; then mknod geraet.png c 1 3; else echo "skip: the device case needs root"; fi
for target in fifo.png schleife.png ordner.png geraet.png; do
    [ -e "$target" ] || [ -L "$target" ] || continue
    before=$(stat -c '%F %t:%T' "$target" 2>/dev/null || echo link)
    # A folder as OUT is where the CLI writes OUT/<name>.png.
    [ "$target" = ordner.png ] ||
        run "cli to $target" 2 "kann nicht erstellt werden" "$CLI" render klein.Fnt -o "$target" --format png
    run "editor to $target" 2 "kann nicht erstellt werden" "$EDITOR" -FILE:klein.Fnt "-OUTFILE:$target" -MASSSTAB:500
    after=$(stat -c '%F %t:%T' "$target" 2>/dev/null || echo link)
    [ "$before" = "$after" ] || fail "$target changed from $before to $after"
done
printf 'alt' >echt.png
ln -s echt.png verweis.png
run "cli through a link" 0 "" "$CLI" render klein.Fnt -o verweis.png
[ -L verweis.png ] || fail "the link was replaced"
[ "$(head -c 4 echt.png | od -An -c | tr -d ' ')" = "211PNG" ] || fail "the link's target holds no PNG"

# 3. The command-line tool never writes over one of its inputs.
cp klein.Fnt in.png
cp klein.Fnt doc.Fnt
printf 'M:0,0,1000,0,50,0;' >doc.fn3
printf '[Settings]\r\nBemassung=1\r\n' >doc.fn4
ln klein.Fnt hart.png
printf 'B:VSG.BMP,10,10,10,1;' >doc.fn2
for output in in.png hart.png doc.fn3 doc.fn4 VSG.BMP; do
    source=doc.Fnt
    [ "$output" = in.png ] && source=in.png
    [ "$output" = hart.png ] && source=klein.Fnt
    [ -e "$output" ] || continue
    sum=$(md5sum <"$output")
    run "render $source -o $output" 2 "nicht überschrieben" "$CLI" render "$source" -o "$output" --format png
    [ "$(md5sum <"$output")" = "$sum" ] || fail "$output was overwritten"
done

# 4 and 5. Names are bytes, in every locale, and long names work.
long=$(printf 'l%.0s' $(seq 1 251))
for locale in C C.UTF-8; do
    name=$(printf 'dok\326.Fnt')
    cp klein.Fnt "$name"
    out=$(printf '\326ut-%s.png' "$locale")
    run "cli with names that are no UTF-8 ($locale)" 0 "" env LC_ALL=$locale "$CLI" render "$name" -o "$out"
    [ -f "$out" ] || fail "\\326ut-$locale.png was not written under its own bytes: $(ls | od -c | head -3)"
    edout=$(printf 'ed\326-%s.bmp' "$locale")
    run "editor with names that are no UTF-8 ($locale)" 0 "" env LC_ALL=$locale "$EDITOR" "-FILE:$name" "-OUTFILE:$edout" -MASSSTAB:500
    [ -f "$edout" ] || fail "ed\\326-$locale.bmp was not written under its own bytes"
done
run "cli to a 255-byte name" 0 "" "$CLI" render klein.Fnt -o "$long.png"
[ -f "$long.png" ] || fail "the 255-byte name was not written"
run "editor to a 255-byte name" 0 "" "$EDITOR" -FILE:klein.Fnt "-OUTFILE:${long}.bmp" -MASSSTAB:500
[ -f "${long}.bmp" ] || fail "the editor's 255-byte name was not written"

# 6. A window that draws nothing is refused at a constant scale.
for format in png svg; do
    run "zero-size window --scale as $format" 2 "nothing to draw" "$CLI" render null.Fnt -o "null.$format" --scale 5
    [ -e "null.$format" ] && fail "null.$format was written"
done
run "zero-size window -MASSSTAB:" 2 "nichts zu zeichnen" "$EDITOR" -FILE:null.Fnt -OUTFILE:null.bmp -MASSSTAB:500
[ -e null.bmp ] && fail "null.bmp was written"

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "all passed"
