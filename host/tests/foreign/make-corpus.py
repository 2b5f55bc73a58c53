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
