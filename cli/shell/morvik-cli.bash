# bash completion for morvik-cli: its commands, each command's options, and the names of FORM
# and of the namespaces.
_morvik_cli() {
    local cur prev command word
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}

    case $prev in
        -f | --form)
            COMPREPLY=($(compgen -W '1 olecreate 2 define 3 struct 4 registry plain urn hex idl csharp' -- "$cur"))
            return ;;
        --namespace)
            COMPREPLY=($(compgen -W '@dns @url @oid @x500' -- "$cur"))
            return ;;
        --allow)
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
        -n | --count | --name | --template | --symbol | --external-name)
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
        find) options="--duplicates --conflicts --allow --json $common" ;;
        inspect) options="--json --no-header $common" ;;
        *) COMPREPLY=($(compgen -W 'new read find inspect --help --version' -- "$cur")); return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == read || $command == find ]]; then
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -F _morvik_cli morvik-cli
