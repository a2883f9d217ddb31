#!/bin/sh
# README lists the languages exactly as `ruvo-count --languages` prints them.
# Usage: check_language_list.sh RUVO_COUNT README
set -eu
listed=$(sed -n '/^<!-- The list below is `LC_ALL=C ruvo-count --languages`/,/^```$/p' "$2" | sed '1,2d;$d')
printed=$(LC_ALL=C "$1" --languages)
[ "$listed" = "$printed" ] || {
    echo "FAIL: README's list of languages is not what ruvo-count --languages prints:" >&2
    printf '%s\n' "$printed" >&2
    exit 1
}
echo "README lists the languages of the table"
