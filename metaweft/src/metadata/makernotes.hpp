#pragma once
// Maker notes: the entry points other readers call, vendor detection and the directory walker.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "metaweft/tag.hpp"
#include "metaweft/value.hpp"

namespace metaweft::metadata::makernotes {

// The vendor of a maker note; every maker-note routine switches on it.
enum class Manufacturer : std::uint8_t {
  Canon = 0,
  Nikon = 1,     // current notes with their own TIFF header
  NikonOld = 2,  // older 8-byte header
  Sony = 3,
  Pentax = 4,
  Olympus = 5,     // older header or none
  OlympusNew = 6,  // 12- or 16-byte header
  Panasonic = 7,   // also Leica
  Fujifilm = 8,
  Samsung = 9,
  Sigma = 10,  // also Foveon
  Casio = 11,
  Casio2 = 12,  // "QVC" or "DCI" header
  Ricoh = 13,
  Minolta = 14,  // also Konica
  Apple = 15,
  Google = 16,
  Dji = 17,
  Ge = 18,
  Other = 19,
};

// The family-1 group under which the vendor's tags are filed.
std::string_view manufacturer_group_name(Manufacturer m);

enum class ByteOrderRule : std::uint8_t { Little, Big, Inherit };

struct Detection {
  std::uint64_t header_size = 0;
  Manufacturer manufacturer = Manufacturer::Other;
  ByteOrderRule byte_order = ByteOrderRule::Inherit;
};

// "II" 2A 00 little, "MM" 00 2A big, anything else (or fewer than four bytes) inherit.
ByteOrderRule detect_tiff_byte_order(std::span<const std::uint8_t> four);
// `note` runs from the note's first byte to its end.
Detection detect_manufacturer(std::span<const std::uint8_t> note, std::string_view make);

// The maker note at [position, position + length) of data; never fails.
std::vector<Tag> parse_makernotes(std::span<const std::uint8_t> data, std::size_t position,
                                  std::size_t length, std::string_view make,
                                  std::string_view model, bool big_endian);
// As parse_makernotes, every out-of-line value offset inside the note shifted by base.
std::vector<Tag> parse_makernotes_with_base(std::span<const std::uint8_t> data,
                                            std::size_t position, std::size_t length,
                                            std::string_view make, std::string_view model,
                                            bool big_endian, std::uint64_t base);
// A bare TIFF structure holding a Canon maker-note directory (the CR3 "CMT3" payload).
std::vector<Tag> parse_canon_cr3_makernotes(std::span<const std::uint8_t> data,
                                            std::string_view model);

// Walks the directory at ifd_offset of data and appends its entries to `tags`.
void read_makernote_ifd_with_base(std::span<const std::uint8_t> data, std::uint64_t ifd_offset,
                                  bool big_endian, Manufacturer vendor, std::vector<Tag>& tags,
                                  std::string_view model, std::uint64_t base);

// Charges what decoding a value of `size` bytes will copy to the read's budget; false when
// that would overrun it (the value is then skipped).
bool charge_mn_value(std::uint16_t type, std::uint32_t count, std::uint64_t size);
// One directory value: `bytes` normally hold the type's unit size times `count`.
Value decode_mn_value(std::span<const std::uint8_t> bytes, std::uint16_t type,
                      std::uint32_t count, bool big_endian);

// Canon's pass after the walk: the 512 bytes that OriginalDecisionDataOffset points at.
void append_canon_decision_data(std::span<const std::uint8_t> data, std::vector<Tag>& tags);

// The "[minor] ..." warning tag of the maker-note readers.
Tag mn_warning(std::string text);

}  // namespace metaweft::metadata::makernotes
