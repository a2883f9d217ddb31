# shellcheck shell=bash
# Sourced by the bench scripts: what more than one of them needs.

install_packages() {  # CALLER PACKAGE...: from Debian, as root or through sudo -n
    local caller=$1
    shift
    [ $# -gt 0 ] || return 0
    echo "$caller: installing $*" >&2
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo -n)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@" </dev/null >&2
}

# -type keeps regular files only; -xtype adds links to files, which
# ruvo-count follows when it walks a tree itself.
find_countable() {  # DIR -type|-xtype f FIND-ACTION...
    find "$1" "$2" "$3" \( -iname '*.c' -o -iname '*.pc' -o -iname '*.cpp' -o -iname '*.java' \
        -o -iname '*.h' -o -iname '*.html' -o -iname '*.htm' \) "${@:4}"
}

usage_of() {  # COMMAND: "peak-KB user-s system-s" of one run, its output dropped
    /usr/bin/time -v bash -c "$1" 2>&1 >/dev/null | awk -F': ' '
        /Maximum resident set size/ { kb = $2 }
        /User time \(seconds\)/ { user = $2 }
        /System time \(seconds\)/ { sys = $2 }
        END { print kb, user, sys }'
}

peak_kb() { usage_of "$1" | cut -d' ' -f1; }  # COMMAND

cpu_model() {
    awk -F': *' '/^(model name|Hardware|cpu model)/ { print $2; found = 1; exit } END { if (!found) print "unknown" }' /proc/cpuinfo
}

time_commands() {  # CSV RUNS NAMES COMMANDS: hyperfine over the two arrays named, one warm-up each
    local -n names_of=$3 commands_of=$4
    local args=() i
    for i in "${!names_of[@]}"; do args+=(-n "${names_of[$i]}" "${commands_of[$i]}"); done
    hyperfine --warmup 1 --runs "$2" --shell bash --style none --export-csv "$1" "${args[@]}" >/dev/null
}

# The host's speed may change by a third from one minute to the next, and
# a ratio of two medians taken minutes apart would measure that: this one
# times the two commands back to back, in turns, and takes the median of
# the ratios of each round.
paired_ratio() {  # ROUNDS COMMAND-A COMMAND-B: median of time(B) / time(A)
    local rounds=$1 a=$2 b=$3 r t0 t1 t2
    for ((r = 0; r < rounds; ++r)); do
        if ((r % 2 == 0)); then
            t0=$(date +%s%N); bash -c "$a" >/dev/null 2>&1; t1=$(date +%s%N); bash -c "$b" >/dev/null 2>&1; t2=$(date +%s%N)
            echo "$(( t1 - t0 )) $(( t2 - t1 ))"
        else
            t0=$(date +%s%N); bash -c "$b" >/dev/null 2>&1; t1=$(date +%s%N); bash -c "$a" >/dev/null 2>&1; t2=$(date +%s%N)
            echo "$(( t2 - t1 )) $(( t1 - t0 ))"
        fi
    done | awk '{ print $2 / $1 }' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

median_of() {  # CSV NAME: the median seconds hyperfine wrote for that name
    awk -F, -v name="$2" 'NR > 1 { n = $1; gsub(/"/, "", n); if (n == name) print $4 }' "$1"
}
