#!/usr/bin/env bash
# The command table against what is written about it: every command the program lists (the
# completion's own question, `--list-commands`) is in `orveltan --help`, in the completion's answer
# in the COMMANDS section of the manual page and in the package's description; every help text
# fits 80 columns.
# Usage: command_table_test.sh <orveltan binary> <repo root>
set -euo pipefail
program=$1
root=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

commands=$("$program" --list-commands)
[ -n "$commands" ] || fail "--list-commands names no command"
help=$("$program" --help)
completion=$(PATH=$(dirname "$program"):$PATH bash -c \
  'source "$1"; COMP_WORDS=(orveltan ""); COMP_CWORD=1; _orveltan; printf "%s\n" "${COMPREPLY[@]}"' _ \
  "$root/completion/orveltan")
# The first word of each entry of the manual page's COMMANDS section (".TP", then the entry).
manual=$(awk '/^\.SH COMMANDS/ { inside = 1; next } /^\.SH/ { inside = 0 }
  inside && previous == ".TP" { gsub(/"/, "", $2); print $2 } { previous = $0 }' "$root/doc/orveltan.1")

package=$(sed -n '/CPACK_DEBIAN_PACKAGE_DESCRIPTION /,/")$/p' "$root/cmake/packaging.cmake")

for command in $commands; do
  grep -qw "$command" <<<"$package" || fail "the package description does not name $command"
  grep -q "^  $command " <<<"$help" || fail "orveltan --help does not list $command"
  grep -qx "$command" <<<"$completion" || fail "the completion does not offer $command"
  grep -qx "$command" <<<"$manual" || fail "the manual page's COMMANDS section has no entry for $command"
  wide=$("$program" "$command" --help | awk 'length > 80')
  [ -z "$wide" ] || fail "orveltan $command --help is wider than 80 columns: $wide"
  "$program" --list-commands "$command" | grep -qx -- "--help" || fail "--list-commands $command has no --help"
done
wide=$(awk 'length > 79' <<<"$help")
[ -z "$wide" ] || fail "orveltan --help is wider than 80 columns: $wide"
echo "ok: $(wc -w <<<"$commands") commands in the help, the completion and the manual page"
