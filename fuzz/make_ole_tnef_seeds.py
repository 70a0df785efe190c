#!/usr/bin/python3
"""Seeds of ole_tnef_fuzz: the committed LibreOffice .doc (first byte 0: compound file), a
compound-file header whose FAT fills all 109 sector numbers it holds, and a TNEF message laid
out from the published format (first byte 1)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "ole_tnef_fuzz")


def attr(ident, data):
    return b"\x01" + struct.pack("<II", ident, len(data)) + data + b"\0\0"


def counted(s):
    b = s.encode() + b"\0"
    b = struct.pack("<I", len(b)) + b
    return b + b"\0" * (-len(b) % 4)


def main():
    os.makedirs(OUT, exist_ok=True)
    props = [
        struct.pack("<HHI", 11, 0x10F4, 1),
        struct.pack("<HHQ", 64, 0x0039, 133594528890000000),
        struct.pack("<HHI", 0x101E, 0x0E1D, 2) + counted("first") + counted("second"),
        struct.pack("<HH", 3, 0x8001) + struct.pack("<I", 0x00062008) + b"\0" * 12 + struct.pack("<III", 0, 0x8554, 786432),
        struct.pack("<HH", 31, 0x3FF8) + struct.pack("<II", 1, 8) + "Ada\0".encode("utf-16-le"),
    ]
    mapi = struct.pack("<I", len(props)) + b"".join(props)
    tnef = b"\x78\x9f\x3e\x22\x34\x12" + b"".join([
        attr(0x00089006, bytes([0, 0, 1, 0])),
        attr(0x00069007, struct.pack("<II", 1252, 0)),
        attr(0x00018004, b"Quarterly report"),
        attr(0x0004800D, struct.pack("<H", 2)),
        attr(0x00038005, struct.pack("<6H", 2024, 5, 6, 7, 8, 9)),
        attr(0x00069003, mapi),
    ])
    with open(os.path.join(OUT, "message_tnef"), "wb") as f:
        f.write(b"\x01" + tnef)
    # Header only: 512-byte sectors, 109 FAT sectors (numbers 0..108), the directory after them.
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6)
              + b"\0" * 10 + struct.pack("<IIIIIIII", 109, 109, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0)
              + struct.pack("<109I", *range(109)))
    assert len(header) == 512
    with open(os.path.join(OUT, "full_header_difat"), "wb") as f:
        f.write(b"\x00" + header)
    with open(os.path.join(HERE, "..", "metaweft", "tests", "fixtures", "office", "props.doc"), "rb") as f:
        doc = f.read()
    with open(os.path.join(OUT, "libreoffice_doc"), "wb") as f:
        f.write(b"\x00" + doc)


if __name__ == "__main__":
    main()
