#!/usr/bin/python3
# Builds netcables.dxf, the sample scheme of loads-a.dxf (ИП1 → QF1 → W1 → ЩР1 → М1, М2, and W3 → ТС1) whose
# cable W1 is a catalogue cable: the records of the ВВГ 5х2,5 cable W1 of cables.dxf (chosen by calculation,
# 12.5 m) of the kind "Кабельное изделие" and the class "Кабель силовой", keeping loads-a.dxf's poles, nets
# and links of W1; and, fed by ЩР1 beside М1 and М2, the building К1 (a receiver of the class "Сооружение",
# profile "Жилой дом", 20 kVA at cos 0.9, its own participation 0.9), copied from М2. Every handle of
# loads-a.dxf stays; the title-block records of the project (project_stamps.py). Run with Debian's Python (ezdxf):
#   /usr/bin/python3 make-netcables.py
import os
import ezdxf
import kvrecords
import project_stamps

here = os.path.dirname(os.path.abspath(__file__))
cables = ezdxf.readfile(os.path.join(here, "cables.dxf"))
scheme = ezdxf.readfile(os.path.join(here, "loads-a.dxf"))
cable = cables.entitydb["7E"]
w1 = scheme.entitydb["D0"]
own = w1.get_extension_dict()
for name in cable.get_extension_dict().keys():
    if name.startswith(("KVE_POLUS", "KVE_NET", "KVE_NDER")):
        continue
    tags = [(t.code, "D0" if 330 <= t.code <= 369 and t.value == "7E" else t.value)
            for t in cable.get_extension_dict()[name].tags]
    if name in own:
        own.discard(name)
    own.add_xrecord(name).reset(tags)

msp = scheme.modelspace()
m2, board = scheme.entitydb["FA"], scheme.entitydb["DE"]
k1 = m2.copy()
msp.add_entity(k1)
k1.translate(0, 40, 0)
old, new = m2.dxf.handle, k1.dxf.handle
x = k1.get_extension_dict()
changes = {"KVE_DRAW": {2: "К1"}, "KVE_WHAT": {6: "Сооружение"},
           "KVE_CONDITION": {4: "", 308: "Жилой дом", 51: 0.9}, "KVE_ELECTRICAL_CHAR": {39: 20.0, 42: 0.9}}
for name in list(x.keys()):
    if name.startswith("KVE_NDER"):
        x.discard(name)
        continue
    rec = x[name]
    change = changes.get(name, {})
    rec.reset([(t.code, new if 330 <= t.code <= 369 and t.value == old else change.get(t.code, t.value))
               for t in rec.tags])
for p in "ABC":
    for a, b, own_end, other_end in ((board, k1, "21", "11"), (k1, board, "11", "21")):
        a.get_extension_dict().add_xrecord("KVE_NDER%s%s%s_%s" % (p, own_end, other_end, b.dxf.handle)).reset(
            [(1, ""), (330, b.dxf.handle), (331, b.dxf.handle), (332, b.dxf.handle), (333, b.dxf.handle), (60, 0)])
project_stamps.add(scheme)
kvrecords.complete(scheme)
scheme.saveas(os.path.join(here, "netcables.dxf"))
