#!/usr/bin/python3
"""Holds a drawing kvhost saved against what its original holds.

    compare-saved.py ORIGINAL SAVED [EXPECT]

EXPECT (make-corpus.py's) lists what the original holds when ezdxf cannot read the original itself (a damaged
file); without it the original is read. Texts of files before R2007 are compared with their \\U+ escapes
decoded, as they stand for the characters.
"""
import pathlib
import re
import sys

import ezdxf


def decode_dxf_unicode(s):
    """\\U+XXXX escapes replaced by their characters."""
    return re.sub(r"\\[Uu]\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), s)


def holdings(doc, decode):
    name = (lambda s: decode_dxf_unicode(s)) if decode else (lambda s: s)
    lines = set()
    for layout in doc.layouts:
        kinds = {}
        for e in layout:
            kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
        lines |= {f"entity {name(layout.name)} {k} {n}" for k, n in kinds.items()}
    for block in doc.blocks:
        if block.is_any_layout:
            continue
        lines.add(f"block {name(block.name)}")
        kinds = {}
        for e in block:
            kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
        lines |= {f"entity {name(block.name)} {k} {n}" for k, n in kinds.items()}
    lines |= {f"layer {name(layer.dxf.name)}" for layer in doc.layers}
    return lines


def main():
    original, saved = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    expect = pathlib.Path(sys.argv[3]) if len(sys.argv) > 3 else None
    try:
        doc = ezdxf.readfile(str(saved))
    except Exception as e:  # noqa: BLE001 - any refusal is the finding
        print(f"FAIL: {original.name}: ezdxf does not read the save: {type(e).__name__}: {e}")
        return 1
    if expect and expect.exists():
        want = {l for l in expect.read_text(encoding="utf-8").splitlines() if l}
    else:
        want = holdings(ezdxf.readfile(str(original)), False)
    # Before R2007 an escape stands for its character (a save is UTF-8, without escapes); later files hold their
    # text as written.
    head = original.read_bytes()[:4096]
    at = head.find(b"$ACADVER")
    version = re.search(rb"AC\d{4}", head[at:at + 40]) if at >= 0 else None
    if not version or version.group(0).decode() < "AC1021":
        want = {decode_dxf_unicode(l) for l in want}
    have = holdings(doc, False)
    missing = sorted(want - have)
    failed = 0
    if missing:
        print(f"FAIL: {original.name}: the save lacks:")
        for line in missing:
            kind = line.rsplit(" ", 1)[0] + " "
            got = [h for h in have if h.startswith(kind)]
            print(f"    {line}" + (f"  (has {got[0].rsplit(' ', 1)[1]})" if got else ""))
        failed = 1
    auditor = doc.audit()
    if auditor.errors or auditor.fixes:
        print(f"FAIL: {original.name}: the audit mends the save:")
        for e in list(auditor.errors) + list(auditor.fixes):
            print(f"    {e.code} {e.message}")
        failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
