#!/usr/bin/python3
# Builds kits.dxf: boards (closed polylines 40 by 40) holding devices (short lines), for the element kits.
# Щр1 and Щр2 hold two breakers each; Щр3 two breakers and a contactor; Щр4 a contactor, and the breaker QF7
# crosses its outline. Щр5 holds the box Я1 (itself holding the breaker QF8 of class ВА47), the breaker QF9
# of the same class, the contactor KM3 whose class is 100 characters long, and the cable W1 (a connection).
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-kits.py
import os
import ezdxf
import kvrecords

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.new("R2013")
doc.header["$INSUNITS"] = 6
msp = doc.modelspace()


def records(ent, designation, kind, cls, group="Группа"):
    xd = ent.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, "Схемный элемент"), (2, group), (3, ""), (4, kind), (6, cls), (7, ""),
                                      (302, ""), (303, "")])
    xd.add_xrecord("KVE_DRAW").reset([(1, ""), (2, designation)])
    return ent


def box(designation, x, y, size, kind="Щит", cls="Распределительный"):
    outline = msp.add_lwpolyline([(x, y), (x + size, y), (x + size, y + size), (x, y + size)], close=True)
    return records(outline, designation, kind, cls)


def device(designation, x, y, kind="Выключатель", cls="Автомат"):
    return records(msp.add_line((x, y), (x + 5, y + 5)), designation, kind, cls)


box("Щр1", 0, 0, 40), device("QF1", 5, 5), device("QF2", 15, 5)
box("Щр2", 50, 0, 40), device("QF3", 55, 5), device("QF4", 65, 5)
box("Щр3", 100, 0, 40), device("QF5", 105, 5), device("QF6", 115, 5), device("KM1", 125, 5, "Контактор", "Пускатель")
box("Щр4", 150, 0, 40), device("KM2", 155, 5, "Контактор", "Пускатель"), device("QF7", 188, 30)
box("Щр5", 200, 0, 50)
box("Я1", 205, 5, 20, "Ящик", "Силовой")
device("QF8", 210, 10, cls="ВА47")
device("QF9", 230, 10, cls="ВА47")
device("KM3", 230, 30, "Контактор", "П" * 100)
records(msp.add_line((205, 40), (245, 40)), "W1", "Соединение", "", group="Соединение")
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "kits.dxf"))
