#!/usr/bin/env python3
"""Writes the seed corpus of canon_vrd_fuzz: a VRD file with an edit block (version-1 record,
stamp tool, version-2 record) and an embedded DR4 block, and a DR4 file with every record kind
and value type."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "canon_vrd_fuzz")
os.makedirs(out, exist_ok=True)
SIG = b"CANON OPTIONAL DATA\0"


def dr4(entries, model=0x80000250):
    """entries: (tag id, type code, data, flag, flag2)."""
    head = bytearray(b"IIII\x04\x00\x04\x00" + bytes(4) + struct.pack("<I", model) + bytes(12) +
                     struct.pack("<I", len(entries)) + bytes(4))
    data_at = 36 + 28 * len(entries)
    body = bytearray()
    for tag, typ, data, flag, flag2 in entries:
        head += struct.pack("<7I", tag, typ, flag, flag2, 0, data_at + len(body), len(data))
        body += data
    return bytes(head + body)


def recipe():
    f = lambda *v: struct.pack("<%dd" % len(v), *v)
    u = lambda *v: struct.pack("<%dI" % len(v), *v)
    curve = u(1, 0, 0, 0, 255, 0, 255, 3, 0, 0, 128, 140, 255, 255) + bytes(600)
    gamma = bytes(16) + f(1, 2, 3, 4, 5, 6, 7, 8, 9) + bytes(8) + f(4.6875, 100, 50, 0, 255)
    crop = u(1, 6000, 4000, 10, 20, 300, 200, 0) + f(1.5) + u(6000, 4000)
    return dr4([(0x10100, 9, u(0xFFFFFFFF), 0, 0), (0x10021, 2, b"Std\0\0", 0, 0),
                (0x20125, 1, u(0, 1024, 1000, 1000, 1500), 0, 0), (0x20400, 1, curve, 0, 1),
                (0x20A00, 13, gamma, 0, 0), (0xF0100, 9, crop, 0, 0), (0xF0510, 1, u(0, 0, 2), 0, 0),
                (0x20500, 1, u(1), 1, 0), (0x20701, 9, u(3), 0, 0), (0x20910, 13, f(10, -5.5, 0), 0, 0),
                (0x20304, 13, f(3), 0, 0), (0x10003, 13, f(1.5), 0, 0), (0x20301, 1, u(0x81), 0, 0)])


def vrd(dr4_bytes):
    v1 = bytearray(626)
    struct.pack_into(">H", v1, 2, 356)
    struct.pack_into(">H", v1, 294, 3)
    struct.pack_into(">6H", v1, 296, 0, 0, 128, 140, 255, 255)
    struct.pack_into(">f", v1, 610, 1.5)
    v2 = bytearray(170)
    struct.pack_into(">h", v2, 4, 5)
    inner = bytes(v1) + struct.pack(">I", 4) + b"\x02\0\0\0" + bytes(v2)
    edit = struct.pack(">I", len(inner)) + inner
    dr4_block = struct.pack(">I", len(dr4_bytes)) + dr4_bytes
    body = (struct.pack(">II", 0xFFFF00F4, len(edit)) + edit +
            struct.pack(">II", 0xFFFF00F7, len(dr4_block)) + dr4_block)
    trailer = (SIG + struct.pack(">I", len(body))).ljust(64, b"\0")
    return SIG + bytes(8) + body + trailer


r = recipe()
for name, data in {"recipe.dr4": r, "edit_and_dr4.vrd": vrd(r)}.items():
    with open(os.path.join(out, name), "wb") as fh:
        fh.write(data)
