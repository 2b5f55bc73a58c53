#!/usr/bin/python3
# Builds explode.dxf from connections.dxf: its two connection objects (their DXF groups only) moved to the
# layer "Соединения" and given element records (the cable W1 and W2), two leader objects on the layer "Выноски" in model space and
# one on the layer "Лист" in the paper space of Layout1. Run with Debian's Python (ezdxf):
# /usr/bin/python3 make-explode.py
import os
import ezdxf
from ezdxf.entities import DXFClass
from ezdxf.entities.dxfentity import DXFTagStorage
from ezdxf.lldxf.extendedtags import ExtendedTags
from ezdxf.lldxf.types import DXFTag, DXFVertex

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.readfile(os.path.join(here, "connections.dxf"))
# A drawing of the current data version: nothing is upgraded at open.
doc.rootdict.add_xrecord("KV_UPDATE").reset([(1, ""), (2, ""), (39, 0.0), (40, 0.0), (60, 152), (61, 0)])
for name in ("Соединения", "Выноски", "Лист"):
    doc.layers.add(name)
cls = DXFClass.new(doc=doc)
cls.update_dxf_attribs({"name": "ZT_LEADER", "cpp_class_name": "ZT_Leader", "app_name": "ZT_Leader", "flags": 0,
                        "was_a_proxy": 0, "is_an_entity": 1})
doc.classes.register(cls)


def set_layer(entity, layer):
    tags = entity.xtags.subclasses[1]
    for i, tag in enumerate(tags):
        if tag.code == 8:
            tags[i] = DXFTag(8, layer)


for n, connection in enumerate(doc.modelspace().query("ZT_CONNECT")):
    # The binary copy of the fields our host saves beside the groups would put the object back on its old
    # layer: the groups alone describe it, as another program writes it.
    connection.xtags.subclasses = [s for s in connection.xtags.subclasses if s[0].value != "KvDwgFields"]
    set_layer(connection, "Соединения")
    xd = connection.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, "Схемный элемент"), (2, "Соединение"), (3, "Промежуточный элемент"),
                                      (4, "Соединение"), (6, ""), (60, 0)])
    xd.add_xrecord("KVE_DRAW").reset([(1, ""), (2, "W%d" % (n + 1)), (3, "0")])


def leader(layout, layer, points, text, shelf):
    n = len(points)
    tags = [DXFTag(0, "ZT_LEADER"), DXFTag(100, "AcDbEntity"), DXFTag(8, layer), DXFTag(100, "ZT_Leader"),
            DXFTag(70, 19), DXFVertex(10, (1.0, 0.0, 0.0)), DXFVertex(11, (0.0, 1.0, 0.0)),
            DXFVertex(12, (0.0, 0.0, 1.0)), DXFTag(71, n)]
    tags += [DXFVertex(min(13 + k, 18), (float(p[0]), float(p[1]), 0.0)) for k, p in enumerate(points)]
    tags.append(DXFVertex(min(13 + n, 18), (float(shelf[0]), float(shelf[1]), 0.0)))
    tags.append(DXFVertex(min(14 + n, 18), (float(points[0][0]) - 1, float(points[0][1]) - 1, 0.0)))
    tags += [DXFTag(72, 1), DXFTag(300, text), DXFTag(73, 0), DXFTag(40, 2.5), DXFTag(41, 0.9), DXFTag(42, 1.4),
             DXFTag(74, 1), DXFTag(75, 100), DXFTag(300, "1,2"), DXFTag(76, 0), DXFTag(77, 0), DXFTag(78, 1),
             DXFTag(79, 0), DXFTag(80, 0)]
    e = DXFTagStorage.load(ExtendedTags(tags), doc)
    doc.entitydb.add(e)
    layout.add_entity(e)
    e.dxf.owner = layout.layout_key
    return e


msp = doc.modelspace()
paper = doc.layouts.get("Layout1")
made = [leader(msp, "Выноски", [(0, 40), (20, 60)], "ЩР-1", (20, 60)),
        leader(msp, "Выноски", [(40, 40), (50, 50), (70, 50)], "QF1", (70, 50)),
        leader(paper, "Лист", [(10, 10), (30, 30)], "Лист 1", (30, 30))]
print(" ".join(e.dxf.handle for e in made))
doc.saveas(os.path.join(here, "explode.dxf"))
