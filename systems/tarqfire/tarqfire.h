// Engine fire protection panel: a fire handle per engine (pull, then turn toward AGENT DISCH 1
// or 2), the AGENT 1 LOW and AGENT 2 LOW lights of the two shared bottles, the loop tests, the
// FIRE BELL OFF button, the fire bells and the bottle re-arm.
#pragma once

#include <cstdint>

#include "gauge_module.h"

namespace fire {

// One engine's handle and its detection.
struct Side {
  int32_t counter;  // handle angle 0..18, rest 9: 18 fully to DISCH 1, 0 fully to DISCH 2
  int32_t handle;   // copy of lfire / rfire taken at the start of the update
  int32_t warning;  // fire warning
  int32_t alarm;    // detection powered and (loop test or fire warning)
};

struct State {
  Side left, right;
  int32_t loop_a, loop_b;   // loop tests, alternate action
  int32_t bell_cut_out;     // 1 silences the bells until both alarms have cleared
  int32_t bottle1, bottle2; // the engine bottles discharged
  int32_t detection;        // rdcbus == 1
  int32_t apuagent1, apuagent2;  // copies
};
extern State state;

// Handle positions (lfire, rfire).
enum Handle : int32_t { Stowed = 0, Pulled = 1, TurnToDisch1 = 2, TurnToDisch2 = 3 };

extern gauge::NamedVar lfire, rfire, fireloop, bottleagent, lxfeedair, rxfeedair, apuagent1,
    apuagent2, lsimfire, rsimfire, rdcbus, centerlights, dim, test;

void update();
void power_up();

// Mouse actions; no sound.
void left_handle();
void left_turn_disch1();
void left_turn_disch2();
void right_handle();
void right_turn_disch1();
void right_turn_disch2();
void rearm();
void loop_a_test();
void loop_b_test();
void bell_off();

}  // namespace fire
