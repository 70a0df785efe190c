# Writes the seeds of fuzz/corpus/stream_fuzz/ (the first byte picks the decoder, see
# stream_fuzz.cpp): MP4 files with metadata, text and GPS tracks, and single samples of every
# kind. Also adds an APP6 GoPro segment to the JPEG reader's seeds.
# Usage: python3 fuzz/make_stream_seeds.py fuzz/corpus
import os, struct, sys
root = sys.argv[1]
out = os.path.join(root, 'stream_fuzz')
os.makedirs(out, exist_ok=True)

def atom(t, body): return struct.pack('>I', 8 + len(body)) + t + body
def full(body): return b'\0' * 4 + body
def klv(key, t, s, r, payload):
    payload += b'\0' * (-len(payload) % 4)
    return key + bytes([t, s]) + struct.pack('>H', r) + payload
def container(key, inner): return klv(key, 0, 1, len(inner), inner)

def mp4(handler, fmt, samples, stts=((1, 1001),), timescale=30000):
    data_at = 0
    for _ in range(2):
        offsets, at = [], data_at
        for s in samples:
            offsets.append(at)
            at += len(s)
        stbl = atom(b'stbl', atom(b'stsd', full(struct.pack('>II', 1, 16) + fmt + b'\0' * 8))
                    + atom(b'stts', full(struct.pack('>I', len(stts)) + b''.join(struct.pack('>II', *e) for e in stts)))
                    + atom(b'stsc', full(struct.pack('>IIII', 1, 1, 1, 1)))
                    + atom(b'stsz', full(struct.pack('>II', 0, len(samples)) + b''.join(struct.pack('>I', len(s)) for s in samples)))
                    + atom(b'stco', full(struct.pack('>I', len(offsets)) + b''.join(struct.pack('>I', o) for o in offsets))))
        mdia = atom(b'mdia', atom(b'mdhd', full(struct.pack('>IIII', 0, 0, timescale, 0) + b'\0' * 4))
                    + atom(b'hdlr', full(b'\0' * 4 + handler + b'\0' * 13)) + atom(b'minf', stbl))
        head = atom(b'ftyp', b'mp41\0\0\0\0mp41') + atom(b'moov', atom(b'trak', mdia))
        data_at = len(head) + 8
    return head + atom(b'mdat', b''.join(samples))

gpmf = container(b'DEVC', klv(b'DVNM', ord('c'), 1, 6, b'Camera') + container(b'STRM',
    klv(b'SCAL', ord('l'), 4, 5, struct.pack('>5i', 10000000, 10000000, 1000, 1000, 100))
    + klv(b'GPSU', ord('U'), 16, 1, b'170417173103.000')
    + klv(b'GPS5', ord('l'), 20, 2, struct.pack('>10i', 331234567, -1171234567, -20184, 1000, 5, 1, 2, 3, 4, 5)))
    + container(b'STRM', klv(b'SCAL', ord('s'), 2, 1, struct.pack('>h', 418))
    + klv(b'ACCL', ord('s'), 6, 2, struct.pack('>6h', -4000, 100, 0, 1, 2, 3))))
rmc = b'$GPRMC,123456.00,A,5130.0000,N,00006.0000,W,10.0,90.0,150324,,,A*00'
gga = b'$GPGGA,1,4807.038,N,01131.000,E,1,08,1,35.5,M,,,,'
def freegps(payload, n):
    b = b'\0\0\0\0freeGPS ' + payload
    b += b'\0' * max(0, n - len(b))
    return struct.pack('>I', len(b)) + b[4:]
clock = bytearray(freegps(b'', 68)); clock[52:66] = b'20240315123456'
clock = freegps(bytes(clock[12:]) + rmc, 0)
nova = bytearray(freegps(b'', 92)); nova[48:72] = struct.pack('<6I', 12, 34, 56, 23, 3, 15); nova[72:76] = b'ASW\0'
nova[76:92] = struct.pack('<4f', 4807.5, 1130.0, 10.0, 90.0)
records = freegps(b'\0' * 38 + struct.pack('>HhHBBBBHB', 1000, -1000, 2024, 3, 15, 12, 34, 53, 0)
                  + struct.pack('>ii', -338688000, 1515000000) + b'\0' * 11, 0)
camm6 = struct.pack('<HH', 0, 6) + b'\0' * 12 + struct.pack('<ddf', 51.5, -0.125, 35.0) + b'\0' * 8 + struct.pack('<ff', 3, 4) + b'\0' * 8
video = b'VIDEO' + b'\xfe\xfe20240315123456' + b' ' * 16 + b'N48075000E011300000+003512.5' + b'\xfe\xfe' + b'9' * 60
seeds = {
    'mp4_gpmd': (0, mp4(b'meta', b'gpmd', [gpmf, gpmf[:40]])),
    'mp4_text': (0, mp4(b'text', b'text', [b'GPS (2.35, 48.85, 35) H.S 2.5 m/s ISO 100', rmc, b'\0\0\0\0PNDM' + b'\0' * 20],
                        stts=((2, 1001), (1, 500)))),
    'mp4_tx3g': (0, mp4(b'sbtl', b'tx3g', [struct.pack('>H', 25) + b'Lat:51.5 Lon:-0.1 Alt:35m',
                                           b'\0\0HOME(E: 2.35, N: 48.85) 2024-03-15 12-34-56\nGPS(E: 2.5, S: 1.5, 35m)'])),
    'mp4_gps': (0, mp4(b'gps ', b'', [clock, rmc + b'\n' + gga], stts=())),
    'mp4_vide_fallback': (0, mp4(b'vide', b'avc1', [bytes(nova)], timescale=0)),
    'mp4_camm': (0, mp4(b'meta', b'camm', [camm6, struct.pack('<HH', 0, 3) + struct.pack('<3f', 1, 2, 3)])),
    'mp4_mebx': (0, mp4(b'meta', b'mebx', [struct.pack('>I', 13) + b'name ab \n' + struct.pack('>I', 9) + b'keyyx'])),
    'mp4_rvmi': (0, mp4(b'data', b'RVMI', [b'gReV' + struct.pack('<iiihH', -33868800, 151500000, 0, -25, 45),
                                          b'sReV' + struct.pack('<hhh', -981, 1000, 5) + b'\0' * 10])),
    'mp4_video': (0, mp4(b'xxxx', b'', [video])),
    'freegps_clock': (1, clock),
    'freegps_novatek': (1, bytes(nova)),
    'freegps_records': (1, records),
    'gpmf': (2, gpmf),
    'camm': (3, camm6),
    'mebx': (4, struct.pack('>I', 13) + b'name ab \n' + struct.pack('>I', 4) + b'next'),
    'tx3g': (5, struct.pack('>H', 25) + b'Lat:51.5 Lon:-0.1 Alt:35m'),
    'text': (6, b'GPS (2.35, 48.85, 35) H.S 2.5 m/s ISO 100'),
    'rvmi': (7, b'gReV' + struct.pack('<iiihH', -33868800, 151500000, 0, -25, 45)),
    'video': (8, video),
    'nmea': (9, rmc + b'\n' + gga),
}
for name, (sel, payload) in seeds.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(bytes([sel]) + payload)

# A JPEG with a GoPro APP6 segment for the JPEG reader's seeds.
app6 = b'GoPro\0' + container(b'DEVC', klv(b'DVNM', ord('c'), 1, 6, b'Camera') + klv(b'KBAT', ord('b'), 1, 1, b'\xff')
                                + klv(b'ISOG', ord('S'), 2, 1, b'\x01\x90') + klv(b'GPSU', ord('U'), 16, 1, b'170417173103.000')
                                + container(b'STRM', klv(b'SHUT', ord('f'), 4, 1, struct.pack('>f', 0.25))))
jpeg = b'\xff\xd8' + b'\xff\xe6' + struct.pack('>H', len(app6) + 2) + app6 + b'\xff\xd9'
with open(os.path.join(root, 'jpeg_fuzz', 'gopro_app6.jpg'), 'wb') as f:
    f.write(jpeg)
