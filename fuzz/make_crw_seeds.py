#!/usr/bin/env python3
"""Writes the seed corpus of crw_fuzz: small hand-built CIFF heaps of both byte orders with
every record kind, nested blocks, in-entry values and an XMP packet after the records."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "crw_fuzz")
os.makedirs(out, exist_ok=True)


def block(entries, e, lead=b""):
    """entries: (tag word, value bytes); bit 14 puts the 8-byte value in the entry."""
    b = bytearray(lead)
    at = []
    for tag, val in entries:
        at.append(len(b))
        if not tag & 0x4000:
            b += val
    d = len(b)
    b += struct.pack(e + "H", len(entries))
    for (tag, val), off in zip(entries, at):
        b += struct.pack(e + "H", tag)
        b += val.ljust(8, b"\0")[:8] if tag & 0x4000 else struct.pack(e + "II", len(val), off)
    return bytes(b + struct.pack(e + "I", d))


def heap(entries, be, lead=b""):
    e = ">" if be else "<"
    return (b"MM" if be else b"II") + struct.pack(e + "I", 14) + b"HEAPCCDR" + block(entries, e, lead)


def camera(be):
    e = ">" if be else "<"
    w = lambda *v: struct.pack(e + "%dh" % len(v), *v)
    l = lambda *v: struct.pack(e + "%dI" % len(v), *v)
    f = lambda *v: struct.pack(e + "%df" % len(v), *v)
    image = block([(0x1810, l(640, 480) + f(1.0) + l(0, 8, 24, 1)), (0x1803, l(0x10000) + f(2.0)),
                   (0x180E, l(951782400, 19800, 0)), (0x1813, f(2.25, 0.0)), (0x1814, f(9.375)),
                   (0x1818, f(0.0, 4.875, 4.5)), (0x1835, l(1, 0, 2048, 512))], e)
    settings = block([(0x102D, w(46, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 52)),
                      (0x102A, w(0, 0, 160, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)),
                      (0x1029, w(2, 50, 900, 600)), (0x1031, w(*range(13))),
                      (0x1038, w(9, 9, 3000, 2000, 300, 200, 10, 10, *range(18), 5)),
                      (0x1093, w(0, 0, 1, -1, 2)), (0x10A9, w(*range(40))), (0x10B5, w(3, 0, 640, 480))], e)
    files = block([(0x0805, b"description\0"), (0x0816, b"CRW_0001.CRW\0")], e)
    xmp = (b"<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'/>"
           b"<?xpacket end='w'?>")
    return heap([(0x8000, xmp), (0x080A, b"Canon\0Canon EOS D60\0"), (0x0810, b"Owner\0"),
                 (0x300A, image), (0x3002, settings), (0x2804, files),
                 (0x4000 | 0x180B, l(1234567, 0)), (0x1817, l(1001234)), (0x1834, l(0x80000168)),
                 (0x183B, l(0x90000000)), (0x100A, w(0)), (0x10B4, w(1)), (0x0000, b"abc\0"),
                 (0x2008, b"\xff\xd8\xff\xd9")], be, b"\0" * 16)


def fan_out():
    """Entries that all span their own block, then an owner name."""
    e = "<"
    n = 21
    body = bytearray(struct.pack(e + "H", n))
    size = 2 + 10 * n + 4
    for _ in range(20):
        body += struct.pack(e + "HII", 0x300A, size, 0)
    body += struct.pack(e + "H", 0x4000 | 0x0810) + b"Owner\0\0\0"
    body += struct.pack(e + "I", 0)
    return b"II" + struct.pack(e + "I", 14) + b"HEAPCCDR" + bytes(body)


seeds = {"camera_le.crw": camera(False), "camera_be.crw": camera(True), "fan_out.crw": fan_out(),
         "empty.crw": b"II\x0e\0\0\0HEAPCCDR"}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as fh:
        fh.write(data)
