#!/usr/bin/python3
# Builds loads-a.dxf and loads-b.dxf from a drawing kvhost saved after inserting the circuit breaker QF1 of
# series ВА99 Электронный at 40,20 into breaker400.dxf (breaker-selection.kvs up to its save, the breaker
# named QF1). The scheme: the source ИП1 (the active one) feeds QF1, the cable W1 and the distribution board
# ЩР1, which feeds the receivers М1 (10 kVA, cos 0.8) and М2 (5 kVA, cos 0.8) of one group with Kc 0.8, and
# through the cable W3 the connection point ТС1; in loads-b.dxf its partner ТС2 feeds the cable W4 and the
# receiver М3 (2 kVA, cos 1). Run with Debian's Python (ezdxf): /usr/bin/python3 make-loads.py SAVED.dxf
import os
import sys
import ezdxf
import kvrecords

here = os.path.dirname(os.path.abspath(__file__))


def record(xd, name, tags):
    xd.add_xrecord(name).reset(tags)


def poles(xd):
    for end in (1, 2):
        record(xd, "KVE_NET%d1" % end, [(1, "KVE_NET%d1" % end), (2, "TN-S"), (40, 400.0), (41, 400.0),
                                        (42, 230.0), (60, 0)])
        for p in "ABC":
            name = "KVE_POLUS%s%d1" % (p, end)
            record(xd, name, [(1, name), (60, 1), (61, 0)])


def element(msp, start, end, name, kind, role, condition=(), electrical=()):
    line = msp.add_line(start, end)
    xd = line.new_extension_dict()
    h = line.dxf.handle
    record(xd, "KVE_DRAW", [(2, name), (3, "0")])
    record(xd, "KVE_WHAT", [(1, "Схемный элемент"), (2, kind), (3, role), (4, ""), (6, ""), (60, 0), (335, h)])
    cond = dict([(1, ""), (2, ""), (4, ""), (9, ""), (305, ""), (306, ""), (307, ""), (308, ""), (309, ""),
                 (50, 0.0), (51, 0.0), (52, 0.0), (141, 0.0), (142, 0.0), (143, 0.0), (148, -1.0), (149, -1.0),
                 (63, 0), (64, 0), (65, 1), (66, 1), (67, 0), (78, 0), (79, 0), (170, 0), (172, 0)])
    cond.update(dict(condition))
    record(xd, "KVE_CONDITION", sorted(cond.items(), key=lambda t: (t[0] < 100, t[0])))
    record(xd, "KVE_ELECTRICAL_CHAR", [(1, "KVE_ELECTRICAL_CHAR")] + (list(electrical) or [(4, "")]))
    poles(xd)
    return line


def receiver(msp, at, name, s, cos, group, k51):
    return element(msp, at, (at[0] + 5, at[1]), name, "Электроприемник", "Электроприемник",
                   [(4, group), (51, k51)], [(4, "Активный и индуктивный"), (39, s), (42, cos), (43, 100.0)])


def link(a, b):
    for p in "ABC":
        for x, y, own, other in ((a, b, "21", "11"), (b, a, "11", "21")):
            record(x.get_extension_dict(), "KVE_NDER%s%s%s_%s" % (p, own, other, y.dxf.handle),
                   [(1, ""), (330, y.dxf.handle), (331, y.dxf.handle), (332, y.dxf.handle),
                    (333, y.dxf.handle), (60, 0)])


def fresh(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    breaker = msp.query("INSERT[name=='QF1']")[0]
    for e in list(msp):
        if e is not breaker:
            msp.delete_entity(e)
    return doc, msp, breaker


a, msp, qf1 = fresh(sys.argv[1])
source = element(msp, (0, 0), (5, 0), "ИП1", "Источник питания", "Источник питания")
w1 = element(msp, (60, 0), (80, 0), "W1", "Соединение", "Промежуточный элемент")
board = element(msp, (100, 0), (110, 10), "ЩР1", "Устройство распределения и управления", "Промежуточный элемент",
                [(305, "распределительный"), (79, 2)])
m1 = receiver(msp, (140, 40), "М1", 10.0, 0.8, "Вентиляция", 0.8)
m2 = receiver(msp, (140, 60), "М2", 5.0, 0.8, "Вентиляция", 0.8)
w3 = element(msp, (140, 80), (160, 80), "W3", "Соединение", "Промежуточный элемент")
tc1 = element(msp, (170, 80), (175, 80), "ТС1", "Точка связи схемы", "Промежуточный элемент",
              [(1, "loads-b.dxf"), (2, "ТС2")])
for x, y in ((source, qf1), (qf1, w1), (w1, board), (board, m1), (board, m2), (board, w3), (w3, tc1)):
    link(x, y)
pref = a.rootdict["KV_SCHEME_PREF"]
pref.reset([(t.code, source.dxf.handle if t.code == 308 else t.value) for t in pref.tags])
kvrecords.complete(a)
a.saveas(os.path.join(here, "loads-a.dxf"))

b, msp, breaker = fresh(sys.argv[1])
msp.delete_entity(breaker)
tc2 = element(msp, (0, 0), (5, 0), "ТС2", "Точка связи схемы", "Промежуточный элемент",
              [(1, "loads-a.dxf"), (2, "ТС1")])
w4 = element(msp, (20, 0), (40, 0), "W4", "Соединение", "Промежуточный элемент")
m3 = receiver(msp, (60, 0), "М3", 2.0, 1.0, "Освещение", 1.0)
link(tc2, w4)
link(w4, m3)
kvrecords.complete(b)
b.saveas(os.path.join(here, "loads-b.dxf"))
print("QF1", qf1.dxf.handle, "ИП1", source.dxf.handle, "W1", w1.dxf.handle, "ЩР1", board.dxf.handle,
      "М1", m1.dxf.handle)
