"""Prints what openpyxl reads of a workbook's first sheet, one item a line: "CELL B12=text" for every cell
with a value, "MERGE A1:B2" for every merged range, "BOLD B12" for every cell of bold font. With a second
argument, also converts the workbook to PDF there with LibreOffice (soffice --headless) and prints "PDF ok",
or "PDF skipped" when soffice is missing.

Usage: dump_workbook.py BOOK.xlsx [PDF_FOLDER]. Run by Debian's /usr/bin/python3 (python3-openpyxl).
"""
import os
import shutil
import subprocess
import sys

from openpyxl import load_workbook

ws = load_workbook(sys.argv[1]).worksheets[0]
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            text = str(c.value).replace("\\", "\\\\").replace("\n", "\\n")
            print(f"CELL {c.coordinate}={text}")
        if c.font is not None and c.font.b:
            print(f"BOLD {c.coordinate}")
for m in ws.merged_cells.ranges:
    print(f"MERGE {m.coord}")
if len(sys.argv) > 2:
    soffice = shutil.which("soffice")
    if not soffice:
        print("PDF skipped")
    else:
        # A profile of its own, so that conversions running side by side do not wait on one profile's lock.
        profile = "file://" + os.path.abspath(os.path.join(sys.argv[2], "soffice-profile"))
        subprocess.run([soffice, "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf",
                        "--outdir", sys.argv[2], sys.argv[1]], check=True, capture_output=True, timeout=300)
        name = os.path.splitext(os.path.basename(sys.argv[1]))[0] + ".pdf"
        print("PDF ok" if os.path.getsize(os.path.join(sys.argv[2], name)) > 0 else "PDF empty")
