#pragma once
// Shared by the ZIP container walk and its office-document member handlers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::zip {

// The read's tag list, charged to the copy budget per tag (its fixed size plus texts and
// bytes); once the budget refuses, the list takes nothing more and the walkers stop.
class TagSink {
 public:
  explicit TagSink(std::vector<Tag>& tags) : tags_(tags) {}
  bool full() const { return full_; }
  // A tag of the module's group holding text.
  void text(std::string name, std::string description, std::string value);
  // A preview tag (family 2 "Preview") holding bytes.
  void preview(std::string name, std::string description, ByteSpan bytes);
  void add(Tag t);

 private:
  std::vector<Tag>& tags_;
  bool full_ = false;
};

// Repeated searches for one needle from starts that only move forward. The last answer
// stands while it lies at or after the new start, and a failed search stays failed, so a
// whole scan costs time linear in the text.
class ForwardFind {
 public:
  ForwardFind(std::string_view text, std::string_view needle) : text_(text), needle_(needle) {}
  std::size_t operator()(std::size_t from) {
    if (!known_ || from < from_ || (at_ != std::string_view::npos && at_ < from)) {
      at_ = text_.find(needle_, from);
      from_ = from;
      known_ = true;
    }
    return at_;
  }

 private:
  std::string_view text_, needle_;
  std::size_t from_ = 0, at_ = 0;
  bool known_ = false;
};

// One directory entry or local header: the fields the entry tags and the member location use.
struct Entry {
  ByteSpan name;  // a view into the file
  std::uint16_t version = 0, flags = 0, method = 0, time = 0, date = 0;
  std::uint32_t crc = 0, compressed = 0, uncompressed = 0, local_offset = 0;
};

// The last end-of-central-directory record within the largest comment's reach.
std::optional<std::uint64_t> find_end_record(ByteSpan d);
// The central directory's entries in order; the walk ends at the first damaged one.
std::vector<Entry> central_directory(ByteSpan d, std::uint64_t end_record);
// The stored bytes of a member found through its local header.
std::optional<ByteSpan> zip_entry_data(ByteSpan file, std::uint32_t compressed, std::uint32_t local);
// "0x" and `digits` lower-case hexadecimal digits.
std::string hex(std::uint32_t v, int digits);
// The method's name; a method without one gives its number.
std::string zip_compression_name(std::uint16_t method);

Tag mk(std::string name, std::string description, Value value);

// A W3C date-time in the engine's date form; other texts unchanged.
std::string convert_ooxml_date(std::string_view text);

void read_core_properties(std::string_view xml, TagSink& out);
void read_app_properties(std::string_view xml, TagSink& out);
void read_custom_properties(std::string_view xml, TagSink& out);
void read_open_document_meta(std::string_view xml, TagSink& out);

}  // namespace metaweft::formats::zip
