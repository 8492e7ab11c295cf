// Lower engine instrument row: per engine a fuel flow gauge with its fuel-used counter and an N2
// gauge, and the flap position dial. It carries the fuel displays the electromechanical centre
// stack lacks, with the same totalizer; it publishes nothing.
#pragma once

#include <cstdint>

#include "fuel_used_totalizer.h"

namespace lowerstack {

inline constexpr int kEngines = 2;

struct State {
  int32_t emergdc, ldcbus, rdcbus, lbus, rbus;  // copies of the bus variables
  float n2_factor = 0.97f;                      // both N2 displays; holds from load
  engines::FuelUsedTotalizer fuel_used;
};
extern State state;

// Display rules the element callbacks read.
double n2_shown(double n2_percent);
double fuel_flow_needle_pph(int engine);  // on the DC buses (or the emergency DC bus)
double flap_needle_deg(int side);         // 0 left, 1 right; on the AC buses

void update();
void power_up();

}  // namespace lowerstack
