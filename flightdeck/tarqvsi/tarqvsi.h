// Electronic vertical speed indicator: a VERT SPEED scale in thousands of feet per minute with
// its needle, or V/S FAIL when the simulator reports the instrument failed; powered by emergac.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace vsi {

extern int32_t emergac_copy;  // the instrument's power, taken at each update
extern gauge::NamedVar emergac;

inline constexpr double kLimitFpm = 6000.0;

void update();
void power_up();

bool powered();
bool failed();                                 // either failure token non-zero
double needle_fpm(double vertical_speed_fps);  // x 60, clamped to the scale

}  // namespace vsi
