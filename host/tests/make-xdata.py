#!/usr/bin/python3
# Builds xdata.dxf: a drawing whose every kind of holder carries extended data of two applications (one with a
# Cyrillic name): lines, an arc, a polyline with bulges, a Cyrillic text, a block with an attribute (its block
# record and its BLOCK and ENDBLK groups too), a block reference with its attribute, a layer, a dictionary and
# an extension record. Run with Debian's Python (ezdxf): /usr/bin/python3 make-xdata.py
import os
import ezdxf

doc = ezdxf.new("R2013")
doc.header["$INSUNITS"] = 4
doc.appids.new("KVTEST")
doc.appids.new("ДРУГОЕ")


def mark(e, text):
    e.set_xdata("KVTEST", [(1000, text), (1040, 2.5), (1070, 7), (1071, 123456), (1010, (1, 2, 3)),
                           (1002, "{"), (1000, "вложено"), (1002, "}")])
    e.set_xdata("ДРУГОЕ", [(1000, "второе " + text)])


msp = doc.modelspace()
mark(msp.add_line((0, 0), (10, 0)), "линия")
mark(msp.add_arc((5, 5), 3, 10, 170), "дуга")
mark(msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (5, 0, 0, 0, -1), (5, 5)], format="xyseb"), "полилиния")
mark(msp.add_text("Текст на кириллице", dxfattribs={"height": 3}).set_placement((0, 40)), "текст")
mark(doc.layers.add("Слой-1", color=3), "слой")
block = doc.blocks.new("Блок-1")
mark(block.add_line((0, 0), (5, 0)), "в блоке")
block.add_attdef("ТЕГ", (1, 1), dxfattribs={"height": 2.0})
mark(block.block_record, "запись блока")
mark(block.block, "начало блока")
mark(block.endblk, "конец блока")
ref = msp.add_blockref("Блок-1", (40, 0))
ref.add_auto_attribs({"ТЕГ": "значение"})
mark(ref, "вставка")
mark(ref.attribs[0], "атрибут")
line = msp.add_line((0, 5), (10, 5))
xr = line.new_extension_dict().add_xrecord("KV_ДАННЫЕ")
xr.reset([(1, "запись"), (40, 1.5), (70, 3)])
mark(xr, "расширенная запись")
mark(doc.rootdict.add_new_dict("KV_СЛОВАРЬ"), "словарь")
doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), "xdata.dxf"))
