#!/usr/bin/python3
# Builds light-plan-mm.dxf (INSUNITS 4) and light-plan-m.dxf (INSUNITS 6), one plan of rooms in millimetres and
# in metres for the lighting statement. Every room is 6 x 4 m (perimeter 20 m, area 24 m²), 3 m high, with
# its calculation zone embedded (KVE_ELEMENT0: plane 0.8 m, reflection factors 0.7/0.5/0.3, 300 lx) unless
# said otherwise:
# - floor 1: "10" "Зал совещаний" with four luminaires of the catalogue's IES file (two 3000 lm lamps "ЛБ 36",
#   36 W, Kз 1.25) at 3 m and two of its EULUMDAT file (one "LED 40", 40 W, Kз 1.4) at 2.8 m; "2" "Кабинет"
#   with two catalogue luminaires "НСП-100" (one "Б 230-100", 100 W, Kз 1.3) at 3 m;
# - floor 2: "201" whose zone follows the norm (a name and norm that wrap onto four lines of 30 characters)
#   with two IES luminaires; "202" "Коридор" without luminaires; "203" "Склад" without a zone (one IES
#   luminaire); "204" "Техподполье" whose plane is at the luminaires' height (3 m: no calculation height);
# - floor 3: 52 rooms "301" to "352" "Офис" with one IES luminaire each, enough for three pages;
# and the title-block records of the project (project_stamps.py).
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-light-plan.py
import os
import ezdxf
import project_stamps

here = os.path.dirname(os.path.abspath(__file__))
LONG_NAME = "Помещение для проведения лабораторных работ"

IES = {"8": "КИ.СВЕТИЛЬНИК.IES", "9": "LPO-2x36.ies", "302": "ЛПО", "303": "ЛПО-2х36", "307": "Офисные",
       "308": "IES", "lamp": ("ЛБ 36", 36.0, 3000.0, 2), "kz": 1.25}
LDT = {"8": "КИ.СВЕТИЛЬНИК.LDT", "9": "DPO-LED-40.ldt", "302": "ДПО", "303": "ДПО-40", "307": "Офисные",
       "308": "LDT", "lamp": ("LED 40", 40.0, 4000.0, 1), "kz": 1.4}
CAT = {"8": "КИ.СВЕТИЛЬНИК", "9": "", "302": "НСП", "303": "НСП-100", "307": "Светильники",
       "308": "Receivers.mdb", "lamp": ("Б 230-100", 100.0, 1350.0, 1), "kz": 1.3}


def xrec(owner, name, tags):
    xd = owner.get_extension_dict() if owner.has_extension_dict else owner.new_extension_dict()
    xd.add_xrecord(name).reset(tags)


def room(msp, k, x, y, number, floor, name, zone=None):
    r = msp.add_lwpolyline([(x * k, y * k), ((x + 6) * k, y * k), ((x + 6) * k, (y + 4) * k), (x * k, (y + 4) * k)],
                           close=True)
    kind = "Помещение"
    xrec(r, "KVE_WHAT", [(1, "Вспомогательный элемент"), (2, kind), (4, kind), (6, kind)])
    xrec(r, "KVE_DRAW", [(2, number), (61, 8), (64, floor)])
    xrec(r, "KVE_CONDITION", [(1, name)])
    xrec(r, "KVE_CONSTRUCTION", [(42, 3.0)])
    if zone is None:
        return
    holder = r.get_extension_dict().add_xrecord("KVE_ELEMENT0")
    holder.reset([(1, ""), (330, r.dxf.handle)])
    zk = "Расчетная зона освещения"
    xrec(holder, "KVE_WHAT", [(1, "Вспомогательный элемент"), (2, zk), (4, zk), (6, zk)])
    xrec(holder, "KVE_DRAW", [(2, number), (61, 8)])
    xrec(holder, "KVE_CONDITION", [(1, name), (2, zone.get("doc", "")), (6, zone.get("room", "")), (39, 3.0),
                                   (40, 300.0), (50, zone.get("plane", 0.8)), (62, zone.get("norm", 0))])
    xrec(holder, "KVE_CONSTRUCTION", [(44, 0.5), (45, 0.7), (46, 0.3), (47, 1.25)])


def luminaire(msp, k, x, y, lum, height):
    c = msp.add_circle((x * k, y * k), 0.1 * k)
    xrec(c, "KVE_WHAT", [(1, "Схемный элемент"), (2, "Электроприемник"), (6, "Светильник")] +
         [(int(code), lum[code]) for code in ("8", "9", "302", "303", "307", "308")])
    lamp, power, flux, count = lum["lamp"]
    xrec(c, "KVE_LIGHT_CHAR", [(41, lum["kz"]), (60, count)])
    xrec(c, "KVE_LTU_LAMPDATA", [(40, power), (50, flux), (303, lamp)])
    xrec(c, "KVE_CONDITION", [(39, height)])


def build(name, units, k):
    doc = ezdxf.new("R2013")
    doc.header["$INSUNITS"] = units
    # A drawing of the current data version: opened, it gets no upgrade.
    doc.rootdict.add_xrecord("KV_UPDATE").reset([(1, ""), (2, ""), (39, 0.0), (40, 0.0), (60, 152), (61, 0)])
    msp = doc.modelspace()
    room(msp, k, 0, 0, "2", 1, "Кабинет", {})
    for x in (2, 4):
        luminaire(msp, k, x, 2, CAT, 3.0)
    room(msp, k, 10, 0, "10", 1, "Зал совещаний", {})
    for x, y in ((11.5, 1), (14.5, 1), (11.5, 3), (14.5, 3)):
        luminaire(msp, k, x, y, IES, 3.0)
    for x in (13, 15):
        luminaire(msp, k, x, 2, LDT, 2.8)
    room(msp, k, 0, 10, "201", 2, LONG_NAME, {"norm": 1, "room": "Лаборатории", "doc": "СП 52.13330.2016"})
    for x in (2, 4):
        luminaire(msp, k, x, 12, IES, 3.0)
    room(msp, k, 10, 10, "202", 2, "Коридор", {})
    room(msp, k, 20, 10, "203", 2, "Склад")
    luminaire(msp, k, 23, 12, IES, 3.0)
    room(msp, k, 30, 10, "204", 2, "Техподполье", {"plane": 3.0})
    luminaire(msp, k, 33, 12, IES, 3.0)
    for i in range(52):
        x, y = (i % 10) * 10, 20 + (i // 10) * 10
        room(msp, k, x, y, "%d" % (301 + i), 3, "Офис", {})
        luminaire(msp, k, x + 3, y + 2, IES, 3.0)
    project_stamps.add(doc)
    doc.saveas(os.path.join(here, name))


build("light-plan-mm.dxf", 4, 1000.0)
build("light-plan-m.dxf", 6, 1.0)
