#!/usr/bin/env python3
"""Writes the seeds of raw_headers_fuzz: a Kyocera raw header, a Rawzor header, a Photo CD
image-pack block and RED1/RED2 clips with every directory entry kind."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "raw_headers_fuzz")
os.makedirs(out, exist_ok=True)


def put(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


k = bytearray(160)
k[1:8] = b"Ver 1.0"[::-1]
k[12:21] = b"N DIGITAL"[::-1]
k[25:32] = b"ARECOYK"
k[33:52] = b"2002:10:11 12:13:14"[::-1]
struct.pack_into(">IIIIII", k, 52, 13, 104, 1, 2, 3, 4)
struct.pack_into(">I", k, 88, 56)
struct.pack_into(">I", k, 104, 64)
struct.pack_into(">I", k, 112, 35)
k[124:134] = b"Planar 50mm"[:10]
put("kyocera.raw", bytes(k))

put("rawzor.rwz", b"rawzor" + struct.pack("<HHQQ", 110, 120, 300, 1000) + bytes(20))

p = bytearray(3600)
p[2048:2055] = b"PCD_IPI"
p[2055:2061] = bytes([0, 6, 3, 1, 0, 1])
struct.pack_into(">II", p, 2061, 0, 0xFFFFFFFF)
p[2070:2078] = b"Photo CD"
p[2130:2138] = b"        "
p[2158:2160] = bytes([0x0A, 0x05])
p[2180] = 4
p[2273:2279] = b"SBA" + bytes([2, 1, 3])
struct.pack_into(">H", p, 2373, 517)
p[2379] = 1
p[3586] = 0x0D
put("image.pcd", bytes(p))


def entry(tid, payload):
    return struct.pack(">HH", len(payload) + 4, tid) + payload


def text(tid, s):
    return entry(tid, s.encode() + b"\0")


d = (text(0x1005, "20150612143015") + text(0x1023, "2015_06_12") + text(0x1024, "1430") + text(0x1071, "EPIC")
     + entry(0x200D, struct.pack(">f", 5600)) + entry(0x204B, struct.pack(">fff", 0.5, 1, 0.25))
     + entry(0x2066, struct.pack(">f", 23.976)) + entry(0x4037, struct.pack(">HHHH", 0, 0, 4096, 2160))
     + entry(0x403B, struct.pack(">H", 800)) + entry(0x406A, struct.pack(">H", 56))
     + entry(0x406B, struct.pack(">H", 50)) + entry(0x606C, struct.pack(">i", -250)))
h = bytearray(92)
h[4:8] = b"RED2"
h[64] = 1
struct.pack_into(">II", h, 76, 4096, 2160)
struct.pack_into(">HI", h, 86, 1001, 24000)
r2 = bytes(h) + struct.pack(">H", len(d)) + d
put("red2.r3d", struct.pack(">I", len(r2)) + r2[4:])

h1 = bytearray(100)
struct.pack_into(">I", h1, 0, 100)
h1[4:8] = b"RED1"
struct.pack_into(">H", h1, 54, 4096)
struct.pack_into(">H", h1, 58, 2304)
struct.pack_into(">HH", h1, 62, 30000, 1001)
h1[67:80] = b"A001_C001.R3D"
blk = bytearray(36)
struct.pack_into(">H", blk, 34, len(d))
blk += d
struct.pack_into(">I", blk, 0, len(blk))
put("red1.r3d", bytes(h1) + bytes(blk))


# ---- lfp_fuzz: LFP files with JSON sections ----
lfp_out = os.path.join(os.path.dirname(out), "lfp_fuzz")
os.makedirs(lfp_out, exist_ok=True)


def lfp_section(data):
    head = b"\x89LFM" + bytes(8) + struct.pack(">I", len(data))
    return head.ljust(96, b"\0") + data + bytes((16 - len(data) % 16) % 16)


def lfp(*sections):
    return b"\x89LFP\r\n\x1a\n" + bytes(8) + b"".join(lfp_section(s) for s in sections)


meta = (b'{"camera":{"make":"Lytro","model":"ILLUM","firmware":"1.0"},"type":"lightField",'
        b'"devices":{"clock":{"zuluTime":"2014-06-25T18:32:10.000Z"},"shutter":{"frameExposureDuration":0.004},'
        b'"lens":{"fNumber":2,"focalLength":0.0064,"temperature":30.5},"soc":{"temperature":38.52},'
        b'"sensor":{"pixelPitch":2e-06,"iso":100},"accelerometer":{"sampleArray":[{"x":0.1,"y":-0.2,"z":1,"time":0}]}},'
        b'"image":{"orientation":1,"limitExposureBias":-0.3},'
        b'"parameters":{"vendorContent":{"com.lytro.tags":{"darkFrame":true}}},'
        b'"a":[1,[2,"]"],null,false,"x\\u0041\\q\\uD800"],"x.y":1}')
with open(os.path.join(lfp_out, "illum.lfp"), "wb") as f:
    f.write(lfp(b"\0" * 5, meta, b'{"camera":{"make":"B"}}'))


# ---- eip_fuzz: Capture One packages made by zipfile ----
import io
import zipfile

eip_out = os.path.join(os.path.dirname(out), "eip_fuzz")
os.makedirs(eip_out, exist_ok=True)
tif = b"II*\0" + struct.pack("<I", 8) + struct.pack("<H", 1) + struct.pack("<HHI", 0x110, 2, 4) + b"IQ3\0" + bytes(4)
cos = b'<?xml version="1.0"?><SL><E K="Exposure" V="0.5"/><E K="Name" V="a &amp;lt; b"/><E K="ColorCorrections" V="0123"/></SL>'
for name, method, with_manifest in (("manifest.eip", zipfile.ZIP_DEFLATED, True), ("rules.eip", zipfile.ZIP_STORED, False)):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", method) as z:
        if with_manifest:
            z.writestr("manifest2.xml", "<M><RawPath>photo.IIQ</RawPath><SettingsPath>CaptureOne/Settings/photo.cos</SettingsPath></M>")
        z.writestr("photo.IIQ", tif)
        z.writestr("CaptureOne/Settings/photo.cos", cos)
    with open(os.path.join(eip_out, name), "wb") as f:
        f.write(buf.getvalue())
