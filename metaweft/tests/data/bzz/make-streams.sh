#!/bin/sh
# Rebuilds the BZZ streams beside this script with the DjVu tools' encoder (Debian djvulibre-bin).
# Each NAME.bzz is `bzz -e` of NAME.txt or NAME.bin; big.bzz uses 100 KB blocks on three copies
# of gpl3.txt, so it decodes to that input's first 102,399 bytes.
set -e
cd "$(dirname "$0")"
for f in annotation.txt gpl3.txt bytes.bin one.txt; do bzz -e "$f" "${f%.*}.bzz"; done
cat gpl3.txt gpl3.txt gpl3.txt | bzz -e100 - big.bzz
