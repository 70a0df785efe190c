#!/usr/bin/env python3
"""Writes seeds for raf_fuzz (RAF and Sony PMP), x3f_fuzz and the IIQ half of iiq_mrw_fuzz:
small hand-built files with every record, property and entry kind and a tiny EXIF JPEG."""
import os
import struct
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")


def put(name, target, data):
    d = os.path.join(root, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def tiff(e, entries, lead=b""):
    """A TIFF with one IFD of (tag, type, value bytes) after `lead`; values > 4 bytes follow it."""
    bo = b"II" if e == "<" else b"MM"
    ifd_at = 8 + len(lead)
    data_at = ifd_at + 2 + 12 * len(entries) + 4
    d, extra = struct.pack(e + "H", len(entries)), b""
    for tag, typ, val in entries:
        count = len(val) if typ in (2, 7) else len(val) // {3: 2, 4: 4, 5: 8, 10: 8, 11: 4}[typ]
        if len(val) <= 4:
            d += struct.pack(e + "HHI", tag, typ, count) + val.ljust(4, b"\0")
        else:
            d += struct.pack(e + "HHII", tag, typ, count, data_at + len(extra))
            extra += val + b"\0" * (len(val) % 2)
    return bo + struct.pack(e + "HI", 42, ifd_at) + lead + d + struct.pack(e + "I", 0) + extra


def exif_jpeg(dqt_first=False):
    t = tiff(">", [(0x10F, 2, b"CAM\0"), (0x110, 2, b"MODEL1\0"), (0x112, 3, struct.pack(">H", 1))])
    app1 = b"\xff\xe1" + struct.pack(">H", len(t) + 8) + b"Exif\0\0" + t
    dqt = b"\xff\xdb" + struct.pack(">H", 67) + b"\0" + bytes(range(1, 65))
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 11, 8, 8, 16, 1) + b"\x01\x11\x00"
    body = dqt + app1 if dqt_first else app1 + dqt
    return b"\xff\xd8" + body + sof + b"\xff\xd9"


# ---- RAF ----
def raf(records, count=None, jpeg=None):
    h = bytearray(b"FUJIFILMCCD-RAW 0201FF129502".ljust(120, b"\0"))
    h[28:36] = b"X-T1\0\0\0\0"
    h[60:64] = b"0100"
    h[108:112] = struct.pack(">I", 2)
    jpeg = exif_jpeg() if jpeg is None else jpeg
    struct.pack_into(">II", h, 84, len(h), len(jpeg))
    cfa = struct.pack(">I", len(records) if count is None else count)
    for rid, data in records:
        cfa += struct.pack(">HH", rid, len(data)) + data
    struct.pack_into(">II", h, 92, len(h) + len(jpeg), len(cfa))
    return bytes(h) + jpeg + cfa


u16 = lambda *v: struct.pack(">" + "H" * len(v), *v)
put("all_records.raf", "raf_fuzz", raf([(0x100, u16(4182, 6384)), (0x110, u16(1, 2)), (0x111, u16(3, 4)),
                                        (0x121, u16(2000, 3000)), (0x130, bytes([0x80, 1, 2, 3, 4, 5])),
                                        (0x2000, u16(1, 2, 3, 4)), (0x2FF0, u16(5, 6, 7, 8)),
                                        (0x9200, u16(8, 5)), (0x9650, u16(0xFFFF, 3))]))
put("short_record.raf", "raf_fuzz", raf([(0x2000, b"\0" * 6), (0x130, b"")], count=5, jpeg=b"\xff\xd8\xff"))


# ---- PMP ----
def pmp(jpeg):
    h = bytearray(124)
    struct.pack_into(">II", h, 8, 124, len(jpeg))
    struct.pack_into(">HH", h, 22, 640, 480)
    h[27], h[29] = 1, 51
    h[52:59] = b"comment"
    h[76:82] = bytes([99, 5, 12, 10, 20, 30])
    h[84:90] = bytes([1, 2, 3, 4, 5, 6])
    struct.pack_into(">h", h, 102, 600)
    struct.pack_into(">h", h, 106, 280)
    h[118] = 1
    return bytes(h) + jpeg


put("exif.pmp", "raf_fuzz", pmp(exif_jpeg(dqt_first=True)))


# ---- X3F ----
def x3f(major, minor, header, sections):
    d = bytearray(b"FOVb" + struct.pack("<HH", minor, major)).ljust(header, b"\0")
    if major < 4:
        d[40:44] = b"Auto"
        d[header - 160 + 1] = 2
        struct.pack_into("<f", d, header - 160 + 32 + 4, -0.66)
    entries = b""
    for typ, body in sections:
        entries += struct.pack("<II", len(d), len(body)) + typ
        d += body
    return bytes(d) + b"SECd" + struct.pack("<II", 0x200, len(sections)) + entries + struct.pack("<I", len(d))


def props(pairs):
    entries, chars, at = b"", b"", 0
    for name, value in pairs:
        entries += struct.pack("<II", at, at + len(name) + 1)
        chars += (name + "\0" + value + "\0").encode("utf-16-le")
        at += len(name) + len(value) + 2
    return b"SECp" + struct.pack("<IIIII", 0x200, len(pairs), 0, 0, len(chars) // 2) + entries + chars


def image(data):
    return b"SECi" + struct.pack("<HHIIIII", 0, 2, 2, 18, 8, 8, 24) + data


p = props([("ISO", "100"), ("TIME", "1136073600"), ("SHUTTER", "0.004"), ("EXPTIME", "4000"), ("FLASH", "OFF"),
           ("LENSMODEL", "101"), ("DRIVE", "SINGLE"), ("APERTURE", "5.6"), ("FLENGTH", "35"), ("CAMMODEL", "SD14")])
put("v23.x3f", "x3f_fuzz", x3f(2, 3, 264, [(b"PROP", p), (b"IMA2", image(exif_jpeg())), (b"IMAG", image(b"\xff\xd8\xff\xe0"))]))
put("v22.x3f", "x3f_fuzz", x3f(2, 2, 232, [(b"IMA2", image(b"\xff\xd8\xff\xe0")), (b"PROP", p)]))
put("v40.x3f", "x3f_fuzz", x3f(4, 0, 52, [(b"PROP", p), (b"IMA2", image(exif_jpeg()))]))


# ---- IIQ ----
def iiq(vendor):
    t = bytearray(tiff("<", [(0x10F, 2, b"Phase One\0"), (0x100, 4, struct.pack("<I", 1)),
                             (0x111, 4, struct.pack("<I", 8)), (0x117, 4, struct.pack("<I", 4))],
                       lead=b"IIII" + b"\0" * 8))
    words = []
    for vid, data in vendor:
        if len(data) < 5:
            words.append(data.ljust(4, b"\0"))
        else:
            words.append(struct.pack("<I", len(t) - 8))
            t += data
    d = len(t)
    t += struct.pack("<II", len(vendor), 0)
    for (vid, data), w in zip(vendor, words):
        t += struct.pack("<III", vid, 0, len(data)) + w
    struct.pack_into("<I", t, 16, d - 8)
    return bytes(t)


f = lambda *v: struct.pack("<" + "f" * len(v), *v)
calib = b"IIII" + struct.pack("<IIII", 0, 12, 1, 0) + struct.pack("<III", 0x400, 1234, 0)
put("vendor.iiq", "iiq_mrw_fuzz", iiq([(0x100, struct.pack("<I", 6)), (0x102, b" SN1 \0"), (0x105, struct.pack("<I", 100)),
                                       (0x106, f(1, 0, 0, 0, 1, 0, 0, 0, 1)), (0x107, f(1.957, 1.0, 1.43)),
                                       (0x10E, struct.pack("<I", 3)), (0x10F, b"\0" * 4), (0x110, calib),
                                       (0x210, f(23.5)), (0x400, f(8)), (0x401, f(5)), (0x403, f(80)),
                                       (0x412, b"Lens\0")]))
