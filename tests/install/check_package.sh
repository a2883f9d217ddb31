#!/bin/sh
# Checks the Debian package `make package` builds, without installing it:
# its control fields, that it holds exactly the installed tree under /usr,
# that the unpacked programs start, and that lintian finds no error or
# warning in it.
# Usage: check_package.sh DEB VERSION
set -eu

deb=$1
version=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ "$(dpkg-deb -f "$deb" Package)" = ruvo ] || fail "package name is not ruvo"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
depends=$(dpkg-deb -f "$deb" Depends)
# shlibdeps found the libraries; the rest is what the window loads itself.
for needed in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6network6 libqt6svg6 libgit2-1.5 \
    qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic; do
    echo "$depends" | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "Depends lacks $needed: $depends"
done
dpkg-deb -I "$deb" | grep -q '^  [A-Za-z]' || fail "no long description"

. "$(dirname "$0")/installed_files.sh"
expected=$(installed_files)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] ||
    fail "package files differ:
--- expected
$expected
--- packaged
$actual"
dpkg-deb -c "$deb" | awk '{ print $2 }' | grep -qv '^root/root$' && fail "a file not owned by root"

unpacked=$(mktemp -d "${TMPDIR:-/tmp}/ruvo-package.XXXXXX")
trap 'rm -rf "$unpacked"' EXIT INT TERM
dpkg-deb -x "$deb" "$unpacked"
out=$("$unpacked/usr/bin/ruvo-count" --version) || fail "unpacked ruvo-count --version failed"
[ "$out" = "ruvo-count $version" ] || fail "unpacked ruvo-count --version printed '$out'"
# Needs no display.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$unpacked/usr/bin/ruvo" --version) || fail "unpacked ruvo --version failed"
[ "$out" = "ruvo $version" ] || fail "unpacked ruvo --version printed '$out'"

report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"

echo "package is complete"
