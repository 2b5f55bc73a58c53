#!/usr/bin/python3
# Builds wiring-plan.dxf: a room of four walls on layer "Стены" and the current layer "Э-Монтаж", on which
# the wiring-accessory script places its boxes.
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-wiring-plan.py wiring-plan.dxf
import sys
import ezdxf

doc = ezdxf.new("R2010")
doc.layers.add("Стены", color=8)
doc.layers.add("Э-Монтаж", color=3)
msp = doc.modelspace()
for a, b in [((0, 0), (600, 0)), ((600, 0), (600, 400)), ((600, 400), (0, 400)), ((0, 400), (0, 0))]:
    msp.add_line(a, b, dxfattribs={"layer": "Стены"})
doc.header["$CLAYER"] = "Э-Монтаж"
doc.saveas(sys.argv[1])
