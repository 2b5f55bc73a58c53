#!/usr/bin/python3
# Builds looks.dxf: true colours, colours and line weights by block from a reference that is itself by layer,
# an entity's own linetype scale over $LTSCALE, and line weights shown ($LWDISPLAY). Run with Debian's Python
# (ezdxf): /usr/bin/python3 make-looks.py
import os
import ezdxf
doc = ezdxf.new("R2013", setup=True)
doc.header["$LTSCALE"] = 2
doc.header["$LWDISPLAY"] = 1
msp = doc.modelspace()
doc.layers.add("Cyan", color=4, lineweight=50)
doc.layers.add("Green", color=3)
mark = doc.blocks.new("Mark")
mark.add_circle((0, 0), 4, dxfattribs={"layer": "Green", "color": 0, "lineweight": -2})
mark.add_line((-4, 0), (4, 0), dxfattribs={"layer": "Green", "true_color": ezdxf.rgb2int((10, 20, 30))})
msp.add_blockref("Mark", (0, 0), dxfattribs={"layer": "Cyan"})
msp.add_blockref("Mark", (20, 0), dxfattribs={"true_color": ezdxf.rgb2int((255, 128, 0))})
msp.add_line((0, 20), (60, 20), dxfattribs={"true_color": ezdxf.rgb2int((200, 80, 20)), "color": 1, "lineweight": 100})
msp.add_line((0, 30), (60, 30), dxfattribs={"linetype": "DASHED", "ltscale": 3})
msp.add_line((0, 40), (60, 40), dxfattribs={"linetype": "DASHED"})
doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), "looks.dxf"))
