#!/usr/bin/env python3
"""Writes the seed corpus of makernote_fuzz. Each seed is one flag byte (bit 0: big-endian
enclosing block), the make and the model each ended by a NUL, then the note bytes; offsets in
the note count from its first byte. Add a vendor's seeds with a function returning
{file name: seed bytes} and list it in SEEDS."""
import os
import plistlib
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


def canon_mark3(be):
    """The 1D Mark III CameraInfo fields and the newest ColorData layout."""
    info = bytearray(1500)
    info[48] = 1
    info[67:71] = b"\x01\x5e\xff\xff"
    info[310:316] = b"1.2.3\0"
    info[1114:1118] = struct.pack("<I", 1700000000)
    return ifd([(0x000D, 7, len(info), bytes(info)),
                (0x4001, 3, 1816, u16(be, 17, *([65535] * 1815)))], be)


def canon():
    return {
        "canon_le": seed("Canon", "Canon EOS 5D", canon_records(False)),
        "canon_be": seed("Canon", "Canon EOS REBEL T4i", canon_records(True), be=True),
        "canon_mark3": seed("Canon", "Canon EOS-1D Mark III", canon_mark3(False)),
        "canon_350d": seed("Canon", "Canon EOS 350D DIGITAL", ifd([(0x000F, 3, 4, u16(False, 8, 0x0101, 0x0205, 0x0900))])),
        "canon_cr3": seed("Canon", "Canon EOS R5", b"II\x2a\0\x08\0\0\0" + ifd([(0x0035, 4, 4, u32(False, 16, 60, 34, 0))], start=8)),
    }


def olympus_and_small_vendors():
    """Olympus sub-directories and the small records of Ricoh, Minolta, Panasonic, Apple and
    PrintIM."""
    be = False
    hdr = b"OLYMPUS\0II\x03\0"
    # Main directory of three entries after the header; sub-directories follow it.
    main_len = len(hdr) + 2 + 12 * 3 + 4
    equip = ifd([(0x0201, 1, 6, bytes([0, 0, 0x13, 0x10, 0, 0])), (0x0301, 1, 6, bytes([0, 0, 4, 0, 0, 0])),
                 (0x0203, 2, 12, b"M.14-42mm\0\0\0")], start=main_len)
    cs_at = main_len + len(equip)
    cs = ifd([(0x0101, 4, 1, u32(be, main_len)), (0x0102, 4, 1, u32(be, 16))], start=cs_at)
    text = b"[Info] Type=SR83 Version=1.00"
    text_at = cs_at + len(cs)
    main = hdr + struct.pack("<H", 3)
    main += struct.pack("<HHII", 0x0208, 7, len(text), text_at)
    main += struct.pack("<HHII", 0x2010, 13, 1, main_len)
    main += struct.pack("<HHII", 0x2020, 4, 1, cs_at) + u32(be, 0)
    olympus = main + equip + cs + text
    plist = plistlib.dumps({"flags": 1, "value": 3600000, "epoch": 0, "timescale": 1000},
                           fmt=plistlib.FMT_BINARY)
    ricoh_sub = b"[Ricoh Camera Info]\0" + struct.pack(">HHHI", 2, 4, 2, 4) + b"abc\0" + \
        struct.pack(">HHII", 5, 2, 11, 40) + b"\0" * 6 + b"2011:02:03\0"
    printim = b"PrintIM\x000300" + bytes(8)
    return {
        "olympus": seed("OLYMPUS IMAGING CORP.", "E-P3", olympus),
        "ricoh": seed("RICOH", "Caplio GX100", ifd([
            (0x1001, 7, 13, bytes([0x0A, 0x20, 0x07, 0x98, 0, 0, 0x20, 0x23, 5, 0x17, 0x12, 0x34, 0x56])),
            (0x2001, 7, len(ricoh_sub), ricoh_sub)], True, b"Ricoh\0\0\0"), be=True),
        "minolta": seed("KONICA MINOLTA", "DiMAGE A200", ifd([
            (0x0001, 7, 20, u32(True, 0, 1, 2, 3, 4)), (0x0018, 4, 1, u32(True, 1)),
            (0x0089, 4, 1, u32(True, 47355)), (0x0E00, 7, len(printim), printim)], True), be=True),
        "panasonic": seed("Panasonic", "DMC-FH25", ifd([
            (0x004E, 7, 18, u16(False, 2, 1, 2, 3, 4, 5, 6, 7, 8))], False, b"Panasonic\0\0\0")),
        "apple": seed("Apple", "iPhone 6", ifd([(0x0003, 7, len(plist), plist)], True, b"Apple iOS\0\0\x01MM"), be=True),
    }



def nikon_tables():
    """The two substitution tables of Nikon's enciphered records."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "shared", "data",
                        "nikon-decipher.txt")
    parts = open(path).read().split("\nTABLE")
    return [bytes.fromhex(" ".join(p.splitlines()[1:])) for p in parts[1:3]]


def nikon_note(entries, be, pointer_tag=None, sub=None):
    """A current Nikon note: its header, then its own TIFF block, whose offsets count from the
    "II"/"MM". `sub(at)` builds a directory placed after everything else; the entry
    `pointer_tag` points at it."""
    e = ">" if be else "<"
    head = (b"MM\0\x2a" if be else b"II\x2a\0") + struct.pack(e + "I", 8)
    body = ifd(entries + ([(pointer_tag, 4, 1, bytes(4))] if sub else []), be, header=head)
    if sub:
        body = ifd(entries + [(pointer_tag, 4, 1, struct.pack(e + "I", len(body)))], be, header=head)
        body += sub(len(body))
    return b"Nikon\0\x02\x10\0\0" + body


def nikon_records(be):
    e = ">" if be else "<"
    serial, count = 4000123, 12139
    t0, t1 = nikon_tables()

    def enc(rec):
        rec = bytearray(rec)
        ci, cj, ck = t0[serial & 0xFF], t1[(count ^ count >> 8 ^ count >> 16 ^ count >> 24) & 0xFF], 0x60
        for i in range(4, len(rec)):
            cj = (cj + ci * ck) & 0xFF
            ck = (ck + 1) & 0xFF
            rec[i] ^= cj
        return bytes(rec)

    capture = bytearray(22)
    for rid, payload in [(0x76A43207, b"\x5a\0"), (0x374233E0, struct.pack("<4I2d", 1, 2, 3, 4, 8.5, 11.0)),
                         (0xE42B5161, bytes(range(28))), (0xBF3C6C20, struct.pack("<2d", 1.5, 2.0) + bytes(25)),
                         (0x926F13E0, bytes(range(19))), (0x3D136244, b"Ver.2.0\0"), (0x12345678, b"xy")]:
        capture += struct.pack("<I", rid) + bytes(14) + struct.pack("<I", len(payload) + 4) + payload
    offsets = b"0100" + struct.pack("<H", 3) + b"".join(struct.pack("<II4x", i, 100 * i) for i in (1, 2, 4))
    flash = b"0106" + bytes([1, 0, 3, 1, 0x0A, 0x80, 0x31, 0, 0, 0, 12, 0x06, 0x14, 0x60, 0x30])
    lens = b"0204" + bytes([20, 48, 1, 0, 0x0A, 80, 7, 0, 9, 24, 72, 24, 36, 40])
    wb = b"0219" + bytes(range(4, 24))
    return [
        (0x001D, 2, 8, b"4000123\0"),
        (0x0088, 7, 4, bytes([2, 4, 3, 0])),
        (0x0091, 7, 8, b"0210" + bytes(4)),
        (0x0097, 7, len(wb), enc(wb)),
        (0x0098, 7, len(lens), enc(lens)),
        (0x00A7, 4, 1, struct.pack(e + "I", count)),
        (0x00A8, 7, len(flash), enc(flash)),
        (0x0E01, 7, len(capture), bytes(capture)),
        (0x0E0E, 7, len(offsets), offsets),
    ]


def nikon_preview(be):
    e = ">" if be else "<"
    return lambda at: (struct.pack(e + "H", 2) + struct.pack(e + "HHII", 0x0201, 4, 1, 100) +
                       struct.pack(e + "HHII", 0x0202, 4, 1, 2000) + struct.pack(e + "I", 0))


def nikon_scan(be):
    e = ">" if be else "<"

    def build(at):
        vals = at + 2 + 12 * 5 + 4
        return (struct.pack(e + "H", 5) + struct.pack(e + "HHI", 0x0002, 2, 4) + b"Neg\0" +
                struct.pack(e + "HHI", 0x0041, 3, 1) + struct.pack(e + "H", 16) + b"\0\0" +
                struct.pack(e + "HHII", 0x0050, 10, 1, vals) +
                struct.pack(e + "HHII", 0x0051, 10, 3, vals + 8) +
                struct.pack(e + "HHII", 0x0060, 4, 1, 1) + struct.pack(e + "I", 0) +
                struct.pack(e + "2i", 3, 2) + struct.pack(e + "6i", 1, 2, -1, 4, 10, 0))
    return build


def nikon():
    return {
        "nikon_le": seed("NIKON CORPORATION", "NIKON D7000",
                         nikon_note(nikon_records(False), False, 0x0011, nikon_preview(False))),
        "nikon_be": seed("NIKON CORPORATION", "NIKON D300",
                         nikon_note(nikon_records(True), True, 0x0011, nikon_preview(True))),
        "nikon_scan_le": seed("NIKON", "NIKON D3100",
                              nikon_note(nikon_records(False), False, 0x0E10, nikon_scan(False))),
        "nikon_scan_be": seed("NIKON", "NIKON D80",
                              nikon_note(nikon_records(True), True, 0x0E10, nikon_scan(True)), be=True),
    }


def pentax_entries(be, lens_info):
    """The coded entries and one of each Pentax record."""
    w = lambda *v: u16(be, *v)
    return [
        (0x0000, 1, 4, bytes([4, 0, 0, 0])),
        (0x0001, 3, 1, w(3)),
        (0x0005, 4, 1, u32(be, 77310)),
        (0x0006, 7, 4, bytes([0x07, 0xDA, 5, 17])),
        (0x0007, 7, 3, bytes([7, 9, 13])),
        (0x0008, 3, 1, w(1)),
        (0x0013, 3, 1, w(27)),
        (0x0016, 8, 1, i16(be, -10)),
        (0x0019, 3, 1, w(17)),
        (0x001F, 3, 1, w(65535)),
        (0x0020, 3, 1, w(4)),
        (0x0021, 3, 1, w(3)),
        (0x0027, 7, 4, bytes([0xFE, 0xFF, 0xFA, 0xF7])),
        (0x0028, 7, 4, bytes([0xFF] * 4)),
        (0x0033, 1, 3, bytes([255, 4, 0])),
        (0x0034, 1, 4, bytes([255, 255, 3, 255])),
        (0x003F, 1, 4, bytes([7, 222, 0, 1])),
        (0x005C, 7, 4, bytes([0x41, 2, 255, 25])),
        (0x006C, 8, 2, i16(be, -2, 3)),
        (0x0074, 3, 1, w(4)),
        (0x0205, 7, 22, bytes([9, 0xE1, 0x93, 0x31, 0, 0x21, 255, 0x81, 13, 0x35, 0xC3, 0, 0, 41,
                               0x11, 0, 0x93, 0x1F, 69, 80, 37, 61])),
        (0x0206, 7, 24, bytes([96, 100, 35, 65, 0xF8, 104, 184, 0, 5, 6, 68, 84, 68, 0x30, 0x73, 0xFD,
                               0, 0, 0, 0, 0, 0, 90, 0])),
        (0x0207, 7, len(lens_info), lens_info),
        (0x0208, 7, 27, bytes([13, 0xC5, 196, 1, 2, 3, 4, 5] + [0] * 16 + [0xF0, 0xA5, 0x30])),
        (0x0215, 7, 20, bytes(4) + u32(be, 7061523, 3, 1234, 99)),
        (0x0216, 7, 6, bytes([0x12, 0x50, 1, 2, 3, 4])),
        (0x021F, 7, 12, bytes([0, 0, 0, 0, 0xFF, 0xFE, 3, 10, 0, 0, 0, 13])),
        (0x0222, 7, 18, bytes(16) + bytes([0xFE, 3])),
    ]


def pentax():
    info21 = bytes([0x17, 0x00, 0xDE, 0]) + bytes([0x01, 0, 0, 0x0F, 0, 0, 0, 0, 0, 0x36, 0x8A, 0, 0, 0, 0x21, 0, 0])
    info80 = bytes([0, 0x07, 0, 0x03, 0xE8] + [0] * 7) + bytes([0x76, 0, 0, 0xA8, 0, 0, 0, 0, 0, 0x37, 0x0F, 0, 0, 0, 0x81]) + bytes(53)
    return {
        "pentax_aoc_le": seed("PENTAX Corporation", "PENTAX K10D",
                              ifd(pentax_entries(False, info21), False, header=b"AOC\0II")),
        "pentax_aoc_be": seed("PENTAX Corporation", "PENTAX K-5", ifd(pentax_entries(True, info80), True,
                                                                     header=b"AOC\0MM"), be=True),
        "pentax_header": seed("PENTAX", "PENTAX K-3", ifd(pentax_entries(True, bytes([7, 222, 5])), True,
                                                          header=b"PENTAX \0MM"), be=True),
    }


SEEDS = [canon, nikon, olympus_and_small_vendors, pentax]

for make_seeds in SEEDS:
    for name, data in make_seeds().items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
