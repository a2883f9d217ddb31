#!/bin/sh
# Installs the two packages with apt as a user would, checks that the
# installed programs start, and removes them again. Needs root (or sudo
# without a password) and leaves a system alone that already has either.
# Usage: check_apt_install.sh DIR VERSION
set -eu

dir=$(realpath "$1")
version=$2
arch=$(dpkg --print-architecture)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif sudo -n true 2>/dev/null; then
    as_root="sudo -n"
else
    echo "note: not root and no sudo: packages not installed"
    exit 0
fi
for package in ruvo ruvo-count; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        echo "note: $package is installed already: left as it is, packages not installed"
        exit 0
    fi
done

apt() {
    # shellcheck disable=SC2086
    $as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@" -y -q --no-install-recommends </dev/null >/dev/null
}
apt install "$dir/ruvo-count_${version}_${arch}.deb"
[ "$(/usr/bin/ruvo-count --version)" = "ruvo-count $version" ] || fail "installed ruvo-count does not start"
apt install "$dir/ruvo_${version}_${arch}.deb"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/ruvo --version)" = "ruvo $version" ] ||
    fail "installed ruvo does not start"
apt remove ruvo ruvo-count
for program in ruvo ruvo-count; do
    [ ! -e "/usr/bin/$program" ] || fail "/usr/bin/$program is left after the removal"
done
echo "packages install and remove"
