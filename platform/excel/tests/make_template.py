"""Writes a two-page report template like those kept under DocTempl.

Page 1: rows 1-20 (heading, column titles, data rows 3-15, title block 16-20).
Page 2: rows 21-40, the same layout (data rows 23-35, title block 36-40).
Columns A-D. Run by Debian's /usr/bin/python3 (python3-openpyxl).
"""
import sys

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side
from openpyxl.workbook.defined_name import DefinedName

thin = Side(style="thin")
box = Border(left=thin, right=thin, top=thin, bottom=thin)
heading_font = Font(name="Arial", size=14, bold=True)
title_fill = PatternFill("solid", fgColor="DDEBF7")


def page(ws, top):
    ws.merge_cells(start_row=top, start_column=1, end_row=top, end_column=4)
    ws.cell(top, 1, "Ведомость кабелей и проводов").font = heading_font
    ws.cell(top, 1).alignment = Alignment(horizontal="center", vertical="center")
    ws.row_dimensions[top].height = 30
    for col, text in enumerate(["Обозначение", "Наименование", "Длина, м", "Примечание"], start=1):
        c = ws.cell(top + 1, col, text)
        c.font = Font(name="Arial", size=10, bold=True)
        c.fill = title_fill
        c.border = box
        c.alignment = Alignment(horizontal="center", wrap_text=True)
    for r in range(top + 2, top + 15):
        for col in range(1, 5):
            c = ws.cell(r, col)
            c.border = box
            c.font = Font(name="Arial", size=10, italic=(col == 2))
        ws.cell(r, 3).number_format = "0.00"
        ws.cell(r, 1, "x")  # placeholder data the report must clear or overwrite
    stamp = top + 15
    ws.row_dimensions[stamp].height = 22
    ws.merge_cells(start_row=stamp + 1, start_column=2, end_row=stamp + 2, end_column=3)
    ws.cell(stamp, 1, "Изм.").border = box
    ws.cell(stamp + 1, 1, "Разраб.").border = box
    ws.cell(stamp + 1, 2).alignment = Alignment(horizontal="center", vertical="center")
    ws.cell(stamp + 1, 2).font = Font(name="Arial", size=12, bold=True)
    ws.cell(stamp + 3, 4, "Лист").border = box
    ws.cell(stamp + 4, 1, "Пров.").border = box


wb = Workbook()
ws = wb.active
ws.title = "Лист1"
ws.column_dimensions["A"].width = 14
ws.column_dimensions["B"].width = 40
ws.column_dimensions["C"].width = 10
ws.column_dimensions["D"].width = 18
page(ws, 1)
page(ws, 21)
ws.print_area = "A1:D40"
wb.save(sys.argv[1])
