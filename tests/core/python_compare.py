#!/usr/bin/env python3
"""Sets Python's hashlib, uuid and datetime beside the core on thousands of random requests:
digests of random bytes, name-based GUIDs of random names in random namespaces, and inspections
of random GUIDs of every variant and version. core_answers (built from tests/core) gives the
core's answers; any that differs from Python's is printed, and the run fails.

usage: python_compare.py CORE_ANSWERS [SEED]
"""

import hashlib
import random
import subprocess
import sys
import uuid

import python_cases

VARIANT_NAMES = {
    uuid.RESERVED_NCS: "NCS",
    uuid.RFC_4122: "RFC 9562",
    uuid.RESERVED_MICROSOFT: "Microsoft",
    uuid.RESERVED_FUTURE: "future",
}

# Letters from several scripts, and a zero byte, for names.
NAME_CHARACTERS = ("abcxyzABCXYZ0189 .-_/:@=,\0" "\u00e9\u00fc\u00df\u0416\u05d0\u4e16\u754c"
                   "\U0001f600\U00010348")


def hash_requests(generator, count):
    for _ in range(count):
        length = generator.choice([generator.randrange(0, 300), generator.randrange(50, 70),
                                   generator.randrange(110, 135)])
        message = generator.randbytes(length)
        hex_text = message.hex() or "-"
        yield "sha1 " + hex_text, hashlib.sha1(message).hexdigest()
        yield "md5 " + hex_text, hashlib.md5(message).hexdigest()


def name_requests(generator, count):
    known = [uuid.NAMESPACE_DNS, uuid.NAMESPACE_URL, uuid.NAMESPACE_OID, uuid.NAMESPACE_X500]
    for _ in range(count):
        if generator.random() < 0.3:
            namespace = generator.choice(known)
        else:
            namespace = uuid.UUID(int=generator.getrandbits(128))
        length = generator.randrange(0, 80)
        name = "".join(generator.choice(NAME_CHARACTERS) for _ in range(length))
        name_hex = name.encode("utf-8").hex() or "-"
        yield ("v5 {} {}".format(namespace.hex, name_hex), str(uuid.uuid5(namespace, name)))
        yield ("v3 {} {}".format(namespace.hex, name_hex), str(uuid.uuid3(namespace, name)))


def random_guid(generator):
    value = generator.getrandbits(128)
    shape = generator.random()
    if shape < 0.7:
        # The RFC's variant, with a version of 1, 6 or 7 most of the time.
        version = generator.choice([1, 6, 7, 1, 6, 7, generator.randrange(16)])
        value &= ~(0xF << 76) & ~(0x3 << 62)
        value |= version << 76 | 0x2 << 62
    elif shape < 0.75:
        value = generator.choice([0, 2**128 - 1])
    return uuid.UUID(int=value)


def expected_inspection(value):
    version = value.version
    time = clock_sequence = node = None
    time_text = "-"
    if version in (1, 6):
        if version == 1:
            time = value.time
        else:
            time = (value.time_low << 28 | value.time_mid << 12
                    | (value.time_hi_version & 0x0FFF))
        clock_sequence, node = value.clock_seq, value.node
        time_text = python_cases.gregorian_text(time)
    elif version == 7:
        time = value.int >> 80
        time_text = python_cases.unix_milliseconds_text(time)

    def field(number):
        return "-" if number is None else str(number)

    return '"{}" {} {} {} {} {} {} {}'.format(
        VARIANT_NAMES[value.variant], version or 0, "nil" if value.int == 0 else "-",
        "max" if value.int == 2**128 - 1 else "-", field(time), field(clock_sequence),
        field(node), time_text)


def inspection_requests(generator, count):
    for _ in range(count):
        value = random_guid(generator)
        yield "inspect " + value.hex, expected_inspection(value)


def main(arguments):
    if len(arguments) not in (1, 2):
        sys.exit(__doc__)
    seed = int(arguments[1]) if len(arguments) == 2 else 9562
    generator = random.Random(seed)
    cases = (list(hash_requests(generator, 3000)) + list(name_requests(generator, 3000))
             + list(inspection_requests(generator, 6000)))
    requests = "".join(request + "\n" for request, _ in cases)
    run = subprocess.run([arguments[0]], input=requests, capture_output=True, text=True,
                         check=True)
    answers = run.stdout.split("\n")[:-1]
    if len(answers) != len(cases):
        sys.exit("{} answers to {} requests".format(len(answers), len(cases)))
    differences = [(request, answer, expected)
                   for (request, expected), answer in zip(cases, answers) if answer != expected]
    for request, answer, expected in differences[:10]:
        print("request: {}\n   core: {}\n python: {}".format(request, answer, expected))
    print("seed {}: {} requests, {} answered otherwise than Python".format(
        seed, len(cases), len(differences)))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
