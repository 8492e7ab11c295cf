// Dial geometry of the engine stacks' needles: calibration points built from tip offsets around
// a needle's pivot on the panel. The N1/N2, digit and fuel flow dials are the same faces on the
// centre and the lower stack.
#pragma once

#include <cstddef>

#include "gauge_module.h"

namespace engines {

// Where the needle tip stands, relative to the pivot, at one value of the scale.
struct NeedleTip {
  int32_t dx, dy;
  double value;
};

template <size_t N>
struct Dial {
  gauge::NeedlePoint points[N];
};

template <size_t N>
constexpr Dial<N> dial(gauge::Point pivot, const NeedleTip (&tips)[N]) {
  Dial<N> d{};
  for (size_t i = 0; i < N; ++i)
    d.points[i] = {pivot.x + tips[i].dx, pivot.y + tips[i].dy, tips[i].value, 0.0};
  return d;
}

// A linear scale over a 270-degree sweep, lowest value at the lower left (radius 30 pixels).
constexpr Dial<5> linear_dial(gauge::Point pivot, double low, double high) {
  const double q = (high - low) / 4;
  return dial(pivot, {{-21, 21, low},
                      {-28, -11, low + q},
                      {0, -30, low + 2 * q},
                      {28, -11, low + 3 * q},
                      {21, 21, high}});
}

// A digit needle: one full turn per 10, so 0 and 5 stand half a turn apart.
constexpr Dial<5> digit_dial(gauge::Point pivot) {
  return dial(pivot, {{0, -14, 0}, {14, 0, 2.5}, {0, 14, 5}, {-14, 0, 7.5}, {0, -14, 10}});
}

// The fuel flow gauge: 0, 8000 and 16000 pounds per hour.
constexpr Dial<3> fuel_flow_dial(gauge::Point pivot) {
  return dial(pivot, {{-21, 21, 0}, {0, -30, 8000}, {21, 21, 16000}});
}

// Fuel flow shown on a powered needle, capped at the end of its scale.
inline constexpr double kFuelFlowFullScalePph = 16000;

}  // namespace engines
