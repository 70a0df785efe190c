#!/usr/bin/env python3
"""Seeds for mie_fuzz, fits_fuzz, swf_fuzz and indesign_fuzz, built from the published layouts.
Usage: python3 fuzz/make_document_seeds.py   (writes into fuzz/corpus/<target>/)"""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
XMP = (b"<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/' "
       b"x:xmptk=\"Seed\"><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
       b"<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'><xmp:CreatorTool>Seed"
       b"</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>")
# A little-endian TIFF block: IFD0 with Make = "Seed".
TIFF = b"II*\0\x08\0\0\0\x01\0\x0f\x01\x02\0\x05\0\0\0\x1a\0\0\0\0\0\0\0Seed\0"


def put(target, name, data):
    d = os.path.join(here, "corpus", target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


# MIE: elements are 7E, format, name length, data length (255: 2 more bytes), name, data.
def el(fmt, name, data=b""):
    n = name.encode()
    if len(data) < 253:
        return bytes([0x7E, fmt, len(n), len(data)]) + n + data
    return bytes([0x7E, fmt, len(n), 255]) + n + struct.pack(">H", len(data)) + data


END = b"\x7e\0\0\0"


def group(name, *body):
    return el(0x10, name) + b"".join(body) + END


put("mie_fuzz", "standard.mie", group(
    "0MIE", el(0x20, "0Type", b"MIE"), el(0x20, "0Vers", b"1.1"),
    group("Meta",
          group("Document", el(0x20, "Title", b"Seed\0"), el(0x30, "Keywords", b"a\0b\0")),
          group("Camera", el(0x41, "Size", b"\0\1\0\2"), el(0x52, "FNumber", b"\0\x1c\0\x0a"),
                group("Lens", el(0x20, "Model", b"50mm")), group("Orientation", el(0x49, "Roll", b"\xff\xfe"))),
          group("Geo", group("GPS", el(0x72, "Altitude(m)", struct.pack(">f", 12.5)),
                             el(0x73, "Latitude", struct.pack(">d", 51.5)), el(0x5B, "Off", struct.pack(">ii", -1, 3)))),
          el(0x18, "EXIF", TIFF), el(0x10, "XMP", XMP))))

# FITS: 80-byte cards.
def card(s):
    return s.ljust(80).encode("latin-1")


put("fits_fuzz", "header.fits", b"".join(card(c) for c in [
    "SIMPLE  =                    T", "BITPIX  =                   16 / bits", "NAXIS   =                    0",
    "EXPTIME =              1.5D+02", "OBJECT  = 'O''HARA &'", "CONTINUE  'tail'", "DATE-OBS= '2001-02-03'",
    "CCD-TEMP=                -20.5", "COMMENT  seed", "HISTORY  one", "END"]))


# SWF: header, RECT, rate, count, then records.
def rect(n, *v):
    bits = format(n, "05b") + "".join(format(x & ((1 << n) - 1), "0%db" % n) for x in v)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def rec(code, data, long=False):
    if not long and len(data) < 63:
        return struct.pack("<H", code << 6 | len(data)) + data
    return struct.pack("<HI", code << 6 | 63, len(data)) + data


body = rect(15, 0, 11000, 0, 8000) + struct.pack("<HH", 0x1800, 240)
recs = rec(9, b"\1\2\3") + rec(69, b"\x10\0\0\0") + rec(77, XMP, True)
put("swf_fuzz", "stage_xmp.swf", b"FWS\x0a" + struct.pack("<I", 8 + len(body) + len(recs)) + body + recs)
put("swf_fuzz", "compressed.swf", b"CWS\x09" + bytes(12))

# InDesign: two 4096-byte master pages, then contiguous objects at pages x 4096.
MASTER = bytes.fromhex("0606EDF5D81D46E5BD31EFE7FE74B71D")
OBJ = bytes.fromhex("DE39397951884B6C8E63EEF8AEE0DD38")


def master(seq, pages):
    m = bytearray(4096)
    m[:16] = MASTER
    m[264:272] = struct.pack("<Q", seq)
    m[280:284] = struct.pack("<I", pages)
    return bytes(m)


def obj(data):
    return OBJ + bytes(8) + struct.pack("<I", len(data)) + bytes(4) + data


put("indesign_fuzz", "two_masters.indd", master(1, 2) + master(2, 2) + obj(b"z" * 70) + obj(b"z" * 60 + XMP))
