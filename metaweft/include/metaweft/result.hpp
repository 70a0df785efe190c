/*
 * Holds either a T or an Error in one variant, index 0 for the value and 1 for the error, so ok()
 * is only an index check. Accessors assert on the wrong side, so callers test ok() or the bool
 * conversion first. The [[nodiscard]] on the class makes an ignored Result draw a warning. Unit
 * stands in for T when only success matters.
 */
#pragma once
// A value or an Error, in the manner of std::expected.

#include <cassert>
#include <utility>
#include <variant>

#include "metaweft/error.hpp"

namespace metaweft {

template <class T>
class [[nodiscard]] Result {
 public:
  // Implicit on purpose, so a function returning Result<T> can return either a T or an Error
  // directly.
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT
  Result(Error err) : v_(std::in_place_index<1>, std::move(err)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& operator*() & { assert(ok()); return std::get<0>(v_); }
  const T& operator*() const& { assert(ok()); return std::get<0>(v_); }
  // The rvalue overload moves the value out, so the Result must not be read again afterwards.
  T&& operator*() && { assert(ok()); return std::get<0>(std::move(v_)); }
  T* operator->() { assert(ok()); return &std::get<0>(v_); }
  const T* operator->() const { assert(ok()); return &std::get<0>(v_); }
  T& value() & { return **this; }
  const T& value() const& { return **this; }
  T&& value() && { return std::move(*this).operator*(); }

  Error& error() & { assert(!ok()); return std::get<1>(v_); }
  const Error& error() const& { assert(!ok()); return std::get<1>(v_); }
  Error&& error() && { assert(!ok()); return std::get<1>(std::move(v_)); }

 private:
  std::variant<T, Error> v_;
};

// For operations that only succeed or fail.
struct Unit {
  friend bool operator==(Unit, Unit) = default;
};

}  // namespace metaweft
