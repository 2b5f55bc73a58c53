"""The peer of excel_write_bench: openpyxl writes and saves the same rows; prints the seconds taken and the
process's peak (MB)."""
import resource
import sys
import time

from openpyxl import Workbook

rows, path = int(sys.argv[1]), sys.argv[2]
start = time.perf_counter()
wb = Workbook()
ws = wb.active
for r in range(1, rows + 1):
    for c in range(1, 13):
        ws.cell(row=r, column=c, value=f"Кабель ВВГнг {r}-{c}")
wb.save(path)
elapsed = time.perf_counter() - start
print(f"{elapsed:.6f} {resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0:.1f}", flush=True)
