#!/bin/sh
# Writes small seeds for fuzz/corpus/jp2_fuzz/ with real encoders.
# Usage: sh fuzz/make_jp2_seeds.sh fuzz/corpus
set -e
out=$1/jp2_fuzz
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$out"
convert -size 8x6 gradient:red-blue "$t/p.png"
opj_compress -n 1 -i "$t/p.png" -o "$out/small.jp2" >/dev/null
opj_compress -n 1 -i "$t/p.png" -o "$out/small.j2k" >/dev/null
cjxl -q 10 "$t/p.png" "$out/bare.jxl" >/dev/null 2>&1
# From a JPEG: the codestream in jxlp parts, a jbrd box.
convert -size 8x8 xc:red -quality 50 "$t/x.jpg"
cjxl "$t/x.jpg" "$out/from_jpeg.jxl" >/dev/null 2>&1
convert -size 4x4 gradient: -type truecolor BMP3:"$t/b.bmp"
JxrEncApp -i "$t/b.bmp" -o "$out/small.jxr" >/dev/null 2>&1
# A container whose XMP sits in a brob box.
printf '%s' "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>" | brotli -c > "$t/x.br"
python3 - "$t/x.br" "$out/brob.jxl" <<'PY'
import struct, sys
br = open(sys.argv[1], 'rb').read()
box = lambda t, b: struct.pack('>I', 8 + len(b)) + t + b
head = bytes([0xFF, 0x0A, 0xCF, 0x01]) + bytes(12)
open(sys.argv[2], 'wb').write(box(b'JXL ', b'\r\n\x87\n') + box(b'ftyp', b'jxl \0\0\0\0jxl ') +
                              box(b'brob', b'xml ' + br) + box(b'jxlp', b'\0\0\0\0' + head[:6]) +
                              box(b'jxlp', b'\x80\0\0\1' + head[6:]))
PY
