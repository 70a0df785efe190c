#!/usr/bin/env bash
# What a whole read costs as a process: CPU seconds and peak resident memory (/usr/bin/time) of
# metaweft-dump on a small and a large file of each kind, then of the app's read_metadata, a
# transfer and a final JPEG on large inputs. The large file of a pair should cost about what the
# small one does (CPU within 2x, peak under 64 MiB).
#
#   bench/read_cost.sh [BUILD_DIR] [WORK_DIR]
#
# BUILD_DIR defaults to build/default (a release build); WORK_DIR to a fresh temporary folder,
# removed at the end with the 2.5 GB of files made in it. Needs ffmpeg, ImageMagick and python3.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/read_cost.XXXXXX")}
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
dump=$build/metaweft/metaweft-dump
app=$build/shell/snapmender
[ -x "$app" ] || app=$build/app/snapmender
cd "$work"

# One row: label, CPU seconds (user + system), peak RSS in MiB, lines of output.
measure() {
  local label=$1
  shift
  /usr/bin/time -f '%U %S %M' -o time.txt "$@" >out.txt 2>err.txt || {
    echo "$label: failed: $(head -c 300 err.txt)" >&2
    return 1
  }
  read -r user sys rss <time.txt
  printf '%-34s %8.3f s %8.1f MiB %6d lines\n' "$label" "$(echo "$user + $sys" | bc)" \
    "$(echo "scale=1; $rss / 1024" | bc)" "$(wc -l <out.txt)"
}

q() { ffmpeg -v error -y "$@"; }

echo "making files in $work" >&2
# MP4, moov at the end (ffmpeg's default): a clip of about 1 MB, and the same clip looped to 1 GB.
q -f lavfi -i testsrc2=s=640x360:r=25 -f lavfi -i sine=f=440 -t 2 -c:v libx264 -b:v 4M \
  -pix_fmt yuv420p -c:a aac -shortest small.mp4
# Loops of the small file up to the large size (the encoder does not hit its bitrate exactly).
loops() { echo $(( $1 / $(stat -c %s "$2") )); }
q -stream_loop "$(loops $((1 << 30)) small.mp4)" -i small.mp4 -c copy big.mp4
# Transport stream: a 2 MB clip, and the same stream looped to 400 MB.
q -f lavfi -i testsrc2=s=640x360:r=25 -f lavfi -i sine=f=440 -t 2 -c:v mpeg2video -b:v 8M \
  -c:a mp2 -f mpegts small.ts
q -stream_loop "$(loops $((400 << 20)) small.ts)" -i small.ts -c copy -f mpegts big.ts
# FLAC and WAV: a 1 MB and a 500 MB file each (white noise does not compress).
q -f lavfi -i anoisesrc=r=48000:a=0.5 -ac 2 -t 4 -sample_fmt s16 small.flac
q -f lavfi -i anoisesrc=r=96000:a=0.5 -ac 2 -t 900 -sample_fmt s32 -c:a flac big.flac
q -f lavfi -i anoisesrc=r=48000:a=0.5 -ac 2 -t 5.5 small.wav
q -f lavfi -i anullsrc=r=48000:cl=stereo -t 2730 big.wav
# Single-strip TIFFs: ImageMagick's resource policy refuses a 10000 x 10000 canvas, so the pair is
# written the same way here: header and directory first, then one uncompressed strip that is a
# hole in the file (sparse).
python3 - <<'EOF'
import os, struct
def tiff(path, w, h):
    entries = [(256, 4, 1, w), (257, 4, 1, h), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
               (273, 4, 1, 0), (277, 3, 1, 1), (278, 4, 1, h), (279, 4, 1, w * h)]
    strip = 8 + 2 + 12 * len(entries) + 4
    entries[5] = (273, 4, 1, strip)
    with open(path, "wb") as f:
        f.write(b"II*\0" + struct.pack("<IH", 8, len(entries)))
        for tag, typ, n, v in entries:
            f.write(struct.pack("<HHI", tag, typ, n) + (struct.pack("<HH", v, 0) if typ == 3 else struct.pack("<I", v)))
        f.write(struct.pack("<I", 0))
        f.truncate(strip + w * h)
tiff("small.tif", 1000, 1000)
tiff("big.tif", 17320, 17320)
EOF
# The final JPEG's edited copy: a 24-megapixel JPEG, alone and with 128 MB of trailing bytes.
q -f lavfi -i testsrc2=s=6000x4000 -frames:v 1 -q:v 3 edited.jpg
cp edited.jpg edited_tail.jpg
truncate -s +128M edited_tail.jpg
cp edited.jpg original.jpg
ls -l --block-size=M small.* big.* edited*.jpg >&2

echo "== metaweft-dump"
for kind in mp4 tif flac wav ts; do
  measure "small.$kind ($(du -h --apparent-size small.$kind | cut -f1))" "$dump" "small.$kind"
  measure "big.$kind ($(du -h --apparent-size big.$kind | cut -f1))" "$dump" "big.$kind"
done

if [ -x "$app" ]; then
  echo "== snapmender --invoke"
  for kind in mp4; do
    measure "read_metadata small.$kind" "$app" --invoke read_metadata "{\"path\":\"$work/small.$kind\"}"
    measure "read_metadata big.$kind" "$app" --invoke read_metadata "{\"path\":\"$work/big.$kind\"}"
  done
  for src in small.tif big.tif; do
    cp original.jpg "target_$src.jpg"
    measure "transfer_metadata from $src" "$app" --invoke transfer_metadata \
      "{\"sourcePath\":\"$work/$src\",\"targetPath\":\"$work/target_$src.jpg\",\"options\":{\"mode\":\"full\",\"outputMode\":\"overwrite\"}}"
  done
  for e in edited.jpg edited_tail.jpg; do
    measure "generate_jpeg from $e" "$app" --invoke generate_jpeg \
      "{\"originalPath\":\"$work/original.jpg\",\"editedPath\":\"$work/$e\",\"outputPath\":\"$work/final_$e\",\"quality\":90}"
  done
fi
