#!/usr/bin/env python3
"""The demo's summary, read from the saved drawing: each board's design current and the three-phase
short-circuit current at its busbars, the lowest voltage at a receiver with its deviation, each receiver's
design current with the phases it takes, and the cable chosen for each feeder. With --json the figures are
printed as one JSON object instead."""
import json
import math
import sys

import ezdxf


def values(xdict, record, code):
    if record not in xdict:
        return []
    return [g.value for g in xdict[record].tags if g.code == code]


def first(xdict, record, code, default=None):
    found = values(xdict, record, code)
    return found[0] if found else default


def elements(doc):
    for e in doc.modelspace():
        if e.has_extension_dict and "KVE_WHAT" in e.get_extension_dict():
            yield e.get_extension_dict()


def pole_voltages(x):
    """The phase voltages at the element's first input, in volts, with the nominal phase voltage."""
    nominal = first(x, "KVE_NET11", 42, 0.0)
    found = []
    for pole in "ABC":
        rec = "KVE_POLUS%s11" % pole
        if rec in x:
            re, im = first(x, rec, 40, 0.0), first(x, rec, 41, 0.0)
            if re or im:
                found.append(math.hypot(re, im))
    return found, nominal


def summary(path):
    doc = ezdxf.readfile(path)
    boards, feeders, receivers, lowest = [], [], [], None
    for x in elements(doc):
        kind = first(x, "KVE_WHAT", 2, "")
        name = first(x, "KVE_DRAW", 2, "")
        if kind == "Устройство распределения и управления":
            boards.append({"board": name,
                           "design_current_A": first(x, "KVE_CALC_ELECTRICAL_CHAR", 59, 0.0),
                           "design_power_kVA": first(x, "KVE_CALC_ELECTRICAL_CHAR", 142, 0.0),
                           "busbar_short_circuit_A": first(x, "KVE_CALC_SHORT_CHAR1", 47, 0.0)})
        elif kind == "Соединение":
            feeders.append({"cable": name, "mark": first(x, "KVE_WHAT", 303, ""),
                            "design_current_A": first(x, "KVE_CALC_ELECTRICAL_CHAR", 59, 0.0)})
        elif kind == "Электроприемник":
            receivers.append({"receiver": name, "design_current_A": first(x, "KVE_CALC_ELECTRICAL_CHAR", 59, 0.0),
                              "phases": "".join(p for p in "ABC" if "KVE_POLUS%s11" % p in x)})
            found, nominal = pole_voltages(x)
            if found and nominal:
                u = min(found)
                if lowest is None or u < lowest["voltage_V"]:
                    lowest = {"receiver": name, "voltage_V": u, "nominal_V": nominal,
                              "deviation_percent": (u - nominal) / nominal * 100}
    return {"boards": boards, "cables": feeders, "receivers": receivers, "lowest_voltage": lowest}


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    result = summary(args[0])
    if "--json" in sys.argv:
        print(json.dumps(result, ensure_ascii=False, indent=1))
        return
    print("Сводка по чертежу %s:" % args[0])
    for b in result["boards"]:
        print("  %-4s расчётный ток %7.1f А, ток трёхфазного КЗ на шинах %8.0f А" %
              (b["board"], b["design_current_A"], b["busbar_short_circuit_A"]))
    low = result["lowest_voltage"]
    if low:
        print("  наименьшее напряжение у электроприёмника %s: %.1f В, отклонение %+.2f %% от %.0f В" %
              (low["receiver"], low["voltage_V"], low["deviation_percent"], low["nominal_V"]))
    for r in result["receivers"]:
        print("  %-4s фазы %-3s расчётный ток %6.1f А" % (r["receiver"], r["phases"], r["design_current_A"]))
    for c in result["cables"]:
        print("  %-4s %-16s расчётный ток %6.1f А" % (c["cable"], c["mark"], c["design_current_A"]))


if __name__ == "__main__":
    main()
