// ScopedValue: a global (or any lvalue) keeps its value for a scope and gets
// it back when the scope ends, on every path out of it. It replaces copying a
// record aside by hand and writing it back before each return.
//
//   ScopedValue<int> ansi(us.ansiLevel, 0);   // 0 until the end of the scope
//   ScopedValue<ChartPositions> positions(cp0); // cp0 restored at the end
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

template <typename T>
class ScopedValue {
  static_assert(std::is_trivially_copyable_v<T> || !std::is_array_v<T>,
                "arrays are saved by copying their bytes");

 public:
  // Saves target's value; it is written back when the guard goes away.
  explicit ScopedValue(T &target) : target_(target) { Copy(saved_, target_); }
  // Saves target's value and gives it value for the scope.
  template <typename U, typename = std::enable_if_t<!std::is_array_v<T>, U>>
  ScopedValue(T &target, U &&value) : ScopedValue(target) {
    target_ = std::forward<U>(value);
  }
  ~ScopedValue() {
    if (restore_) Copy(target_, saved_);
  }

  ScopedValue(const ScopedValue &) = delete;
  ScopedValue &operator=(const ScopedValue &) = delete;

  // The value the target had when the guard was made.
  const T &saved() const { return saved_; }
  // The target keeps whatever value it holds when the guard goes away.
  void Keep() { restore_ = false; }

 private:
  static void Copy(T &to, const T &from) {
    if constexpr (std::is_array_v<T>)
      std::memcpy(&to, &from, sizeof(T));
    else
      to = from;
  }

  T &target_;
  T saved_;
  bool restore_ = true;
};
