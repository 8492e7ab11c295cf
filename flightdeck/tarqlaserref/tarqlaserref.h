// Overhead IRS MODE SELECT panel: two mode knobs (OFF, ALN, NAV, ATT) and per system the
// ALIGN, ON DC, DC FAIL and FAULT lamps. It simulates the alignment of both inertial
// systems, attitude mode, a ground fault, the present position load and the on-battery horn.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace laserref {

enum IrsModeSelector : int32_t { IrsOff = 0, IrsAlign = 1, IrsNav = 2, IrsAttitude = 3 };

struct System {
  int32_t selector;  // IrsModeSelector
  int32_t on;        // SimBusVolts >= 0 and the knob out of OFF
  int32_t aligned;
  gauge::TickDeadline minute{gauge::Clock::Minute};  // alignment by the next minute
  gauge::TickDeadline second{gauge::Clock::Second};  // the 30-second cycle at ALN
};

struct State {
  System sys[2];
  int32_t fault;            // one FAULT latch for both systems
  int32_t fault_arming;     // minute deadline, stored as computed (reduced after its test)
  int32_t fault_armed;
  int32_t nav_ready2;       // system 2's counterpart of irs
  int32_t fmcload, attmode, attmode2;  // copies
};
extern State state;

extern gauge::NamedVar irs, test, dim, ohlights, fmcload, fmcavail, attmode, attmode2, boxes;

void update();
void power_up();

void knob_up(int n);    // n = 0 for knob 1, 1 for knob 2
void knob_down(int n);
void load_present_position();

// Lamp conditions of system n (0 or 1).
bool align_lamp(int n);
bool on_dc_lamp(int n);

}  // namespace laserref
