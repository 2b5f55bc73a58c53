#!/usr/bin/python3
# Compares a drawing saved by kvhost with the drawing it opened, field by field through ezdxf: every
# entity of every block (by handle), every table record, every object of the objects section, with their
# DXF attributes, extended data, application data and extension records. Texts of the original are compared
# with their \U+ escapes decoded. Prints each difference; exits 1 when there is any.
# Usage: /usr/bin/python3 dxf-compare.py ORIGINAL SAVED
import math
import re
import sys

import ezdxf


def decode_dxf_unicode(s):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), s)


# Attributes a save may set anew: pointers the host rebuilds, and the block records' layout links.
IGNORED = {"owner", "layout", "plotstyle_handle", "material_handle"}


def norm(v):
    if isinstance(v, str):
        return decode_dxf_unicode(v)
    if isinstance(v, dict):
        return tuple(sorted((norm(k), norm(x)) for k, x in v.items()))
    if isinstance(v, (tuple, list)) or hasattr(v, "__iter__") and not isinstance(v, (bytes, dict)):
        return tuple(norm(x) for x in v)
    return v


def same(a, b):
    a, b = norm(a), norm(b)
    if isinstance(a, float) or isinstance(b, float):
        try:
            return math.isclose(float(a), float(b), rel_tol=1e-9, abs_tol=1e-9)
        except (TypeError, ValueError):
            return False
    if isinstance(a, tuple) and isinstance(b, tuple):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b


def attribs(e):
    out = {}
    for key, value in e.dxf.all_existing_dxf_attribs().items():
        if key not in IGNORED:
            out[key] = value
    return out


def tags(e):
    """Extended data and application data as plain tuples."""
    xdata = {}
    if e.xdata:
        for app, data in e.xdata.data.items():
            xdata[decode_dxf_unicode(app)] = [(t.code, t.value) for t in data]
    appdata = {}
    if e.appdata:
        for app, data in e.appdata.data.items():
            appdata[app] = [(t.code, t.value) for t in data]
    return xdata, appdata


def xrecords(e):
    out = {}
    if e.has_extension_dict:
        for key, obj in e.get_extension_dict().items():
            if obj.dxftype() == "XRECORD":
                out[decode_dxf_unicode(key)] = [(t.code, t.value) for t in obj.tags]
    return out


def describe(e):
    return f"{e.dxftype()}(#{e.dxf.handle})"


def compare_entity(a, b, problems):
    if a.dxftype() != b.dxftype():
        problems.append(f"{describe(a)} became {describe(b)}")
        return
    aa, ba = attribs(a), attribs(b)
    for key in sorted(set(aa) | set(ba)):
        if key not in ba:
            problems.append(f"{describe(a)}: {key} lost (was {aa[key]!r})")
        elif key not in aa:
            # A later version's attribute written with its default value adds nothing.
            if not same(ba[key], b.dxf.get_default(key)):
                problems.append(f"{describe(a)}: {key} added ({ba[key]!r})")
        elif not same(aa[key], ba[key]):
            problems.append(f"{describe(a)}: {key} {aa[key]!r} became {ba[key]!r}")
    if not same(tags(a), tags(b)):
        problems.append(f"{describe(a)}: extended or application data {tags(a)!r} became {tags(b)!r}")
    if not same(xrecords(a), xrecords(b)):
        problems.append(f"{describe(a)}: extension records {xrecords(a)!r} became {xrecords(b)!r}")
    for name in ("vertices", "attribs"):
        if hasattr(a, name) and name != "vertices" or a.dxftype() == "POLYLINE" and name == "vertices":
            la, lb = list(getattr(a, name)), list(getattr(b, name))
            if len(la) != len(lb):
                problems.append(f"{describe(a)}: {len(la)} {name} became {len(lb)}")
            for x, y in zip(la, lb):
                compare_entity(x, y, problems)
    if a.dxftype() == "LWPOLYLINE" and not same(list(a.get_points()), list(b.get_points())):
        problems.append(f"{describe(a)}: vertices {list(a.get_points())} became {list(b.get_points())}")


def by_handle(entities):
    return {e.dxf.handle: e for e in entities}


def main(original, saved):
    a, b = ezdxf.readfile(original), ezdxf.readfile(saved)
    problems = []
    for block in a.blocks:
        other = b.blocks.get(decode_dxf_unicode(block.name))
        if other is None:
            problems.append(f"block {block.name!r} lost")
            continue
        ea, eb = by_handle(block), by_handle(other)
        for handle, e in ea.items():
            if handle not in eb:
                problems.append(f"{describe(e)} in block {block.name!r} lost")
            else:
                compare_entity(e, eb[handle], problems)
    for table in ("layers", "linetypes", "styles", "dimstyles", "views", "ucs", "appids"):
        ta, tb = getattr(a, table), getattr(b, table)
        for record in ta:
            name = decode_dxf_unicode(record.dxf.name)
            if not tb.has_entry(name):
                problems.append(f"{table} {name!r} lost")
            else:
                compare_entity(record, tb.get(name), problems)
        if len(list(tb)) < len(list(ta)):
            problems.append(f"{table}: {len(list(ta))} records became {len(list(tb))}")
    if a.dxfversion > "AC1009":
        ob = by_handle(b.objects)
        for obj in a.objects:
            if obj.dxf.handle not in ob:
                problems.append(f"{describe(obj)} lost")
            else:
                compare_entity(obj, ob[obj.dxf.handle], problems)
    for p in problems:
        print(p)
    print(f"{len(problems)} differences between {original} and {saved}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
