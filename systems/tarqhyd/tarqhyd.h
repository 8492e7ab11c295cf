// Hydraulic pump switch panel: the left and right engine pump switches, the AUX pump and the
// TRANS knob. The second of the two pump panels that step lhydpress and rhydpress, with its own
// target pressures.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "pump_supply.h"

namespace hyd {

struct Switches {
  int32_t left_engine;   // hydraulics::EnginePumpSwitch
  int32_t right_engine;
  int32_t aux;           // 0 OFF, 1 ON
  int32_t transfer;      // 0 OFF, 1 ON
};
extern Switches switches;

// Bindings, in binding order.
extern gauge::NamedVar lhydpress, rhydpress, lfire, rfire, lsimhydfail, rsimhydfail, lbus,
    leftlights;

void update();
void power_up();

void left_engine_up();
void left_engine_down();
void right_engine_up();
void right_engine_down();
void aux_toggle();
void transfer_toggle();

}  // namespace hyd
