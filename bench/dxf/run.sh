#!/usr/bin/env bash
# Builds the release tree's drawing benchmark and runs it: our DXF read and save beside its peers', times and ratios.
# Usage: bench/dxf/run.sh [entities...]   (default 100000 entities, each with two element
# records, and 1000000 with KV_BENCH_LARGE=1)
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build --preset release --target dxf_bench >/dev/null
build-release/bench/dxf/dxf_bench "$@"
