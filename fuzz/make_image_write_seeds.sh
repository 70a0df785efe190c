#!/bin/sh
# Writes small seeds for fuzz/corpus/image_write_fuzz/ with real encoders.
# Usage: sh fuzz/make_image_write_seeds.sh fuzz/corpus
set -e
out=$1/image_write_fuzz
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$out"
printf 'MM\000*\000\000\000\010\000\001\001\017\000\002\000\000\000\005\000\000\000\032\000\000\000\000Seed\000' > "$t/exif.bin"
printf '%s' "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>" > "$t/x.xmp"
convert -size 2x2 xc:red -depth 8 -compress none "$t/a.tif"
tiffset -s 271 "Seed make" "$t/a.tif"
cp "$t/a.tif" "$out/tiffset.tif"
convert -size 2x2 xc:red -depth 8 -compress none -endian LSB "$out/le.tif"
convert -size 3x2 xc:blue -set comment "seed text" -define png:exclude-chunks=date "$out/text.png"
convert -size 5x4 xc:green "$t/g.png"
cwebp -quiet "$t/g.png" -o "$out/lossy.webp"
cwebp -quiet -lossless "$t/g.png" -o "$out/lossless.webp"
webpmux -set exif "$t/exif.bin" "$out/lossy.webp" -o "$t/e.webp"
webpmux -set xmp "$t/x.xmp" "$t/e.webp" -o "$out/extended.webp"
convert -size 3x2 xc:red -comment "seed" "$out/comment.gif"
