"""Checks a report workbook against its template (see make_template.py).

Usage: check_report.py TEMPLATE RESULT. Prints the mismatches; exit status 0 when there are none.
"""
import sys
import zipfile
from xml.etree import ElementTree

from openpyxl import load_workbook

# The archive is whole and every XML part parses, whether openpyxl reads it or not.
with zipfile.ZipFile(sys.argv[2]) as archive:
    bad = archive.testzip()
    if bad:
        print(f"damaged part {bad}")
        sys.exit(1)
    for name in archive.namelist():
        if name.endswith(".xml") or name.endswith(".rels"):
            ElementTree.fromstring(archive.read(name))

template = load_workbook(sys.argv[1]).active
result = load_workbook(sys.argv[2]).active
problems = []


def style(c):
    f, b = c.font, c.border
    return (f.name, f.sz, f.b, f.i, c.fill.fgColor.rgb, c.fill.fill_type,
            b.left.style, b.right.style, b.top.style, b.bottom.style,
            c.alignment.horizontal, c.alignment.vertical, c.alignment.wrap_text, c.number_format)


def expect(cell, value):
    got = result[cell].value
    if got != value:
        problems.append(f"{cell}: {got!r}, expected {value!r}")


# Page 1: the texts and numbers the test wrote; untouched placeholders stay.
expect("A3", "Кабель ВВГнг-LS 3х2,5")
expect("B3", "Щит ЩР-1 — освещение")
expect("C3", 12.5)
expect("D3", "ёЁ №5")
expect("A4", "x")
expect("A23", "Последняя строка второй страницы")

# Page 3 is page 2 moved down by 20 rows: formats, merges, heights and title block, with its data area empty.
for r in range(21, 41):
    for col in "ABCD":
        src, dst = template[f"{col}{r}"], result[f"{col}{r + 20}"]
        if style(src) != style(dst):
            problems.append(f"{col}{r + 20}: style {style(dst)} differs from template {col}{r}: {style(src)}")
        if 23 <= r <= 35:
            if dst.value is not None:
                problems.append(f"{col}{r + 20}: {dst.value!r} left in the cleared data area")
        elif f"{col}{r + 20}" != "D58" and dst.value != src.value:
            problems.append(f"{col}{r + 20}: {dst.value!r}, template {col}{r} has {src.value!r}")
    h_src, h_dst = template.row_dimensions[r].height, result.row_dimensions[r + 20].height
    if h_src != h_dst:
        problems.append(f"row {r + 20}: height {h_dst}, template row {r}: {h_src}")
expect("D58", 3)

merges = {str(m) for m in result.merged_cells.ranges}
for m in template.merged_cells.ranges:
    if str(m) not in merges:
        problems.append(f"merge {m} lost")
    if m.min_row >= 21:
        moved = f"{m.coord.split(':')[0][0]}{m.min_row + 20}:{m.coord.split(':')[1][0]}{m.max_row + 20}"
        if moved not in merges:
            problems.append(f"merge {moved} (copy of {m}) missing")

# Page 1 keeps the template's formats.
for r in range(1, 21):
    for col in "ABCD":
        if style(template[f"{col}{r}"]) != style(result[f"{col}{r}"]):
            problems.append(f"{col}{r}: page 1 style changed")
for col in "ABCD":
    if template.column_dimensions[col].width != result.column_dimensions[col].width:
        problems.append(f"column {col}: width changed")
if result.parent.defined_names.get("_xlnm.Print_Area") is None and result.print_area is None:
    problems.append("print area lost")

print("\n".join(problems) if problems else "OK")
sys.exit(1 if problems else 0)
