"""Reads a DXF file with ezdxf and saves it again; prints the two times in seconds."""
import sys
import time

import ezdxf

start = time.perf_counter()
doc = ezdxf.readfile(sys.argv[1])
read = time.perf_counter()
doc.saveas(sys.argv[2])
saved = time.perf_counter()
print(f"{read - start:.3f} {saved - read:.3f}")
