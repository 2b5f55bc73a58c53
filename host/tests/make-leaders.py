#!/usr/bin/python3
# Builds leaders.dxf: a millimetre drawing with the leader objects another program writes (their DXF groups
# only): a tick leader of two vertices with one line, a frame leader of four vertices with three lines in two
# columns, a leader of eight vertices whose points past the sixth stay at code 18, and a version-4 record of
# two vertices. Run with Debian's Python (ezdxf): /usr/bin/python3 make-leaders.py
import os
import ezdxf
from ezdxf.entities.dxfentity import DXFTagStorage
from ezdxf.lldxf.extendedtags import ExtendedTags
from ezdxf.lldxf.types import DXFTag, DXFVertex

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.new("R2013")
doc.header["$INSUNITS"] = 4
from ezdxf.entities import DXFClass
cls = DXFClass.new(doc=doc)
cls.update_dxf_attribs({"name": "ZT_LEADER", "cpp_class_name": "ZT_Leader", "app_name": "ZT_Leader", "flags": 0,
                        "was_a_proxy": 0, "is_an_entity": 1})
doc.classes.register(cls)
msp = doc.modelspace()


def leader(points, lines, capture, shelf, mode=0, version=19, limit=100, own=1):
    n = len(points)
    code = lambda k: min(13 + k, 18)
    tags = [DXFTag(0, "ZT_LEADER"), DXFTag(100, "AcDbEntity"), DXFTag(8, "0"), DXFTag(100, "ZT_Leader"),
            DXFTag(70, version), DXFVertex(10, (1.0, 0.0, 0.0)), DXFVertex(11, (0.0, 1.0, 0.0)),
            DXFVertex(12, (0.0, 0.0, 1.0))]
    if version >= 18:
        tags.append(DXFTag(71, n))
    tags += [DXFVertex(code(k), (float(p[0]), float(p[1]), 0.0)) for k, p in enumerate(points)]
    if version >= 8:
        tags.append(DXFVertex(code(n), (float(shelf[0]), float(shelf[1]), 0.0)))
    tags.append(DXFVertex(code(n + (1 if version >= 8 else 0)), (float(capture[0]), float(capture[1]), 0.0)))
    tags += [DXFTag(72, len(lines))] + [DXFTag(300, t) for t in lines] + [DXFTag(73, mode), DXFTag(40, 250.0)]
    if version >= 5:
        tags += [DXFTag(41, 0.9), DXFTag(42, 1.4), DXFTag(74, own), DXFTag(75, limit), DXFTag(300, "1,2"),
                 DXFTag(76, 0), DXFTag(77, 0), DXFTag(78, 1), DXFTag(79, 0), DXFTag(80, 0)]
    e = DXFTagStorage.load(ExtendedTags(tags), doc)
    doc.entitydb.add(e)
    msp.add_entity(e)
    e.dxf.owner = msp.layout_key
    return e


made = [leader([(0, 0), (2000, 1500)], ["ЩР-1 ВВГнг 5х10"], (-100, -100), (2000, 1500)),
        leader([(5000, 0), (6000, 1000), (7000, 1000), (8000, 2000)], ["Л1", "Л2 светильник", "Л3"],
               (4800, -200), (8000, 2000), mode=1, limit=-10),
        leader([(0, 5000 + 300 * k) if k % 2 == 0 else (400 * k, 5000 + 300 * k) for k in range(8)],
               ["восемь вершин"], (-50, 4950), (2800, 7100)),
        leader([(10000, 0), (11000, 800)], ["версия 4"], (9900, -100), None, version=4)]
print(" ".join(e.dxf.handle for e in made))
doc.saveas(os.path.join(here, "leaders.dxf"))
