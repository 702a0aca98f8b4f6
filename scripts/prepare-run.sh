#!/usr/bin/env bash
# Lays out run/: a working copy of the sample designs, so that `make run` never edits the
# committed file.
set -euo pipefail
mkdir -p run
if [ ! -f run/SAMPLES.MIX ] && [ -f data/SAMPLES.MIX ]; then cp data/SAMPLES.MIX run/SAMPLES.MIX; fi
[ -f run/SAMPLES.MIX ] || : > run/SAMPLES.MIX
