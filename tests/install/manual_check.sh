#!/usr/bin/env bash
# The manual the build renders beside the editor: a PDF whose text holds
# the chapters of docs/Handbuch.md, a table of contents whose page numbers
# are the pages the chapters start on, a bookmark per chapter opening that
# page, and the pictures the build drew for it.
# Usage: manual_check.sh HANDBUCH_PDF HANDBUCH_MD
set -euo pipefail
pdf=$1
markdown=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -s "$pdf" ] || fail "$pdf missing or empty"
[ "$(head -c 5 "$pdf")" = "%PDF-" ] || fail "$pdf is no PDF"
qpdf --check "$pdf" >/dev/null || fail "qpdf finds the PDF damaged"
text=$(pdftotext -layout "$pdf" -)
for heading in "Fensterdaten – Handbuch" "Voreinstellungen F1 bis F12" "Freie Bemaßung" \
  "Dokumente und Begleitdateien" "Einsatz aus einem anderen Programm" "Die zehn Grundformen" \
  "Die Öffnungssymbole" "Beispiel: vom leeren Fenster zum gedruckten Blatt"; do
  grep -qF "$heading" <<<"$text" || fail "the manual lacks \"$heading\""
done
grep -qF '[Inhalt]' <<<"$text" && fail "the contents marker was not replaced"

# Chapters, bookmarks and contents agree: each "## " heading has a bookmark
# of its title that opens the page where the heading is printed, and the
# contents line names that page.
mapfile -t chapters < <(sed -n 's/^## //p' "$markdown")
qpdf --json --json-key=outlines --json-key=pages "$pdf" >"$pdf.json.tmp"
trap 'rm -f "$pdf.json.tmp"' EXIT
/usr/bin/python3 - "$pdf" "$pdf.json.tmp" "${chapters[@]}" <<'PY' || exit 1
import json, subprocess, sys
pdf, json_file, chapters = sys.argv[1], sys.argv[2], sys.argv[3:]
data = json.load(open(json_file))
pages = [p["object"] for p in data["pages"]]
outlines = data["outlines"]
titles = [o["title"] for o in outlines]
if titles != chapters:
    sys.exit("FAIL: the bookmarks %r are not the chapters %r" % (titles, chapters))
contents = subprocess.run(["pdftotext", "-f", "1", "-l", "2", "-layout", pdf, "-"],
                          capture_output=True, text=True, check=True).stdout
for outline in outlines:
    page = outline["destpageposfrom1"]
    if not 1 <= page <= len(pages):
        sys.exit("FAIL: the bookmark %r opens no page" % outline["title"])
    on_page = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), pdf, "-"],
                             capture_output=True, text=True, check=True).stdout
    if outline["title"] not in on_page.replace("\n", " "):
        sys.exit("FAIL: the bookmark %r opens page %d, which lacks the heading" % (outline["title"], page))
    line = "%s ... Seite %d" % (outline["title"], page)
    if line not in " ".join(contents.split()):
        sys.exit("FAIL: the contents lack %r" % line)
print("manual_check: %d chapters with bookmarks and contents" % len(outlines))
PY

# Every picture the manual names is in the PDF.
named=$(grep -o '!\[[^]]*\]([^)]*)' "$markdown" | wc -l)
images=$(pdfimages -list "$pdf" | tail -n +3 | wc -l)
[ "$images" -ge "$named" ] || fail "the PDF holds $images pictures, the manual names $named"
echo "manual_check: $pdf holds the manual with $images pictures"
