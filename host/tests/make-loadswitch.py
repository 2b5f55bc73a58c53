#!/usr/bin/python3
# Builds loadswitch.dxf from a drawing kvhost saved after inserting the load switch QS1 of series ВН-32
# (category AC-22, the first row of dialog 20002) at 10,20: the switch gets one input of a 380 V TN
# network with the phases A, B and C and no N (three supply poles), and KV_COMMUT_INFORMATION code 60
# asks the next insertion for an element to take the properties from. Run with Debian's Python (ezdxf):
# /usr/bin/python3 make-loadswitch.py SAVED.dxf
import os
import sys
import ezdxf

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.readfile(sys.argv[1])
switch = doc.modelspace().query("INSERT")[0]
xd = switch.get_extension_dict()


def record(name, tags):
    xr = xd.add_xrecord(name)
    xr.reset(tags)


record("KVE_NET11", [(2, "TN-S"), (40, 380.0), (41, 380.0), (42, 220.0), (60, 0)])
for pole in "ABC":
    name = "KVE_POLUS%s11" % pole
    record(name, [(1, name), (60, 1), (61, 0)])
info = doc.rootdict["KV_COMMUT_INFORMATION"]
info.reset([(t.code, 1 if t.code == 60 else t.value) for t in info.tags])
doc.saveas(os.path.join(here, "loadswitch.dxf"))
