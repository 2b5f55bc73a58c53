#!/usr/bin/python3
# Builds spec.dxf from stamps.dxf, its title-block records those of the project (project_stamps.py): a
# millimetre scheme for the equipment specification. The board 1ЩР (box 0,0 to 1000,1000) holds a source G1, a
# transformer T1, two equal breakers QF1 and QF2 counted per pole (1 and 2 pieces, three poles), the cables W1 and W2 of the series ВВГ and W3
# of КГ; outside it the breaker QF5, the source G2, the transformer T2, the cable W9 of 20 m, the motor M1, the
# luminaire EL1 (2 pieces, 1 lamp), the current transformer TA1, the terminal block XT1, the box K1 and the
# trays L1 (counted by length, 0.05 m) and L2 (counted by neither); far away at x 100000 the breaker QF0,
# not designed. Every element shows all its equipment-list properties.
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-spec.py
import os
import ezdxf
import project_stamps

here = os.path.dirname(os.path.abspath(__file__))


def record(ent, name, tags):
    xd = ent.get_extension_dict() if ent.has_extension_dict else ent.new_extension_dict()
    if name in xd:
        xd.discard(name)
    xd.add_xrecord(name).reset(tags)


def elem(msp, box, purpose, group, kind, name, cls="Класс", series="Серия", mark="М-1", pieces=1, per_pole=0,
         designed=1, accounting=0, conductors=3, length=0.0):
    ent = msp.add_line((box[0], box[1]), (box[2], box[3]))
    record(ent, "KVE_WHAT", [(1, purpose), (2, group), (3, group), (4, kind), (6, cls), (302, series), (303, mark),
                             (304, "К-100"), (301, "Завод"), (309, "описание")])
    record(ent, "KVE_DRAW", [(2, name), (300, "2" * 50), (301, "0" * 13)])
    record(ent, "KVE_CONDITION", [(65, 1), (66, 1), (68, designed), (69, 0), (70, 0)])
    record(ent, "KVE_CONSTRUCTION", [(50, float(length)), (55, 2.5), (56, 1.5), (60, per_pole), (66, pieces),
                                     (67, conductors), (68, 1), (69, 0)])
    record(ent, "KVE_DOCUMENT", [(60, accounting)])
    if per_pole:
        for pole in ("A", "B", "C"):
            record(ent, f"KVE_POLUS{pole}11", [(60, 1)])
    return ent


doc = ezdxf.readfile(os.path.join(here, "stamps.dxf"))
# A drawing of the current data version: opened, it gets no upgrade.
if "KV_UPDATE" not in doc.rootdict:
    doc.rootdict.add_xrecord("KV_UPDATE").reset([(1, ""), (2, ""), (39, 0.0), (40, 0.0), (60, 152), (61, 0)])
msp = doc.modelspace()
S = "Схемный элемент"
elem(msp, (0, 0, 1000, 1000), S, "Устройство распределения и управления", "Щит", "1ЩР", mark="ЩР-1")
elem(msp, (100, 100, 200, 200), S, "Источник питания", "Генератор", "G1")
elem(msp, (300, 100, 400, 200), S, "Преобразователь", "Трансформатор", "T1")
elem(msp, (100, 400, 200, 500), S, "Аппарат защиты и управления", "Выключатель", "QF1", per_pole=1)
elem(msp, (300, 400, 400, 500), S, "Аппарат защиты и управления", "Выключатель", "QF2", per_pole=1, pieces=2)
for name, series, conductors, length in (("W1", "ВВГ", 3, 5), ("W2", "ВВГ", 4, 7), ("W3", "КГ", 3, 2)):
    elem(msp, (100, 700, 900, 800), S, "Соединение", "Кабельное изделие", name, series=series,
         conductors=conductors, length=length)
x = 2000
for args, extra in ((("Аппарат защиты и управления", "Выключатель", "QF5"), {"mark": "ВА-2"}),
                    (("Источник питания", "Генератор", "G2"), {}),
                    (("Преобразователь", "Трансформатор", "T2"), {}),
                    (("Соединение", "Кабельное изделие", "W9"), {"length": 20}),
                    (("Электроприемник", "Двигатель", "M1"), {}),
                    (("Схемный элемент", "Измерительный трансформатор", "TA1"), {}),
                    (("Схемный элемент", "Клеммник", "XT1"), {})):
    elem(msp, (x, 0, x + 100, 100), S, *args, **extra)
    x += 200
lum = elem(msp, (x, 0, x + 100, 100), S, "Электроприемник", "Устройство осветительное", "EL1", pieces=2)
record(lum, "KVE_LIGHT_CHAR", [(60, 1)])
record(lum, "KVE_LTU_LAMPDATA", [(303, "ЛН-60"), (40, 60.0), (309, "накаливания"), (304, "Л-1"), (301, "Ламповый")])
O = "Обеспечивающий элемент"
elem(msp, (x + 200, 0, x + 300, 100), O, "Монтажное изделие", "Коробка", "K1")
elem(msp, (x + 400, 0, x + 500, 100), O, "Кабеленесущее изделие", "Лоток", "L1", accounting=1, length=0.05)
elem(msp, (x + 600, 0, x + 700, 100), O, "Кабеленесущее изделие", "Лоток", "L2", accounting=2, mark="Т-2")
elem(msp, (100000, 0, 100100, 100), S, "Аппарат защиты и управления", "Выключатель", "QF0", designed=0)
project_stamps.add(doc)
doc.saveas(os.path.join(here, "spec.dxf"))
