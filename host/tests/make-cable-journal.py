#!/usr/bin/python3
# Builds cable-journal.dxf from line-groups.dxf (the board ЩР1, the receivers М1, М2, М3 and the lines Гр1.1
# to Гр1.4, Гр2.1.3 and 7): ЩР1, М1 and М2 may be listed in the group journal (KVE_CONDITION 73), М3 not;
# the board is of class "ЩР", the receivers "Двигатель"; Гр1.2 gets the start and end texts "ТП-1" and "ВРУ-2" (KVE_DRAW 309, 308); the journal settings name two
# added files and the first data row 5; the title-block records of the project (project_stamps.py).
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-cable-journal.py
import os
import ezdxf
import kvrecords
import project_stamps

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.readfile(os.path.join(here, "line-groups.dxf"))
for e in doc.modelspace():
    if not e.has_extension_dict:
        continue
    xd = e.get_extension_dict()
    name = dict(xd["KVE_DRAW"].tags)[2]
    if name in ("ЩР1", "М1", "М2"):
        kvrecords.put(xd["KVE_CONDITION"], 73, 1)
    if name.startswith("ЩР") or name.startswith("М"):
        kvrecords.put(xd["KVE_WHAT"], 6, "ЩР" if name.startswith("ЩР") else "Двигатель")
    if name == "Гр1.2":
        kvrecords.put(xd["KVE_DRAW"], 309, "ТП-1")
        kvrecords.put(xd["KVE_DRAW"], 308, "ВРУ-2")
if "KV_CAB_JUR_CONDITION" in doc.rootdict:
    del doc.rootdict["KV_CAB_JUR_CONDITION"]
doc.rootdict.add_xrecord("KV_CAB_JUR_CONDITION").reset(
    [(300, "C:\\Проект\\План 1.dwg"), (300, "C:\\Проект\\План 2.dwg"), (1, ""), (279, 5), (39, 1.0)])
project_stamps.add(doc)
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "cable-journal.dxf"))
