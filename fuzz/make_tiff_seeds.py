#!/usr/bin/env python3
"""Writes the seed corpus of tiff_fuzz: a GeoTIFF, a BigTIFF, an RW2, an Olympus-marked TIFF,
an MPF payload and a JPS payload, all built here."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_exif_seeds import Tiff  # noqa: E402

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "tiff_fuzz")
os.makedirs(out, exist_ok=True)


def geotiff():
    t = Tiff()
    keys = [(1024, 0, 1, 2), (1025, 0, 1, 1), (2048, 0, 1, 4326), (2049, 34737, 7, 0),
            (2057, 34736, 1, 0), (3072, 0, 1, 32633), (1026, 34735, 2, 0)]
    d = [1, 1, 0, len(keys)] + [x for k in keys for x in k]
    t.ifd([(0x0100, 3, 1, t.u16(4)), (0x830E, 12, 3, struct.pack("<3d", 0.25, 0.25, 0)),
           (0x87AF, 3, len(d), t.u16(*d)), (0x87B0, 12, 2, struct.pack("<2d", 6378137.0, 0.1)),
           (0x87B1, 2, 8, b"WGS 84|\0")])
    return bytes(t.b)


def bigtiff():
    entries = [(0x0100, 3, 1, struct.pack("<H", 640)), (0x0102, 3, 4, struct.pack("<4H", 8, 8, 8, 8)),
               (0x0153, 3, 5, struct.pack("<5H", 1, 1, 1, 1, 1)), (0x010F, 2, 6, b"Canon\0"),
               (0xABCD, 3, 1, struct.pack("<H", 7)), (0x87AF, 3, 8, struct.pack("<8H", 1, 1, 0, 1, 1024, 0, 1, 2))]
    b = bytearray(b"II\x2b\x00\x08\x00\x00\x00" + struct.pack("<Q", 16) + struct.pack("<Q", len(entries)))
    data_at = 24 + 20 * len(entries)
    extra = bytearray()
    for tag, typ, count, val in entries:
        b += struct.pack("<HHQ", tag, typ, count)
        if len(val) <= 8:
            b += val.ljust(8, b"\0")
        else:
            b += struct.pack("<Q", data_at + len(extra))
            extra += val
    return bytes(b + extra)


def rw2():
    t = Tiff()
    thumb = t.blob(b"\xff\xd8thumb\xff\xd9")
    wb = struct.pack("<5H", 2, 1, 500, 256, 400) + struct.pack("<4H", 21, 1, 2, 3)
    dist = bytes(4) + struct.pack("<h", 0x4000) + bytes(2) + struct.pack("<hh", 100, 50) + bytes(4) + b"\x21" + bytes(9)
    ifd1 = t.ifd([(0x0201, 4, 1, t.u32(thumb)), (0x0202, 4, 1, t.u32(9))])
    ifd0 = t.ifd([(0x0001, 7, 4, b"0310"), (0x000B, 3, 1, t.u16(34826)), (0x0027, 7, len(wb), wb),
                  (0x0119, 7, len(dist), dist), (0x002E, 7, 9, b"\xff\xd8thumb\xff\xd9"),
                  (0x001B, 7, 6, b"\1\0\2\0\3\0"), (0x010F, 2, 10, b"Panasonic\0")], ifd1)
    t.set_ifd0(ifd0)
    b = bytearray(t.b)
    b[2] = 0x55
    return bytes(b)


def olympus():
    t = Tiff()
    t.ifd([(0x010F, 2, 8, b"OLYMPUS\0"), (0x0112, 3, 1, t.u16(1))])
    b = bytearray(t.b)
    b[2:4] = b"RO"
    return bytes(b)


def mpf():
    e = ">"
    b = bytearray(b"MPF\0MM\0\x2a" + struct.pack(e + "I", 8) + struct.pack(e + "H", 3))
    b += struct.pack(e + "HHI", 0xB000, 7, 4) + b"0100"
    b += struct.pack(e + "HHII", 0xB001, 4, 1, 2)
    b += struct.pack(e + "HHII", 0xB002, 7, 32, 50) + struct.pack(e + "I", 0)
    b += struct.pack(e + "IIIHH", 0x20030000, 100, 0, 0, 0) + struct.pack(e + "IIIHH", 0x00010001, 10, 60, 0, 0)
    return bytes(b + bytes(20))


def jps():
    return b"_JPSJPS_" + struct.pack(">H", 4) + bytes([5, 2, 2, 1]) + b"\0\x05hello"


seeds = {"geotiff.tif": geotiff(), "bigtiff.tif": bigtiff(), "panasonic.rw2": rw2(),
         "olympus.orf": olympus(), "mpf.bin": mpf(), "jps.bin": jps()}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
