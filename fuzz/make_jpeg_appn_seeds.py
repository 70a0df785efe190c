# Writes the seeds of fuzz/corpus/jpeg_appn_fuzz/: the first byte picks the decoder (see
# jpeg_appn_fuzz.cpp), the rest is a payload as the JPEG walk hands it over. Payloads come from
# small hand-made records and from the APPn segments of the real files given on the command line.
# Usage: python3 fuzz/make_jpeg_appn_seeds.py fuzz/corpus/jpeg_appn_fuzz [file.jpg ...]
import os, struct, sys
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
seeds = {}
def put(name, sel, payload): seeds[name] = bytes([sel]) + payload
def box(t, body): return struct.pack('>I', 8 + len(body)) + t + body
c2pa = b'c2pa' + bytes.fromhex('0011001080000 0aa00389b71'.replace(' ', ''))
put('hdr', 0, b'HDR_RI ver=11 ln0=0.37,s2n=-0.5\nalp=0.9 gamma=2.2 x ~\0' + b'\xab' * 40)
put('jumbf', 1, b'JP\0\x01\0\0\0\x01' + box(b'jumb', box(b'json', b'{}') + box(b'jumb', box(b'jumd', c2pa + b'\x03c2pa\0')) + box(b'jumd', c2pa + b'\x03x')))
put('ducky', 2, b'\0\x01\0\x04\0\0\0\x50\0\x03\0\x0a\0\0\0\x03\0(\0c\0)\0\0')
put('pictureinfo', 3, b'[Camera Info]\r\nType=SR55 shtr=16666 FNumber=F2.8\nTimeDate=909698819 a=b=c my#key=1\0[x\nImageSize=640-480 Macro=1')
ent = lambda i, t, c, v: struct.pack('<HHI', i, t, c) + v
d = 8 + 2 + 12 * 4 + 4
put('metaifd', 4, b'II*\0' + struct.pack('<IH', 8, 4) + ent(50004, 2, 8, struct.pack('<I', d)) + ent(50021, 3, 2, struct.pack('<HH', 3, 4))
    + ent(50028, 5, 2, struct.pack('<I', d + 8)) + ent(50003, 7, 2, b'\x01\xff\0\0') + b'\0' * 4 + b'SN123\0\0\0' + struct.pack('<IIII', 1, 2, 3, 0))
rec = lambda n, t, v: struct.pack('<HB', len(v), len(n)) + n + bytes([t]) + b'\0' * 4 + v
put('qualcomm', 5, rec(b'awb_cct', 2, b'\x10\x27') + rec(b'af_pos[2]', 7, struct.pack('<d', 0.5)) + rec(b'aec_ISO', 6, struct.pack('<f', 2.0)) + rec(b'x', 3, b'\xff\xff'))
r = lambda k, data: struct.pack('<HH', k, len(data) + 2) + data
put('rmeta', 6, b'II\0\0\0\0\0\0' + struct.pack('<H', 20) + b'\0' * 10 + struct.pack('<H', 2) + b'\0' * 8
    + r(1, b'Name\0barcode data') + r(2, b'Ann\0') + r(3, struct.pack('<HH', 7, 9)))
put('nitf', 7, bytes([1, 0, 0x42, 0, 2, 0, 3, 0, 8, 4, 1, 0, 0, 8, 0, 0, 0, 31]))
put('eppim', 8, b'II*\0' + struct.pack('<IH', 8, 1) + struct.pack('<HHII', 0xC4A5, 7, 16, 24) + b'\0' * 2 + b'PrintIM0300\0\0\0\0\0')
put('spiff', 9, bytes([2, 0] + [0] * 12 + [10, 0, 5, 1, 0, 0, 0, 72, 0, 0, 0, 96]))
put('jukebox', 10, b'<MJ><Album>  Summer </Album><Date>25568.75</Date><Name>n</Name></MJ>')
put('graphconv', 11, b'Q  85 dpi')
# APPn payloads of real files, routed by their marker.
route = {0xE3: 4, 0xE5: 6, 0xE7: 5, 0xE8: 9, 0xEB: 0, 0xEC: 3, 0xEF: 11}
for path in sys.argv[2:]:
    data = open(path, 'rb').read()
    i, n = 2, 0
    while i + 4 <= len(data) and data[i] == 0xFF and data[i + 1] not in (0xDA, 0xD9):
        m, ln = data[i + 1], struct.unpack('>H', data[i + 2:i + 4])[0]
        p = data[i + 4:i + 2 + ln]
        if m in route and len(p) <= 8192:
            sel = route[m]
            if m == 0xE3: p = p[6:]
            if m == 0xEC and p.startswith(b'Ducky'): sel, p = 2, p[5:]
            put('%s_%d' % (os.path.basename(path).split('.')[0], n), sel, p)
            n += 1
        i += 2 + ln
for k, v in seeds.items():
    open(os.path.join(out, k), 'wb').write(v)
