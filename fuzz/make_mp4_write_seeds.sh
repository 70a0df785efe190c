#!/bin/sh
# Writes small seeds for fuzz/corpus/mp4_write_fuzz/ with real encoders.
# Usage: sh fuzz/make_mp4_write_seeds.sh fuzz/corpus
set -e
out=$1/mp4_write_fuzz
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$out"
src="-f lavfi -i testsrc=size=16x16:rate=2 -t 1 -c:v mpeg4 -q:v 31 -metadata title=Old -metadata artist=A -fflags +bitexact"
ffmpeg -v error $src -movflags +faststart "$out/faststart.mp4"
ffmpeg -v error $src "$out/plain.mov"
ffmpeg -v error $src -movflags frag_keyframe+empty_moov "$out/fragmented.mp4"
convert -size 8x8 gradient: "$t/p.png"
heif-enc -q 10 "$t/p.png" -o "$out/image.heic" >/dev/null
