// The supply logic the two hydraulic pump panels share: from the pump switches, the engines,
// the AUX pump, the fire handles and the failures, each side's supply and target pressure,
// and the one-unit step of the shared pressures toward them.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace hydraulics {

enum EnginePumpSwitch : int32_t { PumpOff = 0, PumpLow = 1, PumpHigh = 2 };

// Target pressures of one side, hundreds of psi; each pump panel has its own.
struct SideTargets {
  int32_t high;          // own pump High (right side also: AUX pump running)
  int32_t transfer;      // transfer from the other side's High
  int32_t low;           // own pump Low
  int32_t transfer_low;  // transfer from the other side's Low
};

struct SupplyInputs {
  int32_t left_fire, right_fire;        // lfire, rfire: anything but 0 cuts that side
  int32_t left_failure, right_failure;  // lsimhydfail, rsimhydfail
  bool left_turning, right_turning;     // N2 above 10
  int32_t left_switch, right_switch;    // EnginePumpSwitch
  int32_t transfer;                     // TRANS 0 OFF, 1 ON
  bool aux_running;                     // lbus and the AUX switch running
};

// Every flag of one update, 0 or 1, and the two targets.
struct Supply {
  int32_t left_high, right_high;
  int32_t left_transfer, right_transfer;
  int32_t left_low, right_low;
  int32_t left_transfer_low, right_transfer_low;
  int32_t left_target, right_target;
};

// The supply steps in their order: each flag reads only flags already written.
Supply compute_supply(const SupplyInputs& in, const SideTargets& left, const SideTargets& right);

// One step of lhydpress and rhydpress toward the targets, written through the bindings.
void step_pressures(const Supply& supply, const gauge::NamedVar& lhydpress,
                    const gauge::NamedVar& rhydpress);

}  // namespace hydraulics
