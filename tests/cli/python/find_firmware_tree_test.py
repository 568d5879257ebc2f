"""morvik-cli find --duplicates and --conflicts over a real UEFI firmware tree that no one here
wrote (EDK II 2022.11, fetched by tools/fetch-firmware-tree.sh), against an independent reading of
the rules the firmware project's own CI check follows:
  - its check reads the package declarations (.dec: [Guids], [Protocols], [Ppis] and
    PACKAGE_GUID) and each module's FILE_GUID named by its BASE_NAME (.inf); a value written twice
    there is a duplicate. Platform descriptions (.dsc) name their PLATFORM_GUID by PLATFORM_NAME
    the same way, and are read here too. --duplicates reports exactly those groups (the nil GUID
    aside), each with exactly those places and names;
  - any other group it reports is made of value macros only (#define NAME {...}, which count where
    nothing but macros names the GUID), or of C definitions only;
  - --conflicts reports exactly the names (compared by the name rule) that a header macro binds to
    a value other than the package's declaration of that name, or another macro of that name does.
    find_firmware_tree_test.py TREE [EMULATOR ...] PROGRAM"""
import collections
import os
import re
import sys

from morvik import TreeUnderTest, fail

under_test = TreeUnderTest(sys.argv, "tools/fetch-firmware-tree.sh fetches it")
tree, cli = under_test.path, under_test.cli

NIL = "00000000-0000-0000-0000-000000000000"
HEX = re.compile(r"0[xX]([0-9a-fA-F]+)")


def registry(values):
    return "%08X-%04X-%04X-%02X%02X-%s" % (values[0], values[1], values[2], values[3], values[4],
                                          "".join("%02X" % v for v in values[5:]))


def key(name):
    """The name rule: kind prefix, a g or m before a capital, a trailing Guid, every _ and case."""
    for prefix in ("IID_", "CLSID_", "LIBID_", "DIID_"):
        if name.startswith(prefix):
            name = name[len(prefix):]
            break
    if len(name) > 1 and name[0] in "gm" and name[1].isupper():
        name = name[1:]
    if name.endswith("Guid") or name.endswith("GUID"):
        name = name[:-4]
    return name.replace("_", "").lower()


def logical_lines(path):
    """Lines with their continuations joined, each with the numbers of its first and last line."""
    with open(path, encoding="utf-8", errors="replace") as f:
        physical = f.read().split("\n")
    joined, start = "", None
    for number, line in enumerate(physical, 1):
        if start is None:
            start = number
        line = line.rstrip("\r")
        if line.endswith("\\"):
            joined += line[:-1] + " "
            continue
        yield start, number, joined + line
        joined, start = "", None


# The declarations: (GUID, name, path from the tree's root).
declared = []
# Value macros of the headers: name -> {GUID: [path]}; and each macro's (path, line) span.
macros = collections.defaultdict(lambda: collections.defaultdict(list))
macro_lines = set()
define_list = re.compile(r"^\s*#\s*define\s+(\w+)\s+(\{[^}]*\{[^}]*\}\s*\})")
for folder, folders, files in os.walk(tree):
    folders[:] = sorted(f for f in folders if f not in ("Build", "Conf"))
    for file in sorted(files):
        path = os.path.join(folder, file)
        relative = os.path.relpath(path, tree)
        extension = os.path.splitext(file)[1].lower()
        if extension in (".dec", ".inf", ".dsc"):
            section, defines = "", {}
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    line = line.split("#", 1)[0].strip()
                    if line.startswith("["):
                        section = line.strip("[]").split(".")[0].strip().lower()
                    elif "=" in line and section == "defines":
                        name, value = (s.strip() for s in line.split("=", 1))
                        defines[name] = value
                    elif "=" in line and extension == ".dec" and section in ("guids", "protocols",
                                                                            "ppis"):
                        name, value = (s.strip() for s in line.split("=", 1))
                        values = [int(v, 16) for v in HEX.findall(value)]
                        if len(values) == 11:
                            declared.append((registry(values), name, relative))
            pair = {".dec": ("PACKAGE_GUID", "PACKAGE_NAME"), ".inf": ("FILE_GUID", "BASE_NAME"),
                    ".dsc": ("PLATFORM_GUID", "PLATFORM_NAME")}[extension]
            if pair[0] in defines and pair[1] in defines:
                declared.append((defines[pair[0]].upper(), defines[pair[1]], relative))
        elif extension == ".h":
            for first, last, line in logical_lines(path):
                match = define_list.match(line)
                if match:
                    values = [int(v, 16) for v in HEX.findall(match.group(2))]
                    if len(values) == 11:
                        macros[match.group(1)][registry(values)].append(relative)
                        macro_lines.update((relative, n) for n in range(first, last + 1))

expected_duplicates = collections.defaultdict(list)
for guid, name, path in declared:
    expected_duplicates[guid].append((path, name))
expected_duplicates = {g: sorted(p) for g, p in expected_duplicates.items()
                       if len(p) > 1 and g != NIL}

declared_by_key = collections.defaultdict(set)
for guid, name, path in declared:
    if path.endswith(".dec"):
        declared_by_key[key(name)].add(guid)
expected_conflicts = set()
for name, guids in macros.items():
    values = set(guids) | declared_by_key.get(key(name), set())
    if len(values) > 1:
        expected_conflicts.add(key(name))


PLACE = re.compile(r"^    (.*):(\d+):\d+: \{([0-9A-F-]{36})\}(?: (.*))?$")


def groups(check):
    """find's groups: their first lines, and for each its places as (path, line, GUID, name)."""
    out = cli.run("find", check, "--lf", under_test.argument).stdout.decode("utf-8", "surrogateescape")
    found = []
    for line in out.splitlines():
        place = PLACE.match(line)
        if not place:
            found.append((line, []))
            continue
        found[-1][1].append((under_test.relative(place.group(1)), int(place.group(2)),
                             place.group(3), place.group(4) or ""))
    return found


duplicates = groups("--duplicates")
reported = {}
macro_only = c_only = 0
for first, places in duplicates:
    guid = first.split(" ", 1)[0].strip("{}")
    reported[guid] = places
    if guid in expected_duplicates:
        got = sorted((path, name) for path, _, _, name in places)
        if got != expected_duplicates[guid]:
            fail(f"{guid}: places {got}, the declarations are {expected_duplicates[guid]}")
    elif all((path, line) in macro_lines for path, line, _, _ in places):
        macro_only += 1
    elif all(os.path.splitext(path)[1] in (".c", ".h") and (path, line) not in macro_lines
             for path, line, _, _ in places):
        c_only += 1
    else:
        fail(f"{first}: neither declarations nor macros nor C definitions alone: {places}")
missing = sorted(set(expected_duplicates) - set(reported))
if missing:
    fail(f"{len(missing)} values declared twice are not reported, such as {missing[0]}: "
         f"{expected_duplicates[missing[0]]}")

conflicts = groups("--conflicts")
reported_conflicts = set()
for first, places in conflicts:
    reported_conflicts.add(key(first.split(" ", 1)[0]))
    if not any((path, line) in macro_lines for path, line, _, _ in places):
        fail(f"{first}: no header macro among its places: {places}")
if reported_conflicts != expected_conflicts:
    fail(f"conflicts reported {sorted(reported_conflicts)}, expected {sorted(expected_conflicts)}")

print(f"{len(declared)} declarations, {len(expected_duplicates)} values declared twice: all "
      f"reported as declared; {macro_only} groups of macros alone, {c_only} of C definitions "
      f"alone; {len(conflicts)} conflicts, each a header macro against its declaration")
