// Fuel pump switch panel: six boost pump switches (AFT and FWD of the left, centre and right
// tanks) that the panel owns as named variables, steering the simulator's engine 1 fuel
// selector with key events on every update, whatever the selector reports.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge_module.h"

namespace fuelpumps {

// The six switch variables, in registration order; each 0 off or 1 on.
enum Pump : size_t { kLeftAft, kCtrAft, kRightAft, kLeftFwd, kCtrFwd, kRightFwd, kPumpCount };
extern int32_t switches[kPumpCount];

// The copy of ohpanel taken at the last update, which the lighting picture shows.
extern int32_t lights_copy;
extern gauge::NamedVar ohpanel;

void update();
void power_up();
void switch_click(Pump pump);

}  // namespace fuelpumps
