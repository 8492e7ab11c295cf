// The overhead engine annunciator panel: twelve lights and the master caution edges of engine
// sync, the start valves, oil pressure, fuel inlet pressure and ART INOP.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace anneng {

// Copies taken at each update, with the combined per-side conditions.
struct State {
  int32_t lfuelheat = 0, rfuelheat = 0, engsync = 0, artinop = 0;
  int32_t left_oil_low = 0, right_oil_low = 0;  // the side's flag, or both sides'
  int32_t left_inlet_low = 0, right_inlet_low = 0;
};
extern State state;

// Bound panel variables, in binding order.
extern gauge::NamedVar lfuelheat, rfuelheat, engsync, artinop, loillow, roillow, bothoillow,
    lpresslow, rpresslow, bothpresslow, dim, test, ohlights, caution;

void power_up();
void update();

}  // namespace anneng
