#!/usr/bin/python3
# Builds contacts.dxf from links.dxf (its settings records): the cable W1 from (0,0) to (100,0), the
# receivers R2 at its start and R1 at its end, R3 away from it, and the connection W2 from W1's end. Run
# with Debian's Python (ezdxf): /usr/bin/python3 make-contacts.py
# control.dxf adds links to check: W1-R2 on L1 (sound), W1-R1 on L2 (R1 has no L2) and W1 to R3 on L1 with
# no back link (R3 lies away from W1).
import os
import ezdxf
import kvrecords

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.readfile(os.path.join(here, "links.dxf"))
msp = doc.modelspace()
for e in list(msp):
    msp.delete_entity(e)


def record(xd, name, tags):
    xr = xd.add_xrecord(name)
    xr.reset(tags)


def supplies(xd, end, poles, mode=0):
    record(xd, "KVE_NET%d1" % end, [(2, "TN-S"), (40, 380.0), (41, 380.0), (42, 220.0), (60, mode)])
    for p in poles:
        name = "KVE_POLUS%s%d1" % (p, end)
        record(xd, name, [(1, name), (60, 1), (61, 0)])


def element(start, end, name, group, inputs, outputs):
    line = msp.add_line(start, end)
    xd = line.new_extension_dict()
    record(xd, "KVE_DRAW", [(2, name)])
    record(xd, "KVE_WHAT", [(1, "Схемный элемент"), (2, group), (3, "Промежуточный элемент"), (4, ""), (60, 0)])
    record(xd, "KVE_CONDITION", [(67, 0), (74, 0), (40, 0.1)] if group != "Соединение" else [(67, 0)])
    if inputs:
        supplies(xd, 1, inputs)
    if outputs:
        supplies(xd, 2, outputs)
    return line


made = {}
for e, h in ((element((0, 0), (100, 0), "W1", "Соединение", "ABCNG", "ABCNG"), "W1"),
             (element((0, 0), (0, -20), "R2", "Электроприемник", "ABCNG", ""), "R2"),
             (element((100, 0), (100, -20), "R1", "Электроприемник", "ANG", ""), "R1"),
             (element((200, 200), (210, 200), "R3", "Электроприемник", "ABCNG", ""), "R3"),
             (element((100, 0), (150, 50), "W2", "Соединение", "ABCNG", "ABCNG"), "W2")):
    made[h] = e
    print(h, e.dxf.handle)
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "contacts.dxf"))


def link(a, key, b):
    record(made[a].get_extension_dict(), key + "_1", [(1, ""), (330, made[b].dxf.handle), (331, made[b].dxf.handle),
                                                     (332, made[b].dxf.handle), (333, made[b].dxf.handle), (60, 0)])


link("W1", "KVE_NDERA1111", "R2")
link("R2", "KVE_NDERA1111", "W1")
link("W1", "KVE_NDERB2111", "R1")
link("R1", "KVE_NDERB1121", "W1")
link("W1", "KVE_NDERA2111", "R3")
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "control.dxf"))
