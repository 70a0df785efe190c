/*
 * Collects FLIR chunks into slots by index and returns their joined data once the set's count of
 * distinct slots is filled, then resets. A count other than the set in progress restarts
 * collection; indices past the count are ignored.
 */
#include "formats/jpeg_flir_chunks.hpp"

namespace metaweft::formats::jpeg {

std::optional<Bytes> FlirChunkTable::add(std::span<const std::uint8_t> payload) {
  if (payload.size() < 8) return std::nullopt;
  const unsigned index = payload[6];
  const unsigned count = payload[7] + 1u;
  const auto data = payload.subspan(8);
  if (!collecting_ || count != expected_) {
    slots_.assign(count, std::nullopt);
    received_ = 0;
  }
  if (index < slots_.size()) {
    auto& slot = slots_[index];
    if (!slot) {
      slot.emplace(data.begin(), data.end());
      ++received_;
    } else {
      // A repeated index appends to its slot and does not count again.
      slot->insert(slot->end(), data.begin(), data.end());
    }
  }
  if (received_ < count) {
    collecting_ = true;
    expected_ = count;
    return std::nullopt;
  }
  Bytes joined;
  for (auto& slot : slots_)
    if (slot) joined.insert(joined.end(), slot->begin(), slot->end());
  slots_.clear();
  collecting_ = false;
  received_ = 0;
  return joined;
}

}  // namespace metaweft::formats::jpeg
