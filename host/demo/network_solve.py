#!/usr/bin/env python3
"""An independent solve of the demo's network from the saved drawing's records, by the network
calculation's own method: every distribution board stands for what it feeds by its equivalent impedance,
scaled phase by phase by the board's demand coefficients (the calculated against the installed power of its
receivers, each receiver's group coefficient from the shop's table), and each star of a board's feeder, or
of a receiver's cable, is solved in four wires (phases and neutral) against the voltages of the board above.
Prints each receiver's phase voltages and the lowest; imported by check.py."""
import math
import os
import sys

import ezdxf
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import summary as S  # noqa: E402

# The demand coefficients of the machine-building shop's groups (data/Base/KolvardBase.DemandK.sql, the
# mechanical-processing shop), by the group a receiver names ("KVE_CONDITION" 4).
DEMAND = {"Металлорежущие станки": 0.14, "Вентиляция": 0.65, "Нагревательные приборы": 0.8,
          "Рабочее освещение": 0.95}
OPEN = complex(7777777777, 0)
BOARD, LINE, RECEIVER = "Устройство распределения и управления", "Соединение", "Электроприемник"


class Drawing:
    def __init__(self, doc):
        self.x = {}
        for e in doc.modelspace():
            if e.has_extension_dict and "KVE_WHAT" in e.get_extension_dict():
                d = e.get_extension_dict()
                if S.first(d, "KVE_DRAW", 2):
                    self.x[e.dxf.handle] = d

    def name(self, h):
        return S.first(self.x[h], "KVE_DRAW", 2)

    def kind(self, h):
        return S.first(self.x[h], "KVE_WHAT", 2)

    def nexts(self, h):
        d = self.x[h]
        return sorted(set(S.first(d, n, 330) for n in d.keys()
                          if n.startswith("KVE_NDER") and S.first(d, n, 1) == "KVE_NEXT") & set(self.x))


def line_z(d):
    """A line's phase impedance in ohms: its resistance at its working temperature (the demo's cables are
    copper) and its reactance, per kilometre, over its length, shared by its parallel cables."""
    length = S.first(d, "KVE_CONSTRUCTION", 50, 0.0)
    n = S.first(d, "KVE_CONSTRUCTION", 66) or 1
    r = S.first(d, "KVE_LEP_ELECTRICAL_CHAR", 39, 0.0)
    t = S.first(d, "KVE_CONDITION", 50, 20.0)
    r *= 1 + 0.004 * (t - 20)
    return complex(r, S.first(d, "KVE_ELECTRICAL_CHAR", 48, 0.0)) * length / 1000 / n


class Receiver:
    def __init__(self, name, d):
        self.name = name
        self.phases = [i for i, p in enumerate("ABC") if "KVE_POLUS%s11" % p in d]
        self.neutral = "KVE_POLUSN11" in d or "KVE_POLUSP11" in d
        count = S.first(d, "KVE_CONSTRUCTION", 66) or 1
        self.s = S.first(d, "KVE_ELECTRICAL_CHAR", 39, 0.0) * count * S.first(d, "KVE_CONDITION", 52, 1.0)
        self.cos = S.first(d, "KVE_ELECTRICAL_CHAR", 42, 1.0)
        k = S.first(d, "KVE_ELECTRICAL_CHAR", 43, 100.0) / 100 if S.first(d, "KVE_CONDITION", 64, 0) else 1.0
        u = S.first(d, "KVE_NET11", 42)
        base = (3 if len(self.phases) == 3 else 1) * u * u / (self.s * 1000)
        self.z = base * k * complex(self.cos, math.sin(math.acos(self.cos)))
        self.kc = DEMAND[S.first(d, "KVE_CONDITION", 4)]
        self.p = self.s * self.cos / len(self.phases)
        self.q = self.p * math.tan(math.acos(self.cos))
        self.u = None


class Board:
    """A board with its branches: (line impedance, Board or Receiver)."""

    def __init__(self, name):
        self.name, self.branches, self.u = name, [], None

    def receivers(self):
        for _, b in self.branches:
            yield from (b.receivers() if isinstance(b, Board) else [b])

    def kc(self):
        """The active and reactive demand coefficients of each phase, with the coefficient of the whole."""
        rs = list(self.receivers())
        kp, kq, calc, inst = [], [], 0.0, 0.0
        for x in range(3):
            on = [r for r in rs if x in r.phases]
            ip, iq = sum(r.p for r in on), sum(r.q for r in on)
            # Never less than the largest receiver's share of the phase.
            cp = max(sum(r.p * r.kc for r in on), max((r.p for r in on), default=0))
            cq = max(sum(r.q * r.kc for r in on), max((r.q for r in on), default=0))
            kp.append(cp / ip if ip else 1.0)
            kq.append(cq / iq if iq else 1.0)
            calc, inst = calc + cp, inst + ip
        return kp, kq, calc / inst

    def zeq(self, x):
        """The board's equivalent impedance on phase x from the rated impedances of what it feeds."""
        y = 0
        for z, b in self.branches:
            if isinstance(b, Board):
                y += 1 / (z + b.zeq(x))
            elif x in b.phases:
                y += 1 / (z + b.z)
            else:
                y += 1 / (z + OPEN)
        return 1 / y

    def zload(self, x):
        kp, kq, k = self.kc()
        z = self.zeq(x)
        return z if k == 1.0 else complex(z.real / kp[x], z.imag / kq[x])

    def zpath(self):
        """The board's branches as paths: their lines, and through a board its own paths."""
        return 1 / sum(1 / (z + (b.zpath() if isinstance(b, Board) else 0)) for z, b in self.branches)

    def has_neutral(self):
        return any(b.has_neutral() if isinstance(b, Board) else b.neutral for _, b in self.branches)


def star(u_supply, z_chain, z_load, z_neutral_fed, z_neutral_chain):
    """One four-wire star: the supply's phase voltages, each phase's branch and load impedance, the neutral's
    impedance back to the supply and its own branch part. The load's phase voltages and the currents."""
    y = np.array([1 / (z_chain[x] + z_load[x]) for x in range(3)])
    yn = 1 / z_neutral_fed
    u0 = (y * u_supply).sum() / (y.sum() + yn)
    i = (u_supply - u0) * y
    i_n = u0 * yn
    u = u_supply - i * np.array(z_chain)
    return np.array([u[x] - (i_n * z_neutral_chain if abs(i[x]) > 1e-9 else 0) for x in range(3)]), i


def solve(path):
    dr = Drawing(ezdxf.readfile(path))
    root = [h for h in dr.x if dr.name(h) == "T1"][0]
    t = dr.x[root]
    z_trunk = complex(S.first(t, "KVE_ELECTRICAL_CHAR", 49),
                      S.first(t, "KVE_ELECTRICAL_CHAR", 48) + S.first(t, "KVE_CONDITION", 50, 0.0)) / 1000
    uph = (S.first(t, "KVE_NET21", 40) + S.first(t, "KVE_ELECTRICAL_CHAR", 59, 0.0)) / math.sqrt(3)
    emf = np.array([uph * np.exp(-2j * math.pi * k / 3) for k in range(3)])

    def build(h, board, z):
        for n in dr.nexts(h):
            k = dr.kind(n)
            if k == LINE:
                build(n, board, z + line_z(dr.x[n]))
            elif k == RECEIVER:
                board.branches.append((z, Receiver(dr.name(n), dr.x[n])))
            elif k == BOARD and board is not None:
                child = Board(dr.name(n))
                board.branches.append((z, child))
                build(n, child, 0)
            elif k == BOARD:
                top = Board(dr.name(n))
                build(n, top, 0)
                return top
            else:
                found = build(n, board, z)
                if board is None and found:
                    return found
        return None

    top = build(root, None, 0)
    # The main board at the trunk; with the neutral uncontrolled it returns through its first branch's path.
    first_z, first = top.branches[0]
    zn = first_z + (first.zpath() if isinstance(first, Board) else 0) if top.has_neutral() else OPEN
    top.u, _ = star(emf, [z_trunk] * 3, [top.zload(x) for x in range(3)], zn, 0)

    def sweep(board):
        for z, b in board.branches:
            if isinstance(b, Board):
                zn = z + b.zpath() if b.has_neutral() else OPEN
                b.u, _ = star(board.u, [z] * 3, [b.zload(x) for x in range(3)], zn, z)
                sweep(b)
            else:
                zr = [b.z if x in b.phases else OPEN for x in range(3)]
                zn = z if b.neutral and board.has_neutral() else OPEN
                b.u, _ = star(board.u, [z] * 3, zr, zn, z)
    sweep(top)
    return {r.name: {"ABC"[x]: abs(r.u[x]) for x in r.phases} for r in top.receivers()}


def lowest(voltages):
    return min(((u, r) for r, ph in voltages.items() for u in ph.values()))


if __name__ == "__main__":
    v = solve(sys.argv[1])
    for r, ph in v.items():
        print("%-4s %s" % (r, "  ".join("%s %.2f В" % p for p in ph.items())))
    u, r = lowest(v)
    print("наименьшее: %s %.2f В" % (r, u))
