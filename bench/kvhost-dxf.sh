#!/usr/bin/env bash
# kvhost opening bench/dxf's drawing with the module loaded (the drawing set-up runs at the open) and saving
# it, beside the filer's own read + save of the same file in a process of its own: times, peaks, ratios.
# Two drawings at each size: bench/dxf's own, which has no data version and so is upgraded from version 0, and
# the drawing kvhost saved after that upgrade, which is of today's version. The lines kvhost printed are counted,
# so that a message for each element shows.
# Usage: bench/kvhost-dxf.sh [entities ...]   (default 100000, and 1000000 with KV_BENCH_LARGE=1); needs the
# release tree built.
# The two sides run by turns, KV_BENCH_RUNS turns (3 unless set), the first side of a turn alternating; each
# process is timed the same way, from outside (its start to its end), its CPU time and peak by /usr/bin/time.
# Printed: the median and the best of each side, the ratio of the median CPU times (which the machine's load
# moves less), and a digest of the drawing each saved.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build-release
bench=$build/bench/dxf/dxf_bench kvhost=$build/host/kvhost
for exe in "$bench" "$kvhost"; do [ -x "$exe" ] || { echo "kvhost-dxf: $exe is not built"; exit 1; }; done

# timed VAR CPUVAR PEAKVAR COMMAND...: runs COMMAND (its output to $out/output.txt), appends its seconds to VAR
# and its CPU seconds (user + system) to CPUVAR, and keeps the highest peak (MB) in PEAKVAR.
timed() {
  local -n times=$1 cpus=$2 peakv=$3
  shift 3
  local start t peak
  start=$(date +%s.%N)
  /usr/bin/time -f "%M %U %S" -o "$out/peak" "$@" > "$out/output.txt" 2>&1 \
    || { echo "kvhost-dxf: $1 failed:"; tail -5 "$out/output.txt"; exit 1; }
  t=$(echo "$(date +%s.%N) - $start" | bc -l)
  times+=("$t")
  cpus+=("$(awk '{ print $2 + $3 }' "$out/peak")")
  peak=$(echo "$(awk '{ print $1 }' "$out/peak") / 1024" | bc -l)
  if [ -z "$peakv" ] || [ "$(echo "$peak > $peakv" | bc -l)" = 1 ]; then peakv=$peak; fi
}

# median VALUES... and best VALUES...
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
best() { printf '%s\n' "$@" | sort -g | head -1; }
# The first 16 hex digits of a file's SHA-256.
digest() { sha256sum "$1" | cut -c1-16; }

# compare IN OUT: the filer's read+save of IN and kvhost's open+save of IN as OUT, by turns (sets filer, fpeak,
# host, hpeak, their medians and bests, and lines, the lines kvhost printed).
compare() {
  printf ':open "%s"\n:save "%s"\n' "$1" "$2" > "$out/script.kvs"
  local ftimes=() htimes=() fcpus=() hcpus=() turn
  fpeak= hpeak=
  for turn in $(seq "${KV_BENCH_RUNS:-3}"); do
    for side in $(if [ $((turn % 2)) = 1 ]; then echo filer kvhost; else echo kvhost filer; fi); do
      if [ "$side" = filer ]; then
        timed ftimes fcpus fpeak "$bench" --read-save "$1" "$out/filer.dxf"
      else
        timed htimes hcpus hpeak env KV_REGISTRY="$out/registry" "$kvhost" --script "$out/script.kvs" --report-dir "$out/reports"
        lines=$(wc -l < "$out/output.txt")
      fi
    done
  done
  [ -s "$2" ] || { echo "kvhost-dxf: kvhost saved nothing"; exit 1; }
  filer=$(median "${ftimes[@]}") fbest=$(best "${ftimes[@]}")
  host=$(median "${htimes[@]}") hbest=$(best "${htimes[@]}")
  fcpu=$(median "${fcpus[@]}") hcpu=$(median "${hcpus[@]}")
}

# report WHAT FILE SAVED GOAL: one line of kvhost beside the filer on FILE.
report() {
  local mb
  mb=$(echo "$(stat -c %s "$2") / 1000000" | bc -l)
  printf '%s: file %.1f MB; filer read+save median %.3f s, best %.3f s, peak %.0f MB; kvhost open+save median %.3f s, best %.3f s, peak %.0f MB (%.2f x the file), ' \
    "$1" "$mb" "$filer" "$fbest" "$fpeak" "$host" "$hbest" "$hpeak" "$(echo "$hpeak / $mb" | bc -l)"
  printf 'kvhost/filer %.2f by the medians, %.2f by the bests (goal %s), %.2f by the median CPU times (%.3f s, %.3f s); kvhost printed %d lines; digests: filer %s, kvhost %s\n' \
    "$(echo "$host / $filer" | bc -l)" "$(echo "$hbest / $fbest" | bc -l)" "$4" "$(echo "$hcpu / $fcpu" | bc -l)" "$hcpu" "$fcpu" \
    "$lines" "$(digest "$out/filer.dxf")" "$(digest "$3")"
}

sizes="100000"
[ "${KV_BENCH_LARGE:-}" = 1 ] && sizes="100000 1000000"
for n in "${@:-$sizes}"; do
  for count in $n; do
    out=$(mktemp -d "${TMPDIR:-/tmp}/kv-host-bench-XXXXXX")
    # A fresh installation, as host/tests/run-script makes one.
    cp -r "$build/image" "$out/Kv"
    mkdir -p "$out/registry" "$out/reports"
    printf '[SOFTWARE\\Kolvard\\Kolvard7]\n"Путь к Kolvard"="%s"\n"Base"="KolvardBase"\n' "$out/Kv" \
      > "$out/registry/HKEY_CURRENT_USER.reg"
    "$bench" --make "$count" "$out/drawing.dxf"
    echo "entities $count"
    compare "$out/drawing.dxf" "$out/upgraded.dxf"
    report "version 0, upgraded at the open" "$out/drawing.dxf" "$out/upgraded.dxf" 3
    compare "$out/upgraded.dxf" "$out/host.dxf"
    report "today's version" "$out/upgraded.dxf" "$out/host.dxf" 1.3
    rm -rf "$out"
  done
done
