#!/usr/bin/env python3
"""Writes the seeds of any_file_fuzz, edited_image_fuzz, jpeg_segments_fuzz and bridge_args_fuzz.

Usage: python3 fuzz/make_app_seeds.py fuzz/corpus
Small files come from real encoders (ImageMagick, ffmpeg, cwebp) and from the other targets'
seeds; any_file_fuzz's two leading bytes pick the name's extension (see the harness).
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
out = sys.argv[1]
tmp = tempfile.mkdtemp()


def kinds():
    """extension -> (kind index, extension index), in the engine's own order."""
    text = open(os.path.join(ROOT, "metaweft/src/base/file_type.cpp")).read()
    table = {}
    rows = re.findall(r'^\s*\{"(\w+)", "[^"]*", "[^"]*", \{([^}]*)\}\},', text, re.M)
    for k, (_, exts) in enumerate(rows):
        for e, ext in enumerate(re.findall(r'"([^"]+)"', exts)):
            table.setdefault(ext, (k, e))
    return table, len(rows)


def run(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make(name, *cmd):
    path = os.path.join(tmp, name)
    try:
        run(*[c.replace("{}", path) for c in cmd])
    except (subprocess.CalledProcessError, FileNotFoundError):
        return None
    return path


def save(target, name, data):
    d = os.path.join(out, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


# Images from real encoders, 3x2 pixels.
images = {}
for ext in ["jpg", "png", "gif", "tif", "bmp", "tga", "hdr", "ico", "dds", "ppm", "pam", "psd", "pcx"]:
    images[ext] = make("img." + ext, "convert", "-size", "3x2", "gradient:red-blue", "{}")
images["webp"] = make("img.webp", "cwebp", "-quiet", images["png"], "-o", "{}") if images["png"] else None
audio = {ext: make("a." + ext, "ffmpeg", "-loglevel", "quiet", "-f", "lavfi", "-i",
                   "sine=duration=0.05:sample_rate=8000", "-metadata", "title=Seed", "{}")
         for ext in ["wav", "flac", "mp3", "ogg"]}

# any_file_fuzz: each file behind its own extension's two bytes.
table, count = kinds()
picked = {ext: p for ext, p in {**images, **audio}.items() if p}
for ext, path in sorted(picked.items()):
    k, e = table.get(ext, (count, 0))
    save("any_file_fuzz", ext, bytes([k, e]) + open(path, "rb").read())
for target, files in [("quicktime_fuzz", ["movie.mp4", "image.heic"]), ("tiff_fuzz", None),
                      ("jpeg_fuzz", ["photoshop.jpg", "exif.jpg"]), ("riff_fuzz", ["tiny.avi"])]:
    d = os.path.join(ROOT, "fuzz/corpus", target)
    for name in files or sorted(os.listdir(d))[:2]:
        ext = name.rsplit(".", 1)[1].lower()
        k, e = table.get(ext, (count, 0))
        save("any_file_fuzz", "seed_" + name, bytes([k, e | 0x80]) + open(os.path.join(d, name), "rb").read())
texts = {
    "xmp": b"<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
           b"<rdf:Description xmlns:dc='http://purl.org/dc/elements/1.1/' dc:format='image/jpeg'/></rdf:RDF></x:xmpmeta>",
    "svg": b"<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'><title>Seed</title></svg>",
    "html": b"<html><head><title>Seed</title><meta name='author' content='A'></head></html>",
    "json": b'{"a": [1, 2.5, "x"], "b": {"c": null}}',
}
for ext, data in texts.items():
    save("any_file_fuzz", ext, bytes(table[ext]) + data)
# Detection past the first bytes, with no extension to help: a DICOM file whose preamble holds a
# TIFF header, and an Inkscape-style SVG whose root follows a long prologue.
dicom_meta = b"\x02\x00\x10\x00UI\x14\x001.2.840.10008.1.2.1\x00" + b"\x10\x00\x10\x00PN\x08\x00Doe^Jane"
save("any_file_fuzz", "dicom_tiff_preamble",
     bytes([count, 0]) + (b"II*\x00\x08\x00\x00\x00").ljust(128, b"\x00") + b"DICM" + dicom_meta)
svg_long = (b"<?xml version='1.0' encoding='UTF-8'?>\n<!--" + b" generated " * 40 + b"-->\n"
            b"<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>\n"
            b"<svg xmlns='http://www.w3.org/2000/svg' xmlns:dc='http://purl.org/dc/elements/1.1/' "
            b"xmlns:cc='http://creativecommons.org/ns#' xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' "
            b"width='2' height='2'><metadata><rdf:RDF><cc:Work rdf:about=''><dc:format>image/svg+xml</dc:format>"
            b"<dc:title>Seed</dc:title></cc:Work></rdf:RDF></metadata></svg>")
save("any_file_fuzz", "svg_long_prologue", bytes([count, 0]) + svg_long)
zpath = os.path.join(tmp, "z.zip")
with zipfile.ZipFile(zpath, "w") as z:
    z.writestr("mimetype", "application/vnd.oasis.opendocument.text")
    z.writestr("meta.xml", "<office:document-meta xmlns:office='urn:oasis:names:tc:opendocument:xmlns:office:1.0'/>")
save("any_file_fuzz", "odt", bytes(table["odt"]) + open(zpath, "rb").read())

# edited_image_fuzz: the first byte indexes the harness's extension list.
decoder_exts = ["jpg", "png", "gif", "webp", "tif", "bmp", "tga", "hdr", "ico",
                "dds", "exr", "pnm", "pam", "qoi", "ff", "avif", "JPEG"]
for ext, path in sorted(images.items()):
    key = "pnm" if ext == "ppm" else ext
    if path and key in decoder_exts:
        save("edited_image_fuzz", ext, bytes([decoder_exts.index(key)]) + open(path, "rb").read())
qoi = b"qoif" + (3).to_bytes(4, "big") + (2).to_bytes(4, "big") + b"\x03\x00" + \
      b"\xfe\xff\x00\x00" * 6 + b"\x00" * 7 + b"\x01"
save("edited_image_fuzz", "qoi", bytes([decoder_exts.index("qoi")]) + qoi)
ff = b"farbfeld" + (1).to_bytes(4, "big") + (1).to_bytes(4, "big") + b"\xff\xff\x00\x00\x00\x00\xff\xff"
save("edited_image_fuzz", "ff", bytes([decoder_exts.index("ff")]) + ff)

# jpeg_segments_fuzz: originals with EXIF, an ICC profile and Photoshop resources.
for target, name in [("jpeg_write_fuzz", "full.jpg"), ("jpeg_fuzz", "photoshop.jpg"),
                     ("jpeg_fuzz", "later_photoshop.jpg"), ("jpeg_fuzz", "exif.jpg")]:
    save("jpeg_segments_fuzz", name, open(os.path.join(ROOT, "fuzz/corpus", target, name), "rb").read())
icc = make("icc.jpg", "convert", "-size", "2x2", "xc:gray", "-profile",
           "/usr/share/color/icc/ghostscript/srgb.icc", "{}")
if icc:
    save("jpeg_segments_fuzz", "icc.jpg", open(icc, "rb").read())

# bridge_args_fuzz: a command name, a newline, its arguments.
calls = [
    ("read_metadata", {"path": "/tmp/bridge-fuzz-x/a.jpg"}),
    ("generate_jpeg", {"originalPath": "/tmp/a.jpg", "editedPath": "/tmp/b.png",
                       "outputPath": "/tmp/b_final.jpg", "quality": 90}),
    ("batch_transfer", {"pairs": [{"sourcePath": "/a.jpg", "targetPath": "/b.jpg"}, ["/c", "/d"]],
                        "options": {"mode": "full", "outputMode": "overwrite"}}),
    ("analyze_photos", {"paths": ["/tmp/a.jpg", "/tmp/.hidden/b.jpg", "/tmp/../etc/passwd"]}),
    ("plugin:fs|read_file", {"path": "file:///tmp/a%20b.jpg"}),
    ("plugin:fs|copy_file", {"fromPath": "/tmp/a", "toPath": "/tmp/b"}),
    ("plugin:opener|open_url", {"url": "https://example.com/", "with": None}),
]
for i, (command, args) in enumerate(calls):
    save("bridge_args_fuzz", "%d_%s" % (i, command.replace("|", "_").replace(":", "_")),
         (command + "\n" + json.dumps(args)).encode())
