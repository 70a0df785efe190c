#!/bin/sh
# Writes seeds for fuzz/corpus/pdf_fuzz/ whose Info only an earlier trailer names: a linearized
# file with object streams (qpdf) and a Ghostscript file with an appended update whose trailer
# holds /Size and /Prev alone.
# Usage: sh fuzz/make_pdf_seeds.sh fuzz/corpus
set -e
out=$1/pdf_fuzz
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir -p "$out"
printf '%s\n' '%!PS' '[ /Title (Seed) /Author (A) /CreationDate (D:20010203040506Z) /DOCINFO pdfmark' \
  '/Helvetica findfont 9 scalefont setfont 9 9 moveto (S) show showpage' >"$t/page.ps"
ps2pdf -dCompressPages=false "$t/page.ps" "$t/page.pdf"
qpdf --linearize --object-streams=generate "$t/page.pdf" "$out/linearized_objstm.pdf"
size=$(wc -c <"$t/page.pdf")
prev=$(tail -c 64 "$t/page.pdf" | tr -d '\r' | sed -n '/^startxref$/{n;p;}')
{ cat "$t/page.pdf"; printf 'xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 1 /Prev %s >>\nstartxref\n%s\n%%%%EOF\n' "$prev" "$size"; } \
  >"$out/update_prev.pdf"
