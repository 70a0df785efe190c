/*
 * Declares one-shot MD5 over a byte span: the raw 16-byte digest and its hex text.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace metaweft::md5 {

std::array<std::uint8_t, 16> md5(std::span<const std::uint8_t> data);
std::string md5_hex(std::span<const std::uint8_t> data);

}  // namespace metaweft::md5
