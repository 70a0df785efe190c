#pragma once
// The 148 kinds of file the engine knows, numbered in declaration order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace metaweft {
namespace file_type {

enum class FileType : std::uint8_t {
  Jpeg, Tiff, Png, Gif, Bmp, WebP, Heif, Avif,
  Psd, Jp2, J2c, Jxl, Jxr, Flif, Bpg, Exr,
  Ico, Jps, DjVu, Xcf, Pcx, Pict, Psp, Hdr,
  Rwz, Btf, Mng, PhotoCd, Cr2, Cr3, Crw, Nef,
  Arw, Sr2, Srf, Orf, Rw2, Dng, Raf, Pef,
  Dcr, Mrw, Erf, Fff, Iiq, Rwl, Mef, Srw,
  X3f, Gpr, Arq, ThreeFR, Crm, Mp4, QuickTime, Avi,
  Mkv, WebM, Wmv, Asf, Flv, Mxf, Czi, M2ts,
  Mpeg, ThreeGP, RealMedia, R3d, Dvb, Lrv, Mqv, F4v,
  Wtv, DvrMs, Mp3, Flac, Ogg, Wav, Aiff, Aac,
  Opus, Mpc, Ape, WavPack, Ofr, Dsf, Audible, RealAudio,
  Wma, M4a, Dss, Pdf, PostScript, Doc, Docx, Xls,
  Xlsx, Ppt, Pptx, Numbers, Pages, Key, InDesign, Rtf,
  Zip, Rar, SevenZ, Gzip, Xmp, Mie, Exv, Vrd,
  Dr4, Icc, Html, Exe, Font, Swf, Dicom, Fits,
  Mrc, Moi, MacOs, Json, Pcap, Pcapng, Svg, Pgf,
  Xisf, Torrent, Mobi, SonyPmp, Plist, Aae, KyoceraRaw, Lfp,
  PortableFloatMap, Fpf, Ods, Odt, Odp, Odg, Odf, Odb,
  Odi, Odc, Eip, Lif,
};

inline constexpr std::size_t kFileTypeCount = 148;

// Fixed properties of a kind.
std::string_view name(FileType t);          // debug text, e.g. "Jpeg"
std::string_view description(FileType t);   // display text, e.g. "JPEG image"
std::string_view mime_type(FileType t);
// Lower-case extensions without the dot; the first is the main one.
std::span<const std::string_view> extensions(FileType t);

// Detection by signature over the first min(length, 256) bytes.
std::optional<FileType> detect_from_magic(std::span<const std::uint8_t> data);
// Detection by extension (lower-cased, leading dots dropped).
std::optional<FileType> detect_from_extension(std::string_view ext);

}  // namespace file_type

using file_type::FileType;

}  // namespace metaweft
