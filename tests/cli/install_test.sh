#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses the installed program from another
# directory: its data is found, the manual page is there, and all sample playing sheets print.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
elsewhere="$(mktemp -d)"
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$elsewhere"
unset KOLVAR_DATA
test -f "$prefix/share/man/man1/kolvar.1"
for f in ENGINES WEAPONS MTFNAMES KOLVAR.DOC SAMPLES.MIX; do test -f "$prefix/share/kolvar/$f"; done
"$prefix/bin/kolvar" --check-tables
"$prefix/bin/kolvar" --check "$prefix/share/kolvar/SAMPLES.MIX" >/dev/null
sheets=$("$prefix/bin/kolvar" --report playing "$prefix/share/kolvar/SAMPLES.MIX" all | grep -c '^ *External:')
records=$(( $(stat -c %s "$prefix/share/kolvar/SAMPLES.MIX") / 336 ))
test "$sheets" -eq "$records"
echo "installed program printed $sheets playing sheets from $elsewhere"
