#!/usr/bin/python3
# Builds the drawings of fidelity/: one for each DXF version R12 ... R2018 (R12 and R2004 in the Windows
# Cyrillic code page ANSI_1251), each with lines, arcs, polylines with bulges, Cyrillic texts and names,
# a block with attributes inserted plain and mirrored, true colours, transparency, linetype scales,
# extrusions, extended data of two applications, extension records, ellipses and splines, dimension
# styles, views and a UCS. Run with Debian's Python (ezdxf): /usr/bin/python3 make-fidelity.py
import os
import ezdxf
from ezdxf.math import Matrix44

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fidelity")
VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def build(version):
    doc = ezdxf.new(version)
    if version in ("R12", "R2004"):
        doc.encoding = "cp1251"
        doc.header["$DWGCODEPAGE"] = "ANSI_1251"
    modern = version != "R12"
    doc.header["$INSUNITS"] = 4
    doc.appids.new("KVTEST")
    doc.appids.new("ДРУГОЕ")
    doc.layers.add("Слой-1", color=3)
    doc.layers.add("Слой-2", color=5)  # equal to the first one in a code page that loses Cyrillic
    doc.linetypes.add("ШТРИХ", pattern=[0.6, 0.5, -0.1], description="Штрих __ __")
    doc.styles.add("ГОСТ", font="isocpeur.ttf")
    msp = doc.modelspace()
    line = msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "Слой-1", "color": 1, "linetype": "ШТРИХ"})
    line.set_xdata("KVTEST", [(1000, "метка"), (1040, 2.5), (1070, 7), (1010, (1, 2, 3))])
    line.set_xdata("ДРУГОЕ", [(1000, "второе приложение")])
    if modern:
        line.dxf.ltscale = 2.5
        line.rgb = (10, 200, 30)
        line.transparency = 0.5
        line.dxf.lineweight = 35
        xd = line.new_extension_dict()
        xr = xd.add_xrecord("KV_ДАННЫЕ")
        xr.reset([(1, "запись"), (40, 1.5), (70, 3)])
    msp.add_line((0, 5), (10, 5), dxfattribs={"layer": "Слой-2", "color": 2})
    msp.add_arc((5, 5), 3, 10, 170, dxfattribs={"layer": "Слой-1"})
    msp.add_circle((20, 20), 4, dxfattribs={"extrusion": (0, 0, -1)})
    if modern:
        msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0, 0, 0, -1), (5, 5)], format="xyseb", close=True)
        msp.add_ellipse((30, 0), major_axis=(5, 0), ratio=0.5)
        msp.add_spline([(0, 0), (2, 3), (5, 1), (8, 4)])
        msp.add_mtext("Первая строка\\PВторая \\U+2116 5", dxfattribs={"char_height": 2.5, "insert": (0, 30)})
    msp.add_polyline2d([(0, 10, 0, 0, 0.4), (4, 10, 0, 0, 0), (4, 14)], format="xyseb")
    msp.add_text("Текст на кириллице ☺", dxfattribs={"height": 3, "style": "ГОСТ", "layer": "Слой-2"}).set_placement((0, 40))
    block = doc.blocks.new("Блок-1")
    block.add_line((0, 0), (5, 0))
    block.add_attdef("ТЕГ", (1, 1), dxfattribs={"height": 2.0, "prompt": "Значение"})
    for x, mirror in ((40, False), (60, True)):
        ref = msp.add_blockref("Блок-1", (x, 0), dxfattribs={"color": 4})
        ref.add_auto_attribs({"ТЕГ": "значение атрибута"})
        if mirror:
            ref.transform(Matrix44.scale(-1, 1, 1) @ Matrix44.translate(2 * x, 0, 0))
    for name, dimtxt in (("Размеры-1", 3.5), ("Размеры-2", 5.0)):
        style = doc.dimstyles.new(name)
        style.dxf.dimtxt = dimtxt
        style.dxf.dimasz = 2.0
        style.dxf.dimexe = 1.25
        style.dxf.dimdec = 1
    doc.views.new("Вид-1", dxfattribs={"height": 50, "width": 80, "center": (10, 10)})
    doc.views.new("Вид-2", dxfattribs={"height": 20, "width": 30, "center": (5, 5), "view_twist": 15})
    doc.ucs.new("СК-1", dxfattribs={"origin": (10, 20, 0), "xaxis": (0, 1, 0), "yaxis": (-1, 0, 0)})
    if modern:
        msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(10, 0), dimstyle="Размеры-1").render()
    return doc


if __name__ == "__main__":
    os.makedirs(here, exist_ok=True)
    for v in VERSIONS:
        build(v).saveas(os.path.join(here, f"{v.lower()}.dxf"))
