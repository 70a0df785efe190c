// Kodak Photo CD image packs: the image-pack information block at byte 2048 (versions, dates,
// scanner, photo finisher, scene balance with the film stock) and the image attributes byte.

#include "formats/photo_cd.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "formats/gzip.hpp"

namespace metaweft::formats::photo_cd {

namespace {

// Every tag from this reader is a string value in group PhotoCD.
Tag mk(const std::string& name, const std::string& description, std::string text) {
  return misc::mktag("PhotoCD", name, description, Value::string(std::move(text)));
}

// Up to the first zero byte, decoded, trailing spaces removed (leading ones stay).
std::string pcd_rtrim_str(ByteSpan field) {
  // memchr finds the first zero byte; with none, the whole field is used. For example, "SCAN  "
  // followed by zeros gives "SCAN".
  const auto* nul = static_cast<const std::uint8_t*>(std::memchr(field.data(), 0, field.size()));
  std::string s = encoding::decode_utf8_or_latin1(field.first(nul ? std::size_t(nul - field.data()) : field.size()));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Two consecutive bytes printed in decimal as major.minor, so bytes 3 and 1 give "3.1". There is
// no range check; the callers' offsets all lie inside the 3588-byte minimum.
std::string version(ByteSpan d, std::size_t at) { return std::to_string(d[at]) + "." + std::to_string(d[at + 1]); }

// A linear search over the id table. An id not found gives the empty string, which read_photo_cd
// still stores as the film tag's text.
const char* film_name(std::uint16_t id) {
  static const std::pair<std::uint16_t, const char*> kFilms[] = {
    {1, "3M ScotchColor AT 100"}, {2, "3M ScotchColor AT 200"}, {3, "3M ScotchColor HR2 400"},
    {7, "3M Scotch HR 200 Gen 2"}, {9, "3M Scotch HR 400 Gen 2"}, {16, "Agfa Agfacolor XRS 400 Gen 1"},
    {17, "Agfa Agfacolor XRG/XRS 400"}, {18, "Agfa Agfacolor XRG/XRS 200"}, {19, "Agfa Agfacolor XRS 1000 Gen 2"},
    {20, "Agfa Agfacolor XRS 400 Gen 2"}, {21, "Agfa Agfacolor XRS/XRC 100"}, {26, "Fuji Reala 100 (JAPAN)"},
    {27, "Fuji Reala 100 Gen 1"}, {28, "Fuji Reala 100 Gen 2"}, {29, "Fuji SHR 400 Gen 2"},
    {30, "Fuji Super HG 100"}, {31, "Fuji Super HG 1600 Gen 1"}, {32, "Fuji Super HG 200"},
    {33, "Fuji Super HG 400"}, {34, "Fuji Super HG 100 Gen 2"}, {35, "Fuji Super HR 100 Gen 1"},
    {36, "Fuji Super HR 100 Gen 2"}, {37, "Fuji Super HR 1600 Gen 2"}, {38, "Fuji Super HR 200 Gen 1"},
    {39, "Fuji Super HR 200 Gen 2"}, {40, "Fuji Super HR 400 Gen 1"}, {43, "Fuji NSP 160S (Pro)"},
    {45, "Kodak Kodacolor VR 100 Gen 2"}, {47, "Kodak Gold 400 Gen 3"}, {55, "Kodak Ektar 100 Gen 1"},
    {56, "Kodak Ektar 1000 Gen 1"}, {57, "Kodak Ektar 125 Gen 1"}, {58, "Kodak Royal Gold 25 RZ"},
    {60, "Kodak Gold 1600 Gen 1"}, {61, "Kodak Gold 200 Gen 2"}, {62, "Kodak Gold 400 Gen 2"},
    {65, "Kodak Kodacolor VR 100 Gen 1"}, {66, "Kodak Kodacolor VR 1000 Gen 2"},
    {67, "Kodak Kodacolor VR 1000 Gen 1"}, {68, "Kodak Kodacolor VR 200 Gen 1"},
    {69, "Kodak Kodacolor VR 400 Gen 1"}, {70, "Kodak Kodacolor VR 200 Gen 2"},
    {71, "Kodak Kodacolor VRG 100 Gen 1"}, {72, "Kodak Gold 100 Gen 2"}, {73, "Kodak Kodacolor VRG 200 Gen 1"},
    {74, "Kodak Gold 400 Gen 1"}, {87, "Kodak Ektacolor Gold 160"}, {88, "Kodak Ektapress 1600 Gen 1 PPC"},
    {89, "Kodak Ektapress Gold 100 Gen 1 PPA"}, {90, "Kodak Ektapress Gold 400 PPB-3"},
    {92, "Kodak Ektar 25 Professional PHR"}, {97, "Kodak T-Max 100 Professional"},
    {98, "Kodak T-Max 3200 Professional"}, {99, "Kodak T-Max 400 Professional"},
    {101, "Kodak Vericolor 400 Prof VPH"}, {102, "Kodak Vericolor III Pro"},
    {121, "Konika Konica Color SR-G 3200"}, {122, "Konika Konica Color Super SR100"},
    {123, "Konika Konica Color Super SR 400"}, {138, "Kodak Gold Unknown"},
    {139, "Kodak Unknown Neg A- Normal SBA"}, {143, "Kodak Ektar 100 Gen 2"}, {147, "Kodak Kodacolor CII"},
    {148, "Kodak Kodacolor II"}, {149, "Kodak Gold Plus 200 Gen 3"}, {150, "Kodak Internegative +10% Contrast"},
    {151, "Agfa Agfacolor Ultra 50"}, {152, "Fuji NHG 400"}, {153, "Agfa Agfacolor XRG 100"},
    {154, "Kodak Gold Plus 100 Gen 3"}, {155, "Konika Konica Color Super SR200 Gen 1"},
    {156, "Konika Konica Color SR-G 160"}, {157, "Agfa Agfacolor Optima 125"},
    {158, "Agfa Agfacolor Portrait 160"}, {162, "Kodak Kodacolor VRG 400 Gen 1"}, {163, "Kodak Gold 200 Gen 1"},
    {164, "Kodak Kodacolor VRG 100 Gen 2"}, {174, "Kodak Internegative +20% Contrast"},
    {175, "Kodak Internegative +30% Contrast"}, {176, "Kodak Internegative +40% Contrast"},
    {184, "Kodak TMax-100 D-76 CI = .40"}, {185, "Kodak TMax-100 D-76 CI = .50"},
    {186, "Kodak TMax-100 D-76 CI = .55"}, {187, "Kodak TMax-100 D-76 CI = .70"},
    {188, "Kodak TMax-100 D-76 CI = .80"}, {189, "Kodak TMax-100 TMax CI = .40"},
    {190, "Kodak TMax-100 TMax CI = .50"}, {191, "Kodak TMax-100 TMax CI = .55"},
    {192, "Kodak TMax-100 TMax CI = .70"}, {193, "Kodak TMax-100 TMax CI = .80"},
    {195, "Kodak TMax-400 D-76 CI = .40"}, {196, "Kodak TMax-400 D-76 CI = .50"},
    {197, "Kodak TMax-400 D-76 CI = .55"}, {198, "Kodak TMax-400 D-76 CI = .70"},
    {214, "Kodak TMax-400 D-76 CI = .80"}, {215, "Kodak TMax-400 TMax CI = .40"},
    {216, "Kodak TMax-400 TMax CI = .50"}, {217, "Kodak TMax-400 TMax CI = .55"},
    {218, "Kodak TMax-400 TMax CI = .70"}, {219, "Kodak TMax-400 TMax CI = .80"},
    {224, "3M ScotchColor ATG 400/EXL 400"}, {266, "Agfa Agfacolor Optima 200"}, {267, "Konika Impressa 50"},
    {268, "Polaroid Polaroid CP 200"}, {269, "Konika Konica Color Super SR200 Gen 2"}, {270, "ILFORD XP2 400"},
    {271, "Polaroid Polaroid Color HD2 100"}, {272, "Polaroid Polaroid Color HD2 400"},
    {273, "Polaroid Polaroid Color HD2 200"}, {282, "3M ScotchColor ATG-1 200"}, {284, "Konika XG 400"},
    {307, "Kodak Universal Reversal B/W"}, {308, "Kodak RPC Copy Film Gen 1"}, {312, "Kodak Universal E6"},
    {324, "Kodak Gold Ultra 400 Gen 4"}, {328, "Fuji Super G 100"}, {329, "Fuji Super G 200"},
    {330, "Fuji Super G 400 Gen 2"}, {333, "Kodak Universal K14"}, {334, "Fuji Super G 400 Gen 1"},
    {366, "Kodak Vericolor HC 6329 VHC"}, {367, "Kodak Vericolor HC 4329 VHC"},
    {368, "Kodak Vericolor L 6013 VPL"}, {369, "Kodak Vericolor L 4013 VPL"},
    {418, "Kodak Ektacolor Gold II 400 Prof"}, {430, "Kodak Royal Gold 1000"},
    {431, "Kodak Kodacolor VR 200 / 5093"}, {432, "Kodak Gold Plus 100 Gen 4"}, {443, "Kodak Royal Gold 100"},
    {444, "Kodak Royal Gold 400"}, {445, "Kodak Universal E6 auto-balance"},
    {446, "Kodak Universal E6 illum. corr."}, {447, "Kodak Universal K14 auto-balance"},
    {448, "Kodak Universal K14 illum. corr."}, {449, "Kodak Ektar 100 Gen 3 SY"}, {456, "Kodak Ektar 25"},
    {457, "Kodak Ektar 100 Gen 3 CX"}, {458, "Kodak Ektapress Plus 100 Prof PJA-1"},
    {459, "Kodak Ektapress Gold II 100 Prof"}, {460, "Kodak Pro 100 PRN"},
    {461, "Kodak Vericolor HC 100 Prof VHC-2"}, {462, "Kodak Prof Color Neg 100"}, {463, "Kodak Ektar 1000 Gen 2"},
    {464, "Kodak Ektapress Plus 1600 Pro PJC-1"}, {465, "Kodak Ektapress Gold II 1600 Prof"},
    {466, "Kodak Super Gold 1600 GF Gen 2"}, {467, "Kodak Kodacolor 100 Print Gen 4"},
    {468, "Kodak Super Gold 100 Gen 4"}, {469, "Kodak Gold 100 Gen 4"}, {470, "Kodak Gold III 100 Gen 4"},
    {471, "Kodak Funtime 100 FA"}, {472, "Kodak Funtime 200 FB"}, {473, "Kodak Kodacolor VR 200 Gen 4"},
    {474, "Kodak Gold Super 200 Gen 4"}, {475, "Kodak Kodacolor 200 Print Gen 4"},
    {476, "Kodak Super Gold 200 Gen 4"}, {477, "Kodak Gold 200 Gen 4"}, {478, "Kodak Gold III 200 Gen 4"},
    {479, "Kodak Gold Ultra 400 Gen 5"}, {480, "Kodak Super Gold 400 Gen 5"}, {481, "Kodak Gold 400 Gen 5"},
    {482, "Kodak Gold III 400 Gen 5"}, {483, "Kodak Kodacolor 400 Print Gen 5"},
    {484, "Kodak Ektapress Plus 400 Prof PJB-2"}, {485, "Kodak Ektapress Gold II 400 Prof G5"},
    {486, "Kodak Pro 400 PPF-2"}, {487, "Kodak Ektacolor Gold II 400 EGP-4"},
    {488, "Kodak Ektacolor Gold 400 Prof EGP-4"}, {489, "Kodak Ektapress Gold II Multspd PJM"},
    {490, "Kodak Pro 400 MC PMC"}, {491, "Kodak Vericolor 400 Prof VPH-2"},
    {492, "Kodak Vericolor 400 Plus Prof VPH-2"}, {493, "Kodak Unknown Neg Product Code 83"},
    {505, "Kodak Ektacolor Pro Gold 160 GPX"}, {508, "Kodak Royal Gold 200"}, {517, "Kodak 4050000000"},
    {519, "Kodak Gold Plus 100 Gen 5"}, {520, "Kodak Gold 800 Gen 1"}, {521, "Kodak Gold Super 200 Gen 5"},
    {522, "Kodak Ektapress Plus 200 Prof"}, {523, "Kodak 4050 E6 auto-balance"},
    {524, "Kodak 4050 E6 ilum. corr."}, {525, "Kodak 4050 K14"}, {526, "Kodak 4050 K14 auto-balance"},
    {527, "Kodak 4050 K14 ilum. corr."}, {528, "Kodak 4050 Reversal B&W"}, {532, "Kodak Advantix 200"},
    {533, "Kodak Advantix 400"}, {534, "Kodak Advantix 100"}, {535, "Kodak Ektapress Multspd Prof PJM-2"},
    {536, "Kodak Kodacolor VR 200 Gen 5"}, {537, "Kodak Funtime 200 FB Gen 2"}, {538, "Kodak Commercial 200"},
    {539, "Kodak Royal Gold 25 Copystand"}, {540, "Kodak Kodacolor DA 100 Gen 5"},
    {545, "Kodak Kodacolor VR 400 Gen 2"}, {546, "Kodak Gold 100 Gen 6"}, {547, "Kodak Gold 200 Gen 6"},
    {548, "Kodak Gold 400 Gen 6"}, {549, "Kodak Royal Gold 100 Gen 2"}, {550, "Kodak Royal Gold 200 Gen 2"},
    {551, "Kodak Royal Gold 400 Gen 2"}, {552, "Kodak Gold Max 800 Gen 2"}, {554, "Kodak 4050 E6 high contrast"},
    {555, "Kodak 4050 E6 low saturation high contrast"}, {556, "Kodak 4050 E6 low saturation"},
    {557, "Kodak Universal E-6 Low Saturation"}, {558, "Kodak T-Max T400 CN"}, {563, "Kodak Ektapress PJ100"},
    {564, "Kodak Ektapress PJ400"}, {565, "Kodak Ektapress PJ800"}, {567, "Kodak Portra 160NC"},
    {568, "Kodak Portra 160VC"}, {569, "Kodak Portra 400NC"}, {570, "Kodak Portra 400VC"},
    {575, "Kodak Advantix 100-2"}, {576, "Kodak Advantix 200-2"}, {577, "Kodak Advantix Black & White + 400"},
    {578, "Kodak Ektapress PJ800-2"},
  };
  for (const auto& [k, name] : kFilms)
    if (k == id) return name;
  return "";
}

// "00.08" -> "0.08", "12.00" stays, "0a.05" -> "a.05".
std::string pixel_size(std::uint8_t a, std::uint8_t b) {
  char buf[8];
  // The hex digits of each byte are used as they stand rather than converted, so byte 0x12 shows
  // as "12" and not as 18.
  std::snprintf(buf, sizeof buf, "%02x.%02x", unsigned(a), unsigned(b));
  std::string s = buf;
  // Strips leading zeros. "00.00" becomes ".00" here and "0.00" after the next step. The dot stops
  // the scan, so the string is never empty when front() is read.
  s.erase(0, s.find_first_not_of('0'));
  if (s.front() == '.') s.insert(0, "0");
  return s + " micrometers";
}

}  // namespace

// The PCD_IPI marker at 2048 identifies the file. The second check is separate because every fixed
// offset read below, up to the attribute byte at 3586, lies under 3588.
Result<std::vector<Tag>> read_photo_cd(std::span<const std::uint8_t> data) {
  if (data.size() <= 2055 || !has_bytes_at(data, 2048, "PCD_IPI")) return Error::invalid_data("not a PhotoCD file");
  if (data.size() < 3588) return Error::invalid_data("PhotoCD data too short");
  std::vector<Tag> out;
  // Adds a string tag from a fixed-width field. An empty result is skipped unless keep_empty is
  // set.
  const auto text = [&](const char* name, const char* description, std::size_t at, std::size_t len,
                        bool keep_empty = false) {
    std::string s = pcd_rtrim_str(data.subspan(at, len));
    if (keep_empty || !s.empty()) out.push_back(mk(name, description, std::move(s)));
  };
  // A 0xFF 0xFF pair marks an unset version, so no tag is added for it.
  const auto both_ff = [&](std::size_t at) { return data[at] == 0xFF && data[at + 1] == 0xFF; };
  if (!both_ff(2055)) out.push_back(mk("SpecificationVersion", "Specification Version", version(data, 2055)));
  if (!both_ff(2057)) out.push_back(mk("AuthoringSoftwareRelease", "Authoring Software Release", version(data, 2057)));
  // The magnification descriptor has no unset check and is always emitted.
  out.push_back(mk("ImageMagnificationDescriptor", "Image Magnification Descriptor", version(data, 2059)));
  // All-ones marks an unset time. Any other big-endian value goes through the gzip reader's
  // timestamp formatter.
  if (const std::uint32_t t = *get_u32be(data, 2061); t != 0xFFFFFFFF)
    out.push_back(mk("CreateDate", "Create Date", gzip::gzip_unix_to_datetime(t)));
  if (const std::uint32_t t = *get_u32be(data, 2065); t != 0xFFFFFFFF)
    out.push_back(mk("ModifyDate", "Modify Date", gzip::gzip_unix_to_datetime(t)));
  static const char* const kMedium[] = {"Color negative", "Color reversal", "Color hard copy",
                                        "Thermal hard copy", "Black and white negative", "Black and white reversal",
                                        "Black and white hard copy", "Internegative", "Synthetic image"};
  // Values 0 to 8 index the nine medium names; larger values add no tag.
  if (data[2069] <= 8) out.push_back(mk("ImageMedium", "Image Medium", kMedium[data[2069]]));
  text("ProductType", "Product Type", 2070, 20);
  text("ScannerVendorID", "Scanner Vendor ID", 2090, 20);
  text("ScannerProductID", "Scanner Product ID", 2110, 16);
  text("ScannerFirmwareVersion", "Scanner Firmware Version", 2126, 4);
  // The firmware date is the one text field kept even when it is empty.
  text("ScannerFirmwareDate", "Scanner Firmware Date", 2130, 8, true);
  text("ScannerSerialNumber", "Scanner Serial Number", 2138, 20);
  // The pixel size has no unset check and is always emitted from the two bytes at 2158.
  out.push_back(mk("ScannerPixelSize", "Scanner Pixel Size", pixel_size(data[2158], data[2159])));
  text("ImageWorkstationMake", "Image Workstation Make", 2160, 20);
  static const char* const kCharset[] = {"38 characters ISO 646", "65 characters ISO 646", "95 characters ISO 646",
                                         "191 characters ISO 8850-1", "ISO 2022",
                                         "Includes characters not ISO 2375 registered"};
  // Codes 1 to 6 map to index code − 1, so 3 gives "95 characters ISO 646". Codes 0 and 7 and up
  // add no tag.
  if (data[2180] >= 1 && data[2180] <= 6) out.push_back(mk("CharacterSet", "Character Set", kCharset[data[2180] - 1]));
  text("PhotoFinisherName", "Photo Finisher Name", 2213, 60);
  if (has_bytes_at(data, 2273, "SBA")) {
    out.push_back(mk("SceneBalanceAlgorithmRevision", "Scene Balance Algorithm Revision", version(data, 2276)));
    static const char* const kCommand[] = {"Neutral SBA On, Color SBA On", "Neutral SBA Off, Color SBA Off",
                                           "Neutral SBA On, Color SBA Off", "Neutral SBA Off, Color SBA On"};
    // Command codes above 3 add no tag.
    if (data[2278] <= 3)
      out.push_back(mk("SceneBalanceAlgorithmCommand", "Scene Balance Algorithm Command", kCommand[data[2278]]));
    // The film id is a big-endian 16-bit value. An id missing from the table still adds this tag,
    // with empty text.
    out.push_back(mk("SceneBalanceAlgorithmFilmID", "Scene Balance Algorithm Film ID", film_name(*get_u16be(data, 2373))));
    // Only 1 and 0xFF add a tag; any other byte adds nothing.
    if (data[2379] == 1 || data[2379] == 0xFF)
      out.push_back(mk("CopyrightStatus", "Copyright Status", data[2379] == 1 ? "Restrictions apply" : "Not specified"));
  }
  // Bits 0–1 of this byte give the orientation, bits 2–3 the resolution step, and bits 5–6 the
  // compression class.
  const std::uint8_t attr = data[3586];
  static const char* const kOrientation[] = {"Horizontal (normal)", "Rotate 270 CW", "Rotate 180", "Rotate 90 CW"};
  out.push_back(mk("Orientation", "Orientation", kOrientation[attr & 3]));
  // The resolution step scales the 768×512 base: step 0 gives 1, 1 gives 2, 2 gives 4, 3 gives 6.
  const unsigned r = (attr >> 2) & 3, m = r == 0 ? 1 : 2 * r;
  const unsigned long_side = 768 * m, short_side = 512 * m;
  // Only bit 0 decides the swap, so orientations 1 and 3 report width and height swapped. For
  // example, attr 0x09 gives orientation 1 ("Rotate 270 CW") and step 2, so the multiplier is 4:
  // 2048 wide by 3072 high.
  const bool portrait = attr & 1;
  out.push_back(mk("ImageWidth", "Image Width", std::to_string(portrait ? short_side : long_side)));
  out.push_back(mk("ImageHeight", "Image Height", std::to_string(portrait ? long_side : short_side)));
  static const char* const kClass[] = {"Class 1 - 35mm film; Pictoral hard copy", "Class 2 - Large format film",
                                       "Class 3 - Text and graphics, high resolution",
                                       "Class 4 - Text and graphics, high dynamic range"};
  // Bits 5–6 pick one of the four class names; bits 4 and 7 are not read.
  out.push_back(mk("CompressionClass", "Compression Class", kClass[(attr >> 5) & 3]));
  return out;
}

}  // namespace metaweft::formats::photo_cd
