#include "base/read_budget.hpp"

#include <algorithm>

#include "metaweft/tag.hpp"
#include "metaweft/value.hpp"

namespace metaweft::read_budget {
namespace {
constexpr std::uint64_t kMin = 64ull << 20;
constexpr std::uint64_t kMax = 256ull << 20;
thread_local std::uint64_t g_remaining = kMin;
thread_local std::size_t g_input = 0;
// A tag list grows by moving into new storage while the old is still held, so a tag's slot can
// be resident twice at the peak: pay for it twice.
constexpr std::uint64_t kTagSlot = 2 * sizeof(Tag);
}  // namespace

void start(std::size_t input_size) {
  g_input = input_size;
  const std::uint64_t four = std::uint64_t(input_size) > kMax / 4 ? kMax : std::uint64_t(input_size) * 4;
  g_remaining = std::clamp(four, kMin, kMax);
}

bool charge(std::uint64_t n) {
  if (n > g_remaining) return false;
  g_remaining -= n;
  return true;
}

bool charge_values(std::uint64_t count) {
  if (count > g_remaining / sizeof(Value)) return false;
  return charge(count * sizeof(Value));
}

bool charge_tag(std::uint64_t text_bytes) {
  return text_bytes <= UINT64_MAX - kTagSlot && charge(kTagSlot + text_bytes);
}

std::uint64_t tag_cost(const Tag& tag) {
  std::uint64_t size = kTagSlot + tag.name.size() + tag.description.size() + tag.print_value.size();
  if (const auto* s = tag.raw_value.get_if<Value::String>()) size += s->size();
  if (const auto* b = tag.raw_value.get_if<Value::Binary>()) size += b->bytes.size();
  return size;
}

bool charge_new_tags(std::vector<Tag>& tags, std::size_t from) {
  for (std::size_t i = from; i < tags.size(); ++i) {
    if (!charge(tag_cost(tags[i]))) {
      tags.resize(i);
      return false;
    }
  }
  return true;
}

std::uint64_t remaining() { return g_remaining; }
std::size_t input_size() { return g_input; }

}  // namespace metaweft::read_budget
