#!/usr/bin/env python3
"""Writes the seed corpus of quicktime_fuzz: small hand-built movies, item lists, HEIF property
boxes, a Canon CR3 layout with CTMD records, and the size edge cases of the atom walk."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "quicktime_fuzz")
os.makedirs(out, exist_ok=True)


def atom(t, p=b""):
    return struct.pack(">I", 8 + len(p)) + t + p


def full(v, p):
    return bytes([v, 0, 0, 0]) + p


def tiff_le(entries):
    """One little-endian IFD of (tag, type, count, value bytes), values of 4 bytes or less inline
    and the rest after the directory."""
    b = bytearray(b"II\x2a\x00" + struct.pack("<I", 8))
    data_at = 8 + 2 + 12 * len(entries) + 4
    d = bytearray(struct.pack("<H", len(entries)))
    extra = bytearray()
    for tag, typ, count, val in entries:
        d += struct.pack("<HHI", tag, typ, count)
        if len(val) <= 4:
            d += val.ljust(4, b"\0")
        else:
            d += struct.pack("<I", data_at + len(extra))
            extra += val
            if len(extra) % 2:
                extra += b"\0"
    d += b"\0\0\0\0"
    return bytes(b + d + extra)


MATRIX = struct.pack(">9i", 0, 0x10000, 0, -0x10000, 0, 0, 0, 0, 0x40000000)
ftyp_mp4 = atom(b"ftyp", b"isom" + struct.pack(">I", 0x200) + b"isomiso2avc1mp41")
mvhd = atom(b"mvhd", full(0, struct.pack(">IIII", 3786912000, 0, 600, 6000) + struct.pack(">IH", 0x10000, 0x100)
                            + bytes(10) + MATRIX + bytes(24) + struct.pack(">I", 3)))
tkhd = atom(b"tkhd", full(0, struct.pack(">IIIII", 0, 0, 1, 0, 6000) + bytes(8) + bytes(8) + MATRIX
                            + struct.pack(">II", 1920 << 16, 1080 << 16)))
mdhd = atom(b"mdhd", full(0, struct.pack(">IIIIHH", 0, 0, 30000, 300300, 0x15C7, 0)))
hdlr_v = atom(b"hdlr", full(0, bytes(4) + b"vide" + b"appl" + bytes(8) + b"\x0cVideoHandler"))
stsd_v = atom(b"stsd", full(0, struct.pack(">I", 1) + struct.pack(">I", 86) + b"avc1" + bytes(6) + struct.pack(">H", 1)
                            + bytes(4) + b"FFMP" + bytes(8) + struct.pack(">HHII", 1920, 1080, 72 << 16, 72 << 16)
                            + bytes(6) + b"\x05x264" + bytes(27) + struct.pack(">H", 24)))
stts = atom(b"stts", full(0, struct.pack(">III", 1, 300, 1001)))
stsz = atom(b"stsz", full(0, struct.pack(">II", 0, 3) + struct.pack(">III", 10, 20, 30)))
stsz_common = atom(b"stsz", full(0, struct.pack(">II", 8, 0xFFFFFFFF)))
stco = atom(b"stco", full(0, struct.pack(">III", 2, 64, 128)))
co64 = atom(b"co64", full(0, struct.pack(">IQ", 1, 1 << 40)))
stsc = atom(b"stsc", full(0, struct.pack(">IIII", 1, 1, 2, 1)))
stbl = atom(b"stbl", stsd_v + stts + stsz + stco + co64 + stsc)
video = atom(b"trak", tkhd + atom(b"mdia", mdhd + hdlr_v + atom(b"minf", atom(b"vmhd", full(0, bytes(8))) + stbl)))
hdlr_s = atom(b"hdlr", full(0, b"mhlrsoun" + bytes(12) + b"SoundHandler\0"))
stsd_s = atom(b"stsd", full(0, struct.pack(">I", 1) + struct.pack(">I", 36) + b"mp4a" + bytes(6) + struct.pack(">H", 1)
                            + bytes(8) + struct.pack(">HHHHI", 2, 16, 0, 0, 44100 << 16)))
audio = atom(b"trak", atom(b"mdia", hdlr_s + atom(b"minf", atom(b"smhd", full(0, bytes(4))) + atom(b"stbl", stsd_s + stsz_common))))


def data(t, v):
    return atom(b"data", struct.pack(">II", t, 0) + v)


ilst = atom(b"ilst", atom(b"\xa9nam", data(1, b"Title")) + atom(b"trkn", data(0, bytes([0, 0, 0, 3, 0, 12, 0, 0])))
            + atom(b"tmpo", data(21, b"\x00\x78")) + atom(b"covr", data(13, b"\xff\xd8\xff\xd9"))
            + atom(b"\xa9ART", data(2, b"\x00A\x00n")) + atom(b"pgap", data(21, b"\x01"))
            + atom(b"----", atom(b"mean", bytes(4) + b"com.apple.iTunes") + atom(b"name", bytes(4) + b"iTunNORM")
                   + data(1, b" 00000000 00000A1B")))
udta = atom(b"udta", atom(b"\xa9day", struct.pack(">HH", 10, 0) + b"2024-01-01")
            + atom(b"meta", bytes(4) + atom(b"hdlr", full(0, bytes(4) + b"mdir" + b"appl" + bytes(9))) + ilst))
movie = ftyp_mp4 + atom(b"moov", mvhd + video + audio + udta) + atom(b"mdat", bytes(32))

hvcc = bytes([1, 0x01, 0x60, 0, 0, 0, 0xB0, 0, 0, 0, 0, 0, 93, 0xF0, 0, 0xFD, 0xFD, 0xF8, 0xF8, 0x1E, 0x00, 0x0F, 0])
heic = (atom(b"ftyp", b"heic" + bytes(4) + b"mif1heic")
        + atom(b"meta", bytes(4) + atom(b"hdlr", full(0, bytes(4) + b"pict" + bytes(13)))
               + atom(b"pitm", full(0, struct.pack(">H", 1)))
               + atom(b"iprp", atom(b"ipco", atom(b"hvcC", hvcc) + atom(b"ispe", full(0, struct.pack(">II", 64, 48)))
                                     + atom(b"clef", full(0, struct.pack(">II", 64 << 16, 48 << 16))))))
        + atom(b"mdat", bytes(16)))

# Canon CR3: metadata box, a JPEG track and a CTMD track pointing into 'mdat'.
cr3_uuid = bytes.fromhex("85C0B687820F11E08111F4CE462B6A48")
prvw_uuid = bytes.fromhex("EAF42B5E1C984B88B9FBB7DC406E4D16")
cmt1 = tiff_le([(0x010F, 2, 6, b"Canon\0"), (0x0110, 2, 8, b"EOS R5\0\0")])
cmt3 = tiff_le([(0x0006, 2, 8, b"EOS R5\0\0")])
cmt4 = tiff_le([(0x0001, 2, 2, b"N\0")])
canon = atom(b"uuid", cr3_uuid + atom(b"CNCV", b"CanonCR3_001/00.09.00") + atom(b"CMT1", cmt1)
             + atom(b"CMT2", tiff_le([(0x829A, 5, 1, struct.pack("<II", 1, 250))])) + atom(b"CMT3", cmt3)
             + atom(b"CMT4", cmt4) + atom(b"THMB", bytes(16) + b"\xff\xd8\xff\xd9"))
jpeg = b"\xff\xd8\x00\x01\xff\xd9"


def rec(t, p):
    return struct.pack("<IH", 12 + len(p), t) + bytes(6) + p


def sub(tag, b):
    return struct.pack("<II", 8 + len(b), tag) + b


ctmd = (rec(1, bytes(2) + struct.pack("<H", 2024) + bytes([5, 6, 7, 8, 9, 42]))
        + rec(7, sub(0x8769, cmt1) + bytes(8)) + rec(8, sub(0x927C, cmt3) + bytes(8)))


def cr3_trak(handler, fmt, off, size):
    return atom(b"trak", atom(b"mdia", atom(b"hdlr", full(0, bytes(4) + handler + bytes(13)))
                              + atom(b"minf", atom(b"stbl", atom(b"stsd", full(0, struct.pack(">II", 1, 16) + fmt + bytes(8)))
                                                    + atom(b"stts", full(0, struct.pack(">III", 1, 1, 1)))
                                                    + atom(b"stsz", full(0, struct.pack(">II", size, 1)))
                                                    + atom(b"stco", full(0, struct.pack(">II", 1, off)))))))


mdat_at = 0
for _ in range(2):
    head = (atom(b"ftyp", b"crx " + struct.pack(">I", 1) + b"crx isom")
            + atom(b"moov", canon + cr3_trak(b"vide", b"CRAW", mdat_at, len(jpeg))
                   + cr3_trak(b"meta", b"CTMD", mdat_at + len(jpeg), len(ctmd)))
            + atom(b"uuid", prvw_uuid + bytes(8) + b"PRVW" + bytes(12) + jpeg))
    mdat_at = len(head) + 8
cr3 = head + atom(b"mdat", jpeg + ctmd)

pentax = atom(b"moov", atom(b"udta", atom(b"TAGS", (b"PENTAX DIGITAL CAMERA\0" + bytes(16) + struct.pack("<I", 600)
                                                      + struct.pack("<IIiI", 28, 10, -4, 3) + bytes(10)
                                                      + struct.pack("<H", 2) + bytes(2) + struct.pack("<II", 500, 10)).ljust(200, b"\0"))))
xmp = (b"<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
       b"<rdf:Description xmlns:xmp='http://ns.adobe.com/xap/1.0/' xmp:CreatorTool='T'/></rdf:RDF></x:xmpmeta>")
xmp_file = atom(b"moov", atom(b"udta", atom(b"XMP_", xmp))) + atom(b"uuid", bytes.fromhex("BE7ACFCB97A942E89C71999491E3AFAC") + xmp)
sizes = (atom(b"wide") + struct.pack(">I", 1) + b"mdat" + struct.pack(">Q", 24) + bytes(8)
         + struct.pack(">I", 1) + b"moov" + struct.pack(">Q", 0xFFFFFFFFFFFFFFFF) + bytes(8) + struct.pack(">I", 0) + b"free")

seeds = {"movie.mp4": movie, "image.heic": heic, "canon.cr3": cr3, "pentax.mov": pentax,
         "xmp.mov": xmp_file, "sizes.mov": sizes}
for name, b in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(b)
