"""A report workbook held against its PDF, page by page, as the engineer who gets it reads it: every heading
of the form is on each page, each page carries its title block, and no word runs out of the cell it was
written in (a text wider than its column is either wrapped or shrunk by its cell, never cut off or spilled
over the next column).

The sheet's geometry comes from the workbook (column widths, row heights, merges, page margins, row breaks),
the words and their boxes from pdftotext -bbox. Pages follow as LibreOffice lays them out: a row starts a new
page after a manual break or when it no longer fits under the rows above.

check(book, pdf) returns a list of problems in words (empty when the PDF holds).
"""
import html
import re
import subprocess

import openpyxl

# The digit width of the default font as LibreOffice prints a column width unit, in mm.
MM_PER_WIDTH_UNIT = 1.957
MM_PER_POINT = 25.4 / 72
TOLERANCE_MM = 0.6
CHANGE_HEADING = ("Изм.", "Лист", "№", "док.", "Подп.", "Дата")


def words_of(text):
    return [w for w in re.split(r"[\s\-]+", text) if w]


def pdf_words(pdf):
    """Per page: (width, height) in mm and the words with their boxes in mm from the top-left corner."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True, check=True).stdout
    pages = []
    for page in re.finditer(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', out, re.S):
        words = []
        for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>',
                             page.group(3)):
            x0, y0, x1, y1 = (float(v) * MM_PER_POINT for v in m.groups()[:4])
            words.append((x0, y0, x1, y1, html.unescape(m.group(5))))
        pages.append(((float(page.group(1)) * MM_PER_POINT, float(page.group(2)) * MM_PER_POINT), words))
    return pages


class Geometry:
    """Where each cell of the sheet lands on its page, in mm."""

    def __init__(self, ws, page_height):
        margins = ws.page_margins
        self.left = margins.left * 25.4
        top = margins.top * 25.4
        usable = page_height - top - margins.bottom * 25.4
        last_row = ws.max_row
        breaks = {b.id for b in ws.row_breaks.brk}
        self.columns = []  # right edges
        x = self.left
        for c in range(1, ws.max_column + 1):
            dim = ws.column_dimensions.get(openpyxl.utils.get_column_letter(c))
            width = dim.width if dim is not None and dim.width else 8.43
            x += width * MM_PER_WIDTH_UNIT
            self.columns.append(x)
        self.rows = {}  # row -> (page index, top, bottom)
        page, y = 0, top
        for r in range(1, last_row + 1):
            # LibreOffice lays rows out in whole pixels of 96 per inch.
            h = int((ws.row_dimensions[r].height or 15) / 0.75 + 1e-6) * 25.4 / 96
            if y + h > top + usable + 0.01 and y > top:
                page, y = page + 1, top
            self.rows[r] = (page, y, y + h)
            y += h
            if r in breaks:
                page, y = page + 1, top
        self.merges = {}
        for m in ws.merged_cells.ranges:
            for r in range(m.min_row, m.max_row + 1):
                for c in range(m.min_col, m.max_col + 1):
                    self.merges[(r, c)] = (m.min_row, m.min_col, m.max_row, m.max_col)
        self.pages = page + 1

    def column_at(self, x):
        left = self.left
        for c, right in enumerate(self.columns, start=1):
            if left <= x < right:
                return c
            left = right
        return None

    def row_at(self, page, y):
        for r, (p, top, bottom) in self.rows.items():
            if p == page and top <= y < bottom:
                return r
        return None

    def box(self, r, c):
        r0, c0, r1, c1 = self.merges.get((r, c), (r, c, r, c))
        x0 = self.left if c0 == 1 else self.columns[c0 - 2]
        return (r0, c0), x0, self.columns[c1 - 1], self.rows[r0][1], self.rows[r1][2]


def headings(ws):
    """The texts of the form's heading row: the row of the first page whose cells have thick borders and
    centred wrapped texts."""
    for row in ws.iter_rows(min_row=1, max_row=10):
        texts = [c.value for c in row if isinstance(c.value, str) and c.alignment.wrap_text
                 and c.border.top is not None and c.border.top.style == "medium"]
        if len(texts) >= 2:
            return texts
    return []


def page_rows(geometry, page, words, wanted, stamp):
    """The words of the page's rows: below the form's heading and its row of column numbers, above the
    title block (its change heading and, when given, its texts)."""
    heading_words = {part for h in wanted for part in words_of(h)}
    fields = (stamp or {}).get("every", [])
    block_words = set(CHANGE_HEADING) | set(fields) | {part for f in fields for part in words_of(f)}
    placed = [(geometry.row_at(page, (w[1] + w[3]) / 2), w[4]) for w in words]
    placed = [(r, text) for r, text in placed if r is not None]
    # The heading's rows: those holding half as many of its words as the fullest one or more (a data row may
    # hold a few, such as "м" or "1").
    counts = {}
    for r, text in placed:
        counts[r] = counts.get(r, 0) + (text in heading_words)
    most = max(counts.values(), default=0)
    heads = [r for r, k in counts.items() if most and k * 2 >= most]
    blocks = [r for r, text in placed if text in block_words]
    if not heads:
        return []
    top = max(heads) + 1  # the row of column numbers under the heading
    bottom = min(blocks) if blocks else float("inf")
    return [text for r, text in placed if top < r < bottom]


def check(book, pdf, stamp=None):
    """stamp, when given: the title-block texts every first page holds ("first") and every page ("every")."""
    wb = openpyxl.load_workbook(book)
    ws = wb.worksheets[0]
    pages = pdf_words(pdf)
    problems = []
    if not pages:
        return [f"{pdf} has no page"]
    geometry = Geometry(ws, pages[0][0][1])
    if geometry.pages != len(pages):
        problems.append(f"{pdf}: {len(pages)} pages where the workbook lays out {geometry.pages}")
    wanted = headings(ws)
    if not wanted:
        problems.append(f"{book}: no heading row found")
    stamped = any(c.value == "Изм." for row in ws.iter_rows() for c in row)
    for n, ((width, height), words) in enumerate(pages, start=1):
        # A heading wraps at blanks and after hyphens: its words are compared without them.
        on_page = {part for w in words for part in words_of(w[4])} | {w[4] for w in words}
        for heading in wanted:
            missing = [w for w in words_of(heading) if w not in on_page]
            if missing:
                problems.append(f"{pdf} page {n}: heading \"{heading}\" lacks {missing}")
        if stamped and not all(w in on_page for w in CHANGE_HEADING):
            problems.append(f"{pdf} page {n}: no title block")
        if stamp:
            text = " ".join(w[4] for w in words)
            for field in stamp.get("every", []) + (stamp.get("first", []) if n == 1 else []):
                if field not in text:
                    problems.append(f"{pdf} page {n}: the title block lacks \"{field}\"")
        if wanted and not page_rows(geometry, n - 1, words, wanted, stamp):
            problems.append(f"{pdf} page {n}: a page without rows")
        for x0, y0, x1, y1, word in words:
            r = geometry.row_at(n - 1, (y0 + y1) / 2)
            c = geometry.column_at((x0 + x1) / 2)
            if r is None or c is None:
                problems.append(f"{pdf} page {n}: \"{word}\" lies outside the sheet's cells")
                continue
            (r0, c0), left, right, _, _ = geometry.box(r, c)
            if ws.cell(r0, c0).value in (None, ""):
                cell = openpyxl.utils.get_column_letter(c0) + str(r0)
                problems.append(f"{pdf} page {n}: \"{word}\" spills into the empty cell {cell}")
                continue
            if x0 < left - TOLERANCE_MM or x1 > right + TOLERANCE_MM:
                cell = openpyxl.utils.get_column_letter(c0) + str(r0)
                problems.append(f"{pdf} page {n}: \"{word}\" runs out of cell {cell} "
                                f"({x0:.1f}..{x1:.1f} mm, the cell {left:.1f}..{right:.1f} mm)")
    return problems
