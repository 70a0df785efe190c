/*
 * Buckets the pieces by GUID, numbering the buckets in the order each GUID first appears. Each
 * bucket is then sorted by offset and its data concatenated into one owned packet; the pointers
 * into the input are held only during the call.
 */
#include "formats/jpeg_extended_xmp.hpp"

#include <algorithm>
#include <unordered_map>

namespace metaweft::formats::jpeg {

std::vector<Bytes> join_extended_xmp(std::span<const ExtendedXmpPiece> pieces) {
  std::unordered_map<std::string_view, std::size_t> group_of;
  std::vector<std::vector<const ExtendedXmpPiece*>> groups;
  for (const auto& piece : pieces) {
    // try_emplace gives the next bucket index only to a GUID not seen before.
    auto [it, fresh] = group_of.try_emplace(piece.guid, groups.size());
    if (fresh) groups.emplace_back();
    groups[it->second].push_back(&piece);
  }
  std::vector<Bytes> packets;
  packets.reserve(groups.size());
  for (auto& group : groups) {
    std::stable_sort(group.begin(), group.end(),
                     [](const auto* a, const auto* b) { return a->offset < b->offset; });
    Bytes packet;
    for (const auto* piece : group) packet.insert(packet.end(), piece->data.begin(), piece->data.end());
    packets.push_back(std::move(packet));
  }
  return packets;
}

}  // namespace metaweft::formats::jpeg
