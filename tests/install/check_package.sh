#!/bin/sh
# Checks the two Debian packages `make package` builds, without installing
# them: their control fields, that ruvo-count depends on nothing of Qt, a
# font or ICU, that each holds exactly its part of the installed tree under
# /usr, that the unpacked programs start, and that lintian finds no error or
# warning in either.
# Usage: check_package.sh DIR VERSION APPSTREAM_ID
#   DIR holds ruvo-count_VERSION_ARCH.deb and ruvo_VERSION_ARCH.deb.
set -eu

dir=$1
version=$2
appstream_id=$3
arch=$(dpkg --print-architecture)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The Depends field, one package name a line.
depended_on() {
    dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//'
}

. "$(dirname "$0")/installed_files.sh"
unpacked=$(mktemp -d "${TMPDIR:-/tmp}/ruvo-package.XXXXXX")
trap 'rm -rf "$unpacked"' EXIT INT TERM

for package in ruvo-count ruvo; do
    deb=$dir/${package}_${version}_${arch}.deb
    [ -f "$deb" ] || fail "no $deb"
    [ "$(dpkg-deb -f "$deb" Package)" = "$package" ] || fail "$deb: package name is not $package"
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb: version is not $version"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "$deb: wrong architecture"
    dpkg-deb -I "$deb" | grep -q '^  [A-Za-z]' || fail "$deb: no long description"
    expected=$(installed_files "$package")
    actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)
    [ "$actual" = "$expected" ] ||
        fail "$deb: files differ:
--- expected
$expected
--- packaged
$actual"
    dpkg-deb -c "$deb" | awk '{ print $2 }' | grep -qv '^root/root$' && fail "$deb: a file not owned by root"
    dpkg-deb -x "$deb" "$unpacked"
    report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
done

count_deb=$dir/ruvo-count_${version}_${arch}.deb
window_deb=$dir/ruvo_${version}_${arch}.deb
# shlibdeps found the libraries; the rest is what the window loads itself.
# ruvo-count carries its C++ runtime, so libstdc++6 is the window's only.
for needed in libc6 libgit2-1.5; do
    depended_on "$count_deb" | grep -qx "$needed" || fail "ruvo-count does not depend on $needed"
done
# A counting server installs ruvo-count alone: nothing of the desktop.
heavy=$(depended_on "$count_deb" | grep -E '^(libqt|qt6-|qml6?-|fonts-|libicu)' || true)
[ -z "$heavy" ] || fail "ruvo-count depends on $heavy"
for needed in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6network6 libqt6svg6 libgit2-1.5 \
    qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic; do
    depended_on "$window_deb" | grep -qx "$needed" || fail "ruvo does not depend on $needed"
done
dpkg-deb -f "$window_deb" Depends | grep -q "ruvo-count (= $version)" ||
    fail "ruvo does not depend on ruvo-count $version: $(dpkg-deb -f "$window_deb" Depends)"

out=$("$unpacked/usr/bin/ruvo-count" --version) || fail "unpacked ruvo-count --version failed"
[ "$out" = "ruvo-count $version" ] || fail "unpacked ruvo-count --version printed '$out'"
# Needs no display.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$unpacked/usr/bin/ruvo" --version) || fail "unpacked ruvo --version failed"
[ "$out" = "ruvo $version" ] || fail "unpacked ruvo --version printed '$out'"

echo "packages are complete"
