#!/usr/bin/env python3
"""Judges the GUID finder by Python's own reading of the same texts.

Usage: finder_judge.py FINDER_DUMP [HEADER_DIR]

1. Generated text: random GUIDs from a seeded generator, each written in one of the conventions
   real code uses, with values spelled in every way C allows, mixed with decoys (hashlib's hex
   digests, near-GUIDs, commented-out and malformed lists). Python's uuid module gives each GUID's
   fields and text, str.find its place; the finder's output must be exactly the expected list,
   read whole and in pieces of several sizes.
2. A header tree (mingw-w64's, when HEADER_DIR is given and exists): every text GUID that an
   independent regular expression finds, and every DEFINE_GUID call that a second one finds in
   the text with its comments blanked out, must be found with the same offset, GUID and name; each
   list the finder reports must write its GUID where it says; and IID_IUnknown is found with its
   wrong value in ddk/punknown.h and its right one in unknwn.h.

Exits non-zero and says why on the first difference.
"""

import hashlib
import os
import random
import re
import subprocess
import sys
import uuid

OLE_TAIL = (0xC0, 0x00, 0x000000000046)


def fail(message):
    print("finder_judge: " + message)
    sys.exit(1)


def run_dump(dump, paths, piece=None, stdin=None):
    command = [dump] + (["--piece", str(piece)] if piece else []) + paths
    result = subprocess.run(command, input=stdin, stdout=subprocess.PIPE, check=True)
    rows = []
    for line in result.stdout.decode("utf-8", "surrogateescape").splitlines():
        label, offset, line_no, column, convention, guid, name = line.split("\t")
        rows.append((label, int(offset), int(line_no), int(column), convention, guid, name))
    return rows


def position(text, offset):
    line = text.count(b"\n", 0, offset) + 1
    line_start = text.rfind(b"\n", 0, offset) + 1
    return line, offset - line_start + 1


# --- 1. Generated text ------------------------------------------------------------------------


def spell(rng, value, width):
    """A C integer literal for `value`, in one of the spellings C and real headers use."""
    choice = rng.randrange(7)
    suffix = rng.choice(["", "", "u", "U", "l", "L", "ul", "UL", "lu", "LLU", "ull"])
    if choice == 0:
        return "0x%0*x" % (width // 4, value)
    if choice == 1:
        return "0X%X" % value + suffix
    if choice == 2:
        return "0x%x" % value + suffix
    if choice == 3:
        return "0x00%x" % value  # more digits than the field has, as some headers write
    if choice == 4:
        return "%d" % value + suffix
    if choice == 5:
        return "0%o" % value if value else "0"
    return "0x%0*X" % (width // 4, value)


def values(rng, u):
    fields = [(u.time_low, 32), (u.time_mid, 16), (u.time_hi_version, 16)]
    fields += [(b, 8) for b in u.bytes[8:]]
    return [spell(rng, v, w) for v, w in fields]


def braced(rng, u):
    v = values(rng, u)
    return "{" + ", ".join(v[:3]) + ", {" + ", ".join(v[3:]) + "}}"


def snippet(rng, k, u):
    """A snippet of source holding u, and the occurrences expected in it: (where in the snippet,
    as an anchor that stands there first and the bytes from it on, convention, GUID, name)."""
    plain = str(u)
    upper = "{" + plain.upper() + "}"
    kind = rng.randrange(21)
    if kind == 0:
        return "%s\n" % upper, [(upper, "text", u, "")]
    if kind == 1:
        return "see %s.\n" % plain, [(plain, "text", u, "")]
    if kind == 2:
        return "urn:uuid:%s\n" % plain, [(plain, "text", u, "")]
    if kind == 3:
        return "<ProjectGuid>%s</ProjectGuid>\n" % upper, [(upper, "text", u, "")]
    if kind == 4:
        v = values(rng, u)
        name = "IID_IWidget%d" % k
        return ("DEFINE_GUID(%s, %s);\n" % (name, ", ".join(v)),
                [((name + ", ", len(name) + 2), "list", u, name)])
    if kind == 5:
        v = values(rng, u)
        name = "IWidget%d" % k
        text = "__CRT_UUID_DECL(%s, %s, %s, %s,\n    %s)\n" % (
            name, v[0], v[1], v[2], ",".join(v[3:]))
        return text, [((name + ", ", len(name) + 2), "list", u, name)]
    if kind == 6:
        b = braced(rng, u)
        name = "CLSID_Widget%d" % k
        return "static const GUID %s =\n%s;\n" % (name, b), [(("=\n{", 3), "list", u, name)]
    if kind == 7:
        v = values(rng, u)
        name = "WIDGET_GUID_%d" % k
        return ("#define %s \\\n    %s\n" % (name, ", ".join(v)),
                [(("\\\n    ", 6), "list", u, name)])
    if kind == 8:
        name = "IWidget%d" % k
        return ('MIDL_INTERFACE("%s")\n%s : public IUnknown\n{\n};\n' % (plain, name),
                [(plain, "text", u, name)])
    if kind == 9:
        name = "Widget%d" % k
        return ('[ComVisible(true)]\n[Guid("%s")]\npublic sealed class %s\n{\n}\n' % (plain, name),
                [(plain, "text", u, name)])
    if kind == 10:
        name = "IWidget%d" % k
        return ("[\n  object,\n  uuid(%s)\n]\ninterface %s : IUnknown\n{\n};\n" % (plain, name),
                [(plain, "text", u, name)])
    if kind == 11:
        name = "Widget%d" % k
        return ('struct __declspec(uuid("%s")) %s;\n' % (plain, name), [(plain, "text", u, name)])
    if kind == 12:
        name = "IID_IOld%d" % k
        ole = uuid.UUID(fields=(u.time_low, u.time_mid, u.time_hi_version) + OLE_TAIL)
        v = values(rng, u)
        return ("DEFINE_OLEGUID(%s, %s, %s, %s);\n" % (name, v[0], v[1], v[2]),
                [((name + ", ", len(name) + 2), "ole", ole, name)])
    if kind == 13:
        # A comment line with the registry text, then the list: Morvik's form 2 with CR LF.
        v = values(rng, u)
        text = "// %s\r\nDEFINE_GUID(<<name>>, \r\n%s);\r\n" % (upper, ", ".join(v))
        return text, [(upper, "text", u, ""), ((", \r\n", 4), "list", u, "")]
    # Decoys: nothing in them counts.
    if kind == 14:
        return "sha1 %s\n" % hashlib.sha1(u.bytes).hexdigest(), []
    if kind == 15:
        return "sha256 %s\n" % hashlib.sha256(u.bytes).hexdigest(), []
    if kind == 16:
        return "%s%x\n" % (plain, rng.randrange(16)), []  # a 13-digit last group
    if kind == 17:
        return "%s%s\n" % (rng.choice("x_-g"), plain), []
    if kind == 18:
        return "// DEFINE_GUID(IID_X%d, %s);\n" % (k, ", ".join(values(rng, u))), []
    if kind == 19:
        return "DEFINE_GUID(IID_X%d, %s);\n" % (k, ", ".join(values(rng, u)[:10])), []
    v = values(rng, u)
    v[rng.randrange(1, 11)] = "0x1%04x" % rng.randrange(0x10000)  # wider than its field
    return "DEFINE_GUID(IID_X%d, %s);\n" % (k, ", ".join(v)), []


def judge_generated(dump, seed, count):
    rng = random.Random(seed)
    parts = []
    expected = []
    size = 0
    for k in range(count):
        u = uuid.UUID(int=rng.getrandbits(128))
        text, occurrences = snippet(rng, k, u)
        for anchor, convention, guid, name in occurrences:
            anchor, delta = anchor if isinstance(anchor, tuple) else (anchor, 0)
            at = text.find(anchor)
            if at < 0:
                fail("generator: anchor %r not in %r" % (anchor, text))
            at += delta
            expected.append((size + len(text[:at].encode()), convention, str(guid), name))
        parts.append(text)
        size += len(text.encode())
    data = "".join(parts).encode()
    want = []
    for offset, convention, guid, name in sorted(expected):
        line, column = position(data, offset)
        want.append(("-", offset, line, column, convention, guid, name))
    whole = run_dump(dump, [], stdin=data)
    if whole != want:
        for a, b in zip(whole, want):
            if a != b:
                fail("seed %d: found %r, expected %r" % (seed, a, b))
        fail("seed %d: found %d occurrences, expected %d" % (seed, len(whole), len(want)))
    for piece in (1, 3, 61, 4096):
        if run_dump(dump, [], piece=piece, stdin=data) != whole:
            fail("seed %d: read in pieces of %d, not as the whole" % (seed, piece))
    return len(want)


# --- 2. A header tree -------------------------------------------------------------------------

HEX = rb"[0-9A-Fa-f]"
DIGITS = HEX + rb"{8}-" + HEX + rb"{4}-" + HEX + rb"{4}-" + HEX + rb"{4}-" + HEX + rb"{12}"
JOINS = rb"A-Za-z0-9_\-"
# The braces stand between the digits and whatever stands beyond them ("DISM_{...}").
BRACED_TEXT = re.compile(rb"\{(" + DIGITS + rb")\}")
PLAIN_TEXT = re.compile(rb"(?<![" + JOINS + rb"])(" + DIGITS + rb")(?![" + JOINS + rb"])")
LITERAL = rb"(?:0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*"
DEFINE_GUID = re.compile(rb"\bDEFINE_GUID\s*\(\s*([A-Za-z_][A-Za-z0-9_]*)\s*,\s*(" + LITERAL +
                         rb"(?:\s*,\s*" + LITERAL + rb"){10})\s*\)")
# Comments, and the literals in which a comment's start is no comment.
LEXEMES = re.compile(rb'//(?:[^\n\\]|\\.)*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'',
                     re.S)
WIDTHS = [32, 16, 16] + [8] * 8


def text_guids(data):
    found = {}
    for m in BRACED_TEXT.finditer(data):
        found[m.start()] = str(uuid.UUID(m.group(1).decode()))
    for m in PLAIN_TEXT.finditer(data):
        at = m.start()
        if data[at - 1:at] == b"{" and data[at + 36:at + 37] == b"}":
            continue
        found[at] = str(uuid.UUID(m.group(1).decode()))
    return found


def blank_comments(data):
    def blank(m):
        lexeme = m.group(0)
        if lexeme[:1] in (b'"', b"'"):
            return lexeme
        return bytes(c if c == 0x0A else 0x20 for c in lexeme)
    return LEXEMES.sub(blank, data)


def literal_value(spelling):
    digits = spelling.rstrip(b"uUlL").decode()
    if digits[:2] in ("0x", "0X"):
        return int(digits, 16)
    if digits.startswith("0") and len(digits) > 1:
        return int(digits, 8)
    return int(digits)


def guid_of(numbers):
    if any(v >= 1 << w for v, w in zip(numbers, WIDTHS)):
        return None
    node = int.from_bytes(bytes(numbers[5:]), "big")
    return str(uuid.UUID(fields=tuple(numbers[:5]) + (node,)))


def values_at(data, offset, count):
    """The `count` integer literals from `offset` on, over commas, braces and blanks."""
    numbers = []
    for m in re.finditer(rb"[\s,{}\\]*(" + LITERAL + rb")", data[offset:offset + 400]):
        numbers.append(literal_value(m.group(1)))
        if len(numbers) == count:
            break
    return numbers


def judge_tree(dump, folder):
    paths = []
    for root, _, files in os.walk(folder):
        paths += [os.path.join(root, f) for f in files]
    paths.sort()
    found = {}
    for row in run_dump(dump, paths):
        found.setdefault(row[0], []).append(row[1:])
    counts = {"text": 0, "DEFINE_GUID": 0, "lists": 0}
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        rows = found.get(path, [])
        by_offset = {r[0]: r for r in rows}
        texts = {r[0]: r[4] for r in rows if r[3] == "text"}
        expected_texts = text_guids(data)
        if texts != expected_texts:
            fail("%s: text GUIDs differ: %s" % (path, sorted(set(texts.items()) ^
                                                             set(expected_texts.items()))[:4]))
        counts["text"] += len(texts)
        code = blank_comments(data)
        for m in DEFINE_GUID.finditer(code):
            numbers = [literal_value(s) for s in re.findall(LITERAL, m.group(2))]
            guid = guid_of(numbers)
            if guid is None:
                continue
            row = by_offset.get(m.start(2))
            if not row or row[3:] != ("list", guid, m.group(1).decode()):
                fail("%s:%d: DEFINE_GUID(%s) %s not found as such: %r" % (
                    path, position(data, m.start(2))[0], m.group(1).decode(), guid, row))
            counts["DEFINE_GUID"] += 1
        for offset, line, column, convention, guid, name in rows:
            if (line, column) != position(data, offset):
                fail("%s: offset %d is not at %d:%d" % (path, offset, line, column))
            if convention == "text":
                continue
            numbers = values_at(code, offset, 11 if convention == "list" else 3)
            if convention == "ole":
                numbers = numbers[:3] + [0xC0, 0, 0, 0, 0, 0, 0, 0x46]
            if guid_of(numbers) != guid:
                fail("%s:%d: the values there write %s, not %s" % (path, line, numbers, guid))
            counts["lists"] += 1

    def named(path, name):
        return [r[4] for r in found.get(os.path.join(folder, path), []) if r[5] == name]
    if "00000000-0000-0000-0000-c00000000046" not in named("ddk/punknown.h", "IID_IUnknown"):
        fail("ddk/punknown.h: IID_IUnknown with its wrong value not found")
    if "00000000-0000-0000-c000-000000000046" not in named("unknwn.h", "IID_IUnknown"):
        fail("unknwn.h: IID_IUnknown not found")
    if "00000000-0000-0000-c000-000000000046" not in named("unknwn.h", "IUnknown"):
        fail("unknwn.h: MIDL_INTERFACE(...) IUnknown not found")
    return counts


def main():
    if len(sys.argv) < 2:
        fail("usage: finder_judge.py FINDER_DUMP [HEADER_DIR]")
    dump = sys.argv[1]
    total = 0
    for seed in range(1, 9):
        total += judge_generated(dump, seed, 400)
    print("generated texts: %d occurrences as Python reads them" % total)
    if len(sys.argv) > 2:
        # A tree named but absent is a failure, never a pass with half the judging done.
        if not os.path.isdir(sys.argv[2]):
            fail("%s: no such header tree (install it, or name the one to judge on)" % sys.argv[2])
        counts = judge_tree(dump, sys.argv[2])
        print("%s: %d text GUIDs, %d DEFINE_GUID calls, %d lists checked" % (
            sys.argv[2], counts["text"], counts["DEFINE_GUID"], counts["lists"]))


if __name__ == "__main__":
    main()
