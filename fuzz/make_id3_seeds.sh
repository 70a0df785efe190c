#!/bin/sh
# Writes small seeds for fuzz/corpus/id3_fuzz/ with real encoders.
# Usage: sh fuzz/make_id3_seeds.sh fuzz/corpus
set -e
out=$1/id3_fuzz
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$out"
sox -n -r 8000 -c 1 "$t/tone.wav" synth 0.05 sine 440
lame --quiet -b 8 --id3v1-only --tt Seed --ty 2001 --tn 3 --tg Rock "$t/tone.wav" "$out/lame_v1.mp3"
# A Xing header frame with frame and byte counts (VBR).
lame --quiet -V 9 "$t/tone.wav" "$out/lame_vbr.mp3"
for v in 3 4; do
  ffmpeg -v error -y -i "$t/tone.wav" -b:a 8k -id3v2_version $v -metadata title=Seed -metadata genre=Rock \
    -metadata comment=c -metadata date=2001 "$out/ffmpeg_v2$v.mp3"
done
sox "$t/tone.wav" "$out/sox.aiff"
ffmpeg -v error -y -i "$t/tone.wav" -c:a pcm_mulaw -f aiff "$out/mulaw.aifc"
ffmpeg -v error -y -i "$t/tone.wav" -write_id3v2 1 -metadata title=Seed "$out/ffmpeg_id3.aiff"
# Frames encoders rarely write: a v2.2 tag with PIC and RVA, APIC, POPM, PCNT, WXXX.
/usr/bin/python3 - "$out" <<'PY'
import struct, sys
d = sys.argv[1]
def ss(n): return bytes([(n >> 21) & 127, (n >> 14) & 127, (n >> 7) & 127, n & 127])
def tag(major, frames, flags=0): return b'ID3' + bytes([major, 0, flags]) + ss(len(frames)) + frames
def f3(i, b): return i + struct.pack('>I', len(b))[1:] + b
def f4(i, b, flags=b'\0\0'): return i + struct.pack('>I', len(b)) + flags + b
hdr = b'\xff\xfb\x90\x64' + bytes(60)
v22 = f3(b'TT2', b'\0Seed') + f3(b'PIC', b'\0JPG\x03cover\0JJ') + f3(b'RVA', b'\x03\x08\x80\x40\xff\xff')
open(d + '/v22.mp3', 'wb').write(tag(2, v22) + hdr)
v23 = (f4(b'APIC', b'\0image/png\0\x03d\0PNG') + f4(b'POPM', b'a@b\0\xff\0\0\1\0') + f4(b'PCNT', b'\0\0\1\0') +
       f4(b'WXXX', b'\0\0http://x') + f4(b'TXXX', b'\1\xff\xfeA\0\0\0\xff\xfe1\0') +
       f4(b'COMM', b'\0engd\0text', b'\x40\x20') + bytes(8))
open(d + '/frames.mp3', 'wb').write(tag(3, v23) + hdr + b'TAG' + bytes(125))
# A VBRI header frame (MPEG 1 Layer III, 417 bytes) and the audio frame after it.
vbri = b'VBRI' + struct.pack('>HHHII', 1, 0, 75, 1000, 2)
open(d + '/vbri.mp3', 'wb').write((hdr[:36] + vbri).ljust(417, b'\0') + b'\xff\xfb\x50\x04' + bytes(60))
PY
