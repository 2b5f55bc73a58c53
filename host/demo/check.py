#!/usr/bin/env python3
"""Checks the demo's outputs in the folder given: every step ran (no stop, no failure printed, no command
that is not built), the saved drawing passes ezdxf's audit, the picture was written, the summary's figures
for the main board agree with a hand calculation of its design current and of the short-circuit current at
its busbars, every receiver's phase voltage and the lowest of them agree with an independent solve of the
network (network_solve.py), the labels show the designations and calculated values and stand apart from
each other and from the symbols, and each workbook opens in openpyxl with the rows the scheme implies."""
import math
import os
import re
import sys

import ezdxf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import network_solve  # noqa: E402
import summary  # noqa: E402

out = sys.argv[1]
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


# Every step printed no error and no command said it is not built.
with open(os.path.join(out, "command-line.txt"), encoding="utf-8") as f:
    lines = f.read().splitlines()
bad = [l for l in lines if "ещё не реализована" in l or l.startswith("kvhost:") or "Ошибк" in l]
check(not bad, "no step failed or is missing: " + "; ".join(bad[:3]))

doc = ezdxf.readfile(os.path.join(out, "demo.dxf"))
auditor = doc.audit()
check(not auditor.has_errors, "ezdxf audit of demo.dxf")
# The layout's paper holds a viewport onto model space beside the paper's own one (id 1).
check(any(v.dxf.id > 1 for v in doc.layout("Layout1").query("VIEWPORT")), "a viewport of the scheme on Layout1")
check(os.path.getsize(os.path.join(out, "demo.svg")) > 0, "the picture demo.svg")
png = os.path.join(out, "demo.png")
check(os.path.exists(png) and os.path.getsize(png) > 0, "the picture demo.png")

# The main board by hand. Its receivers (kW, cos φ, group, phase or all three), each group with the demand
# coefficient of the machine-building shop's tables (data/Base/KolvardBase.DemandK.sql): the machine tools of
# 7.5, 7.5, 4 and 15 kW (0.14), two fans of 4 kW (0.65), three water heaters of 1.5 kW on one phase each (0.8)
# and three lighting rows of 25, 25 and 30 luminaires of 40 W on one phase each (0.95). Phase by phase the
# calculated power is not less than that of the largest receiver the board feeds (the motor of 15 kW),
# active and reactive each.
DEMAND = {"станки": 0.14, "вентиляция": 0.65, "нагреватели": 0.8, "освещение": 0.95}
loads = [(7.5, 0.86, "станки", "ABC"), (7.5, 0.86, "станки", "ABC"), (4, 0.84, "станки", "ABC"),
         (15, 0.87, "станки", "ABC"), (4, 0.84, "вентиляция", "ABC"), (4, 0.84, "вентиляция", "ABC"),
         (1.5, 0.75, "нагреватели", "A"), (1.5, 0.75, "нагреватели", "B"), (1.5, 0.75, "нагреватели", "C"),
         (0.04 * 25, 0.9, "освещение", "A"), (0.04 * 25, 0.9, "освещение", "B"), (0.04 * 30, 0.9, "освещение", "C")]


def phase_power(kw, cos, phases, phase):
    """The active and reactive power a receiver takes from one phase."""
    if phase not in phases:
        return 0.0, 0.0
    p_phase = kw / len(phases)
    return p_phase, p_phase * math.tan(math.acos(cos))


def phase_design(phase):
    taken = [(phase_power(kw, cos, ph, phase), DEMAND[g]) for kw, cos, g, ph in loads]
    p = max(sum(pp * k for (pp, _), k in taken), max(pp for (pp, _), _ in taken))
    q = max(sum(qq * k for (_, qq), k in taken), max(qq for (_, qq), _ in taken))
    return p, q


P_BY_PHASE = {x: phase_design(x) for x in "ABC"}
# The design current is the most loaded phase's, at 380/√3 V.
i_design = max(math.hypot(*P_BY_PHASE[x]) / (0.38 / math.sqrt(3)) for x in "ABC")
# The three-phase short circuit at its busbars (GOST 28249), mΩ at 0.4 kV: the ТСЛ-630/10 from its losses
# 6.9 kW and uk 6 %; the 10 kV network (5.5 kA, R/X 0.1) referred to 0.4 kV between the stages' average
# voltages, x = U²ср.НН / (√3 · Iк.ВН · Uср.ВН) with 400 V and 10.5 kV, its reactance only; the closed
# contacts of the 250 A incoming breaker QF1, 0.6 mΩ; E = 400 V.
s_t, u_ll, dp_k, u_k = 630.0, 0.4, 6.9, 6.0
r_t = dp_k * u_ll ** 2 / s_t ** 2 * 1e6
x_t = math.sqrt(u_k ** 2 - (100 * dp_k / s_t) ** 2) * u_ll ** 2 / s_t * 1e4
z_net = 400.0 ** 2 / (math.sqrt(3) * 5.5 * 10500.0)
x_net = z_net / math.sqrt(1 + 0.1 ** 2)
r_contacts = 0.6
i_short = 400 / (math.sqrt(3) * math.hypot(r_t + r_contacts, x_t + x_net)) * 1000

figures = summary.summary(os.path.join(out, "demo.dxf"))
main = [b for b in figures["boards"] if b["board"] == "ГРЩ"]
check(len(main) == 1, "the main board ГРЩ is in the drawing")
if main:
    m = main[0]
    check(abs(m["design_current_A"] - i_design) < 0.05,
          "ГРЩ design current %.2f A against %.2f A by hand" % (m["design_current_A"], i_design))
    check(abs(m["busbar_short_circuit_A"] - i_short) < 1.0,
          "ГРЩ busbar short-circuit current %.1f A against %.1f A by hand" % (m["busbar_short_circuit_A"], i_short))
check(len(figures["boards"]) == 3, "three boards summed up")
# The 10 kV node, calculated as an element of its own: its EMF (its 10 kV rated voltage) over the impedance
# its dialog estimated from 5.5 kA gives that current back.
node = [x for x in summary.elements(doc) if summary.first(x, "KVE_DRAW", 2) == "GS1"]
node_short = summary.first(node[0], "KVE_CALC_SHORT_CHAR1", 47, 0.0) if node else 0.0
check(abs(node_short - 5500) < 5, "the node GS1's short-circuit current %.0f A against the 5.5 kA it was given" % node_short)
check(all(c["mark"] for c in figures["cables"]) and len(figures["cables"]) == 14, "a cable chosen for each of the 14 lines")
check(figures["lowest_voltage"] is not None, "the lowest receiver voltage found")
# The receivers' voltages against an independent solve of the whole network from the drawing's records: the
# boards standing for what they feed by their demand-scaled equivalent impedances, each star in four wires.
solved = network_solve.solve(os.path.join(out, "demo.dxf"))
u_low, r_low = network_solve.lowest(solved)
low = figures["lowest_voltage"] or {"receiver": "-", "voltage_V": 0.0}
check(low["receiver"] == r_low and abs(low["voltage_V"] - u_low) <= 0.005 * u_low,
      "the lowest receiver voltage %s %.2f V is the solve's %s %.2f V" % (low["receiver"], low["voltage_V"], r_low, u_low))
stored = {}
for x in summary.elements(doc):
    if summary.first(x, "KVE_WHAT", 2, "") == "Электроприемник":
        stored[summary.first(x, "KVE_DRAW", 2, "")] = {
            p: math.hypot(summary.first(x, "KVE_POLUS%s11" % p, 40, 0.0), summary.first(x, "KVE_POLUS%s11" % p, 41, 0.0))
            for p in "ABC" if "KVE_POLUS%s11" % p in x}
apart = [(r, p, stored.get(r, {}).get(p, 0.0), u) for r, ph in solved.items() for p, u in ph.items()
         if abs(stored.get(r, {}).get(p, 0.0) - u) > 0.005 * u]
check(set(stored) == set(solved) and not apart,
      "every receiver's phase voltage within 0.5 %% of the solve's (%d receivers): %s" %
      (len(solved), "; ".join("%s %s %.2f V against %.2f V" % a for a in apart[:3])))
# The water heaters ЭП3–ЭП5 take one phase each (A, B, C with N) from their five-core cables W11–W13: each
# carries 1.5 kW / 0.75 = 2 kVA over the phase voltage 380/√3 V, 9.12 A, not the 3.04 A of a three-phase load.
i_heater = 1.5 / 0.75 * 1000 / (380 / math.sqrt(3))
receivers = {r["receiver"]: r for r in figures["receivers"]}
for name, phase in (("ЭП3", "A"), ("ЭП4", "B"), ("ЭП5", "C")):
    r = receivers.get(name, {"phases": "", "design_current_A": 0.0})
    check(r["phases"] == phase and abs(r["design_current_A"] - i_heater) < 0.05,
          "the heater %s takes phase %s alone at %.2f A against %.2f A by hand" %
          (name, r["phases"] or "-", r["design_current_A"], i_heater))
lines = {c["cable"]: c for c in figures["cables"]}
for name in ("W11", "W12", "W13"):
    current = lines.get(name, {"design_current_A": 0.0})["design_current_A"]
    check(abs(current - i_heater) < 0.05, "the heater line %s carries %.2f A against %.2f A by hand" %
          (name, current, i_heater))
# The water heaters are drawn with the heater's symbol, the motors with the motor's.
drawn = {summary.first(e.get_extension_dict(), "KVE_DRAW", 2, ""): e.dxf.name
         for e in doc.modelspace().query("INSERT") if e.has_extension_dict and "KVE_DRAW" in e.get_extension_dict()}
heaters = [drawn.get(n) for n in ("ЭП3", "ЭП4", "ЭП5")]
check(heaters == ["EK1"] * 3 and drawn.get("M1") in ("M1", "M2"),
      "the water heaters stand as heaters (%s), the motors as motors" % ", ".join(map(str, heaters)))

# The reports: each workbook opens in openpyxl with the rows the scheme implies, and the drawing holds the
# cable journal as a table.
import glob  # noqa: E402
import subprocess  # noqa: E402

import openpyxl  # noqa: E402


def workbook_texts(prefix):
    books = sorted(glob.glob(os.path.join(out, "reports", prefix + "*.xlsx")))
    check(len(books) == 1, "one workbook " + prefix)
    if not books:
        return []
    rows = []
    for ws in openpyxl.load_workbook(books[0]).worksheets:
        for row in ws.iter_rows(values_only=True):
            rows.append([v for v in row if v not in (None, "")])
    return rows


def spec_rows_of(rows, name):
    """Each numbered row whose name holds the text, with the rows its wrapped cells run on over."""
    found = []
    for k, r in enumerate(rows):
        if len(r) >= 3 and isinstance(r[0], int) and name in str(r[1]):
            end = next((n for n in range(k + 1, len(rows)) if not rows[n] or isinstance(rows[n][0], int)), len(rows))
            found.append([v for row in rows[k:end] for v in row])
    return found


loads = workbook_texts("Таблица нагрузок")
for board in ("ГРЩ", "ЩР1", "ЩР2"):
    check(any(r and r[0] == "ИТОГО ПО УЗЛУ " + board for r in loads), "the load table sums up " + board)
# Each group's demand coefficient is its table's, none the 1 of a group the tables do not know.
load_books = sorted(glob.glob(os.path.join(out, "reports", "Таблица нагрузок*.xlsx")))
coefficients = []
for ws in openpyxl.load_workbook(load_books[0]).worksheets if load_books else []:
    heads = [c for row in ws.iter_rows(max_row=ws.max_row) for c in row if c.value == "Кс"]
    if heads:
        # Below the heading, and not in the row of column numbers each page repeats.
        coefficients += [ws.cell(r, heads[0].column).value for r in range(heads[0].row + 2, ws.max_row + 1)
                         if (ws.cell(r, 1).value, ws.cell(r, 2).value) != (1, 2)]
coefficients = [round(v, 2) for v in coefficients if isinstance(v, (int, float))]
check(set(DEMAND.values()) <= set(coefficients) and 1 not in coefficients,
      "the load table's Кс are the groups' table values, none 1: %s" % sorted(set(coefficients)))
# The luminaire lines with their luminaire counts: 25, 25 and 30 luminaires, 80 in the main board's lighting.
lighting = [r for r in loads if r and r[0] == 'Подгруппа "Общее"']
check(bool(lighting) and lighting[0][1] == 80, "the main board's lighting counts the lines' 80 luminaires: %s" %
      (lighting[0][1] if lighting else "-"))
# "Рн одного" of a lighting row is one luminaire's 40 W, whatever the count of its lines.
check(len(lighting) == 3 and all(r[2] == 0.04 for r in lighting),
      "each lighting row gives one luminaire's power, 0.04 kW: %s" % "; ".join(str(r[1:4]) for r in lighting))
journal = workbook_texts("Кабельный журнал")
lines = sorted(r[0] for r in journal if r and isinstance(r[0], str) and r[0].startswith("W") and len(r) >= 4)
check(lines == sorted("W%d" % n for n in range(1, 15)), "the cable journal has a row for each of W1..W14")
spec = workbook_texts("Спецификация оборудования")
boards_row = [r for r in spec if len(r) >= 3 and "Щит распределительный" in str(r[1])]
check(bool(boards_row) and boards_row[0][-1] == 3, "the equipment list counts the three boards")
cables = sum(r[-1] for r in spec if len(r) >= 3 and "Кабель силовой" in str(r[1]) and r[-2] == "м")
check(abs(cables - (60 + 90 + sum(15 + 5 * k for k in range(6)) * 2)) < 0.5,
      "the equipment list's cable lengths add up to the lines' %g m" % cables)
# One cable, one mark in every document: the journal writes a line's cable by its type and conductor
# composition (ВВГ 5x2.5), and the equipment list's type column names the cable the same, before its standard;
# each mark of the journal is one row of the list, whose length is the journal's lines of that mark. (The
# journal drawn in the drawing is held to the same marks below.)
journal_marks = {}
for r in journal:
    if r and isinstance(r[0], str) and re.fullmatch(r"W\d+", r[0]) and len(r) >= 4:
        journal_marks.setdefault(r[-2], []).append(r[-1])
spec_cables = {str(r[2]).split(". ")[0]: r[-1] for r in spec
               if len(r) >= 3 and "Кабель силовой" in str(r[1]) and r[-2] == "м"}
unmatched = ["%s (%g m): %s" % (m, sum(ls), spec_cables.get(m, "-")) for m, ls in sorted(journal_marks.items())
             if m not in spec_cables or abs(spec_cables[m] - sum(ls)) > 0.5]
check(bool(journal_marks) and not unmatched and sorted(spec_cables) == sorted(journal_marks),
      "each cable of the journal is written the same in the equipment list, of the same length: %s" %
      "; ".join(unmatched or ["%s %g m" % (m, spec_cables[m]) for m in sorted(spec_cables)]))
# The cable's rated voltage, which the catalogue's mark carried, stands in its name.
check(bool(spec_rows_of(spec, "Кабель силовой")) and
      all("Uном=660" in " ".join(str(v) for v in r) for r in spec_rows_of(spec, "Кабель силовой")),
      "each cable's name in the equipment list gives its rated voltage")
# No page of the equipment list or the load table begins with an empty row: the row under each page's column
# numbers holds a line.
for prefix in ("Спецификация оборудования", "Таблица нагрузок"):
    books = sorted(glob.glob(os.path.join(out, "reports", prefix + "*.xlsx")))
    tops = []
    for ws in openpyxl.load_workbook(books[0]).worksheets if books else []:
        tops += [(r + 1, ws.cell(r + 1, 1).value, ws.cell(r + 1, 2).value) for r in range(1, ws.max_row)
                 if (ws.cell(r, 1).value, ws.cell(r, 2).value) == (1, 2)]
    check(bool(tops) and all(a not in (None, "") or b not in (None, "") for _, a, b in tops),
          "every page of the %s begins with a line: %s" % (prefix, "; ".join("row %d %s" % (r, b or a) for r, a, b in tops)))
# The luminaires in the equipment list's own section, none among the receivers: the 25, 25 and 30 luminaires
# of the three lighting lines, and their lamps after them, one lamp for each luminaire.
section, lit = None, {"Светильник": [], "Лампа": [], "elsewhere": []}
for r in spec:
    if len(r) == 1 and isinstance(r[0], str) and r[0].isupper():
        section = r[0]
    elif len(r) >= 3 and isinstance(r[1], str) and "ветильник" in r[1]:
        head = r[1].split()[0]
        lit[head if section == "СВЕТОТЕХНИЧЕСКИЕ ИЗДЕЛИЯ" and head in lit else "elsewhere"].append(r)
check([r[1] for r in lit["Лампа"]] == ["Лампа светодиодная для светильника ДПО-40"],
      "the lamps' row names the lamp by its description: %s" % "; ".join(r[1] for r in lit["Лампа"]))
# Its type, product code and maker are the lamp table's, as for every other row.
check([r[2:5] for r in lit["Лампа"]] == [["LED 40", "LED40", "Светотехнический завод"]],
      "the lamps' row gives the lamp's type, product code and maker: %s" % "; ".join(map(str, (r[2:5] for r in lit["Лампа"]))))
check(sum(r[-1] for r in lit["Светильник"]) == 80 and sum(r[-1] for r in lit["Лампа"]) == 80 and not lit["elsewhere"],
      "the equipment list holds the 80 luminaires and their 80 lamps in their own section, none elsewhere: %s" %
      "; ".join("%s %s" % (r[1], r[-1]) for r in lit["Светильник"] + lit["Лампа"] + lit["elsewhere"]))
# The equipment list's names as a designer's catalogue makes them (kind and class): no catalogue class code
# ("КИ.…") in any name, the 10 kV network node, which the project does not design, not listed, and each
# motor's type in the type column; a breaker's product code is that of its rated current.
spec_books = sorted(glob.glob(os.path.join(out, "reports", "Спецификация оборудования*.xlsx")))
named = []  # (name, type, product code) of each numbered row
for ws in openpyxl.load_workbook(spec_books[0]).worksheets if spec_books else []:
    heads = {c.value: c.column for row in ws.iter_rows(max_row=3) for c in row if isinstance(c.value, str)}
    cols = [heads.get(h) for h in ("Наименование и техническая характеристика",
                                   "Тип, марка, обозначение документа, опросного листа", "Код продукции")]
    named += [tuple(str(ws.cell(r, c).value or "") for c in cols) for r in range(4, ws.max_row + 1)
              if all(cols) and isinstance(ws.cell(r, 1).value, int) and isinstance(ws.cell(r, cols[0]).value, str)]
coded = [n for n, _, _ in named if "КИ." in n]
check(bool(named) and not coded, "no equipment-list name holds a catalogue class code: %s" % "; ".join(coded[:3]))
check(not any("энергосистем" in n.lower() for n, _, _ in named), "the equipment list leaves out the network node")
motors = [t for n, t, _ in named if n.startswith("Двигатель асинхронный")]
check(bool(motors) and all(t.startswith("АИР") for t in motors),
      "every motor row of the equipment list has its type: %s" % "; ".join(motors))
# Each row named by its catalogue description as a designer sets it in the element's specification dialog, not
# by its kind: a breaker by its poles and rated current (that of its type in the type column) and a modular
# one by its characteristic, a board by its description and the protection of its enclosure.
KINDS = ("Автоматические выключатели", "Устройства распределения и управления", "Кабельное изделие",
         "Электродвигатели", "Электроприемники")
by_kind = [n for n, _, _ in named if n.startswith(KINDS)]
check(bool(named) and not by_kind, "no equipment-list name begins with its kind: %s" % "; ".join(by_kind[:3]))
POLES = {"1": "однополюсный", "2": "двухполюсный", "3": "трёхполюсный", "4": "четырёхполюсный"}
wrong = []
for n, t, _ in named:
    if "ыключател" not in n:
        continue
    poles, current = re.search(r" (\d)P", t), re.search(r" (\d+)А", t) or re.search(r"-(\d+) ", t)
    want = "Выключатель автоматический %s %s А" % (POLES[poles.group(1)], current.group(1)) if poles and current else "?"
    modular = t.startswith("ВА47")
    if not n.startswith(want) or modular != ("характеристика" in n):
        wrong.append("%s | %s" % (n, t))
breakers = [n for n, _, _ in named if "ыключател" in n]
check(bool(breakers) and not wrong, "each breaker's name gives its poles and its type's rated current, a modular one its "
      "characteristic: %s" % "; ".join(wrong or breakers))
boards = [n for n, _, _ in named if n.startswith("Щит распределительный")]
check(bool(boards) and all(n.endswith(". IP54") for n in boards),
      "each board's name ends with its enclosure's protection: %s" % "; ".join(boards))
rated = [(t, code) for n, t, code in named if "ыключател" in n and re.search(r" (\d+)А", t)]
check(bool(rated) and all("%03d" % int(re.search(r" (\d+)А", t).group(1)) in code for t, code in rated),
      "each breaker's product code is its rated current's: %s" % "; ".join(f"{t.split('.')[0]} {c}" for t, c in rated))
# The journal names where each line starts: the element at the start of each of W1..W14.
LAYING = {"ЩР": "на лотке по стене", "M": "в коробе в полу", "ЭП": "в коробе по стене", "EL": "на лотке по потолку"}
journal_books = sorted(glob.glob(os.path.join(out, "reports", "Кабельный журнал*.xlsx")))
if journal_books:
    ws = openpyxl.load_workbook(journal_books[0]).worksheets[0]
    heads = {c.value: c.column for row in ws.iter_rows(max_row=3) for c in row if isinstance(c.value, str)}
    col = heads.get("Начало")
    starts = {r[0].value: ws.cell(r[0].row, col).value for r in ws.iter_rows()
              if col and isinstance(r[0].value, str) and r[0].value.startswith("W")}
    check(len(starts) == 14 and all(starts.values()), "the cable journal names the start of every line: %s" %
          ", ".join(f"{k} {v}" for k, v in sorted(starts.items())))
    # Each line laid as the designer chose it in its dialog, by what it feeds: the feeders on a tray along the
    # wall, the machines in a duct in the floor, the fans and water heaters in a duct along the wall, the
    # lighting on a tray along the ceiling.
    end_col, laying_col = heads.get("Конец"), heads.get("Способ прокладки")
    laid = {r[0].value: (ws.cell(r[0].row, end_col).value, ws.cell(r[0].row, laying_col).value)
            for r in ws.iter_rows() if end_col and laying_col and isinstance(r[0].value, str) and r[0].value.startswith("W")}
    wrong = [f"{w} {end} {how}" for w, (end, how) in sorted(laid.items())
             if how != LAYING.get(re.match(r"\D*", str(end)).group(0))]
    check(len(laid) == 14 and not wrong, "the cable journal gives every line's laying as the designer chose it: %s" %
          "; ".join(wrong or (f"{w} {how}" for w, (_, how) in sorted(laid.items()))))

# Every report as PDF beside its workbook, page by page as its form (host/tests/report_pdf.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import report_pdf  # noqa: E402

# The title block as the demo filled its records: the staff and the organisation on the first page, the
# designation on every page; and no page without rows.
STAMP = {"first": ["Разраб.", "Соколов", "Пров.", "Морозов", "Н. контр.", "Волкова", "Утв.", "Лебедев",
                   "ООО «Энергопроект»"],
         "every": ["24-015-ЭМ"]}
for book in sorted(glob.glob(os.path.join(out, "reports", "*.xlsx"))):
    pdf = os.path.splitext(book)[0] + ".pdf"
    if not os.path.exists(pdf):
        check(False, "the PDF of " + os.path.basename(book))
        continue
    problems = report_pdf.check(book, pdf, STAMP)
    check(not problems, "the PDF of %s as its form, its title block filled, no page without rows%s" %
          (os.path.basename(book), "".join("\n     " + p for p in problems[:10])))
# Form 3 names the object and the part as well.
for prefix in ("Таблица нагрузок", "Кабельный журнал"):
    for pdf in glob.glob(os.path.join(out, "reports", prefix + "*.pdf")):
        text = subprocess.run(["pdftotext", "-layout", "-l", "1", pdf, "-"], capture_output=True, text=True).stdout
        check(all(f in text for f in ("Цех механической обработки", "Силовое электрооборудование")),
              "the first page of %s names the object and the part" % os.path.basename(pdf))
# The load table's group titles name the structures they apply to, or none: no empty name in quotes.
check(not any(r and isinstance(r[0], str) and '""' in r[0] for r in loads),
      "no row of the load table holds an empty name \"\"")

# The scheme's A3 sheet: one page across, its title block and document code; and the pictures of first pages.
sheet_pdf = os.path.join(out, "demo.pdf")
if os.path.exists(sheet_pdf):
    import pypdf  # noqa: E402

    pages = pypdf.PdfReader(sheet_pdf).pages
    text = subprocess.run(["pdftotext", "-layout", sheet_pdf, "-"], capture_output=True, text=True).stdout
    check(len(pages) == 1 and round(float(pages[0].mediabox.width)) == 1191 and round(float(pages[0].mediabox.height)) == 842,
          "demo.pdf is one A3 page across")
    check(all(w in text for w in ("Изм.", "Листов", "24-015-ЭМ", "Схема электрическая принципиальная")),
          "demo.pdf shows the title block with the project's designation, as the reports' title blocks")
    check(all(w in text for w in ("Цех механической обработки", "ООО «Энергопроект»", "А3")),
          "demo.pdf's title block names the object, the organisation and the format")
    check(all(w in text for w in ("Разраб.", "Соколов", "Пров.", "Морозов", "Н. контр.", "Волкова", "Утв.", "Лебедев")),
          "demo.pdf's title block names the staff under their captions")
else:
    check(False, "demo.pdf, the A3 sheet")
for name in ("specification", "load-table", "sheet"):
    png = os.path.join(out, "pages", name + ".png")
    check(os.path.exists(png) and os.path.getsize(png) > 0, "the picture pages/%s.png" % name)

# The sheet's frame by the standard's form: the frame and the title block's outline drawn thick (0.5 mm), its
# rows thin.
frame = doc.blocks.get("ЛИСТ А3")
weights = {}
for e in frame or []:
    if e.dxftype() == "LWPOLYLINE":
        xs, ys = [p[0] for p in e.get_points()], [p[1] for p in e.get_points()]
        weights[(min(xs), min(ys), max(xs), max(ys))] = e.dxf.lineweight
check(weights.get((20, 5, 415, 292)) == 50 and weights.get((230, 5, 415, 60)) == 50,
      "the sheet's frame and title block outline are 0.5 mm thick")
thin_rows = [e for e in frame or [] if e.dxftype() == "LINE" and e.dxf.start.y == e.dxf.end.y == 30 and e.dxf.start.x == 230]
check(bool(thin_rows) and all(e.dxf.lineweight != 50 for e in thin_rows), "the title block's staff rows are thin")

tables = doc.modelspace().query("ACAD_TABLE")
check(len(tables) == 1, "the cable journal stands in the drawing as a table")


def table_cells(path, handle):
    """The texts of a drawing table's cells, row by row, from the DXF's own tags (one text a cell)."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    pairs = [(lines[i].strip(), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]
    start = next(k for k, p in enumerate(pairs) if p == ("0", "ACAD_TABLE") and pairs[k + 1] == ("5", handle))
    end = next(k for k in range(start + 1, len(pairs)) if pairs[k][0] == "0")
    tags = pairs[start:end]
    columns = int(next(v for c, v in tags if c == "92"))
    texts = [v for c, v in tags if c == "1"]
    return [texts[k:k + columns] for k in range(0, len(texts), columns)]


# The journal drawn in the mode that names every line's start, its lines in their numbers' order.
if tables:
    drawn = [r for r in table_cells(os.path.join(out, "demo.dxf"), tables[0].dxf.handle) if r and r[0].startswith("W")]
    check([r[0] for r in drawn] == ["W%d" % n for n in range(1, 15)] and all(r[1].strip() for r in drawn),
          "the drawn cable journal lists W1..W14 in order, each with its start: " +
          ", ".join(f"{r[0]} {r[1]}" for r in drawn))
    check(all(len(r) > 3 and r[3] == LAYING.get(re.match(r"\D*", r[2]).group(0)) for r in drawn),
          "the drawn cable journal gives every line's laying: " + "; ".join(f"{r[0]} {r[3:4]}" for r in drawn))
    # Each line's cable as the journal's workbook and the equipment list write it.
    booked = {r[0]: r[-2] for r in journal if r and isinstance(r[0], str) and re.fullmatch(r"W\d+", r[0]) and len(r) >= 4}
    check(len(drawn) == 14 and all(len(r) > 4 and r[4] == booked.get(r[0]) and r[4] in spec_cables for r in drawn),
          "the drawn cable journal writes each line's cable as the journal's workbook and the equipment list do: " +
          "; ".join(f"{r[0]} {r[4:5]}" for r in drawn))

# The labels: every line, device and receiver numbered by its prefix shows its designation; the boards show
# their calculated power and the receivers their voltage deviation.
labels = [t.text for t in doc.modelspace().query("MTEXT")]
for name in ["QF%d" % n for n in range(1, 16)] + ["W%d" % n for n in range(1, 15)] + ["M1", "M2", "M3", "M4", "EL1",
                                                                                         "ЭП1", "ЭП5", "ГРЩ"]:
    check(any(t.split()[0] == name for t in labels if t.split()), "a label shows " + name)
check(any("ГРЩ" in t and len(t.split()) > 1 for t in labels), "the main board's label shows its calculated power")
# A receiver's voltage deviation stands in a block of its own, under its designation.
deviations = [t for t in labels if t.startswith("dUs=")]
check(len(deviations) == 12 and all(t.split("=")[-1][0] in "+-" for t in deviations),
      "each of the 12 receivers' labels shows its voltage deviation in a text of its own")
# Each value with its caption and unit, as the labels' flag strings ask.
check(any(t.split()[0] == "QF1" and "Iкз" in t and "кА" in t for t in labels if t.split()),
      "the incoming breaker's label shows its short-circuit current with caption and unit")
check(any(t.split()[0] == "ГРЩ" and "Pр=" in t and "кВт" in t for t in labels if t.split()),
      "the main board's label shows Pр= … кВт")
check(all(t.rstrip().endswith("%") for t in deviations), "a receiver's voltage deviation is in %")

# No two labels overlap, nor a label a symbol (its figure and its letter code), as the picture draws them:
# DejaVu Sans (the sans-serif of the SVG and the PDF) at the size that gives the text's height to capitals.
from PIL import ImageFont  # noqa: E402

from ezdxf import bbox  # noqa: E402

FONT = ImageFont.truetype("DejaVuSans.ttf", 100)
CAP_HEIGHT = 0.72  # of the font size, as the picture sizes its fonts


def text_box(lines, x, y, height, column, first_baseline):
    """The box of text lines drawn from (x, y): column 0, 1, 2 for left, centre, right; the first baseline
    first_baseline below y, each further one 5/3 of the height below the one before."""
    size = height / CAP_HEIGHT
    width = max(FONT.getlength(l) for l in lines) / 100 * size
    left = x - width * column / 2
    top = y - first_baseline + height
    bottom = y - first_baseline - height * 5 / 3 * (len(lines) - 1) - 0.24 * size
    return (left, bottom, left + width, top)


def mtext_box(t):
    lines = t.plain_text().split("\n")
    h = t.dxf.char_height
    row, column = divmod(t.dxf.attachment_point - 1, 3)
    total = h + h * 5 / 3 * (len(lines) - 1)
    first_baseline = h if row == 0 else h - total / 2 if row == 1 else h - total
    return text_box(lines, t.dxf.insert.x, t.dxf.insert.y, h, column, first_baseline)


def attrib_box(a):
    h = a.dxf.height
    halign, valign = a.dxf.get("halign", 0), a.dxf.get("valign", 0)
    at = a.dxf.align_point if (halign or valign) and a.dxf.hasattr("align_point") else a.dxf.insert
    column = {0: 0, 1: 1, 2: 2, 4: 1}.get(halign, 0)
    first_baseline = {0: 0, 1: 0, 2: -h / 2, 3: -h}.get(valign, 0)
    return text_box([a.dxf.text], at.x, at.y, h, column, first_baseline)


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


texts = [(t.plain_text().replace("\n", " "), mtext_box(t)) for t in doc.modelspace().query("MTEXT")]
symbols = []
for ref in doc.modelspace().query("INSERT"):
    kind = summary.first(ref.get_extension_dict(), "KVE_WHAT", 2) if ref.has_extension_dict else None
    if kind == "Лист":
        continue  # the sheet's frame holds everything
    figure = bbox.extents(e for e in ref.virtual_entities() if e.dxftype() not in ("TEXT", "MTEXT", "ATTDEF"))
    boxes = [(figure.extmin.x, figure.extmin.y, figure.extmax.x, figure.extmax.y)] if figure.has_data else []
    symbols.append((ref.dxf.name, boxes + [attrib_box(a) for a in ref.attribs if a.dxf.text]))
touching = [f"{a} / {b}" for i, (a, box_a) in enumerate(texts) for b, box_b in texts[i + 1:] if overlap(box_a, box_b)]
check(len(texts) == 58 and not touching, "no two of the %d labels overlap: %s" % (len(texts), "; ".join(touching[:5])))
covering = [f"{t} / {name}" for t, box in texts for name, boxes in symbols if any(overlap(box, b) for b in boxes)]
check(len(symbols) == 32 and not covering, "no label overlaps any of the %d symbols: %s" %
      (len(symbols), "; ".join(covering[:5])))

# No line crosses a label: the scheme's connection lines and cables (lines and polylines of model space), each
# segment clipped to the label's box.


def crosses(box, p, q):
    """Whether the segment p-q runs through the box (Liang-Barsky clipping)."""
    t0, t1 = 0.0, 1.0
    dx, dy = q[0] - p[0], q[1] - p[1]
    for d, lo, hi, start in ((dx, box[0], box[2], p[0]), (dy, box[1], box[3], p[1])):
        if abs(d) < 1e-12:
            if not lo < start < hi:
                return False
            continue
        a, b = (lo - start) / d, (hi - start) / d
        t0, t1 = max(t0, min(a, b)), min(t1, max(a, b))
    return t0 < t1


segments = [(e.dxf.start, e.dxf.end) for e in doc.modelspace().query("LINE")]
for pl in doc.modelspace().query("LWPOLYLINE"):
    points = [p[:2] for p in pl.get_points()]
    segments += list(zip(points, points[1:] + (points[:1] if pl.closed else [])))
crossed = sorted({t for t, box in texts for p, q in segments if crosses(box, p, q)})
check(len(segments) > 30 and not crossed, "no line of the scheme crosses a label: %s" % "; ".join(crossed[:5]))
# Each symbol shows its letter code once: no text of a block repeats an attribute's default.
doubled = [f"{b.name} {t.plain_text()}" for b in doc.blocks for t in b.query("TEXT MTEXT")
           if t.plain_text().strip() in {a.dxf.text for a in b.query("ATTDEF")}]
check(not doubled, "no symbol writes its letter code twice: %s" % "; ".join(doubled[:5]))

sys.exit(1 if failures else 0)
