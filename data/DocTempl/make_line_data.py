"""Writes a sample line-data workbook: a heading row, then rows 2-799 of columns A-BJ.

Every data cell holds a value (texts in A, numbers elsewhere) except every seventh row, left empty;
marker texts lie just outside the area read (BK2, A800) and on a second sheet.
Usage: make_line_data.py OUT.xlsx. Run by Debian's /usr/bin/python3 (python3-openpyxl).
"""
import sys

from openpyxl import Workbook

wb = Workbook()
ws = wb.active
ws.title = "Линии"
for col in range(1, 63):
    ws.cell(1, col, f"Графа {col}")
filled = 0
for row in range(2, 800):
    if row % 7 == 0:
        continue
    ws.cell(row, 1, f"Линия Л-{row}")
    for col in range(2, 63):
        ws.cell(row, col, row * 0.5 + col)
    filled += 62
ws["BK2"] = "вне области"
ws["A800"] = "вне области"
wb.create_sheet("Прочее")["A2"] = "не читается"
wb.save(sys.argv[1])
print(filled)
