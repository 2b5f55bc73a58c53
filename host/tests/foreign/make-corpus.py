#!/usr/bin/python3
"""Writes drawings as other CAD programs and DXF libraries write them: every version ezdxf writes, ASCII and
binary, R12 without handles, and damaged files of each kind a recovery must mend.

    make-corpus.py OUTDIR

Each file is OUTDIR/<name>.dxf; OUTDIR/<name>.expect holds, one per line, what the original holds that a save
must keep: "entity LAYOUT-OR-BLOCK KIND COUNT", "layer NAME" and "block NAME" (read from the original with
ezdxf, or written by hand for the damaged files, which ezdxf does not read).
"""
import importlib.util
import pathlib
import sys

import ezdxf
from ezdxf.addons import r12writer

# The check of a save (compare-saved.py beside this file) lists a drawing's holdings the same way.
_spec = importlib.util.spec_from_file_location("compare_saved", pathlib.Path(__file__).with_name("compare-saved.py"))
SAVED = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(SAVED)

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def content(doc):
    """A little of everything a drawing of another program holds."""
    doc.layers.add("Kabel", color=3)
    # A name that R12 to R2004 write with a \U+ escape.
    doc.layers.add("Grün", color=2)
    doc.layers.add("Слой", color=5)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "Kabel"})
    msp.add_circle((10, 10), 5, dxfattribs={"layer": "Grün"})
    msp.add_arc((20, 20), 5, 0, 90)
    msp.add_point((30, 30))
    msp.add_text("Щит ЩР-1", dxfattribs={"height": 2.5, "layer": "Слой"}).set_placement((40, 40))
    msp.add_solid([(0, 50), (10, 50), (0, 60), (10, 60)])
    msp.add_polyline2d([(0, 70), (10, 75), (20, 70)])
    msp.add_polyline3d([(0, 80, 0), (10, 85, 1), (20, 80, 2)])
    if doc.dxfversion > "AC1009":
        msp.add_lwpolyline([(50, 0), (60, 0), (60, 10)], close=True)
        msp.add_mtext("Многострочный\\Pтекст", dxfattribs={"char_height": 2}).set_location((50, 50))
        msp.add_ellipse((70, 70), major_axis=(10, 0), ratio=0.5)
        hatch = msp.add_hatch(color=1)
        hatch.paths.add_polyline_path([(80, 0), (90, 0), (90, 10)], is_closed=True)
    block = doc.blocks.new("Lampe")
    block.add_circle((0, 0), 2)
    block.add_attdef("N", (0, -3), dxfattribs={"height": 1})
    ref = msp.add_blockref("Lampe", (100, 100))
    ref.add_auto_attribs({"N": "1"})
    # A block nothing inserts.
    unused = doc.blocks.new("Unbenutzt")
    unused.add_line((0, 0), (1, 1))
    unused.add_arc((0, 0), 1, 0, 180)
    # A dimension: its picture block and the arrowheads' blocks (those nothing else inserts).
    dim = msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(100, 0), dimstyle="EZDXF")
    dim.render()
    for arrow in ("ARCHTICK", "BOXBLANK", "CLOSED", "DOT", "OPEN"):
        doc.acquire_arrow(arrow) if hasattr(doc, "acquire_arrow") else doc.blocks.new_arrow_block(arrow)
    psp = doc.layout("Layout1")
    psp.add_line((0, 0), (10, 10))
    psp.add_circle((5, 5), 1)


def kinds(doc):
    """One drawing of each kind a drawing's picture must show as other programs draw it."""
    msp = doc.modelspace()
    # Hatches: solid with an island, a pattern with an island, a gradient.
    hatch = msp.add_hatch(color=1)
    hatch.paths.add_polyline_path([(0, 0), (40, 0), (40, 30), (0, 30)], is_closed=True, flags=1)
    hatch.paths.add_polyline_path([(10, 10), (30, 10), (30, 20), (10, 20)], is_closed=True, flags=16)
    pattern = msp.add_hatch(color=5)
    pattern.set_pattern_fill("ANSI31", scale=2)
    pattern.paths.add_polyline_path([(50, 0), (90, 0), (90, 30), (50, 30)], is_closed=True, flags=1)
    edges = pattern.paths.add_edge_path(flags=16)
    edges.add_line((62, 8), (78, 8))
    edges.add_arc((78, 15), 7, -90, 90)
    edges.add_line((78, 22), (62, 22))
    edges.add_line((62, 22), (62, 8))
    cross = msp.add_hatch(color=3)
    cross.set_pattern_fill("ANSI37", scale=3, angle=30)
    cross.paths.add_polyline_path([(100, 0), (130, 0), (115, 30)], is_closed=True)
    # Filled corners.
    msp.add_solid([(0, 40), (20, 40), (0, 55), (20, 55)], dxfattribs={"color": 4})
    msp.add_trace([(30, 40), (50, 40), (30, 50), (50, 50)], dxfattribs={"color": 6})
    msp.add_3dface([(60, 40), (80, 40), (80, 55), (60, 55)])
    # Multiline texts: a direction vector, a reference width that wraps, an attachment, inline codes.
    msp.add_mtext("Поворот по вектору направления", dxfattribs={
        "char_height": 2.5, "insert": (0, 100), "text_direction": (1, 1, 0), "width": 60})
    msp.add_mtext("Длинный текст переносится по ширине рамки на несколько строк", dxfattribs={
        "char_height": 2.5, "insert": (60, 100), "width": 30, "attachment_point": 1})
    msp.add_mtext("По центру\\Pвторая строка", dxfattribs={
        "char_height": 3, "insert": (120, 90), "attachment_point": 5})
    msp.add_mtext("{\\H2x;Крупно} и \\C1;красно\\Pабзац", dxfattribs={
        "char_height": 2, "insert": (0, 130), "attachment_point": 7})
    # Single-line texts: alignments, fit and aligned, width factor and oblique angle.
    for k, (h, v) in enumerate([(0, 0), (1, 0), (2, 0), (0, 1), (1, 2), (2, 3), (4, 0)]):
        t = msp.add_text("Щит", dxfattribs={"height": 2.5})
        t.dxf.halign, t.dxf.valign = h, v
        t.dxf.insert = t.dxf.align_point = (10 + 25 * k, 150)
    fit = msp.add_text("Вписанный", dxfattribs={"height": 2.5})
    fit.dxf.halign, fit.dxf.insert, fit.dxf.align_point = 5, (0, 170), (60, 170)
    aligned = msp.add_text("Выровненный", dxfattribs={"height": 2.5})
    aligned.dxf.halign, aligned.dxf.insert, aligned.dxf.align_point = 3, (70, 170), (110, 180)
    msp.add_text("Узкий наклонный", dxfattribs={"height": 2.5, "width": 0.7, "oblique": 15, "insert": (120, 170)})
    # Blocks: an array of rows and columns with attributes, a nested block, a rotated and scaled one.
    inner = doc.blocks.new("Inner")
    inner.add_circle((0, 0), 1.5)
    lamp = doc.blocks.new("Lamp")
    lamp.add_lwpolyline([(-3, -3), (3, -3), (3, 3), (-3, 3)], close=True)
    lamp.add_blockref("Inner", (0, 0))
    lamp.add_attdef("N", (-3, -5), dxfattribs={"height": 1.5})
    grid = msp.add_blockref("Lamp", (0, 200))
    grid.dxf.row_count, grid.dxf.column_count = 5, 5
    grid.dxf.row_spacing, grid.dxf.column_spacing = 10, 12
    grid.add_auto_attribs({"N": "A"})
    msp.add_blockref("Lamp", (90, 220), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 1.5})
    # Curves: widths and bulges, a spline by control points and by fit points, an ellipse arc.
    msp.add_lwpolyline([(0, 270, 0, 0, 0), (20, 270, 2, 0.5, 0), (40, 270, 0.5, 0.5, 1), (60, 270)],
                       format="xyseb")
    msp.add_lwpolyline([(70, 260), (90, 270), (110, 260)], dxfattribs={"const_width": 1.5})
    msp.add_spline(dxfattribs={"color": 2}).apply_construction_tool(
        ezdxf.math.BSpline([(0, 290), (20, 310), (40, 280), (60, 300)]))
    msp.add_spline([(70, 290), (80, 305), (95, 285), (110, 300)])
    msp.add_ellipse((130, 295), major_axis=(15, 5), ratio=0.4, start_param=0.3, end_param=4.5)
    msp.add_ellipse((130, 265), major_axis=(0, 10), ratio=0.5)
    # Linetypes: the entity's own, its layer's, on a line, a polyline and a circle.
    doc.layers.add("Hidden", linetype="DASHED2")
    msp.add_line((0, 330), (120, 330), dxfattribs={"linetype": "DASHED"})
    msp.add_lwpolyline([(0, 340), (60, 350), (120, 340)], dxfattribs={"layer": "Hidden"})
    msp.add_circle((150, 340), 10, dxfattribs={"linetype": "CENTER"})
    msp.add_line((0, 360), (120, 360), dxfattribs={"linetype": "DASHED", "ltscale": 4})
    # Colours and weights: true colours, by block from a reference that is by layer, weights shown.
    doc.header["$LWDISPLAY"] = 1
    doc.layers.add("Cyan", color=4, lineweight=70)
    mark = doc.blocks.new("Mark")
    mark.add_circle((0, 0), 6, dxfattribs={"color": 0, "lineweight": -2})
    mark.add_line((-6, 0), (6, 0), dxfattribs={"true_color": ezdxf.rgb2int((30, 90, 200))})
    msp.add_blockref("Mark", (150, 380), dxfattribs={"layer": "Cyan"})
    msp.add_line((0, 380), (120, 380), dxfattribs={"true_color": ezdxf.rgb2int((200, 80, 20)), "lineweight": 100})


def expectation(path):
    """What the original holds, read by ezdxf, as the check of a save lists it."""
    return sorted(SAVED.holdings(ezdxf.readfile(str(path)), False))


def write(out, name, text_or_bytes, expect):
    path = out / f"{name}.dxf"
    if isinstance(text_or_bytes, bytes):
        path.write_bytes(text_or_bytes)
    else:
        path.write_text(text_or_bytes, encoding="utf-8", newline="")
    (out / f"{name}.expect").write_text("".join(line + "\n" for line in expect), encoding="utf-8")


def pairs(text):
    lines = text.splitlines()
    return [[lines[k].strip(), lines[k + 1]] for k in range(0, len(lines) - 1, 2)]


def joined(ps):
    return "".join(f"{c}\n{v}\n" for c, v in ps)


def damaged(out, base_path):
    """Hand-made damage on a sound R2013 file; its expectation is the sound file's."""
    sound = base_path.read_text(encoding="utf-8")
    expect = expectation(base_path)
    ps = pairs(sound)

    def index(pred, start=0):
        for k in range(start, len(ps)):
            if pred(k):
                return k
        raise LookupError

    def section(name):
        return index(lambda k: ps[k] == ["2", name] and ps[k - 1] == ["0", "SECTION"])

    # A handle used twice: the second line takes the first circle's handle.
    d = [p[:] for p in ps]
    ent = section("ENTITIES")
    circle = index(lambda k: d[k] == ["0", "CIRCLE"], ent)
    line = index(lambda k: d[k] == ["0", "LINE"], ent)
    d[line + 1][1] = d[circle + 1][1]
    write(out, "damaged-handle-twice", joined(d), expect)

    # Empty handles on every entity of model space.
    d = [p[:] for p in ps]
    k = section("ENTITIES")
    while d[k] != ["0", "ENDSEC"]:
        if d[k][0] == "5":
            d[k][1] = ""
        k += 1
    write(out, "damaged-empty-handles", joined(d), expect)

    # A block without its block record.
    d = [p[:] for p in ps]
    rec = index(lambda k: d[k] == ["2", "Unbenutzt"] and d[k - 1][0] == "100" and d[k - 1][1] == "AcDbBlockTableRecord")
    start = rec
    while d[start][0] != "0":
        start -= 1
    end = start + 1
    while d[end][0] != "0":
        end += 1
    del d[start:end]
    write(out, "damaged-missing-block-record", joined(d), expect)

    # A drawing without layouts: no LAYOUT objects and no layout dictionary. Paper space's entities stay.
    d = [p[:] for p in ps]
    out_ps, k = [], 0
    objects = section("OBJECTS")
    while k < len(d):
        if k > objects and d[k] == ["0", "LAYOUT"]:
            k += 1
            while d[k][0] != "0":
                k += 1
            continue
        out_ps.append(d[k])
        k += 1
    write(out, "damaged-no-layouts", joined(out_ps), expect)

    # Trash after the end of file.
    write(out, "damaged-trash-after-eof", sound + "garbage\x01\x02 after the end\n999999\n\n", expect)

    # A truncated section: the file stops inside the objects section. Nothing of the entities is lost.
    objects = section("OBJECTS")
    write(out, "damaged-truncated", joined(ps[: objects + 40]), expect)

    # A pointer group that holds a name (a text style by name).
    d = [p[:] for p in ps]
    text = index(lambda k: d[k] == ["0", "TEXT"], section("ENTITIES"))
    d.insert(text + 2, ["340", "Standard"])
    write(out, "damaged-pointer-holds-name", joined(d), expect)


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for version in VERSIONS:
        doc = ezdxf.new(version, setup=True)
        content(doc)
        ascii_path = out / f"ezdxf-{version}.dxf"
        doc.saveas(str(ascii_path))
        (out / f"ezdxf-{version}.expect").write_text("".join(l + "\n" for l in expectation(ascii_path)), encoding="utf-8")
        bin_path = out / f"ezdxf-{version}-binary.dxf"
        doc.saveas(str(bin_path), fmt="bin")
        (out / f"ezdxf-{version}-binary.expect").write_text("".join(l + "\n" for l in expectation(bin_path)), encoding="utf-8")
    doc = ezdxf.new("R2018", setup=True)
    kinds(doc)
    path = out / "kinds.dxf"
    doc.saveas(str(path))
    (out / "kinds.expect").write_text("".join(l + "\n" for l in expectation(path)), encoding="utf-8")
    # R12 as the smallest writers give it: no handles, no tables.
    path = out / "r12writer-no-handles.dxf"
    with r12writer(str(path)) as w:
        w.add_line((0, 0), (10, 0), layer="Kabel")
        w.add_circle((5, 5), 2)
        w.add_arc((0, 0), 3, 0, 90)
        w.add_text("Text", (1, 1), height=1)
        w.add_polyline([(0, 0), (1, 1), (2, 0)])
        w.add_solid([(0, 0), (1, 0), (1, 1)])
        w.add_point((3, 3))
    (out / "r12writer-no-handles.expect").write_text("".join(l + "\n" for l in expectation(path)), encoding="utf-8")
    damaged(out, out / "ezdxf-R2013.dxf")


if __name__ == "__main__":
    main()
