#!/usr/bin/python3
"""Draws a drawing's model space twice, by kvhost (--render FILE.png) and by ezdxf's drawing add-on, at the
same window and size, and compares their ink: at least 90 % of each picture's ink pixels must lie within two
pixels of the other's. Drawing tables and objects of applications (which ezdxf does not draw) are taken out
of a copy first, and both draw the copy. The pictures and their overlay are left in OUTDIR to look at.

    compare-render.py KVHOST SCRIPT DRAWING OUTDIR

Prints one line: "PASS name ..." or "FAIL name ..." (status 1), or "SKIP name ..." for a drawing ezdxf cannot
read (status 0).
"""
import logging
import pathlib
import re
import subprocess
import sys

import ezdxf
import ezdxf.bbox
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.config import Configuration, LinePolicy  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.recover import readfile as recover  # noqa: E402
from ezdxf.tools import fonts  # noqa: E402
from scipy.ndimage import distance_transform_edt  # noqa: E402

# kvhost draws every text in the ISO 3098 face; the reader draws them in it too, so that the comparison
# holds where the texts stand and how large they are, not how two faces differ.
fonts.map_shx_to_ttf = lambda name: "osifont.ttf"
logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)

LONGER_SIDE = 1000  # pixels
NEAR = 2.0  # pixels
SHARE = 0.90
# What the independent reader draws; anything else (tables, an application's objects) is left out of both.
DRAWN = {"LINE", "CIRCLE", "ARC", "POINT", "TEXT", "MTEXT", "ATTRIB", "INSERT", "LWPOLYLINE", "POLYLINE", "SOLID",
         "TRACE", "3DFACE", "ELLIPSE", "SPLINE", "HATCH", "DIMENSION", "ARC_DIMENSION", "LEADER", "IMAGE",
         "WIPEOUT", "XLINE", "RAY", "MLINE", "MULTILEADER", "MLEADER"}


def stripped(doc):
    """Takes out of model space what the reader does not draw; whether anything was taken."""
    msp = doc.modelspace()
    foreign = [e for e in msp if e.dxftype() not in DRAWN]
    for e in foreign:
        msp.delete_entity(e)
    return bool(foreign)


ESCAPE = re.compile(r"\\+U\+([0-9A-Fa-f]{4})")


def decoded(text):
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)


def decode_escapes(doc):
    """Texts of files before 2007 keep characters outside their code page as \\U+XXXX, which the reader's
    drawing shows as they stand: decoded first, as kvhost reads them."""
    for layout in [doc.modelspace(), *doc.blocks]:
        for e in layout:
            if e.dxftype() in ("TEXT", "ATTRIB", "ATTDEF"):
                e.dxf.text = decoded(e.dxf.text)
            elif e.dxftype() == "MTEXT":
                e.text = decoded(e.text)
            if e.dxftype() == "INSERT":
                for a in e.attribs:
                    a.dxf.text = decoded(a.dxf.text)


def window(doc):
    """The model-space extents with a margin of a twentieth, widened to the picture's shape; and its size."""
    box = ezdxf.bbox.extents(doc.modelspace(), fast=True)
    if not box.has_data:
        return None
    (x0, y0, _), (x1, y1, _) = box.extmin, box.extmax
    margin = max(x1 - x0, y1 - y0, 1e-6) / 20
    x0, y0, x1, y1 = x0 - margin, y0 - margin, x1 + margin, y1 + margin
    w, h = x1 - x0, y1 - y0
    if w >= h:
        size = (LONGER_SIDE, max(int(round(LONGER_SIDE * h / w)), 50))
    else:
        size = (max(int(round(LONGER_SIDE * w / h)), 50), LONGER_SIDE)
    # The same shape as the pixels, centred on the extents.
    want = size[0] / size[1]
    if w / h < want:
        grow = (h * want - w) / 2
        x0, x1 = x0 - grow, x1 + grow
    else:
        grow = (w / want - h) / 2
        y0, y1 = y0 - grow, y1 + grow
    return (x0, y0, x1, y1), size


def reader_picture(doc, win, size, path):
    fig = plt.figure(figsize=(size[0] / 100, size[1] / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    msp = doc.modelspace()
    ctx = RenderContext(doc)
    ctx.set_current_layout(msp)
    props = ctx.current_layout_properties
    props.set_colors("#ffffff")
    config = Configuration.defaults().with_changes(line_policy=LinePolicy.ACCURATE)
    Frontend(ctx, MatplotlibBackend(ax), config).draw_layout(msp, finalize=False, layout_properties=props)
    ax.set_xlim(win[0], win[2])
    ax.set_ylim(win[1], win[3])
    fig.savefig(str(path), dpi=100, facecolor="#ffffff")
    plt.close(fig)


def ink(path, size):
    img = plt.imread(str(path))
    rgb = img[:, :, :3] if img.ndim == 3 else np.dstack([img] * 3)
    if rgb.dtype != np.float32 and rgb.max() > 1:
        rgb = rgb / 255.0
    assert rgb.shape[1] == size[0] and rgb.shape[0] == size[1], f"{path}: {rgb.shape} is not {size}"
    return rgb.min(axis=2) < 0.85


def near_share(a, b):
    """The share of a's ink within NEAR pixels of b's ink."""
    if not a.any():
        return 1.0
    if not b.any():
        return 0.0
    return float((distance_transform_edt(~b)[a] <= NEAR).mean())


def main():
    kvhost, script, drawing, out = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3]), pathlib.Path(sys.argv[4])
    name = drawing.stem
    try:
        doc = ezdxf.readfile(str(drawing))
    except Exception:  # noqa: BLE001 - a damaged file is read again by the recovering reader
        try:
            doc, _ = recover(str(drawing))
        except Exception as e:  # noqa: BLE001 - any reader's failure means there is nothing to compare with
            print(f"SKIP {name}: ezdxf does not read it ({e.__class__.__name__})")
            return 0
    decode_escapes(doc)
    source = drawing
    if stripped(doc):
        source = out / f"{name}-compared.dxf"
        doc.saveas(str(source))
    fitted = window(doc)
    if not fitted:
        print(f"SKIP {name}: nothing in model space")
        return 0
    win, size = fitted
    ours, theirs = out / f"{name}-kvhost.png", out / f"{name}-ezdxf.png"
    run = subprocess.run([kvhost, "--drawing", str(source), "--script", script, "--render", str(ours),
                          "--render-window", ",".join(repr(v) for v in win), "--render-size", f"{size[0]},{size[1]}"],
                         cwd=str(out), capture_output=True, text=True)
    if run.returncode != 0 or not ours.exists():
        print(f"FAIL {name}: kvhost ended with status {run.returncode}\n{run.stdout}{run.stderr}")
        return 1
    reader_picture(doc, win, size, theirs)
    a, b = ink(ours, size), ink(theirs, size)
    share_a, share_b = near_share(a, b), near_share(b, a)
    # The overlay to look at: kvhost's ink red, the reader's blue, both purple.
    overlay = np.ones((size[1], size[0], 3))
    overlay[a] = [1, 0.2, 0.2]
    overlay[b] = [0.2, 0.2, 1]
    overlay[a & b] = [0.5, 0, 0.5]
    plt.imsave(str(out / f"{name}-overlay.png"), overlay)
    verdict = "PASS" if min(share_a, share_b) >= SHARE else "FAIL"
    print(f"{verdict} {name}: {share_a:.1%} of kvhost's ink near the reader's, {share_b:.1%} of the reader's near kvhost's")
    return 0 if verdict == "PASS" else 1


if __name__ == "__main__":
    sys.exit(main())
