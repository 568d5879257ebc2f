#!/usr/bin/env bash
# morvik-cli's speed and memory on Linux, each beside its floor; prints figures and ratios and
# asserts nothing (not part of the test command).
#   generation: `new -n 10000000 -f registry` beside fetching the same random bytes alone, Python's
#               uuid.uuid4() and util-linux uuidgen
#   conversion: `read --lines` over 10,000,000 registry lines, -f registry and -f define, beside
#               `wc -l` over the same file
#   memory:     peak resident size for 10^6 and 10^7 GUIDs and lines
#   find:       `find` over the mingw-w64 headers and over a tree of 16 copies of them (about 1 GB),
#               every convention with names, beside ripgrep and `grep -rE` searching the
#               8-4-4-4-12 pattern alone, the three run in turn; and its peak memory beside the
#               largest file's size
#   find memory: peak resident size behind a slow first file (a FIFO that answers after 3 s, with
#               400 files of 5,000 GUIDs, two million occurrences, ahead of it), and over 200,000
#               empty files in 2,000 folders, beside grep -r
#   grouping:   `find --duplicates` and `--conflicts` of one GUID under 40,000 names beside listing
#               the same file, and `--conflicts` of one key under four kinds
# Each time is the best of RUNS runs (default 3), since other work on the machine only adds.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-3}

bash tools/install-deps.sh
# What only this script needs: Python, uuidgen and GNU time.
missing=()
for package in python3 uuid-runtime time ripgrep; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
fi
python=/usr/bin/python3

cmake --preset native >/dev/null
cmake --build --preset native --target morvik-cli random_floor >/dev/null
cli=build/native/cli/morvik-cli
floor=build/native/bench/random_floor
work=build/bench-cli
mkdir -p "$work"

# The best wall times of commands run in turn, RUNS rounds of one run each (A B C, A B C, ...), so
# that the machine's slow and fast spells fall on each of them alike. Each command is named by an
# array holding its words; prints one time per command, in the order given.
best_times_in_turn() {
    local -a best=()
    local run k t name
    for ((run = 0; run < RUNS; run++)); do
        k=0
        for name in "$@"; do
            declare -n words=$name
            t=$( { TIMEFORMAT=%R; time "${words[@]}" >/dev/null; } 2>&1 )
            unset -n words
            best[k]=$(awk -v a="$t" -v b="${best[k]:-}" 'BEGIN { print (b == "" || a < b) ? a : b }')
            k=$((k + 1))
        done
    done
    echo "${best[@]}"
}

# The best wall time, in seconds, of RUNS runs of a command with its output thrown away.
best_time() {
    local -a command=("$@")
    best_times_in_turn command
}

# awk does the arithmetic: calc EXPRESSION
calc() { awk "BEGIN { printf \"%.2f\", $1 }"; }

# One line of a table: what ran, its time in seconds, and AMOUNT (an awk expression) per second in
# UNIT.
rate_row() { printf '%-58s %8s s %14s %s\n' "$1" "$2" "$(calc "($3) / $2")" "$4"; }

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n1; }

# Runs a command whose exit status says what it found (1: a clash, or nothing), not a failure.
any_status() { "$@" || true; }

echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), best of $RUNS runs"

# Generation.
n=10000000
block=65536  # morvik-cli's block: 4096 GUIDs of 16 bytes
t_cli=$(best_time "$cli" new -n "$n" -f registry)
t_floor=$(best_time "$floor" $((16 * n)) "$block")
python_n=1000000
t_python=$(best_time "$python" -c '
import sys, uuid
write = sys.stdout.write
for _ in range('"$python_n"'):
    write(str(uuid.uuid4()) + "\n")
')
uuidgen_n=1000
t_uuidgen=$(best_time bash -c "for ((i = 0; i < $uuidgen_n; i++)); do uuidgen; done")

echo
echo "== generation"
rate_row "morvik-cli new -n $n -f registry" "$t_cli" "$n" GUIDs/s
rate_row "floor: $((16 * n)) random bytes in blocks of $block" "$t_floor" "$n" GUIDs/s
rate_row "python3 uuid.uuid4(), str(u), $python_n GUIDs" "$t_python" "$python_n" GUIDs/s
rate_row "uuidgen run $uuidgen_n times" "$t_uuidgen" "$uuidgen_n" GUIDs/s
echo "morvik-cli time / floor time:              $(calc "$t_cli / $t_floor") (goal: at most 1.15)"
echo "morvik-cli speed per GUID / Python's:      $(calc "($n / $t_cli) / ($python_n / $t_python)") (goal: at least 30)"
echo "morvik-cli speed per GUID / uuidgen's:     $(calc "($n / $t_cli) / ($uuidgen_n / $t_uuidgen)")"

# Conversion.
list="$work/registry-$n.txt"
if [[ ! -f "$list" || $(stat -c %s "$list") -ne $((39 * n)) ]]; then
    "$cli" new -n "$n" -f registry --lf >"$list"
fi
bytes=$(stat -c %s "$list")
cat "$list" >/dev/null  # in the page cache for every run alike
t_wc=$(best_time wc -l "$list")
t_registry=$(best_time "$cli" read --lines -f registry "$list")
t_define=$(best_time "$cli" read --lines -f define "$list")

echo
echo "== conversion of $n registry lines ($bytes bytes)"
rate_row "wc -l (the floor)" "$t_wc" "$bytes / 1e6" MB/s
rate_row "morvik-cli read --lines -f registry" "$t_registry" "$bytes / 1e6" MB/s
rate_row "morvik-cli read --lines -f define" "$t_define" "$bytes / 1e6" MB/s
echo "-f registry speed:                         $(calc "$bytes / 1e6 / $t_registry") MB/s (goal: at least 1000 MB/s)"
echo "-f define speed:                           $(calc "$bytes / 1e6 / $t_define") MB/s (goal: at least 500 MB/s)"
echo "-f registry time / wc -l time:             $(calc "$t_registry / $t_wc")"
echo "-f define time / wc -l time:               $(calc "$t_define / $t_wc")"

# Memory.
small_list="$work/registry-1000000.txt"
[[ -f "$small_list" ]] || head -n 1000000 "$list" >"$small_list"
echo
echo "== peak resident memory (kB)"
printf '%-44s %10s %10s\n' "" "10^6" "10^7"
printf '%-44s %10s %10s\n' \
    "new -f registry" "$(peak_kb "$cli" new -n 1000000)" "$(peak_kb "$cli" new -n 10000000)" \
    "new --time-ordered -f define" "$(peak_kb "$cli" new --time-ordered -f 2 -n 1000000)" \
    "$(peak_kb "$cli" new --time-ordered -f 2 -n 10000000)" \
    "read --lines -f define" "$(peak_kb "$cli" read --lines -f 2 "$small_list")" \
    "$(peak_kb "$cli" read --lines -f 2 "$list")" \
    "read (whole file as one text)" "$(peak_kb "$cli" read "$small_list")" \
    "$(peak_kb "$cli" read "$list")"

# Find.
headers=/usr/share/mingw-w64/include
pattern='[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}'
big_tree="$work/find-tree"
if [[ ! -d "$big_tree/16" ]]; then
    rm -rf "$big_tree"
    for ((copy = 1; copy <= 16; copy++)); do
        mkdir -p "$big_tree/$copy" && cp -r "$headers/." "$big_tree/$copy"
    done
fi
for tree in "$headers" "$big_tree"; do
    tree_bytes=$(du -sb "$tree" | cut -f1)
    tree_files=$(find "$tree" -type f | wc -l)
    find "$tree" -type f -exec cat {} + >/dev/null  # warm cache for every command alike
    find_run=("$cli" find "$tree")
    rg_run=(rg -o "$pattern" "$tree")
    grep_run=(grep -rEo "$pattern" "$tree")
    read -r t_find t_rg t_grep < <(best_times_in_turn find_run rg_run grep_run)
    echo
    echo "== find over $tree ($tree_files files, $tree_bytes bytes), warm cache"
    rate_row "morvik-cli find (every convention, named)" "$t_find" "$tree_bytes / 1e6" MB/s
    rate_row "rg -o PATTERN (the text pattern alone)" "$t_rg" "$tree_bytes / 1e6" MB/s
    rate_row "grep -rEo PATTERN (the text pattern alone)" "$t_grep" "$tree_bytes / 1e6" MB/s
    echo "find time / ripgrep time:                  $(calc "$t_find / $t_rg") (goal: at most 1.0)"
    echo "find time / grep time:                     $(calc "$t_find / $t_grep")"
    echo "peak resident memory of find (kB):         $(peak_kb "$cli" find "$tree")"
done
# One file of about 1 GB with no line break: memory stays what it is for a small file.
one_line="$work/one-line.txt"
if [[ ! -f "$one_line" ]]; then
    python3 -c '
import sys
chunk = ("x" * 4000 + " {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5} ").encode()
with open(sys.argv[1], "wb") as out:
    for _ in range(1 << 18):
        out.write(chunk)
' "$one_line"
fi
echo "peak resident memory of find over $(stat -c %s "$one_line") bytes in one line (kB): $(peak_kb "$cli" find "$one_line")"

# Memory behind a slow first file: the files after it finish first and wait for their turn.
slow_tree="$work/find-slow"
if [[ ! -f "$slow_tree/399.h" ]]; then
    rm -rf "$slow_tree" && mkdir -p "$slow_tree"
    python3 -c '
import sys
text = "".join("{%08X-00E5-4F60-8A09-00B1C2D3E4F5}\n" % k for k in range(5000))
for k in range(400):
    with open("%s/%03d.h" % (sys.argv[1], k), "w") as out:
        out.write(text)
' "$slow_tree"
fi
fifo="$work/slow-first.fifo"
rm -f "$fifo" && mkfifo "$fifo"
(sleep 3 && echo '{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}' >"$fifo") &
slow_kb=$(peak_kb "$cli" find "$fifo" "$slow_tree")
wait
rm -f "$fifo"
# Many small files: the walk's and the window's bookkeeping, not the files, decide the memory.
empty_tree="$work/find-empty"
if [[ ! -f "$empty_tree/1999/99" ]]; then
    rm -rf "$empty_tree"
    for ((folder = 0; folder < 2000; folder++)); do
        mkdir -p "$empty_tree/$folder" && (cd "$empty_tree/$folder" && touch $(seq 0 99))
    done
fi
echo
echo "== find's peak resident memory (kB)"
printf '%-64s %10s %s\n' \
    "a FIFO answering after 3 s, then 400 files of 5,000 GUIDs" "$slow_kb" "(goal: under 40960)" \
    "200,000 empty files in 2,000 folders" "$(peak_kb "$cli" find "$empty_tree")" \
    "(goal: under 16384)" \
    "grep -r over the same 200,000 files" "$(peak_kb grep -rEo "$pattern" "$empty_tree")" ""

# Grouping: one GUID under 40,000 names, one name with 40,000 GUIDs, beside listing them.
many_names="$work/many-names.h"
many_guids="$work/many-guids.h"
if [[ ! -f "$many_guids" ]]; then
    python3 -c '
import sys
values = "0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);\n"
with open(sys.argv[1], "w") as out:
    for k in range(40000):
        out.write("DEFINE_GUID(IID_W%d, 0x0a1b2c3d, %s" % (k, values))
with open(sys.argv[2], "w") as out:
    for k in range(40000):
        out.write("DEFINE_GUID(IID_X, 0x%08x, %s" % (k, values))
' "$many_names" "$many_guids"
fi
echo
echo "== grouping of 40,000 occurrences"
rate_row "find: one GUID under 40,000 names, listed" "$(best_time "$cli" find "$many_names")" 40000 occurrences/s
rate_row "find --duplicates: the same, grouped" "$(best_time any_status "$cli" find --duplicates "$many_names")" 40000 occurrences/s
rate_row "find: one name with 40,000 GUIDs, listed" "$(best_time "$cli" find "$many_guids")" 40000 occurrences/s
rate_row "find --conflicts: the same, grouped" "$(best_time any_status "$cli" find --conflicts "$many_guids")" 40000 occurrences/s
# One key under four kinds (IID_X, CLSID_X, LIBID_X, DIID_X): four groups of the name rule's.
many_kinds="$work/many-kinds.h"
if [[ ! -f "$many_kinds" ]]; then
    python3 -c '
import sys
values = "0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);\n"
with open(sys.argv[1], "w") as out:
    for k in range(40000):
        kind = ("IID", "CLSID", "LIBID", "DIID")[k % 4]
        out.write("DEFINE_GUID(%s_X, 0x%08x, %s" % (kind, k, values))
' "$many_kinds"
fi
rate_row "find --conflicts: one key, four kinds, 40,000 GUIDs" "$(best_time any_status "$cli" find --conflicts "$many_kinds")" 40000 occurrences/s
