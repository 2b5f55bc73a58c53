"""Reads a DXF file with ezdxf and saves it again; prints the two times in seconds and the process's peak (MB),
as the other read-and-save programs of dxf_bench do."""
import resource
import sys
import time

import ezdxf

start = time.perf_counter()
doc = ezdxf.readfile(sys.argv[1])
read = time.perf_counter()
doc.saveas(sys.argv[2])
saved = time.perf_counter()
peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
print(f"{read - start:.6f} {saved - read:.6f} {peak:.1f}", flush=True)
