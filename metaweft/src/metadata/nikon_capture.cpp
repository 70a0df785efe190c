// Nikon Capture edit settings: a chain of records after a 22-byte header, each with a 32-bit
// id, a size at byte 18 and its payload from byte 22. Every number is little-endian.

#include "metadata/nikon_capture.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"
#include "base/read_budget.hpp"
#include "base/text_number.hpp"

namespace metaweft::metadata::nikon_capture {
namespace {

using Span = std::span<const std::uint8_t>;

// Builds one string tag under MakerNotes/NikonCapture/Image; the name fills both name arguments of
// make_tag, and the text fills both the value and the printed form.
Tag mk(std::string_view name, std::string text) {
  return formats::misc::make_tag({"MakerNotes", "NikonCapture", "Image"}, std::string(name),
                                 std::string(name), Value::string(text), text);
}

// Each reader gives 0 where the read helper returns no value for `at`, so an out-of-range read
// yields zero rather than failing; Fields checks the length first, so these zeros are not emitted
// as field values.
std::uint32_t ru32(Span p, std::size_t at) { return get_u32le(p, at).value_or(0); }
std::uint16_t ru16(Span p, std::size_t at) { return get_u16le(p, at).value_or(0); }
// Reinterprets the unsigned 16-bit value, so the bytes FF FF read as -1.
std::int16_t ri16(Span p, std::size_t at) { return static_cast<std::int16_t>(ru16(p, at)); }
// Reads eight little-endian bytes and copies their bit pattern unchanged into a double, so
// 0x3FF0000000000000 gives 1.0.
double rf64(Span p, std::size_t at) {
  const std::uint64_t bits = get_u64(p, at, Endian::Little).value_or(0);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
std::string shortest(double x) { return value::format_float_positional(x); }

// Emits the fields of one record in order; the first field the payload is too short for
// ends the record.
class Fields {
 public:
  // Keeps a view of the payload and a reference to the caller's tag list, which must outlive this
  // object.
  Fields(Span p, std::vector<Tag>& out) : p_(p), out_(out) {}
  bool has(std::size_t n) const { return p_.size() >= n; }
  Span p() const { return p_; }
  // Appends when the payload holds n bytes; false ends the record.
  bool put(std::size_t n, std::string_view name, const auto& text_of) {
    // n is the end offset of the field, not its width: a u32 at offset 4 is put with n = 8.
    // text_of runs only after this check, so it may index the payload up to n.
    if (!has(n)) return false;
    out_.push_back(mk(name, text_of()));
    return true;
  }
  // As put, but a value without a text adds no tag (the record goes on).
  bool put_named(std::size_t n, std::string_view name, const char* text) {
    // Arguments are evaluated before this check, so a caller that indexes the payload to build
    // text must guard that indexing with has itself, as the switch cases do.
    if (!has(n)) return false;
    if (text) out_.push_back(mk(name, text));
    return true;
  }

 private:
  Span p_;
  std::vector<Tag>& out_;
};

const char* on_off(bool on) { return on ? "On" : "Off"; }

// Records whose payload is a single flag byte; any nonzero byte prints On.
const char* switch_name(std::uint32_t id) {
  switch (id) {
    case 0x2175EB78: return "D-LightingHQ";
    case 0xCE5554AA: return "D-LightingHS";
    case 0x753DCBC0: return "NoiseReduction";
    case 0x76A43200: return "UnsharpMask";
    case 0x76A43201: return "Curves";
    case 0x76A43202: return "ColorBalanceAdj";
    case 0x76A43203: return "AdvancedRaw";
    case 0x76A43204: return "WhiteBalanceAdj";
    case 0x76A43205: return "VignetteControl";
    case 0xE2173C47: return "PictureControl";
    case 0xFE443A45: return "ImageDustOff";
    case 0xFE28A44F: return "AutoRedEye";
    case 0x0C89224B: return "ColorAberrationControl";
    case 0xAB5ECA5E: return "PhotoEffects";
    case 0x416391C6: return "QuickFix";
    case 0x5F0E7D23: return "ColorBooster";
    case 0x008AE85E: return "LCHEditor";
    default: return nullptr;
  }
}

// Looks up a name by index; an index past the table, or a slot that holds nullptr, gives nullptr.
template <std::size_t N>
const char* pick(const char* const (&names)[N], unsigned i) {
  return i < N ? names[i] : nullptr;
}

void decode_nikon_capture_tag(std::uint32_t id, Span payload, std::vector<Tag>& out) {
  Fields f(payload, out);
  const Span p = payload;
  // Each helper returns a closure that copies the span and the offset, so the value is formatted
  // only when Fields::put calls it, after the length check.
  const auto u32_at = [&](std::size_t at) { return [=] { return std::to_string(ru32(p, at)); }; };
  const auto u16_at = [&](std::size_t at) { return [=] { return std::to_string(ru16(p, at)); }; };
  const auto i16_at = [&](std::size_t at) { return [=] { return std::to_string(ri16(p, at)); }; };
  const auto f64_at = [&](std::size_t at) { return [=] { return shortest(rf64(p, at)); }; };

  // Flag records are settled before the switch and stop after their one byte; an empty payload
  // adds no tag.
  if (const char* name = switch_name(id)) {
    f.put(1, name, [&] { return std::string(on_off(p[0] != 0)); });
    return;
  }
  switch (id) {
    case 0x76A43206:
      f.put(1, "FlipHorizontal", [&] { return std::string(p[0] ? "Yes" : "No"); });
      return;
    case 0x6A6E36B6:
      f.put(1, "D-LightingHQSelected", [&] { return std::string(p[0] ? "Yes" : "No"); });
      return;
    case 0x76A43207: f.put(2, "Rotation", u16_at(0)); return;
    // The && chain stops at the first field the payload cannot hold: a 10-byte payload gives
    // Shadow and Highlight but not ColorBoost.
    case 0x890FF591:
      f.put(4, "D-LightingHQShadow", u32_at(0)) && f.put(8, "D-LightingHQHighlight", u32_at(4)) &&
          f.put(12, "D-LightingHQColorBoost", u32_at(8));
      return;
    case 0xE37B4337:
      f.put(4, "D-LightingHSAdjustment", u32_at(0)) && f.put(8, "D-LightingHSColorBoost", u32_at(4));
      return;
    case 0x374233E0:
      f.put(4, "CropLeft", u32_at(0)) && f.put(8, "CropTop", u32_at(4)) &&
          f.put(12, "CropRight", u32_at(8)) && f.put(16, "CropBottom", u32_at(12)) &&
          f.put(24, "CropOutputWidthInches", f64_at(16)) &&
          f.put(32, "CropOutputHeightInches", f64_at(24)) &&
          f.put(40, "CropScaledResolution", f64_at(32)) &&
          f.put(48, "CropSourceResolution", f64_at(40)) &&
          f.put(56, "CropOutputResolution", f64_at(48)) &&
          f.put(64, "CropOutputScale", f64_at(56)) && f.put(68, "CropOutputWidth", u32_at(64)) &&
          f.put(72, "CropOutputHeight", u32_at(68)) && f.put(76, "CropOutputPixels", u32_at(72));
      return;
    case 0xB0384E1E: {
      static constexpr const char* kTypes[] = {"None", "B&W", "Sepia", "Tinted"};
      // The has(1) test keeps an empty payload from being indexed. A type byte above 3 adds no
      // type tag, but the colours at offsets 4, 6 and 8 still follow.
      f.put_named(1, "PhotoEffectsType", f.has(1) ? pick(kTypes, p[0]) : nullptr) &&
          f.put(6, "PhotoEffectsRed", i16_at(4)) && f.put(8, "PhotoEffectsGreen", i16_at(6)) &&
          f.put(10, "PhotoEffectsBlue", i16_at(8));
      return;
    }
    case 0x56A54260:
      // The second double, at offset 8, is printed with four fixed decimals instead of the
      // shortest form.
      f.put(8, "ExposureAdj", f64_at(0)) &&
          f.put(16, "ExposureAdj2", [&] { return text_number::fixed(rf64(p, 8), 4); });
      return;
    case 0xE42B5161: {
      static constexpr const char* kColors[] = {"RGB",    "Red",     "Green", "Blue",
                                                "Yellow", "Magenta", "Cyan"};
      // The first byte is the count. The first entry's colour is a 16-bit index at offset 19, its
      // intensity and halo width are 16-bit values at 23 and 25, and its threshold is the byte at
      // 27.
      f.put(1, "UnsharpCount", [&] { return std::to_string(p[0]); }) &&
          f.put(20, "Unsharp1Color",
                [&] {
                  // An index outside the seven colours prints Unknown instead of dropping the tag.
                  const char* c = pick(kColors, f.has(21) ? ru16(p, 19) : 0);
                  return std::string(c ? c : "Unknown");
                }) &&
          f.put(25, "Unsharp1Intensity", u16_at(23)) &&
          f.put(27, "Unsharp1HaloWidth", u16_at(25)) &&
          f.put(28, "Unsharp1Threshold", [&] { return std::to_string(p[27]); });
      return;
    }
    case 0xBF3C6C20: {
      // Mode 0 has no name, so a zero mode byte adds no tag while the record goes on to Lighting.
      static constexpr const char* kModes[] = {nullptr,         "Use Gray Point",
                                               "Recorded Value", "Use Temperature",
                                               "Calculate Automatically", "Auto2",
                                               "Underwater",     "Auto1"};
      f.put(8, "WBAdjRedBalance", f64_at(0)) && f.put(16, "WBAdjBlueBalance", f64_at(8)) &&
          f.put_named(17, "WBAdjMode", f.has(17) ? pick(kModes, p[16]) : nullptr) &&
          f.put(22, "WBAdjLighting",
                [&] {
                  char buf[16];
                  // Lighting prints as lowercase hex: the bytes 1A 00 at offset 20 give "0x1a".
                  std::snprintf(buf, sizeof buf, "0x%x", unsigned(ru16(p, 20)));
                  return std::string(buf);
                }) &&
          f.put(26, "WBAdjTemperature", u16_at(24)) &&
          f.put(41, "WBAdjTint", [&] { return std::to_string(static_cast<std::int32_t>(ru32(p, 37))); });
      return;
    }
    case 0x84589434:
      // The stored double is scaled by 50 before printing, so 0.1 prints as 5.
      f.put(8, "BrightnessAdj", [&] { return shortest(rf64(p, 0) * 50); }) &&
          f.put(9, "EnhanceDarkTones", [&] { return std::string(on_off(p[8] != 0)); });
      return;
    case 0x2FC08431: f.put(8, "StraightenAngle", f64_at(0)); return;
    case 0xAC6BD5C0: f.put(2, "VignetteControlIntensity", i16_at(0)); return;
    case 0x3CFC73C6: {
      static constexpr const char* kModes[] = {"Off", "Automatic", "Click on Eyes"};
      f.put_named(1, "RedEyeCorrection", f.has(1) ? pick(kModes, p[0]) : nullptr);
      return;
    }
    case 0xB999A36F: {
      static constexpr const char* kTypes[] = {"Nature", "People"};
      f.put(1, "ColorBoostType",
            [&] {
              // Indexing p[0] is valid here because put runs this only after confirming one byte.
              const char* t = pick(kTypes, p[0]);
              return std::string(t ? t : "Unknown");
            }) &&
          f.put(5, "ColorBoostLevel", u32_at(1));
      return;
    }
    case 0x926F13E0: {
      static constexpr const char* kMoire[] = {"Off", "Low", "Medium", "High"};
      static constexpr const char* kMethods[] = {"Faster", "Better Quality", "Better Quality 2013"};
      // Bytes 0 to 3 are not read. The edge flag is byte 4 and the moire mode is byte 5, and the
      // method index is 16-bit at offset 17.
      f.put(5, "EdgeNoiseReduction", [&] { return std::string(on_off(p[4] != 0)); }) &&
          f.put_named(6, "ColorMoireReductionMode", f.has(6) ? pick(kMoire, p[5]) : nullptr) &&
          f.put(13, "NoiseReductionIntensity", u32_at(9)) &&
          f.put(17, "NoiseReductionSharpness", u32_at(13)) &&
          f.put_named(19, "NoiseReductionMethod", f.has(19) ? pick(kMethods, ru16(p, 17)) : nullptr);
      return;
    }
    case 0x3D136244: {
      // A text that the read budget refuses adds nothing.
      if (!read_budget::charge_text(p.size())) return;
      // Trailing NUL padding is stripped after decoding, and a name that ends up empty adds no
      // tag.
      std::string name = encoding::decode_utf8_or_latin1(p);
      while (!name.empty() && name.back() == '\0') name.pop_back();
      if (!name.empty()) out.push_back(mk("EditVersionName", std::move(name)));
      return;
    }
    default: return;
  }
}

}  // namespace

// Relative to r, a record has its id at r, its size at r+18 and its payload at r+22 with s-4
// bytes. The size therefore counts its own four bytes, and the next record starts at r+18+s.
// Offsets are 64-bit, so the sums cannot wrap.
std::vector<Tag> decode_nikon_capture(Span block) {
  std::vector<Tag> out;
  const std::uint64_t len = block.size();
  if (len < 22) return out;
  std::uint64_t r = 22;
  // A record is read only while more than 22 bytes remain from r, which is its header plus at
  // least one byte.
  while (r + 22 < len) {
    const std::uint32_t id = ru32(block, static_cast<std::size_t>(r));
    const std::uint32_t s = ru32(block, static_cast<std::size_t>(r + 18));
    // A size below 4 cannot cover its own field, so it ends the walk.
    if (s < 4) break;
    // Example: with len 100, r 22 and s 10, the payload is bytes 44 to 49 and the next record
    // starts at 50.
    const std::uint64_t next = r + 22 + (std::uint64_t(s) - 4);
    // A payload running past the block ends the walk; records after it are not read, and tags
    // already decoded are kept.
    if (next > len || next <= r) break;
    decode_nikon_capture_tag(id, block.subspan(static_cast<std::size_t>(r + 22), s - 4), out);
    r = next;
  }
  return out;
}

}  // namespace metaweft::metadata::nikon_capture
