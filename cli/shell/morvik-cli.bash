# bash completion for morvik-cli: the commands first, then each command's options, the names of
# FORM and of the namespaces, and file names (and folders) whole, whatever characters they hold.

# The word being completed as the shell will read it: without the quote it opens or the
# backslashes that escape its characters, so that file names can be matched against it.
_morvik_cli_unquoted() {
    local word=$1
    case $word in
        \'*) word=${word#\'}; word=${word%\'} ;;
        \"*) word=${word#\"}; word=${word%\"} ;;
        *)
            local plain= i
            for ((i = 0; i < ${#word}; i++)); do
                if [[ ${word:i:1} == \\ ]]; then
                    i=$((i + 1))
                fi
                plain+=${word:i:1}
            done
            word=$plain
            ;;
    esac
    printf '%s' "$word"
}

# COMPREPLY from `compgen "$@"`, one name a line, so that blanks inside a name keep it whole; the
# shell then quotes each name it inserts.
_morvik_cli_names() {
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen "$@"))
}

_morvik_cli() {
    local cur prev command word
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    COMPREPLY=()
    # bash splits "--form=pl" into "--form", "=" and "pl": the value of a long option is completed
    # as after "--form pl".
    local option=$prev
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD >= 2)); then
        option=${COMP_WORDS[COMP_CWORD-2]}
    fi

    case $option in
        -f | --form)
            COMPREPLY=($(compgen -W '1 olecreate 2 define 3 struct 4 registry plain urn hex idl csharp' -- "$cur"))
            return ;;
        --namespace)
            COMPREPLY=($(compgen -W '@dns @url @oid @x500' -- "$cur"))
            return ;;
        --allow)
            _morvik_cli_names -f -- "$(_morvik_cli_unquoted "$cur")"
            return ;;
        -n | --count | --name | --template | --symbol | --external-name | -j | --threads)
            return ;;
    esac

    command=
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $word in
            new | read | find | inspect) command=$word; break ;;
        esac
    done

    local common='--crlf --lf --help --version'
    local options
    case $command in
        new) options="-n --count -f --form --time-ordered --namespace --name --md5 --upper --template --symbol --external-name $common" ;;
        read) options="-f --form --lines -q --quiet --as-dialog --upper --template --symbol --external-name $common" ;;
        find) options="--duplicates --conflicts --macros --allow --json -j --threads $common" ;;
        inspect) options="--json --no-header $common" ;;
        *) COMPREPLY=($(compgen -W 'new read find inspect --help --version' -- "$cur")); return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == read || $command == find ]]; then
        # read takes files; find files and folders: both are offered, folders to go into.
        _morvik_cli_names -f -- "$(_morvik_cli_unquoted "$cur")"
    fi
}
complete -F _morvik_cli morvik-cli
