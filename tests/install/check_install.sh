#!/bin/sh
# Installs the build into a scratch DESTDIR as a packager would and checks
# that exactly the programs, their manual pages, the completions, the
# licence, the desktop entry, its metainfo and the icons land where the
# system looks for them.
# Usage: check_install.sh CMAKE BUILD_DIR VERSION APPSTREAM_ID HOME_PAGE MAIL
set -eu

cmake=$1
build_dir=$2
version=$3
appstream_id=$4
home_page=$5
mail=$6

dest=$(mktemp -d "${TMPDIR:-/tmp}/ruvo-install.XXXXXX")
trap 'rm -rf "$dest"' EXIT INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR=$dest "$cmake" --install "$build_dir" --prefix /usr >/dev/null ||
    fail "cmake --install failed"

# Anything else here (a static library, a test, the bench) would be a leak
# into the user's system.
. "$(dirname "$0")/installed_files.sh"
sizes=$installed_sizes
expected=$(installed_files)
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
# %F: a file manager's "Open with" hands over the files it opens.
grep -qx 'Exec=ruvo %F' "$entry" || fail "ruvo.desktop does not start ruvo with the files"
grep -qx 'MimeType=text/x-csrc;text/x-chdr;text/x-c++src;text/x-c++hdr;text/x-java;text/html;' "$entry" ||
    fail "ruvo.desktop does not offer to open the source types"
grep -qx 'Icon=ruvo' "$entry" || fail "ruvo.desktop does not name the ruvo icon"
if command -v desktop-file-validate >/dev/null 2>&1; then
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
    # It exits 0 on hints and warnings, which are still worth fixing.
    [ -z "$report" ] || fail "desktop-file-validate: $report"
else
    echo "note: desktop-file-validate not installed (scripts/setup installs it); entry not validated"
fi

metainfo=$dest/usr/share/metainfo/$appstream_id.metainfo.xml
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo names no release $version"
# The about box's addresses, from the same build options.
grep -qF "<id>$appstream_id</id>" "$metainfo" || fail "metainfo's id is not $appstream_id"
grep -qF "<url type=\"homepage\">$home_page</url>" "$metainfo" || fail "metainfo's home page is not $home_page"
grep -qF "<update_contact>$mail</update_contact>" "$metainfo" || fail "metainfo's contact is not $mail"
grep -q '<launchable type="desktop-id">ruvo.desktop</launchable>' "$metainfo" ||
    fail "metainfo does not name the desktop entry"
if command -v appstreamcli >/dev/null 2>&1; then
    report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $report"
else
    echo "note: appstreamcli not installed (scripts/setup installs it); metainfo not validated"
fi
grep -q '<svg ' "$dest/usr/share/icons/hicolor/scalable/apps/ruvo.svg" || fail "ruvo.svg is no SVG"
for package in ruvo ruvo-count; do
    docs=$dest/usr/share/doc/$package
    cmp -s "$docs/copyright" "$(dirname "$0")/../../LICENSE" || fail "$package's copyright is not the LICENSE"
    gzip -dc "$docs/changelog.gz" | head -n 1 | grep -q "^ruvo ($version) " ||
        fail "$package's changelog.gz does not start with version $version"
    gzip -dc "$docs/changelog.gz" | grep -qF " -- The Ruvo developers <$mail>  " ||
        fail "$package's changelog.gz is not signed with $mail"
done

echo "installed tree is complete"
