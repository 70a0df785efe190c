#!/usr/bin/env python3
"""Seeds of font_fuzz: one small file per reader, prefixed by the byte that picks the reader."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "font_fuzz")
os.makedirs(out, exist_ok=True)


def name_table(records, lang_tags=()):
    recs, storage = b"", b""
    for platform, lang, nid, text in records:
        recs += struct.pack(">6H", platform, 0, lang, nid, len(text), len(storage))
        storage += text
    tags = b""
    if lang_tags:
        tags = struct.pack(">H", len(lang_tags))
        for t in lang_tags:
            u = t.encode("utf-16-be")
            tags += struct.pack(">2H", len(u), len(storage))
            storage += u
    return struct.pack(">3H", 1 if lang_tags else 0, len(records), 6 + len(recs) + len(tags)) + recs + tags + storage


def sfnt(table, base=0):
    return b"\0\1\0\0" + struct.pack(">H", 1) + b"\0" * 6 + b"name" + struct.pack(">3I", 0, base + 28, len(table)) + table


names = name_table([(1, 0, 1, b"Fam"), (3, 0x409, 4, "Full".encode("utf-16-be")), (3, 0x8000, 2, "B".encode("utf-16-be"))], ["de-CH"])
font = sfnt(names)
ttc = b"ttcf" + struct.pack(">3I", 0x10000, 2, 20) + struct.pack(">I", 20) + sfnt(names, 20)
res = struct.pack(">I", len(font)) + font
refs = struct.pack(">HHB", 128, 0xFFFF, 0) + (0).to_bytes(3, "big") + b"\0" * 4
tlist = struct.pack(">H", 0) + b"sfnt" + struct.pack(">HH", 0, 10)
fmap = b"\0" * 24 + struct.pack(">HH", 28, 28 + len(tlist) + len(refs)) + tlist + refs
dfont = struct.pack(">4I", 256, 256 + len(res), len(res), len(fmap)) + b"\0" * 240 + res + fmap
woff = b"wOFFOTTO" + b"\0" * 12 + struct.pack(">HH", 1, 0) + b"\0" * 20
afm = b"StartFontMetrics 4.1\nComment x\nComment Creation Date: today\nFontName A\nCapHeight 718.0\nNotice (N)\n"
pfa = b"%!PS-AdobeFont-1.0: A 1\n%%Title: T\n% c\n/FontName /A def\n/Notice (a \\(b\\)) def\n/FullName(A B)readonly def\n\x80"
seg = lambda t, b: bytes([0x80, t]) + struct.pack("<I", len(b)) + b
pfb = seg(1, pfa[:40]) + seg(2, b"\1\2") + seg(1, pfa[40:]) + seg(3, b"")
pfm = bytearray(117)
pfm[1] = 1
pfm[6:13] = b"(c) Foo"
pfm[105:109] = struct.pack("<I", 117)
pfm += b"Times\0Times-Roman\0"
pfm[2:6] = struct.pack("<I", len(pfm))
palm = bytearray(96)
palm[0:4] = b"Book"
palm[36:48] = struct.pack(">3I", 1000000000, 3000000000, 0)
palm[60:68] = b"BOOKMOBI"
palm[76:82] = struct.pack(">HI", 1, 96)
rec = bytearray(16 + 232)
rec[0:2] = struct.pack(">H", 2)
rec[4:8] = struct.pack(">I", 1500)
rec[16:32] = b"MOBI" + struct.pack(">3I", 232, 2, 65001)
rec[128:132] = struct.pack(">I", 0x40)
exth = struct.pack(">2I", 100, 11) + b"Ann" + struct.pack(">3I", 204, 12, 201)
exth = b"EXTH" + struct.pack(">2I", 12 + len(exth), 2) + exth
rec[84:92] = struct.pack(">2I", len(rec) + len(exth), 5)
palm += rec + exth + b"Title"

seeds = {"sfnt": (0, font), "ttc": (0, ttc), "dfont": (0, dfont), "woff": (0, woff), "afm": (1, afm),
         "pfa": (2, pfa), "pfb": (3, pfb), "pfm": (4, bytes(pfm)), "mobi": (5, bytes(palm))}
for name, (pick, body) in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([pick]) + body)
