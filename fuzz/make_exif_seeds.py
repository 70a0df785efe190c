#!/usr/bin/env python3
"""Writes the seed corpus of exif_fuzz: small hand-built TIFF/EXIF blocks, IPTC records and
ICC profiles that reach every branch family of the readers."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "exif_fuzz")
os.makedirs(out, exist_ok=True)


class Tiff:
    def __init__(self, be=False, mark=b""):
        self.e = ">" if be else "<"
        self.b = bytearray((b"MM\x00\x2a" if be else b"II\x2a\x00") + struct.pack(self.e + "I", 8 + len(mark)) + mark)

    def blob(self, data):
        off = len(self.b)
        self.b += data
        return off

    def ifd(self, entries, nxt=0):
        off = len(self.b)
        data_at = off + 2 + 12 * len(entries) + 4
        d = bytearray(struct.pack(self.e + "H", len(entries)))
        extra = bytearray()
        for tag, typ, count, val in entries:
            d += struct.pack(self.e + "HHI", tag, typ, count)
            if len(val) <= 4:
                d += val.ljust(4, b"\0")
            else:
                d += struct.pack(self.e + "I", data_at + len(extra))
                extra += val
                if len(extra) % 2:
                    extra += b"\0"
        d += struct.pack(self.e + "I", nxt)
        self.b += d + extra
        return off

    def set_ifd0(self, off):
        self.b[4:8] = struct.pack(self.e + "I", off)

    def u16(self, *v): return struct.pack(self.e + "%dH" % len(v), *v)
    def u32(self, *v): return struct.pack(self.e + "%dI" % len(v), *v)
    def rat(self, *v): return b"".join(struct.pack(self.e + "II", n, d) for n, d in v)


def iptc():
    def ds(r, n, data): return bytes([0x1C, r, n]) + struct.pack(">H", len(data)) + data
    return ds(1, 90, b"\x1b%G") + ds(2, 0, b"\0\4") + ds(2, 25, b"one") + ds(2, 25, b"two") + \
        ds(2, 120, "caf\u00e9".encode()) + ds(2, 209, b"\0\1\0\0") + ds(2, 216, b"\0\0\0\2")


def icc():
    table = [(b"desc", b"desc" + b"\0" * 4 + struct.pack(">I", 5) + b"test\0"),
             (b"wtpt", b"XYZ \0\0\0\0" + struct.pack(">iii", 63190, 65536, 54061)),
             (b"rTRC", b"curv\0\0\0\0" + struct.pack(">IH", 1, 0x233)),
             (b"meas", b"meas\0\0\0\0" + struct.pack(">7I", 1, 0, 0, 0, 1, 0, 1)),
             (b"view", b"view\0\0\0\0" + struct.pack(">7I", 0, 0, 0, 0, 0, 0, 1)),
             (b"dmnd", b"mluc\0\0\0\0" + struct.pack(">IIHHII", 1, 12, 0x656E, 0x5553, 4, 28) + "Ab".encode("utf-16-be")),
             (b"cprt", b"text\0\0\0\0me\0")]
    h = bytearray(128)
    h[4:8] = b"lcms"; h[8:10] = b"\x04\x30"; h[12:16] = b"mntr"; h[16:20] = b"RGB "; h[20:24] = b"XYZ "
    h[36:40] = b"acsp"; h[40:44] = b"APPL"
    b = h + struct.pack(">I", len(table))
    at = 132 + 12 * len(table)
    recs = bytearray()
    for sig, data in table:
        b += sig + struct.pack(">II", at + len(recs), len(data))
        recs += data
    return bytes(b + recs)


def camera(be):
    t = Tiff(be)
    thumb = t.blob(b"\xff\xd8thumb\xff\xd9")
    interop = t.ifd([(1, 2, 4, b"R98\0")])
    gps = t.ifd([(1, 2, 2, b"N\0"), (2, 5, 3, t.rat((35, 1), (0, 0), (5, 1))), (6, 5, 1, t.rat((0, 0))),
                 (7, 5, 3, t.rat((1, 1), (0, 0), (3, 1)))])
    note = b"Nikon\0\x02\x10\0\0" + b"MM\0\x2a\0\0\0\x08" + b"\0" * 8
    exif = t.ifd([(0x829A, 5, 1, t.rat((1, 250))), (0x829D, 5, 1, t.rat((28, 10))),
                  (0x9000, 7, 4, b"0230"), (0x9101, 7, 4, b"\1\2\3\0"), (0x9209, 3, 1, t.u16(0x19)),
                  (0x920A, 5, 1, t.rat((50, 1))), (0x927C, 7, len(note), note),
                  (0xA005, 4, 1, t.u32(interop)), (0x83BB, 7, 4, b"\x1c\2\x19\0")])
    ifd1 = t.ifd([(0x0103, 3, 1, t.u16(6)), (0x0201, 4, 1, t.u32(thumb)), (0x0202, 4, 1, t.u32(9)),
                  (0x0100, 4, 1, t.u32(1))])
    ip = iptc()
    ic = icc()
    ifd0 = t.ifd([(0x010F, 2, 6, b"Nikon\0"), (0x0110, 2, 5, b"D70\0\0"), (0x0112, 3, 1, t.u16(6)),
                  (0x0100, 4, 1, t.u32(100)), (0x8769, 4, 1, t.u32(exif)), (0x8825, 4, 1, t.u32(gps)),
                  (0x83BB, 7, len(ip), ip), (0x8773, 7, len(ic), ic),
                  (0xC4A5, 7, 16, b"PrintIM\x000300" + b"\0" * 4),
                  (0x87AF, 3, 8, t.u16(1, 1, 0, 1, 1024, 0, 1, 2)), (0xABCD, 3, 1, t.u16(1))], ifd1)
    t.set_ifd0(ifd0)
    return bytes(t.b)


def raw():
    t = Tiff(False, b"CR\x02\x00")
    jpeg = t.blob(b"\xff\xd8" + b"j" * 30 + b"\xff\xd9")
    subs = [t.ifd([(0x0103, 3, 1, t.u16(6)), (0x0111, 4, 1, t.u32(jpeg)), (0x0117, 4, 1, t.u32(34))])
            for _ in range(3)]
    ifd3 = t.ifd([(0x0103, 3, 1, t.u16(6))])
    ifd2 = t.ifd([(0x0100, 4, 1, t.u32(10))], ifd3)
    ifd1 = t.ifd([(0x0201, 4, 1, t.u32(jpeg)), (0x0202, 4, 1, t.u32(34))], ifd2)
    priv = b"Adobe\0MakN" + struct.pack(">I", 30) + b"II\0\0\0\0" + b"\0" * 16 + b"II\x2a\0\x08\0\0\0"
    ifd0 = t.ifd([(0x010F, 2, 6, b"Canon\0"), (0x0111, 4, 1, t.u32(jpeg)), (0x0117, 4, 1, t.u32(34)),
                  (0x014A, 4, 3, t.u32(*subs)), (0xC634, 1, len(priv), priv)], ifd1)
    t.set_ifd0(ifd0)
    return bytes(t.b)


def loop():
    t = Tiff(True)
    at = len(t.b)
    exif_at = at + 2 + 12 * 2 + 4
    t.ifd([(0x010F, 2, 4, b"Cam\0"), (0x8769, 4, 1, t.u32(exif_at))], at)
    t.ifd([(0x8769, 4, 1, t.u32(exif_at)), (0x8825, 4, 1, t.u32(at))])
    return bytes(t.b)


seeds = {"camera_le.tif": camera(False), "camera_be.tif": camera(True), "cr2_like.tif": raw(),
         "loop.tif": loop(), "iptc.bin": iptc(), "profile.icc": icc()}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
