#!/bin/sh
# Installs the build into a scratch DESTDIR as a packager would and checks
# that exactly the programs, their manual pages, the completions, the
# desktop entry and the icons land where the system looks for them.
# Usage: check_install.sh CMAKE BUILD_DIR VERSION
set -eu

cmake=$1
build_dir=$2
version=$3

dest=$(mktemp -d "${TMPDIR:-/tmp}/ruvo-install.XXXXXX")
trap 'rm -rf "$dest"' EXIT INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR=$dest "$cmake" --install "$build_dir" --prefix /usr >/dev/null ||
    fail "cmake --install failed"

sizes="16 32 48 64 128"

# Anything else here (a static library, a test, the bench) would be a leak
# into the user's system.
expected=$(
    {
        echo usr/bin/ruvo
        echo usr/bin/ruvo-count
        echo usr/share/man/man1/ruvo.1
        echo usr/share/man/man1/ruvo-count.1
        echo usr/share/bash-completion/completions/ruvo-count
        echo usr/share/zsh/site-functions/_ruvo-count
        echo usr/share/fish/vendor_completions.d/ruvo-count.fish
        echo usr/share/applications/ruvo.desktop
        for n in $sizes; do echo "usr/share/icons/hicolor/${n}x${n}/apps/ruvo.png"; done
    } | LC_ALL=C sort
)
actual=$(cd "$dest" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] ||
    fail "installed files differ:
--- expected
$expected
--- installed
$actual"

for program in ruvo ruvo-count; do
    [ -x "$dest/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
done

# Install rewrites the run path; the installed copy has to start on its own.
out=$("$dest/usr/bin/ruvo-count" --version) || fail "installed ruvo-count --version failed"
[ "$out" = "ruvo-count $version" ] || fail "installed ruvo-count --version printed '$out'"

# Width and height are the big-endian words after the signature and the
# IHDR chunk header.
png_size() {
    od -An -tu1 -N24 "$1" | tr -s ' \n' ' ' | awk '{
        if ($1 != 137 || $2 != 80 || $3 != 78 || $4 != 71 ||
            $13 != 73 || $14 != 72 || $15 != 68 || $16 != 82) { print "not-a-png"; exit }
        printf "%dx%d\n", (($17 * 256 + $18) * 256 + $19) * 256 + $20,
                          (($21 * 256 + $22) * 256 + $23) * 256 + $24
    }'
}
for n in $sizes; do
    icon=usr/share/icons/hicolor/${n}x${n}/apps/ruvo.png
    got=$(png_size "$dest/$icon")
    [ "$got" = "${n}x${n}" ] || fail "$icon is $got, not ${n}x${n}"
done

entry=$dest/usr/share/applications/ruvo.desktop
grep -qx 'Exec=ruvo' "$entry" || fail "ruvo.desktop does not start ruvo"
grep -qx 'Icon=ruvo' "$entry" || fail "ruvo.desktop does not name the ruvo icon"
if command -v desktop-file-validate >/dev/null 2>&1; then
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    # It exits 0 on hints and warnings, which are still worth fixing.
    [ -z "$report" ] || fail "desktop-file-validate: $report"
else
    echo "note: desktop-file-validate not installed (scripts/setup installs it); entry not validated"
fi

echo "installed tree is complete"
