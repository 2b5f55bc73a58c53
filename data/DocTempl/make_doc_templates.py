"""Writes the report workbook templates of the document templates folder as the printed forms they stand for:
two pages stacked on one sheet, each exactly one printed page (A4 upright or A3 across, margins 20 mm left and
5 mm elsewhere), the first with the document's heading rows and the main inscription of form 3 (185 x 55 mm) or
form 5 (185 x 40 mm), the second with the heading rows and the inscription of the following sheets (185 x 15 mm).
Column widths and row heights are in millimetres; the sheet's columns are the union of the table's column
edges and the inscription's, so both grids are drawn exactly and a wide column is a merge of several.
Rows and column letters agree with the rows of "Классы документов"; `--classes` prints the letters and the
wrap widths each class row must hold.

Usage: make_doc_templates.py FOLDER | --classes. Run by Debian's /usr/bin/python3 (python3-openpyxl).
"""
import sys

from openpyxl import Workbook
from openpyxl.styles import Alignment, Border, Font, Side
from openpyxl.worksheet.pagebreak import Break, RowBreak
from openpyxl.worksheet.page import PageMargins

THIN = Side(style="thin")
THICK = Side(style="medium")
FONT = "DejaVu Sans Condensed"
MM_PER_INCH = 25.4
# The sheet's column width unit: the digit width of the workbook's default font, Calibri 11 (its metric twin
# Carlito in LibreOffice), as LibreOffice prints it.
MM_PER_WIDTH_UNIT = 1.957
POINTS_PER_MM = 72 / MM_PER_INCH
# Room left free on each page so that rounding of widths and heights never pushes a row or a column over.
SLACK_MM = 1.0
PAPER = {"A4": (9, 210, 297, "portrait"), "A3": (8, 420, 297, "landscape")}
MARGIN_LEFT, MARGIN_OTHER = 20.0, 5.0
MARGIN_RIGHT = MARGIN_OTHER - SLACK_MM
# A character of the data font (9 pt) takes at most this much of a line: a wrapped column's line of so many
# characters always fits its width.
DATA_POINTS = 9
MM_PER_CHAR = 1.75

# The main inscription's columns from its left edge: c1..c6, the 70 mm field, k1, k2, k3; the following sheets'
# inscription splits its last 10 mm off for the sheet number.
STAMP_EDGES = [0, 10, 20, 30, 40, 55, 65, 135, 150, 165, 175, 185]
STAMP_WIDTH = 185
CHANGE_HEADING = ["Изм.", "Кол.уч", "Лист", "№ док.", "Подп.", "Дата"]
STAFF = ["Разраб.", "Пров.", "", "Н. контр.", "Утв."]


def letter(n):
    s = ""
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


class Form:
    def __init__(self, file, title, paper, columns, form, pages, wrapped=(), stamp=True, heading_mm=15, heading_points=8):
        self.file, self.title, self.form, self.stamp = file, title, form, stamp
        # The heading row: its least height (its longest heading in lines) and the size its longest word fits.
        self.heading_mm, self.heading_points = heading_mm, heading_points
        self.paper = paper
        self.headings = [c[0] for c in columns]
        self.widths = [c[1] for c in columns]
        self.pages = pages  # (first row, last row, first data row, last data row) of page 1 and page 2
        self.wrapped = dict(wrapped)  # document column number -> the characters a line of it takes
        for n, chars in self.wrapped.items():
            assert chars * MM_PER_CHAR <= self.widths[n - 1] - 2, (file, n)
        total = sum(self.widths)
        _, pw, _, _ = PAPER[paper]
        assert total <= pw - MARGIN_LEFT - MARGIN_OTHER, file
        x = 0
        edges = {0}
        for w in self.widths:
            x += w
            edges.add(x)
        left = total - STAMP_WIDTH
        edges.update(left + e for e in STAMP_EDGES)
        self.edges = sorted(edges)
        self.stamp_left = left

    def col(self, x):
        """The sheet column (1-based) starting at x mm."""
        return self.edges.index(x) + 1

    def span(self, x0, x1):
        return self.col(x0), self.col(x1) - 1

    def data_spans(self):
        spans, x = [], 0
        for w in self.widths:
            spans.append(self.span(x, x + w))
            x += w
        return spans

    def stamp_col(self, i):
        return self.col(self.stamp_left + STAMP_EDGES[i])

    def stamp_letters(self):
        """MainRecColumn1..11: c1..c6, the 70 mm field, k1, k2, k3, the following sheets' number."""
        if not self.stamp:
            return [None] * 11
        return [letter(self.stamp_col(i)) for i in (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)]

    def char_count(self, n):
        return self.wrapped.get(n)


def box(ws, r0, c0, r1, c1, outline=THIN, inner=THIN, merge=False):
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            ws.cell(r, c).border = Border(
                left=outline if c == c0 else (inner if not merge else None),
                right=outline if c == c1 else (inner if not merge else None),
                top=outline if r == r0 else (inner if not merge else None),
                bottom=outline if r == r1 else (inner if not merge else None))
    if merge and (r1 > r0 or c1 > c0):
        ws.merge_cells(start_row=r0, start_column=c0, end_row=r1, end_column=c1)


def text(ws, r, c, value, size=7, bold=False, italic=False, wrap=False, horizontal="center"):
    cell = ws.cell(r, c, value)
    cell.font = Font(name=FONT, size=size, bold=bold, italic=italic)
    cell.alignment = Alignment(horizontal=horizontal, vertical="center", wrap_text=wrap, shrink_to_fit=not wrap)


def px(mm):
    """LibreOffice lays rows out in whole pixels of 96 per inch: every height is given as such."""
    return round(mm * 96 / MM_PER_INCH)


def set_height(ws, row, pixels):
    ws.row_dimensions[row].height = pixels * 0.75


def page_heights(ws, form, top, bottom, first_data, last_data, stamp_rows, first):
    """Heights of one page's rows: heading rows, data rows sharing what is left, the inscription's 5 mm rows."""
    usable = px(PAPER[form.paper][2] - 2 * MARGIN_OTHER - SLACK_MM)
    title, heading, numbers, extra_row, stamp_row, bottom_row = px(10 if first else 5), px(form.heading_mm), px(5), px(8), px(5), 4
    extra = first_data - top - 3  # heading rows between the column numbers and the data
    fixed = title + heading + numbers + extra_row * extra + stamp_row * stamp_rows + bottom_row
    data_rows = bottom - stamp_rows - first_data
    data = min(px(12), max(px(7), (usable - fixed) // data_rows))
    heading = usable - (fixed - heading) - data * data_rows
    set_height(ws, top, title)
    set_height(ws, top + 1, heading)
    set_height(ws, top + 2, numbers)
    for r in range(top + 3, first_data):
        set_height(ws, r, extra_row)
    for r in range(first_data, bottom - stamp_rows):
        set_height(ws, r, data)
    for r in range(bottom - stamp_rows, bottom):
        set_height(ws, r, stamp_row)
    set_height(ws, bottom, bottom_row)


def table(ws, form, top, first_data, last_data, first):
    last_col = len(form.edges) - 1
    spans = form.data_spans()
    if first:
        text(ws, top, 1, form.title, size=12, bold=True, horizontal="left")
        ws.merge_cells(start_row=top, start_column=1, end_row=top, end_column=last_col)
    for n, ((c0, c1), heading) in enumerate(zip(spans, form.headings), start=1):
        box(ws, top + 1, c0, top + 1, c1, outline=THICK, merge=True)
        text(ws, top + 1, c0, heading, size=form.heading_points, wrap=True)
        box(ws, top + 2, c0, top + 2, c1, outline=THICK, merge=True)
        text(ws, top + 2, c0, n, size=7)
        for r in range(top + 3, first_data):
            box(ws, r, c0, r, c1, merge=True)
            text(ws, r, c0, None, size=8, wrap=True)
        for r in range(first_data, last_data + 1):
            box(ws, r, c0, r, c1, merge=True)
            left = n in form.wrapped or n == 2
            text(ws, r, c0, None, size=DATA_POINTS, horizontal="left" if left else "center")


def first_stamp(ws, form, bottom):
    rows = 11 if form.form == 3 else 8
    top = bottom - rows
    change = 5 if form.form == 3 else 3  # the change table's rows, its heading last
    c = [form.stamp_col(i) for i in range(len(STAMP_EDGES))]
    last = c[-1] - 1
    # The change table: its rows, the heading row in italics.
    for r in range(top, top + change):
        for i in range(6):
            box(ws, r, c[i], r, c[i + 1] - 1, merge=True)
            text(ws, r, c[i], CHANGE_HEADING[i] if r == top + change - 1 else None, italic=r == top + change - 1)
    # The staff rows: role and surname two columns each, signature, date.
    for k, r in enumerate(range(top + change, bottom)):
        for a, b in ((0, 2), (2, 4), (4, 5), (5, 6)):
            box(ws, r, c[a], r, c[b] - 1, merge=True)
            text(ws, r, c[a], STAFF[k] if a == 0 and k < len(STAFF) else None, horizontal="left")
    # The right part: designation, then the object's name, the sheet's title, the stage and sheet cells and
    # the organisation.
    if form.form == 3:
        areas = [(top, top + 1, c[6], last, 10), (top + 2, top + 4, c[6], last, 9),
                 (top + 5, top + 7, c[6], c[7] - 1, 9), (top + 8, top + 10, c[6], c[7] - 1, 9),
                 (top + 8, top + 10, c[7], last, 8)]
        labels_row = top + 5
    else:
        areas = [(top, top + 2, c[6], last, 10), (top + 3, top + 7, c[6], c[7] - 1, 9),
                 (top + 5, top + 7, c[7], last, 8)]
        labels_row = top + 3
    for r0, r1, c0, c1, size in areas:
        box(ws, r0, c0, r1, c1, outline=THICK, merge=True)
        text(ws, r0, c0, None, size=size, wrap=True)
    for (a, b), label in zip(((7, 8), (8, 9), (9, 11)), ("Стадия", "Лист", "Листов")):
        box(ws, labels_row, c[a], labels_row, c[b] - 1, merge=True)
        text(ws, labels_row, c[a], label)
        # The value cells of k1..k3 take the two rows under the labels (form 3) or one (form 5); a report may
        # write either row, so the rows of one box stay apart, each merged across the box to centre its value.
        r1 = labels_row + (2 if form.form == 3 else 1)
        for r in range(labels_row + 1, r1 + 1):
            for cc in range(c[a], c[b]):
                ws.cell(r, cc).border = Border(left=THIN if cc == c[a] else None, right=THIN if cc == c[b] - 1 else None,
                                               top=THIN if r == labels_row + 1 else None,
                                               bottom=THIN if r == r1 else None)
            if c[b] - 1 > c[a]:
                ws.merge_cells(start_row=r, start_column=c[a], end_row=r, end_column=c[b] - 1)
            text(ws, r, c[a], None, size=8)
    outline(ws, top, c[0], bottom - 1, last)


def next_stamp(ws, form, bottom):
    top = bottom - 3
    c = [form.stamp_col(i) for i in range(len(STAMP_EDGES))]
    last = c[-1] - 1
    for r in range(top, bottom):
        for i in range(6):
            box(ws, r, c[i], r, c[i + 1] - 1, merge=True)
            text(ws, r, c[i], CHANGE_HEADING[i] if r == bottom - 1 else None, italic=r == bottom - 1)
    box(ws, top, c[6], bottom - 1, c[10] - 1, outline=THICK, merge=True)
    text(ws, top, c[6], None, size=10)
    box(ws, top, c[10], top, last, merge=True)
    text(ws, top, c[10], "Лист")
    box(ws, top + 1, c[10], bottom - 1, last, merge=True)
    text(ws, top + 1, c[10], None, size=8)
    outline(ws, top, c[0], bottom - 1, last)


def outline(ws, r0, c0, r1, c1):
    """A thick line round a block, keeping the inner lines."""
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            b = ws.cell(r, c).border
            ws.cell(r, c).border = Border(left=THICK if c == c0 else b.left, right=THICK if c == c1 else b.right,
                                          top=THICK if r == r0 else b.top, bottom=THICK if r == r1 else b.bottom)


def write(folder, form):
    wb = Workbook()
    ws = wb.active
    ws.title = "Лист1"
    for i in range(len(form.edges) - 1):
        mm = form.edges[i + 1] - form.edges[i]
        ws.column_dimensions[letter(i + 1)].width = round(mm / MM_PER_WIDTH_UNIT, 3)
    (top1, end1, num1, last1), (top2, end2, num2, last2) = form.pages
    stamp1 = (11 if form.form == 3 else 8) if form.stamp else 0
    stamp2 = 3 if form.stamp else 0
    page_heights(ws, form, top1, end1, num1, last1, stamp1 or 11, True)
    page_heights(ws, form, top2, end2, num2, last2, stamp2 or 3, False)
    table(ws, form, top1, num1, last1, True)
    table(ws, form, top2, num2, last2, False)
    if form.stamp:
        first_stamp(ws, form, end1)
        next_stamp(ws, form, end2)
    # Each stacked page is one printed page: a break after each, no scaling, the columns of the form only.
    ws.row_breaks = RowBreak()
    ws.row_breaks.append(Break(id=end1))
    ws.row_breaks.append(Break(id=end2))
    code, _, _, orientation = PAPER[form.paper]
    ws.page_setup.paperSize = code
    ws.page_setup.orientation = orientation
    ws.page_setup.scale = 100
    ws.page_margins = PageMargins(left=MARGIN_LEFT / MM_PER_INCH, right=MARGIN_RIGHT / MM_PER_INCH,
                                  top=MARGIN_OTHER / MM_PER_INCH, bottom=MARGIN_OTHER / MM_PER_INCH,
                                  header=0, footer=0)
    ws.print_area = f"A:{letter(len(form.edges) - 1)}"
    ws.sheet_view.view = "pageBreakPreview"
    wb.save(f"{folder}/{form.file}")


def forms():
    journal = [("Обозначение", 20), ("Начало", 35), ("Конец", 30), ("Способ прокладки", 55),
               ("Марка, сечение", 30), ("Длина, м", 15)]
    pages40 = ((1, 40, 4, 28), (41, 80, 44, 76))
    pages40f5 = ((1, 40, 4, 31), (41, 80, 44, 76))
    wrapped_journal = {2: 18, 3: 16, 4: 30}
    yield Form("Кабельный журнал Ф3.xlsx", "Кабельный журнал", "A4", journal, 3, pages40, wrapped=wrapped_journal)
    yield Form("Кабельный журнал Ф5.xlsx", "Кабельный журнал", "A4", journal, 5, pages40f5, wrapped=wrapped_journal)
    yield Form("Кабельный журнал без штампа.xlsx", "Кабельный журнал", "A4", journal, 3, pages40, stamp=False)
    # The schedule: the series names go into row 5 when it is written, its data rows begin at row 6.
    schedule_pages = ((1, 40, 6, 28), (41, 80, 44, 76))
    schedule = [("Марка, состав - напряжение, В", 95)] + [("Длина, м", 15)] * 20
    yield Form("Ведомость кабелей и проводов.xlsx", "Ведомость кабелей и проводов", "A3", schedule, 3,
               schedule_pages)
    schedule3 = [("Марка, состав - напряжение, В", 95)] + [("Длина, м", 30)] * 3
    yield Form("Ведомость кабелей и проводов 3 серии.xlsx", "Ведомость кабелей и проводов", "A4", schedule3, 3,
               schedule_pages)
    loads = [("Поз.", 15), ("Наименование", 70), ("n", 15), ("Pн одного, кВт", 20), ("Pн, кВт", 20), ("Ки", 15),
             ("cos φ", 15), ("tg φ", 15), ("Ки·Pн, кВт", 25), ("Ки·Qн, квар", 25), ("n·p²", 25), ("nэ", 15),
             ("Кр", 15), ("Кс", 15), ("Рр, кВт", 25), ("Qр, квар", 25), ("Sр, кВА", 25), ("Iр, А", 15)]
    yield Form("Таблица нагрузок.xlsx", "Таблица нагрузок", "A3", loads, 3, pages40, wrapped={2: 30})
    yield Form("Таблица нагрузок без переноса.xlsx", "Таблица нагрузок", "A3", loads, 3, pages40)
    light = [("Номер помещения", 15), ("Этаж", 10), ("Наименование помещения, норма", 55),
             ("Периметр-площадь-высота, м, м²", 30), ("Коэффициенты отражения потолка-стен-рабочей поверхности", 30),
             ("Нормируемая освещённость, лк", 20), ("Тип светильника", 40), ("Количество и тип ламп", 35),
             ("Высота установки, м", 20), ("Расчётная высота, м", 20), ("Индекс помещения", 20),
             ("Коэффициент использования", 20), ("Коэффициент запаса", 20), ("Количество светильников", 20),
             ("Расчётная освещённость, лк", 20), ("Установленная мощность, кВт", 20)]
    yield Form("Светотехническая ведомость.xlsx", "Светотехническая ведомость", "A3", light, 3, pages40, wrapped={3: 30},
               heading_mm=25, heading_points=7)
    # The nine columns of the equipment specification form, headed as the form heads them.
    spec = [("Поз.", 20), ("Наименование и техническая характеристика", 130),
            ("Тип, марка, обозначение документа, опросного листа", 60), ("Код продукции", 35), ("Поставщик", 45),
            ("Ед. измерения", 20), ("Кол.", 20), ("Масса 1 ед., кг", 25), ("Примечание", 40)]
    yield Form("Спецификация оборудования.xlsx", "Спецификация оборудования", "A3", spec, 5,
               ((1, 30, 4, 21), (31, 60, 34, 56)), wrapped={2: 72, 3: 33, 5: 24})


def print_classes():
    for form in forms():
        letters = [letter(a) for a, _ in form.data_spans()]
        counts = [form.char_count(n) if n in form.wrapped else None for n in range(1, len(letters) + 1)]
        print(form.file, "columns", " ".join(letters), "end", letter(len(form.edges) - 1))
        print("   wrap", counts, "stamp", form.stamp_letters())


def main():
    if sys.argv[1] == "--classes":
        print_classes()
        return
    for form in forms():
        write(sys.argv[1], form)


if __name__ == "__main__":
    main()
