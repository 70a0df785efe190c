# Writes the seeds of fuzz/corpus/flir_fuzz/: the first byte picks the decoder (see
# flir_fuzz.cpp), the rest is an FFF block, an InfiRay payload or an FPF header.
# Usage: python3 fuzz/make_flir_seeds.py fuzz/corpus/flir_fuzz
import os, struct, sys
out = sys.argv[1]
os.makedirs(out, exist_ok=True)

def fff(le, records):
    e = '<' if le else '>'
    head = b'FFF\0' + b'ATS'.ljust(16, b'\0') + struct.pack(e + 'III', 100 if le else 0x64000000, 64, len(records)) + b'\0' * 32
    at = 64 + 32 * len(records)
    dirs = b''
    for t, data in records:
        dirs += struct.pack(e + 'H10sII12s', t, b'', at, len(data), b'')
        at += len(data)
    return head + dirs + b''.join(d for _, d in records)

def camera(size, le):
    e = '<' if le else '>'
    r = bytearray(size)
    r[0] = 2 if le else 0
    for off, v in [(32, 0.95), (40, 273.15), (60, 0.5), (88, 21106.77), (436, 45.0), (780, 0.0125)]:
        if off + 4 <= size: r[off:off + 4] = struct.pack(e + 'f', v)
    if size >= 260: r[212:219] = b'FLIR E8'
    return bytes(r)

raw = struct.pack('<HHH', 2, 1, 1) + b'\0' * 26 + b'\xff\xd8'
pal = bytes([4]) + bytes(range(1, 28)) + b'\0' * 20 + b'iron.pal'.ljust(64, b'\0') + bytes(12)
seeds = {
    'fff_le': (0, fff(True, [(32, camera(830, True)), (1, raw), (34, pal)])),
    'fff_be': (0, fff(False, [(32, camera(572, False)), (34, pal[:28])])),
    'infray_version': (1, bytes(range(4)) + b'IJPEG\0' + bytes(range(10, 90))),
    'infray_factory': (2, bytes(range(1, 106))),
    'infray_picture': (3, struct.pack('<fffff', 21.0, 1.5, 0.95, 0.5, 30.0) + bytes(20)),
    'infray_mixmode': (4, b'\x01' + struct.pack('<f', 0.75) + struct.pack('<f', 0.1) + struct.pack('<30f', *([0.5] * 30)) + b'\0' * 4),
    'infray_opmode': (5, bytes(11) + struct.pack('<f', 36.5)),
    'infray_isothermal': (6, struct.pack('<ffff', 1, 2, 3, 4)),
    'infray_sensor': (7, b'InfiRay'.ljust(256, b'\0') + b'1.0'.ljust(460, b'\0')),
}
fpf = bytearray(892)
fpf[0:24] = b'FPF Public Image Format\0'
fpf[32:36] = struct.pack('<I', 2)
fpf[120:128] = b'FLIR A65'
fpf[584:612] = struct.pack('<7I', 2021, 3, 4, 5, 6, 7, 8)
seeds['fpf'] = (8, bytes(fpf))
for name, (sel, payload) in seeds.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(bytes([sel]) + payload)
