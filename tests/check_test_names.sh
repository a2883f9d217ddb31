#!/bin/sh
# Every test CTest lists is named by what it checks, the same in every
# build: no value GoogleTest printed for want of a name (bytes, pointers),
# no bare place in a table, and no name so long that a listing's line
# cannot show it. Given a second build folder of the same sources, checks
# that it lists the same names.
# Usage: check_test_names.sh CTEST BUILD_DIR [OTHER_BUILD_DIR]
set -eu

ctest=$1
build_dir=$2
other_dir=${3:-}
longest=150

listed() {
    "$ctest" --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p'
}
names=$(listed "$build_dir")
[ -n "$names" ] || { echo "FAIL: ctest lists no tests" >&2; exit 1; }
bad=$(echo "$names" | grep -E '#| |/[0-9]+$' || true)
long=$(echo "$names" | awk -v n="$longest" 'length($0) > n' || true)
twice=$(echo "$names" | LC_ALL=C sort | uniq -d)
[ -z "$bad$long$twice" ] || {
    [ -z "$bad" ] || printf 'FAIL: named by a value or a place in a table:\n%s\n' "$bad" >&2
    [ -z "$long" ] || printf 'FAIL: longer than %s characters:\n%s\n' "$longest" "$long" >&2
    [ -z "$twice" ] || printf 'FAIL: listed twice:\n%s\n' "$twice" >&2
    exit 1
}
if [ -n "$other_dir" ]; then
    others=$(listed "$other_dir")
    [ "$names" = "$others" ] || {
        echo "FAIL: $build_dir and $other_dir list other names:" >&2
        printf '%s\n' "$names" >"$build_dir/test-names"
        printf '%s\n' "$others" | diff "$build_dir/test-names" - >&2
        exit 1
    }
fi
echo "$(echo "$names" | wc -l) test names are plain${other_dir:+, the same in $other_dir}"
