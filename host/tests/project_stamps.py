"""The title-block records of the report fixtures' project, as a designer fills them: the dictionaries
"ШТАМП_Ф3" and "ШТАМП_Ф5" of the named-objects dictionary, each record with every code the drawing template
gives it (data/DocTempl/check_drawing_template.py), the staff (roles, surnames, dates), the designation, the
object, the part, the drawing's name, the stage and the organisation filled, the rest empty.

add(doc) writes them into an ezdxf drawing; fields(form) are the texts a report's PDF shows of them: on its
first page ("first") and on every page ("every"), as report_pdf.check takes them.
"""
import os
import sys

DESIGNATION = "24-021-ЭМ"
OBJECT = "Насосная станция"
PART = "Силовое электрооборудование"
DRAWING = "Схема электрическая принципиальная"
STAGE = "Р"
ORGANISATION = "ООО «Электросетьпроект»"
STAFF = [("Разраб.", "Иванов"), ("Пров.", "Петрова"), ("Н. контр.", "Кузнецов"), ("Утв.", "Смирнов")]
DATE = "11.26"

# Each record's codes as the drawing template holds them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "DocTempl"))
from check_drawing_template import LAYOUT  # noqa: E402

# The codes of the staff rows a role takes (form 3 has six rows from 7, form 5 five from 4), and of the right
# part's fields.
STAFF_CODES = {"3": [7, 8, 301, 302], "5": [4, 6, 8, 9]}
FIELDS = {"3": {1: DESIGNATION, 2: OBJECT, 3: PART, 4: DRAWING, 7: STAGE, 8: ORGANISATION},
          "5": {1: DESIGNATION, 4: STAGE, 6: ORGANISATION}}


def values(form):
    """Per record its (code, text) pairs."""
    filled = {"ШТАМП11": {}, "ШТАМП12": {}, "ШТАМП13": {}, "ШТАМП14": {}, "ШТАМП15": FIELDS[form]}
    for code, (role, name) in zip(STAFF_CODES[form], STAFF):
        filled["ШТАМП11"][code], filled["ШТАМП12"][code], filled["ШТАМП14"][code] = role, name, DATE
    return {record: [(code, filled[record].get(code, "")) for code in codes]
            for record, codes in LAYOUT[form].items()}


def add(doc):
    for form in LAYOUT:
        name = "ШТАМП_Ф" + form
        if name in doc.rootdict:
            del doc.rootdict[name]
        stamp = doc.rootdict.add_new_dict(name)
        for record, tags in values(form).items():
            stamp.add_xrecord(record).reset(tags)


def fields(form):
    first = [t for pair in STAFF for t in pair] + [ORGANISATION]
    if form == "3":
        first += [OBJECT, PART]
    return {"first": first, "every": [DESIGNATION]}
