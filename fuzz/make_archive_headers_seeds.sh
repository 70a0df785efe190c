#!/usr/bin/env bash
# Seeds for archive_headers_fuzz: small gzip, 7z, RAR, ISO 9660 and capture files.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/corpus/archive_headers_fuzz"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
cd "$tmp"
head -c 256 /dev/zero | tr '\0' x > a.txt && echo hi > b.txt
touch -d '2024-03-05 12:00:00 UTC' a.txt b.txt
gzip -9 -c a.txt > "$out/named.gz"
head -c 40 "$out/named.gz" > "$out/named_head.gz" && rm "$out/named.gz"
7z a -mhc=off plain.7z a.txt b.txt >/dev/null && cp plain.7z "$out/plain.7z"
7z a packed.7z a.txt >/dev/null && head -c 64 packed.7z > "$out/packed_head.7z"
mkdir tree && cp b.txt tree/ && genisoimage -quiet -V VOL -publisher P -A APP -o disc.iso tree
# The descriptors only: primary, terminator and one sector more.
head -c $((0x8000 + 3 * 2048)) disc.iso > "$out/disc.iso"
/usr/bin/python3 - "$out" <<'PY'
import struct, sys
import dpkt
from dpkt import pcapng as n
out = sys.argv[1]
with open(out + "/eth.pcap", "wb") as f:
    dpkt.pcap.Writer(f, linktype=1).writepkt(b"\0" * 20, ts=1700000000)
o = n.PcapngOptionLE
shb = n.SectionHeaderBlockLE(opts=[o(code=2, data=b"Rig"), o(code=3, data=b"Linux"), o(code=4, data=b"app"), o(code=0)])
idb = n.InterfaceDescriptionBlockLE(snaplen=1500, linktype=1,
                                    opts=[o(code=2, data=b"eth0"), o(code=9, data=b"\x06"), o(code=0)])
with open(out + "/eth.pcapng", "wb") as f:
    n.Writer(f, shb=shb, idb=idb).writepkt(b"\0" * 20, ts=1700000000.25)

def rar4_file(name, data, flags=0x8000):
    head = 7 + 25 + len(name)
    return (struct.pack("<HBHHII", 0, 0x74, flags, head, len(data), len(data)) + bytes([3]) +
            struct.pack("<IIBBHI", 0, 0, 20, 0x30, len(name), 0x20) + name + data)
rar4 = (b"Rar!\x1a\x07\x00" + struct.pack("<HBHH", 0, 0x73, 0, 13) + bytes(6) +
        rar4_file(b"a.txt", b"hello") + rar4_file(b"b.jpg", b"xy") + struct.pack("<HBHH", 0, 0x7B, 0x4000, 7))
open(out + "/two.rar", "wb").write(rar4)

def vint(v):
    b = bytearray()
    while True:
        b.append((v & 0x7F) | (0x80 if v > 0x7F else 0))
        v >>= 7
        if not v:
            return bytes(b)
def block(header, data=b""):
    return bytes(4) + vint(len(header)) + header + data
def rar5_file(name, data, file_flags=4):
    h = (vint(2) + vint(2) + vint(len(data)) + vint(file_flags) + vint(len(data)) + vint(0x20) +
         bytes(4 if file_flags & 4 else 0) + vint(0) + vint(1) + vint(len(name)) + name)
    return block(h, data)
rar5 = (b"Rar!\x1a\x07\x01\x00" + block(vint(1) + vint(0) + vint(0)) + rar5_file(b"a.txt", b"hello") +
        rar5_file(b"b", b"", 8) + block(vint(5) + vint(0) + vint(0)))
open(out + "/two5.rar", "wb").write(rar5)
PY
