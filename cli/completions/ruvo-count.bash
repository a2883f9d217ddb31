# bash completion for ruvo-count
_ruvo_count()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    # bash splits --sort=total at the '=' (COMP_WORDBREAKS).
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD-1]}
        cur=
    elif [[ $prev == = && $COMP_CWORD -ge 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD-2]}
    fi
    case $prev in
        --format)
            mapfile -t COMPREPLY < <(compgen -W 'csv xls txt json tsv' -- "$cur")
            return ;;
        --encoding)
            mapfile -t COMPREPLY < <(compgen -W 'cp932 utf-8' -- "$cur")
            return ;;
        --sort)
            mapfile -t COMPREPLY < <(compgen -W 'name source comment blank total ratio' -- "$cur")
            return ;;
        --rules)
            mapfile -t COMPREPLY < <(compgen -W 'standard compatible' -- "$cur")
            return ;;
        -j|--jobs|--exclude|--count-as)
            return ;;
        --exclude-dir|-C|--git-dir)
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            return ;;
        -o|--output|--files-from)
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return ;;
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '-o --output --format --plain --encoding --lf --name --summary --totals
            --sort --rules --exclude --exclude-dir --no-vcs --include-vcs --git --type --exclude-type --count-as --files-from -0 --null --diff -C --git-dir --explain --languages -j --jobs
            -h --help -V --version' -- "$cur")
        return
    fi
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -o filenames -F _ruvo_count ruvo-count
