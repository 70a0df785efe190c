#!/usr/bin/env bash
# Seeds for asf_mxf_wtv_fuzz: one byte choosing the reader, then the header part of a real
# ffmpeg file (or a small built WTV with 256-byte sectors).
set -euo pipefail
out="$(dirname "$0")/corpus/asf_mxf_wtv_fuzz"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
seed() { { printf "\\x$(printf %02x "$1")"; cat "$2"; } > "$out/$3"; }
ffmpeg -v error -y -f lavfi -i sine=duration=0.1 -ac 2 -c:a wmav2 -metadata title=T -metadata album=A \
  -metadata genre=G "$tmp/a.wma"
ffmpeg -v error -y -f lavfi -i testsrc=size=32x24:rate=25:duration=0.1 -f lavfi -i sine=duration=0.1 \
  -c:v wmv2 -c:a wmav2 "$tmp/v.wmv"
ffmpeg -v error -y -f lavfi -i testsrc=size=32x24:rate=25:duration=0.1 -c:v mpeg2video -pix_fmt yuv422p \
  -metadata creation_time=2024-03-15T10:30:45.500Z "$tmp/m.mxf"
python3 - "$tmp" <<'PY'
import struct, sys
t = sys.argv[1]
for name in ("a.wma", "v.wmv"):  # the header object only
    b = open(f"{t}/{name}", "rb").read()
    open(f"{t}/{name}.head", "wb").write(b[:struct.unpack_from("<Q", b, 16)[0]])
b = open(f"{t}/m.mxf", "rb").read()
open(f"{t}/m.head", "wb").write(b[:6000])
# WTV: header, directory in sector 1, sector list in 2, attribute stream in 3.
S = 256
def u16(s, nul=True): return s.encode("utf-16-le") + (b"\0\0" if nul else b"")
def rec(n, ty, v): return bytes.fromhex("5AFED76DC81D8F4A9922FAB11C381453") + struct.pack("<II", ty, len(v)) + u16(n) + v
f = bytearray(5 * S)
f[0:16] = bytes.fromhex("B7D800203749DA11A64E0007E95EAD8D"); f[40:44] = struct.pack("<I", 256); f[56:60] = struct.pack("<I", 1)
name = u16("table.0.entries.legacy_attrib", False)
e = bytes.fromhex("92B7749159707044" "88DF063B82CC213D") + struct.pack("<I", 48 + len(name)) + bytes(12) + \
    struct.pack("<I", len(name) // 2) + bytes(4) + name + struct.pack("<II", 2, 1)
f[S:S + len(e)] = e
f[2 * S:2 * S + 8] = struct.pack("<II", 3, 4)
st = rec("Title", 1, u16("Hello")) + rec("WM/WMRVEncodeTime", 4, struct.pack("<Q", 634000000000000000)) + \
     rec("Duration", 4, struct.pack("<Q", 36000000000)) + rec("WM/MediaIsLive", 3, struct.pack("<I", 1)) + \
     rec("WM/WMRVQuality", 0, struct.pack("<i", -1)) + rec("WM/MediaClassPrimaryID", 6, bytes(range(16)))
f[3 * S:3 * S + len(st)] = st
open(f"{t}/w.wtv", "wb").write(f)
PY
seed 0 "$tmp/a.wma.head" wma_header
seed 0 "$tmp/v.wmv.head" wmv_header
seed 1 "$tmp/m.head" mxf_head
seed 2 "$tmp/w.wtv" wtv_256
