"""Writes the report workbook templates of the document templates folder: two pages stacked on one sheet,
the first with the document's heading and the title block of form 3 or 5, the second with the small title
block of the following pages. Rows and column letters agree with the rows of "Классы документов".

Usage: make_doc_templates.py FOLDER. Run by Debian's /usr/bin/python3 (python3-openpyxl).
"""
import sys

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, Side

THIN = Side(style="thin")
BOX = Border(left=THIN, right=THIN, top=THIN, bottom=THIN)
STAMP_COLUMNS = "ABCDEFGHIJ"  # c1..c6, the right part, k1, k2, k3 (the sheet number of following pages: J)
CHANGE_HEADING = ["Изм.", "Кол.уч", "Лист", "№ док.", "Подп.", "Дата"]


def letter(n):
    s = ""
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


def stamp_box(ws, top, bottom, last):
    for row in range(top, bottom + 1):
        for col in range(1, last + 1):
            ws.cell(row, col).border = BOX


def write(path, title, headings, form, end1, end2):
    """Page 1: rows 1..end1, data rows 4..(end1 - stamp rows - 1); page 2: rows end1+1..end2."""
    wb = Workbook()
    ws = wb.active
    ws.title = "Лист1"
    width = max(len(headings), len(STAMP_COLUMNS))
    for col in range(1, width + 1):
        ws.column_dimensions[letter(col)].width = 14
    stamp_rows = 11 if form == 3 else 8
    for top in (1, end1 + 1):
        ws.cell(top, 1, title).font = Font(bold=True, size=12)
        for col, text in enumerate(headings, start=1):
            c = ws.cell(top + 1, col, text)
            c.alignment = Alignment(horizontal="center", vertical="center", wrap_text=True)
            c.border = BOX
            c.font = Font(bold=True)
        ws.row_dimensions[top + 1].height = 30
    # First page: the change table's heading row and the stage / sheet / sheets labels.
    b = end1
    stamp_box(ws, b - stamp_rows, b - 1, len(STAMP_COLUMNS))
    heading_row = b - 7 if form == 3 else b - 6
    for col, text in enumerate(CHANGE_HEADING, start=1):
        ws.cell(heading_row, col, text).font = Font(italic=True)
    labels_row = b - 6 if form == 3 else b - 5
    for col, text in zip("HIJ", ["Стадия", "Лист", "Листов"]):
        ws[f"{col}{labels_row}"] = text
    ws.merge_cells(f"G{b - 3}:G{b - 1}")
    # Following page: two change rows, the heading, the sheet number cell.
    b = end2
    stamp_box(ws, b - 3, b - 1, len(STAMP_COLUMNS))
    for col, text in enumerate(CHANGE_HEADING, start=1):
        ws.cell(b - 1, col, text).font = Font(italic=True)
    ws[f"J{b - 3}"] = "Лист"
    ws.merge_cells(f"G{b - 3}:I{b - 1}")
    wb.save(path)


def main():
    folder = sys.argv[1]
    journal = ["Обозначение", "Начало", "Конец", "Способ прокладки", "Марка, сечение", "Длина, м"]
    write(f"{folder}/Кабельный журнал Ф3.xlsx", "Кабельный журнал", journal, 3, 40, 80)
    write(f"{folder}/Кабельный журнал Ф5.xlsx", "Кабельный журнал", journal, 5, 40, 80)
    write(f"{folder}/Кабельный журнал без штампа.xlsx", "Кабельный журнал", journal, 3, 40, 80)
    # The schedule: the series names go into row 5 when it is written, its data rows begin at row 6.
    schedule = ["Марка, состав - напряжение, В"] + ["Длина, м"] * 20
    write(f"{folder}/Ведомость кабелей и проводов.xlsx", "Ведомость кабелей и проводов", schedule, 3, 40, 80)
    write(f"{folder}/Ведомость кабелей и проводов 3 серии.xlsx", "Ведомость кабелей и проводов", schedule[:4], 3, 40, 80)
    loads = ["Поз.", "Наименование", "n", "Pн одного, кВт", "Pн, кВт", "Ки", "cos φ", "tg φ", "Ки·Pн, кВт",
             "Ки·Qн, квар", "n·p²", "nэ", "Кр", "Кс", "Рр, кВт", "Qр, квар", "Sр, кВА", "Iр, А"]
    write(f"{folder}/Таблица нагрузок.xlsx", "Таблица нагрузок", loads, 3, 40, 80)
    write(f"{folder}/Таблица нагрузок без переноса.xlsx", "Таблица нагрузок", loads, 3, 40, 80)
    # The nine columns of the equipment specification form (ГОСТ 21.110-2013, form 1), headed as it heads them.
    spec = ["Поз.", "Наименование и техническая характеристика", "Тип, марка, обозначение документа, опросного листа",
            "Код продукции", "Поставщик", "Ед. измерения", "Кол.", "Масса 1 ед., кг", "Примечание"]
    light = ["Номер помещения", "Этаж", "Наименование помещения, норма", "Периметр-площадь-высота, м, м²",
             "Коэффициенты отражения потолка-стен-рабочей поверхности", "Нормируемая освещённость, лк",
             "Тип светильника", "Количество и тип ламп", "Высота установки, м", "Расчётная высота, м",
             "Индекс помещения", "Коэффициент использования", "Коэффициент запаса", "Количество светильников",
             "Расчётная освещённость, лк", "Установленная мощность, кВт"]
    write(f"{folder}/Светотехническая ведомость.xlsx", "Светотехническая ведомость", light, 3, 40, 80)
    write(f"{folder}/Спецификация оборудования.xlsx", "Спецификация оборудования", spec, 5, 30, 60)


main()
