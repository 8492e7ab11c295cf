// Lower hydraulic panel: the HYD PUMPS switches (left and right engine pumps, guarded TRANS,
// AUX with its spring-loaded OVRD) and the two HYD FLUID QUANTITY dials. One of the two pump
// panels that step the shared pressures lhydpress and rhydpress toward their targets.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "pump_supply.h"

namespace hydlow {

enum AuxPumpSwitch : int32_t { AuxOff = 0, AuxOn = 1, AuxOvrd = 2 };

struct Switches {
  int32_t left_engine;   // hydraulics::EnginePumpSwitch
  int32_t right_engine;
  int32_t transfer;      // TRANS 0 OFF, 1 ON
  int32_t guard;         // TRANS guard 0 closed, 1 open
  int32_t aux;           // AuxPumpSwitch
};
extern Switches switches;

// Copies taken at the start of the update, which the dials show.
struct Copies {
  int32_t lbus, rbus, lsimhydfail, rsimhydfail;
};
extern Copies copies;

// Bindings, in binding order.
extern gauge::NamedVar lhydpress, rhydpress, lfire, rfire, lsimhydfail, rsimhydfail, lbus, rbus,
    centerlights;

void update();
void power_up();

// Mouse actions.
void left_engine_up();
void left_engine_down();
void right_engine_up();
void right_engine_down();
void guard_toggle();
void transfer_up();
void transfer_down();
void aux_up();
void aux_down();  // also every repeat while held

}  // namespace hydlow
