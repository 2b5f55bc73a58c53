#!/usr/bin/python3
# Builds stamps.dxf: an empty millimetre drawing with both stamp dictionaries of the named-objects dictionary,
# "ШТАМП_Ф3" and "ШТАМП_Ф5", each with its records "ШТАМП11" to "ШТАМП15". Every value reads
# "<form>.<record>/<code>"; form 3's "ШТАМП15" code 301 is "Стадия$3" (height 3) and code 3 the drawing's title.
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-stamps.py
import os
import ezdxf

doc = ezdxf.new("R2013")
doc.header["$INSUNITS"] = 4
CODES = [1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302, 303, 304, 305, 306, 307]
for form in ("3", "5"):
    stamp = doc.rootdict.add_new_dict("ШТАМП_Ф" + form)
    for n in range(11, 16):
        values = [(code, f"Ф{form}.{n}/{code}") for code in CODES]
        if form == "3" and n == 15:
            values = [(c, "Стадия$3" if c == 301 else "Схема питания" if c == 3 else v) for c, v in values]
        stamp.add_xrecord(f"ШТАМП{n}").reset(values)
doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), "stamps.dxf"))
