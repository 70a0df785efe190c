#!/usr/bin/env bash
# Seeds for fixed_media_fuzz: one byte choosing the reader, then a small real or built file.
set -euo pipefail
out="$(dirname "$0")/corpus/fixed_media_fuzz"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
seed() { { printf "\\x$(printf %02x "$1")"; cat "$2"; } > "$out/$3"; }
# DV: the first frame of a PAL stream with a recording date, plus its audio pack.
ffmpeg -v error -y -f lavfi -i testsrc=size=720x576:rate=25 -f lavfi -i sine=sample_rate=48000 -t 0.04 \
  -c:v dvvideo -pix_fmt yuv420p -c:a pcm_s16le -ar 48000 -ac 2 -metadata creation_time=2003-03-10T15:04:43Z \
  -f dv "$tmp/a.dv"
head -c 12000 "$tmp/a.dv" > "$tmp/a12k.dv"
seed 0 "$tmp/a12k.dv" dv_pal
# AAC: the first ADTS frames of an ffmpeg stream.
ffmpeg -v error -y -f lavfi -i sine=sample_rate=44100 -ac 2 -t 0.1 -c:a aac -f adts "$tmp/a.aac"
head -c 600 "$tmp/a.aac" > "$tmp/a600.aac"
seed 2 "$tmp/a600.aac" aac_lc
python3 - "$tmp" <<'PY'
import struct, sys
t = sys.argv[1]
moi = bytearray(256); moi[0:2] = b"V6"; moi[6:8] = struct.pack(">H", 2009); moi[8:12] = bytes([5, 1, 14, 3])
moi[12:14] = struct.pack(">H", 7250); moi[14:18] = struct.pack(">I", 90500); moi[0x80] = 0x54
moi[0x84:0x86] = b"\x00\xc1"; moi[0x86] = 2; moi[0xDA:0xDC] = b"\x58\x96"
open(t + "/moi", "wb").write(moi)
dss = bytearray(68); dss[0:4] = b"\x02dss"; dss[12:19] = b"DS-5000"; dss[38:50] = b"230415103000"
dss[50:62] = b"230415103512"; dss[62:68] = b"000512"
open(t + "/dss", "wb").write(dss)
recs = b"".join(b"\0" + struct.pack(">II", len(k), len(v)) + k + v
                for k, v in [(b"title", b"T"), (b"audio_format", b"mp3"), (b"HeaderKey", b"1 2 3 4")])
dic = struct.pack(">I", 3) + recs
base = 16 + 24
cover = base + len(dic)
aa = b"\0\0\0\0\x57\x90\x75\x36" + struct.pack(">II", 2, 0) + struct.pack(">III", 2, base, len(dic)) + \
     struct.pack(">III", 11, cover, 12) + dic + struct.pack(">II", 4, cover + 8) + b"JPEG"
open(t + "/aa", "wb").write(aa)
head = struct.pack(">I", 28) + b"itch" + bytes(8) + b"artw" + bytes(8)
rec = bytearray(200); rec[0:8] = bytes(range(8)); rec[16:20] = b"locl"; rec[20:24] = b"PNGf"
rec[28:36] = struct.pack(">II", 300, 300); rec[176:180] = b"data"
item = b"item" + struct.pack(">I", 228) + b"\x11" * 12 + bytes(4) + bytes(rec)
item = item.ljust(224, b"\0") + b"\xab" * 5
open(t + "/itc", "wb").write(head + struct.pack(">I", len(item) + 4) + item)
PY
seed 1 "$tmp/moi" moi_v6
seed 3 "$tmp/dss" dss_model
seed 4 "$tmp/aa" audible_dict_cover
seed 5 "$tmp/itc" itc_item
