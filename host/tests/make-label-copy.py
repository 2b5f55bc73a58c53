#!/usr/bin/python3
# Builds label-copy.dxf: a millimetre drawing with the device QF1 (a line from (0,0) to (10,0)) on the
# "Элементы" layer of the element group "Общее", and its label, a circle at (50,0) left on layer "0": QF1's
# KVE_LABEL1 names the circle and the circle's KVE_WHAT names QF1. Run with Debian's Python (ezdxf):
# /usr/bin/python3 make-label-copy.py
import os
import ezdxf

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.new("R2013")
doc.header["$INSUNITS"] = 4
doc.layers.add("E-{Общее}-Элементы")
msp = doc.modelspace()
# A drawing of the current data version: nothing is upgraded at open.
doc.rootdict.add_xrecord("KV_UPDATE").reset([(1, ""), (2, ""), (39, 0.0), (40, 0.0), (60, 152), (61, 0)])

elem = msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "E-{Общее}-Элементы"})
label = msp.add_circle((50, 0), 2)
xd = elem.new_extension_dict()
xd.add_xrecord("KVE_WHAT").reset([(1, "Схемный элемент"), (2, "Аппарат защиты и управления"), (3, "QF1"), (4, ""),
                                  (6, ""), (60, 0), (330, elem.dxf.handle)])
xd.add_xrecord("KVE_DRAW").reset([(2, "QF1"), (3, "E-{Общее}-Элементы"), (61, 1)])
xd.add_xrecord("KVE_LABEL1").reset([(330, label.dxf.handle)])
xl = label.new_extension_dict()
xl.add_xrecord("KVE_WHAT").reset([(1, "Схемный элемент"), (2, "Аппарат защиты и управления"), (3, "QF1"), (4, ""),
                                  (6, ""), (60, 1), (330, elem.dxf.handle)])
xl.add_xrecord("KVE_DRAW").reset([(2, ""), (3, "0"), (61, 9)])
print(elem.dxf.handle, label.dxf.handle)
doc.saveas(os.path.join(here, "label-copy.dxf"))
