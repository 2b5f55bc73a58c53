#!/usr/bin/python3
# Builds sprav-plan.dxf from room-plan.dxf (its settings and its rooms 101, 102 and 201, the luminaire and the
# illuminance texts taken away): luminaires as points with the element records the light data reads, in
# drawing order L1 to L9 inside room 101 (0,6000)-(6000,10000) and L10 outside it.
#   L1 ЛПО-2х36, lamp ЛБ 36 (2 x 36 W), height 3 m, maintenance factor 1.25
#   L2 as L1 at 3.0009 m (0.9 mm higher: joins L1)      L3 as L1 at 3.0011 m (1.1 mm: a group of its own)
#   L4 as L1 with factor 1.2509 (joins L1)              L5 as L1 with factor 1.2511 (a group of its own)
#   L6 ДПО-40, lamp LED 40 (1 x 40 W), standing for 4 units
#   L7 as L1 with lamp ЛБ 18 (2 x 18 W)                 L8 ДПО-40 at 2.5 m with factor 1.4
#   L9 as L1, kept out of room lists (KVE_CONDITION 63) L10 as L1, outside every room
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-sprav-plan.py
import os
import ezdxf

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.readfile(os.path.join(here, "room-plan.dxf"))
msp = doc.modelspace()
for e in list(msp):
    if e.dxftype() == "TEXT" or (e.dxftype() == "INSERT" and e.dxf.handle == "97"):
        msp.delete_entity(e)

LPO = ("ЛПО", "ЛПО-2х36", "ЛБ 36", 2, 36.0, 3200.0)
DPO = ("ДПО", "ДПО-40", "LED 40", 1, 40.0, 4000.0)
LPO18 = ("ЛПО", "ЛПО-2х36", "ЛБ 18", 2, 18.0, 1150.0)
lums = [(LPO, 1000, 7000, 3.0, 1.25, 1, 0), (LPO, 2000, 7000, 3.0009, 1.25, 1, 0),
        (LPO, 3000, 7000, 3.0011, 1.25, 1, 0), (LPO, 4000, 7000, 3.0, 1.2509, 1, 0),
        (LPO, 5000, 7000, 3.0, 1.2511, 1, 0), (DPO, 1000, 9000, 3.0, 1.25, 4, 0),
        (LPO18, 2000, 9000, 3.0, 1.25, 1, 0), (DPO, 3000, 9000, 2.5, 1.4, 1, 0),
        (LPO, 4000, 9000, 3.0, 1.25, 1, 1), (LPO, 20000, 7000, 3.0, 1.25, 1, 0)]
for n, ((series, mark, lamp, lamps, power, flux), x, y, height, factor, units, apart) in enumerate(lums, 1):
    point = msp.add_point((x, y, 0), dxfattribs={"layer": "E-{Общее}-Элементы"})
    xd = point.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, "Схемный элемент"), (2, "Электроприемник"), (3, "Электроприемник"),
                                      (4, "Устройство осветительное"), (6, "Светильник"), (8, ""), (9, ""), (302, series),
                                      (303, mark), (307, "Светильники"), (308, "Receivers.mdb"),
                                      (330, point.dxf.handle)])
    xd.add_xrecord("KVE_DRAW").reset([(2, "L%d" % n), (330, point.dxf.handle)])
    xd.add_xrecord("KVE_LIGHT_CHAR").reset([(1, ""), (2, ""), (3, ""), (4, ""), (41, factor), (44, 1000.0),
                                            (60, lamps)])
    xd.add_xrecord("KVE_LTU_LAMPDATA").reset([(303, lamp), (40, power), (50, flux)])
    xd.add_xrecord("KVE_CONSTRUCTION").reset([(66, units)])
    xd.add_xrecord("KVE_CONDITION").reset([(39, height), (63, apart), (69, 0)])
doc.saveas(os.path.join(here, "sprav-plan.dxf"))
