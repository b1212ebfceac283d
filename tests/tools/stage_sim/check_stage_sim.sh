#!/usr/bin/env bash
# The stage_sim program itself, on a copy of the starter project.
#   check_stage_sim.sh refuse SIM STARTER          a missing stage: exit code 1 and a message
#   check_stage_sim.sh compare SIM STARTER NATIVE  SIM (the Windows program, under Wine) writes
#                                                  the trace of the native program NATIVE
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mode=$1
abs() { if [ -e "$1" ]; then (cd "$(dirname "$1")" && echo "$PWD/$(basename "$1")"); else echo "$1"; fi; }
sim=$(abs "$2") starter=$(abs "$3") native=$(abs "${4:-}")
run() {
  if [[ $1 == *.exe ]]; then "$here/../../../scripts/wine-run.sh" "$@"; else "$@"; fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$starter/bmp" "$work/bmp"
cp -r "$starter/default" "$work/data"
cd "$work"

case $mode in
refuse)
  set +e
  run "$sim" --project . --stage 'data\stg4\none.stg4' --frames 10 >out.txt 2>err.txt
  rc=$?
  set -e
  cat err.txt
  [ "$rc" = 1 ] || { echo "exit code $rc, not 1" >&2; exit 1; }
  grep -q 'no stage file' err.txt || { echo "no message naming the missing stage" >&2; exit 1; }
  [ ! -s out.txt ] || { echo "a trace was written" >&2; exit 1; }
  ;;
compare)
  [ -x "$native" ] || { echo "no native stage_sim at $native: skipped"; exit 77; }
  # Banners, play with keys, the pause menu opened, moved and left, a restart from it.
  printf '0-200 right\n120 z\n300 space\n310 down\n320 x\n400 space\n405 down\n410 z\n' >keys.txt
  for s in stage1 stage2 c01-1; do
    "$native" --project . --stage "data\\stg4\\$s.stg4" --input keys.txt --frames 600 --trace native.txt 2>/dev/null
    run "$sim" --project . --stage "data\\stg4\\$s.stg4" --input keys.txt --frames 600 --trace windows.txt 2>/dev/null
    [ "$(wc -l <native.txt)" -gt 0 ] || { echo "$s: empty trace" >&2; exit 1; }
    if ! cmp -s native.txt windows.txt; then
      echo "$s: the traces differ" >&2
      diff native.txt windows.txt | head -20 >&2
      exit 1
    fi
    echo "$s: $(wc -l <native.txt) frames, same trace"
  done
  ;;
*) echo "unknown mode $mode" >&2; exit 2 ;;
esac
