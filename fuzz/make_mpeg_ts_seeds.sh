#!/bin/sh
# Writes small seeds for fuzz/corpus/mpeg_ts_fuzz/ with ffmpeg and libx264, plus a stream
# whose H.264 data carries an MDPM camera record.
# Usage: sh fuzz/make_mpeg_ts_seeds.sh fuzz/corpus
set -e
out=$1/mpeg_ts_fuzz
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$out"
v="-f lavfi -i testsrc=size=176x144:rate=25:duration=0.08"
a="-f lavfi -i sine=duration=0.08:sample_rate=48000"
ffmpeg -v error -y $v $a -c:v libx264 -preset ultrafast -c:a ac3 -b:a 64k "$out/x264_ac3.ts"
ffmpeg -v error -y $v -c:v libx264 -preset ultrafast -pix_fmt yuv444p -x264-params interlaced=1 -mpegts_m2ts_mode 1 "$out/x264_444_field.m2ts"
ffmpeg -v error -y $v $a -b:a 64k -f vob "$out/mpeg2.vob"
ffmpeg -v error -y $v -f mpeg1video "$out/mpeg1.m1v"
ffmpeg -v error -y $v -c:v libx264 -preset ultrafast -f h264 "$t/raw.h264"
/usr/bin/python3 - "$t/raw.h264" "$t/sei.h264" <<'PY'
import sys
raw = open(sys.argv[1], 'rb').read()
uuid = bytes([0x17, 0xEE, 0x8C, 0x60, 0xF8, 0x4D, 0x11, 0xD9, 0x8C, 0xD6, 0x08, 0x00, 0x20, 0x0C, 0x9A, 0x66])
rec = bytes([6, 0x18, 0x52, 0x20, 0x24, 0x05, 0x19, 0x17, 0x13, 0x45, 0x10, 0x70, 0x0C, 0x02, 0x01, 0x01,
             0x71, 0x01, 0x3F, 0x01, 0x01, 0x7F, 0x01, 0x01, 0xA9, 0x03, 0xE0, 0x01, 0x08, 0x01, 0x01])
body = uuid + b'MDPM' + rec
sei = b'\0\0\0\1\x06\x05' + bytes([len(body)]) + body + b'\x80'
i = raw.find(b'\0\0\1\x65')
open(sys.argv[2], 'wb').write(raw[:i] + sei + raw[i:])
PY
ffmpeg -v error -y -r 25 -f h264 -i "$t/sei.h264" -c copy -f mpegts "$out/mdpm.ts"
