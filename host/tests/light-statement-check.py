# The checks of light-statement.kvs over what DrawLightTehVed wrote from make-light-plan.py's plan: the
# workbooks (openpyxl, as the script's `; workbook` lines give them) and the drawing tables of the saved
# drawings (ezdxf). Each function raises AssertionError naming what does not hold, else returns True.
import glob
import math
import os

import ezdxf
import openpyxl

LONG_NAME = ("Помещение для проведения лабораторных работ применительно к Лаборатории в соответствии с "
             "СП 52.13330.2016")
# The rooms in the statement's order: floor 1 by number as text, then floor 2 ("203" has no zone), floor 3.
ORDER = ["10", "2", "201", "202", "204"] + ["%d" % n for n in range(301, 353)]
ROOM = ["20-24-3.0", "0.7-0.5-0.3", "300.0"]
# Columns 7 to 11, 13, 14 and 16 of the groups; 12 and 15 are checked apart.
GROUPS = {
    "10": [["ЛПО-2х36", "2xЛБ 36", "3.0", "2.2", "1.1", "1.2", "4", "0.29"],
           ["ДПО-40", "1xLED 40", "2.8", "2.0", "1.2", "1.4", "2", "0.08"]],
    "2": [["НСП-100", "1xБ 230-100", "3.0", "2.2", "1.1", "1.3", "2", "0.20"]],
    "201": [["ЛПО-2х36", "2xЛБ 36", "3.0", "2.2", "1.1", "1.2", "2", "0.14"]],
    "202": [],
    "204": [["ЛПО-2х36", "2xЛБ 36", "3.0", "Ошибка", "", "1.2", "1", "0.07"]],
}
OFFICE = [["ЛПО-2х36", "2xЛБ 36", "3.0", "2.2", "1.1", "1.2", "1", "0.07"]]
# The sheet columns of the statement's sixteen columns (its form's column widths in millimetres make some of
# them merges of the narrower columns the title block below needs).
COL = [1, 2, 3, 4, 5, 6, 7, 8, 12, 15, 17, 18, 19, 20, 22, 24]


def expect(ok, what):
    if not ok:
        raise AssertionError(what)


def same(cell, written):
    """A workbook value against the statement's text: the workbook reads numeric texts as numbers."""
    if cell is None:
        return written == ""
    if isinstance(cell, (int, float)):
        try:
            return math.isclose(float(written), cell, abs_tol=1e-9)
        except ValueError:
            return False
    return cell == written


def floor(room):
    return "1" if room in ("10", "2") else room[0]


def method_holds(room, eta, e):
    """Columns 12 and 15: numbers of the method, or nothing and "нд" without a calculation height."""
    if GROUPS.get(room, OFFICE)[0][3] == "Ошибка":
        return eta in (None, "") and e == "нд"
    try:
        return float(eta) > 0 and float(e) > 0
    except (TypeError, ValueError):
        return False


def check(wb, which):
    """The workbook: rooms in order, columns, the wrapped name, the pages and the title block."""
    ws = wb.active
    rows = {}
    # Data rows: 4 to 28 on the first page, 44 to 76 of each following page of 40 rows.
    for r in [r for r in range(4, 200) if r <= 28 or (r > 40 and 4 <= (r - 1) % 40 + 1 <= 36)]:
        v = ws.cell(r, 1).value
        if v is not None and ws.cell(r, 3).value is not None:
            rows["%d" % v if isinstance(v, (int, float)) else v] = r
    found = sorted(rows, key=rows.get)
    expect(found == ORDER, "rooms out of order: %s" % found)
    expect(rows["10"] == 4, "the first room not on row 4")
    for room, r in rows.items():
        expect(same(ws.cell(r, COL[1]).value, floor(room)), "floor of %s" % room)
        for k, t in enumerate(ROOM):
            expect(same(ws.cell(r, COL[3 + k]).value, t), "room %s column %d: %r" % (room, 4 + k, ws.cell(r, COL[3 + k]).value))
        for g, want in enumerate(GROUPS.get(room, OFFICE)):
            v = [ws.cell(r + g, c).value for c in COL[6:16]]
            cells = [v[0], v[1], v[2], v[3], v[4], v[6], v[7], v[9]]
            for cell, t in zip(cells, want):
                expect(same(cell, t), "room %s group %d: %r for %r" % (room, g, cell, t))
            expect(method_holds(room, v[5], v[8]), "room %s group %d: %r %r" % (room, g, v[5], v[8]))
    # The wrapped name fills column 3 down to the next room, past its one group row.
    r = rows["201"]
    lines = [ws.cell(r + i, 3).value for i in range(rows["202"] - r)]
    expect(len(lines) > 2 and all(lines) and "".join(lines) == LONG_NAME, "wrapped name: %r" % lines)
    expect(all(len(s) <= 30 for s in lines), "a line longer than 30: %r" % lines)
    expect(ws.cell(r + 1, 7).value is None, "a second group row under 201")
    # A room without groups takes one row; the page breaks: the first page's data end at row 28, the
    # second page is the template's own (its data from row 44), the third a copy of its frame 40 rows down.
    expect(rows["204"] == rows["202"] + 1, "202 takes more than a row")
    expect(max(r for r in rows.values() if r <= 40) <= 28 and min(r for r in rows.values() if r > 28) == 44,
           "first page break")
    third = [r for r in rows.values() if r > 80]
    expect(third and min(third) == 84, "second page break: %s" % third)
    expect(ws["A82"].value == "Номер помещения", "the frame of the third page: %r" % ws["A82"].value)
    expect(ws["Y117"].value == "Лист", "the title block of the third page")
    # The sheet number of the first page and the page count of the form-3 title block.
    expect(ws["W36"].value == 1 and ws["X35"].value == 3, "sheet %r, pages %r" % (ws["W36"].value, ws["X35"].value))
    books = sorted(glob.glob("reports/*.xlsx"), key=os.path.getmtime)
    expect(len(books) == 2, "not two workbooks (a template of neither kind made one?): %s" % books)
    if which == 2:
        other = openpyxl.load_workbook(books[0]).active
        for r in range(1, 130):
            for c in range(1, COL[-1] + 1):
                expect(ws.cell(r, c).value == other.cell(r, c).value,
                       "metre and millimetre workbooks differ at %d,%d" % (r, c))
    return True


def table_texts(path):
    doc = ezdxf.readfile(path)
    tables = doc.modelspace().query("ACAD_TABLE")
    expect(len(tables) == 1, "%s holds %d tables" % (path, len(tables)))
    cells = [v for k, v in tables[0].xtags.get_subclass("AcDbTable") if k == 1]
    expect(len(cells) % 16 == 0, "cells of %s" % path)
    return [cells[i:i + 16] for i in range(0, len(cells), 16)]


def check_tables():
    """The drawing tables: the workbook's texts in the statement's formats, a room with groups followed by an
    empty row, millimetres and metres alike."""
    mm, m = table_texts("table-mm.dxf"), table_texts("table-m.dxf")
    expect(mm == m, "metre and millimetre tables differ")
    expect(mm[0][0] == "Светотехническая ведомость", "title")
    r = 2
    for room in ORDER:
        row = [c.strip() for c in mm[r]]
        expect(row[0] == room and row[1] == floor(room), "room %s at row %d: %r" % (room, r, row[:3]))
        expect(row[2] == LONG_NAME or room != "201", "the name of 201: %r" % row[2])
        expect(row[3:6] == ROOM, "room %s: %r" % (room, row[3:6]))
        groups = GROUPS.get(room, OFFICE)
        for g, want in enumerate(groups):
            v = [c.strip() for c in mm[r + g][6:16]]
            expect([v[0], v[1], v[2], v[3], v[4], v[6], v[7], v[9]] == want, "room %s group %d: %r" % (room, g, v))
            expect(method_holds(room, v[5], v[8]), "room %s group %d: %r %r" % (room, g, v[5], v[8]))
            if v[5]:
                expect(len(v[5].split(".")[1]) == 2 and len(v[8].split(".")[1]) == 1, "formats %r %r" % (v[5], v[8]))
        r += len(groups) or 1
        if groups:
            expect(all(c.strip() == "" for c in mm[r]), "no empty row after %s: %r" % (room, mm[r]))
            r += 1
    return True
