// Fuel temperature indicator: one dial, a needle for each side's fuel temperature, each
// powered by its side's DC bus and resting at -40 C without it.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace fueltemp {

inline constexpr double kRestC = -40;  // an unpowered needle

// Copies of the bound variables taken at the last update.
struct Copies {
  int32_t ldcbus, rdcbus, centerlights, lfueltemp, rfueltemp;
};
extern Copies copies;

void update();
void power_up();

// What each needle shows, degrees C; values outside the dial's -40..80 are passed on.
double left_needle_c();
double right_needle_c();

extern gauge::NamedVar ldcbus, rdcbus, centerlights, lfueltemp, rfueltemp;

}  // namespace fueltemp
