#!/usr/bin/python3
# Builds reclines.dxf for the lines from elements to their labels: the connection W1 from (0,0) to (100,0)
# with three labels (circles): at (90,10), nearer its end; at (50,10), as near its start as its end; and at
# (20,-10) a broken one that names QF1 as its element. The breaker QF1 from (200,0) to (210,0) with its
# property-display text P1 (a circle at (205,20)), and a circle without records at (300,0).
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-reclines.py
import os
import ezdxf

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.new("R2013")
doc.header["$INSUNITS"] = 4
msp = doc.modelspace()
# A drawing of the current data version: nothing is upgraded at open.
doc.rootdict.add_xrecord("KV_UPDATE").reset([(1, ""), (2, ""), (39, 0.0), (40, 0.0), (60, 152), (61, 0)])


def element(ent, designation, group, kind=""):
    xd = ent.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, "Схемный элемент"), (2, group), (3, "Промежуточный элемент"), (4, kind),
                                      (6, ""), (60, 0), (330, ent.dxf.handle)])
    return xd


def label(ent, owner):
    xd = ent.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, "Схемный элемент"), (2, "Соединение"), (4, ""), (60, 1),
                                      (330, owner.dxf.handle)])


def display(ent, owner):
    xd = ent.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, "Персональный элемент отображения свойств"), (2, "Текст свойств"),
                                      (4, "Текст свойств"), (330, owner.dxf.handle)])


w1 = msp.add_line((0, 0), (100, 0))
qf1 = msp.add_line((200, 0), (210, 0))
near, tie, broken = msp.add_circle((90, 10), 2), msp.add_circle((50, 10), 2), msp.add_circle((20, -10), 2)
p1 = msp.add_circle((205, 20), 2)
plain = msp.add_circle((300, 0), 2)
element(w1, "W1", "Соединение", "Соединение").add_xrecord("KVE_DRAW").reset(
    [(2, "W1"), (3, "0"), (330, near.dxf.handle), (331, tie.dxf.handle), (332, broken.dxf.handle)])
element(qf1, "QF1", "Аппарат защиты и управления").add_xrecord("KVE_DRAW").reset(
    [(2, "QF1"), (3, "0"), (330, p1.dxf.handle)])
label(near, w1)
label(tie, w1)
label(broken, qf1)
display(p1, qf1)
print(" ".join(e.dxf.handle for e in (w1, qf1, near, tie, broken, p1, plain)))
doc.saveas(os.path.join(here, "reclines.dxf"))
