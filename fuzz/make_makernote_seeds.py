#!/usr/bin/env python3
"""Writes the seed corpus of makernote_fuzz. Each seed is one flag byte (bit 0: big-endian
enclosing block), the make and the model each ended by a NUL, then the note bytes; offsets in
the note count from its first byte. Add a vendor's seeds with a function returning
{file name: seed bytes} and list it in SEEDS."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "makernote_fuzz")
os.makedirs(out, exist_ok=True)


def seed(make, model, note, be=False):
    return bytes([1 if be else 0]) + make.encode() + b"\0" + model.encode() + b"\0" + bytes(note)


def ifd(entries, be=False, header=b"", start=0):
    """A maker-note directory after `header`; entries are (tag, type, count, value bytes).
    Values longer than four bytes follow the directory; offsets count from the note start
    plus `start`."""
    e = ">" if be else "<"
    at = start + len(header) + 2 + 12 * len(entries) + 4
    d = bytearray(header) + struct.pack(e + "H", len(entries))
    extra = bytearray()
    for tag, typ, count, val in entries:
        d += struct.pack(e + "HHI", tag, typ, count)
        if len(val) <= 4:
            d += val.ljust(4, b"\0")
        else:
            d += struct.pack(e + "I", at + len(extra))
            extra += val
            if len(extra) % 2:
                extra += b"\0"
    return bytes(d + struct.pack(e + "I", 0) + extra)


def u16(be, *v): return struct.pack((">" if be else "<") + "%dH" % len(v), *v)
def i16(be, *v): return struct.pack((">" if be else "<") + "%dh" % len(v), *v)
def u32(be, *v): return struct.pack((">" if be else "<") + "%dI" % len(v), *v)
def i32(be, *v): return struct.pack((">" if be else "<") + "%di" % len(v), *v)


def canon_records(be):
    """One entry of each Canon record kind, small but shaped like the real ones."""
    w = lambda *v: u16(be, *v)
    cam_info = bytearray(1536)
    cam_info[1473:1479] = b"1.0.0\0"
    cf = u16(True, 8) + bytes([1, 1, 0, 2, 5, 0])
    cf2 = u16(be, 0, 0) + u32(be, 40, 1) + u32(be, 1, 28, 1) + u32(be, 0x101, 1, 2, 0x999, 1, 3)
    af2 = w(46, 2, 9, 9, 5472, 3648, 5472, 3648) + w(*range(9)) * 4 + w(0, 0, 5, 0, 0)
    filt = i32(be, 1, 12, 1) + u32(be, 0x101, 1) + i32(be, 2)
    ents = [
        (0x0001, 3, 10, w(20, 0, 1, 0, 2, 0, 3, 4, 5, 6)),
        (0x0002, 3, 4, w(0, 50, 36, 24)),
        (0x0004, 3, 8, w(16, 0, 160, 96, 160, 0, 0, 0)),
        (0x000D, 7, len(cam_info), bytes(cam_info)),
        (0x000F, 3, len(cf) // 2, cf),
        (0x0012, 3, 26, w(9, 9, 3072, 2048, 100, 100) + w(*range(20))),
        (0x0026, 3, len(af2) // 2, af2),
        (0x0035, 4, 4, u32(be, 16, 0xFFFFFED4 & 0xFFFFFFFF, 34, 0)),
        (0x0093, 3, 10, w(20, 0x0012, 0x3456, 0, 0, 6, 0, 0, 0, 0)),
        (0x0098, 3, 4, w(1, 2, 3, 4)),
        (0x0099, 4, len(cf2) // 4, cf2),
        (0x009A, 4, 5, u32(be, 0, 5472, 3648, 0, 0)),
        (0x00A0, 3, 14, w(28, 1, 2, 3, 4, 5, 6, 7, 0x90, 9, 10, 11, 12, 13)),
        (0x00A9, 3, 41, w(*range(41))),
        (0x00AA, 3, 6, w(12, 0, 1, 2, 3, 4)),
        (0x00E0, 3, 17, w(34, 5568, 3708, 0, 0, 84, 64, 5567, 3707, 0, 0, 0, 0, 0, 0, 0, 0)),
        (0x4001, 3, 1312, w(9, *([1024] * 1311))),
        (0x4013, 4, 5, u32(be, 20, 1, 0xFFFFFFFB, 1, 0)),
        (0x4015, 1, 8, bytes(range(8))),
        (0x4016, 4, 7, u32(be, 28, 0xFFFFFFFF, 1, 0, 0, 0, 0)),
        (0x4018, 4, 11, u32(be, 44, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)),
        (0x4020, 4, 2, u32(be, 8, 9)),
        (0x4024, 7, len(filt), filt),
        (0x4025, 4, 7, u32(be, 28, 1, 2, 0, 0, 0, 0)),
    ]
    return ifd(ents, be)


def canon():
    return {
        "canon_le": seed("Canon", "Canon EOS 5D", canon_records(False)),
        "canon_be": seed("Canon", "Canon EOS REBEL T4i", canon_records(True), be=True),
        "canon_cr3": seed("Canon", "Canon EOS R5", b"II\x2a\0\x08\0\0\0" + ifd([(0x0035, 4, 4, u32(False, 16, 60, 34, 0))], start=8)),
    }


SEEDS = [canon]

for make_seeds in SEEDS:
    for name, data in make_seeds().items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
