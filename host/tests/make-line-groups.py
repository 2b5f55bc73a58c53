#!/usr/bin/python3
# Builds line-groups.dxf from continue.dxf: a millimetre plan with the board ЩР1 at the origin and the
# receivers М1 (10 kVA, cos 0.8) at (10000,0), М2 (20 kVA, cos 0.9) at (0,10000) and М3 (5 kVA, cos 1) at
# (-10000,0), blocks with contact mode 1 and capture distance 200; the cable lines Гр1.1 (ВВГ, "в трубе") to
# М1, Гр1.2 (ВВГ, "на лотке") to М2, Гр1.3 (АВВГ) to М3, Гр1.4 left out of groups (KVE_CONDITION 69), Гр2.1.3
# and the designation 7 without separator, each of three cores (2.5, for АВВГ 4) measured on the drawing; the separator "." and the search distance 100.
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-line-groups.py
import os
import ezdxf
import kvrecords

here = os.path.dirname(os.path.abspath(__file__))


def record(ent, name, tags):
    xd = ent.get_extension_dict() if ent.has_extension_dict else ent.new_extension_dict()
    xd.add_xrecord(name).reset(tags)


def elem(msp, at, cls, name, s=0.0, cos=0.0, placement="", purpose=""):
    ref = msp.add_blockref("ЭП", at)
    h = ref.dxf.handle
    record(ref, "KVE_WHAT", [(1, "Схемный элемент"), (2, cls), (3, "Конечный элемент"), (4, ""), (60, 0), (330, h)])
    record(ref, "KVE_DRAW", [(2, name), (3, "0"), (330, h)])
    record(ref, "KVE_CONDITION", [(301, placement), (302, purpose), (40, 200.0), (74, 1)])
    record(ref, "KVE_ELECTRICAL_CHAR", [(1, "KVE_ELECTRICAL_CHAR"), (39, s), (42, cos)])
    return ref


def line(msp, a, b, name, mark, laying="", left_out=0):
    e = msp.add_line(a, b)
    h = e.dxf.handle
    record(e, "KVE_WHAT", [(1, "Схемный элемент"), (2, "Соединение"), (3, "Промежуточный элемент"),
                           (4, "Кабельное изделие"), (302, mark), (60, 0), (330, h)])
    record(e, "KVE_DRAW", [(2, name), (3, "0"), (330, h)])
    record(e, "KVE_CONDITION", [(4, laying), (6, ""), (7, ""), (39, 0.0), (67, 0), (68, 1), (69, left_out), (70, 1)])
    section = 4.0 if mark == "АВВГ" else 2.5
    record(e, "KVE_CONSTRUCTION", [(55, section), (56, 0.0), (57, 0.0), (66, 1), (67, 3), (68, 0), (69, 0)])
    return e


doc = ezdxf.readfile(os.path.join(here, "continue.dxf"))
doc.header["$INSUNITS"] = 4
msp = doc.modelspace()
for e in list(msp):
    msp.delete_entity(e)
block = doc.blocks.new("ЭП")
block.add_circle((0, 0), 50)
made = [elem(msp, (0, 0), "Устройство распределения и управления", "ЩР1"),
        elem(msp, (10000, 0), "Электроприемник", "М1", 10.0, 0.8, "у стены", "Вентиляция"),
        elem(msp, (0, 10000), "Электроприемник", "М2", 20.0, 0.9, "у стены", "Насосы"),
        elem(msp, (-10000, 0), "Электроприемник", "М3", 5.0, 1.0),
        line(msp, (0, 0), (10000, 0), "Гр1.1", "ВВГ", "в трубе"),
        line(msp, (0, 0), (0, 10000), "Гр1.2", "ВВГ", "на лотке"),
        line(msp, (0, 0), (-10000, 0), "Гр1.3", "АВВГ"),
        line(msp, (0, 0), (0, -10000), "Гр1.4", "ВВГ", left_out=1),
        line(msp, (0, 0), (5000, 5000), "Гр2.1.3", "ВВГ"),
        line(msp, (0, 0), (-5000, 5000), "7", "ВВГ")]
for name, tags in (("KV_SCHEME_PREF", [(39, 100.0), (174, 0)]), ("KV_CONNECTION_INFORMATION", [(1, ".")]),
                   ("KV_REC_GROUPS_EXCHANGE_CONDITION", [(1, "KV_REC_GROUPS_EXCHANGE_CONDITION"), (40, 1.5)])):
    if name in doc.rootdict:
        del doc.rootdict[name]
    doc.rootdict.add_xrecord(name).reset(tags)
if "KVВыделенные" not in doc.layers:
    doc.layers.add("KVВыделенные", color=1)
print(" ".join(e.dxf.handle for e in made))
kvrecords.mark_current(doc)
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "line-groups.dxf"))
