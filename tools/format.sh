#!/usr/bin/env bash
# Lays out every C++ source of the repository as .clang-format says. Usage: format.sh [--check].
# With --check nothing is rewritten: it names each file that differs, with how many of its lines
# the formatter would change, and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
[ "${1:-}" = --check ] && check=true

mapfile -t files < <(find src tests tools bench -name '*.cpp' -o -name '*.h' | sort)
if ! $check; then
  clang-format -i "${files[@]}"
  exit 0
fi

differing=0
moved=0
for file in "${files[@]}"; do
  lines=$(clang-format "$file" | diff "$file" - | grep -c '^<' || true)
  if [ "$lines" -gt 0 ]; then
    echo "$file: $lines lines would move"
    differing=$((differing + 1))
    moved=$((moved + lines))
  fi
done
if [ "$differing" -gt 0 ]; then
  echo "format-check: $differing of ${#files[@]} files are not laid out as .clang-format says ($moved lines);" \
    "run make format ($(clang-format --version))" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files as .clang-format says"
