#!/usr/bin/python3
# Builds cables.dxf from inserted.dxf, the drawing insert-connection.kvs saves after inserting the ВВГ 5х2,5
# cable W1 (permissible current 23 A). The connection is copied into four, each with its own design current
# on the poles A, B, C of its first input (group 50) and its own "chosen by calculation" flag (KVE_CONDITION
# 62): W1 60 A chosen by calculation, W2 500 A chosen by calculation, W3 30 A not chosen by calculation, W4
# 20 A chosen by calculation. For the short-circuit check each has a three-phase input current of 300 A
# (KVE_CALC_SHORT_CHAR1 39), the hand-set disconnection time of 0.5 s (KVE_CONDITION 140) of the original,
# and the normative document of one-second currents of the short-time table (KVE_CONDITION 8). The links to
# the elements at the ends are dropped.
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-cables.py inserted.dxf cables.dxf
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
w = msp.query("LWPOLYLINE")[0]
for e in list(msp):
    if e is not w:
        msp.delete_entity(e)
xd = w.get_extension_dict()
for k in list(xd.keys()):
    if k.startswith("KVE_NDER"):
        xd.discard(k)

cables = [("W1", 60.0, 1), ("W2", 500.0, 1), ("W3", 30.0, 0), ("W4", 20.0, 1)]
for i, (name, current, by_calculation) in enumerate(cables):
    c = w if i == 0 else w.copy()
    if i:
        msp.add_entity(c)
        c.translate(0, -20 * i, 0)
    old, new = w.dxf.handle, c.dxf.handle
    x = c.get_extension_dict()
    for k in x.keys():
        rec = x[k]
        tags = [(t.code, new if 330 <= t.code <= 345 and t.value == old else t.value) for t in rec.tags]
        if k == "KVE_DRAW":
            tags = [(t, name if t == 2 else v) for t, v in tags]
        if k == "KVE_WHAT":
            tags = [(t, "Промежуточный элемент" if t == 3 else v) for t, v in tags]
        if k == "KVE_CONDITION":
            tags = [(t, by_calculation if t == 62 else "ГОСТ Р 50571.4.43-2012" if t == 8 else v) for t, v in tags]
        if k == "KVE_CALC_SHORT_CHAR1":
            tags = [(t, 300.0 if t == 39 else v) for t, v in tags]
        if k in ("KVE_POLUSA11", "KVE_POLUSB11", "KVE_POLUSC11"):
            tags = [(t, current if t == 50 else v) for t, v in tags]
        rec.reset(tags)
doc.saveas(sys.argv[2])
