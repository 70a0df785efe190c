// Fixed properties of the 148 kinds, indexed by the kind's number.
#include "metaweft/file_type.hpp"

#include <array>

namespace metaweft::file_type {
namespace {

// One row per kind: display name, description, MIME type and extensions, all string_views into
// literals, so the table is constexpr and needs no allocation.
struct Props {
  std::string_view name;
  std::string_view description;
  std::string_view mime;
  // Shorter lists are padded with empty views by aggregate initialisation. An empty entry must
  // never sit between two real extensions, because ext_count stops at the first empty one.
  std::array<std::string_view, 9> exts;  // the longest list (Font) has nine
};

// Rows must follow the FileType enumerators in order, because props indexes the array by a kind's
// number. A row inserted without its matching enumerator shifts the name, MIME type and extensions
// of every later kind. Several kinds share a MIME type (Tiff and Btf both give image/tiff), and
// "svg" appears under both Html and Svg, so neither a MIME type nor an extension leads back to a
// single kind through this table.
constexpr Props kProps[] = {
    {"Jpeg", "JPEG image", "image/jpeg", {"jpg", "jpeg", "jpe", "jif", "jfif"}},
    {"Tiff", "TIFF image", "image/tiff", {"tif", "tiff"}},
    {"Png", "PNG image", "image/png", {"png"}},
    {"Gif", "GIF image", "image/gif", {"gif"}},
    {"Bmp", "BMP image", "image/bmp", {"bmp", "dib"}},
    {"WebP", "WebP image", "image/webp", {"webp"}},
    {"Heif", "HEIF/HEIC image", "image/heif", {"heif", "heic", "hif"}},
    {"Avif", "AVIF image", "image/avif", {"avif"}},
    {"Psd", "Adobe Photoshop Document", "image/vnd.adobe.photoshop", {"psd", "psb", "psdt"}},
    {"Jp2", "JPEG 2000 image", "image/jp2", {"jp2", "jpf", "jpm", "jpx", "jph"}},
    {"J2c", "JPEG 2000 Codestream", "image/x-j2c", {"j2c", "j2k", "jpc"}},
    {"Jxl", "JPEG XL image", "image/jxl", {"jxl"}},
    {"Jxr", "JPEG XR / HD Photo", "image/jxr", {"jxr", "hdp", "wdp"}},
    {"Flif", "Free Lossless Image Format", "image/flif", {"flif"}},
    {"Bpg", "Better Portable Graphics", "image/bpg", {"bpg"}},
    {"Exr", "OpenEXR image", "image/x-exr", {"exr"}},
    {"Ico", "Windows Icon", "image/x-icon", {"ico", "cur"}},
    {"Jps", "JPEG Stereo image", "image/x-jps", {"jps"}},
    {"DjVu", "DjVu document", "image/vnd.djvu", {"djvu", "djv"}},
    {"Xcf", "GIMP image", "image/x-xcf", {"xcf"}},
    {"Pcx", "PCX image", "image/x-pcx", {"pcx"}},
    {"Pict", "Apple PICT", "image/x-pict", {"pict", "pct"}},
    {"Psp", "Paint Shop Pro image", "image/x-psp", {"psp", "pspimage"}},
    {"Hdr", "Radiance HDR", "image/vnd.radiance", {"hdr"}},
    {"Rwz", "Rawzor compressed image", "image/x-rawzor", {"rwz"}},
    {"Btf", "BigTIFF image", "image/tiff", {"btf"}},
    {"Mng", "MNG animation", "video/x-mng", {"mng", "jng"}},
    {"PhotoCd", "Kodak Photo CD", "image/x-photo-cd", {"pcd"}},
    {"Cr2", "Canon CR2 RAW", "image/x-canon-cr2", {"cr2"}},
    {"Cr3", "Canon CR3 RAW", "image/x-canon-cr3", {"cr3"}},
    {"Crw", "Canon CRW RAW", "image/x-canon-crw", {"crw", "ciff"}},
    {"Nef", "Nikon NEF RAW", "image/x-nikon-nef", {"nef", "nrw"}},
    {"Arw", "Sony ARW RAW", "image/x-sony-arw", {"arw"}},
    {"Sr2", "Sony SR2 RAW", "image/x-sony-sr2", {"sr2"}},
    {"Srf", "Sony SRF RAW", "image/x-sony-srf", {"srf"}},
    {"Orf", "Olympus ORF RAW", "image/x-olympus-orf", {"orf", "ori"}},
    {"Rw2", "Panasonic RW2 RAW", "image/x-panasonic-rw2", {"rw2"}},
    {"Dng", "Adobe Digital Negative", "image/x-adobe-dng", {"dng"}},
    {"Raf", "Fujifilm RAF RAW", "image/x-fuji-raf", {"raf"}},
    {"Pef", "Pentax PEF RAW", "image/x-pentax-pef", {"pef"}},
    {"Dcr", "Kodak DCR RAW", "image/x-kodak-dcr", {"dcr"}},
    {"Mrw", "Minolta MRW RAW", "image/x-minolta-mrw", {"mrw"}},
    {"Erf", "Epson ERF RAW", "image/x-epson-erf", {"erf"}},
    {"Fff", "Hasselblad FFF RAW", "image/x-hasselblad-fff", {"fff"}},
    {"Iiq", "Phase One IIQ RAW", "image/x-phaseone-iiq", {"iiq"}},
    {"Rwl", "Leica RWL RAW", "image/x-leica-rwl", {"rwl"}},
    {"Mef", "Mamiya MEF RAW", "image/x-mamiya-mef", {"mef"}},
    {"Srw", "Samsung SRW RAW", "image/x-samsung-srw", {"srw"}},
    {"X3f", "Sigma X3F RAW", "image/x-sigma-x3f", {"x3f"}},
    {"Gpr", "GoPro GPR RAW", "image/x-adobe-dng", {"gpr"}},
    {"Arq", "Sony ARQ RAW", "image/x-sony-arw", {"arq"}},
    {"ThreeFR", "Hasselblad 3FR RAW", "image/x-hasselblad-fff", {"3fr"}},
    {"Crm", "Canon Cinema RAW", "image/x-canon-cr3", {"crm"}},
    {"Mp4", "MP4 video", "video/mp4", {"mp4", "m4v"}},
    {"QuickTime", "QuickTime video", "video/quicktime", {"mov", "qt"}},
    {"Avi", "AVI", "video/x-msvideo", {"avi"}},
    {"Mkv", "Matroska video", "video/x-matroska", {"mkv", "mks"}},
    {"WebM", "WebM video", "video/webm", {"webm"}},
    {"Wmv", "Windows Media Video", "video/x-ms-wmv", {"wmv"}},
    {"Asf", "Advanced Systems Format", "video/x-ms-asf", {"asf"}},
    {"Flv", "Flash Video", "video/x-flv", {"flv"}},
    {"Mxf", "Material Exchange Format", "application/mxf", {"mxf"}},
    {"Czi", "CZI", "image/czi", {"czi"}},
    {"M2ts", "MPEG-2 Transport Stream", "video/mp2t", {"m2ts", "mts", "m2t", "ts"}},
    {"Mpeg", "MPEG video", "video/mpeg", {"mpg", "mpeg", "m2v", "mpv"}},
    {"ThreeGP", "3GPP multimedia", "video/3gpp", {"3gp", "3gpp", "3g2", "3gp2"}},
    {"RealMedia", "RealMedia", "application/vnd.rn-realmedia", {"rm", "rv", "rmvb"}},
    {"R3d", "Redcode RAW video", "video/x-red-r3d", {"r3d"}},
    {"Dvb", "Digital Video Broadcasting", "video/dvb", {"dvb"}},
    {"Lrv", "GoPro Low-Res Video", "video/mp4", {"lrv", "lrf"}},
    {"Mqv", "Sony Movie", "video/quicktime", {"mqv"}},
    {"F4v", "Adobe Flash Video", "video/mp4", {"f4v", "f4a", "f4b", "f4p"}},
    {"Wtv", "Windows Recorded TV", "video/x-ms-wtv", {"wtv"}},
    {"DvrMs", "Microsoft DVR", "video/x-ms-dvr", {"dvr-ms"}},
    {"Mp3", "MP3 audio", "audio/mpeg", {"mp3"}},
    {"Flac", "FLAC audio", "audio/flac", {"flac"}},
    {"Ogg", "Ogg Vorbis audio", "audio/ogg", {"ogg", "oga", "ogv"}},
    {"Wav", "WAV audio", "audio/wav", {"wav"}},
    {"Aiff", "AIFF", "audio/x-aiff", {"aiff", "aif", "aifc"}},
    {"Aac", "AAC audio", "audio/aac", {"aac"}},
    {"Opus", "Opus audio", "audio/ogg", {"opus"}},
    {"Mpc", "Musepack audio", "audio/x-musepack", {"mpc"}},
    {"Ape", "Monkey's Audio", "audio/x-ape", {"ape"}},
    {"WavPack", "WavPack audio", "audio/x-wavpack", {"wv", "wvp"}},
    {"Ofr", "OptimFROG audio", "audio/x-ofr", {"ofr"}},
    {"Dsf", "DSD Stream File", "audio/dsf", {"dsf"}},
    {"Audible", "Audible audiobook", "audio/x-pn-audibleaudio", {"aa", "aax"}},
    {"RealAudio", "RealAudio", "audio/x-pn-realaudio", {"ra"}},
    {"Wma", "Windows Media Audio", "audio/x-ms-wma", {"wma"}},
    {"M4a", "MPEG-4 Audio", "audio/mp4", {"m4a", "m4b", "m4p"}},
    {"Dss", "DSS", "audio/x-dss", {"dss"}},
    {"Pdf", "PDF document", "application/pdf", {"pdf"}},
    {"PostScript", "PostScript", "application/postscript", {"ps", "eps", "epsf"}},
    {"Doc", "Microsoft Word (legacy)", "application/msword", {"doc", "dot"}},
    {"Docx", "Microsoft Word", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", {"docx", "docm"}},
    {"Xls", "Microsoft Excel (legacy)", "application/vnd.ms-excel", {"xls", "xlt"}},
    {"Xlsx", "Microsoft Excel", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", {"xlsx", "xlsm", "xlsb"}},
    {"Ppt", "Microsoft PowerPoint (legacy)", "application/vnd.ms-powerpoint", {"ppt", "pps", "pot"}},
    {"Pptx", "Microsoft PowerPoint", "application/vnd.openxmlformats-officedocument.presentationml.presentation", {"pptx", "pptm"}},
    {"Numbers", "Apple Numbers", "application/x-iwork-numbers-sffnumbers", {"numbers", "nmbtemplate"}},
    {"Pages", "Apple Pages", "application/x-iwork-pages-sffpages", {"pages"}},
    {"Key", "Apple Keynote", "application/x-iwork-keynote-sffkey", {"key", "kth"}},
    {"InDesign", "Adobe InDesign", "application/x-indesign", {"ind", "indd", "indt"}},
    {"Rtf", "Rich Text Format", "application/rtf", {"rtf"}},
    {"Zip", "ZIP archive", "application/zip", {"zip"}},
    {"Rar", "RAR archive", "application/x-rar-compressed", {"rar"}},
    {"SevenZ", "7-Zip archive", "application/x-7z-compressed", {"7z"}},
    {"Gzip", "GZIP", "application/x-gzip", {"gz", "gzip"}},
    {"Xmp", "XMP sidecar", "application/rdf+xml", {"xmp", "inx", "xml"}},
    {"Mie", "MIE metadata", "application/x-mie", {"mie"}},
    {"Exv", "Exiv2 metadata", "application/x-exv", {"exv"}},
    {"Vrd", "VRD", "application/octet-stream", {"vrd"}},
    {"Dr4", "DR4", "application/octet-stream", {"dr4"}},
    {"Icc", "ICC color profile", "application/vnd.icc.profile", {"icc", "icm"}},
    {"Html", "HTML document", "text/html", {"html", "htm", "xhtml", "svg"}},
    {"Exe", "Windows executable", "application/x-dosexec", {"exe", "dll", "elf", "so", "dylib", "a", "macho", "o"}},
    {"Font", "Font file", "font/sfnt", {"ttf", "otf", "woff", "woff2", "ttc", "dfont", "afm", "pfa", "pfb"}},
    {"Swf", "Shockwave Flash", "application/x-shockwave-flash", {"swf"}},
    {"Dicom", "DICOM medical image", "application/dicom", {"dcm"}},
    {"Fits", "FITS astronomical image", "application/fits", {"fits", "fit", "fts"}},
    {"Mrc", "MRC image", "image/x-mrc", {"mrc"}},
    {"Moi", "MOI", "application/octet-stream", {"moi"}},
    {"MacOs", "MacOS", "application/unknown", {"macos"}},
    {"Json", "JSON", "application/json", {"json"}},
    {"Pcap", "PCAP", "application/vnd.tcpdump.pcap", {"pcap", "cap"}},
    {"Pcapng", "PCAPNG", "application/vnd.tcpdump.pcap", {"pcapng", "ntar"}},
    {"Svg", "SVG", "image/svg+xml", {"svg"}},
    {"Pgf", "Progressive Graphics File", "image/pgf", {"pgf"}},
    {"Xisf", "PixInsight XISF image", "application/xisf", {"xisf"}},
    {"Torrent", "BitTorrent descriptor", "application/x-bittorrent", {"torrent"}},
    {"Mobi", "Mobipocket Book", "application/x-mobipocket-ebook", {"mobi", "azw", "azw3"}},
    {"SonyPmp", "Sony PMP video", "image/x-sony-pmp", {"pmp"}},
    {"Plist", "PLIST", "application/x-plist", {"plist"}},
    {"Aae", "AAE", "application/vnd.apple.photos", {"aae"}},
    {"KyoceraRaw", "Kyocera Contax N RAW", "image/x-raw", {"raw"}},
    {"Lfp", "LFP", "image/x-lytro-lfp", {"lfp", "lfr"}},
    {"PortableFloatMap", "Portable Float Map", "image/x-pfm", {"pfm"}},
    {"Fpf", "FPF", "image/x-flir-fpf", {"fpf"}},
    {"Ods", "ODS", "application/vnd.oasis.opendocument.spreadsheet", {"ods"}},
    {"Odt", "ODT", "application/vnd.oasis.opendocument.text", {"odt"}},
    {"Odp", "ODP", "application/vnd.oasis.opendocument.presentation", {"odp"}},
    {"Odg", "ODG", "application/vnd.oasis.opendocument.graphics", {"odg"}},
    {"Odf", "ODF", "application/vnd.oasis.opendocument.formula", {"odf"}},
    {"Odb", "ODB", "application/vnd.oasis.opendocument.database", {"odb"}},
    {"Odi", "ODI", "application/vnd.oasis.opendocument.image", {"odi"}},
    {"Odc", "ODC", "application/vnd.oasis.opendocument.chart", {"odc"}},
    {"Eip", "EIP", "application/x-captureone", {"eip"}},
    {"Lif", "Leica Image Format", "image/x-leica-lif", {"lif"}},};
// Catches at compile time a row count that differs from the number of kinds; rows in the wrong
// order still compile.
static_assert(std::size(kProps) == kFileTypeCount);

// Tiff's row gives 2, since the third entry is empty. Font fills all nine slots, so the loop stops
// on the array size instead.
constexpr std::size_t ext_count(const Props& p) {
  std::size_t n = 0;
  while (n < p.exts.size() && !p.exts[n].empty()) ++n;
  return n;
}

const Props& props(FileType t) {
  auto i = static_cast<std::size_t>(t);
  // An out-of-range number, for example from a cast, falls back to row 0 (the Jpeg row) instead of
  // reading past the array.
  return kProps[i < kFileTypeCount ? i : 0];
}

}  // namespace

// The returned views point into static literals, so they stay valid for the whole run.
std::string_view name(FileType t) { return props(t).name; }
std::string_view description(FileType t) { return props(t).description; }
std::string_view mime_type(FileType t) { return props(t).mime; }

// A span over the row's first ext_count entries, in table order. For Jpeg that is jpg, jpeg, jpe,
// jif and jfif, with jpg first.
std::span<const std::string_view> extensions(FileType t) {
  const Props& p = props(t);
  return {p.exts.data(), ext_count(p)};
}

}  // namespace metaweft::file_type
