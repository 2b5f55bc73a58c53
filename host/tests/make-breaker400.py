#!/usr/bin/python3
# Builds breaker400.dxf from loadswitch.dxf: the same load switch QS1 (three supply poles, and the next
# insertion takes its properties), its network raised to 400/230 V. Run with Debian's Python (ezdxf):
# /usr/bin/python3 make-breaker400.py
import os
import ezdxf

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.readfile(os.path.join(here, "loadswitch.dxf"))
xd = doc.modelspace().query("INSERT")[0].get_extension_dict()
xd["KVE_NET11"].reset([(2, "TN-S"), (40, 400.0), (41, 400.0), (42, 230.0), (60, 0)])
doc.saveas(os.path.join(here, "breaker400.dxf"))
