// Conversions from simulator doubles and logic floats to 32-bit integers.
// The gauge logic truncates toward zero everywhere (2.9 gives 2, -2.9 gives -2). Values that an
// int32 cannot hold saturate at its bounds and NaN gives 0, so no conversion is undefined.
#pragma once

#include <cstdint>

namespace gauge {

constexpr int32_t trunc_i32(double value) {
  if (!(value == value)) return 0;  // NaN
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// A 64-bit result held at the int32 bounds: sums of int32 values computed in 64 bits.
constexpr int32_t saturate_i32(int64_t value) {
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Adds without overflowing: counters that grow for as long as a flight lasts stop at the bounds.
constexpr int32_t saturating_add(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

}  // namespace gauge
