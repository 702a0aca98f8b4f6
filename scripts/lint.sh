#!/usr/bin/env bash
# `make lint`: every source of src/, tests/ and fuzz/ in the project's clang-format style
# (check mode), and clang-tidy with the project's .clang-tidy over every translation unit of
# src/ and tests/ in the build's compile database, files in parallel. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
jobs="${JOBS:-$(nproc)}"
format=$(command -v clang-format-14 || command -v clang-format)
tidy=$(command -v clang-tidy-14 || command -v clang-tidy)

mapfile -t sources < <(find src tests fuzz \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/fixtures/*' | sort)
echo "clang-format: ${#sources[@]} files"
"$format" --dry-run --Werror "${sources[@]}"

database="$build/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "lint: $database is missing; configure the build first (make lint does)" >&2
  exit 2
fi
# A translation unit compiled into several programs is checked once.
mapfile -t units < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" |
                     grep -E "^$PWD/(src|tests)/" | sort -u)
echo "clang-tidy: ${#units[@]} translation units, $jobs at a time"
# The database holds g++'s flags; clang need not know every warning they name.
printf '%s\n' "${units[@]}" |
  xargs -P "$jobs" -n 4 "$tidy" -p "$build" --quiet --warnings-as-errors='*' \
    --extra-arg=-Wno-unknown-warning-option 2> >(grep -v -E '^[0-9]+ warnings? generated\.$' >&2)
echo "lint: clean"
