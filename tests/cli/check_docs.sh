#!/bin/sh
# The manual pages render without a warning, and ruvo-count's page and
# every completion name each long option that --help names.
# Usage: check_docs.sh RUVO_COUNT MAN_PAGE COMPLETIONS_DIR [OTHER_PAGE...]
# Exits 77 (skipped) without groff.
set -eu

program=$1
page=$2
completions=$3
shift 3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

command -v groff >/dev/null 2>&1 || { echo "groff is not installed (scripts/setup installs it)"; exit 77; }
for each in "$page" "$@"; do
    warnings=$(groff -man -ww -z "$each" 2>&1) || fail "groff failed on $each: $warnings"
    [ -z "$warnings" ] || fail "groff warns on $each: $warnings"
done

options=$(LC_ALL=C "$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "--help names no long option"
for option in $options; do
    # roff writes each '-' of an option as '\-'.
    grep -q -- "$(printf '%s' "$option" | sed 's/-/\\\\-/g')" "$page" || fail "$page does not describe $option"
    for file in ruvo-count.bash _ruvo-count; do
        grep -q -- "$option" "$completions/$file" || fail "$file does not complete $option"
    done
    grep -q -- "-l ${option#--} " "$completions/ruvo-count.fish" || fail "ruvo-count.fish does not complete $option"
done

bash -n "$completions/ruvo-count.bash" || fail "ruvo-count.bash is not valid bash"
if command -v zsh >/dev/null 2>&1; then zsh -n "$completions/_ruvo-count" || fail "_ruvo-count is not valid zsh"; fi
if command -v fish >/dev/null 2>&1; then
    fish --no-execute "$completions/ruvo-count.fish" || fail "ruvo-count.fish is not valid fish"
fi
echo "manual page and completions cover every option"
