#!/usr/bin/python3
# Builds transformers.dxf from varscheme.dxf, the drawing insert-varscheme.kvs saves: its current transformer
# TA1 (ТШ, rated primary current 100 A, norm document "ПУЭ", 5 kA for 1 s, 12 kA peak, a hand-set time of
# 0.5 s) and a copy TA2. TA1 gets a design current of 80 A on its poles, an output short-circuit current of
# 4 kA and a peak of 10 kA; TA2 a rated current of 250 A (no column of the norm table) that equals its design
# current, no hand-set time, and a rated peak current of 10 kA equal to its peak. The meter and the terminal
# are dropped. Run with Debian's Python (ezdxf): /usr/bin/python3 make-transformers.py varscheme.dxf out.dxf
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
ta = [i for i in msp.query("INSERT") if i.dxf.name == "TA1"][0]
for e in list(msp):
    if e is not ta:
        msp.delete_entity(e)


def change(x, rec, values):
    r = x[rec]
    r.reset([(t.code, values.get(t.code, t.value)) for t in r.tags])


for i, (name, i1, design, manual, dyn) in enumerate([("TA1", 100.0, 80.0, 0.5, 12.0),
                                                     ("TA2", 250.0, 250.0, 7777777778.0, 10.0)]):
    e = ta if i == 0 else ta.copy()
    if i:
        msp.add_entity(e)
        e.translate(0, -20, 0)
    x = e.get_extension_dict()
    change(x, "KVE_DRAW", {2: name})
    change(x, "KVE_ELECTRICAL_CHAR", {44: i1, 146: dyn})
    change(x, "KVE_CONDITION", {140: manual})
    change(x, "KVE_CALC_SHORT_CHAR1", {47: 4000.0})
    change(x, "KVE_CALC_SHORT_CHAR2", {47: 10000.0})
    for p in "ABC":
        change(x, "KVE_POLUS%s11" % p, {50: design})
doc.saveas(sys.argv[2])
