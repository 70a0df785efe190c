// The first record of an FEI extended header, read by the four bit masks that announce its fields.

#include "formats/mrc_fei.hpp"

#include <bit>
#include <cmath>
#include <iterator>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/local_date.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::mrc {

namespace {

using K = FeiField::Kind;

// Each row gives the bit mask it depends on (1 to 4, or 0 for always read), the bit within that
// mask, the byte offset and size in the record, how to decode it, and the tag name. Rows are
// walked in order, and a Mask row replaces the current mask for the rows after it, so each group
// must follow its own Mask row. Bits with no row are never read; for example, Bitmask1 bits 16 to
// 21 cover bytes 172 to 219.
constexpr FeiField kFields[] = {
    {0, 0, 0, 4, K::U32, "MetadataSize"},
    {0, 0, 4, 4, K::U32, "MetadataVersion"},
    {0, 0, 8, 4, K::Mask, "Bitmask1"},
    {1, 0, 12, 8, K::Days, "TimeStamp"},
    {1, 1, 20, 16, K::Text, "MicroscopeType"},
    {1, 2, 36, 16, K::Text, "MicroscopeID"},
    {1, 3, 52, 16, K::Text, "Application"},
    {1, 4, 68, 16, K::Text, "AppVersion"},
    {1, 5, 84, 8, K::F64, "HighTension"},
    {1, 6, 92, 8, K::F64, "Dose"},
    {1, 7, 100, 8, K::F64, "AlphaTilt"},
    {1, 8, 108, 8, K::F64, "BetaTilt"},
    {1, 9, 116, 8, K::F64, "XStage"},
    {1, 10, 124, 8, K::F64, "YStage"},
    {1, 11, 132, 8, K::F64, "ZStage"},
    {1, 12, 140, 8, K::F64, "TiltAxisAngle"},
    {1, 13, 148, 8, K::F64, "DualAxisRot"},
    {1, 14, 156, 8, K::F64, "PixelSizeX"},
    {1, 15, 164, 8, K::F64, "PixelSizeY"},
    {1, 22, 220, 8, K::F64, "Defocus"},
    {1, 23, 228, 8, K::F64, "STEMDefocus"},
    {1, 24, 236, 8, K::F64, "AppliedDefocus"},
    {1, 25, 244, 4, K::Instrument, "InstrumentMode"},
    {1, 26, 248, 4, K::Projection, "ProjectionMode"},
    {1, 27, 252, 16, K::Text, "ObjectiveLens"},
    {1, 28, 268, 16, K::Text, "HighMagnificationMode"},
    {1, 29, 284, 4, K::Probe, "ProbeMode"},
    {1, 30, 288, 1, K::FlagAlways, "EFTEMOn"},
    {1, 31, 289, 8, K::F64, "Magnification"},
    {0, 0, 297, 4, K::Mask, "Bitmask2"},
    {2, 0, 301, 8, K::F64, "CameraLength"},
    {2, 1, 309, 4, K::U32, "SpotIndex"},
    {2, 2, 313, 8, K::F64, "IlluminationArea"},
    {2, 3, 321, 8, K::F64, "Intensity"},
    {2, 4, 329, 8, K::F64, "ConvergenceAngle"},
    {2, 5, 337, 16, K::Text, "IlluminationMode"},
    {2, 6, 353, 1, K::Flag, "WideConvergenceAngleRange"},
    {2, 7, 354, 1, K::Flag, "SlitInserted"},
    {2, 8, 355, 8, K::F64, "SlitWidth"},
    {2, 9, 363, 8, K::F64, "AccelVoltOffset"},
    {2, 10, 371, 8, K::F64, "DriftTubeVolt"},
    {2, 11, 379, 8, K::F64, "EnergyShift"},
    {2, 12, 387, 8, K::F64, "ShiftOffsetX"},
    {2, 13, 395, 8, K::F64, "ShiftOffsetY"},
    {2, 14, 403, 8, K::F64, "ShiftX"},
    {2, 15, 411, 8, K::F64, "ShiftY"},
    {2, 16, 419, 8, K::F64, "IntegrationTime"},
    {2, 17, 427, 4, K::U32, "BinningWidth"},
    {2, 18, 431, 4, K::U32, "BinningHeight"},
    {2, 19, 435, 16, K::Text, "CameraName"},
    {2, 20, 451, 4, K::U32, "ReadoutAreaLeft"},
    {2, 21, 455, 4, K::U32, "ReadoutAreaTop"},
    {2, 22, 459, 4, K::U32, "ReadoutAreaRight"},
    {2, 23, 463, 4, K::U32, "ReadoutAreaBottom"},
    {2, 24, 467, 1, K::Flag, "CetaNoiseReduct"},
    {2, 25, 468, 4, K::U32, "CetaFramesSummed"},
    {2, 26, 472, 1, K::Flag, "DirectDetElectronCounting"},
    {2, 27, 473, 1, K::Flag, "DirectDetAlignFrames"},
    {0, 0, 490, 4, K::Mask, "Bitmask3"},
    {3, 6, 518, 1, K::Flag, "PhasePlate"},
    {3, 7, 519, 16, K::Text, "STEMDetectorName"},
    {3, 8, 535, 8, K::F64, "Gain"},
    {3, 9, 543, 8, K::F64, "Offset"},
    {3, 15, 571, 8, K::F64, "DwellTime"},
    {3, 16, 579, 8, K::F64, "FrameTime"},
    {3, 17, 587, 4, K::U32, "ScanSizeLeft"},
    {3, 18, 591, 4, K::U32, "ScanSizeTop"},
    {3, 19, 595, 4, K::U32, "ScanSizeRight"},
    {3, 20, 599, 4, K::U32, "ScanSizeBottom"},
    {3, 21, 603, 8, K::F64, "FullScanFOV_X"},
    {3, 22, 611, 8, K::F64, "FullScanFOV_Y"},
    {3, 23, 619, 16, K::Text, "Element"},
    {3, 24, 635, 8, K::F64, "EnergyIntervalLower"},
    {3, 25, 643, 8, K::F64, "EnergyIntervalHigher"},
    {3, 26, 651, 4, K::U32, "Method"},
    {3, 27, 655, 1, K::Flag, "IsDoseFraction"},
    {3, 28, 656, 4, K::U32, "FractionNumber"},
    {3, 29, 660, 4, K::U32, "StartFrame"},
    {3, 30, 664, 4, K::U32, "EndFrame"},
    {3, 31, 668, 80, K::Text, "InputStackFilename"},
    {0, 0, 748, 4, K::Mask, "Bitmask4"},
    {4, 0, 752, 8, K::F64, "AlphaTiltMin"},
    {4, 1, 760, 8, K::F64, "AlphaTiltMax"},
    {4, 2, 768, 8, K::F64, "ScanRotation"},
    {4, 3, 776, 8, K::F64, "DiffractionPatternRotation"},
    {4, 4, 784, 8, K::F64, "ImageRotation"},
    {4, 5, 792, 4, K::ScanMode, "ScanModeEnumeration"},
    {4, 6, 796, 8, K::Usecs, "AcquisitionTimeStamp"},
    {4, 7, 804, 16, K::Text, "DetectorCommercialName"},
    {4, 8, 820, 8, K::F64, "StartTiltAngle"},
    {4, 9, 828, 8, K::F64, "EndTiltAngle"},
    {4, 10, 836, 8, K::F64, "TiltPerImage"},
    {4, 11, 844, 8, K::F64, "TitlSpeed"},
    {4, 12, 852, 4, K::U32, "BeamCenterX"},
    {4, 13, 856, 4, K::U32, "BeamCenterY"},
    {4, 14, 860, 8, K::Usecs, "CFEGFlashTimeStamp"},
    {4, 15, 868, 4, K::U32, "PhasePlatePosition"},
    {4, 16, 872, 16, K::Text, "ObjectiveAperture"},
};

// Always ten characters: "0x" followed by eight lowercase hex digits, most significant nibble
// first, so 0x1F prints as "0x0000001f".
std::string hex8(std::uint32_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) out += kDigits[(v >> shift) & 0xF];
  return out;
}

// For the three named kinds, values 1 and 2 have names; for any other kind, values 0 to 2 do.
// Everything else is "Unknown". From process_fei12_header only ScanMode reaches the last branch.
const char* enum_text(K kind, std::uint32_t v) {
  switch (kind) {
    case K::Instrument: return v == 1 ? "TEM" : v == 2 ? "STEM" : "Unknown";
    case K::Projection: return v == 1 ? "Diffraction" : v == 2 ? "Imaging" : "Unknown";
    case K::Probe: return v == 1 ? "Nano" : v == 2 ? "Micro" : "Unknown";
    default: return v == 0 ? "Other" : v == 1 ? "Raster" : v == 2 ? "Serpentine" : "Unknown";
  }
}

}  // namespace

// Exposes the static table in the order its rows are emitted.
std::span<const FeiField> fei_fields() { return kFields; }

std::string unix_to_exif_datetime(std::int64_t seconds) {
  // A negative time gives an empty string instead of a date before 1970.
  return seconds < 0 ? std::string() : local_date::utc_datetime(seconds);
}

std::string usecs_to_datetime(std::uint64_t usecs) {
  // Whole seconds and the remainder are split so the date keeps second precision and the fraction
  // is added on its own. For example, 1500000 gives second 1 and ".500000", and 1000005 gives
  // ".000005" because the remainder is left-padded to six digits.
  const std::uint64_t micros = usecs % 1000000;
  std::string out = unix_to_exif_datetime(static_cast<std::int64_t>(usecs / 1000000));
  // A zero remainder prints no fraction, so 2000000 ends in ":02Z".
  if (micros != 0) {
    const std::string digits = std::to_string(micros);
    out += "." + std::string(6 - digits.size(), '0') + digits;
  }
  return out + "Z";
}

std::string days_to_datetime(double days) {
  // 25569 days separate the 1899-12-30 epoch from 1970-01-01, so 25569.5 becomes 43200 seconds,
  // which is noon on the first day of 1970.
  const double seconds = (days - 25569) * 86400;
  // Only finite times inside the signed 64-bit range convert; a huge or NaN day count is no date.
  if (!std::isfinite(seconds) || seconds < -9.2e18 || seconds > 9.2e18) return {};
  // Rounds to the nearest second, half up. 10.5 seconds floors to 10 and its fraction 0.5 adds
  // one, giving 11. -0.4 floors to -1 and rounds back up to 0.
  const double whole = std::floor(seconds);
  return unix_to_exif_datetime(static_cast<std::int64_t>(whole) + (seconds - whole >= 0.5 ? 1 : 0));
}

std::string read_str(std::span<const std::uint8_t> d, std::uint64_t limit, std::uint64_t offset, std::uint64_t size) {
  // The record length caps the readable bytes. The size check subtracts instead of adding, so
  // offset plus size cannot overflow.
  if (limit > d.size()) limit = d.size();
  if (offset > limit || size > limit - offset) return {};
  ByteSpan field = d.subspan(offset, size);
  // The text stops at its first NUL; bytes after it are ignored even if printable.
  for (std::size_t i = 0; i < field.size(); ++i)
    if (field[i] == 0) {
      field = field.first(i);
      break;
    }
  std::string s = encoding::decode_utf8_or_latin1(field);
  const std::string_view kept = encoding::trim_whitespace(s);
  // The trimmed view points into s, so its end offset becomes the new length. Only trailing white
  // space goes, leading white space stays, and an all-blank field becomes empty.
  s.resize(kept.empty() ? 0 : static_cast<std::size_t>(kept.data() + kept.size() - s.data()));
  return s;
}

std::string g15(double x) {
  // Finite values print with 15 significant digits; NaN and the infinities fall back to the Value
  // display form.
  return std::isfinite(x) ? value::format_g_prec(15, x) : Value::f64(x).to_display_string();
}

// The tag's name doubles as its description. Its groups are File, File and family2, which is Image
// unless the caller passes Time.
Tag mk_print(const std::string& name, Value raw, std::string print, const char* family2) {
  return misc::make_tag({"File", "File", family2}, name, name, std::move(raw), std::move(print));
}

void process_fei12_header(std::span<const std::uint8_t> r, std::vector<Tag>& tags) {
  const std::size_t len = r.size();
  // A record shorter than one 32-bit word yields no tags at all.
  if (len < 4) return;
  // Any 32-bit read past the record's end counts as 0, so a numeric field beyond the data still
  // gives a tag holding 0.
  const auto u32 = [&](std::uint64_t off) { return get_u32le(r, off).value_or(0); };
  std::uint32_t mask = 0;
  for (const FeiField& f : kFields) {
    if (f.kind == K::Mask) {
      // Each later bit mask needs a longer record; a record too short for one ends the fields.
      const bool fits = f.offset == 8 ? true : f.offset == 297 ? len > 300 : f.offset == 490 ? len >= 494 : len > 751;
      if (!fits) return;
      mask = u32(f.offset);
      // The mask itself becomes a tag, printed in hex.
      tags.push_back(mk_print(f.name, Value::u32(mask), hex8(mask)));
      continue;
    }
    // Rows with mask 0 skip the test. Other rows test their bit against whichever Mask row came
    // last, which is why the table order matters.
    if (f.mask != 0 && !(mask & (1u << f.bit))) continue;
    switch (f.kind) {
      case K::U32: {
        const std::uint32_t v = u32(f.offset);
        tags.push_back(mk_print(f.name, Value::u32(v), std::to_string(v)));
        break;
      }
      case K::F64: {
        // Eight little-endian bytes are reinterpreted as a double; a value past the record reads
        // as 0.0.
        const double v = std::bit_cast<double>(get_u64(r, f.offset, Endian::Little).value_or(0));
        tags.push_back(mk_print(f.name, Value::f64(v), g15(v)));
        break;
      }
      case K::Days: {
        const double v = std::bit_cast<double>(get_u64(r, f.offset, Endian::Little).value_or(0));
        // Day-based times keep the raw double and go in the Time family.
        tags.push_back(mk_print(f.name, Value::f64(v), days_to_datetime(v), "Time"));
        break;
      }
      case K::Usecs: {
        const std::uint64_t v = get_u64(r, f.offset, Endian::Little).value_or(0);
        tags.push_back(mk_print(f.name, Value::u32(static_cast<std::uint32_t>(v)), usecs_to_datetime(v), "Time"));
        break;
      }
      case K::Text: {
        // A text field reaching past the record's end gives an empty string, not a partial one.
        std::string s = read_str(r, len, f.offset, f.size);
        tags.push_back(mk_print(f.name, Value::string(s), s));
        break;
      }
      case K::Flag:
      case K::FlagAlways: {
        const auto b = get_u8(r, f.offset);
        // A Flag beyond the record gives no tag. FlagAlways (EFTEMOn) still emits, reading the
        // missing byte as 0 and printing "No".
        if (!b && f.kind == K::Flag) break;
        const std::uint8_t v = b.value_or(0);
        tags.push_back(mk_print(f.name, Value::u8(v), v ? "Yes" : "No"));
        break;
      }
      default: {
        // The four enumeration kinds land here and print through enum_text; for example,
        // InstrumentMode 2 prints "STEM".
        const std::uint32_t v = u32(f.offset);
        tags.push_back(mk_print(f.name, Value::u32(v), enum_text(f.kind, v)));
        break;
      }
    }
  }
}

}  // namespace metaweft::formats::mrc
