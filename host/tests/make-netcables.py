#!/usr/bin/python3
# Builds netcables.dxf, the sample scheme of loads-a.dxf (ИП1 → QF1 → W1 → ЩР1 → М1, М2, and W3 → ТС1) whose
# cable W1 is a catalogue cable: the records of the ВВГ 5х2,5 cable W1 of cables.dxf (chosen by calculation,
# 12.5 m) with the cable class "Кабельное изделие" (KVE_WHAT 4), keeping loads-a.dxf's poles, nets and links
# of W1. Every handle stays as in loads-a.dxf. Run with Debian's Python (ezdxf):
#   /usr/bin/python3 make-netcables.py
import os
import ezdxf

here = os.path.dirname(os.path.abspath(__file__))
cables = ezdxf.readfile(os.path.join(here, "cables.dxf"))
scheme = ezdxf.readfile(os.path.join(here, "loads-a.dxf"))
cable = cables.entitydb["7E"]
w1 = scheme.entitydb["D0"]
own = w1.get_extension_dict()
for name in cable.get_extension_dict().keys():
    if name.startswith(("KVE_POLUS", "KVE_NET", "KVE_NDER")):
        continue
    tags = [(t.code, "D0" if 330 <= t.code <= 369 and t.value == "7E" else t.value)
            for t in cable.get_extension_dict()[name].tags]
    if name == "KVE_WHAT":
        tags = [(c, "Кабельное изделие" if c == 4 else v) for c, v in tags]
    if name in own:
        own.discard(name)
    own.add_xrecord(name).reset(tags)
scheme.saveas(os.path.join(here, "netcables.dxf"))
