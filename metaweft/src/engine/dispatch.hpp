#pragma once
// Which reader a read runs: by kind (with five content probes) or by extension.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/file_tags.hpp"
#include "metaweft/file_type.hpp"
#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::dispatch {

enum class Reader : std::uint8_t {
  None,
  Jpeg, Tiff, Png, Gif, Bmp, Riff, QuickTime, Psd, Jp2, J2c, Jxl, Jxr, Flif, Bpg, OpenExr, Ico,
  DjVu, Xcf, Pcx, Pict, Psp, Hdr, Rawzor, PhotoCd, Crw, Raf, Mrw, Iiq, Matroska, Asf, Flv, Mxf,
  Czi, M2ts, Mpeg, RealMedia, Wtv, Mp3, Flac, Ogg, Aiff, Aac, Mpc, Ape, Audible, RealAudio, Dss,
  Pdf, PostScript, PfaThenPostScript, Zip, FlashPix, InDesign, Rtf, Rar, SevenZ, Gzip, Xmp, Mie,
  Vrd, Dr4, Icc, Svg, Html, Exe, Afm, Pfa, Pfb, Font, Swf, Dicom, Fits, Mrc, Moi, MacOs, Json,
  Pcap, Pcapng, Pgf, Xisf, Torrent, Palm, SonyPmp, BinaryPlist, XmlPlist, AaePlist, KyoceraRaw,
  Lfp, Pfm, Fpf, Eip, Lif,
  // reached only through the extension table
  Dv, Ppm, Ram, Url, Lnk, Vcard, X3f, Wpg, Dpx, R3d, Itc, Iso, Tnef, Miff,
};

// What a reader's failure means for the read.
enum class Outcome : std::uint8_t {
  Normal,    // failure falls back to the extension table
  Quiet,     // failure is an empty tag list
  NoReader,  // the kind has no reader: straight to the extension table
};

struct ReaderChoice {
  Reader reader = Reader::None;
  Outcome outcome = Outcome::NoReader;
  friend bool operator==(const ReaderChoice&, const ReaderChoice&) = default;
};

// The reader of a kind; Html, Font, PostScript, Plist and Aae look at the first bytes.
ReaderChoice choose_reader(FileType kind, std::span<const std::uint8_t> data);

// What the extension table does for a lower-cased extension.
enum class ExtAction : std::uint8_t {
  ReadMasked,    // a failure becomes an empty list
  ReadUnmasked,  // a failure is the read's error
  Empty,         // an empty list, nothing read
  Text,          // text statistics
  Csv,           // text statistics of a CSV file
};

struct ExtChoice {
  Reader reader = Reader::None;
  ExtAction action = ExtAction::Empty;
  friend bool operator==(const ExtChoice&, const ExtChoice&) = default;
};

// nullopt when the extension has no entry; pfm, aae and plist look at the first bytes.
std::optional<ExtChoice> choose_by_extension(std::string_view lower_ext,
                                             std::span<const std::uint8_t> data);

// The kind a file read through the extension table alone is reported as: the row's own (text,
// vCard, Netpbm ...) or the recognised kind its format is; nullopt for an extension without a row.
std::optional<file_tags::KindFacts> extension_kind(std::string_view lower_ext);

// Runs one reader on the whole file.
Result<std::vector<Tag>> run_reader(Reader reader, std::span<const std::uint8_t> data,
                                    bool extract_embedded);

}  // namespace metaweft::dispatch
