#!/usr/bin/python3
# Builds shortcircuit.dxf from loads-a.dxf (its settings records kept, its elements replaced). The scheme, on
# poles A, B, C, N and PE: the network node ИП1 (10 + j20 mΩ, zero sequence 30 + j60 mΩ, 400 V, the active
# source) feeds the breaker QF1 (100 A, switching N), which feeds the copper cable W1 (100 m, 35 mm², 0.5 +
# j0.08 Ω/km, loop 1.0 + j0.16 Ω/km) to the receiver М1, and the cable W2 (30 m, 10 mm²) to the motor М2 that
# feeds short circuits (15 kW, cos 0.85, efficiency 90 %, 30 A, starting ratio 7, 1450 of 1500 rpm). М1
# asks for the heating of the conductors (10 iterations, 1 A, 0.5 s). Beside them: a second source ИП2 (the
# same node data) feeding the cable W3, the element X1 with no phase pole and the receiver Н2 linked to
# nothing. Run with Debian's Python (ezdxf): /usr/bin/python3 make-shortcircuit.py
import os
import ezdxf

here = os.path.dirname(os.path.abspath(__file__))


def runs(*spans):
    """Tags of a default record: (first, last, kind, value) spans, as the system writes them."""
    tags = []
    for first, last, kind, value in spans:
        for code in range(first, last + 1):
            tags.append((code, {"t": "", "r": float(value), "i": int(value)}[kind]))
    return tags


HEAD = [(1, 4, "t", 0), (6, 9, "t", 0)]
HEAD300 = HEAD + [(300, 309, "t", 0)]
LAYOUTS = {
    "KVE_CONDITION": HEAD300 + [(39, 59, "r", 0), (60, 64, "i", 0), (65, 66, "i", 1), (67, 79, "i", 0),
                                (140, 147, "r", 0), (148, 149, "r", -1), (170, 176, "i", 0), (177, 177, "i", 10),
                                (178, 179, "i", 0)],
    "KVE_ELECTRICAL_CHAR": [(2, 4, "t", 0), (6, 9, "t", 0), (300, 306, "t", 0), (39, 47, "r", 0),
                            (48, 54, "r", 1e-10), (55, 59, "r", 0), (140, 149, "r", 0), (60, 62, "i", 0)],
    "KVE_CALC_ELECTRICAL_CHAR": HEAD + [(300, 306, "t", 0), (39, 59, "r", 0), (140, 149, "r", 0), (60, 62, "i", 0)],
    "KVE_CALC_SHORT_CHAR1": HEAD + [(39, 59, "r", 0), (140, 149, "r", 0), (60, 62, "i", 0)],
    "KVE_CALC_SHORT_CHAR2": HEAD + [(39, 59, "r", 0), (140, 149, "r", 0), (60, 62, "i", 0)],
    "KVE_CONSTRUCTION": HEAD300 + [(39, 59, "r", 0), (60, 60, "i", 0), (61, 62, "i", 1), (63, 65, "i", 0),
                                   (66, 66, "i", 1), (67, 73, "i", 0)],
    "KVE_LEP_ELECTRICAL_CHAR": HEAD + [(39, 58, "r", 1e-10), (59, 59, "r", 0), (140, 149, "r", 1e-10),
                                       (60, 62, "i", 0)],
    "KVE_MECHANICAL_CHAR": HEAD + [(40, 59, "r", 0), (60, 65, "i", 0)],
    "KVE_GENER_ELECTRICAL_CHAR": HEAD + [(39, 59, "r", 0), (140, 149, "r", 0), (60, 62, "i", 0)],
}
PHASE_POLE = [(39, 59, "r", 0), (140, 149, "r", 0), (60, 62, "i", 0)]
OTHER_POLE = [(2, 4, "t", 0), (6, 6, "t", 0), (39, 51, "r", 0), (60, 63, "i", 0)]


def record(xd, name, tags, values=None, named=False):
    """A record of the tags with the values given; named records hold their own name at code 1."""
    values = values or {}
    head = [(1, name)] if named else []
    xd.add_xrecord(name).reset(head + [(c, values.get(c, v)) for c, v in tags if not (named and c == 1)])


doc = ezdxf.readfile(os.path.join(here, "loads-a.dxf"))
msp = doc.modelspace()
for e in list(msp):
    msp.delete_entity(e)
row = [0]


def element(name, kind, role, poles="ABCNG", subkind="", type_="", **recs):
    y = -10 * row[0]
    row[0] += 1
    line = msp.add_line((0, y), (20, y), dxfattribs={"layer": "0"})
    xd = line.new_extension_dict()
    h = line.dxf.handle
    record(xd, "KVE_WHAT", runs(*HEAD300, (39, 42, "r", 0), (60, 62, "i", 0)) + [(335, h)],
           {1: "Схемный элемент", 2: kind, 3: role, 4: subkind, 6: type_})
    record(xd, "KVE_DRAW", runs(*HEAD300, (39, 55, "r", 0), (60, 60, "i", 1), (61, 69, "i", 0)), {2: name, 3: "0"})
    for rec, layout in LAYOUTS.items():
        record(xd, rec, runs(*layout), recs.get(rec, {}), named=rec == "KVE_ELECTRICAL_CHAR")
    for end in (1, 2):
        record(xd, "KVE_NET%d1" % end, runs(*OTHER_POLE), {2: "TN-S", 40: 400.0, 41: 400.0, 42: 230.0, 60: 0},
               named=True)
        for p in poles:
            values = recs.get("N_POLE", {}) if p == "N" else {}
            record(xd, "KVE_POLUS%s%d1" % (p, end), runs(*(PHASE_POLE if p in "ABC" else OTHER_POLE)), values,
                   named=True)
    return line


def link(a, b, poles="ABCNG"):
    for p in poles:
        for x, y, own, other in ((a, b, "21", "11"), (b, a, "11", "21")):
            record(x.get_extension_dict(), "KVE_NDER%s%s%s_%s" % (p, own, other, y.dxf.handle),
                   [(1, ""), (330, y.dxf.handle), (331, y.dxf.handle), (332, y.dxf.handle),
                    (333, y.dxf.handle), (60, 0)])


def source(name):
    return element(name, "Источник питания", "Источник питания", subkind="Узел энергосистемы",
                   KVE_ELECTRICAL_CHAR={40: 400.0, 49: 10.0, 50: 20.0, 53: 30.0, 54: 60.0})


def cable(name, metres, section, condition=None):
    cond = {50: 20.0}
    cond.update(condition or {})
    return element(name, "Соединение", "Промежуточный элемент", subkind="Кабельное изделие", type_="Кабель силовой",
                   KVE_CONSTRUCTION={2: "Медь", 50: float(metres), 55: float(section), 66: 1},
                   KVE_CONDITION=cond, KVE_ELECTRICAL_CHAR={48: 0.08},
                   KVE_LEP_ELECTRICAL_CHAR={39: 0.5, 141: 1.0, 45: 0.16})


ip1 = source("ИП1")
qf1 = element("QF1", "Аппарат защиты и управления", "Промежуточный элемент", KVE_ELECTRICAL_CHAR={44: 100.0},
              N_POLE={60: 1})
w1 = cable("W1", 100, 35)
m1 = element("М1", "Электроприемник", "Электроприемник",
             KVE_CONDITION={175: 1, 177: 10, 144: 1.0, 140: 0.5})
w2 = cable("W2", 30, 10)
m2 = element("М2", "Электроприемник", "Электроприемник",
             KVE_CONDITION={75: 1},
             KVE_ELECTRICAL_CHAR={39: 15.0, 40: 400.0, 42: 0.85, 43: 90.0, 44: 30.0, 45: 7.0},
             KVE_MECHANICAL_CHAR={40: 1450.0, 41: 1500.0, 42: 1.0})
ip2 = source("ИП2")
w3 = cable("W3", 50, 35)
x1 = element("X1", "Соединение", "Промежуточный элемент", poles="NG")
n2 = element("Н2", "Электроприемник", "Электроприемник")
link(ip1, qf1)
link(qf1, w1)
link(w1, m1)
link(qf1, w2)
link(w2, m2)
link(ip2, w3)

prefs = doc.rootdict["KV_SCHEME_PREF"]
prefs.reset([(t.code, {307: "", 308: ip1.dxf.handle, 65: 0}.get(t.code, t.value)) for t in prefs.tags])
short = doc.rootdict["KV_SCHEME_PREF_SHORT"]
short.reset([(t.code, {60: 1, 61: 0}.get(t.code, t.value)) for t in short.tags if t.code != 279] + [(279, 2)])
doc.saveas(os.path.join(here, "shortcircuit.dxf"))
print({e.dxf.handle: e.get_extension_dict()["KVE_DRAW"].tags[2].value for e in msp})
