#!/bin/sh
# Writes small seeds for fuzz/corpus/matroska_flv_fuzz/ with real encoders.
# Usage: sh fuzz/make_matroska_flv_seeds.sh fuzz/corpus
set -e
out=$1/matroska_flv_fuzz
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$out"
v="-f lavfi -i testsrc=size=16x16:rate=2:duration=1"
a="-f lavfi -i sine=sample_rate=8000:duration=0.2"
ffmpeg -v error $v -c:v mpeg4 -q:v 31 -metadata title=Old "$out/video.mkv"
ffmpeg -v error $v $a -c:v libvpx-vp9 -b:v 10k -c:a libopus -b:a 6k "$out/av.webm"
ffmpeg -v error $v $a -c:v flv1 -q:v 31 -c:a libmp3lame -b:a 8k -ar 11025 "$out/av.flv"
ffmpeg -v error $v -c:v mpeg4 -q:v 31 -live 1 -f matroska - > "$out/live.mkv"
# Four Clusters, each a Cue point: positions of every kind in as few bytes as they need.
ffmpeg -v error -f lavfi -i testsrc=size=16x16:rate=4:duration=1 -c:v libvpx-vp9 -b:v 10k -g 1 \
  -cluster_size_limit 200 -metadata title=Old "$out/clusters.webm"
printf 'CHAPTER01=00:00:00.000\nCHAPTER01NAME=One\nCHAPTER02=00:00:00.500\nCHAPTER02NAME=Two\n' > "$t/ch.txt"
mkvmerge -q -o "$out/chapters.mkv" --chapters "$t/ch.txt" "$out/video.mkv"
