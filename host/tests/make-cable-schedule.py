#!/usr/bin/python3
# Builds cable-schedule.dxf from fragments.dxf: a millimetre plan with the connection object F1 (ВВГнг
# 3x2.5+1x1.5, laid "в трубе", "на лотке", the rise "стояк", placed "по стене", measured on the drawing) and
# cable lines, each its length entered by hand: W1 ВВГ 3x95+1x50 10 m, W2 ВВГ 3x70+1x35 6 m and W3 the same
# 4 m, W4 АВВГ 3x70+1x35 5 m with two cables per pole, W5 КГ 3x70+1x35 1 m, W6 an existing ВВГ 3x95+1x50 of
# 100 m; far away at x 100000 the existing E1 alone. All of 380 V. The title-block records of the project
# (project_stamps.py).
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-cable-schedule.py
import os
import ezdxf
import kvrecords
import project_stamps

here = os.path.dirname(os.path.abspath(__file__))


def record(ent, name, tags):
    xd = ent.get_extension_dict() if ent.has_extension_dict else ent.new_extension_dict()
    if name in xd:
        xd.discard(name)
    xd.add_xrecord(name).reset(tags)


def cable(ent, name, series, counts, sections, length, designed=1, per_pole=1, measured=0, laying=("", "", "")):
    h = ent.dxf.handle
    record(ent, "KVE_WHAT", [(1, "Схемный элемент"), (2, "Соединение"), (3, "Промежуточный элемент"),
                             (4, "Кабельное изделие"), (6, "Кабель"), (302, series), (303, series), (60, 0), (330, h)])
    record(ent, "KVE_DRAW", [(2, name), (69, 0), (330, h)])
    record(ent, "KVE_CONDITION", [(4, laying[0]), (6, laying[1]), (7, laying[2]), (39, 0.0), (52, 0.0), (53, 0.0),
                                  (67, 0), (68, designed), (69, 0), (70, measured)])
    record(ent, "KVE_CONSTRUCTION", [(50, float(length)), (55, sections[0]), (56, sections[1]), (57, 0.0), (60, 0),
                                     (66, per_pole), (67, counts[0]), (68, counts[1]), (69, 0)])
    record(ent, "KVE_ELECTRICAL_CHAR", [(1, "KVE_ELECTRICAL_CHAR"), (40, 380.0)])


doc = ezdxf.readfile(os.path.join(here, "fragments.dxf"))
msp = doc.modelspace()
f1 = None
for e in list(msp):
    if e.dxftype() == "ZT_CONNECT" and f1 is None:
        f1 = e
    else:
        msp.delete_entity(e)
cable(f1, "F1", "ВВГнг", (3, 1), (2.5, 1.5), 0, measured=1,
      laying=("в трубе; на лотке; стояк", "", "по стене"))
lines = [("W1", "ВВГ", (3, 1), (95.0, 50.0), 10, 1, 1), ("W2", "ВВГ", (3, 1), (70.0, 35.0), 6, 1, 1),
         ("W3", "ВВГ", (3, 1), (70.0, 35.0), 4, 1, 1), ("W4", "АВВГ", (3, 1), (70.0, 35.0), 5, 1, 2),
         ("W5", "КГ", (3, 1), (70.0, 35.0), 1, 1, 1), ("W6", "ВВГ", (3, 1), (95.0, 50.0), 100, 0, 1)]
for i, (name, series, counts, sections, length, designed, per_pole) in enumerate(lines):
    cable(msp.add_line((0, -5000 - 1000 * i), (3000, -5000 - 1000 * i)), name, series, counts, sections, length,
          designed, per_pole)
cable(msp.add_line((100000, 0), (103000, 0)), "E1", "ВВГ", (3, 1), (95.0, 50.0), 20, 0)
kvrecords.mark_current(doc)
project_stamps.add(doc)
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "cable-schedule.dxf"))
