#!/usr/bin/python3
# Builds netinsert.dxf from netcables.dxf (ИП1 → QF1 → W1 → ЩР1 → М1, М2, К1 and W3 → ТС1): the receiver М1
# (EC, drawn from 140,40) loses its links with the board ЩР1 (DE, drawn up to 110,10), so that a cable drawn
# from the board's end to the receiver's start feeds it. Every handle of netcables.dxf stays.
# Run with Debian's Python (ezdxf): /usr/bin/python3 make-netinsert.py
import os
import ezdxf
import kvrecords

here = os.path.dirname(os.path.abspath(__file__))
doc = ezdxf.readfile(os.path.join(here, "netcables.dxf"))
for own, other in (("DE", "EC"), ("EC", "DE")):
    x = doc.entitydb[own].get_extension_dict()
    for name in list(x.keys()):
        if name.startswith("KVE_NDER") and name.endswith("_" + other):
            x.discard(name)
kvrecords.complete(doc)
doc.saveas(os.path.join(here, "netinsert.dxf"))
