"""morvik-cli find --json read back by Python's JSON parser, on a tree whose names are not all
UTF-8 (a Linux file name may hold any byte): every path comes back to the same bytes.
    find_json_test.py [EMULATOR ...] PROGRAM"""
import json
import os
import sys
import tempfile

from morvik import Cli, fail

cli = Cli(sys.argv[1:])
# Under Wine the tree is reached through drive Z:, and paths come back with "\\".
windows = len(sys.argv) > 2


def given(path):
    return b"Z:" + path if windows else path


def taken(path):
    return path[2:].replace(b"\\", b"/") if windows else path
GUID = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}"
OTHER = "{11111111-2222-3333-4444-555555555555}"

with tempfile.TemporaryDirectory() as root:
    names = [b"plain.h", "caf\u00e9 \u8868.h".encode()]
    if not windows:
        # Bytes that JSON must escape, and bytes that are not UTF-8; no Windows name holds them.
        names += [b'quote"back\\slash.h', b"tab\there.h", b"latin1-\xe9\xff.h"]
    expected = []
    for index, name in enumerate(names):
        path = os.path.join(os.fsencode(root), name)
        with open(path, "wb") as file:
            file.write(b"DEFINE_GUID(IID_Widget%d, 0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, "
                       b"0xb1, 0xc2, 0xd3, 0xe4, 0xf5);\n// " % index + OTHER.encode() + b"\n")
        expected.append((path, 1, 26, GUID, "IID_Widget%d" % index, "list"))
        expected.append((path, 2, 4, OTHER, None, "text"))
    expected.sort()

    done = cli.run("find", "--json", "--lf", given(os.fsencode(root)), check_status=0)
    got = []
    for line in done.stdout.decode("utf-8", errors="surrogateescape").splitlines():
        record = json.loads(line)
        if set(record) != {"path", "line", "column", "guid", "name", "convention"}:
            fail("keys: " + line)
        got.append((taken(os.fsencode(record["path"])), record["line"], record["column"],
                    record["guid"], record["name"], record["convention"]))
    if sorted(got) != expected:
        fail(f"read back {sorted(got)}\nexpected {expected}")

    groups = cli.run("find", "--duplicates", "--json", "--lf", given(os.fsencode(root)),
                     check_status=1)
    records = [json.loads(line) for line in groups.stdout.decode().splitlines()]
    if len(records) != 1 or records[0]["guid"] != GUID or \
            len(records[0]["names"]) != len(names) or len(records[0]["places"]) != len(names):
        fail("duplicates: " + groups.stdout.decode())
print(f"{len(expected)} occurrences in {len(names)} files read back from JSON")
