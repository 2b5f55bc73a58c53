#!/usr/bin/python3
# Builds fragments.dxf (fragments picked by windows, KV_SCHEME_PREF 174 = 0) and fragments-secant.dxf (by
# secant lines, 174 = 1) from continue.dxf: a millimetre plan with the connection object F1 (0,0) (2000,0)
# (2000,2000) (4000,2000), heights 1, 1, 3, 3, individual methods "в трубе" (catalogue and drawing), "в трубе",
# "на лотке", the rise "стояк" at P2, placement "по стене"; and three connection objects S1, S2, S3 drawn on
# top of each other along (0,10000) (2000,10000) (2000,11000) with their start leads at the first vertex.
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-fragments.py
import os
import ezdxf
import kvrecords
from ezdxf.entities.dxfentity import DXFTagStorage
from ezdxf.lldxf.extendedtags import ExtendedTags
from ezdxf.lldxf.types import DXFTag, DXFVertex

here = os.path.dirname(os.path.abspath(__file__))


def record(ent, name, tags):
    xd = ent.get_extension_dict() if ent.has_extension_dict else ent.new_extension_dict()
    xr = xd.add_xrecord(name)
    xr.reset(tags)


def connect(doc, msp, points, name, heights, laying, rise, start, end, conditions):
    n = len(points)
    v = lambda code, p: DXFVertex(code, (float(p[0]), float(p[1]), 0.0))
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
    record(e, "KVE_WHAT", [(1, "Схемный элемент"), (2, "Соединение"), (3, "Промежуточный элемент"), (4, "Кабель"),
                           (60, 0), (330, e.dxf.handle)])
    record(e, "KVE_DRAW", [(2, name), (330, e.dxf.handle)])
    record(e, "KVE_CONDITION", [(4, conditions[0]), (6, conditions[1]), (7, conditions[2]), (39, 0.0), (67, 0)])
    return e


leads = lambda x, y: [(x, y)] * 6
for name, method in (("fragments.dxf", 0), ("fragments-secant.dxf", 1)):
    doc = ezdxf.readfile(os.path.join(here, "continue.dxf"))
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    for e in list(msp):
        msp.delete_entity(e)
    made = [connect(doc, msp, [(0, 0), (2000, 0), (2000, 2000), (4000, 2000)], "F1", [1.0, 1.0, 3.0, 3.0],
                    ["в трубе", "в трубе", "на лотке", ""], ["", "", "стояк", ""], leads(0, 0), leads(4000, 2000),
                    ("в трубе; на лотке; стояк", "", "по стене"))]
    for s in ("S1", "S2", "S3"):
        made.append(connect(doc, msp, [(0, 10000), (2000, 10000), (2000, 11000)], s, [1.0] * 3, [""] * 3, [""] * 3,
                            leads(0, 10000), leads(2000, 11000), ("", "", "по стене")))
    pref = doc.rootdict.add_xrecord("KV_SCHEME_PREF")
    pref.reset([(174, method)])
    print(name, " ".join(e.dxf.handle for e in made))
    kvrecords.complete(doc)
    doc.saveas(os.path.join(here, name))
