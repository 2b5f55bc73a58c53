#!/usr/bin/python3
# Builds elemsets.dxf: scheme elements drawn as lines, each with its kind record (KVE_WHAT) and designation
# (KVE_DRAW): motors M1 and M2 of class АИР at y = 0, motor M3 of class 4А at y = 20, heater H1 at y = 40,
# the cable W1 (a connection) at y = 60 and the breaker QF1 at y = 80, all between x = 0 and x = 10.
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-elemsets.py
import os
import ezdxf
import kvrecords

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.new("R2013")
msp = doc.modelspace()

RECEIVER = ("Схемный элемент", "Электроприемник", "Электроприемник")
CABLE = ("Схемный элемент", "Соединение", "Промежуточный элемент")
BREAKER = ("Схемный элемент", "Аппарат защиты и управления", "Промежуточный элемент")


def element(name, y, what, kind, cls):
    line = msp.add_line((0, y), (10, y))
    xd = line.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, what[0]), (2, what[1]), (3, what[2]), (4, kind), (6, cls), (7, ""),
                                      (60, 0)])
    xd.add_xrecord("KVE_DRAW").reset([(1, ""), (2, name), (3, "0"), (60, 1)])
    return line


made = [element("M1", 0, RECEIVER, "Двигатель", "АИР"), element("M2", 0.5, RECEIVER, "Двигатель", "АИР"),
        element("M3", 20, RECEIVER, "Двигатель", "4А"), element("H1", 40, RECEIVER, "Нагреватель", "ТЭН"),
        element("W1", 60, CABLE, "Кабель", "ВВГ"), element("QF1", 80, BREAKER, "Автомат", "ВА47")]
print(" ".join(e.dxf.handle for e in made))
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "elemsets.dxf"))
