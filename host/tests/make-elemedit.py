#!/usr/bin/python3
# Builds elemedit.dxf for editing from the element list: the motors M1 and M2 (class АИР) at y = 0 and 20,
# the breaker QF1 at y = 40, the cable tray L1 at y = 60 and the heater H1 (class ТЭН) at y = 80, each a line
# from x = 0 to x = 10 with its kind record (KVE_WHAT) and designation (KVE_DRAW).
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-elemedit.py
import os
import ezdxf
import kvrecords

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.new("R2013")
doc.header["$INSUNITS"] = 4
msp = doc.modelspace()
# A drawing of the current data version: nothing is upgraded at open.
doc.rootdict.add_xrecord("KV_UPDATE").reset([(1, ""), (2, ""), (39, 0.0), (40, 0.0), (60, 152), (61, 0)])

RECEIVER = ("Схемный элемент", "Электроприемник", "Электроприемник")
BREAKER = ("Схемный элемент", "Аппарат защиты и управления", "Промежуточный элемент")
TRAY = ("Обеспечивающий элемент", "Кабеленесущее изделие", "Кабеленесущее изделие")


def element(name, y, what, kind, cls):
    line = msp.add_line((0, y), (10, y))
    xd = line.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, what[0]), (2, what[1]), (3, what[2]), (4, kind), (6, cls), (7, ""),
                                      (60, 0)])
    xd.add_xrecord("KVE_DRAW").reset([(1, ""), (2, name), (3, "0"), (60, 1)])
    return line


made = [element("M1", 0, RECEIVER, "Двигатель", "АИР"), element("M2", 20, RECEIVER, "Двигатель", "АИР"),
        element("QF1", 40, BREAKER, "Автомат", "ВА47"), element("L1", 60, TRAY, "Лоток", "Перфорированный"),
        element("H1", 80, RECEIVER, "Нагреватель", "ТЭН")]
print(" ".join(e.dxf.handle for e in made))
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "elemedit.dxf"))
