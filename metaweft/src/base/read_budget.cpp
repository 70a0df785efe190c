/*
 * Keeps a read's two copy bounds in thread_local counters, so reads on separate threads never
 * share a budget. start sizes both bounds. charge and charge_values draw on the byte bound, and
 * the tag functions draw on the tag bound. Any refusal or note call sets the bound's short_ flag,
 * which shortfall reports. Charges made before start draw on whatever the thread's last read left.
 */
#include "base/read_budget.hpp"

#include <algorithm>

#include "metaweft/tag.hpp"
#include "metaweft/value.hpp"

namespace metaweft::read_budget {
namespace {
constexpr std::uint64_t kMin = 64ull << 20;
constexpr std::uint64_t kMax = 256ull << 20;
// A tag list grows by moving into new storage while the old is still held, so a tag's slot can
// be resident twice at the peak: pay for it twice.
constexpr std::uint64_t kTagSlot = 2 * sizeof(Tag);

struct Bound {
  std::uint64_t size = kMin;
  std::uint64_t left = kMin;
  bool short_ = false;  // something was left out at this bound

  // A refused charge spends nothing, so a later, smaller charge can still pass.
  bool take(std::uint64_t n) {
    if (n > left) {
      short_ = true;
      return false;
    }
    left -= n;
    return true;
  }
  void reset(std::uint64_t n) { size = left = n, short_ = false; }
};

thread_local Bound g_bytes;
thread_local Bound g_tags;
thread_local std::size_t g_input = 0;

std::string mib(std::uint64_t n) { return std::to_string(n >> 20) + " MiB"; }
}  // namespace

void start(std::size_t input_size) {
  g_input = input_size;
  // Caps before multiplying so the product cannot overflow: a 10 MiB input gives 40 MiB, raised to
  // 64 MiB, and from 64 MiB up the bound is 256 MiB.
  const std::uint64_t four = std::uint64_t(input_size) > kMax / 4 ? kMax : std::uint64_t(input_size) * 4;
  const std::uint64_t size = std::clamp(four, kMin, kMax);
  g_bytes.reset(size);
  g_tags.reset(size);
}

bool charge(std::uint64_t n) { return g_bytes.take(n); }

bool charge_values(std::uint64_t count) {
  // Dividing what is left avoids overflowing count * sizeof(Value) in the test.
  if (count > g_bytes.left / sizeof(Value)) {
    g_bytes.short_ = true;
    return false;
  }
  return charge(count * sizeof(Value));
}

std::uint64_t remaining() { return g_bytes.left; }

bool charge_tag(std::uint64_t text_bytes) {
  if (text_bytes > UINT64_MAX - kTagSlot) {
    g_tags.short_ = true;
    return false;
  }
  return g_tags.take(kTagSlot + text_bytes);
}

bool charge_text(std::uint64_t n) { return g_tags.take(n); }

std::uint64_t tag_cost(const Tag& tag) {
  std::uint64_t size = kTagSlot + tag.name.size() + tag.description.size() + tag.print_value.size();
  if (const auto* s = tag.raw_value.get_if<Value::String>()) size += s->size();
  return size;
}

std::uint64_t tags_remaining() { return g_tags.left; }

Mark mark(const std::vector<Tag>& tags) { return Mark{tags.size(), g_tags.left}; }

bool charge_new_tags(std::vector<Tag>& tags, Mark from) {
  // Credit is what the step's own readers charged since the mark, spent against the new tags in
  // order: with 300 paid, tags costing 200 and 250 are charged 0 and 150. The first tag the bound
  // cannot cover is cut, along with every tag after it.
  std::uint64_t paid = from.tags_left > g_tags.left ? from.tags_left - g_tags.left : 0;
  for (std::size_t i = from.size; i < tags.size(); ++i) {
    std::uint64_t cost = tag_cost(tags[i]);
    const std::uint64_t credit = std::min(cost, paid);
    paid -= credit;
    cost -= credit;
    if (!g_tags.take(cost)) {
      tags.resize(i);
      return false;
    }
  }
  return true;
}

void note_bytes_short() { g_bytes.short_ = true; }
void note_tags_short() { g_tags.short_ = true; }

std::string shortfall() {
  std::string bytes, tags;
  if (g_bytes.short_)
    bytes = "values past the first " + mib(g_bytes.size) + " of copied bytes were kept without their bytes or left out";
  if (g_tags.short_) tags = "tags past the first " + mib(g_tags.size) + " of tag data were not read";
  if (bytes.empty() && tags.empty()) return {};
  // ", and " appears only when both bounds fell short.
  return "copy budget reached: " + bytes + (bytes.empty() || tags.empty() ? "" : ", and ") + tags;
}

std::size_t input_size() { return g_input; }

}  // namespace metaweft::read_budget
