#!/usr/bin/env bash
# Builds the release tree's workbook benchmark and runs it: our writer beside openpyxl and libxlsxwriter, times and ratios.
# Usage: bench/excel/run.sh [rows]   (default 10000 rows of 12 columns)
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build --preset release --target excel_write_bench >/dev/null
build-release/bench/excel/excel_write_bench "${1:-10000}"
