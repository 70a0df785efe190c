// MRC density maps and image stacks: the 1024-byte main header, then an FEI extended header.

#include "formats/mrc.hpp"

#include <bit>

#include "base/byte_reader.hpp"
#include "formats/mrc_fei.hpp"

namespace metaweft::formats::mrc {

namespace {

// Names for the mode field by value; 5 and anything from 7 up give "Unknown".
const char* mode_name(std::uint32_t mode) {
  static constexpr const char* kModes[] = {"8-bit signed integer", "16-bit signed integer", "32-bit signed real",
                                           "complex 16-bit integer", "complex 32-bit real", "Unknown",
                                           "16-bit unsigned integer"};
  return mode < std::size(kModes) ? kModes[mode] : "Unknown";
}

Tag mk(const std::string& name, Value raw) {
  std::string print = raw.to_display_string();
  return mk_print(name, std::move(raw), std::move(print));
}

// Reads the first record of an FEI1 or FEI2 extended header; nonzero size is required, and other
// types add nothing.
void extended_header(ByteSpan d, std::uint32_t size, const std::string& type, std::uint32_t nz,
                     std::vector<Tag>& tags) {
  if (size == 0 || type.size() < 4 || (type.compare(0, 4, "FEI1") != 0 && type.compare(0, 4, "FEI2") != 0)) return;
  const auto warn = [&](const char* text) { tags.push_back(mk_print("Warning", Value::string(text), text)); };
  // The whole declared extended header must fit after the 1024-byte main header, or only a warning
  // is added.
  if (d.size() < 1024 + std::uint64_t(size)) return warn("Error reading extended header");
  // The first 32-bit word of the extended header is the record size; 0 or a size past the header
  // adds nothing.
  const std::uint32_t record = get_u32le(d, 1024).value_or(0);
  if (record == 0 || record > size) return;
  // The product is widened to 64 bits so it cannot wrap; record 768 with nz 10 gives 7680, which
  // exceeds a size of 4096 and warns.
  if (std::uint64_t(record) * nz > size) return warn("Corrupted extended header");
  // Only the first record is decoded; after the check above the min always equals record.
  process_fei12_header(d.subspan(1024, std::min<std::uint64_t>(record, d.size() - 1024)), tags);
  // Stacks of two or more frames get a note that only the first record was read.
  if (nz >= 2) warn("[minor] Use the ExtractEmbedded option to read metadata for all frames");
}

}  // namespace

// The 1024-byte minimum keeps every fixed offset below in range, which is why the u32 lambda
// dereferences without a check; the labels end exactly at offset 1024.
Result<std::vector<Tag>> read_mrc(std::span<const std::uint8_t> d) {
  if (d.size() < 1024) return Error::invalid_data("MRC file too small");
  const auto u32 = [&](std::uint64_t off) { return *get_u32le(d, off); };
  const auto f32 = [&](std::uint64_t off) { return double(std::bit_cast<float>(u32(off))); };
  // Each of the three axis fields must be 1, 2 or 3.
  for (std::uint64_t off : {64, 68, 72})
    if (u32(off) < 1 || u32(off) > 3) return Error::invalid_data("Invalid MRC axis values");
  if (!has_bytes_at(d, 208, "MAP")) return Error::invalid_data("Missing MRC MAP signature");
  // The machine stamp's first two bytes must be "DA", "DD" or 0x11 0x11.
  const std::uint8_t s0 = d[212], s1 = d[213];
  if (!((s0 == 'D' && (s1 == 'A' || s1 == 'D')) || (s0 == 0x11 && s1 == 0x11)))
    return Error::invalid_data("Invalid MRC machine stamp");

  std::vector<Tag> tags;
  const auto number = [&](const char* name, std::uint64_t off) { tags.push_back(mk(name, Value::u32(u32(off)))); };
  const auto real = [&](const char* name, std::uint64_t off) {
    const double v = f32(off);
    tags.push_back(mk_print(name, Value::f64(v), g15(v)));
  };
  const auto axis = [&](const char* name, std::uint64_t off) {
    const std::uint32_t v = u32(off);
    tags.push_back(mk_print(name, Value::u32(v), v == 1 ? "X" : v == 2 ? "Y" : "Z"));
  };
  number("ImageWidth", 0);
  number("ImageHeight", 4);
  number("ImageDepth", 8);
  tags.push_back(mk_print("ImageMode", Value::u32(u32(12)), mode_name(u32(12))));
  {
    Value::List start, grid;
    std::string start_text, grid_text;
    for (int i = 0; i < 3; ++i) {
      // Start points are the same words reread as signed, so 0xFFFFFFFF prints as -1.
      const auto s = static_cast<std::int32_t>(u32(16 + 4 * i));
      const std::uint32_t g = u32(28 + 4 * i);
      start.push_back(Value::i32(s));
      grid.push_back(Value::u32(g));
      start_text += (i ? " " : "") + std::to_string(s);
      grid_text += (i ? " " : "") + std::to_string(g);
    }
    tags.push_back(mk_print("StartPoint", Value::list(std::move(start)), start_text));
    tags.push_back(mk_print("GridSize", Value::list(std::move(grid)), grid_text));
  }
  real("CellWidth", 40);
  real("CellHeight", 44);
  real("CellDepth", 48);
  real("CellAlpha", 52);
  real("CellBeta", 56);
  real("CellGamma", 60);
  axis("ImageWidthAxis", 64);
  axis("ImageHeightAxis", 68);
  axis("ImageDepthAxis", 72);
  real("DensityMin", 76);
  real("DensityMax", 80);
  real("DensityMean", 84);
  number("SpaceGroupNumber", 88);
  number("ExtendedHeaderSize", 92);
  const std::string ext_type = read_str(d, 1024, 104, 4);
  tags.push_back(mk_print("ExtendedHeaderType", Value::string(ext_type), ext_type));
  number("MRCVersion", 108);
  {
    Value::List origin;
    std::string text;
    for (int i = 0; i < 3; ++i) {
      const double v = f32(196 + 4 * i);
      origin.push_back(Value::f64(v));
      text += (i ? " " : "") + g15(v);
    }
    tags.push_back(mk_print("Origin", Value::list(std::move(origin)), text));
  }
  {
    Value::List stamp;
    std::string text;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t b = d[212 + i];
      stamp.push_back(Value::u8(b));
      // Each stamp byte prints as two lowercase hex digits: 44 41 00 00 gives "0x44 0x41 0x00
      // 0x00".
      text += std::string(i ? " 0x" : "0x") + kHex[b >> 4] + kHex[b & 0xF];
    }
    tags.push_back(mk_print("MachineStamp", Value::list(std::move(stamp)), text));
  }
  real("RMSDeviation", 216);
  number("NumberOfLabels", 220);
  const std::uint32_t labels = u32(220);
  // At most ten 80-byte labels are read, capped by the stored count; an empty label is skipped but
  // keeps its index, so Label3 can appear without Label2.
  for (std::uint32_t i = 0; i < 10 && i < labels; ++i) {
    std::string label = read_str(d, 1024, 224 + 80 * i, 80);
    if (!label.empty()) tags.push_back(mk_print("Label" + std::to_string(i), Value::string(label), label));
  }
  // The image depth at offset 8 serves as the frame count for the record check.
  extended_header(d, u32(92), ext_type, u32(8), tags);
  return tags;
}

}  // namespace metaweft::formats::mrc
