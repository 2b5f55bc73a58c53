#!/usr/bin/python3
# Builds breaks.dxf from continue.dxf (its classes and settings): a millimetre plan with the connection
# objects W1 (0,0) (2000,0) (2000,2000) (4000,2000), its label L1 and the receiver R1 linked to it both ways,
# and W5 (0,12000) (1000,12000) (1000,13000) (2000,13000) with its lead points; the lightweight polylines W2
# (0,5000) (2000,5000) (4000,5000) and W6, a vee crossed twice by a vertical line; the 2D polyline W3 and the
# 3D polyline W4, each of four vertices. And plan-edits.dxf for the vertex moves, detours, flattening and
# coincident vertices (see plan-edits.kvs). Run with Debian's Python (ezdxf): /usr/bin/python3 make-breaks.py
import os
import ezdxf
import kvrecords
from ezdxf.entities.dxfentity import DXFTagStorage
from ezdxf.lldxf.extendedtags import ExtendedTags
from ezdxf.lldxf.types import DXFTag, DXFVertex

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.readfile(os.path.join(here, "continue.dxf"))
doc.header["$INSUNITS"] = 4
msp = doc.modelspace()
for e in list(msp):
    msp.delete_entity(e)


def record(ent, name, tags):
    xd = ent.get_extension_dict() if ent.has_extension_dict else ent.new_extension_dict()
    xr = xd.add_xrecord(name)
    xr.reset(tags)


def element(ent, name):
    record(ent, "KVE_WHAT", [(1, "Схемный элемент"), (2, "Соединение"), (3, "Промежуточный элемент"), (4, "Кабель"),
                             (60, 0), (330, ent.dxf.handle)])
    record(ent, "KVE_DRAW", [(2, name), (330, ent.dxf.handle)])
    record(ent, "KVE_CONDITION", [(67, 0), (39, 0.0)])
    return ent


def connect(points, name, heights, laying, rise, start, end):
    n = len(points)
    v = lambda code, p: DXFVertex(code, (float(p[0]), float(p[1]), float(p[2]) if len(p) > 2 else 0.0))
    tags = [DXFTag(0, "ZT_CONNECT"), DXFTag(100, "AcDbEntity"), DXFTag(8, "0"), DXFTag(100, "ZT_Connect"),
            DXFTag(70, 12), DXFTag(71, 1), DXFTag(72, 1), DXFTag(73, n), DXFTag(74, 256), v(10, (1, 0)),
            DXFVertex(11, (0.0, 1.0, 0.0)), DXFVertex(12, (0.0, 0.0, 1.0))]
    tags += [v(13, p) for p in points]
    tags += [v(16, p) for p in start] + [v(17, p) for p in end]
    tags += [DXFTag(75, 3), DXFTag(41, 3.0), DXFTag(76, 1), DXFTag(42, 1.5)]
    tags += [DXFTag(77, 1)] * n + [DXFTag(43, h) for h in heights] + [DXFTag(300, t) for t in laying]
    tags += [DXFTag(78, 256)] * n + [DXFTag(301, "")] * n + [DXFTag(302, "по стене")] * n
    tags += [v(18, p) for p in points] + [DXFTag(303, t) for t in rise] + [DXFTag(304, "")] * n
    tags += [DXFTag(305, "")] * n + [DXFTag(306, "Задано ACAD")] * n
    e = DXFTagStorage.load(ExtendedTags(tags), doc)
    doc.entitydb.add(e)
    msp.add_entity(e)
    e.dxf.owner = msp.layout_key
    return element(e, name)


w1 = connect([(0, 0), (2000, 0), (2000, 2000), (4000, 2000)], "W1", [0.5, 0.5, 3.0, 3.0],
             ["в трубе", "на лотке", "открыто", ""], ["", "", "стояк", ""],
             [(0, 10), (0, 20), (0, 30), (10, 10), (10, 20), (10, 30)],
             [(4010, 2000), (4020, 2000), (4030, 2000), (4010, 2010), (4020, 2010), (4030, 2010)])
label = msp.add_line((0, 300), (500, 300))
record(label, "KVE_WHAT", [(1, "Схемный элемент"), (2, "Соединение"), (60, 1), (330, w1.dxf.handle)])
record(w1, "KVE_LABEL_1", [(330, label.dxf.handle)])
r1 = msp.add_line((-500, 0), (0, 0))
record(r1, "KVE_WHAT", [(1, "Схемный элемент"), (2, "Электроприемник"), (3, "Электроприемник"), (4, ""), (60, 0)])
record(r1, "KVE_DRAW", [(2, "R1")])
link = lambda to: [(1, ""), (330, to.dxf.handle), (331, to.dxf.handle), (332, to.dxf.handle), (333, to.dxf.handle),
                   (60, 0)]
record(w1, "KVE_NDERA1111_1", link(r1))
record(r1, "KVE_NDERA1111_1", link(w1))

w2 = element(msp.add_lwpolyline([(0, 5000), (2000, 5000), (4000, 5000)]), "W2")
w3 = element(msp.add_polyline2d([(0, 8000), (1000, 8000), (2000, 8000), (3000, 8000)]), "W3")
w4 = element(msp.add_polyline3d([(0, 10000, 0), (1000, 10000, 500), (2000, 10000, 500), (3000, 10000, 0)]), "W4")
w5 = connect([(0, 12000), (1000, 12000), (1000, 13000), (2000, 13000)], "W5", [1.0, 1.0, 1.0, 1.0],
             ["в трубе", "", "", ""], ["", "", "", ""],
             [(0, 12010), (0, 12020), (0, 12030), (10, 12010), (10, 12020), (10, 12030)],
             [(2010, 13000), (2020, 13000), (2030, 13000), (2010, 13010), (2020, 13010), (2030, 13010)])
w6 = element(msp.add_lwpolyline([(0, 15000), (1000, 16000), (2000, 15000)]), "W6")
for e in (w1, label, r1, w2, w3, w4, w5, w6):
    print(e.dxf.handle)
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "breaks.dxf"))

for e in list(msp):
    msp.delete_entity(e)
leads = lambda x, y: [(x, y + 10), (x, y + 20), (x, y + 30), (x + 10, y + 10), (x + 10, y + 20), (x + 10, y + 30)]
plain = lambda n: ([1.0] * n, [""] * n, [""] * n)
made = [
    connect([(0, 0), (1000, 0), (1000, 1000), (2000, 1000)], "M1", *plain(4), leads(0, 0), leads(2000, 1000)),
    msp.add_line((3000, -1000), (3000, 3000)),
]
board = msp.add_lwpolyline([(10000, 0), (11000, 0), (11000, 400), (10000, 400)], close=True)
record(board, "KVE_WHAT", [(1, "Схемный элемент"), (2, "Устройство распределения и управления"), (60, 0)])
record(board, "KVE_DRAW", [(2, "Щ1")])
made.append(board)
for route, name in (([(9000, 200), (12000, 200)], "R1"), ([(10500, -2000), (10500, 2000)], "R2"),
                    ([(8900, -800), (12100, 1200)], "R3"), ([(9600, -100), (9900, -400)], "R4"),
                    ([(9000, 5000), (12000, 5000)], "H1")):
    made.append(connect(route, name, *plain(2), leads(*route[0]), leads(*route[1])))
made.append(connect([(0, 8000, 2500), (1000, 8000, 2500)], "Z1", [2.5, 3.0], ["", ""], ["", ""],
                    [(0, 8010, 2500)] * 6, [(1000, 8010, 2500)] * 6))
made.append(element(msp.add_polyline3d([(0, 9000, 100), (1000, 9000, 200)]), "Z2"))
made.append(connect([(0, 12000), (0, 12000), (1000, 12000), (1000, 12000), (2000, 12000)], "C1", *plain(5),
                    leads(0, 12000), leads(2000, 12000)))
for x0, y0, name in ((5000, 2000, "D1"), (5000, 3000, "D2"), (5000, 4000, "D3"), (5000, 5000, "D4")):
    made.append(connect([(x0, y0), (x0 + 1000, y0)], name, *plain(2), leads(x0, y0), leads(x0 + 1000, y0)))
print("plan-edits:", " ".join(e.dxf.handle for e in made))
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "plan-edits.dxf"))
