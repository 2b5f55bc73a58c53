"""The peer of excel_write_bench: openpyxl writes and saves the same rows; prints the seconds taken."""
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
print(time.perf_counter() - start)
