#!/usr/bin/env python3
"""Dense complex nodal solve of a radial knot network, for the network benchmark.

Input (a text file): the EMF and the trunk impedance of the source, then one line per knot: its parent's
index (-1 for the root), the impedance of the branch from the parent, and the admittance of the loads at the
knot (real and imaginary parts). Output: the solve time in seconds, then the voltage of each knot.
"""
import sys
import time

import numpy as np


def main(path):
    with open(path) as f:
        er, ei, zr, zi = map(float, f.readline().split())
        knots = [line.split() for line in f if line.strip()]
    n = len(knots)
    start = time.perf_counter()
    y = np.zeros((n, n), dtype=complex)
    i = np.zeros(n, dtype=complex)
    ztrunk = complex(zr, zi)
    y[0, 0] += 1 / ztrunk
    i[0] = complex(er, ei) / ztrunk
    for k, (parent, cr, ci, lr, li) in enumerate(knots):
        y[k, k] += complex(float(lr), float(li))
        p = int(parent)
        if p >= 0:
            yb = 1 / complex(float(cr), float(ci))
            y[k, k] += yb
            y[p, p] += yb
            y[k, p] -= yb
            y[p, k] -= yb
    u = np.linalg.solve(y, i)
    elapsed = time.perf_counter() - start
    print(f"{elapsed:.9f}")
    for v in u:
        print(f"{v.real:.12g} {v.imag:.12g}")


if __name__ == "__main__":
    main(sys.argv[1])
