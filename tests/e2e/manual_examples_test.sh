#!/usr/bin/env bash
# The manual page's command examples run: every "$ orveltan ..." line of an example block is run
# with the shipped data (the location file in the current folder, the others named by their
# variables) and its output compared with the lines after it. A line of the page that ends in a
# backslash continues on the next (a JSON object too long for the page).
# Usage: manual_examples_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$(cd "$2" && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/work" "$scratch/home"
cp "$root/data/ORVELTAN.DAT" "$scratch/work/"
cd "$scratch/work"
env -i PATH="$PATH" HOME="$scratch/home" XDG_DATA_DIRS="$scratch/none" LANG=C.UTF-8 \
  ORVELTAN_CTY="$root/data/cty.dat" ORVELTAN_LAND="$root/data/land-110m.dat" \
  python3 - "$program" "$root/doc/orveltan.1" <<'PYTHON'
import os, re, shlex, subprocess, sys

program, page = sys.argv[1], sys.argv[2]
ESCAPES = [("\\-", "-"), ("\\&", ""), ("\\(aq", "'"), ("\\(dq", '"'), ("\\(de", "\u00b0"), ("\\e", "\\")]

def plain(line):
    for escape, text in ESCAPES:
        line = line.replace(escape, text)
    return line

# Each example: [command, output lines]; lines of a block before its first command are no example.
examples, inside = [], False
for raw in open(page, encoding="utf-8").read().splitlines():
    if raw in (".EX", ".EE"):
        inside, current = raw == ".EX", None
    elif inside and raw.startswith("$ "):
        current = [plain(raw[2:]), []]
        examples.append(current)
    elif inside and current:
        if current[1] and current[1][-1].endswith("\\\\"):
            current[1][-1] = current[1][-1][:-2] + plain(raw)
        else:
            current[1].append(plain(raw))

failures = 0
for command, expected in examples:
    words = shlex.split(command)
    env = dict(os.environ)
    while "=" in words[0]:
        name, value = words.pop(0).split("=", 1)
        env[name] = value
    if words[0] != "orveltan":
        continue
    done = subprocess.run([program] + words[1:], env=env, capture_output=True, text=True)
    got = done.stdout.splitlines() + done.stderr.splitlines()
    if got != expected:
        failures += 1
        print(f"FAIL: $ {command}\n  page:\n    " + "\n    ".join(expected) + "\n  program:\n    " + "\n    ".join(got))
if not examples:
    print("FAIL: the manual page has no command examples")
    sys.exit(1)
print(f"{len(examples) - failures} of {len(examples)} examples of the manual page as the program answers")
sys.exit(1 if failures else 0)
PYTHON
