#!/usr/bin/python3
# The checks of one host script after its kvhost run, in one process: each drawing and workbook is read once
# for all the expressions over it (a Python start and an ezdxf import cost about a second each, and a script
# holds dozens of checks). The checks and their order are those run-script documents: catalogue-check, audit,
# expect-empty, assert, compare, workbook, pdf, plot. The first failure prints "FAIL: ..." and exits 1.
# Usage: /usr/bin/python3 check-run.py SCRIPT OUT   (SCRIPT with @SRC@ already replaced; run in OUT)
import importlib.util
import os
import re
import shutil
import sqlite3
import subprocess
import sys

script, out = sys.argv[1], sys.argv[2]
here = os.path.dirname(os.path.abspath(__file__))
lines = open(script, encoding="utf-8", errors="replace").read().splitlines()


def directives(name, pattern):
    rx = re.compile(r"^; " + name + " " + pattern)
    return [tuple((g or "").strip() for g in m.groups()) for m in map(rx.match, lines) if m]


def fail(text):
    print("FAIL: " + text, flush=True)
    sys.exit(1)


def module(name):
    try:
        return importlib.import_module(name)
    except ImportError:
        return None


for db, query in directives("catalogue-check", r"(\S+) (.*)"):
    with sqlite3.connect(os.path.join("Kv/Base", db)) as c:
        row = c.execute(query).fetchone()
    if not (row and row[0]):
        fail(f"in {db}, not true: {query}")

ezdxf = None
audits = [w for (a,) in directives("audit", r"(.*)") for w in a.split()]
asserts = directives("assert", r"(\S+) (.*)")
compares = directives("compare", r"(\S+) (.*)")
if audits or asserts or compares:
    ezdxf = module("ezdxf")

for dxf in audits:
    try:
        saved = any(line.rstrip("\n") == "$INSUNITS" for line in open(dxf, encoding="utf-8", errors="replace"))
    except OSError:
        saved = False
    if not saved:
        fail(f"{dxf} was not saved")
    if ezdxf is None:
        print(f"ezdxf missing: audit of {dxf} skipped")
        continue
    doc = ezdxf.readfile(dxf)
    auditor = doc.audit()
    if auditor.has_errors:
        auditor.print_error_report()
        fail(f"ezdxf audit of {dxf}")
    print("ezdxf audit ok:", dxf, len(doc.modelspace()), "entities")

for folder in [w for (a,) in directives("expect-empty", r"(.*)") for w in a.split()]:
    if os.listdir(folder):
        print(f"FAIL: {folder} is not empty:")
        for name in sorted(os.listdir(folder)):
            print(name)
        sys.exit(1)

# The expressions read the drawing as saved; audits above read their own copy, as an audit may mend it.
docs = {}
for dxf, expr in asserts:
    if ezdxf is None:
        print(f"ezdxf missing: assert on {dxf} skipped")
        continue
    try:
        if dxf not in docs:
            docs[dxf] = ezdxf.readfile(dxf)
        ok = eval(expr, {"ezdxf": ezdxf, "sys": sys, "doc": docs[dxf]})
    except Exception as e:
        print(f"{type(e).__name__}: {e}")
        ok = False
    if not ok:
        fail(f"in {dxf}, not true: {expr}")

if compares and ezdxf is not None:
    spec = importlib.util.spec_from_file_location("dxf_compare", os.path.join(here, "dxf-compare.py"))
    dxf_compare = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(dxf_compare)
for dxf, original in compares:
    if ezdxf is None:
        print(f"ezdxf missing: compare of {dxf} skipped")
        continue
    if dxf_compare.main(original, dxf) != 0:
        fail(f"{dxf} lost what {original} held")


def kept(n):
    """The N-th workbook the run kept in its report folder, 1 the first written."""
    folder = os.path.join(out, "reports")
    # As `ls -tr` lists them: oldest first, equal times in reverse order of name.
    books = sorted((os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".xlsx")), reverse=True)
    books.sort(key=lambda p: os.stat(p).st_mtime_ns)
    return books[n - 1] if 0 < n <= len(books) else None


workbooks = directives("workbook", r"([0-9]+) (.*)")
openpyxl = module("openpyxl") if workbooks else None
books = {}
for n, expr in workbooks:
    if openpyxl is None:
        print(f"openpyxl missing: workbook {n} skipped")
        continue
    book = kept(int(n))
    if not book:
        fail(f"no workbook {n} was kept")
    try:
        if book not in books:
            books[book] = openpyxl.load_workbook(book)
        wb = books[book]
        ok = eval(expr, {"openpyxl": openpyxl, "sys": sys, "wb": wb, "ws": wb.worksheets[0]})
    except Exception as e:
        print(f"{type(e).__name__}: {e}")
        ok = False
    if not ok:
        fail(f"in workbook {n} ({book}), not true: {expr}")

# Each workbook asked for as PDF: the PDF kvhost wrote beside it, held against the workbook page by page
# (host/tests/report_pdf.py: the form's headings and title block on every page, no text out of its cell).
# "; pdf N form F": its title block of form F (3 or 5) also shows the fixtures' project as
# host/tests/project_stamps.py fills it, on the first page and on every page.
pdf_books = []
for n, form in directives("pdf", r"([0-9]+)(?: form ([35]))?.*"):
    if shutil.which("soffice") is None:
        print(f"soffice missing: PDF of workbook {n} skipped")
        continue
    book = kept(int(n))
    if not book:
        fail(f"no workbook {n} was kept")
    pdf_books.append((n, form, book))
if pdf_books:
    sys.path.insert(0, here)
    import project_stamps
    import report_pdf
    for n, form, book in pdf_books:
        pdf = os.path.splitext(book)[0] + ".pdf"
        if not (os.path.isfile(pdf) and os.path.getsize(pdf) > 0):
            fail(f"workbook {n} was not written as PDF beside it")
        problems = report_pdf.check(book, pdf, project_stamps.fields(form) if form else None)
        if problems:
            print("\n".join(problems[:20]))
            fail(f"the PDF of workbook {n} ({pdf}) is not as its form")
        print(f"pdf ok: {pdf}")


def plot_env(path):
    env = {}
    if path.endswith(".svg"):
        env["svg"] = open(path, encoding="utf-8").read()
        return env
    import pypdf
    env["pdf"] = pypdf.PdfReader(path)
    env["text"] = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True).stdout

    def ink(n):
        pgm = subprocess.run(["pdftoppm", "-gray", "-r", "30", "-f", str(n), "-l", str(n), path],
                             capture_output=True).stdout
        # A binary PGM: "P5 width height 255" and the pixels.
        pixels = pgm.split(maxsplit=4)[4]
        return sum(1 for b in pixels if b < 128) / max(1, len(pixels))

    env["ink"] = ink
    return env


for name, expr in directives("plot", r"(\S+) (.*)"):
    path = os.path.join(out, "reports", name)
    if not (os.path.isfile(path) and os.path.getsize(path) > 0):
        fail(f"no plot {name} was written")
    try:
        ok = eval(expr, plot_env(path))
    except Exception as e:
        print(f"{type(e).__name__}: {e}")
        ok = False
    if not ok:
        fail(f"in plot {name}, not true: {expr}")
