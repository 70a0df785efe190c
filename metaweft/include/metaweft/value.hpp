#pragma once
// The raw value of a tag: thirteen shapes, plain data, deep copies.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace metaweft {

using Bytes = std::vector<std::uint8_t>;

namespace value {

struct URationalValue {
  std::uint32_t num = 0;
  std::uint32_t den = 0;
  friend bool operator==(const URationalValue&, const URationalValue&) = default;
};

struct IRationalValue {
  std::int32_t num = 0;
  std::int32_t den = 0;
  friend bool operator==(const IRationalValue&, const IRationalValue&) = default;
};

// Distinct wrappers so that opaque blocks and undefined fields stay apart.
struct BinaryValue {
  Bytes bytes;
  friend bool operator==(const BinaryValue&, const BinaryValue&) = default;
};

struct UndefinedValue {
  Bytes bytes;
  friend bool operator==(const UndefinedValue&, const UndefinedValue&) = default;
};

struct Value {
  // Shape names as nested types: Value::String, Value::U16, Value::List ...
  using String = std::string;
  using U8 = std::uint8_t;
  using U16 = std::uint16_t;
  using U32 = std::uint32_t;
  using I16 = std::int16_t;
  using I32 = std::int32_t;
  using URational = URationalValue;
  using IRational = IRationalValue;
  using F32 = float;
  using F64 = double;
  using Binary = BinaryValue;
  using List = std::vector<Value>;
  using Undefined = UndefinedValue;

  // Declaration order of the shapes; index() of the variant follows it.
  enum class Kind : std::uint8_t {
    String, U8, U16, U32, I16, I32, URational, IRational, F32, F64, Binary, List, Undefined
  };

  using Storage = std::variant<String, U8, U16, U32, I16, I32, URational, IRational, F32, F64,
                               Binary, List, Undefined>;
  Storage v;

  Value() : v(String{}) {}
  template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Value> &&
             std::is_constructible_v<Storage, T &&> &&
             // only exact shapes: no silent int -> other-int conversions
             (std::is_same_v<std::remove_cvref_t<T>, String> ||
              std::is_same_v<std::remove_cvref_t<T>, U8> ||
              std::is_same_v<std::remove_cvref_t<T>, U16> ||
              std::is_same_v<std::remove_cvref_t<T>, U32> ||
              std::is_same_v<std::remove_cvref_t<T>, I16> ||
              std::is_same_v<std::remove_cvref_t<T>, I32> ||
              std::is_same_v<std::remove_cvref_t<T>, URational> ||
              std::is_same_v<std::remove_cvref_t<T>, IRational> ||
              std::is_same_v<std::remove_cvref_t<T>, F32> ||
              std::is_same_v<std::remove_cvref_t<T>, F64> ||
              std::is_same_v<std::remove_cvref_t<T>, Binary> ||
              std::is_same_v<std::remove_cvref_t<T>, List> ||
              std::is_same_v<std::remove_cvref_t<T>, Undefined>))
  Value(T&& x) : v(std::forward<T>(x)) {}  // NOLINT: implicit by design

  // Named constructors: the readable way to build a shape.
  static Value string(std::string s) { return Value(std::move(s)); }
  static Value u8(std::uint8_t x) { return Value(x); }
  static Value u16(std::uint16_t x) { return Value(x); }
  static Value u32(std::uint32_t x) { return Value(x); }
  static Value i16(std::int16_t x) { return Value(x); }
  static Value i32(std::int32_t x) { return Value(x); }
  static Value urational(std::uint32_t n, std::uint32_t d) { return Value(URational{n, d}); }
  static Value irational(std::int32_t n, std::int32_t d) { return Value(IRational{n, d}); }
  static Value f32(float x) { return Value(x); }
  static Value f64(double x) { return Value(x); }
  static Value binary(Bytes b) { return Value(Binary{std::move(b)}); }
  static Value undefined(Bytes b) { return Value(Undefined{std::move(b)}); }
  static Value list(List l) { return Value(std::move(l)); }

  Kind kind() const { return static_cast<Kind>(v.index()); }
  template <class T> bool is() const { return std::holds_alternative<T>(v); }
  template <class T> const T* get_if() const { return std::get_if<T>(&v); }
  template <class T> T* get_if() { return std::get_if<T>(&v); }

  // Default print text (see docs/architecture.md, "Values").
  std::string to_display_string() const;
  // Numeric reading; texts, blocks and lists have none.
  std::optional<double> as_f64() const;

  friend bool operator==(const Value& a, const Value& b) { return a.v == b.v; }
};

// x with `digits` significant digits, %g-like but with its own exponent and trimming rules.
std::string format_g_prec(std::size_t digits, double x);

// Shortest round-trip digits written positionally, never with an exponent.
std::string format_float_positional(double x);
std::string format_float_positional(float x);

}  // namespace value

using value::Value;

}  // namespace metaweft
