"""Name-based GUIDs (versions 5 and 3) of morvik-cli beside Python's uuid.uuid5 and uuid.uuid3,
an implementation of its own: random names in RFC 9562's four namespaces and in a random one.
    name_based_test.py NAMES [EMULATOR ...] PROGRAM"""
import random
import sys
import uuid

from morvik import Cli, fail

count = int(sys.argv[1])
cli = Cli(sys.argv[2:])
rng = random.Random(9562)

namespaces = {
    "@dns": uuid.NAMESPACE_DNS,
    "@url": uuid.NAMESPACE_URL,
    "@oid": uuid.NAMESPACE_OID,
    "@x500": uuid.NAMESPACE_X500,
}
own = uuid.UUID(int=rng.getrandbits(128))
namespaces[str(own).upper()] = own


def random_name():
    alphabet = "abcdefghijklmnopqrstuvwxyz0123456789.-_/:~ éß€"
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(1, 80)))


checked = 0
for given, namespace in namespaces.items():
    names = [random_name() for _ in range(count)]
    for batch_start in range(0, len(names), 1000):
        batch = names[batch_start:batch_start + 1000]
        arguments = ["new", "--namespace", given, "-f", "plain", "--lf"]
        for name in batch:
            arguments += ["--name", name]
        for md5, make in ((False, uuid.uuid5), (True, uuid.uuid3)):
            got = cli.lines(*(arguments + (["--md5"] if md5 else [])))
            want = [str(make(namespace, name)) for name in batch]
            if got != want:
                for name, g, w in zip(batch, got, want):
                    if g != w:
                        fail(f"{given} {name!r} md5={md5}: {g}, Python says {w}")
                fail(f"{len(got)} GUIDs for {len(want)} names")
            checked += len(batch)
print(f"{checked} name-based GUIDs, all as Python's uuid makes them")
