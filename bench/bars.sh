#!/usr/bin/env bash
# The performance bars: every figure beside its bar, exit status 1 when one is missed.
#   bench/bars.sh BUILD_DIR [BASELINE_BUILD_DIR]
# BUILD_DIR is a build with KOLVAR_BENCH=ON (make bench builds one). With a baseline build of
# another tree (also with KOLVAR_BENCH=ON, bench/ from this tree), each figure is measured there
# too, in the same run, and shown in the "old" column.
#
# Instructions come from valgrind's callgrind and do not drift with the clock; wall times are
# the best of a few runs and are for an idle core. A figure "per record" or "per key" is the
# difference between two runs that differ only in that, divided by the count.
set -u

BUILD=$(cd "${1:?usage: bench/bars.sh BUILD_DIR [BASELINE_BUILD_DIR]}" && pwd)
BASE=${2:+$(cd "$2" && pwd)}
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kolvar-bars.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export KOLVAR_DATA="$SOURCE/data" TERM=xterm-256color LC_ALL=C
RECORDS=32767
PER=1000  # records (keys: 400) that a per-record figure is the difference of
missed=0

# ---------------------------------------------------------------- measuring

# Instructions of a whole command (callgrind's total), or of one function with TOGGLE.
instructions() {  # [--toggle=PATTERN] COMMAND...
  local toggle=()
  if [[ $1 == --toggle=* ]]; then toggle=(--toggle-collect="${1#--toggle=}"); shift; fi
  local out="$WORK/callgrind.$$.$RANDOM"
  # The command's own exit status does not matter (--check exits 1 for illegal designs).
  valgrind --tool=callgrind --callgrind-out-file="$out" "${toggle[@]}" "$@" \
    >/dev/null 2>"$out.log" </dev/null
  [[ -s $out ]] || { echo "bars: callgrind wrote nothing for: $*" >&2; cat "$out.log" >&2; }
  awk '/^summary:/ {print $2}' "$out"
  rm -f "$out" "$out.log"
}

# Best wall time in milliseconds of N runs of a command (output to /dev/null).
best_ms() {  # N COMMAND...
  local n=$1 best="" t
  shift
  for ((i = 0; i < n; i++)); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 </dev/null
    end=$(date +%s%N)
    t=$(((end - start) / 1000))
    if [[ -z $best || $t -lt $best ]]; then best=$t; fi
  done
  awk -v us="$best" 'BEGIN {printf "%.1f", us / 1000}'
}

# Peak resident memory in KB of one run.
peak_kb() {  # COMMAND...
  /usr/bin/time -f %M -o "$WORK/time.out" "$@" >/dev/null 2>&1 </dev/null
  tail -1 "$WORK/time.out"
}

# ---------------------------------------------------------------- reporting

printf '%-58s %14s %14s %14s  %s\n' "figure" "measured" "bar" "old" "result"

# bar NAME VALUE LIMIT UNIT [OLD]: VALUE must be below LIMIT ("= 0" for LIMIT 0).
bar() {
  local name=$1 value=$2 limit=$3 unit=$4 old=${5:-}
  local ok shown
  if ! is_number "$value"; then
    ok=MISSED  # a figure that could not be measured never passes, and is not shown as one
    shown=failed
  else
    ok=$(awk -v v="$value" -v l="$limit" 'BEGIN {print (l == 0 ? v == 0 : v < l) ? "ok" : "MISSED"}')
    shown="$(group "$value") $unit"
  fi
  [[ $ok == ok ]] || missed=1
  local shown_limit
  if [[ $limit == 0 ]]; then shown_limit="= 0"; else shown_limit="< $(group "$limit")"; fi
  printf '%-58s %14s %14s %14s  %s\n' "$name" "$shown" "$shown_limit $unit" \
    "${old:+$(group "$old") $unit}" "$ok"
}

# info NAME VALUE UNIT [OLD]: a figure stated beside a bar, with no bar of its own.
info() {
  printf '%-58s %14s %14s %14s\n' "$1" "$(group "${2:-?}") $3" "" "${4:+$(group "$4") $3}"
}

group() {  # 1234567.8 -> 1,234,567.8
  awk -v n="$1" 'BEGIN {
    if (n !~ /^-?[0-9.]+$/) { print n; exit }
    split(n, p, "."); s = p[1]; out = "";
    while (length(s) > 3) { out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) }
    printf "%s%s%s", s, out, (p[2] != "" ? "." p[2] : "") }'
}

per() {  # (A - B) / N, rounded; "-" when A or B is not a number (a run that failed)
  if ! is_number "$1" || ! is_number "$2"; then
    echo -
    return
  fi
  awk -v a="$1" -v b="$2" -v n="$3" 'BEGIN {printf "%d", (a - b) / n + 0.5}'
}

is_number() { [[ $1 =~ ^-?[0-9]+(\.[0-9]+)?$ ]]; }

# The lower of the figure so far (empty before the first run) and a new one; a run that gave
# no number spoils the figure for good ("-"), so a failed measurement cannot pass as the best.
lower() {  # SO_FAR NEW
  if [[ $1 == - ]] || ! is_number "$2"; then
    echo -
  elif [[ -z $1 ]] || awk -v a="$2" -v b="$1" 'BEGIN {exit !(a < b)}'; then
    echo "$2"
  else
    echo "$1"
  fi
}

higher() {  # SO_FAR NEW: the same for the higher of the two (peak memory)
  if [[ $1 == - ]] || ! is_number "$2"; then
    echo -
  elif [[ -z $1 ]] || awk -v a="$2" -v b="$1" 'BEGIN {exit !(a > b)}'; then
    echo "$2"
  else
    echo "$1"
  fi
}

# The output of a pty_session run, or nothing and status 1 when one of its steps failed (it
# says why on standard error, with the screen as it stood).
session() {  # PTY_SESSION ARGS...
  local out
  if ! out=$("$@"); then
    echo "bars: a terminal session failed, its figures are not measured: ${*:2}" >&2
    return 1
  fi
  echo "$out"
}
line_of() { echo "$1" | sed -n "$2p"; }  # OUTPUT N
peak_of() { echo "$1" | sed -n 's/^maxrss_kb=\([0-9]*\) .*/\1/p'; }  # a session's peak memory

# Each measure_* prints its figures for one build directory (this one or the baseline).
in_both() {  # FUNCTION: sets NEW and OLD (OLD empty without a baseline)
  NEW=$("$1" "$BUILD")
  OLD=""
  if [[ -n $BASE ]]; then OLD=$("$1" "$BASE"); fi
}
field() { echo "$1" | awk -v k="$2" '{print $k}'; }

# ---------------------------------------------------------------- the files

"$BUILD/bench/make_index" "$SOURCE/data/SAMPLES.MIX" "$RECORDS" "$WORK/FULL.MIX" &&
  "$BUILD/bench/make_index" "$SOURCE/data/SAMPLES.MIX" 1 "$WORK/ONE.MIX" &&
  "$BUILD/bench/make_index" "$SOURCE/data/SAMPLES.MIX" $((PER + 1)) "$WORK/MANY.MIX" ||
  { echo "bars: cannot write the index files" >&2; exit 2; }
cd "$WORK" || exit 2

# ---------------------------------------------------------------- Recalculate

measure_recalculate() {
  local count="$1/bench/recalculate_count"
  local ir alloc ns random_ir random_ms
  ir=$(instructions --toggle='*MeasuredRecalculations*' "$count" bench 100)
  read -r alloc ns < <("$count" bench 100000)
  random_ir=$(instructions --toggle='*MeasuredRecalculations*' "$count" random 2000)
  random_ms=$(best_ms 3 "$count" random 2000)
  echo "$(per "$ir" 0 100) $alloc $ns $(per "$random_ir" 0 2000) $random_ms"
}
in_both measure_recalculate
bar "Recalculate, 30 rows: instructions" "$(field "$NEW" 1)" 8000 instr "$(field "$OLD" 1)"
info "  time" "$(field "$NEW" 3)" ns "$(field "$OLD" 3)"
bar "Recalculate, 30 rows, warm: heap allocations per call" "$(field "$NEW" 2)" 0 "" \
  "$(field "$OLD" 2)"
# Random records hold anything a record can (up to 30 rows): each stays within the bar of the
# 30-row design. The time of the whole process is stated beside it.
bar "Recalculate, 2,000 random records: instr per record" "$(field "$NEW" 4)" 8000 instr \
  "$(field "$OLD" 4)"
info "  time of the 2,000, whole process" "$(field "$NEW" 5)" ms "$(field "$OLD" 5)"

# ---------------------------------------------------------------- batch commands

measure_batch() {  # per-record instructions and whole-file time of --check and --report index
  local kolvar="$1/src/cli/kolvar" out=""
  for command in "--check" "--report index"; do
    # shellcheck disable=SC2086
    local one many
    one=$(instructions "$kolvar" $command ONE.MIX)
    many=$(instructions "$kolvar" $command MANY.MIX)
    out+="$(per "$many" "$one" "$PER") $(best_ms 5 "$kolvar" $command FULL.MIX) "
  done
  echo "$out"
}
in_both measure_batch
bar "--check: read, load, recalculate, print: instr per record" "$(field "$NEW" 1)" 10000 instr \
  "$(field "$OLD" 1)"
bar "--check of 32,767 records, whole process" "$(field "$NEW" 2)" 50 ms "$(field "$OLD" 2)"
bar "--report index: instructions per record" "$(field "$NEW" 3)" 10000 instr "$(field "$OLD" 3)"
bar "--report index of 32,767 records, whole process" "$(field "$NEW" 4)" 50 ms \
  "$(field "$OLD" 4)"

measure_batch_memory() {
  local kolvar="$1/src/cli/kolvar" out=""
  for command in "--check FULL.MIX" "--check --all-rules FULL.MIX" "--report index FULL.MIX" \
    "--report billing FULL.MIX all" "--report status FULL.MIX all" \
    "--report playing FULL.MIX all" "--export-json FULL.MIX all"; do
    # shellcheck disable=SC2086
    out+="$(peak_kb "$kolvar" $command) "
  done
  echo "$out"
}
in_both measure_batch_memory
k=1
for command in "--check" "--check --all-rules" "--report index" "--report billing ... all" \
  "--report status ... all" "--report playing ... all" "--export-json ... all"; do
  bar "peak memory: $command, 32,767 records" "$(field "$NEW" $k)" 16384 KB "$(field "$OLD" $k)"
  k=$((k + 1))
done

measure_import() {  # --import-json of each file's export, made by the same build
  local kolvar="$1/src/cli/kolvar" out=""
  for name in ONE MANY FULL; do
    "$kolvar" --export-json $name.MIX all >"$WORK/$name.json" 2>/dev/null
  done
  # Each run appends to a new file; exec keeps one process for time and memory to measure.
  local import=(bash -c 'rm -f "$2"; exec "$0" --import-json "$1" "$2"' "$kolvar")
  # A build whose import cannot take the whole file (status 2) has no figures for it.
  "${import[@]}" "$WORK/FULL.json" "$WORK/IMPORTED.MIX" >/dev/null 2>&1
  if [[ $? -eq 2 ]]; then
    echo ""
    return
  fi
  local one many
  rm -f "$WORK/IMPORTED.MIX"
  one=$(instructions "$kolvar" --import-json "$WORK/ONE.json" "$WORK/IMPORTED.MIX")
  rm -f "$WORK/IMPORTED.MIX"
  many=$(instructions "$kolvar" --import-json "$WORK/MANY.json" "$WORK/IMPORTED.MIX")
  echo "$(best_ms 3 "${import[@]}" "$WORK/FULL.json" "$WORK/IMPORTED.MIX")" \
    "$(per "$many" "$one" "$PER")" "$(peak_kb "${import[@]}" "$WORK/FULL.json" "$WORK/IMPORTED.MIX")"
  rm -f "$WORK/IMPORTED.MIX" "$WORK/ONE.json" "$WORK/MANY.json" "$WORK/FULL.json"
}
in_both measure_import
bar "--import-json of 32,767 designs, whole process" "$(field "$NEW" 1)" 2000 ms \
  "$(field "$OLD" 1)"
info "  instructions per design" "$(field "$NEW" 2)" instr "$(field "$OLD" 2)"
bar "peak memory: --import-json of 32,767 designs" "$(field "$NEW" 3)" 16384 KB \
  "$(field "$OLD" 3)"

measure_pdf() {  # the playing sheets of the 37 sample designs as one PDF document
  local kolvar="$1/src/cli/kolvar"
  if ! "$kolvar" --help 2>/dev/null | grep -q -- --pdf; then
    echo "- -"  # a tree without PDF output
    return
  fi
  local command=("$kolvar" --report playing "$SOURCE/data/SAMPLES.MIX" all --pdf "$WORK/SHEETS.PDF")
  echo "$(best_ms 5 "${command[@]}") $(instructions "${command[@]}")"
}
in_both measure_pdf
bar "the playing sheets of 37 designs to one PDF, whole process" "$(field "$NEW" 1)" 300 ms \
  "$(field "$OLD" 1)"
info "  instructions" "$(field "$NEW" 2)" instr "$(field "$OLD" 2)"

# The record sheets: the 37 samples, then 1,000 designs as one document (its time and peak
# memory: the records are read one at a time), and 1,000 playing sheets likewise.
measure_record_pdf() {
  local kolvar="$1/src/cli/kolvar"
  if ! "$kolvar" --help 2>/dev/null | grep -q -- "--report record"; then
    echo "- - - - - - -"  # a tree without record sheets
    return
  fi
  local samples=("$kolvar" --report record "$SOURCE/data/SAMPLES.MIX" all --pdf "$WORK/RECORD.PDF")
  local many=("$kolvar" --report record MANY.MIX 0-999 --pdf "$WORK/MANY.PDF")
  local playing=("$kolvar" --report playing MANY.MIX 0-999 --pdf "$WORK/PLAYING.PDF")
  echo "$(best_ms 5 "${samples[@]}") $(instructions "${samples[@]}") $(best_ms 3 "${many[@]}")" \
    "$(peak_kb "${many[@]}") $(best_ms 3 "${playing[@]}") $(instructions "${many[@]}")" \
    "$(peak_kb "${playing[@]}")"
}
in_both measure_record_pdf
bar "the record sheets of 37 designs to one PDF, whole process" "$(field "$NEW" 1)" 300 ms \
  "$(field "$OLD" 1)"
info "  instructions" "$(field "$NEW" 2)" instr "$(field "$OLD" 2)"
bar "1,000 record sheets to one PDF, whole process" "$(field "$NEW" 3)" 2000 ms \
  "$(field "$OLD" 3)"
info "  instructions a page" "$(per "$(field "$NEW" 6)" 0 1000)" instr \
  "$([[ -n $OLD ]] && per "$(field "$OLD" 6)" 0 1000)"
bar "peak memory: 1,000 record sheets to one PDF" "$(field "$NEW" 4)" 16384 KB "$(field "$OLD" 4)"
bar "1,000 playing sheets to one PDF, whole process" "$(field "$NEW" 5)" 2000 ms \
  "$(field "$OLD" 5)"
bar "peak memory: 1,000 playing sheets to one PDF" "$(field "$NEW" 7)" 16384 KB "$(field "$OLD" 7)"

# ---------------------------------------------------------------- MTF files

# 1,000 designs of the samples' kind exported to a fresh directory, and those 1,000 files
# imported into a fresh index file, each as a whole process.
mtf_export_once() {  # KOLVAR: a directory of its own for every run
  MTF_RUN=$((${MTF_RUN:-0} + 1))
  "$1" --export-mtf MANY.MIX 0-$((PER - 1)) --out "$WORK/mtf-out.$MTF_RUN"
}
mtf_import_once() {  # KOLVAR DIR
  MTF_RUN=$((${MTF_RUN:-0} + 1))
  "$1" --import-mtf "$WORK/MTF.$MTF_RUN.MIX" "$2"
}
measure_mtf() {
  local kolvar="$1/src/cli/kolvar"
  if ! "$kolvar" --help 2>/dev/null | grep -q -- --export-mtf; then
    echo "- - - - - -"  # a tree without MTF files
    return
  fi
  local export_ms import_ms export_ir import_ir export_kb import_kb
  export_ms=$(best_ms 5 mtf_export_once "$kolvar")
  "$kolvar" --export-mtf MANY.MIX 0-$((PER - 1)) --out "$WORK/mtf-files" >/dev/null 2>&1
  import_ms=$(best_ms 5 mtf_import_once "$kolvar" "$WORK/mtf-files")
  export_ir=$(instructions "$kolvar" --export-mtf MANY.MIX 0-$((PER - 1)) --out "$WORK/mtf-cg")
  import_ir=$(instructions "$kolvar" --import-mtf "$WORK/MTF-CG.MIX" "$WORK/mtf-files")
  export_kb=$(peak_kb "$kolvar" --export-mtf MANY.MIX 0-$((PER - 1)) --out "$WORK/mtf-kb")
  import_kb=$(peak_kb "$kolvar" --import-mtf "$WORK/MTF-KB.MIX" "$WORK/mtf-files")
  rm -rf "$WORK"/mtf-* "$WORK"/MTF*.MIX
  echo "$import_ms $import_ir $export_ms $export_ir $import_kb $export_kb"
}
in_both measure_mtf
bar "--import-mtf of 1,000 MTF files, whole process" "$(field "$NEW" 1)" 150 ms \
  "$(field "$OLD" 1)"
info "  instructions" "$(field "$NEW" 2)" instr "$(field "$OLD" 2)"
bar "--export-mtf of 1,000 designs to a directory, whole process" "$(field "$NEW" 3)" 300 ms \
  "$(field "$OLD" 3)"
info "  instructions" "$(field "$NEW" 4)" instr "$(field "$OLD" 4)"
bar "peak memory: --import-mtf of 1,000 files" "$(field "$NEW" 5)" 16384 KB "$(field "$OLD" 5)"
bar "peak memory: --export-mtf of 1,000 designs" "$(field "$NEW" 6)" 16384 KB "$(field "$OLD" 6)"

# ---------------------------------------------------------------- the editor

measure_editor() {
  local kolvar="$1/src/cli/kolvar" pty="$BUILD/bench/pty_session" editor="$1/bench/editor_count"
  local paint="" list="" memory="" result
  # Start to the first painted screen, as a whole process on a terminal; then Esc ends it.
  for _ in 1 2 3 4 5; do
    result=$(session "$pty" expect:"Open What Index File?" send:'\e' -- "$kolvar" ONE.MIX)
    paint=$(lower "$paint" "$(line_of "$result" 1)")
  done
  local paint_ir=""
  rm -f "$WORK/paint.cg"
  if session "$pty" --timeout 120 expect:"Open What Index File?" send:'\e' -- \
    valgrind --tool=callgrind --callgrind-out-file="$WORK/paint.cg" "$kolvar" ONE.MIX \
    >/dev/null; then
    paint_ir=$(awk '/^summary:/ {print $2}' "$WORK/paint.cg")
  fi
  # The List of every record: from Alt-L to the drawn window (its close icon, then its lines:
  # neither is on the main screen), and the peak memory with it open.
  for _ in 1 2 3; do
    result=$(session "$pty" expect:"Open What Index File?" send:'\r' expect:"Locust LCT-1V #0" \
      send:'\el' expect:'[■]' expect:'C-Bills' term -- "$kolvar" FULL.MIX)
    list=$(lower "$list" "$(line_of "$result" 4)")
    memory=$(higher "$memory" "$(peak_of "$result")")
  done
  local open_ir list_ir one_ir keys_ir keys_us open_us
  open_ir=$(instructions "$editor" open FULL.MIX)
  list_ir=$(instructions "$editor" list FULL.MIX)
  one_ir=$(instructions "$editor" open ONE.MIX)
  keys_ir=$(instructions "$editor" keys ONE.MIX)
  open_us=$("$editor" open ONE.MIX 5)
  keys_us=$("$editor" keys ONE.MIX 5)
  local key_us=-
  if is_number "$keys_us" && is_number "$open_us"; then
    key_us=$(awk -v a="$keys_us" -v b="$open_us" 'BEGIN {printf "%.1f", (a - b) / 400}')
  fi
  echo "$paint ${paint_ir:--} $list $(per "$list_ir" "$open_ir" 1) $memory $key_us" \
    "$(per "$keys_ir" "$one_ir" 400)"
}
in_both measure_editor
bar "start to the first painted screen, whole process" "$(field "$NEW" 1)" 20 ms \
  "$(field "$OLD" 1)"
info "  instructions (to the first screen and out)" "$(field "$NEW" 2)" instr "$(field "$OLD" 2)"
bar "the List of 32,767 records, key to drawn window" "$(field "$NEW" 3)" 10 ms "$(field "$OLD" 3)"
info "  instructions" "$(field "$NEW" 4)" instr "$(field "$OLD" 4)"
bar "peak memory: the editor with that List open" "$(field "$NEW" 5)" 16384 KB "$(field "$OLD" 5)"
info "  a key press headless (the editor's own work): time" "$(field "$NEW" 6)" us \
  "$(field "$OLD" 6)"
info "  a key press headless: instructions" "$(field "$NEW" 7)" instr "$(field "$OLD" 7)"

# A key press as the user meets it: written to a pseudo-terminal, read, handled, the design
# recalculated and the screen's changes written back, until the last byte of the answer. Beside
# it, in the same run, the bare echo of a key by a program that only reads and writes it back:
# what the terminal and the kernel cost alone. The keys step the tonnage, so each changes the
# design.
KEY_STEPS=(expect:"Open What Index File?" send:'\r' expect:"Locust LCT-1V #0" send:'\ee'
  expect:"Ctrl-Z Undo" send:'\x09\x09' expect:"Scratch")
KEY_END=(send:'\eb' send:'p' send:'\eq')  # Browse, Proceed without saving, Quit
KEYS=400
pty_key() {  # KOLVAR [QUIET_MS COUNT [WRAPPER...]]: median ms of a key (or the wrapper's output)
  local kolvar=$1 quiet=${2:-20} count=${3:-$KEYS} result
  shift 3 2>/dev/null || shift $#
  cp ONE.MIX KEY.MIX && rm -f .KEY.MIX.recover
  result=$(session "$BUILD/bench/pty_session" --timeout 300 --quiet "$quiet" "${KEY_STEPS[@]}" \
    "keys:$count:\eOC:\eOD" "${KEY_END[@]}" -- "$@" "$kolvar" KEY.MIX) || return 1
  line_of "$result" 5
}
measure_pty_key() {
  local kolvar="$1/src/cli/kolvar" pty="$BUILD/bench/pty_session" key="" echo="" result
  # Best of three, the editor and the echo in turn, so both meet the machine in the same state.
  for _ in 1 2 3; do
    key=$(lower "$key" "$(pty_key "$kolvar")")
    result=$(session "$pty" "keys:$KEYS:\eOC:\eOD" -- "$pty" --echo)
    echo=$(lower "$echo" "$(line_of "$result" 1)")
  done
  # Instructions: the difference of 101 keys and 1 under callgrind (slower: a longer quiet).
  local one="" many=""
  rm -f "$WORK/key1.cg" "$WORK/key101.cg"
  if pty_key "$kolvar" 60 1 valgrind --tool=callgrind --callgrind-out-file="$WORK/key1.cg" \
    >/dev/null; then
    one=$(awk '/^summary:/ {print $2}' "$WORK/key1.cg")
  fi
  if pty_key "$kolvar" 60 101 valgrind --tool=callgrind --callgrind-out-file="$WORK/key101.cg" \
    >/dev/null; then
    many=$(awk '/^summary:/ {print $2}' "$WORK/key101.cg")
  fi
  rm -f "$WORK/key1.cg" "$WORK/key101.cg" KEY.MIX .KEY.MIX.recover
  local ratio=-
  if is_number "$key" && is_number "$echo"; then
    ratio=$(awk -v k="$key" -v e="$echo" 'BEGIN {printf "%.2f", k / e}')
  fi
  echo "$(per "$many" "$one" 100) $key $echo $ratio"
}
in_both measure_pty_key
bar "a key press to the repainted screen, pty: instructions" "$(field "$NEW" 1)" 150000 instr \
  "$(field "$OLD" 1)"
bar "a key press to the repainted screen, pty: time / echo" "$(field "$NEW" 4)" 1.3 x \
  "$(field "$OLD" 4)"
info "  a key press, pty: time (median)" "$(field "$NEW" 2)" ms "$(field "$OLD" 2)"
info "  the bare echo of a key, pty: time (median)" "$(field "$NEW" 3)" ms "$(field "$OLD" 3)"

# The List's orders and filter on a terminal, each the first of its kind in its session: by
# name (every name read), by tonnage and the filter "clan 50-75" (every design worked out).
# Best of three, key to redrawn window; the peak memory of the sessions beside them.
measure_list_order() {
  local kolvar="$1/src/cli/kolvar" pty="$BUILD/bench/pty_session"
  if ! "$kolvar" --help 2>/dev/null | grep -q -- --filter; then
    echo "- - - -"  # a tree without orders and filters in its lists
    return
  fi
  # Each order and the filter show in the window's heading, drawn with the lines they made.
  local name="" tonnage="" filter="" memory="" result
  for _ in 1 2 3; do
    result=$(session "$pty" expect:"Open What Index File?" send:'\r' expect:"Locust LCT-1V #0" \
      send:'\el' expect:'C-Bills' send:'\es' expect:'name, A to Z' \
      send:'\es' expect:'tonnage, lightest first' term -- "$kolvar" FULL.MIX)
    name=$(lower "$name" "$(line_of "$result" 4)")
    tonnage=$(lower "$tonnage" "$(line_of "$result" 5)")
    memory=$(higher "$memory" "$(peak_of "$result")")
    # The filter's dialog shows the words as they are typed, under its own title: the heading's
    # "Filter: clan 50-75" stands only once the filtered list is drawn.
    result=$(session "$pty" expect:"Open What Index File?" send:'\r' expect:"Locust LCT-1V #0" \
      send:'\el' expect:'C-Bills' send:'\ef' expect:'every word' \
      send:'clan 50-75\r' expect:'Filter: clan 50-75' term -- "$kolvar" FULL.MIX)
    filter=$(lower "$filter" "$(line_of "$result" 5)")
    memory=$(higher "$memory" "$(peak_of "$result")")
  done
  echo "$name $tonnage $filter $memory"
}
in_both measure_list_order
bar "the List of 32,767 sorted by name, key to redrawn window" "$(field "$NEW" 1)" 80 ms \
  "$(field "$OLD" 1)"
bar "  then by tonnage (every design worked out)" "$(field "$NEW" 2)" 80 ms "$(field "$OLD" 2)"
bar "the List of 32,767 filtered: clan 50-75 (every design)" "$(field "$NEW" 3)" 80 ms \
  "$(field "$OLD" 3)"
bar "peak memory: the editor with that List sorted or filtered" "$(field "$NEW" 4)" 16384 KB \
  "$(field "$OLD" 4)"

# ---------------------------------------------------------------- storage

measure_storage() {
  local storage="$1/bench/storage_count" out="" open_ir
  open_ir=$(instructions "$storage" open FULL.MIX)
  for operation in read move delete; do
    cp FULL.MIX OP.MIX
    local us ir
    us=$("$storage" "$operation" OP.MIX)
    cp FULL.MIX OP.MIX
    ir=$(instructions "$storage" "$operation" OP.MIX)
    out+="$(awk -v us="$us" 'BEGIN {printf "%.1f", us / 1000}') $(per "$ir" "$open_ir" 1) "
  done
  rm -f OP.MIX
  echo "$out"
}
in_both measure_storage
k=1
for operation in "read every record" "move a record" "delete a record"; do
  limit=250
  [[ $operation == read* ]] && limit=50
  bar "index file of 32,767 records: $operation" "$(field "$NEW" $k)" $limit ms \
    "$(field "$OLD" $k)"
  info "  instructions" "$(field "$NEW" $((k + 1)))" instr "$(field "$OLD" $((k + 1)))"
  k=$((k + 2))
done

# ---------------------------------------------------------------- programs with bars of their own

# These check bars of their own (wall time only) and fail when one is missed: undo and the
# recovery file; one playing sheet to PDF as a whole process (pdf_bench also times the 37).
for program in undo_bench pdf_bench; do
  [[ -x $BUILD/bench/$program ]] || continue
  if ! output=$("$BUILD/bench/$program" --benchmark_color=false 2>&1); then missed=1; fi
  echo "$output" | sed 's/\x1b\[[0-9;]*m//g' | grep -E ' bar .*(ok|MISSED)$'
done

if [[ $missed -ne 0 ]]; then
  echo "bars: at least one figure missed its bar" >&2
  exit 1
fi
echo "bars: every figure within its bar"
