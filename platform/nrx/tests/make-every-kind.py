#!/usr/bin/python3
# Builds every-kind.dxf: one entity of each kind the picture draws, with colours by layer and entity, a line
# weight, a block reference with an attribute and a by-block circle. Run with Debian's Python (ezdxf):
# /usr/bin/python3 make-every-kind.py
import os
import ezdxf, math
from ezdxf.math import Vec3
doc = ezdxf.new("R2013", setup=True)
msp = doc.modelspace()
doc.layers.add("RED", color=1)
doc.layers.add("THICK", color=5, lineweight=100)
msp.add_line((0,0),(20,0), dxfattribs={"layer":"RED"})
msp.add_circle((30,5),5, dxfattribs={"color":3})
msp.add_arc((45,5),5,0,180, dxfattribs={"true_color": ezdxf.rgb2int((255,128,0))})
msp.add_point((55,5))
msp.add_lwpolyline([(0,20,0,0,1),(10,20,0,0,0),(10,30,0.5,0.5,0),(0,30)], format="xyseb", close=True, dxfattribs={"layer":"THICK"})
msp.add_polyline2d([(20,20),(30,20),(30,30)], close=True).vertices[1].dxf.bulge = 0.5
msp.add_polyline3d([(40,20,0),(50,25,5),(45,30,0)])
msp.add_ellipse((65,5), major_axis=(8,0), ratio=0.5)
msp.add_spline([(60,20),(65,30),(70,20),(75,30)])
h = msp.add_hatch(color=2); h.paths.add_polyline_path([(80,0),(95,0),(95,10),(80,10)], is_closed=True)
h.paths.add_polyline_path([(84,3),(90,3),(90,7),(84,7)], is_closed=True)
h2 = msp.add_hatch(color=4); h2.set_pattern_fill("ANSI31", scale=0.5)
ep = h2.paths.add_edge_path(); ep.add_line((80,20),(95,20)); ep.add_arc((95,25),5,270,90); ep.add_line((95,30),(80,30)); ep.add_line((80,30),(80,20))
msp.add_text("Центр", dxfattribs={"height":2}).set_placement((10,45), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
msp.add_text("Справа", dxfattribs={"height":2}).set_placement((30,45), align=ezdxf.enums.TextEntityAlignment.BOTTOM_RIGHT)
msp.add_mtext("Первая строка\\PВторая строка", dxfattribs={"char_height":2, "insert":(40,50)})
blk = doc.blocks.new("BOX")
blk.add_lwpolyline([(0,0),(6,0),(6,4),(0,4)], close=True)
blk.add_circle((3,2),1, dxfattribs={"color":0})
blk.add_attdef("TAG",(0,-3), dxfattribs={"height":1.5})
ins = msp.add_blockref("BOX",(60,40), dxfattribs={"rotation":30, "color":6})
ins.add_auto_attribs({"TAG":"Т-1"})
d = msp.add_linear_dim(base=(0,60), p1=(0,55), p2=(20,55)); d.render()
msp.add_leader([(30,60),(40,65),(45,65)])
msp.add_solid([(50,55),(55,55),(50,60),(55,60)], dxfattribs={"color":1})
msp.add_trace([(58,55),(62,55),(58,60),(62,60)])
msp.add_3dface([(65,55),(70,55),(70,60),(65,60)])
img_def = doc.add_image_def(filename="x.png", size_in_pixel=(100,50))
msp.add_image(img_def, insert=(75,55), size_in_units=(10,5))
msp.add_wipeout([(90,55),(95,55),(95,60)])
msp.add_mline([(0,70),(10,75),(20,70)])
ml = msp.add_multileader_mtext("Standard"); ml.set_content("Выноска", char_height=1.5); ml.add_leader_line(ezdxf.render.ConnectionSide.left, [ezdxf.math.Vec2(25,70)]); ml.build(insert=ezdxf.math.Vec2(30,75))
doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), "every-kind.dxf"))
