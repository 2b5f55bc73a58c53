#!/usr/bin/env python3
"""Writes a drawing of N lines (ezdxf's R2013 template, the lines appended as text: fast for large N).

usage: make-big-drawing.py OUT.dxf N
"""
import sys

import ezdxf

out, count = sys.argv[1], int(sys.argv[2])
doc = ezdxf.new("R2013")
doc.header["$INSUNITS"] = 4
owner = doc.modelspace().block_record.dxf.handle
doc.saveas(out)
text = open(out, encoding="utf-8").read()
mark = "ENTITIES\n  0\nENDSEC"
at = text.index(mark) + len("ENTITIES\n")
first = 0x100000
lines = "".join(
    "  0\nLINE\n  5\n%X\n330\n%s\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
    " 10\n%d.0\n 20\n0.0\n 30\n0.0\n 11\n%d.0\n 21\n10.0\n 31\n0.0\n" % (first + k, owner, k, k)
    for k in range(count))
text = text[:at] + lines + text[at:]
# The next handle after the appended ones.
seed = text.index("$HANDSEED\n  5\n") + len("$HANDSEED\n  5\n")
end = text.index("\n", seed)
text = text[:seed] + "%X" % (first + count) + text[end:]
open(out, "w", encoding="utf-8").write(text)
