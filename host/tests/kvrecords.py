# The records of elements and of the drawing as the module writes them whole: each record kind's full code list
# with the values a new record starts with (drawingdata/ElemRecords.cpp, drawingdata/PolusRecords.cpp,
# drawingsetup/SettingsRecords.cpp, drawingsetup/InsertDefaultRecords.cpp). A fixture gives only the values it
# is about; complete(doc) writes its records whole before it is saved, so that the module finds every code it
# asks for. A record already whole keeps what it holds.
# Run on a hand-made fixture to complete it in place: /usr/bin/python3 kvrecords.py FILE.dxf...
import sys

T, NAME, P, R, I, SELF = "text", "name", "point", "real", "int", "self"


def run(first, last, kind, value=None):
    return (first, last, kind, value)


HEAD = [run(1, 4, T), run(6, 9, T)]
HEAD300 = HEAD + [run(300, 309, T)]
# Integers 60-73 with 61, 62 and 66 set to 1.
FLAGS_TO_73 = [run(60, 60, I), run(61, 62, I, 1), run(63, 65, I), run(66, 66, I, 1), run(67, 73, I)]

CHAR_WITH_INTS = HEAD + [run(39, 59, R), run(140, 149, R), run(60, 62, I)]
PHASE_POLUS = [run(1, 1, NAME), run(39, 59, R), run(140, 149, R), run(60, 62, I)]
# Protective poles and nets share one layout.
PROTECTIVE_POLUS = [run(1, 1, NAME), run(2, 4, T), run(6, 6, T), run(39, 51, R), run(60, 63, I)]

ELEMENT = {
    "KVE_WHAT": HEAD300 + [run(39, 42, R), run(60, 62, I), run(330, 335, SELF), run(340, 345, SELF)],
    "KVE_DRAW": HEAD300 + [run(10, 14, P), run(39, 55, R), run(60, 60, I, 1), run(61, 69, I), run(170, 179, I),
                           run(270, 279, I), run(330, 339, SELF)],
    "KVE_CONSTRUCTION": HEAD300 + [run(39, 59, R)] + FLAGS_TO_73,
    # 62 is 1 as the insertion of an element writes it (chosen by calculation).
    "KVE_CONDITION": HEAD300 + [run(39, 59, R), run(60, 61, I), run(62, 62, I, 1), run(63, 64, I),
                                run(65, 66, I, 1), run(67, 79, I),
                                run(140, 147, R), run(148, 149, R, -1.0), run(170, 176, I), run(177, 177, I, 10),
                                run(178, 179, I), run(330, 336, SELF)],
    "KVE_ELECTRICAL_CHAR": [run(1, 1, NAME), run(2, 4, T), run(6, 9, T), run(300, 306, T), run(39, 47, R),
                            run(48, 54, R, 1e-10), run(55, 59, R), run(140, 149, R), run(60, 62, I)],
    "KVE_CALC_SHORT_CHAR1": CHAR_WITH_INTS,
    "KVE_CALC_SHORT_CHAR2": CHAR_WITH_INTS,
}

ROOT = {
    "KV_SCHEME_PREF": [
        run(1, 1, T), run(2, 2, T, "1:1"), run(3, 3, T, "KVОбщее"), run(4, 4, T, "E"), run(6, 6, T, "-"),
        run(7, 7, T, "Общее"), run(8, 8, T, "{"), run(9, 9, T, "}"), run(300, 300, T),
        run(301, 301, T, "Элементы"), run(302, 302, T, "Маркировка"), run(303, 303, T, "СправЗаписи"),
        run(304, 304, T, "Габариты"), run(305, 305, T, "Расстояния"), run(306, 306, T, "Ярлыки"),
        run(307, 309, T), run(39, 39, R), run(40, 40, R, 400.0), run(41, 41, R, 380.0), run(42, 42, R, 220.0),
        run(43, 44, R), run(45, 45, R, 0.001), run(46, 46, R, 0.1), run(47, 59, R), run(140, 149, R),
        run(60, 66, I), run(67, 69, I, 1), run(90, 90, I), run(91, 91, I, 5), run(92, 92, I, 7),
        run(93, 93, I, 4), run(94, 95, I, 7), run(96, 96, I, 140), run(97, 99, I), run(170, 172, I),
        run(173, 173, I, 3), run(174, 176, I), run(177, 177, I, 1), run(178, 179, I), run(270, 271, I),
        run(272, 272, I, 1), run(273, 279, I)],
    "KV_CONNECTION_INFORMATION": HEAD + [run(60, 69, I), run(39, 49, R)],
}


def layout_of(name):
    """The layout of an element record of that name, None for a kind not listed here."""
    if name in ELEMENT:
        return ELEMENT[name]
    if any(name.startswith(p) for p in ("KVE_POLUSA", "KVE_POLUSB", "KVE_POLUSC")):
        return PHASE_POLUS
    if any(name.startswith(p) for p in ("KVE_POLUSP", "KVE_POLUSN", "KVE_POLUSG", "KVE_NET")):
        return PROTECTIVE_POLUS
    return None


def default(kind, value, name, self_handle):
    if kind == T:
        return value or ""
    if kind == NAME:
        return name
    if kind == P:
        return (0.0, 0.0, 0.0)
    if kind == R:
        return float(value or 0.0)
    if kind == I:
        return int(value or 0)
    return self_handle


def whole(layout, name, tags, self_handle):
    """The record's values in layout order, a given value in place of its code's first default; the codes the
    layout has not, and further values of a code, follow as given."""
    given = {}
    rest = []
    for code, value in tags:
        if code in given:
            rest.append((code, value))
        else:
            given[code] = value
    out = []
    for first, last, kind, value in layout:
        for code in range(first, last + 1):
            out.append((code, given.pop(code) if code in given else default(kind, value, name, self_handle)))
    return out + list(given.items()) + rest


def completed(doc):
    """Each element record and drawing setting of the kinds above that lacks codes, with its whole values."""
    for layout in doc.layouts:
        for e in layout:
            if not e.has_extension_dict:
                continue
            xd = e.get_extension_dict()
            # An element names what it is (KVE_WHAT 1 to 4); the labels it owns keep their own few codes.
            if "KVE_WHAT" not in xd or not any(t.value for t in xd["KVE_WHAT"].tags if 1 <= t.code <= 4):
                continue
            for name in list(xd.keys()):
                rec = xd[name]
                if rec.dxftype() == "XRECORD" and layout_of(name):
                    yield rec, whole_of(rec, layout_of(name), name, e.dxf.handle)
    for name, layout in ROOT.items():
        if name in doc.rootdict:
            yield doc.rootdict[name], whole_of(doc.rootdict[name], layout, name, None)


def whole_of(xrecord, layout, name, self_handle):
    return whole(layout, name, [(t.code, t.value) for t in xrecord.tags], self_handle)


def put(xrecord, code, value):
    """Sets the first value of the code, as the module's setters do; a code the record lacks is appended."""
    tags = [(t.code, t.value) for t in xrecord.tags]
    for i, (c, _) in enumerate(tags):
        if c == code:
            tags[i] = (code, value)
            break
    else:
        tags.append((code, value))
    xrecord.reset(tags)


# The data version the module writes into a drawing it starts (KV_UPDATE 60): a drawing without one that holds
# elements is taken for one older than any version and every upgrade step is run on it.
CURRENT_VERSION = 152


def mark_current(doc):
    """Marks the drawing as one of the module's current version, as the module marks a drawing it starts, so
    that records written in today's form are read as they are and not upgraded."""
    if "KV_UPDATE" in doc.rootdict:
        del doc.rootdict["KV_UPDATE"]
    doc.rootdict.add_xrecord("KV_UPDATE").reset([(1, ""), (2, ""), (39, 0.0), (40, 0.0), (60, CURRENT_VERSION),
                                                  (61, 0)])


def complete(doc):
    """Writes every element record and drawing setting of the kinds above whole."""
    for rec, tags in list(completed(doc)):
        rec.reset(tags)


def text_of(code, value):
    """The lines of one value as a DXF file holds it."""
    if code in range(10, 18):
        return [x for i, v in enumerate(tuple(value)[:3]) for x in ("%3d" % (code + 10 * i), repr(float(v)))]
    return ["%3d" % code, repr(value) if isinstance(value, float) else str(value)]


def complete_file(path):
    """Completes the records of a drawing saved by kvhost in its own text: nothing else of the file changes, so
    its handles and the handles kvhost gives next stay as they were."""
    import ezdxf

    wanted = {rec.dxf.handle: tags for rec, tags in completed(ezdxf.readfile(path))}
    lines = open(path, encoding="utf-8").read().split("\n")
    out, i = [], 0
    while i < len(lines) - 1:
        code, value = lines[i].strip(), lines[i + 1]
        if code == "0" and value == "XRECORD" and lines[i + 2].strip() == "5" and lines[i + 3] in wanted:
            j = i
            while not (lines[j].strip() == "100" and lines[j + 1] == "AcDbXrecord"):
                j += 2
            j += 2
            if lines[j].strip() == "280":
                j += 2
            out.extend(lines[i:j])
            for c, v in wanted[lines[i + 3]]:
                out.extend(text_of(c, v))
            while lines[j].strip() != "0":
                j += 2
            i = j
            continue
        out.extend(lines[i:i + 2])
        i += 2
    out.extend(lines[i:])
    open(path, "w", encoding="utf-8").write("\n".join(out))


if __name__ == "__main__":
    for path in sys.argv[1:]:
        complete_file(path)
