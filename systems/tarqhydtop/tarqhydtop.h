// Upper hydraulic panel: the two HYD PRESS dials fed from lhydpress and rhydpress, and the two
// engine OIL TEMP dials fed from the simulator. Display only.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace hydtop {

// Copies taken at the start of the update, which the dials show.
struct Copies {
  int32_t lbus, rbus, lhydpress, rhydpress, emergdc;
};
extern Copies copies;

extern gauge::NamedVar lbus, rbus, lhydpress, rhydpress, emergdc, centerlights;

// An oil temperature dial: degrees Rankine to Celsius, clamped to the dial's range; 20 while
// unpowered.
float oil_temperature(double rankine, bool powered, float top);

void update();
void power_up();

}  // namespace hydtop
