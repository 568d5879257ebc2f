#!/usr/bin/env bash
# The bash completion as the shell drives it: COMP_WORDS and COMP_CWORD set as bash sets them for
# a command line, then COMPREPLY compared with the words the user must be offered, in a folder of
# files whose names hold blanks, quotes and other characters a shell treats apart.
#   completion_test.sh <morvik-cli.bash>
set -uo pipefail
completion=$(realpath "$1")
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir 'my folder' 'other'
touch 'my file.txt' "it's here.h" 'a$b&c;d.h' 'tab	in name.h' 'star*.h' 'my folder/inner.h'

failed=0
# expect "what the test shows" <the words offered, one a line> -- <the command line's words>;
# the last word is the one being completed.
expect() {
    local name=$1 wanted=()
    shift
    while [[ $1 != -- ]]; do wanted+=("$1"); shift; done
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _morvik_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort)
    local want
    want=$(printf '%s\n' "${wanted[@]}" | LC_ALL=C sort)
    if [[ $got != "$want" ]]; then
        echo "$name: offered"
        printf '  [%s]\n' "${COMPREPLY[@]}"
        echo "instead of"
        printf '  [%s]\n' "${wanted[@]}"
        failed=1
    fi
}

expect "commands first" new -- morvik-cli ne
expect "every command and the global options" --help --version find inspect new read -- morvik-cli ''
expect "forms after -f" plain -- morvik-cli new -f pl
expect "forms after --form" 1 -- morvik-cli read --form 1
expect "forms after --form=, as bash splits it" plain -- morvik-cli new --form = pl
expect "every form right after --form=" 1 olecreate 2 define 3 struct 4 registry plain urn hex idl csharp -- morvik-cli new --form =
expect "namespaces" @dns -- morvik-cli new --namespace @d
expect "a command's options" --lines -- morvik-cli read --li
expect "an option of find" --conflicts -- morvik-cli find --con
expect "the macros of find" --macros -- morvik-cli find --duplicates --ma
expect "the threads of find" --threads -- morvik-cli find --thr
expect "nothing for the number of threads" -- morvik-cli find -j ''
expect "a name with a blank, whole" 'my file.txt' 'my folder' -- morvik-cli read my
expect "a name with a blank, escaped" 'my file.txt' 'my folder' -- morvik-cli read 'my\ f'
expect "a name with a blank, in quotes" 'my file.txt' -- morvik-cli read '"my fi'
expect "a name with a quote" "it's here.h" -- morvik-cli read it
expect "a name with \$, & and ;" 'a$b&c;d.h' -- morvik-cli read a
expect "a name with a tab" 'tab	in name.h' -- morvik-cli read ta
expect "a name with a star" 'star*.h' -- morvik-cli read st
expect "folders for find" 'my folder' 'my file.txt' -- morvik-cli find my
expect "into a folder" 'my folder/inner.h' -- morvik-cli find 'my\ folder/'
expect "the file of --allow" 'other' -- morvik-cli find --allow ot
expect "no file names for inspect" -- morvik-cli inspect my
expect "no file names for new" -- morvik-cli new my

[[ $failed == 0 ]] || exit 1
echo "completion: every case offered what it should"
