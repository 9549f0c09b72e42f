#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the program's sources (src/, headers
# included), with the compile commands of a configured build folder. Usage: lint.sh [build-folder].
# Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "lint: $build/compile_commands.json is missing; configure the build first (make build)" >&2
  exit 1
fi

start=$(date +%s)
status=0
output=$(run-clang-tidy -p "$build" -j "${JOBS:-$(nproc)}" -quiet "$PWD/src/" 2>&1) || status=$?
# run-clang-tidy names each file it starts and counts the warnings it hid in system headers; only
# the findings are worth reading. Colours only on a terminal.
[ -t 1 ] || output=$(sed 's/\x1b\[[0-9;]*m//g' <<<"$output")
findings=$(grep -v -E '^(\x1b\[[0-9;]*m)*(clang-tidy(-[0-9]+)? |[0-9]+ warnings? generated)' <<<"$output" || true)
[ -z "$findings" ] || echo "$findings"
seconds=$(($(date +%s) - start))
if [ "$status" -ne 0 ]; then
  echo "lint: findings in src/ (${seconds} s)" >&2
  exit 1
fi
echo "lint: src/ is clean (${seconds} s)"
