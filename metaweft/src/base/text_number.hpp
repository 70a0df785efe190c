#pragma once
// Reading numbers out of text and printing them back. Whole-text integers are
// misc::parse_u64_decimal and its kin (base/misc.hpp); trimming and splitting at white space
// are encoding::trim_whitespace and encoding::split_whitespace.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace metaweft::text_number {

// Decimal floating-point text, whole text consumed; also inf, infinity, nan in any case.
std::optional<double> parse_f64(std::string_view s);
// First word read as a number (no sign test).
std::optional<double> leading_number(std::string_view s);
// Splits at every "," and " ", trims each piece.
std::vector<std::string_view> split_comma_space(std::string_view s);
bool contains(std::string_view s, std::string_view part);

// Fixed notation, `decimals` digits, ties to even (printf's %.Nf); value::format_float_positional
// prints the shortest text that reads back instead.
std::string fixed(double x, int decimals);

}  // namespace metaweft::text_number
