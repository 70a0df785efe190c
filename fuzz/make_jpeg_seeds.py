# Writes the hand-made seeds of fuzz/corpus/jpeg_fuzz/: one small file per segment kind and trailer.
# Usage: python3 fuzz/make_jpeg_seeds.py fuzz/corpus/jpeg_fuzz
import struct, subprocess, os, sys
out = sys.argv[1]
def seg(m, p): return bytes([0xFF, m]) + struct.pack('>H', len(p) + 2) + p
SOS = seg(0xDA, bytes([1, 1, 0, 0, 0x3F, 0])) + b'\x12\x34\xFF\xD9'
def jpeg(segs, tail=b''): return b'\xFF\xD8' + b''.join(segs) + SOS + tail
def irb(i, d, name=b''):
    b = b'8BIM' + struct.pack('>H', i) + bytes([len(name)]) + name
    if len(name) % 2 == 0: b += b'\0'
    b += struct.pack('>I', len(d)) + d
    if len(d) % 2: b += b'\0'
    return b
iptc = b'\x1c\x02\x78\x00\x05hello'
sof = seg(0xC0, bytes([8, 0, 16, 0, 16, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1]))
seeds = {}
seeds['jfif'] = jpeg([seg(0xE0, b'JFIF\0\x01\x01\x01\x00\x48\x00\x48\0\0'), sof, seg(0xFE, b'hello')])
seeds['jfxx_avi1'] = jpeg([seg(0xE0, b'JFXX\0\x10' + b'\xAB' * 20), seg(0xE0, b'AVI1\x01'), sof])
seeds['adobe'] = jpeg([seg(0xEE, b'Adobe\x00\x64\x40\x00\x00\x00\x02'), seg(0xED, b'Adobe_CM\x00\x04'), sof])
tiff = b'MM\x00\x2a\x00\x00\x00\x08\x00\x01\x01\x0f\x00\x02\x00\x00\x00\x04Abc\0\x00\x00\x00\x00'
seeds['exif'] = jpeg([seg(0xE1, b'Exif\0\0' + tiff), sof])
seeds['photoshop'] = jpeg([seg(0xED, b'Photoshop 3.0\0' + irb(0x03ED, b'\x00\x48\x00\x00\x00\x01\x00\x01\x00\x48\x00\x00\x00\x01\x00\x01')
                                + irb(0x0406, b'\xff\xff\x00\x01') + irb(0x0425, b'\x01' * 16) + irb(0x0404, iptc)
                                + irb(0x041E, struct.pack('>I', 2) + b'\0' * 8 + struct.pack('>I', 1) + b'\0a')), sof])
qvci = bytearray(129); qvci[0:5] = b'QVCI\0'; qvci[44] = 2; qvci[77:96] = b'2005.06.01 10:20:30'
seeds['casio'] = jpeg([seg(0xE1, bytes(qvci))])
seeds['flir'] = jpeg([seg(0xE1, b'FLIR\0\x01\x00\x01FFF\0abc'), seg(0xE1, b'FLIR\0\x01\x01\x01defg')])
ext = b'http://ns.adobe.com/xmp/extension/\0' + b'A' * 32
seeds['extxmp'] = jpeg([seg(0xE1, ext + struct.pack('>II', 10, 5) + b'world'), seg(0xE1, ext + struct.pack('>II', 10, 0) + b'hello')])
seeds['infray'] = jpeg([seg(0xE2, b'\0\0\0\0IJPEG\0\x01\x02'), seg(0xE3, b'imaging'), seg(0xE5, b'RMETA\0xx')])
seeds['appn'] = jpeg([seg(0xE2, b'MPF\0'), seg(0xE2, b'FPXR\0\x00\x01\x00\x00'), seg(0xE3, b'_JPSJPS_\0\x0c\0\0\0\0'),
                      seg(0xE6, b'GoPro\0x'), seg(0xE6, b'NITF\0abc'), seg(0xE7, b'\x1aQualcomm Camera Attributes\0'),
                      seg(0xE8, b'SPIFF\0'), seg(0xE9, b'Media Jukebox\0<x>'), seg(0xEB, b'HDR_RI xx'), seg(0xEB, b'JPxxxx'),
                      seg(0xEC, b'Ducky\0\x01\0\x04\0\0\0\x50'), seg(0xEC, b'abc'), seg(0xEF, b'gc')])
sub = b'SUB!' + struct.pack('<HHII', 1, 1, 4, 0) + struct.pack('<I', 4)
heap = sub + b'TOP!!'
d = len(heap)
heap += struct.pack('<HHIIHIII', 2, 0x280A, len(sub), 0, 1, 5, len(sub), d)
seeds['ciff'] = jpeg([seg(0xE0, b'II' + struct.pack('<I', 14) + b'HEAPCCDR' + heap)])
# trailers
block = b'\x1c\x02\xde\x00\x02\x00\x03' + iptc
seeds['photomechanic'] = jpeg([], block + struct.pack('>I', len(block)) + b'cbipcbbl')
fs2 = struct.pack('>12i', 4000, 3000, 3, 72000, 9000, 0, 12345, 0, 0, 0, 0, 150)
seeds['fotostation'] = jpeg([], iptc + struct.pack('>HI', 1, len(iptc) + 10) + b'\xa1\xb2\xc3\xd4' + fs2 + struct.pack('>HI', 2, len(fs2) + 10) + b'\xa1\xb2\xc3\xd4')
base = jpeg([])
afcp_data = len(base)
hdr = b'AXS!' + struct.pack('>HH', 1, 1) + b'\0' * 4 + b'IPTC' + struct.pack('>II', len(iptc), afcp_data)
seeds['afcp'] = base + iptc + hdr + b'AXS!' + struct.pack('>I', afcp_data + len(iptc)) + b'\0' * 4
rec = b'\0' * 4 + struct.pack('<I', 5) + b'a.m4a' + b'audio'
seft = b'SEFH' + struct.pack('<II', 107, 1) + struct.pack('<HHII', 0, 0x100, len(rec), len(rec))
seeds['samsung'] = jpeg([], rec + seft + struct.pack('<I', len(seft)) + b'SEFT' + struct.pack('<I', 0) + b'QDIOBS{"a":{"b":1}}')
inner = b'\x7e\x00\x04\x05MakeCanon' + b'\x7e\x00\x04\x03zmiesig' + b'\x7e\x10\x01\x00G' + b'\x7e\x00\x01\x01Ax' + b'\x7e\x00\x00\x00' + b'\x7e\x00\x00\x00'
seeds['mie'] = jpeg([], b'\x7e\x10\x04\xfeMIE1' + struct.pack('>I', len(inner)) + inner)
vrd = b'CANON OPTIONAL DATA\0' + b'\0' * 8 + b'\0' * 8 + b'CANON OPTIONAL DATA\0' + struct.pack('>I', 8) + b'\0' * 40
seeds['vrd'] = jpeg([], vrd)
seeds['later_photoshop'] = jpeg([], b'Photoshop 3.0\0' + irb(0x040A, b'\x01') + irb(0x0404, iptc))
os.makedirs(out, exist_ok=True)
for k, v in seeds.items():
    open(os.path.join(out, k + '.jpg'), 'wb').write(v)
