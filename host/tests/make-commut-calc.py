#!/usr/bin/python3
# Builds commut-calc.dxf from loads-a.dxf: the breaker QF1 of series ВА99 Электронный (chosen by calculation,
# a new device) and a copy of it, QF2, on the line ИП1 → QF1 → W1 → QF2 → W2 → М1, with the short-circuit
# results a calculation leaves in the elements: W1 has a minimum current of 0.1 A (so QF1's trip-time pane has
# no current), W2 and М1 ample ones. W1 and W2 are copper cables of 25 mm², one per pole, chosen by
# calculation, permissible 140 A. QF1 carries 40 A, QF2 30 A. The links are tagged as a formed circuit.
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-commut-calc.py
import os
import ezdxf
import kvrecords

here = os.path.dirname(os.path.abspath(__file__))


def record(xd, name, tags):
    xd.add_xrecord(name).reset(tags)


def tags_of(xd, name):
    return [(t.code, t.value) for t in xd[name].tags]


def put(xd, name, values):
    """Sets codes of an existing record, appending the codes it lacks."""
    tags = tags_of(xd, name)
    have = {c for c, _ in tags}
    tags = [(c, values.get(c, v)) for c, v in tags] + [(c, v) for c, v in values.items() if c not in have]
    record(xd, name, tags)


def poles(xd, current=0.0):
    for end in (1, 2):
        record(xd, "KVE_NET%d1" % end, [(1, "KVE_NET%d1" % end), (2, "TN-S"), (40, 400.0), (41, 400.0),
                                        (42, 230.0), (60, 0)])
        for p in "ABC":
            name = "KVE_POLUS%s%d1" % (p, end)
            record(xd, name, [(1, name), (50, current), (60, 1), (61, 0)])


def shorts(xd, i_in, i_out, i_min, peak):
    def four(v):
        return [v, v * 0.87, v * 0.55, v * 0.5]
    one = [(1, "")]
    for code, v in zip((39, 40, 41, 42), four(i_in)):
        one.append((code, v))
    for code, v in zip((47, 48, 49, 50), four(i_out)):
        one.append((code, v))
    for code, v in zip((51, 52, 53, 54), four(i_min)):
        one.append((code, v))
    for code, v in zip((55, 56, 57, 58), four((i_in + i_out) / 2)):
        one.append((code, v))
    record(xd, "KVE_CALC_SHORT_CHAR1", one)
    two = [(1, "")] + [(c, v) for c, v in zip((39, 40, 41, 42), four(peak))] + \
          [(c, 0.0) for c in range(43, 55)]
    record(xd, "KVE_CALC_SHORT_CHAR2", two)


def element(msp, start, end, name, kind, role, condition=(), electrical=()):
    line = msp.add_line(start, end)
    xd = line.new_extension_dict()
    h = line.dxf.handle
    record(xd, "KVE_DRAW", [(2, name), (3, "0")])
    record(xd, "KVE_WHAT", [(1, "Схемный элемент"), (2, kind), (3, role), (4, ""), (6, ""), (60, 0), (335, h)])
    cond = dict([(1, ""), (2, ""), (4, ""), (9, ""), (305, ""), (306, ""), (307, ""), (308, ""), (309, ""),
                 (50, 0.0), (51, 0.0), (52, 0.0), (56, 0.0), (141, 0.0), (142, 0.0), (143, 0.0), (148, -1.0),
                 (149, -1.0), (62, 0), (63, 0), (64, 0), (65, 1), (66, 1), (67, 0), (75, 0), (78, 0), (79, 0),
                 (170, 0), (172, 0)])
    cond.update(dict(condition))
    record(xd, "KVE_CONDITION", sorted(cond.items(), key=lambda t: (t[0] < 100, t[0])))
    record(xd, "KVE_ELECTRICAL_CHAR", [(1, "KVE_ELECTRICAL_CHAR")] + (list(electrical) or [(4, "")]))
    poles(xd)
    return line


def cable(msp, start, end, name):
    line = element(msp, start, end, name, "Соединение", "Промежуточный элемент", [(50, 70.0), (62, 1), (170, 1)],
                   [(140, 140.0), (141, 1.0)])
    record(line.get_extension_dict(), "KVE_CONSTRUCTION",
           [(2, "Медь"), (50, 30.0), (55, 25.0), (66, 1)])
    return line


def link(a, b):
    """a feeds b, tagged as the circuit former tags a formed circuit."""
    for p in "ABC":
        for x, y, own, other, tag in ((a, b, "21", "11", "KVE_NEXT"), (b, a, "11", "21", "KVE_PREV")):
            record(x.get_extension_dict(), "KVE_NDER%s%s%s_%s" % (p, own, other, y.dxf.handle),
                   [(1, tag), (330, y.dxf.handle), (331, y.dxf.handle), (332, y.dxf.handle),
                    (333, y.dxf.handle), (60, 0)])


def unlink(ent):
    xd = ent.get_extension_dict()
    for name in [n for n in xd.keys() if n.startswith(("KVE_NDER", "KVE_NEXT", "KVE_PREV"))]:
        xd.discard(name)


doc = ezdxf.readfile(os.path.join(here, "loads-a.dxf"))
msp = doc.modelspace()
qf1 = msp.query("INSERT[name=='QF1']")[0]
for e in list(msp):
    if e is not qf1:
        msp.delete_entity(e)
unlink(qf1)
qf2 = qf1.copy()
msp.add_entity(qf2)
qf2.dxf.insert = (120, 20)
old, new = qf1.dxf.handle, qf2.dxf.handle
x2 = qf2.get_extension_dict()
for name in list(x2.keys()):
    put(x2, name, {c: new for c, v in tags_of(x2, name) if v == old})
put(x2, "KVE_DRAW", {2: "QF2", 6: "QF2"})
for q, current in ((qf1, 40.0), (qf2, 30.0)):
    xd = q.get_extension_dict()
    put(xd, "KVE_WHAT", {3: "Промежуточный элемент"})
    for p in "ABC":
        put(xd, "KVE_POLUS%s11" % p, {50: current})
source = element(msp, (0, 0), (5, 0), "ИП1", "Источник питания", "Источник питания")
w1 = cable(msp, (60, 0), (80, 0), "W1")
w2 = cable(msp, (140, 0), (160, 0), "W2")
m1 = element(msp, (180, 0), (185, 0), "М1", "Электроприемник", "Электроприемник", [(4, "Вентиляция"), (51, 0.8)],
             [(4, "Активный и индуктивный"), (39, 10.0), (42, 0.8), (43, 100.0)])
shorts(w1.get_extension_dict(), 4000.0, 3000.0, 0.1, 8000.0)
shorts(qf2.get_extension_dict(), 3000.0, 3000.0, 2500.0, 6000.0)
shorts(w2.get_extension_dict(), 3000.0, 2000.0, 1500.0, 6000.0)
shorts(m1.get_extension_dict(), 2000.0, 2000.0, 1500.0, 4000.0)
for a, b in ((source, qf1), (qf1, w1), (w1, qf2), (qf2, w2), (w2, m1)):
    link(a, b)
pref = doc.rootdict["KV_SCHEME_PREF"]
pref.reset([(t.code, source.dxf.handle if t.code == 308 else t.value) for t in pref.tags])
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "commut-calc.dxf"))
print("QF1", qf1.dxf.handle, "QF2", qf2.dxf.handle, "W1", w1.dxf.handle, "W2", w2.dxf.handle, "М1", m1.dxf.handle)
