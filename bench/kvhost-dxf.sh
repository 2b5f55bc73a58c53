#!/usr/bin/env bash
# kvhost opening bench/dxf's drawing with the module loaded (the drawing set-up runs at the open) and saving
# it, beside the filer's own read + save of the same file in a process of its own: times, peaks, ratios.
# Two drawings at each size: bench/dxf's own, which has no data version and so is upgraded from version 0, and
# the drawing kvhost saved after that upgrade, which is of today's version. The lines kvhost printed are counted,
# so that a message for each element shows.
# Usage: bench/kvhost-dxf.sh [entities ...]   (default 100000, and 1000000 with KV_BENCH_LARGE=1); needs the
# release tree built.
# Each side runs KV_BENCH_RUNS times (3 unless set) and the best is printed: a busy machine slows single runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build-release
bench=$build/bench/dxf/dxf_bench kvhost=$build/host/kvhost
for exe in "$bench" "$kvhost"; do [ -x "$exe" ] || { echo "kvhost-dxf: $exe is not built"; exit 1; }; done

# time_filer IN OUT: the filer's best read+save of IN (sets filer, in seconds, and fpeak, in MB).
time_filer() {
  filer= fpeak=
  for _ in $(seq "${KV_BENCH_RUNS:-3}"); do
    read -r fread fsave peak < <("$bench" --read-save "$1" "$2")
    local t
    t=$(echo "$fread + $fsave" | bc -l)
    if [ -z "$filer" ] || [ "$(echo "$t < $filer" | bc -l)" = 1 ]; then filer=$t fpeak=$peak; fi
  done
}

# time_kvhost IN OUT: kvhost's best open+save of IN as OUT (sets host, in seconds, hpeak, in MB, and lines, the lines
# it printed).
time_kvhost() {
  printf ':open "%s"\n:save "%s"\n' "$1" "$2" > "$out/script.kvs"
  host= hpeak=
  for _ in $(seq "${KV_BENCH_RUNS:-3}"); do
    local start t
    start=$(date +%s.%N)
    KV_REGISTRY=$out/registry /usr/bin/time -f "%M" -o "$out/peak" \
      "$kvhost" --script "$out/script.kvs" --report-dir "$out/reports" > "$out/output.txt" 2>&1 \
      || { echo "kvhost-dxf: kvhost failed on $1:"; tail -5 "$out/output.txt"; exit 1; }
    t=$(echo "$(date +%s.%N) - $start" | bc -l)
    if [ -z "$host" ] || [ "$(echo "$t < $host" | bc -l)" = 1 ]; then
      host=$t hpeak=$(echo "$(cat "$out/peak") / 1024" | bc -l)
    fi
  done
  [ -s "$2" ] || { echo "kvhost-dxf: kvhost saved nothing"; exit 1; }
  lines=$(wc -l < "$out/output.txt")
}

# report WHAT FILE GOAL: one line of kvhost beside the filer on FILE.
report() {
  local mb
  mb=$(echo "$(stat -c %s "$2") / 1000000" | bc -l)
  printf '%s: file %.1f MB; filer read+save %.3f s, peak %.0f MB; kvhost open+save %.3f s, peak %.0f MB (%.2f x the file), ' \
    "$1" "$mb" "$filer" "$fpeak" "$host" "$hpeak" "$(echo "$hpeak / $mb" | bc -l)"
  printf 'kvhost/filer %.2f (goal %s); kvhost printed %d lines\n' "$(echo "$host / $filer" | bc -l)" "$3" "$lines"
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
    time_filer "$out/drawing.dxf" "$out/filer.dxf"
    time_kvhost "$out/drawing.dxf" "$out/upgraded.dxf"
    report "version 0, upgraded at the open" "$out/drawing.dxf" 3
    time_filer "$out/upgraded.dxf" "$out/filer.dxf"
    time_kvhost "$out/upgraded.dxf" "$out/host.dxf"
    report "today's version" "$out/upgraded.dxf" 1.3
    rm -rf "$out"
  done
done
