"""Runs morvik-cli for the Python tests: natively, or under the emulator that runs the Windows
build (Wine), given before the program on the command line."""
import os
import subprocess
import sys
import tempfile


class Cli:
    def __init__(self, argv):
        # argv: [EMULATOR ...] PROGRAM
        self.command = list(argv)

    def run(self, *arguments, input=b"", check_status=None, cwd=None):
        # Files, not pipes, for the three streams: a process that Wine starts for the program
        # may inherit a pipe and hold it open after the program has ended.
        with tempfile.TemporaryFile() as stdin, tempfile.TemporaryFile() as stdout, \
                tempfile.TemporaryFile() as stderr:
            stdin.write(input)
            stdin.seek(0)
            status = subprocess.run(self.command + list(arguments), stdin=stdin, stdout=stdout,
                                    stderr=stderr, timeout=600, cwd=cwd).returncode
            stdout.seek(0)
            stderr.seek(0)
            done = subprocess.CompletedProcess(arguments, status, stdout.read(), stderr.read())
        if check_status is not None and done.returncode != check_status:
            sys.exit(f"morvik-cli {' '.join(arguments)[:200]}: status {done.returncode}, "
                     f"expected {check_status}: {done.stderr.decode(errors='replace')[:500]}")
        return done

    def lines(self, *arguments, input=b""):
        out = self.run(*arguments, input=input, check_status=0).stdout.decode()
        return out.replace("\r\n", "\n").splitlines()


def fail(message):
    sys.exit("FAILED: " + message)


class TreeUnderTest:
    """A real tree a test runs morvik-cli over, from the arguments TREE [EMULATOR ...] PROGRAM.
    Under the emulator the program is the Windows build, which sees the tree as Z:TREE and prints
    its paths so."""

    def __init__(self, argv, how_to_get):
        self.path = argv[1]
        self.cli = Cli(argv[2:])
        self.windows = len(argv) > 3
        if not os.path.isdir(self.path):
            fail(self.path + " is not there (" + how_to_get + ")")
        # The tree as the program is given it.
        self.argument = ("Z:" + self.path) if self.windows else self.path

    def local(self, printed):
        """A path the program printed, as this machine names it."""
        return printed[2:].replace("\\", "/") if self.windows else printed

    def relative(self, printed):
        """A path the program printed, from the tree's root."""
        return os.path.relpath(self.local(printed), self.path)
