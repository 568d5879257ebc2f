#!/usr/bin/env python3
"""Writes the expected values of the hash, name-based GUID and inspection tests, as computed by
Python's hashlib, uuid and datetime, into the .inc files beside this script.

The tests include the files, so that they run wherever the tests run (also under Wine, where no
Python is at hand). With --check nothing is written: the files are compared with what Python
computes now, and any difference is an error, so that no expected value can have come from
anywhere but Python.
"""

import datetime
import hashlib
import pathlib
import sys
import uuid

HERE = pathlib.Path(__file__).resolve().parent
HEADER = "// Written by python_cases.py from Python's {}; do not edit.\n"


def test_message(length):
    """The bytes the hash tests feed for a given length; hash_test.cpp makes the same ones."""
    state = length
    message = bytearray()
    for _ in range(length):
        state = (state * 1103515245 + 12345) & 0xFFFFFFFF
        message.append(state >> 24)
    return bytes(message)


# Around the block edges: 55 bytes leave just room for the padding's 1 bit and length in one
# block, 56 do not; 64 fill a block exactly.
HASH_LENGTHS = [0, 1, 3, 54, 55, 56, 57, 62, 63, 64, 65, 118, 119, 120, 121, 127, 128, 129, 191,
                192, 193, 1000, 4096, 100003]


def hash_cases():
    lines = [HEADER.format("hashlib")]
    for length in HASH_LENGTHS:
        message = test_message(length)
        lines.append('{{{}, "{}", "{}"}},\n'.format(
            length, hashlib.sha1(message).hexdigest(), hashlib.md5(message).hexdigest()))
    return "".join(lines)


def cxx_guid(value):
    """A GUID record's initializer, from Python's own split of the UUID into fields."""
    data4 = ", ".join("0x{:02x}".format(b) for b in value.bytes[8:])
    return "{{0x{:08x}, 0x{:04x}, 0x{:04x}, {{{}}}}}".format(
        value.time_low, value.time_mid, value.time_hi_version, data4)


def cxx_bytes_literal(data):
    """A string_view literal of exactly these bytes: printable ASCII as it is, the rest as
    three-digit octal escapes, which, unlike hex escapes, end on their own."""
    text = []
    for byte in data:
        char = chr(byte)
        if 0x20 <= byte < 0x7F and char not in '"\\?':
            text.append(char)
        else:
            text.append("\\{:03o}".format(byte))
    return '"{}"sv'.format("".join(text))


NAMESPACES = [
    uuid.NAMESPACE_DNS,
    uuid.NAMESPACE_URL,
    uuid.NAMESPACE_OID,
    uuid.NAMESPACE_X500,
    uuid.UUID(int=0),
    # Every field's bytes differ, so a field written in the wrong byte order shows.
    uuid.UUID("0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5"),
]

_ALPHABET = "abcdefghijklmnopqrstuvwxyz0123456789"

NAMES = [
    "",
    "www.example.com",
    "python.org",
    "http://www.example.com/index.html?q=1#top",
    "1.3.6.1.4.1.343",
    "cn=John Smith, o=Example Corp, c=US",
    "Gr\u00fc\u00dfe, \u4e16\u754c \U0001f600",
    "a\0b",
    "\0",
    # With the namespace's 16 bytes, the hashed message is 55, 56, 63, 64 and 128 bytes long.
    (_ALPHABET * 4)[:39],
    (_ALPHABET * 4)[:40],
    (_ALPHABET * 4)[:47],
    (_ALPHABET * 4)[:48],
    (_ALPHABET * 4)[:112],
    "x" * 300,
]


def name_based_cases():
    lines = [HEADER.format("uuid")]
    for namespace in NAMESPACES:
        for name in NAMES:
            lines.append("{{{}, {}, \"{}\", \"{}\"}},\n".format(
                cxx_guid(namespace), cxx_bytes_literal(name.encode("utf-8")),
                uuid.uuid5(namespace, name), uuid.uuid3(namespace, name)))
    return "".join(lines)


def well_known_namespaces():
    lines = [HEADER.format("uuid")]
    for name, value in [("@dns", uuid.NAMESPACE_DNS), ("@url", uuid.NAMESPACE_URL),
                        ("@oid", uuid.NAMESPACE_OID), ("@x500", uuid.NAMESPACE_X500)]:
        lines.append('{{"{}", "{}"}},\n'.format(name, value))
    return "".join(lines)


GREGORIAN_START = datetime.datetime(1582, 10, 15, tzinfo=datetime.timezone.utc)
UNIX_START = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
# The Gregorian calendar repeats every 400 years, which have 146097 days: dates past datetime's
# year 9999 are found 400 years at a time earlier, and their year moved back up.
ERA_DAYS = 146097


def iso_text(start, seconds, fraction_digits, fraction):
    shifted_years = 0
    try:
        moment = start + datetime.timedelta(seconds=seconds)
    except OverflowError:
        # Back by whole eras to within 6,400 years of the start.
        eras = seconds // (ERA_DAYS * 86400) - 15
        moment = start + datetime.timedelta(seconds=seconds - eras * ERA_DAYS * 86400)
        shifted_years = 400 * eras
    year = moment.year + shifted_years
    year_text = "{:04d}".format(year) if year <= 9999 else "+{}".format(year)
    return "{}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:0{}d}Z".format(
        year_text, moment.month, moment.day, moment.hour, moment.minute, moment.second,
        fraction, fraction_digits)


def gregorian_text(ticks):
    """ticks: 100 ns intervals since 1582-10-15. datetime takes the whole seconds; the fraction,
    finer than its microseconds, is written from the count itself."""
    return iso_text(GREGORIAN_START, ticks // 10**7, 7, ticks % 10**7)


def unix_milliseconds_text(milliseconds):
    return iso_text(UNIX_START, milliseconds // 1000, 3, milliseconds % 1000)


def ticks_at(text, extra_ticks=0):
    moment = datetime.datetime.fromisoformat(text).replace(tzinfo=datetime.timezone.utc)
    return (moment - GREGORIAN_START) // datetime.timedelta(microseconds=1) * 10 + extra_ticks


def milliseconds_at(text):
    moment = datetime.datetime.fromisoformat(text).replace(tzinfo=datetime.timezone.utc)
    return (moment - UNIX_START) // datetime.timedelta(milliseconds=1)


# Times of versions 1 and 6 (as 100 ns ticks) and of version 7 (as milliseconds).
GREGORIAN_TIMES = [
    0,
    1,
    ticks_at("1582-10-15T23:59:59.999999", 9),
    ticks_at("1600-02-29T12:00:00"),
    ticks_at("1600-03-01T00:00:00"),
    ticks_at("1700-02-28T23:59:59.999999", 9),
    ticks_at("1700-03-01T00:00:00"),
    ticks_at("1899-12-31T23:59:59"),
    ticks_at("1969-12-31T23:59:59.999999", 9),
    ticks_at("1970-01-01T00:00:00"),
    ticks_at("2000-02-29T13:14:15.161718", 1),
    ticks_at("2024-02-29T23:59:59.999999", 9),
    ticks_at("2026-12-15T11:22:33.123456", 7),
    ticks_at("2100-03-01T00:00:00"),
    ticks_at("4000-02-29T06:00:00"),
    2**60 - 1,
]

UNIX_MILLISECOND_TIMES = [
    0,
    1,
    999,
    86_399_999,
    milliseconds_at("2000-02-29T00:00:00"),
    milliseconds_at("2024-02-29T23:59:59.999"),
    milliseconds_at("2026-12-15T11:22:33.123"),
    milliseconds_at("2100-02-28T12:00:00"),
    milliseconds_at("9999-12-31T23:59:59.999"),
    milliseconds_at("9999-12-31T23:59:59.999") + 1,
    2**48 - 1,
]


def time_text_cases():
    lines = [HEADER.format("datetime")]
    # The largest counts the formatters take, beyond those a GUID can hold.
    for ticks in GREGORIAN_TIMES + [2**64 - 1]:
        lines.append('{{TimeUnit::k100Nanoseconds, 0x{:x}, "{}"}},\n'.format(
            ticks, gregorian_text(ticks)))
    for milliseconds in UNIX_MILLISECOND_TIMES + [2**64 - 1]:
        lines.append('{{TimeUnit::kMilliseconds, 0x{:x}, "{}"}},\n'.format(
            milliseconds, unix_milliseconds_text(milliseconds)))
    return "".join(lines)


RFC_VARIANT = 0x8000 << 48
NODE = 0x9F6BDECED846
CLOCK_SEQUENCE = 0x33C8 & 0x3FFF


def version1(ticks, clock_sequence=CLOCK_SEQUENCE, node=NODE):
    return uuid.UUID(fields=(ticks & 0xFFFFFFFF, (ticks >> 32) & 0xFFFF,
                             0x1000 | (ticks >> 48), 0x80 | (clock_sequence >> 8),
                             clock_sequence & 0xFF, node))


def version6(ticks, clock_sequence=CLOCK_SEQUENCE, node=NODE):
    value = ((ticks >> 12) << 80 | 6 << 76 | (ticks & 0xFFF) << 64 | RFC_VARIANT
             | clock_sequence << 48 | node)
    return uuid.UUID(int=value)


def version7(milliseconds, random_bits=0xCC3 << 62 | 0x18C4DC0C0C07398F):
    value = (milliseconds << 80 | 7 << 76 | (random_bits >> 62) << 64 | RFC_VARIANT
             | (random_bits & ((1 << 62) - 1)))
    return uuid.UUID(int=value)


def with_variant_byte(text, byte):
    value = uuid.UUID(text)
    return uuid.UUID(bytes=value.bytes[:8] + bytes([byte]) + value.bytes[9:])


INSPECTED = (
    [uuid.UUID(int=0), uuid.UUID(int=2**128 - 1), uuid.UUID(int=1),
     uuid.UUID(int=2**128 - 2), uuid.UUID(int=1 << 127)]
    # RFC 9562's examples of versions 1, 6 and 7 (appendix A), 3 and 5.
    + [uuid.UUID("c232ab00-9414-11ec-b3c8-9f6bdeced846"),
       uuid.UUID("1ec9414c-232a-6b00-b3c8-9f6bdeced846"),
       uuid.UUID("017f22e2-79b0-7cc3-98c4-dc0c0c07398f"),
       uuid.uuid3(uuid.NAMESPACE_DNS, "www.example.com"),
       uuid.uuid5(uuid.NAMESPACE_DNS, "www.example.com")]
    + [version1(ticks) for ticks in GREGORIAN_TIMES]
    + [version6(ticks) for ticks in GREGORIAN_TIMES]
    + [version1(0x0123456789ABCDE, 0, 0), version1(0x0123456789ABCDE, 0x3FFF, 2**48 - 1),
       version6(0x0123456789ABCDE, 0, 0), version6(0x0123456789ABCDE, 0x3FFF, 2**48 - 1)]
    + [version7(ms) for ms in UNIX_MILLISECOND_TIMES]
    + [version7(0, 0), version7(2**48 - 1, 2**74 - 1)]
    # Versions without a time, and the undefined ones.
    + [uuid.UUID("000003e8-5b1a-21f0-8a00-0242ac120002"),
       uuid.UUID(bytes=bytes(range(0x30, 0x40)), version=4),
       uuid.UUID("320c3d4d-cc00-875b-8ec9-32d5f69181c0"),
       uuid.UUID("a1b2c3d4-e5f6-0789-8abc-def012345678"),
       uuid.UUID("a1b2c3d4-e5f6-9789-bbcd-ef0123456789"),
       uuid.UUID("a1b2c3d4-e5f6-f789-8abc-def012345678")]
    # The variant's edges, on GUIDs whose version digit would mean a time in the RFC's layout.
    + [with_variant_byte("c232ab00-9414-11ec-b3c8-9f6bdeced846", byte)
       for byte in (0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xDF, 0xE0, 0xFF)]
    + [with_variant_byte("017f22e2-79b0-7cc3-98c4-dc0c0c07398f", byte) for byte in (0x7F, 0xC0)]
    # Two of the platform's own interface identifiers, of Microsoft's variant.
    + [uuid.UUID("00000000-0000-0000-c000-000000000046"),
       uuid.UUID("00000001-0000-0000-c000-000000000046")]
)

VARIANT_NAMES = {
    uuid.RESERVED_NCS: "GuidVariant::kNcs",
    uuid.RFC_4122: "GuidVariant::kRfc9562",
    uuid.RESERVED_MICROSOFT: "GuidVariant::kMicrosoft",
    uuid.RESERVED_FUTURE: "GuidVariant::kFuture",
}


def optional(value):
    return "std::nullopt" if value is None else "0x{:x}".format(value)


def inspection_cases():
    lines = [HEADER.format("uuid and datetime")]
    for value in INSPECTED:
        version = value.version
        gregorian = milliseconds = clock_sequence = node = None
        time_text = ""
        if version == 1:
            gregorian = value.time
        elif version == 6:
            # Python's time field is version 1's layout; version 6 keeps the same 60 bits with
            # the highest first.
            gregorian = (value.time_low << 28 | value.time_mid << 12
                         | (value.time_hi_version & 0x0FFF))
        elif version == 7:
            milliseconds = value.int >> 80
        if gregorian is not None:
            clock_sequence, node = value.clock_seq, value.node
            time_text = gregorian_text(gregorian)
        if milliseconds is not None:
            time_text = unix_milliseconds_text(milliseconds)
        lines.append('{{"{}", {}, {}, {}, {}, {}, {}, {}, {}, {}, "{}"}},\n'.format(
            value, cxx_guid(value), VARIANT_NAMES[value.variant], version or 0,
            str(value.int == 0).lower(), str(value.int == 2**128 - 1).lower(),
            optional(gregorian), optional(milliseconds), optional(clock_sequence),
            optional(node), time_text))
    return "".join(lines)


FILES = {
    "hashlib_cases.inc": hash_cases,
    "uuid_name_cases.inc": name_based_cases,
    "uuid_namespace_cases.inc": well_known_namespaces,
    "datetime_text_cases.inc": time_text_cases,
    "uuid_inspection_cases.inc": inspection_cases,
}


def main(arguments):
    check = arguments == ["--check"]
    if arguments and not check:
        sys.exit("usage: python_cases.py [--check]")
    stale = []
    for name, make in FILES.items():
        path = HERE / name
        text = make()
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.write_text(text, encoding="utf-8", newline="\n")
    if stale:
        sys.exit("not what Python computes: " + ", ".join(stale))
    print("checked" if check else "written", len(FILES), "files")


if __name__ == "__main__":
    main(sys.argv[1:])
