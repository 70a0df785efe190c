// File-type detection: signatures over the first bytes, then the extension.
#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/path_util.hpp"
#include "metaweft/file_type.hpp"
#include "metaweft/metaweft.hpp"

namespace metaweft::file_type {
namespace {

using FT = FileType;

// One window under test; every check states the bytes it needs.
struct Win {
  // Built by detect_from_magic over at most the first 256 bytes of the input.
  ByteSpan d;
  std::size_t n() const { return d.size(); }
  bool at(std::size_t off, std::string_view s) const { return has_bytes_at(d, off, s); }
  bool at_any(std::size_t off, std::initializer_list<std::string_view> l) const {
    return std::any_of(l.begin(), l.end(), [&](std::string_view s) { return at(off, s); });
  }
  // Byte at off; -1 past the end so that no comparison with a byte value holds.
  int b(std::size_t off) const { return off < d.size() ? d[off] : -1; }
  bool b_in(std::size_t off, std::initializer_list<int> l) const {
    return std::find(l.begin(), l.end(), b(off)) != l.end();
  }
  // Searches the whole window, so text past its end is never found.
  bool contains(std::string_view s) const {
    return as_chars(d).find(s) != std::string_view::npos;
  }
};

// Brand at offset 8 of an "ftyp" box.
FT by_brand(const Win& w) {
  // Checked in this order; any brand not listed, such as isom, falls back to Mp4.
  if (w.at(8, "qt  ")) return FT::QuickTime;
  if (w.at_any(8, {"M4A ", "M4B ", "M4P "})) return FT::M4a;
  if (w.at_any(8, {"F4V ", "F4P "})) return FT::F4v;
  if (w.at(8, "crx ")) return FT::Cr3;
  if (w.at_any(8, {"mif1", "msf1", "heic", "heim", "heis"})) return FT::Heif;
  if (w.at_any(8, {"avif", "avis"})) return FT::Avif;
  if (w.at_any(8, {"3gp4", "3gp5", "3gp6", "3g2a"})) return FT::ThreeGP;
  return FT::Mp4;
}

// An XML document: what its first bytes mention decides.
FT by_xml_text(const Win& w) {
  // The first mention found decides, in this order: a window naming both <svg and <x:xmpmeta is
  // Svg, and one naming none of these is Xmp.
  if (w.contains("<svg")) return FT::Svg;
  if (w.contains("<html") || w.contains("<HTML")) return FT::Html;
  if (w.contains("<x:xmpmeta")) return FT::Xmp;
  if (w.contains("<?xpacket")) return FT::Xmp;
  if (w.contains("<RDF") || w.contains("<rdf")) return FT::Xmp;
  if (w.contains("<plist")) return FT::Plist;
  if (w.contains("DTD PLIST")) return FT::Plist;
  return FT::Xmp;
}

// The name of an XML document's root element: what follows a byte order mark, an XML
// declaration, comments, processing instructions and a DOCTYPE (with its internal subset).
// Looks at no more than the first 64 KiB; nothing when the prologue runs past them.
std::string_view xml_root_name(ByteSpan data) {
  // For a byte order mark, <?xml version="1.0"?>, a comment and then <svg:svg xmlns="..."> the
  // result is svg:svg; any other text before the first element gives nothing.
  const std::string_view t = as_chars(data.first(std::min<std::size_t>(data.size(), 64 * 1024)));
  std::size_t i = t.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  auto skip_past = [&](std::string_view end) {
    const std::size_t at = t.find(end, i);
    // An unterminated declaration or comment moves i to the end, so the scan stops with nothing.
    i = at == std::string_view::npos ? t.size() : at + end.size();
  };
  while (i < t.size()) {
    const char c = t[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (t.substr(i).starts_with("<?")) {
      skip_past("?>");
    } else if (t.substr(i).starts_with("<!--")) {
      // Skipping the four opening bytes first means "<!-->" is not closed by its own dashes.
      i += 4;
      skip_past("-->");
    } else if (t.substr(i).starts_with("<!DOCTYPE")) {
      // Quoted identifiers and the internal subset may hold '>' of their own.
      char quote = 0;
      int depth = 0;
      // Starting at i + 9 steps over "<!DOCTYPE"; brackets nest, and quotes hide both brackets and
      // '>'.
      for (i += 9; i < t.size(); ++i) {
        const char d = t[i];
        if (quote) {
          if (d == quote) quote = 0;
        } else if (d == '"' || d == '\'') {
          quote = d;
        } else if (d == '[') {
          ++depth;
        } else if (d == ']' && depth > 0) {
          --depth;
        } else if (d == '>' && depth == 0) {
          break;
        }
      }
      // Steps past the closing '>'; if none was found i goes past the end and the loop stops.
      ++i;
    } else if (c == '<') {
      std::size_t end = i + 1;
      while (end < t.size() && std::string_view(" \t\r\n/>").find(t[end]) == std::string_view::npos) ++end;
      // A name reaching the 64 KiB limit may be cut short, so nothing is returned.
      if (end == t.size()) return {};
      return t.substr(i + 1, end - i - 1);
    } else {
      return {};
    }
  }
  return {};
}

// Any namespace prefix is dropped, so svg:svg and svg both match; the comparison is
// case-sensitive.
bool has_svg_root(ByteSpan data) {
  std::string_view name = xml_root_name(data);
  if (const auto colon = name.rfind(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
  return name == "svg";
}

bool is_mrc(const Win& w) {
  // Needs 214 bytes: three little-endian words at 64, 68 and 72 each in 1..3, "MAP" at 208, and
  // one of three byte pairs at 212 and 213.
  if (w.n() < 214) return false;
  for (std::size_t off : {64u, 68u, 72u}) {
    auto v = get_u32le(w.d, off);
    if (!v || *v < 1 || *v > 3) return false;
  }
  if (!w.at(208, "MAP")) return false;
  return (w.b(212) == 0x44 && (w.b(213) == 0x41 || w.b(213) == 0x44)) ||
         (w.b(212) == 0x11 && w.b(213) == 0x11);
}

using namespace std::string_view_literals;

}  // namespace

std::optional<FileType> detect_from_magic(std::span<const std::uint8_t> data) {
  // Tests look at most at the first 256 bytes and the first match wins, so order matters; fewer
  // than 4 bytes give nothing.
  const Win w{data.first(std::min<std::size_t>(data.size(), 256))};
  const std::size_t n = w.n();
  if (n < 4) return std::nullopt;

  // DICOM's 128-byte preamble is free for other headers (often TIFF): the mark after it wins.
  if (n >= 132 && w.at(128, "DICM")) return FT::Dicom;
  if (w.at(0, "\xFF\xD8\xFF")) return FT::Jpeg;
  if (n >= 8 && w.at(0, "\x89PNG\r\n\x1A\n")) return FT::Png;
  if (n >= 8 && w.at(0, "\x89LFP\r\n\x1A\n")) return FT::Lfp;
  if (n >= 6 && w.at(0, "GIF8") && w.b_in(4, {'7', '9'})) return FT::Gif;
  if (n >= 8 && w.at(0, "IIII") && w.b_in(4, {4, 5}) && w.at(5, "\x00\x04\x00"sv)) return FT::Dr4;
  if (n >= 20 && w.at(0, "CANON OPTIONAL DATA\0"sv)) return FT::Vrd;
  if (w.at(0, "II\x2A\x00"sv)) {
    // A little-endian TIFF header is refined by what sits at offset 8.
    if (n >= 10 && w.at(8, "CR")) return FT::Cr2;
    if (n >= 12 && w.at(8, "IIII")) return FT::Iiq;
    return FT::Tiff;
  }
  if (w.at(0, "II\x2B\x00"sv)) return FT::Btf;
  if (w.at(0, "MM\x00\x2A"sv)) {
    if (n >= 12 && w.at(8, "MMMM")) return FT::Iiq;
    return FT::Tiff;
  }
  if (w.at(0, "MM\x00\x2B"sv)) return FT::Btf;
  if (n >= 6 && w.at(0, "BM")) return FT::Bmp;
  if (n >= 12 && w.at(0, "RIFF")) {
    if (w.at(8, "AVI ")) return FT::Avi;
    if (w.at(8, "WAVE")) return FT::Wav;
    if (w.at(8, "WEBP")) return FT::WebP;
  }
  if (w.at(0, "8BPS")) return FT::Psd;
  if (n >= 12 && w.at(0, "\x00\x00\x00\x0CjP  "sv)) return FT::Jp2;
  if (w.at(0, "\xFF\x4F\xFF\x51")) return FT::J2c;
  if (w.at(0, "\xFF\x0A")) return FT::Jxl;
  if (n >= 12 && w.at(0, "\x00\x00\x00\x0CJXL "sv)) return FT::Jxl;
  if (w.at(0, "FLIF")) return FT::Flif;
  if (w.at(0, "BPG\xFB")) return FT::Bpg;
  if (w.at(0, "\x76\x2F\x31\x01")) return FT::Exr;
  if (w.at(0, "\x00\x00"sv) && w.b_in(2, {1, 2}) && w.b(3) == 0) return FT::Ico;
  if (n >= 8 && w.at(0, "AT&TFORM")) return FT::DjVu;
  if (n >= 8 && w.at(0, "gimp xcf")) return FT::Xcf;
  if (n >= 8 && w.at_any(0, {"\x8AMNG\r\n\x1A\n", "\x8BJNG\r\n\x1A\n"})) return FT::Mng;
  if (n >= 10 && w.at(0, "#?RADIANCE")) return FT::Hdr;
  if (w.at(0, "P") && w.b_in(1, {'F', 'f'}) && w.b(2) == 0x0A) return FT::PortableFloatMap;
  if (n >= 24 && w.at(0, "FPF Public Image Format\0"sv)) return FT::Fpf;
  if (n >= 15 && w.at(0, "\x70\x00\x00\x00"sv) && w.b(8) == 0x2A && w.at(13, "\x3C\x00"sv))
    return FT::Lif;
  if (n >= 6 && w.at(0, "rawzor")) return FT::Rwz;
  if (w.at(0, "II\xBC")) return FT::Jxr;
  if (n >= 15 && w.at(0, "FUJIFILMCCD-RAW")) return FT::Raf;
  if (n >= 14 && w.at(0, "II\x1A\x00"sv) && w.at(6, "HEAPCCDR")) return FT::Crw;
  if (w.at(0, "\x00MRM"sv)) return FT::Mrw;
  if (w.at(0, "FOVb")) return FT::X3f;
  if (w.at(0, "IIU\x00"sv)) return FT::Rw2;
  if (n >= 12 && w.at(4, "ftyp")) return by_brand(w);
  // Without an ftyp box, these top-level atom types at offset 4 still mark QuickTime.
  if (n >= 8 && w.at_any(4, {"wide", "free", "skip", "mdat", "pnot", "moov"})) return FT::QuickTime;
  if (w.at(0, "\x1A\x45\xDF\xA3")) return FT::Mkv;
  if (w.at(0, "FLV\x01")) return FT::Flv;
  if (n >= 16 && w.at(0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11")) return FT::Asf;
  if (n >= 8 && w.at(0, "\x06\x0E\x2B\x34")) return FT::Mxf;
  if (n >= 10 && w.at(0, "ZISRAWFILE")) return FT::Czi;
  if (n >= 40 && w.at(36, "acsp")) return FT::Icc;
  if (w.at(0, "\x00\x00\x01"sv) && (w.b_in(3, {0xBA, 0xBB}) || (w.b(3) >= 0xE0 && w.b(3) <= 0xEF)))
    return FT::Mpeg;
  if (w.at(0, ".RMF")) return FT::RealMedia;
  if (w.at_any(0, {"RED1", "RED2"})) return FT::R3d;
  if (w.at(0, "ID3")) return FT::Mp3;
  // Tested before the Mp3 frame check, which would also accept these second bytes.
  if (w.b(0) == 0xFF && w.b_in(1, {0xF0, 0xF1, 0xF8, 0xF9})) return FT::Aac;
  if (w.b(0) == 0xFF && w.b(1) >= 0xE0) return FT::Mp3;
  if (w.at(0, "fLaC")) return FT::Flac;
  if (w.at(0, "OggS")) return FT::Ogg;
  if (n >= 12 && w.at(0, "FORM") && w.at_any(8, {"AIFF", "AIFC"})) return FT::Aiff;
  if (w.at(0, "MAC ")) return FT::Ape;
  if (n >= 32 && w.at(25, "ARECOYK")) return FT::KyoceraRaw;
  if (w.at_any(0, {"MP+", "MPCK"})) return FT::Mpc;
  if (w.at(0, "wvpk")) return FT::WavPack;
  if (w.at(0, "DSD ")) return FT::Dsf;
  if (w.at(0, "OFR ")) return FT::Ofr;
  if (w.at(0, ".ra\xFD")) return FT::RealAudio;
  if (w.b_in(0, {2, 3}) && w.at(1, "ds") && w.b_in(3, {'2', 's'})) return FT::Dss;
  if (n >= 5 && w.at(0, "%PDF-")) return FT::Pdf;
  if (w.at(0, "%!PS")) return FT::PostScript;
  if (n >= 7 && w.at(0, "%!Adobe")) return FT::PostScript;
  if (w.at(0, "\xD0\xCF\x11\xE0")) return FT::Doc;
  if (n >= 5 && w.at(0, "{\\rtf")) return FT::Rtf;
  if (n >= 8 && w.at(0, "\x06\x06\xED\xF5\xD8\x1D\x46\xE5")) return FT::InDesign;
  if (w.at(0, "PK\x03\x04")) return FT::Zip;
  if (n >= 6 && w.at(0, "Rar!\x1A\x07")) return FT::Rar;
  if (n >= 6 && w.at(0, "7z\xBC\xAF\x27\x1C")) return FT::SevenZ;
  if (w.at(0, "\x0A\x0D\x0D\x0A")) return FT::Pcapng;
  if (w.at(0, "\x1F\x8B")) return FT::Gzip;
  if (w.at_any(0, {"CWS", "FWS", "ZWS"})) return FT::Swf;
  if (w.at_any(0, {"\xA1\xB2\xC3\xD4", "\xD4\xC3\xB2\xA1", "\xA1\xB2\x3C\x4D", "\x4D\x3C\xB2\xA1"}))
    return FT::Pcap;
  if (is_mrc(w)) return FT::Mrc;
  if (n >= 9 && w.at(0, "SIMPLE  =")) return FT::Fits;
  if (w.at(0, "\x7E\x10\x04")) return FT::Mie;
  if (n >= 9 && w.at(0, "<?xpacket")) return FT::Xmp;
  if (n >= 10 && w.at(0, "<x:xmpmeta")) return FT::Xmp;
  // Unlike the other tests this reads the full data, up to 64 KiB through xml_root_name, and it
  // runs before by_xml_text so an svg root wins whatever else the text mentions.
  if ((w.at(0, "<") || w.at(0, "\xEF\xBB\xBF<")) && has_svg_root(data)) return FT::Svg;
  // XML, or a bare <svg start whose root is not svg, falls to the text mentions.
  if (w.at_any(0, {"<?xml", "<svg"})) return by_xml_text(w);
  if (n >= 14 && w.at_any(0, {"<!DOCTYPE html", "<!doctype html", "<!DOCTYPE HTML"})) return FT::Html;
  if (w.at_any(0, {"<html", "<HTML"})) return FT::Html;
  if (w.at_any(0, {"\x7F" "ELF", "\xFE\xED\xFA\xCE", "\xCE\xFA\xED\xFE", "\xFE\xED\xFA\xCF",
                   "\xCF\xFA\xED\xFE", "\xCA\xFE\xBA\xBE", "MZ"}))
    return FT::Exe;
  if (n >= 12 && w.at_any(0, {"\x00\x01\x00\x00"sv, "true", "typ1"})) return FT::Font;
  if (w.at_any(0, {"ttcf", "OTTO", "wOFF", "wOF2"})) return FT::Font;
  if (w.at(0, "V6")) return FT::Moi;
  if (w.at(0, "PGF")) return FT::Pgf;
  if (n >= 8 && w.at(0, "XISF0100")) return FT::Xisf;
  if (n >= 27 && w.at(0, "Paint Shop Pro Image File\x0A\x1A")) return FT::Psp;
  if (n >= 12 && w.at(8, "\x00\x00\x00\x7C"sv)) return FT::SonyPmp;
  return std::nullopt;
}

// Lowers ASCII letters and strips leading dots, so ".JPG" looks up jpg; the first type in enum
// order listing the extension wins.
std::optional<FileType> detect_from_extension(std::string_view ext) {
  std::string e;
  e.reserve(ext.size());
  for (char c : ext) e.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
  // An extension of only dots is erased entirely and gives nothing.
  e.erase(0, e.find_first_not_of('.'));
  if (e.empty()) return std::nullopt;
  for (std::size_t i = 0; i < kFileTypeCount; ++i) {
    auto t = static_cast<FileType>(i);
    if (t == FT::Czi) continue;  // CZI files are only recognised by their signature
    for (std::string_view x : extensions(t))
      if (x == e) return t;
  }
  return std::nullopt;
}

}  // namespace metaweft::file_type

namespace metaweft {
namespace {

using FT = FileType;

// Only ASCII letters are folded; every other byte must match exactly.
bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Keeps the span from the first non-whitespace code point through the last; empty or
// all-whitespace input gives an empty string.
std::string trim_unicode_space(const std::string& s) {
  std::size_t pos = 0, first = s.size(), last = 0;
  while (pos < s.size()) {
    std::size_t start = pos;
    char32_t cp = encoding::next_code_point(s, pos);
    if (pos <= start) break;  // defensive: no progress
    if (!encoding::is_unicode_whitespace(cp)) {
      if (first == s.size()) first = start;
      last = pos;
    }
  }
  return first == s.size() ? std::string() : s.substr(first, last - first);
}

// Which OpenDocument kind a ZIP is, from a stored "mimetype" first entry.
std::optional<FileType> open_document_kind(ByteSpan d) {
  // Reads a ZIP local file header: compression method at 8, compressed size at 18, name and extra
  // lengths at 26 and 28. The 30-byte minimum covers every fixed-offset read.
  if (d.size() < 30 || !has_bytes_at(d, 0, "PK\x03\x04")) return std::nullopt;
  const std::uint64_t name_len = *get_u16le(d, 26);
  const std::uint64_t extra_len = *get_u16le(d, 28);
  if (30 + name_len > d.size()) return std::nullopt;
  // Only a stored entry, method 0, has its content readable as plain text here.
  if (d[8] != 0 || d[9] != 0) return std::nullopt;
  if (name_len != 8 || !has_bytes_at(d, 30, "mimetype")) return std::nullopt;
  const std::uint64_t start = 30 + name_len + extra_len;
  const std::uint64_t size = *get_u32le(d, 18);
  if (start >= d.size()) return std::nullopt;
  // A declared size past the data is clipped; a size of zero gives nothing.
  const std::uint64_t end = std::min<std::uint64_t>(d.size(), start + size);
  if (end <= start) return std::nullopt;
  auto content = d.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  // Content that is not valid UTF-8 is replaced by empty text before trimming and comparison.
  std::string text = encoding::is_valid_utf8(content) ? std::string(as_chars(content)) : std::string();
  text = trim_unicode_space(text);
  // The trimmed text must equal one of these kinds' MIME types exactly.
  for (FT t : {FT::Ods, FT::Odt, FT::Odp, FT::Odg, FT::Odf, FT::Odb, FT::Odi, FT::Odc})
    if (text == file_type::mime_type(t)) return t;
  return std::nullopt;
}

}  // namespace

// Signatures come first; the extension is only a fallback when none matches, or a refinement of
// some signature results, e.g. JPEG bytes named x.jps give Jps.
Result<FileType> Metaweft::detect_file_type(std::span<const std::uint8_t> data,
                                            std::string_view path) {
  std::optional<std::string> ext = path_util::extension(path);
  // A non-UTF-8 extension is treated as absent.
  if (ext && !encoding::is_valid_utf8(*ext)) ext.reset();
  auto ext_is = [&](std::string_view x) { return ext && ascii_iequal(*ext, x); };

  const auto magic = file_type::detect_from_magic(data);
  if (!magic) {
    // With no signature the extension alone decides; a failure names the extension, or "unknown"
    // when there is none.
    if (ext) {
      if (auto t = file_type::detect_from_extension(*ext)) return *t;
      return Error::unsupported_file_type(*ext);
    }
    return Error::unsupported_file_type("unknown");
  }
  const FT m = *magic;
  if (m == FT::Jpeg && ext_is("jps")) return FT::Jps;
  if (m == FT::Ico && ext_is("dfont")) return FT::Font;
  if (m == FT::Xmp && ext_is("plist")) return FT::Plist;
  if (m == FT::Xmp && ext_is("aae")) return FT::Aae;
  if (m == FT::Plist && ext_is("aae")) return FT::Aae;

  // Checked whatever the signature, and reads the full data at 2048, beyond the 256-byte window.
  if (ext_is("pcd") && has_bytes_at(data, 2048, "PCD_IPI") && data.size() >= 2056) return FT::PhotoCd;
  if (m == FT::Zip) {
    if (ext_is("eip")) return FT::Eip;
    // A ZIP is EIP by extension, else an OpenDocument kind from its mimetype entry, else plain
    // Zip.
    return open_document_kind(data).value_or(FT::Zip);
  }
  // An MP3 signature result yields to the wv, ape and mpc extensions.
  if (m == FT::Mp3) {
    if (ext_is("wv")) return FT::WavPack;
    if (ext_is("ape")) return FT::Ape;
    if (ext_is("mpc")) return FT::Mpc;
  }
  return m;
}

}  // namespace metaweft
