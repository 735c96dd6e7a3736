#!/usr/bin/env bash
# The Debian package as a distribution would ship it: cpack builds it, lintian
# finds no error and no warning (it carries no overrides),
# appstreamcli validates its metadata, man renders both manual pages without
# a warning, the changelog names the package's version and the day of the
# release; then the package is installed, the installed editor saves a
# standard window of the user's and lists it (under Xvfb), and removing the
# package leaves none of its files behind.
# Needs root for the installation; exits 77 (skipped) without it.
# Usage: package_e2e.sh BUILD_DIR SOURCE_DIR RELEASE_DATE
set -euo pipefail
build=$1
source=$2
release_date=$3
if [ "$(id -u)" -ne 0 ]; then
  echo "package_e2e: needs root to install the package; skipped"
  exit 77
fi
work=$(mktemp -d)
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then
    apt-get purge -y -qq -o DPkg::Lock::Timeout=600 fensterdaten >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# An installed fensterdaten (from elsewhere) would be replaced and removed.
if dpkg-query -W -f='${Status}' fensterdaten 2>/dev/null | grep -q 'install ok installed'; then
  echo "FAIL: fensterdaten is installed already; remove it before this test" >&2
  exit 1
fi

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/package/*.deb | head -n 1)
version=$(dpkg-deb -f "$deb" Version)

# lintian: nothing but information.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
grep -E '^[EW]: ' "$work/lintian.log" >&2 && fail "lintian: errors or warnings above"
echo "lintian says:"; cat "$work/lintian.log"
grep -q 'overrides' <<<"$(dpkg-deb -c "$deb")" && fail "the package carries lintian overrides"

# The package's fields and files.
for field in Depends Recommends; do
  echo "$field: $(dpkg-deb -f "$deb" "$field")"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for p in fonts-liberation2 qt6-translations-l10n xdg-utils; do
  grep -qw "$p" <<<"$recommends" || fail "the package does not recommend $p"
done
grep -q 'libqt6widgets6' <<<"$(dpkg-deb -f "$deb" Depends)" || fail "the package's dependencies lack Qt's widgets"
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
doc=$work/tree/usr/share/doc/fensterdaten
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is no machine-readable (DEP-5) file"
zcat "$doc/changelog.gz" >"$work/changelog" || fail "no changelog.gz"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
  || fail "the changelog's top entry is not version $version"
[ "$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)" = "$release_date" ] \
  || fail "the changelog's top entry is not of $release_date"

# AppStream, offline.
metainfo=$(ls "$work"/tree/usr/share/metainfo/*.metainfo.xml 2>/dev/null | head -n 1)
if [ -z "$metainfo" ]; then
  fail "no AppStream metainfo in the package"
else
  appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"
  grep -q '<screenshot' "$metainfo" || fail "the AppStream metadata has no screenshot"
  grep -q "<release version=\"$version\" date=\"$release_date\"" "$metainfo" \
    || fail "the AppStream metadata does not name release $version of $release_date"
fi

# Both manual pages render without a warning, and say what --help says.
for page in fensterdaten fensterdaten-cli; do
  file=$work/tree/usr/share/man/man1/$page.1.gz
  if [ ! -s "$file" ]; then
    fail "no manual page $page(1)"
    continue
  fi
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" >"$work/$page.txt" 2>"$work/$page.warnings" \
    || fail "man -l $page.1.gz"
  [ -s "$work/$page.warnings" ] && { cat "$work/$page.warnings" >&2; fail "man reports warnings for $page(1)"; }
  grep -q '^NAME' "$work/$page.txt" || fail "$page(1) has no NAME section"
done
# Every option of the editor's --help and every command of the tool's is
# on its page.
"$build/src/app/fensterdaten" --help >"$work/editor-help.txt" || fail "fensterdaten --help"
for option in -FILE: -OUTFILE: -MASSSTAB: readonly --version; do
  grep -qF -- "$option" "$work/editor-help.txt" || fail "fensterdaten --help lacks $option"
  grep -qF -- "$option" "$work/fensterdaten.txt" || fail "fensterdaten(1) lacks $option"
done
for command in normalize render layout trace; do
  grep -qE "^ +$command " "$work/fensterdaten-cli.txt" || fail "fensterdaten-cli(1) lacks the command $command"
done

# Installed: the desktop's caches know the document type, the installed
# editor saves and lists a standard window of the user's.
apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "$deb" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log" >&2; fail "apt-get install the package"; }
installed=1
dpkg-query -W -f='${Status}' fensterdaten | grep -q 'install ok installed' || fail "the package is not installed"
grep -q 'application/x-fensterdaten' /usr/share/mime/globs2 || fail "the MIME type is not registered after installing"
[ "$(/usr/bin/fensterdaten --version)" = "fensterdaten $version" ] || fail "fensterdaten --version"
"$source/tests/editor/e2e/desktop_session.sh" /usr/bin/python3 "$source/tests/install/package_standard_window_e2e.py" \
  /usr/bin/fensterdaten "$source/tests/editor/e2e" || fail "the installed editor's standard window"

# Removed: none of the package's files stays, nor its folders.
files=$(dpkg -L fensterdaten)
apt-get purge -y -qq -o DPkg::Lock::Timeout=600 fensterdaten >"$work/purge.log" 2>&1 \
  || { cat "$work/purge.log" >&2; fail "apt-get purge fensterdaten"; }
installed=0
while IFS= read -r f; do
  if [ -d "$f" ]; then
    # Shared folders such as /usr/share/man/man1 stay; the package's own go.
    case "$f" in *fensterdaten*) fail "left behind: $f/" ;; esac
  elif [ -e "$f" ] || [ -L "$f" ]; then
    fail "left behind: $f"
  fi
done <<<"$files"
grep -q 'application/x-fensterdaten' /usr/share/mime/globs2 && fail "the MIME type stays registered after removal"
dpkg-query -W -f='${Status}' fensterdaten 2>/dev/null | grep -q 'installed' && fail "the package is still installed"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package_e2e: all checks passed"
