#!/bin/sh
# Writes small seeds for fuzz/corpus/{png,riff,gif}_fuzz/ with real encoders.
# Usage: sh fuzz/make_media_seeds.sh fuzz/corpus
set -e
out=$1
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$out/png_fuzz" "$out/riff_fuzz" "$out/gif_fuzz"
# A tiny TIFF block with Make = "Seed".
printf 'II*\000\010\000\000\000\001\000\017\001\002\000\005\000\000\000\032\000\000\000\000\000\000\000Seed\000' > "$t/exif.bin"
printf '%s' "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'><xmp:CreatorTool>Seed</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta>" > "$t/x.xmp"

convert -size 4x3 xc:red -set comment "seed text" -define png:exclude-chunks=date "$out/png_fuzz/im_text.png"
convert -size 2x2 xc:blue -profile /usr/share/color/icc/ghostscript/srgb.icc "$out/png_fuzz/im_icc.png" 2>/dev/null || true
/usr/bin/python3 - "$out/png_fuzz" "$t/x.xmp" "$t/exif.bin" <<'PY'
import sys
from PIL import Image
from PIL.PngImagePlugin import PngInfo
d, xmp, exif = sys.argv[1], open(sys.argv[2]).read(), open(sys.argv[3], 'rb').read()
i = PngInfo()
i.add_itxt('XML:com.adobe.xmp', xmp)
i.add_itxt('Comment', 'zipped ' * 8, zip=True)
i.add_text('Software', 'seed')
Image.new('RGB', (2, 2)).save(d + '/pil_itxt.png', pnginfo=i)
Image.new('P', (3, 1)).save(d + '/pil_exif.png', exif=b'Exif\0\0' + exif)
PY

convert -size 5x4 xc:green "$t/g.png"
cwebp -quiet "$t/g.png" -o "$t/lossy.webp"
cwebp -quiet -lossless "$t/g.png" -o "$out/riff_fuzz/lossless.webp"
webpmux -set exif "$t/exif.bin" "$t/lossy.webp" -o "$t/e.webp"
webpmux -set xmp "$t/x.xmp" "$t/e.webp" -o "$out/riff_fuzz/lossy_exif_xmp.webp"
convert -size 4x4 xc:'rgba(0,0,255,0.5)' "$t/a.png"
cwebp -quiet -alpha_filter best "$t/a.png" -o "$out/riff_fuzz/alpha.webp"
ffmpeg -v error -y -f lavfi -i sine=duration=0.01 -ar 8000 -metadata title=Seed -write_bext 1 \
  -metadata originator=Seed -metadata origination_date=2010-05-01 "$out/riff_fuzz/bext.wav"
ffmpeg -v error -y -f lavfi -i testsrc=size=16x16:rate=25:duration=0.04 -f lavfi -i sine=duration=0.04 \
  -c:v mjpeg -c:a pcm_u8 -ar 8000 -metadata title=Seed "$out/riff_fuzz/tiny.avi"

convert -delay 10 -size 2x2 xc:red xc:green -loop 0 -set comment "seed" "$out/gif_fuzz/anim.gif"
convert -size 3x3 xc:none -transparent none "$out/gif_fuzz/transparent.gif"
# Hand-made AVI chunks that encoders rarely write: capture date, camera list, strd EXIF, Pentax list.
/usr/bin/python3 - "$out/riff_fuzz/handmade.avi" "$t/exif.bin" <<'PY'
import struct, sys
exif = open(sys.argv[2], 'rb').read()
def ck(c, d): return c + struct.pack('<I', len(d)) + d + (b'\0' if len(d) % 2 else b'')
def lst(t, *cs): return ck(b'LIST', t + b''.join(cs))
avih = struct.pack('<10I', 40000, 250000, 0, 0, 50, 0, 1, 0, 16, 16) + bytes(16)
strh = b'vidsMJPG' + struct.pack('<10I', 0, 0, 0, 1, 25, 0, 50, 0, 0xFFFFFFFF, 0) + bytes(8)
body = b'AVI ' + lst(b'hdrl', ck(b'avih', avih), lst(b'strl', ck(b'strh', strh), ck(b'strd', b'AVIF\0\0\0\0' + exif)),
                      lst(b'odml', ck(b'dmlh', struct.pack('<I', 50)))) + \
       ck(b'IDIT', b'2005/08/12 3:45 PM\0') + lst(b'exif', ck(b'ecor', b'Seed\0'), ck(b'emnt', b'\1\2\3')) + \
       lst(b'hydt', ck(b'mknt', b'PENTAX \0MM' + bytes(8))) + lst(b'INFO', ck(b'ICRD', b'2003-10-15\0')) + \
       ck(b'EXIF', b'Exif\0\0' + exif)
open(sys.argv[1], 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
PY
