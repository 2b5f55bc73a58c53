#!/usr/bin/python3
# Builds label-links.dxf: a millimetre drawing with three devices QF1 to QF3 (lines 10 long at y 0, 50 and
# 100), a connection W1 from (0,-100) to (100,-100), and plain entities to become labels: five circles at
# y 0 (x 50 to 90), two at y 50 (x 50 and 60), one at y 100 (x 50), a line from (130,-100) to (200,-100)
# and a text prototype at (0,150). Run with Debian's Python (ezdxf): /usr/bin/python3 make-label-links.py
import os
import ezdxf
import kvrecords

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.new("R2013")
doc.header["$INSUNITS"] = 4
msp = doc.modelspace()


def element(ent, designation, kind, word4=""):
    xd = ent.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, "Схемный элемент"), (2, kind), (3, designation), (4, word4),
                                      (6, ""), (60, 0), (330, ent.dxf.handle)])
    xd.add_xrecord("KVE_DRAW").reset([(2, designation), (3, "0"), (61, 1)])
    return ent


made = [element(msp.add_line((0, 100 * k / 2), (10, 100 * k / 2)), "QF%d" % (k + 1),
                "Аппарат защиты и управления") for k in range(3)]
made.append(element(msp.add_line((0, -100), (100, -100)), "W1", "Соединение", "Соединение"))
made += [msp.add_circle((50 + 10 * k, 0), 2) for k in range(5)]
made += [msp.add_circle((50 + 10 * k, 50), 2) for k in range(2)]
made.append(msp.add_circle((50, 100), 2))
made.append(msp.add_line((130, -100), (200, -100)))
made.append(msp.add_text("ЯРЛЫК", dxfattribs={"insert": (0, 150), "height": 2.5}))
print(" ".join(e.dxf.handle for e in made))
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "label-links.dxf"))
