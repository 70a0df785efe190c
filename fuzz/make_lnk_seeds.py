# Writes the seeds of fuzz/corpus/lnk_fuzz/: shell links laid out as the shell writes them
# (root, volume, file entry with extension blocks, URI, MTP and vendor items; LinkInfo;
# strings; console, tracker and code-page blocks) and one Internet shortcut.
# Usage: /usr/bin/python3 fuzz/make_lnk_seeds.py fuzz/corpus/lnk_fuzz
import os, struct, sys
out = sys.argv[1]
os.makedirs(out, exist_ok=True)

CLSID = bytes.fromhex('0114020000000000C000000000000046')
MY_COMPUTER = bytes.fromhex('E04FD020EA3A6910A2D808002B30309D')

def u16z(s): return s.encode('utf-16-le') + b'\0\0'

def header(flags, attrs=0x20):
    ft = struct.pack('<Q', 133541136000000000)
    return struct.pack('<I', 76) + CLSID + struct.pack('<II', flags, attrs) + ft * 3 + \
        struct.pack('<IIIBBH', 1234, 0, 1, 0x41, 3, 0) + bytes(8)

def item(t, body): return struct.pack('<HB', 3 + len(body), t) + body

def file_entry(name, blocks):
    data = struct.pack('<HBBIHHH', 0, 0x32, 0, 99, 0x5865, 0x6000, 0x20) + name + b'\0'
    if len(data) % 2: data += b'\0'
    it = bytearray(data + blocks)
    it[-2:] = struct.pack('<H', len(data))
    it[0:2] = struct.pack('<H', len(it))
    return bytes(it)

def beef0004(name):
    b = struct.pack('<HHIHHHHH', 0, 9, 0xBEEF0004, 0x50A6, 0x3904, 0x5221, 0, 0x2E).ljust(46, b'\0') + u16z(name) + b'\0\0'
    return struct.pack('<H', len(b)) + b[2:]

def beef0026():
    return struct.pack('<HHIIQQQH', 38, 0, 0xBEEF0026, 0x11, 133171022450000000, 133541136000000000, 1, 0)

def link_info():
    vol = struct.pack('<IIII', 21, 3, 0x1234ABCD, 16) + b'DATA\0'
    base = b'C:\\test\\a.txt\0'
    li = struct.pack('<IIIIIII', 0, 28, 1, 28, 28 + len(vol), 0, 28 + len(vol) + len(base)) + vol + base + b'\0'
    return struct.pack('<I', len(li)) + li[4:]

def strings16(*texts):
    return b''.join(struct.pack('<H', len(t)) + t.encode('utf-16-le') for t in texts)

def console():
    b = bytearray(204)
    b[0:8] = struct.pack('<II', 204, 0xA0000002)
    b[8:24] = struct.pack('<HHHHHHHH', 7, 0xF5, 120, 9001, 120, 30, 0, 0)
    b[32:44] = struct.pack('<HHBxxxI', 8, 16, 0x36, 400)
    b[44:44 + 18] = u16z('Consolas')
    b[108:140] = struct.pack('<8I', 25, 0, 1, 1, 0, 50, 4, 1)
    return bytes(b)

def tracker(): return struct.pack('<IIII', 96, 0xA0000003, 0x58, 0) + b'workstation7'.ljust(80, b'\0')
def code_page(): return struct.pack('<III', 12, 0xA0000004, 1252)

items = item(0x1F, b'\x50' + MY_COMPUTER) + item(0x2F, b'C:\\'.ljust(22, b'\0')) + \
    file_entry(b'A.TXT', beef0004('a.txt') + beef0026()) + b'\0\0'
full = header(0x01 | 0x02 | 0x08 | 0x10 | 0x20 | 0x80) + struct.pack('<H', len(items)) + items + link_info() + \
    strings16('.\\a.txt', 'C:\\test', '--open') + tracker() + code_page() + console() + bytes(4)

uri = item(0x61, struct.pack('<BH', 0, 1) + bytes(8) + struct.pack('<Q', 133541136000000000) + bytes(20) +
           struct.pack('<I', 5) + b'host\0' + struct.pack('<I', 0) + struct.pack('<I', 2) + b'pw' + b'ftp://host/\0')
mtp_body = bytearray(b'\0\0\0\x05\x20\x31\x10'.ljust(35, b'\0'))
mtp_body += struct.pack('<IIII', 5, 0, 4, 2) + 'SDCar'.encode('utf-16-le') + u16z('FAT')
mtp_body += '20d04fe0-3aea-1069-a2d8-08002b30309d'.encode('utf-16-le').ljust(78, b'\0') * 2
mtp = item(0x00, bytes(mtp_body))
uri_props = struct.pack('<HHI', 0, 0, 0xBEEF0014) + bytes(44) + struct.pack('<III', 1, 6, 8) + 'host'.encode('utf-16-le')
uri_props = struct.pack('<H', len(uri_props)) + uri_props[2:]
vendor = item(0xFF, b'\0\0\0' + u16z('Vendor') + bytes(4))
delegate = item(0x74, b'\0' + struct.pack('<H', 4) + b'CFSF' + bytes(16) + bytes.fromhex('741A595E96DFD3488D671733BCEE28BA'))
cpl = item(0x00, b'\0\x10\xff\xff\xff' + bytes(6) + u16z('C:\\a.cpl'))
more = uri + mtp + file_entry(b'B', uri_props + b'\0\0') + vendor + delegate + cpl + b'\0\0'
items_only = header(0x01) + struct.pack('<H', len(more)) + more

seeds = {
    'full.lnk': full,
    'items.lnk': items_only,
    'ansi_strings.lnk': header(0x04 | 0x40) + struct.pack('<H', 5) + b'notes' + struct.pack('<H', 3) + b'a.i' + code_page(),
    'shortcut.url': b'[InternetShortcut]\r\nURL=https://example.com/\r\nShowCommand=3\r\nModified=00A02EA6F46EDA01\r\n',
}
for name, data in seeds.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)
