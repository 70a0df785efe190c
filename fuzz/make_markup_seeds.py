#!/usr/bin/env python3
"""Seeds for markup_fuzz: one byte picking the reader (0 SVG, 1 HTML, 2 vCard/iCalendar, 3 RTF),
then a small document. Usage: python3 fuzz/make_markup_seeds.py   (writes fuzz/corpus/markup_fuzz/)"""
import base64
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "corpus", "markup_fuzz")
RDF = ("<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#' xmlns:dc='http://purl.org/dc/elements/1.1/'>"
       "<rdf:Description rdf:about=''><dc:format>image/svg+xml</dc:format></rdf:Description></rdf:RDF>")


def box(kind, payload):
    return struct.pack(">I", 8 + len(payload)) + kind + payload


def jumd(uuid, label):
    return box(b"jumd", uuid + b"\x03" + label + b"\0")


UUID = b"c2pa" + bytes.fromhex("00110010800000aa00389b71")
assertion = box(b"jumb", jumd(b"json" + UUID[4:], b"cw") + box(b"json", b'{"location":"Paris","copyright":"(c) A"}'))
store = box(b"jumb", jumd(UUID, b"c2pa") + box(b"jumb", jumd(UUID, b"m") + assertion))

seeds = {
    "svg": (0, "<?xml version='1.0'?><svg xmlns='http://www.w3.org/2000/svg' xmlns:c2pa='http://c2pa.org/manifest' "
               "width='10' height='5' viewBox='0 0 10 5' id='a' version='1.1'><title>T</title><g><desc>D</desc></g>"
               "<metadata>" + RDF + "<c2pa:manifest>" + base64.b64encode(store).decode() +
               "</c2pa:manifest></metadata></svg>"),
    "html": (1, "<!DOCTYPE html><html><head><title>T &amp; U &mdash; &eacute;</title><meta name='keywords' content='a, b'>"
                "<meta property='og:title' content='O'><meta http-equiv='Content-Type' content='text/html'>"
                "<xml><o:DocumentProperties><o:Created>2021-03-04T05:06:07Z</o:Created><o:TotalTime>42</o:TotalTime>"
                "</o:DocumentProperties><o:CustomDocumentProperties><o:My_x0020_P dt:dt='string'>v</o:My_x0020_P>"
                "</o:CustomDocumentProperties></xml><?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>" + RDF +
                "<?xpacket end='w'?></head></html>"),
    "vcf": (2, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN;LANGUAGE=de:Jane\r\nTEL;TYPE=work,voice:1\r\nNOTE:a\\nb\\,c\r\n d\r\n"
               "ADR;TYPE=home;GEO=\"geo:1,2\":;;St\r\nPHOTO:data:image/png;base64,iVBO\r\n"
               "NOTE;ENCODING=QUOTED-PRINTABLE:caf=C3=A9\r\nBDAY:19800102\r\nEND:VCARD\r\n"),
    "ics": (2, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:X\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\n"
               "END:STANDARD\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\nDTSTART;TZID=X:20240305T140700\r\nSUMMARY:S\r\n"
               "BEGIN:VALARM\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"),
    "rtf": (3, "{\\rtf1\\ansi\\ansicpg1252{\\info{\\title \\uc1\\u233\\'e9\\u-28576?\\'93x\\'94}{\\author A}"
               "{\\*\\company C}{\\creatim\\yr2024\\mo3\\dy5\\hr14\\min7}}{\\*\\userprops {\\propname P Q}"
               "{\\proptype30}{\\staticval V}}Body}"),
}
os.makedirs(out, exist_ok=True)
for name, (selector, text) in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes([selector]) + text.encode())
