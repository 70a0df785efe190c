// Transfers from a tagged camera JPEG and a tagged FLAC into files made by real tools, ten in a
// row, as independent readers then see them: list items whole and once, no blank values, no
// copy of the source's own structure, the author where documents keep it.
#include <sstream>

#include <gtest/gtest.h>

#include "engine/metadata_engine.hpp"
#include "test_support.hpp"

namespace me = Snapmender_lib::engine::metadata_engine;
using Snapmender_lib::models::transfer::OutputMode;
using Snapmender_lib::models::transfer::TransferMode;
using Snapmender_lib::models::transfer::TransferOptions;
using namespace snapmender_test;
using EB = ExifBuilder;

namespace {

std::string capture(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  char buf[4096];
  for (std::size_t n; p && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  if (p) ::pclose(p);
  return out;
}

// Runs of spaces squeezed and lines sorted: a doubled value shows, column widths do not.
std::string lines(const std::string& out) {
  std::vector<std::string> v;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    std::string s;
    for (char c : l)
      if (!(c == ' ' && (s.empty() || s.back() == ' '))) s += c;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) v.push_back(s);
  }
  std::sort(v.begin(), v.end());
  std::string r;
  for (const auto& l : v) r += l + "\n";
  return r;
}

const std::string kPy = "/usr/bin/python3 -c ";
// Every text chunk of a PNG as keyword=text, then "valid" when the image decodes.
const std::string kPngText =
    kPy + "'import sys, zlib, struct\nfrom PIL import Image\nd=open(sys.argv[1],\"rb\").read()\np=8\n"
          "while p+8<=len(d):\n n,t=struct.unpack(\">I4s\",d[p:p+8]); b=d[p+8:p+8+n]; p+=12+n\n"
          " if t==b\"tEXt\": k,v=b.split(b\"\\0\",1); print(k.decode(\"latin-1\")+\"=\"+v.decode(\"latin-1\"))\n"
          " if t==b\"iTXt\": k,r=b.split(b\"\\0\",1); r=r[2:]; l,r=r.split(b\"\\0\",1); tk,v=r.split(b\"\\0\",1); "
          "v=zlib.decompress(v) if b[len(k)+1] else v; print(k.decode(\"latin-1\")+\"=\"+v.decode())\n"
          "im=Image.open(sys.argv[1]); im.load(); print(\"valid\", im.size)' ";

TEST(ValueTransfer, TenTransfersLeaveListsWholeNoBlanksAndNoSourceStructure) {
  TempDir dir;
  auto in = [&](const std::string& cmd) { return sh("cd '" + dir.path.string() + "' && " + cmd + " >/dev/null 2>&1"); };

  // The camera original: blank description as cameras write it, a name with a comma, IPTC
  // keywords (one with a comma) and place fields, and its own image size.
  const std::string photo = dir / "photo.jpg";
  Bytes tiff = EB::build({EB::ascii(0x010E, std::string(31, ' ')), EB::ascii(0x010F, "Canon"),
                          EB::ascii(0x013B, "Šimić, Ana")},
                         {EB::short_(0xA002, 640), EB::short_(0xA003, 480)}, {});
  write_all(photo, splice_segment(cjpeg(dir, 64, 48), 0xE1, exif_app1(tiff)));
  ASSERT_EQ(in("exiv2 -M'add Iptc.Application2.Keywords bridge' -M'add Iptc.Application2.Keywords Firenze, Italia' "
               "-M'set Iptc.Application2.City Firenze' -M'set Iptc.Application2.ProvinceState Toscana' "
               "-M'set Iptc.Application2.CountryName Italia' -M'set Iptc.Application2.SubLocation Ponte Vecchio' "
               "photo.jpg"), 0);
  // A tagged FLAC: an artist list, a blank description, and its stream facts.
  const std::string song = dir / "song.flac";
  ASSERT_EQ(in("sox -n -b 16 -r 8000 -c 1 s.wav trim 0 0.5 && flac -s -o song.flac s.wav && "
               "metaflac --set-tag='ARTIST=Šimić, Ana' --set-tag=ARTIST=Bob --set-tag='DESCRIPTION=   ' "
               "--set-tag=TITLE=Song song.flac"), 0);

  const std::string exiv2 =
      "exiv2 -Pkcv -g Iptc.Application2. -g Xmp.dc.subject -g Xmp.photoshop. -g Xmp.iptc. "
      "-g Exif.Image.Make -g Exif.Image.Artist -g Exif.Image.ImageDescription -g Exif.Photo.Pixel ";
  const std::string vorbis = kPy + "'import mutagen,sys\nfor k,v in mutagen.File(sys.argv[1]).tags: print(k.upper()+\"=\"+v)' ";
  struct Case {
    std::string source;
    const char* target;
    const char* make;
    std::string check;
    const char* expected;  // sorted, squeezed lines
  };
  const Case cases[] = {
      {photo, "t.jpg", "convert -size 32x32 xc:orange t.jpg", exiv2 + "t.jpg",
       "Exif.Image.Artist 13 Šimić, Ana\nExif.Image.Make 6 Canon\n"
       "Iptc.Application2.City 7 Firenze\nIptc.Application2.CountryName 6 Italia\n"
       "Iptc.Application2.Keywords 15 Firenze, Italia\nIptc.Application2.Keywords 6 bridge\n"
       "Iptc.Application2.ProvinceState 7 Toscana\nIptc.Application2.SubLocation 13 Ponte Vecchio\n"
       "Xmp.dc.subject 2 bridge, Firenze, Italia\nXmp.iptc.Location 13 Ponte Vecchio\n"
       "Xmp.photoshop.City 7 Firenze\nXmp.photoshop.Country 6 Italia\nXmp.photoshop.State 7 Toscana\n"},
      // A PNG keeps one text per name: the items joined, each whole.
      {photo, "t.png", "convert -size 32x32 xc:orange t.png",
       kPngText + "t.png | grep -E '^(Keywords|ImageDescription|ImageWidth|ImageHeight|ExifImageWidth|"
                  "ExifImageHeight|ImageSize|Megapixels|BitsPerSample|EncodingProcess)=|^valid'",
       "Keywords=bridge, Firenze, Italia\nvalid (32, 32)\n"},
      {photo, "t.pdf", "gs -q -sDEVICE=pdfwrite -o t.pdf -c '[ /Keywords (old) /Creator (Maker 1) /DOCINFO pdfmark showpage'",
       "pdfinfo t.pdf | grep -e ^Keywords -e ^Author -e ^Creator && qpdf --check t.pdf | grep -c 'No syntax or stream'",
       "1\nAuthor: Šimić, Ana\nCreator: Maker 1\nKeywords: bridge, Firenze, Italia\n"},
      {song, "t.flac", "sox -n -b 16 -r 8000 -c 1 t.wav trim 0 0.05 && flac -s -o t.flac t.wav && flac -s -t t.flac",
       vorbis + "t.flac | grep -E '^(ARTIST|TITLE|COMMENT|DESCRIPTION|DURATION|MD5SIGNATURE|VENDOR|SAMPLERATE|"
                  "CHANNELS|BITSPERSAMPLE|TOTALSAMPLES|WAVEFORMATEXTENSIBLECHANNELMASK)='",
       "ARTIST=Bob\nARTIST=Šimić, Ana\nTITLE=Song\n"},
      {song, "t.mp3", "sox -n -b 16 -r 8000 -c 1 t.wav trim 0 0.05 && lame --quiet t.wav t.mp3",
       kPy + "'import sys\nfrom mutagen.id3 import ID3\nfor f in ID3(sys.argv[1]).values(): print(f.FrameID, \"|\".join(map(str, f.text)))' t.mp3 "
       "| grep -E '^(TIT2|TPE1|TLEN|COMM|TXXX) '",
       "TIT2 Song\nTPE1 Šimić, Ana|Bob\n"},
  };
  const TransferOptions overwrite{TransferMode::Full, OutputMode::Overwrite, std::nullopt, std::nullopt};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    ASSERT_EQ(in(c.make), 0);
    for (int i = 0; i < 10; ++i) {
      auto r = me::transfer(c.source, dir / c.target, overwrite);
      ASSERT_TRUE(r.ok()) << r.error().display();
    }
    const std::string out = capture("cd '" + dir.path.string() + "' && " + c.check);
    EXPECT_EQ(lines(out), c.expected) << out;
  }
  // The FLAC stays a valid stream of its own length, with no second duration beside it.
  EXPECT_EQ(in("flac -s -t t.flac"), 0);
  EXPECT_EQ(capture("cd '" + dir.path.string() + "' && ffprobe -v error -show_entries format=duration -of csv=p=0 t.flac"),
            "0.050000\n");
}

}  // namespace
