#!/usr/bin/env python3
"""Three-phase fault currents of a radial network by a dense complex nodal solve, for the short-circuit
benchmark.

Input (a text file): the phase EMF, then one line per node: its parent's index (-1 for the node behind the
source impedance), the impedance of the branch from the parent (from the ideal source for the first node).
Output: the solve time in seconds, then the fault current at each node: the phase EMF over the node's own
entry of the inverted admittance matrix (its Thevenin impedance).
"""
import sys
import time

import numpy as np


def main(path):
    with open(path) as f:
        emf = float(f.readline())
        nodes = [line.split() for line in f if line.strip()]
    n = len(nodes)
    start = time.perf_counter()
    y = np.zeros((n, n), dtype=complex)
    for k, (parent, r, x) in enumerate(nodes):
        yb = 1 / complex(float(r), float(x))
        y[k, k] += yb
        p = int(parent)
        if p >= 0:
            y[p, p] += yb
            y[k, p] -= yb
            y[p, k] -= yb
    z = np.linalg.inv(y)
    current = emf / np.abs(np.diag(z))
    elapsed = time.perf_counter() - start
    print(f"{elapsed:.9f}")
    for i in current:
        print(f"{i:.12g}")


if __name__ == "__main__":
    main(sys.argv[1])
