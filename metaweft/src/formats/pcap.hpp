#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "metaweft/result.hpp"
#include "metaweft/tag.hpp"

namespace metaweft::formats::pcap {

// A classic PCAP capture: global-header tags.
Result<std::vector<Tag>> read_pcap(std::span<const std::uint8_t> data);
// A PCAPNG capture: section and interface tags.
Result<std::vector<Tag>> read_pcapng(std::span<const std::uint8_t> data);

}  // namespace metaweft::formats::pcap
