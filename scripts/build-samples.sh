#!/usr/bin/env bash
# Builds the sample index file from its text source, data/samples.json:
#   scripts/build-samples.sh BINARY OUT.MIX
# OUT.MIX is written anew (the importer appends, so an old file is removed first). The committed
# data/SAMPLES.MIX is made with: scripts/build-samples.sh build/src/cli/kolvar data/SAMPLES.MIX
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BINARY OUT.MIX" >&2
  exit 2
fi
binary=$1
out=$2
source_json="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/data/samples.json"
rm -f -- "$out"
"$binary" --import-json "$source_json" "$out"
