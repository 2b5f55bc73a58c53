#!/usr/bin/env python3
"""Three-phase fault currents of a radial network by a sparse complex nodal solve, for the short-circuit
benchmark.

Input (a text file): the phase EMF, then one line per node: its parent's index (-1 for the node behind the
source impedance), the impedance of the branch from the parent (from the ideal source for the first node).
Output: the solve time in seconds, then the fault current at each node: the phase EMF over the node's own
entry of the inverted admittance matrix (its Thevenin impedance), the matrix factorised once and the
diagonal of its inverse solved for in blocks of unit columns.
"""
import sys
import time

import numpy as np
import scipy.sparse as sp
import scipy.sparse.linalg as spla



def main(path):
    with open(path) as f:
        emf = float(f.readline())
        nodes = [line.split() for line in f if line.strip()]
    n = len(nodes)
    start = time.perf_counter()
    rows, cols, vals = [], [], []
    for k, (parent, r, x) in enumerate(nodes):
        yb = 1 / complex(float(r), float(x))
        rows.append(k), cols.append(k), vals.append(yb)
        p = int(parent)
        if p >= 0:
            rows += [p, k, p]
            cols += [p, p, k]
            vals += [yb, -yb, -yb]
    y = sp.csc_matrix((np.array(vals), (np.array(rows), np.array(cols))), shape=(n, n), dtype=complex)
    lu = spla.splu(y)
    # Unit columns in blocks of about 64 MB.
    block = max(32, min(512, 4000000 // n))
    diag = np.empty(n, dtype=complex)
    for first in range(0, n, block):
        last = min(n, first + block)
        unit = np.zeros((n, last - first), dtype=complex)
        unit[np.arange(first, last), np.arange(last - first)] = 1
        diag[first:last] = lu.solve(unit)[np.arange(first, last), np.arange(last - first)]
    current = emf / np.abs(diag)
    elapsed = time.perf_counter() - start
    print(f"{elapsed:.9f}")
    for i in current:
        print(f"{i:.12g}")


if __name__ == "__main__":
    main(sys.argv[1])
