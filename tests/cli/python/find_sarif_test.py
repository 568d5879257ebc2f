"""find --format sarif and --format github on a small tree with a copied GUID and a wrong value:
each SARIF log is read back by Python's JSON parser, checked for what a code scanning service
needs (rules, levels, locations relative to the folder find ran in, related locations, a
fingerprint that stays when places move), and judged by the SARIF multitool: no error and no
warning, with its SARIF and GitHub rules. The workflow commands are checked line by line.
    find_sarif_test.py [EMULATOR ...] PROGRAM"""
import json
import os
import subprocess
import sys
import tempfile

from morvik import Cli, fail

cli = Cli(sys.argv[1:])
windows = len(sys.argv) > 2
source_root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
multitool = subprocess.run(["bash", os.path.join(source_root, "tools", "install-sarif-multitool.sh")],
                           stdout=subprocess.PIPE, check=True).stdout.decode().strip()

FIRST = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}"
SECOND = "{11111111-2222-3333-4444-555555555555}"
VALUES = "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"
OTHER_VALUES = "0x11111111, 0x2222, 0x3333, 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55"


def write(root, name, text):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as file:
        file.write(text)


def judged(root, log_text, what):
    """The log parsed, after the multitool found no error and no warning in it."""
    log = json.loads(log_text)
    path = os.path.join(root, "..", what + ".sarif")
    with open(path, "w") as file:
        file.write(log_text)
    out = path + ".validation.sarif"
    done = subprocess.run([multitool, "validate", path, "-o", out, "--log", "ForceOverwrite",
                           "--rule-kind", "Sarif;Gh"], stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT,
                          env=dict(os.environ, DOTNET_SYSTEM_GLOBALIZATION_INVARIANT="1"))
    if done.returncode != 0:
        fail(f"{what}: the multitool ended with {done.returncode}: {done.stdout.decode()[-2000:]}")
    with open(out) as file:
        validation = json.load(file)
    problems = [r for run in validation["runs"] for r in run.get("results", [])
                if r.get("level", "warning") in ("error", "warning")]
    if problems:
        fail(f"{what}: the multitool says {json.dumps(problems)[:2000]}")
    return log


def check_driver(log, rule_id, what):
    if log["version"] != "2.1.0" or len(log["runs"]) != 1:
        fail(f"{what}: version {log['version']}, {len(log['runs'])} runs")
    driver = log["runs"][0]["tool"]["driver"]
    if driver["name"] != "morvik-cli" or not driver["version"] or \
            not driver["informationUri"].startswith("https://"):
        fail(f"{what}: driver {driver}")
    if [rule["id"] for rule in driver["rules"]] != [rule_id]:
        fail(f"{what}: rules {driver['rules']}")


def place(location):
    physical = location["physicalLocation"]
    return (physical["artifactLocation"]["uri"], physical["region"]["startLine"],
            physical["region"]["startColumn"])


def sarif(root, *arguments, status):
    return cli.run("find", "--format", "sarif", *arguments, check_status=status,
                   cwd=root).stdout.decode("utf-8")


with tempfile.TemporaryDirectory() as work:
    root = os.path.join(work, "tree")
    write(root, "src/widget.h", f"DEFINE_GUID(IID_IWidget, {VALUES});\n")
    write(root, "src/copy.h", f"DEFINE_GUID(IID_IGadget, {VALUES});\n")
    write(root, "src/wrong.h", f"// wrong\nDEFINE_GUID(IID_IWidget, {OTHER_VALUES});\n")
    write(root, "odd name, 100%.txt", f"{SECOND}\n")

    # A plain listing: a note for each place, in the order find lists them.
    log = judged(root, sarif(root, ".", status=0), "listing")
    check_driver(log, "guid", "listing")
    results = log["runs"][0]["results"]
    got = [(r["ruleId"], r["level"], place(r["locations"][0]), r["message"]["text"])
           for r in results]
    expected = [
        ("guid", "note", ("odd%20name,%20100%25.txt", 1, 1), SECOND + "."),
        ("guid", "note", ("src/copy.h", 1, 26), FIRST + " IID_IGadget."),
        ("guid", "note", ("src/widget.h", 1, 26), FIRST + " IID_IWidget."),
        ("guid", "note", ("src/wrong.h", 2, 26), SECOND + " IID_IWidget."),
    ]
    if got != expected:
        fail(f"listing: {got}\nexpected {expected}")

    # --duplicates: one error for the copied GUID, at its first place, the other related.
    log = judged(root, sarif(root, "--duplicates", "src", status=1), "duplicates")
    check_driver(log, "duplicate-guid", "duplicates")
    [result] = log["runs"][0]["results"]
    if (result["level"], place(result["locations"][0])) != ("error", ("src/copy.h", 1, 26)) or \
            [place(r) for r in result["relatedLocations"]] != [("src/widget.h", 1, 26)] or \
            result["message"]["text"] != f"{FIRST} is bound to 2 names: IID_IGadget, IID_IWidget.":
        fail(f"duplicates: {json.dumps(result)}")
    fingerprint = result["partialFingerprints"]

    # The same clash, its places moved by a line, keeps its fingerprint.
    write(root, "src/copy.h", f"\nDEFINE_GUID(IID_IGadget, {VALUES});\n")
    moved = judged(root, sarif(root, "--duplicates", "src", status=1), "moved")
    [result] = moved["runs"][0]["results"]
    if place(result["locations"][0]) != ("src/copy.h", 2, 26) or \
            result["partialFingerprints"] != fingerprint:
        fail(f"moved: {json.dumps(result)} against {fingerprint}")

    # --conflicts, with the tree named by its absolute path: still relative URIs.
    absolute = ("Z:" + root) if windows else root
    log = judged(root, sarif(root, "--conflicts", absolute, status=1), "conflicts")
    check_driver(log, "name-conflict", "conflicts")
    [result] = log["runs"][0]["results"]
    if place(result["locations"][0]) != ("src/widget.h", 1, 26) or \
            [place(r) for r in result["relatedLocations"]] != [("src/wrong.h", 2, 26)] or \
            result["message"]["text"] != f"IID_IWidget is bound to 2 GUIDs: {FIRST}, {SECOND}.":
        fail(f"conflicts: {json.dumps(result)}")

    # No clash: a log with no result, and status 0.
    log = judged(root, sarif(root, "--conflicts", "src/copy.h", status=0), "clean")
    if log["runs"][0]["results"] != []:
        fail(f"clean: {log['runs'][0]['results']}")

    # GitHub's workflow commands: an error at each place of each group.
    done = cli.run("find", "--format", "github", "--duplicates", "--lf", "src", check_status=1,
                   cwd=root)
    message = f"{FIRST} is bound to 2 names: IID_IGadget, IID_IWidget."
    expected = (f"::error file=src/copy.h,line=2,col=26,title=Duplicate GUID::{message}\n"
                f"::error file=src/widget.h,line=1,col=26,title=Duplicate GUID::{message}\n")
    if done.stdout.decode() != expected:
        fail(f"github: {done.stdout.decode()!r}\nexpected {expected!r}")
    done = cli.run("find", "--format", "github", "--lf", "odd name, 100%.txt", check_status=0,
                   cwd=root)
    expected = f"::notice file=odd name%2C 100%25.txt,line=1,col=1,title=GUID::{SECOND}\n"
    if done.stdout.decode() != expected:
        fail(f"github notice: {done.stdout.decode()!r}\nexpected {expected!r}")

print("SARIF logs and workflow commands as expected; the multitool found no error or warning")
