#!/usr/bin/env python3
"""Writes the seed corpus of hdrp_fuzz: one byte naming the stage (0 base64 text, 1 gzip
member, 2 raw DEFLATE, 3 message), then that stage's input. The base64 seeds are scrambled
with the fuzz target's test seed."""
import base64
import gzip
import os
import struct
import sys
import zlib

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus", "hdrp_fuzz")
os.makedirs(out, exist_ok=True)
SEED = 0x0123456789ABCDEF
M = (1 << 64) - 1


def scramble(payload, seed=SEED):
    n = len(payload)
    padded = bytearray(payload) + bytes((-n) % 8)
    state = seed
    for i in range(0, len(padded), 8):
        state ^= state >> 12
        state ^= (state << 25) & M
        state ^= state >> 27
        state = (state * 0x2545F4914F6CDD1D) & M
        for b in range(8):
            padded[i + b] ^= (state >> (8 * b)) & 0xFF
    return bytes(padded[:n])


def varint(v):
    b = bytearray()
    while True:
        byte = v & 0x7F
        v >>= 7
        b.append(byte | (0x80 if v else 0))
        if not v:
            return bytes(b)


def fld(num, body):
    return varint(num << 3 | 2) + varint(len(body)) + body


message = (fld(1, fld(1, b"IMG_0001")) + fld(9, varint(3 << 3) + varint(300)) +
           fld(12, fld(1, b"Pixel") + fld(2, b"Pixel 8") + varint(8 << 3) + varint(1700000000123) +
               fld(12, varint(1 << 3 | 5) + struct.pack("<f", 250.0)) +
               fld(13, varint(2 << 3 | 5) + struct.pack("<f", 1600.0))) +
           fld(2, b"\x01\x02\x03"))
member = gzip.compress(message, mtime=0)
raw = zlib.compress(b"abc" * 50 + message, 9)[2:-4]
seeds = {
    "text": b"\0" + base64.b64encode(b"HDRP\x01" + scramble(member)),
    "member": b"\1" + member,
    "deflate": b"\2" + raw,
    "stored": b"\2" + b"\x01\x03\x00\xfc\xffabc",
    "message": b"\3" + message,
}
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
