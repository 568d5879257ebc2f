"""morvik-cli inspect beside Python's uuid (version, variant, time, clock sequence, node) and,
where it is installed, util-linux uuidparse (variant, type and time of versions 1 and 4).
    inspect_test.py [EMULATOR ...] PROGRAM"""
import datetime
import json
import random
import shutil
import subprocess
import sys
import uuid

from morvik import Cli, fail

cli = Cli(sys.argv[1:])
rng = random.Random(6)

GREGORIAN_START = datetime.datetime(1582, 10, 15, tzinfo=datetime.timezone.utc)
UNIX_START = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)


def iso(start, ticks_of_100ns):
    seconds, fraction = divmod(ticks_of_100ns, 10_000_000)
    moment = start + datetime.timedelta(seconds=seconds)
    return moment.strftime("%Y-%m-%dT%H:%M:%S") + f".{fraction:07d}Z"


def iso_ms(milliseconds):
    seconds, fraction = divmod(milliseconds, 1000)
    moment = UNIX_START + datetime.timedelta(seconds=seconds)
    return moment.strftime("%Y-%m-%dT%H:%M:%S") + f".{fraction:03d}Z"


def variant_name(u):
    return {uuid.RESERVED_NCS: "NCS", uuid.RFC_4122: "RFC 9562",
            uuid.RESERVED_MICROSOFT: "Microsoft", uuid.RESERVED_FUTURE: "future"}[u.variant]


def with_version(value, version):
    value &= ~(0xF << 76)
    value |= version << 76
    value &= ~(0x3 << 62)
    return value | (0x2 << 62)


def expected(u):
    fields = {"guid": "{" + str(u).upper() + "}", "variant": variant_name(u), "version": None,
              "time": None, "clock_sequence": None, "node": None}
    if u.int == 0:
        fields["version"] = "nil"
    elif u.int == (1 << 128) - 1:
        fields["version"] = "max"
    elif u.variant == uuid.RFC_4122:
        fields["version"] = u.version
        if u.version == 1:
            fields["time"] = iso(GREGORIAN_START, u.time)
        elif u.version == 6:
            # time_high(32) time_mid(16) version(4) time_low(12)
            ticks = (u.int >> 96) << 28 | ((u.int >> 80) & 0xFFFF) << 12 | (u.int >> 64) & 0xFFF
            fields["time"] = iso(GREGORIAN_START, ticks)
        elif u.version == 7:
            fields["time"] = iso_ms(u.int >> 80)
        if u.version in (1, 6):
            fields["clock_sequence"] = u.clock_seq
            fields["node"] = u.node
    return fields


guids = [uuid.UUID(int=0), uuid.UUID(int=(1 << 128) - 1),
         uuid.UUID("00000000-0000-0000-C000-000000000046")]
for version in range(1, 9):
    for _ in range(30):
        value = rng.getrandbits(128)
        if version == 7:
            # Python's dates end with the year 9999; version 7's 48 bits of milliseconds reach
            # 10889 (the core's own tests go there).
            value = (value & ((1 << 80) - 1)) | rng.randrange(253402300800000) << 80
        guids.append(uuid.UUID(int=with_version(value, version)))
for _ in range(30):
    guids.append(uuid.UUID(int=rng.getrandbits(128)))  # any variant
# Version 1 times from 1582 to the last one its 60 bits hold.
guids.append(uuid.UUID(int=with_version(0, 1)))
guids.append(uuid.UUID(int=with_version((1 << 128) - 1, 1)))
# And versions 1 of this century, for uuidparse.
for _ in range(20):
    guids.append(uuid.uuid1(node=rng.getrandbits(48), clock_seq=rng.getrandbits(14)))

text = "\n".join(str(u) for u in guids).encode()
got = [json.loads(line) for line in cli.lines("inspect", "--json", input=text)]
if len(got) != len(guids):
    fail(f"{len(got)} lines for {len(guids)} GUIDs")
for u, line in zip(guids, got):
    want = expected(u)
    if line != want:
        fail(f"{u}: {line}, expected {want}")

table = cli.lines("inspect", input=text)
if table[0] != "GUID\tVARIANT\tVERSION\tTIME\tCLOCK_SEQUENCE\tNODE" or len(table) != len(guids) + 1:
    fail("the table's header or length: " + repr(table[:2]))
for u, row in zip(guids, table[1:]):
    cells = row.split("\t")
    want = expected(u)
    if cells[0] != want["guid"] or cells[1] != want["variant"] or cells[3] != (want["time"] or ""):
        fail(f"table row {row!r} for {want}")
print(f"{len(guids)} GUIDs inspected as Python's uuid reads them")

# uuidparse, on the fields it gives: its variant "DCE" is RFC 9562's, its type "time-based" and
# "random" are versions 1 and 4; its time is local time with microseconds.
uuidparse = shutil.which("uuidparse")
if uuidparse and len(sys.argv) == 2:
    sample = [u for u in guids if u.variant == uuid.RFC_4122 and u.version in (1, 4)
              and u.int not in (0, (1 << 128) - 1)]
    # uuidparse reads times before 1970 wrongly (1905 as the year 60360): only later ones.
    sample = [u for u in sample if u.version == 4 or 1970 < (
        GREGORIAN_START + datetime.timedelta(microseconds=u.time // 10)).year < 9000]
    parsed = subprocess.run([uuidparse, "-J"] + [str(u) for u in sample], env={"TZ": "UTC"},
                            stdout=subprocess.PIPE, check=True).stdout
    rows = json.loads(parsed)["uuids"]
    ours = {line["guid"]: line for line in
            (json.loads(l) for l in cli.lines("inspect", "--json", *[str(u) for u in sample]))}
    for row in rows:
        line = ours["{" + row["uuid"].upper() + "}"]
        if row["variant"] != "DCE" or line["variant"] != "RFC 9562":
            fail(f"variant: {row} beside {line}")
        kind = {"time-based": 1, "random": 4}[row["type"]]
        if line["version"] != kind:
            fail(f"version: {row} beside {line}")
        if kind == 1:
            # "2026-12-15 11:22:33,123456+00:00"
            theirs = row["time"].replace(",", ".").replace(" ", "T")[:26]
            if not line["time"].startswith(theirs):
                fail(f"time: {row} beside {line}")
    print(f"{len(rows)} GUIDs of versions 1 and 4 as uuidparse reads them")
