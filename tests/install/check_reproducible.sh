#!/bin/sh
# Builds the packages of the last commit twice, from two clean clones in
# folders of different names and lengths, the second at another umask, time
# zone and locale, at another time, with files checked out at another time,
# and checks that the programs and the packages are the same bytes.
# Usage: check_reproducible.sh [JOBS]
set -eu
cd "$(dirname "$0")/../.."
jobs=${1:-$(nproc)}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/ruvo-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
commit=$(git rev-parse HEAD)
built="build/release/cli/ruvo-count build/release/app/ruvo"

build() {
    git clone -q --no-local . "$1"
    git -C "$1" checkout -q "$commit"
    make -C "$1" package JOBS="$jobs" >"$1.log" 2>&1 || { cat "$1.log"; fail "the build in $1 failed"; }
}
build "$work/a"
sleep 1
(umask 002 && TZ=Asia/Tokyo LC_ALL=C.UTF-8 build "$work/second-clone")

for file in $built; do
    cmp "$work/a/$file" "$work/second-clone/$file" || fail "$file differs between the two builds"
done
for deb in "$work"/a/build/release/*.deb; do
    name=$(basename "$deb")
    cmp "$deb" "$work/second-clone/build/release/$name" || fail "$name differs between the two builds"
done
echo "two builds of $commit are the same: $built $(cd "$work/a/build/release" && echo *.deb)"
