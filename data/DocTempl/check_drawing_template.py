#!/usr/bin/env python3
"""Checks the drawing template of the installation image given: ezdxf reads and audits it clean, and its
named-objects dictionary holds the title-block dictionaries "ШТАМП_Ф3" and "ШТАМП_Ф5", each with the records
"ШТАМП11" to "ШТАМП15" and in each record every group code its form's layout gives a cell, all empty."""
import os
import sys

import ezdxf

STAFF3 = [1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302]
LAYOUT = {
    "3": {"ШТАМП11": STAFF3 + [303, 304, 305, 306, 307], "ШТАМП12": STAFF3 + [303, 304, 305, 306, 307],
          "ШТАМП13": STAFF3, "ШТАМП14": STAFF3, "ШТАМП15": STAFF3},
    "5": {"ШТАМП11": STAFF3, "ШТАМП12": STAFF3, "ШТАМП13": [1, 2, 3, 4, 6, 7, 8, 9],
          "ШТАМП14": [1, 2, 3, 4, 6, 7, 8, 9], "ШТАМП15": [1, 2, 3, 4, 6, 7, 8, 9, 300]},
}


def main():
    doc = ezdxf.readfile(os.path.join(sys.argv[1], "DocTempl", "Шаблон чертежа.dxf"))
    problems = ["audit: " + str(e.message) for e in doc.audit().errors]
    for form, records in LAYOUT.items():
        name = "ШТАМП_Ф" + form
        if name not in doc.rootdict:
            problems.append("no dictionary " + name)
            continue
        stamp = doc.rootdict[name]
        for record, codes in records.items():
            tags = [(t.code, t.value) for t in stamp[record].tags] if record in stamp else None
            if tags != [(code, "") for code in codes]:
                problems.append(f"{name}/{record}: {tags}")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
