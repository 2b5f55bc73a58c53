#!/usr/bin/env bash
# kvhost opening bench/dxf's drawing with the module loaded (the drawing set-up runs at the open) and saving
# it, beside the filer's own read + save of the same file in a process of its own: times, peaks, ratio.
# Usage: bench/kvhost-dxf.sh [entities ...]   (default 100000 1000000); needs the release tree built.
# Each side runs KV_BENCH_RUNS times (3 unless set) and the best is printed: a busy machine slows single runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build-release
bench=$build/bench/dxf/dxf_bench kvhost=$build/host/kvhost
for exe in "$bench" "$kvhost"; do [ -x "$exe" ] || { echo "kvhost-dxf: $exe is not built"; exit 1; }; done
for n in "${@:-100000 1000000}"; do
  for count in $n; do
    out=$(mktemp -d "${TMPDIR:-/tmp}/kv-host-bench-XXXXXX")
    "$bench" --make "$count" "$out/drawing.dxf"
    filer= fpeak=
    for _ in $(seq "${KV_BENCH_RUNS:-3}"); do
      read -r fread fsave peak < <("$bench" --read-save "$out/drawing.dxf" "$out/filer.dxf")
      t=$(echo "$fread + $fsave" | bc -l)
      if [ -z "$filer" ] || [ "$(echo "$t < $filer" | bc -l)" = 1 ]; then filer=$t fpeak=$peak; fi
    done
    # A fresh installation, as host/tests/run-script makes one.
    cp -r "$build/image" "$out/Kv"
    mkdir -p "$out/registry" "$out/reports"
    printf '[SOFTWARE\\Kolvard\\Kolvard7]\n"Путь к Kolvard"="%s"\n"Base"="KolvardBase"\n' "$out/Kv" \
      > "$out/registry/HKEY_CURRENT_USER.reg"
    printf ':open "%s"\n:save "%s"\n' "$out/drawing.dxf" "$out/host.dxf" > "$out/script.kvs"
    host= hpeak=
    for _ in $(seq "${KV_BENCH_RUNS:-3}"); do
      start=$(date +%s.%N)
      KV_REGISTRY=$out/registry /usr/bin/time -f "%M" -o "$out/peak" \
        "$kvhost" --script "$out/script.kvs" --report-dir "$out/reports" > "$out/output.txt" 2>&1 \
        || { echo "kvhost-dxf: kvhost failed on $count entities:"; tail -5 "$out/output.txt"; exit 1; }
      t=$(echo "$(date +%s.%N) - $start" | bc -l)
      if [ -z "$host" ] || [ "$(echo "$t < $host" | bc -l)" = 1 ]; then host=$t hpeak=$(cat "$out/peak"); fi
    done
    [ -s "$out/host.dxf" ] || { echo "kvhost-dxf: kvhost saved nothing"; exit 1; }
    printf 'entities %d, file %.1f MB\n' "$count" "$(echo "$(stat -c %s "$out/drawing.dxf") / 1000000" | bc -l)"
    printf 'filer read+save: %.3f s, peak %.0f MB\n' "$filer" "$fpeak"
    printf 'kvhost open+set-up+save: %.3f s, peak %.0f MB, kvhost/filer %.2f\n' "$host" \
      "$(echo "$hpeak / 1024" | bc -l)" "$(echo "$host / $filer" | bc -l)"
    rm -rf "$out"
  done
done
