#!/usr/bin/env python3
"""Three-phase fault currents of a radial network by a sparse complex nodal solve, for the short-circuit
benchmark.

Input (a text file): the phase EMF, then one line per node: its parent's index (-1 for the node behind the
source impedance), the impedance of the branch from the parent (from the ideal source for the first node);
a parent comes before its children.
Output: the solve time in seconds, then the fault current at each node: the phase EMF over the node's own
entry of the inverted admittance matrix (its Thevenin impedance). The matrix is factorised once (scipy's
sparse LU) with the nodes eliminated children first, so that the factors keep the network's own pattern, and
the diagonal of the inverse is taken from the factors by the Takahashi recurrence, from the source down.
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
    parent = np.array([int(p) for p, _, _ in nodes])
    yb = 1 / np.array([complex(float(r), float(x)) for _, r, x in nodes])
    # Node k becomes n-1-k: children before their parents, which keeps the factors free of fill-in.
    new = n - 1 - np.arange(n)
    has = parent >= 0
    rows = np.concatenate([new, new[parent[has]], new[has], new[parent[has]]])
    cols = np.concatenate([new, new[parent[has]], new[parent[has]], new[has]])
    vals = np.concatenate([yb, yb[has], -yb[has], -yb[has]])
    y = sp.csc_matrix((vals, (rows, cols)), shape=(n, n), dtype=complex)
    lu = spla.splu(y, permc_spec="NATURAL", diag_pivot_thresh=0, options={"SymmetricMode": True})
    if not (np.array_equal(lu.perm_r, np.arange(n)) and np.array_equal(lu.perm_c, np.arange(n))):
        raise SystemExit("the factorisation reordered the nodes")
    low, up = lu.L.tocoo(), lu.U.tocoo()
    below = low.row != low.col
    lval = np.zeros(n, dtype=complex)  # L[q, i] of node i and its parent q
    lval[low.col[below]] = low.data[below]
    diag = np.zeros(n, dtype=complex)
    on = up.row == up.col
    diag[up.row[on]] = up.data[on]
    uval = np.zeros(n, dtype=complex)  # U[i, q]
    uval[up.row[~on]] = up.data[~on]
    # Z[i, i] = 1 / U[i, i] + U[i, q] / U[i, i] * L[q, i] * Z[q, q], the parents first.
    zdiag = np.zeros(n, dtype=complex)
    inv = 1 / diag
    factor = uval * inv * lval
    for k in range(n):
        i = new[k]
        zdiag[i] = inv[i] + (factor[i] * zdiag[new[parent[k]]] if parent[k] >= 0 else 0)
    current = emf / np.abs(zdiag[new])
    elapsed = time.perf_counter() - start
    print(f"{elapsed:.9f}")
    for i in current:
        print(f"{i:.12g}")


if __name__ == "__main__":
    main(sys.argv[1])
