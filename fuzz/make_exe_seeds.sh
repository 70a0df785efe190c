#!/usr/bin/env bash
# Seeds for exe_fuzz: a mingw PE with a version resource, ELF and Mach-O objects, a universal
# file's head and ar archives, cut down where the reader never looks further.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/corpus/exe_fuzz"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
cd "$tmp"
cat > v.rc <<'RC'
1 VERSIONINFO
FILEVERSION 1,2,3,4
PRODUCTVERSION 5,6,7,8
FILEFLAGSMASK 0x3f
FILEOS 0x40004
FILETYPE 1
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904b0"
    BEGIN
      VALUE "CompanyName", "Snap Test Co"
      VALUE "OriginalFilename", "x.exe"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
RC
printf '.globl start\nstart:\n ret\n' > e.s
x86_64-w64-mingw32-windres --preprocessor=cpp v.rc -O coff -o v.o
x86_64-w64-mingw32-as e.s -o e.o
x86_64-w64-mingw32-ld --no-insert-timestamp --subsystem console -e start -o "$out/version.exe" e.o v.o
echo 'int f(void){return 1;}' > f.c
gcc -c f.c -o f.o && head -c 64 f.o > "$out/elf_head.o"
clang -target x86_64-apple-macos11 -c f.c -o m64.o && head -c 64 m64.o > "$out/macho64_head.o"
clang -target arm64-apple-macos11 -c f.c -o a64.o
/usr/lib/llvm-14/bin/llvm-lipo -create m64.o a64.o -output fat.o && head -c 64 fat.o > "$out/fat_head.o"
llvm-ar rcs --format=darwin libm.a m64.o && cp libm.a "$out/darwin.a"
cp f.o g.o && touch -d @1000000000 g.o && ar rcSU libg.a g.o && head -c 200 libg.a > "$out/gnu_head.a"
