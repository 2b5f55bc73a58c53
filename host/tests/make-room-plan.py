#!/usr/bin/python3
# Builds room-plan.dxf from a drawing kvhost saved after three InsertRoom rectangles: 101 "Кабинет"
# (0,6000)-(6000,10000) and 102 "Склад" (7000,6000)-(11000,10000) on floor 1, 201 "Зал" (0,0)-(12000,5000)
# on floor 2, each with its number block, and an InsertReceiver luminaire EL9 at 2000,1000. It adds the
# illuminance texts a point calculation would have left: two of room 101 and one of room 102 on the layer
# "KVОсвещенность", which is off, frozen and locked; and gives EL9's own label properties show codes in
# blocks 1 to 6 (KVE_DRAW2 block × 100 + code): tilt 31, efficiency 21, group 11, utilisation 1,
# longitudinal azimuth 30 (hidden) and the power factor 12.
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-room-plan.py SAVED.dxf
import os
import sys
import ezdxf

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
rooms = {[t.value for t in r.get_extension_dict()["KVE_DRAW"].tags if t.code == 2][0]: r
         for r in msp.query("LWPOLYLINE")}
layer = doc.layers.add("KVОсвещенность", color=3)
layer.off()
layer.freeze()
layer.lock()
for number, key, at in (("101", "Т1", (1000, 7000)), ("101", "Т2", (4000, 7000)), ("102", "Т1", (8000, 7000))):
    text = msp.add_text("250", dxfattribs={"layer": "KVОсвещенность", "height": 250, "insert": at})
    xd = text.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, "Вспомогательный элемент"), (2, "Текст расчета освещённости"),
                                      (4, "Текст расчета освещённости"), (6, ""), (60, 0),
                                      (330, rooms[number].dxf.handle)])
    xd.add_xrecord("KVE_DRAW").reset([(1, key), (2, ""), (60, 0)])
codes = {176: 131, 179: 221, 272: 311, 271: 401, 177: 530, 61: 612}
for lum in msp.query("INSERT"):
    xd = lum.get_extension_dict()
    if [t.value for t in xd["KVE_WHAT"].tags if t.code == 2] != ["Электроприемник"]:
        continue
    draw2 = xd["KVE_DRAW2"]
    draw2.reset([(c, codes.get(c, v)) if c in codes else (c, v) for c, v in draw2.tags])
doc.saveas(os.path.join(here, "room-plan.dxf"))
