"""morvik-cli find over a real header tree that no one here wrote (Debian's mingw-w64 headers, or
Wine's from libwine-dev), checked against independent counts:
  - its text occurrences are exactly the 8-4-4-4-12 runs that grep -P finds with the same
    boundaries (no letter, digit, "_" or "-" on either side);
  - every one-line DEFINE_GUID(NAME, eleven values) that grep finds is reported, at its line,
    with its name and the GUID its values say;
  - every one-line cpp_quote("DEFINE_GUID(NAME, eleven values)") of an IDL file is reported too,
    at its line, with its name and GUID: MIDL copies the string into the header as code;
  - where the tree has mingw-w64's ddk/punknown.h, --conflicts reports IUnknown with the right GUID
    and the wrong one that file has;
  - no conflict group pairs only an IID_ name with a CLSID_ name, or only an IDL library with a
    coclass (the kind of each IDL place read here from the declaration after its uuid).
    find_corpus_test.py HEADERS [EMULATOR ...] PROGRAM"""
import collections
import json
import os
import re
import subprocess
import sys

from morvik import TreeUnderTest, fail

tree = TreeUnderTest(sys.argv, "tools/install-deps.sh installs the header trees")
headers, cli, root = tree.path, tree.cli, tree.argument
text = cli.run("find", "--json", "--lf", root, check_status=0).stdout.decode("utf-8", "surrogateescape")
occurrences = [json.loads(line) for line in text.splitlines()]
relative = tree.relative


by_convention = collections.Counter(o["convention"] for o in occurrences)
named = sum(1 for o in occurrences if o["name"] is not None)

# 1. Text occurrences beside grep.
boundary_free = r"(?<![0-9A-Za-z_-])[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-" \
                r"[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}(?![0-9A-Za-z_-])"
grep = subprocess.run(["grep", "-rPoh", "--exclude=.*", "--exclude-dir=.*", boundary_free,
                       headers], stdout=subprocess.PIPE, check=True)
grep_count = len(grep.stdout.splitlines())
if by_convention["text"] != grep_count:
    fail(f"{by_convention['text']} text occurrences, grep finds {grep_count}")

# 2. One-line DEFINE_GUIDs, outside comments, beside a plain regular expression.
value = r"\s*(0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*\s*"
define_guid = re.compile(r"^\s*DEFINE_GUID\s*\(\s*([A-Za-z_][A-Za-z0-9_]*)\s*," +
                         ",".join([value] * 11) + r"\)")


def without_comments(source):
    """The source with every comment's bytes but its line breaks made blanks, strings kept."""
    out = []
    at = 0
    while at < len(source):
        if source.startswith("/*", at):
            end = source.find("*/", at + 2)
            end = len(source) if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", source[at:end]))
            at = end
        elif source.startswith("//", at):
            end = source.find("\n", at)
            end = len(source) if end < 0 else end
            out.append(" " * (end - at))
            at = end
        elif source[at] in "\"'":
            end = at + 1
            while end < len(source) and source[end] not in (source[at], "\n"):
                end += 2 if source[end] == "\\" else 1
            out.append(source[at:end + 1])
            at = end + 1
        else:
            out.append(source[at])
            at += 1
    return "".join(out)


found_at = {(relative(o["path"]), o["line"], o["name"], o["guid"]) for o in occurrences
            if o["convention"] == "list"}


def check_lists(pattern, grep_options, what):
    """Every line of the files grep lists that `pattern` matches (a name, then eleven values)
    is reported at its line with that name and GUID; returns how many were checked."""
    checked = 0
    listed = subprocess.run(["grep", "-rlE", "--exclude-dir=.*"] + grep_options + [headers],
                            stdout=subprocess.PIPE).stdout.decode()
    for path in listed.splitlines():
        with open(path, encoding="latin-1") as file:
            lines = without_comments(file.read()).split("\n")
        for number, source in enumerate(lines, 1):
            match = pattern.match(source)
            if not match:
                continue
            values = [int(v, 8) if len(v) > 1 and v[0] == "0" and v[1] not in "xX" else int(v, 0)
                      for v in match.groups()[1:]]
            widths = [32, 16, 16] + [8] * 8
            if any(v >= 1 << w for v, w in zip(values, widths)):
                continue  # too wide for its field: no GUID
            guid = "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}" % tuple(values)
            key = (os.path.relpath(path, headers), number, match.group(1), guid)
            if key not in found_at:
                fail(f"not reported: {path}:{number}: {what} {match.group(1)} {guid}")
            checked += 1
    return checked


checked = check_lists(define_guid, ["--exclude=.*", "DEFINE_GUID"], "DEFINE_GUID")
if checked < 1000:
    fail(f"only {checked} one-line DEFINE_GUIDs: is this the header tree?")

# 2b. DEFINE_GUIDs in an IDL file's cpp_quote strings.
quoted_guid = re.compile(r'^\s*cpp_quote\s*\(\s*"\s*DEFINE_GUID\s*\(\s*([A-Za-z_][A-Za-z0-9_]*)\s*,' +
                         ",".join([value] * 11) + r"\)")
quoted = check_lists(quoted_guid, ["--include=*.idl", "cpp_quote"], "cpp_quote'd DEFINE_GUID")

# 3. The IUnknown conflict, in the tree that has the wrong IID_IUnknown.
right = "{00000000-0000-0000-C000-000000000046}"
wrong = "{00000000-0000-0000-0000-C00000000046}"
conflicts = [json.loads(line) for line in
             cli.run("find", "--conflicts", "--json", "--lf", root, check_status=1)
             .stdout.decode("utf-8", "surrogateescape").splitlines()]
unknown_summary = "no ddk/punknown.h"
if os.path.exists(os.path.join(headers, "ddk", "punknown.h")):
    unknown = [g for g in conflicts if re.sub(r"^(IID|CLSID|LIBID|DIID)_", "", g["name"]) == "IUnknown"]
    if len(unknown) != 1 or sorted(unknown[0]["guids"]) != sorted([right, wrong]):
        fail("IUnknown's conflict: " + json.dumps(unknown))
    for place in unknown[0]["places"]:
        where = relative(place["path"])
        if (where == "ddk/punknown.h") != (place["guid"] == wrong):
            fail(f"{where}:{place['line']} under {place['guid']}")
    wrong_places = [p for p in unknown[0]["places"] if p["guid"] == wrong]
    right_files = {relative(p["path"]) for p in unknown[0]["places"] if p["guid"] == right}
    if not wrong_places or not {"unknwn.h", "unknwnbase.h"} <= right_files:
        fail(f"IUnknown's places: {wrong_places} and {sorted(right_files)}")
    unknown_summary = (f"{len(wrong_places)} place(s) under {wrong}, "
                       f"{len(unknown[0]['places']) - len(wrong_places)} under {right}")

# 4. Kinds: an interface's IID and a class's CLSID, a library and a coclass, are different names.
declaration = re.compile(r"\b(library|coclass|interface|dispinterface)\s+([A-Za-z_][A-Za-z0-9_]*)")
source_lines = {}


def idl_kind(path, line):
    """The IDL type the uuid on `line` stands on: the first declaration at or after it."""
    if path not in source_lines:
        with open(path, encoding="latin-1") as file:
            source_lines[path] = without_comments(file.read()).split("\n")
    for source in source_lines[path][line - 1:line + 40]:
        found = declaration.search(source)
        if found:
            return found.group(1)
    return None


for group in conflicts:
    names = {p["name"] for p in group["places"]}
    prefixes = {re.match(r"^(IID|CLSID)_", n).group(1) for n in names if re.match(r"^(IID|CLSID)_", n)}
    if prefixes == {"IID", "CLSID"} and all(re.match(r"^(IID|CLSID)_", n) for n in names):
        by_prefix = collections.defaultdict(set)
        for p in group["places"]:
            by_prefix[p["name"].split("_", 1)[0]].add(p["guid"])
        if all(len(g) == 1 for g in by_prefix.values()):
            fail("an IID_ and a CLSID_ of one name as a conflict: " + group["name"])
    idl_places = [p for p in group["places"] if p["path"].endswith(".idl") and p["convention"] == "text"]
    if idl_places and len(idl_places) == len(group["places"]):
        kinds = {idl_kind(tree.local(p["path"]), p["line"]) for p in idl_places}
        if kinds == {"library", "coclass"}:
            fail("a library and a coclass of one name as a conflict: " + group["name"])

duplicates = cli.run("find", "--duplicates", "--lf", root, check_status=1).stdout
duplicate_groups = sum(1 for line in duplicates.decode("utf-8", "surrogateescape").splitlines()
                       if not line.startswith(" "))
print(f"{len(occurrences)} occurrences ({by_convention['text']} text, {by_convention['list']} "
      f"list, {by_convention['ole']} ole), {named} named; {checked} one-line DEFINE_GUIDs "
      f"and {quoted} in cpp_quote checked; {duplicate_groups} duplicate groups, {len(conflicts)} conflict groups; "
      f"IUnknown: {unknown_summary}")
