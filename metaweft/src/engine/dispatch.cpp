// The two reader tables of a read: by kind, and by extension when the first choice fails.
#include "engine/dispatch.hpp"

#include <algorithm>
#include <array>

#include "base/byte_reader.hpp"
#include "formats/aac.hpp"
#include "formats/aiff.hpp"
#include "formats/ape.hpp"
#include "formats/asf.hpp"
#include "formats/audible.hpp"
#include "formats/bmp.hpp"
#include "formats/bpg.hpp"
#include "formats/canon_raw.hpp"
#include "formats/canon_vrd.hpp"
#include "formats/capture_one.hpp"
#include "formats/czi.hpp"
#include "formats/dicom.hpp"
#include "formats/djvu.hpp"
#include "formats/dpx.hpp"
#include "formats/dss.hpp"
#include "formats/dv.hpp"
#include "formats/exe.hpp"
#include "formats/fits.hpp"
#include "formats/flac.hpp"
#include "formats/flashpix.hpp"
#include "formats/flif.hpp"
#include "formats/flir_fpf.hpp"
#include "formats/flv.hpp"
#include "formats/font.hpp"
#include "formats/gif.hpp"
#include "formats/gimp.hpp"
#include "formats/gzip.hpp"
#include "formats/hdr.hpp"
#include "formats/html.hpp"
#include "formats/icc.hpp"
#include "formats/ico.hpp"
#include "formats/id3.hpp"
#include "formats/iiq.hpp"
#include "formats/indesign.hpp"
#include "formats/iso.hpp"
#include "formats/itc.hpp"
#include "formats/jp2.hpp"
#include "formats/jpeg.hpp"
#include "formats/json_format.hpp"
#include "formats/jxr.hpp"
#include "formats/kyocera_raw.hpp"
#include "formats/lif.hpp"
#include "formats/lnk.hpp"
#include "formats/lytro.hpp"
#include "formats/m2ts.hpp"
#include "formats/macos.hpp"
#include "formats/matroska.hpp"
#include "formats/mie.hpp"
#include "formats/miff.hpp"
#include "formats/moi.hpp"
#include "formats/mpeg.hpp"
#include "formats/mrc.hpp"
#include "formats/mrw.hpp"
#include "formats/mxf.hpp"
#include "formats/ogg.hpp"
#include "formats/openexr.hpp"
#include "formats/palm.hpp"
#include "formats/pcap.hpp"
#include "formats/pcx.hpp"
#include "formats/pdf.hpp"
#include "formats/pfm.hpp"
#include "formats/pgf.hpp"
#include "formats/photo_cd.hpp"
#include "formats/pict.hpp"
#include "formats/plist.hpp"
#include "formats/png.hpp"
#include "formats/postscript.hpp"
#include "formats/ppm.hpp"
#include "formats/psd.hpp"
#include "formats/psp.hpp"
#include "formats/quicktime.hpp"
#include "formats/raf.hpp"
#include "formats/ram.hpp"
#include "formats/rar.hpp"
#include "formats/rawzor.hpp"
#include "formats/real_audio.hpp"
#include "formats/real_media.hpp"
#include "formats/red.hpp"
#include "formats/riff.hpp"
#include "formats/rtf.hpp"
#include "formats/sevenz.hpp"
#include "formats/sigma_raw.hpp"
#include "formats/sony_pmp.hpp"
#include "formats/svg.hpp"
#include "formats/swf.hpp"
#include "formats/tiff.hpp"
#include "formats/tnef.hpp"
#include "formats/torrent.hpp"
#include "formats/vcard.hpp"
#include "formats/wpg.hpp"
#include "formats/wtv.hpp"
#include "formats/xisf.hpp"
#include "formats/zip.hpp"
#include "metadata/xmp.hpp"

namespace metaweft::dispatch {
namespace {

using FT = FileType;
using R = Reader;

// Prefix test at offset 0 for the ASCII signatures below, so a match needs the literal bytes at
// the very start with nothing skipped before them.
bool starts_with(std::span<const std::uint8_t> d, std::string_view s) { return has_bytes_at(d, 0, s); }

// Matches the two textual Type 1 font headers. choose_reader consults it twice: a PostScript kind
// with this header gets PfaThenPostScript, and a Font kind with it gets the quiet Pfa reader.
bool is_type1_font(std::span<const std::uint8_t> d) {
  return starts_with(d, "%!PS-AdobeFont") || starts_with(d, "%!FontType1");
}

// The bplist prefix overrides the kind or extension for plist and AAE files. With it the binary
// plist reader runs; without it the XML plist or AAE reader runs, in both choose_reader and
// choose_by_extension.
bool is_binary_plist(std::span<const std::uint8_t> d) { return starts_with(d, "bplist"); }

// "<svg" starting at an offset of at most 511.
bool has_early_svg(std::span<const std::uint8_t> d) {
  // The window is min(size, 515) bytes and the needle is four bytes, so a match at 511 ends on the
  // window's last byte while one at 512 is cut off. A 300-byte file is searched whole, and one
  // under four bytes never matches.
  return as_chars(d.first(std::min<std::size_t>(d.size(), 515))).find("<svg") != std::string_view::npos;
}

// Shorthands that pair a reader with its outcome. quiet marks PhotoCd, Mxf, Czi, RealMedia,
// RealAudio, Vrd, Dr4 and the Pfa and Pfb font probes; every other reader choice is normal.
ReaderChoice normal(Reader r) { return {r, Outcome::Normal}; }
ReaderChoice quiet(Reader r) { return {r, Outcome::Quiet}; }

}  // namespace

// Maps a detected kind to exactly one reader, and many kinds share one. The bytes are consulted
// only for PostScript, Html, Font, Plist and Aae, and only their leading bytes: at most 515 for
// the SVG probe.
ReaderChoice choose_reader(FileType kind, std::span<const std::uint8_t> d) {
  switch (kind) {
    case FT::Jpeg: case FT::Jps:
      return normal(R::Jpeg);
    case FT::Tiff: case FT::Btf: case FT::Cr2: case FT::Nef: case FT::Arw: case FT::Sr2:
    case FT::Srf: case FT::Orf: case FT::Rw2: case FT::Dng: case FT::Pef: case FT::Dcr:
    case FT::Erf: case FT::Fff: case FT::Rwl: case FT::Mef: case FT::Srw: case FT::Gpr:
    case FT::Arq: case FT::ThreeFR:
      // Twenty kinds share the TIFF reader, so a change to read_tiff affects every one of them.
      return normal(R::Tiff);
    case FT::Png: case FT::Mng: return normal(R::Png);
    case FT::Gif: return normal(R::Gif);
    case FT::Bmp: return normal(R::Bmp);
    // WebP, AVI and WAV are all RIFF containers and go to the one chunk reader.
    case FT::WebP: case FT::Avi: case FT::Wav: return normal(R::Riff);
    case FT::Heif: case FT::Avif: case FT::Cr3: case FT::Crm: case FT::Mp4: case FT::QuickTime:
    case FT::ThreeGP: case FT::Lrv: case FT::Mqv: case FT::F4v: case FT::M4a:
      // Eleven kinds share the QuickTime reader, which is one of only two readers that run_reader
      // hands the extract_embedded flag.
      return normal(R::QuickTime);
    case FT::Psd: return normal(R::Psd);
    case FT::Jp2: return normal(R::Jp2);
    case FT::J2c: return normal(R::J2c);
    case FT::Jxl: return normal(R::Jxl);
    case FT::Jxr: return normal(R::Jxr);
    case FT::Flif: return normal(R::Flif);
    case FT::Bpg: return normal(R::Bpg);
    case FT::Exr: return normal(R::OpenExr);
    case FT::Ico: return normal(R::Ico);
    case FT::DjVu: return normal(R::DjVu);
    case FT::Xcf: return normal(R::Xcf);
    case FT::Pcx: return normal(R::Pcx);
    case FT::Pict: return normal(R::Pict);
    case FT::Psp: return normal(R::Psp);
    case FT::Hdr: return normal(R::Hdr);
    case FT::Rwz: return normal(R::Rawzor);
    case FT::PhotoCd: return quiet(R::PhotoCd);
    case FT::Crw: return normal(R::Crw);
    case FT::Raf: return normal(R::Raf);
    case FT::Mrw: return normal(R::Mrw);
    case FT::Iiq: return normal(R::Iiq);
    case FT::Mkv: case FT::WebM: return normal(R::Matroska);
    case FT::Wmv: case FT::Asf: case FT::Wma: return normal(R::Asf);
    case FT::Flv: return normal(R::Flv);
    case FT::Mxf: return quiet(R::Mxf);
    case FT::Czi: return quiet(R::Czi);
    case FT::M2ts: return normal(R::M2ts);
    case FT::Mpeg: return normal(R::Mpeg);
    case FT::RealMedia: return quiet(R::RealMedia);
    case FT::Wtv: return normal(R::Wtv);
    // WavPack and Dsf kinds also run the MP3 reader, which lives in the id3 module.
    case FT::Mp3: case FT::WavPack: case FT::Dsf: return normal(R::Mp3);
    case FT::Flac: return normal(R::Flac);
    case FT::Ogg: case FT::Opus: return normal(R::Ogg);
    case FT::Aiff: return normal(R::Aiff);
    case FT::Aac: return normal(R::Aac);
    case FT::Mpc: return normal(R::Mpc);
    case FT::Ape: return normal(R::Ape);
    case FT::Audible: return normal(R::Audible);
    case FT::RealAudio: return quiet(R::RealAudio);
    case FT::Dss: return normal(R::Dss);
    case FT::Pdf: return normal(R::Pdf);
    case FT::PostScript:
      // A Type 1 header selects the combined reader: it tries PFA and then PostScript inside
      // run_reader, so the extension-table fallback happens only when the PostScript attempt fails
      // as well.
      return normal(is_type1_font(d) ? R::PfaThenPostScript : R::PostScript);
    // Legacy Office files are compound documents, which the ZIP reader can never read.
    case FT::Doc: case FT::Xls: case FT::Ppt:
      return normal(R::FlashPix);
    case FT::Docx: case FT::Xlsx: case FT::Pptx: case FT::Zip: case FT::Ods: case FT::Odt:
    case FT::Odp: case FT::Odg: case FT::Odf: case FT::Odb: case FT::Odi: case FT::Odc:
      // Office Open XML and OpenDocument kinds are ZIP packages and share the ZIP reader.
      return normal(R::Zip);
    case FT::InDesign: return normal(R::InDesign);
    case FT::Rtf: return normal(R::Rtf);
    case FT::Rar: return normal(R::Rar);
    case FT::SevenZ: return normal(R::SevenZ);
    case FT::Gzip: return normal(R::Gzip);
    case FT::Xmp: return normal(R::Xmp);
    case FT::Mie: return normal(R::Mie);
    case FT::Vrd: return quiet(R::Vrd);
    case FT::Dr4: return quiet(R::Dr4);
    case FT::Icc: return normal(R::Icc);
    // Example: an HTML-detected file whose "<svg" begins at offset 200 goes to read_svg, while one
    // whose first "<svg" is at 600 stays with read_html.
    case FT::Html: return normal(has_early_svg(d) ? R::Svg : R::Html);
    case FT::Exe: return normal(R::Exe);
    case FT::Font:
      // The font probes run in this order and the first hit wins: AFM text header, Type 1 text
      // header, then first byte 0x80 with 1 or 2 after it; anything else takes the generic font
      // reader with a normal outcome.
      if (starts_with(d, "StartFontMetrics")) return normal(R::Afm);
      if (is_type1_font(d)) return quiet(R::Pfa);
      // The size test comes first, so a one-byte file is never indexed past its end.
      if (d.size() >= 2 && d[0] == 0x80 && (d[1] == 1 || d[1] == 2)) return quiet(R::Pfb);
      return normal(R::Font);
    case FT::Swf: return normal(R::Swf);
    case FT::Dicom: return normal(R::Dicom);
    case FT::Fits: return normal(R::Fits);
    case FT::Mrc: return normal(R::Mrc);
    case FT::Moi: return normal(R::Moi);
    case FT::MacOs: return normal(R::MacOs);
    case FT::Json: return normal(R::Json);
    case FT::Pcap: return normal(R::Pcap);
    case FT::Pcapng: return normal(R::Pcapng);
    case FT::Svg: return normal(R::Svg);
    case FT::Pgf: return normal(R::Pgf);
    case FT::Xisf: return normal(R::Xisf);
    case FT::Torrent: return normal(R::Torrent);
    case FT::Mobi: return normal(R::Palm);
    case FT::SonyPmp: return normal(R::SonyPmp);
    case FT::Plist: return normal(is_binary_plist(d) ? R::BinaryPlist : R::XmlPlist);
    // An Aae kind without the bplist prefix goes to the AAE reader, not to the XML plist reader.
    case FT::Aae: return normal(is_binary_plist(d) ? R::BinaryPlist : R::AaePlist);
    case FT::KyoceraRaw: return normal(R::KyoceraRaw);
    case FT::Lfp: return normal(R::Lfp);
    case FT::PortableFloatMap: return normal(R::Pfm);
    case FT::Fpf: return normal(R::Fpf);
    case FT::Eip: return normal(R::Eip);
    case FT::Lif: return normal(R::Lif);
    // These kinds are detected but have no reader here. NoReader sends them to the extension
    // table, where only x3f and r3d have rows naming a reader.
    case FT::X3f: case FT::R3d: case FT::Dvb: case FT::DvrMs: case FT::Ofr: case FT::Numbers:
    case FT::Pages: case FT::Key: case FT::Exv:
      return {R::None, Outcome::NoReader};
  }
  // Reached only if kind holds a value that no case names; it is treated like the reader-less
  // kinds above.
  return {R::None, Outcome::NoReader};
}

// Rows are tried top to bottom and the first list containing e wins, so an extension placed in two
// rows only ever reaches the earlier one.
std::optional<ExtChoice> choose_by_extension(std::string_view e, std::span<const std::uint8_t> d) {
  using A = ExtAction;
  // The comparison is exact and case-sensitive: e must already be lower-cased, and "PPM" matches
  // no row, so the result is nullopt.
  auto is = [&](std::initializer_list<std::string_view> l) {
    return std::find(l.begin(), l.end(), e) != l.end();
  };
  auto masked = [](Reader r) { return ExtChoice{r, A::ReadMasked}; };
  auto unmasked = [](Reader r) { return ExtChoice{r, A::ReadUnmasked}; };
  // The shared answer for rows that read nothing. It is still a value, so those extensions count
  // as having a row, which extension_kind relies on.
  const ExtChoice empty{R::None, A::Empty};

  if (is({"dv"})) return masked(R::Dv);
  // The three Netpbm extensions share the Ppm reader unmasked, so a malformed file's error becomes
  // the read's error.
  if (is({"ppm", "pgm", "pbm"})) return unmasked(R::Ppm);
  if (is({"pfm"})) {
    // A pfm file starting with P and then f or F goes to the Ppm reader, not the Pfm reader the
    // PortableFloatMap kind gets. Example: "PF\n..." is read, while "P6\n..." gets an empty list.
    if (d.size() >= 3 && d[0] == 'P' && (d[1] == 'f' || d[1] == 'F')) return unmasked(R::Ppm);
    return empty;
  }
  if (is({"svg"})) return unmasked(R::Svg);
  if (is({"ram"})) return masked(R::Ram);
  // Text and Csv carry Reader::None; the action alone says what to do with the file.
  if (is({"txt", "log", "igc"})) return ExtChoice{R::None, A::Text};
  if (is({"csv"})) return ExtChoice{R::None, A::Csv};
  if (is({"url"})) return masked(R::Url);
  if (is({"lnk"})) return masked(R::Lnk);
  // gpx, kml, xml and inx are all handed to the XMP reader unmasked, so a parse failure is the
  // read's error.
  if (is({"gpx", "kml", "xml", "inx"})) return unmasked(R::Xmp);
  if (is({"aae"})) return masked(is_binary_plist(d) ? R::BinaryPlist : R::AaePlist);
  if (is({"vcf", "ics", "vcard"})) return masked(R::Vcard);
  // These extensions get an empty list with no read, like the other Empty rows below.
  if (is({"xcf", "mie", "exr"})) return empty;
  if (is({"vrd"})) return masked(R::Vrd);
  if (is({"dr4"})) return masked(R::Dr4);
  if (is({"x3f"})) return masked(R::X3f);
  if (is({"wpg"})) return masked(R::Wpg);
  if (is({"moi"})) return masked(R::Moi);
  if (is({"dpx"})) return masked(R::Dpx);
  if (is({"r3d"})) return masked(R::R3d);
  // ppt reaches the FlashPix reader masked here; the Doc, Xls and Ppt kinds use the same reader
  // with a normal outcome in choose_reader.
  if (is({"ppt", "fpx"})) return masked(R::FlashPix);
  if (is({"fpf"})) return masked(R::Fpf);
  if (is({"itc"})) return masked(R::Itc);
  if (is({"mpg", "m1v", "m2v", "mpv", "mpeg"})) return masked(R::Mpeg);
  if (is({"czi"})) return masked(R::Czi);
  if (is({"dcm"})) return masked(R::Dicom);
  // These yield an empty list without reading, even where a kind reader exists for the format, as
  // for Lfp, Mrc, Dss, Psp, Pgf and Mxf.
  if (is({"lfp", "mrc", "dss", "psp", "pgf", "raw", "pmp", "mxf"})) return empty;
  if (is({"iso"})) return masked(R::Iso);
  if (is({"afm"})) return masked(R::Afm);
  if (is({"pfa"})) return masked(R::Pfa);
  if (is({"pfb"})) return masked(R::Pfb);
  if (is({"json"})) return unmasked(R::Json);
  if (is({"indd", "indt"})) return empty;
  if (is({"tnef"})) return masked(R::Tnef);
  if (is({"miff"})) return masked(R::Miff);
  if (is({"mobi", "xisf"})) return empty;
  // Here a plist failure is masked, unlike the Plist kind, whose reader runs with a normal
  // outcome.
  if (is({"plist"})) return masked(is_binary_plist(d) ? R::BinaryPlist : R::XmlPlist);
  if (is({"macos"})) return masked(R::MacOs);
  if (is({"dfont", "torrent"})) return empty;
  // For an extension with no row, extension_kind returns nullopt as well.
  return std::nullopt;
}

namespace {

// Kinds that detection never names, only an extension row reads; MIME types as the system's
// media-type lists give them (application/octet-stream where they give none).
struct RowKind {
  // Up to three extensions per row, each compared exactly with the lower-cased extension.
  std::array<std::string_view, 3> exts;
  // The facts reported for the row. The last field feeds FileTypeExtension, so a .log file reports
  // txt and a .vcard file reports vcf.
  file_tags::KindFacts kind;
};
// Scanned linearly by extension_kind. Every extension listed here also has a choose_by_extension
// row, which extension_kind checks first.
constexpr RowKind kRowKinds[] = {
    {{"dv"}, {"Dv", "DV video", "video/dv", "dv"}},
    {{"ppm"}, {"Ppm", "Portable Pixmap", "image/x-portable-pixmap", "ppm"}},
    {{"pgm"}, {"Pgm", "Portable Graymap", "image/x-portable-graymap", "pgm"}},
    {{"pbm"}, {"Pbm", "Portable Bitmap", "image/x-portable-bitmap", "pbm"}},
    {{"ram"}, {"Ram", "RealAudio metafile", "audio/x-pn-realaudio", "ram"}},
    {{"txt", "log", "igc"}, {"Text", "Text file", "text/plain", "txt"}},
    {{"csv"}, {"Csv", "CSV text", "text/csv", "csv"}},
    {{"url"}, {"Url", "Internet shortcut", "application/x-mswinurl", "url"}},
    {{"lnk"}, {"Lnk", "Windows shortcut", "application/x-ms-shortcut", "lnk"}},
    {{"gpx"}, {"Gpx", "GPS Exchange Format", "application/gpx+xml", "gpx"}},
    {{"kml"}, {"Kml", "Keyhole Markup Language", "application/vnd.google-earth.kml+xml", "kml"}},
    {{"vcf", "vcard"}, {"VCard", "vCard", "text/vcard", "vcf"}},
    {{"ics"}, {"ICalendar", "iCalendar", "text/calendar", "ics"}},
    {{"wpg"}, {"Wpg", "WordPerfect Graphics", "application/x-wpg", "wpg"}},
    {{"dpx"}, {"Dpx", "DPX image", "image/dpx", "dpx"}},
    {{"fpx"}, {"Fpx", "FlashPix image", "image/vnd.fpx", "fpx"}},
    {{"itc"}, {"Itc", "iTunes artwork", "application/octet-stream", "itc"}},
    {{"iso"}, {"Iso", "ISO 9660 disc image", "application/x-iso9660-image", "iso"}},
    {{"tnef"}, {"Tnef", "TNEF mail attachment", "application/vnd.ms-tnef", "tnef"}},
    {{"miff"}, {"Miff", "Magick Image File Format", "image/x-miff", "miff"}},
};

}  // namespace

// Example: "log" passes the row gate, matches the Text row and reports text/plain with extension
// txt. "dcm" passes the gate, has no kRowKinds row, and falls through to detect_from_extension.
std::optional<file_tags::KindFacts> extension_kind(std::string_view e) {
  // The gate runs the extension table on an empty span, so probes such as pfm's see no bytes and
  // return the Empty row, which still counts. An extension with no row gives nullopt even if
  // file_type knows it.
  if (!choose_by_extension(e, {})) return std::nullopt;
  for (const RowKind& r : kRowKinds)
    if (std::find(r.exts.begin(), r.exts.end(), e) != r.exts.end()) return r.kind;
  // Rows whose format is a recognised kind; detection by extension leaves CZI to its signature.
  if (e == "czi") return file_tags::facts_of(FT::Czi);
  // m1v is mapped to the Mpeg kind directly, ahead of the generic lookup.
  if (e == "m1v") return file_tags::facts_of(FT::Mpeg);
  // Remaining row extensions, such as mpg or plist, take whatever kind file_type maps them to, or
  // nullopt when it maps none.
  if (auto kind = file_type::detect_from_extension(e)) return file_tags::facts_of(*kind);
  return std::nullopt;
}

// Dispatches one Reader value to its format function on the whole span, passing the Result through
// unchanged except in the PFA-then-PostScript case. ee reaches only the QuickTime and M2ts
// readers.
Result<std::vector<Tag>> run_reader(Reader reader, std::span<const std::uint8_t> d, bool ee) {
  switch (reader) {
    // None yields an empty list as a success, not an error.
    case R::None: return std::vector<Tag>{};
    case R::PfaThenPostScript: {
      // The PFA result is returned when it tests true. Otherwise it is dropped, and the PostScript
      // reader's result, success or error, is what the caller sees.
      auto r = formats::font::read_pfa(d);
      if (r) return r;
      return formats::postscript::read_postscript(d);
    }
    case R::Jpeg: return formats::jpeg::read_jpeg(d);
    case R::Tiff: return formats::tiff::read_tiff(d);
    case R::Png: return formats::png::read_png(d);
    case R::Gif: return formats::gif::read_gif(d);
    case R::Bmp: return formats::bmp::read_bmp(d);
    case R::Riff: return formats::riff::read_riff(d);
    case R::QuickTime: return formats::quicktime::read_quicktime_with_ee(d, ee);
    case R::Psd: return formats::psd::read_psd(d);
    case R::Jp2: return formats::jp2::read_jp2(d);
    case R::J2c: return formats::jp2::read_j2c(d);
    case R::Jxl: return formats::jp2::read_jxl(d);
    case R::Jxr: return formats::jxr::read_jxr(d);
    case R::Flif: return formats::flif::read_flif(d);
    case R::Bpg: return formats::bpg::read_bpg(d);
    case R::OpenExr: return formats::openexr::read_openexr(d);
    case R::Ico: return formats::ico::read_ico(d);
    case R::DjVu: return formats::djvu::read_djvu(d);
    case R::Xcf: return formats::gimp::read_xcf(d);
    case R::Pcx: return formats::pcx::read_pcx(d);
    case R::Pict: return formats::pict::read_pict(d);
    case R::Psp: return formats::psp::read_psp(d);
    case R::Hdr: return formats::hdr::read_hdr(d);
    case R::Rawzor: return formats::rawzor::read_rawzor(d);
    case R::PhotoCd: return formats::photo_cd::read_photo_cd(d);
    case R::Crw: return formats::canon_raw::read_crw(d);
    case R::Raf: return formats::raf::read_raf(d);
    case R::Mrw: return formats::mrw::read_mrw(d);
    case R::Iiq: return formats::iiq::read_iiq(d);
    case R::Matroska: return formats::matroska::read_matroska(d);
    case R::Asf: return formats::asf::read_asf(d);
    case R::Flv: return formats::flv::read_flv(d);
    case R::Mxf: return formats::mxf::read_mxf(d);
    case R::Czi: return formats::czi::read_czi(d);
    case R::M2ts: return formats::m2ts::read_m2ts(d, ee);
    case R::Mpeg: return formats::mpeg::read_mpeg(d);
    case R::RealMedia: return formats::real_media::read_real_media(d);
    case R::Wtv: return formats::wtv::read_wtv(d);
    // Also serves the WavPack and Dsf kinds, as chosen in choose_reader.
    case R::Mp3: return formats::id3::read_mp3(d);
    case R::Flac: return formats::flac::read_flac(d);
    case R::Ogg: return formats::ogg::read_ogg(d);
    case R::Aiff: return formats::aiff::read_aiff(d);
    case R::Aac: return formats::aac::read_aac(d);
    case R::Mpc: return formats::ape::read_mpc(d);
    case R::Ape: return formats::ape::read_ape(d);
    case R::Audible: return formats::audible::read_audible(d);
    case R::RealAudio: return formats::real_audio::read_real_audio(d);
    case R::Dss: return formats::dss::read_dss(d);
    case R::Pdf: return formats::pdf::read_pdf(d);
    case R::PostScript: return formats::postscript::read_postscript(d);
    case R::Zip: return formats::zip::read_zip(d);
    case R::FlashPix: return formats::flashpix::read_fpx(d);
    case R::InDesign: return formats::indesign::read_indesign(d);
    case R::Rtf: return formats::rtf::read_rtf(d);
    case R::Rar: return formats::rar::read_rar(d);
    case R::SevenZ: return formats::sevenz::read_7z(d);
    case R::Gzip: return formats::gzip::read_gzip(d);
    // Also the reader for gpx, kml, xml and inx files through the extension table.
    case R::Xmp: return metadata::xmp::XmpReader::read(d);
    case R::Mie: return formats::mie::read_mie(d);
    case R::Vrd: return formats::canon_vrd::read_vrd(d);
    case R::Dr4: return formats::canon_vrd::read_dr4(d);
    case R::Icc: return formats::icc::read_icc(d, false);
    case R::Svg: return formats::svg::read_svg(d);
    case R::Html: return formats::html::read_html(d);
    case R::Exe: return formats::exe::read_exe(d);
    case R::Afm: return formats::font::read_afm(d);
    case R::Pfa: return formats::font::read_pfa(d);
    case R::Pfb: return formats::font::read_pfb(d);
    case R::Font: return formats::font::read_font(d);
    case R::Swf: return formats::swf::read_swf(d);
    case R::Dicom: return formats::dicom::read_dicom(d);
    case R::Fits: return formats::fits::read_fits(d);
    case R::Mrc: return formats::mrc::read_mrc(d);
    case R::Moi: return formats::moi::read_moi(d);
    case R::MacOs: return formats::macos::read_macos(d);
    case R::Json: return formats::json_format::read_json(d);
    case R::Pcap: return formats::pcap::read_pcap(d);
    case R::Pcapng: return formats::pcap::read_pcapng(d);
    case R::Pgf: return formats::pgf::read_pgf(d);
    case R::Xisf: return formats::xisf::read_xisf(d);
    case R::Torrent: return formats::torrent::read_torrent(d);
    case R::Palm: return formats::palm::read_palm(d);
    case R::SonyPmp: return formats::sony_pmp::read_sony_pmp(d);
    case R::BinaryPlist: return formats::plist::read_binary_plist_tags(d);
    case R::XmlPlist: return formats::plist::read_xml_plist(d);
    case R::AaePlist: return formats::plist::read_aae_plist(d);
    case R::KyoceraRaw: return formats::kyocera_raw::read_kyocera_raw(d);
    case R::Lfp: return formats::lytro::read_lfp(d);
    case R::Pfm: return formats::pfm::read_pfm(d);
    case R::Fpf: return formats::flir_fpf::read_fpf(d);
    case R::Eip: return formats::capture_one::read_eip(d);
    case R::Lif: return formats::lif::read_lif(d);
    // The DV reader is also given the span's size as a separate argument.
    case R::Dv: return formats::dv::read_dv(d, d.size());
    case R::Ppm: return formats::ppm::read_ppm(d);
    case R::Ram: return formats::ram::read_ram(d);
    case R::Url: return formats::lnk::read_url(d);
    case R::Lnk: return formats::lnk::read_lnk(d);
    case R::Vcard: return formats::vcard::read_vcard(d);
    case R::X3f: return formats::sigma_raw::read_x3f(d);
    case R::Wpg: return formats::wpg::read_wpg(d);
    case R::Dpx: return formats::dpx::read_dpx(d);
    case R::R3d: return formats::red::read_r3d(d);
    case R::Itc: return formats::itc::read_itc(d);
    case R::Iso: return formats::iso::read_iso(d);
    case R::Tnef: return formats::tnef::read_tnef(d);
    case R::Miff: return formats::miff::read_miff(d);
  }
  // Reached only for a Reader value that no case names: an empty list, as for None.
  return std::vector<Tag>{};
}

}  // namespace metaweft::dispatch
