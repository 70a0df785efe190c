#!/bin/sh
# Writes small seeds for fuzz/corpus/flac_ogg_fuzz/ with real encoders.
# Usage: sh fuzz/make_flac_ogg_seeds.sh fuzz/corpus
set -e
out=$1/flac_ogg_fuzz
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$out"
ffmpeg -v error -f lavfi -i sine=sample_rate=8000:duration=0.1 -fflags +bitexact "$t/tone.wav"
convert -size 4x4 xc:red "$t/c.png"
flac -s --tag=TITLE=T --tag=bpm=1 --picture="$t/c.png" --no-padding "$t/tone.wav" -o "$out/tagged.flac"
flac -s --no-seektable --no-padding "$t/tone.wav" -o "$out/plain.flac"
oggenc -Q -c TITLE=x "$t/tone.wav" -o "$out/vorbis.ogg"
opusenc --quiet --comment TITLE=y "$t/tone.wav" "$out/opus.opus"
flac -s --ogg --no-padding "$t/tone.wav" -o "$out/flac.oga"
