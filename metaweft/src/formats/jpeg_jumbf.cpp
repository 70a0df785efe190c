/*
 * Extracts JUMBF description tags from an APP11 payload. process_jumbf_app11 walks the top-level
 * boxes from offset 8 and hands each "jumb" superbox's contents to parse_jumbf_boxes_jumd. That
 * function walks nested boxes with an explicit stack of frames and passes each "jumd" box it meets
 * to jumbf_description_tags, which emits a type tag and an optional label tag.
 */
#include "formats/jpeg_jumbf.hpp"

#include <string>

#include "base/byte_reader.hpp"
#include "base/encoding.hpp"
#include "base/misc.hpp"

namespace metaweft::formats::jpeg {

void jumbf_description_tags(std::span<const std::uint8_t> box, std::vector<Tag>& out) {
  // The box needs its 8-byte header, a 16-byte type and the byte at 24; the label starts at 25.
  if (box.size() < 25) return;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // The raw value is always bytes 8 to 23 as 32 lowercase hex digits.
  for (std::size_t i = 8; i < 24; ++i) {
    hex += kHex[box[i] >> 4];
    hex += kHex[box[i] & 15];
  }
  // If the first four type bytes are ASCII letters or digits, the print shows them as text in
  // parentheses, as in "(abcd)-…". Otherwise it starts with their 8 hex digits. Either way the
  // rest is dashed hex.
  bool named = true;
  for (std::size_t i = 8; i < 12; ++i) {
    const std::uint8_t c = box[i];
    named = named && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
  }
  const std::string tail = "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16);
  const std::string print = named ? "(" + encoding::decode_utf8_or_latin1(box.subspan(8, 4)) + ")" + tail
                                  : hex.substr(0, 8) + tail;
  const TagGroup g{"JUMBF", "JUMBF", "Image"};
  out.push_back(misc::make_tag(g, "JUMDType", "JUMD Type", Value::string(hex), print));
  // The label ends at the first NUL or at the end of the box; an empty label adds no tag.
  auto label = box.subspan(25);
  for (std::size_t i = 0; i < label.size(); ++i)
    if (label[i] == 0) { label = label.first(i); break; }
  if (label.empty()) return;
  std::string text = encoding::decode_utf8_or_latin1(label);
  out.push_back(misc::make_tag(g, "JUMDLabel", "JUMD Label", Value::string(text), text));
}

void parse_jumbf_boxes_jumd(std::span<const std::uint8_t> contents, std::vector<Tag>& out) {
  // One frame per open superbox; a heap stack keeps the deepest nesting a segment can hold
  // (about 8,000 levels) off the thread's stack.
  struct Frame {
    ByteSpan d;
    std::size_t pos;
  };
  std::vector<Frame> stack{{contents, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    // A short remainder, a size under 8 or a size past the enclosing frame ends that level, and
    // its remaining siblings are not read.
    if (f.d.size() - f.pos < 8) { stack.pop_back(); continue; }
    const std::uint32_t size = *get_u32be(f.d, f.pos);
    if (size < 8 || size > f.d.size() - f.pos) { stack.pop_back(); continue; }
    const ByteSpan box = f.d.subspan(f.pos, size);
    // pos advances before push_back, because push_back may reallocate the stack and leave f
    // dangling.
    f.pos += size;
    if (has_bytes_at(box, 4, "jumb")) {
      stack.push_back({box.subspan(8), 0});  // f is not used after this
    } else if (has_bytes_at(box, 4, "jumd")) {
      jumbf_description_tags(box, out);
      // Reading a description box closes its enclosing frame, so later siblings at that level are
      // not visited and the walk resumes in the parent. Box types other than jumb and jumd are
      // passed over.
      stack.pop_back();
    }
  }
}

std::vector<Tag> process_jumbf_app11(std::span<const std::uint8_t> payload) {
  std::vector<Tag> out;
  if (payload.size() < 12) return out;
  // Boxes start at offset 8, and each needs an 8-byte header to be read.
  for (std::size_t pos = 8; payload.size() - pos >= 8;) {
    const std::uint32_t size = *get_u32be(payload, pos);
    // A bad box size ends the whole top-level scan.
    if (size < 8 || size > payload.size() - pos) break;
    if (has_bytes_at(payload, pos + 4, "jumb")) parse_jumbf_boxes_jumd(payload.subspan(pos + 8, size - 8), out);
    pos += size;
  }
  return out;
}

}  // namespace metaweft::formats::jpeg
