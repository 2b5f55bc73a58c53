#!/usr/bin/python3
# Builds exchange-plan.dxf and exchange-scheme.dxf from continue.dxf, millimetre drawings with the separator
# ".". The plan: the board ЩР1 at the origin, the receivers М1 at (10000,0) and М2 at (0,10000), 10 kVA and
# cos 0.8 each, for "Вентиляция", blocks with contact mode 1 and capture distance 200; the lines Гр1.1 to М1 and Гр1.2 to М2
# (АВВГ 3x4, "в трубе", poles A, B, C, N at both ends) and Гр2.1.1 (ВВГ 3x2.5), measured on the drawing.
# The scheme, 50000 above: the lines Гр1 (ВВГнг 3x2.5, poles A, N, P) and Гр2.1 ending on the circles of
# the receivers Р1 and Р2, and the receiver Р3 fed by none; the receivers carry every record the transfers
# write. Each drawing also has a catalogue cable with the records of W1 of cables.dxf (ВВГ 5х2,5 of
# Lines.mdb): on the plan Гр3.1 from ЩР1 downwards, on the scheme Гр3 above Р3, its cable changed to
# ВВГнг(А), 6 mm², two cables per pole. Run with Debian's Python (ezdxf): /usr/bin/python3 make-exchange.py
import os
import ezdxf
import kvrecords

here = os.path.dirname(os.path.abspath(__file__))


def record(ent, name, tags):
    xd = ent.get_extension_dict() if ent.has_extension_dict else ent.new_extension_dict()
    xd.add_xrecord(name).reset(tags)


def poles(ent, letters):
    for end in (1, 2):
        record(ent, "KVE_NET%d1" % end, [(1, "KVE_NET%d1" % end), (2, "TN-S"), (40, 400.0), (60, 0)])
        for p in letters:
            name = "KVE_POLUS%s%d1" % (p, end)
            record(ent, name, [(1, name), (60, 1), (61, 0)])


def elem(msp, at, cls, name, s=0.0, cos=0.0, purpose=""):
    ref = msp.add_blockref("ЭП", at)
    h = ref.dxf.handle
    record(ref, "KVE_WHAT", [(1, "Схемный элемент"), (2, cls), (3, cls), (4, ""), (60, 0), (330, h)])
    record(ref, "KVE_DRAW", [(2, name), (3, "0"), (330, h)])
    record(ref, "KVE_CONDITION", [(301, ""), (302, purpose), (303, ""), (40, 200.0), (74, 1)])
    record(ref, "KVE_ELECTRICAL_CHAR", [(1, "KVE_ELECTRICAL_CHAR"), (39, s), (42, cos)])
    record(ref, "KVE_CALC_ELECTRICAL_CHAR", [(1, "KVE_CALC_ELECTRICAL_CHAR")] + [(c, 0.0) for c in (39, 40, 41, 43, 44, 45)])
    record(ref, "KVE_CONSTRUCTION", [(66, 1)])
    return ref


def line(msp, a, b, name, mark, section, laying, letters):
    e = msp.add_line(a, b)
    h = e.dxf.handle
    record(e, "KVE_WHAT", [(1, "Схемный элемент"), (2, "Соединение"), (3, "Промежуточный элемент"),
                           (4, "Кабельное изделие"), (302, mark), (60, 0), (330, h)])
    record(e, "KVE_DRAW", [(2, name), (3, "0"), (330, h)])
    record(e, "KVE_CONDITION", [(4, laying), (6, ""), (7, ""), (39, 0.0), (67, 0), (68, 1), (69, 0), (70, 1)])
    record(e, "KVE_CONSTRUCTION", [(50, 0.0), (55, section), (56, 0.0), (57, 0.0), (66, 1), (67, 3), (68, 0), (69, 0)])
    poles(e, letters)
    return e


W1 = ezdxf.readfile(os.path.join(here, "cables.dxf")).entitydb["7E"]


def catalogue_line(msp, a, b, name, changes=()):
    e = msp.add_line(a, b)
    old, new = W1.dxf.handle, e.dxf.handle
    xd = W1.get_extension_dict()
    for k in xd.keys():
        tags = [(t.code, new if 330 <= t.code <= 345 and t.value == old else t.value) for t in xd[k].tags
                if t.code not in (5, 102, 100) and not (t.code == 330 and t.value != old)]
        if k == "KVE_DRAW":
            tags = [(c, name if c == 2 else v) for c, v in tags]
        for rec, code, value in changes:
            if k == rec:
                tags = [(c, value if c == code else v) for c, v in tags]
        record(e, k, tags)
    return e


def drawing(build, name):
    doc = ezdxf.readfile(os.path.join(here, "continue.dxf"))
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    for e in list(msp):
        msp.delete_entity(e)
    doc.blocks.new("ЭП").add_circle((0, 0), 50)
    made = build(msp)
    for rec, tags in (("KV_SCHEME_PREF", [(39, 100.0), (174, 0)]), ("KV_CONNECTION_INFORMATION", [(1, ".")]),
                      ("KV_REC_GROUPS_EXCHANGE_CONDITION", [(1, "KV_REC_GROUPS_EXCHANGE_CONDITION"), (40, 1.5)])):
        if rec in doc.rootdict:
            del doc.rootdict[rec]
        doc.rootdict.add_xrecord(rec).reset(tags)
    print(name, " ".join(e.dxf.handle for e in made))
    kvrecords.mark_current(doc)
    kvrecords.complete(doc)
    doc.saveas(os.path.join(here, name))


drawing(lambda msp: [elem(msp, (0, 0), "Устройство распределения и управления", "ЩР1"),
                     elem(msp, (10000, 0), "Электроприемник", "М1", 10.0, 0.8, "Вентиляция"),
                     elem(msp, (0, 10000), "Электроприемник", "М2", 10.0, 0.8, "Вентиляция"),
                     line(msp, (0, 0), (10000, 0), "Гр1.1", "АВВГ", 4.0, "в трубе", "ABCN"),
                     line(msp, (0, 0), (0, 10000), "Гр1.2", "АВВГ", 4.0, "в трубе", "ABCN"),
                     line(msp, (0, 0), (-10000, 0), "Гр2.1.1", "ВВГ", 2.5, "", "ABCN"),
                     catalogue_line(msp, (0, 0), (0, -10000), "Гр3.1")], "exchange-plan.dxf")
drawing(lambda msp: [elem(msp, (10000, 50000), "Электроприемник", "Р1", 1.0, 1.0),
                     elem(msp, (10000, 52000), "Электроприемник", "Р2", 1.0, 1.0),
                     elem(msp, (10000, 54000), "Электроприемник", "Р3", 1.0, 1.0),
                     line(msp, (0, 50000), (9950, 50000), "Гр1", "ВВГнг", 2.5, "", "ANP"),
                     line(msp, (0, 52000), (9950, 52000), "Гр2.1", "ВВГнг", 2.5, "", "ANP"),
                     catalogue_line(msp, (0, 56000), (9950, 56000), "Гр3",
                                    [("KVE_WHAT", 302, "ВВГнг(А)"), ("KVE_WHAT", 303, "ВВГнг(А) 5х6-0,66"),
                                     ("KVE_CONSTRUCTION", 55, 6.0), ("KVE_CONSTRUCTION", 66, 2)])],
        "exchange-scheme.dxf")
