"""Checks the symbol drawings of an installation image: every symbol that a class of the catalogue lists in
its [BlockList] has a drawing below Elements, the placeholders are there, and every drawing reads back and
passes ezdxf's audit with entities in model space, and no symbol writes its letter code twice (a text of the
figure, inside it or beside it, repeating its attribute TNUM).

Usage: check_symbols.py <image folder>
"""
import pathlib
import sqlite3
import sys

import ezdxf


def catalogue_symbols(base):
    names = set()
    for db in base.rglob("*.mdb"):
        con = sqlite3.connect(f"file:{db}?mode=ro", uri=True)
        try:
            tables = {r[0] for r in con.execute("SELECT name FROM sqlite_master WHERE type='table'")}
            if "Классы" not in tables:
                continue
            for (blocks,) in con.execute('SELECT BlockList FROM "Классы"'):
                if blocks:
                    names.update(part for part in blocks.split(",") if part)
        finally:
            con.close()
    return names


def main():
    image = pathlib.Path(sys.argv[1])
    elements = image / "Elements"
    drawings = {p.stem: p for p in elements.rglob("*.dxf")}
    wanted = catalogue_symbols(image / "Base")
    errors = []
    if not wanted:
        errors.append("the catalogue lists no symbols")
    for name in sorted(wanted | {"ПУСТО", "Нет УГО"}):
        if name not in drawings:
            errors.append(f"no drawing for the symbol {name}")
    for name, path in sorted(drawings.items()):
        doc = ezdxf.readfile(path)
        auditor = doc.audit()
        if auditor.has_errors:
            errors.append(f"{path}: audit errors {[str(e.message) for e in auditor.errors]}")
        if len(doc.modelspace()) == 0:
            errors.append(f"{path}: empty model space")
        # The letter code once: no text of the figure, inside it or beside it, repeats the attribute that shows it.
        codes = {a.dxf.text for a in doc.modelspace().query("ATTDEF") if a.dxf.tag == "TNUM"}
        doubled = [t for t in doc.modelspace().query("TEXT MTEXT") if t.plain_text().strip() in codes]
        if doubled:
            errors.append(f"{path}: the letter code {doubled[0].plain_text()} stands beside its attribute")
    for e in errors:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
