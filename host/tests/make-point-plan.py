#!/usr/bin/python3
# Builds point-plan-mm.dxf (INSUNITS 4) and point-plan-m.dxf (INSUNITS 6), the same plan in millimetres and in
# metres: the calculation zone "Офис" of 4 x 3 m with control-point steps of 1 m, two luminaires of the
# catalogue's IES file (two 3000 lm lamps "ЛБ 36", 3 m high) at (1, 1.5) and (3, 1.5), and a round table of
# radius 0.4 m and 0.8 m high at (2, 1).
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-point-plan.py
import os
import ezdxf

here = os.path.dirname(os.path.abspath(__file__))


def build(name, units, k):
    doc = ezdxf.new("R2013")
    doc.header["$INSUNITS"] = units
    # A drawing of the current data version: opened, it gets no upgrade.
    doc.rootdict.add_xrecord("KV_UPDATE").reset([(1, ""), (2, ""), (39, 0.0), (40, 0.0), (60, 152), (61, 0)])
    msp = doc.modelspace()
    zone = msp.add_lwpolyline([(0, 0), (4 * k, 0), (4 * k, 3 * k), (0, 3 * k)], close=True)
    xd = zone.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, "Вспомогательный элемент"), (2, "Расчетная зона освещения"),
                                      (4, "Расчетная зона освещения"), (6, "Расчетная зона освещения")])
    xd.add_xrecord("KVE_DRAW").reset([(1, ""), (2, "Офис"), (61, 8)])
    xd.add_xrecord("KVE_CONDITION").reset([(1, "Офис"), (39, 3.0), (48, 1.0), (49, 1.0), (50, 0.8), (51, 1.5)])
    xd.add_xrecord("KVE_CONSTRUCTION").reset([(43, 0.0), (44, 0.5), (45, 0.7), (46, 0.3), (56, 0.0)])
    for x in (1, 3):
        lum = msp.add_circle((x * k, 1.5 * k), 0.1 * k)
        xd = lum.new_extension_dict()
        xd.add_xrecord("KVE_WHAT").reset([(1, "Схемный элемент"), (2, "Электроприемник"), (6, "Светильник"),
                                          (8, "КИ.СВЕТИЛЬНИК.IES"), (9, "LPO-2x36.ies"), (302, "ЛПО"),
                                          (303, "ЛПО-2х36"), (307, "Офисные"), (308, "IES")])
        xd.add_xrecord("KVE_LIGHT_CHAR").reset([(41, 1.25), (60, 2)])
        xd.add_xrecord("KVE_LTU_LAMPDATA").reset([(40, 36.0), (50, 3000.0), (303, "ЛБ 36")])
        xd.add_xrecord("KVE_CONDITION").reset([(39, 3.0)])
    table = msp.add_circle((2 * k, 1 * k), 0.4 * k)
    xd = table.new_extension_dict()
    xd.add_xrecord("KVE_WHAT").reset([(1, "Вспомогательный элемент"), (2, "Интерьер"), (4, "Интерьер"),
                                      (6, "Интерьер")])
    xd.add_xrecord("KVE_CONSTRUCTION").reset([(39, 0.8)])
    doc.saveas(os.path.join(here, name))


build("point-plan-mm.dxf", 4, 1000.0)
build("point-plan-m.dxf", 6, 1.0)
