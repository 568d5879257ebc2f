"""Runs morvik-cli for the Python tests: natively, or under the emulator that runs the Windows
build (Wine), given before the program on the command line."""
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
