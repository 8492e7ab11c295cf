// The miscellaneous overhead switches: PA, ATTENDANT CALL, ANTI-SKID with its TEST CKT switch,
// STALL TEST and MAX SPD WARN TEST (each SYS 1 / SYS 2, spring-loaded back to OFF), YAW DAMP,
// MACH TRIM COMP and LOGO LT. It publishes the antiskid, stall test and mach trim states.
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace miscoh {

struct Switches {
  int32_t pa = 0;              // 0 off, 1 on
  int32_t anti_skid = 0;       // 0 OFF, 1 ARM
  int32_t test_circuit = 0;    // TEST CKT: 0 OFF, 1 TEST
  int32_t stall_test = 0;      // 0 OFF, 1 SYS 1, 2 SYS 2
  int32_t max_speed_test = 0;  // MAX SPD WARN TEST: 0 OFF, 1 SYS 1, 2 SYS 2
  int32_t mach_trim = 0;       // MACH TRIM COMP: 0 NORM, 1 OVRD
  int32_t yawdamp = 0;         // copy of yawdamp taken at each update
};
extern Switches switches;

// Spring-back and light timers on the tick clock: TEST CKT idles at -1, the others at 0.
extern gauge::TickDeadline test_circuit_end, stall_test_end, max_speed_test_end, attendant_end;

// Bound panel variables, in binding order.
extern gauge::NamedVar askidtest, askidoff, stalltest, machtrim, yawdamp, speedcb, ohlights, dim,
    test;

void power_up();
void update();

// Mouse actions.
void attendant_call();
void pa();
void logo_light();
void mach_trim();
void anti_skid();
void test_circuit();
void stall_test(int32_t system);      // 1 from the lower half, 2 from the upper half
void max_speed_test(int32_t system);  // the same
void yaw_damper_down();               // lower half: OFF -> ON -> OVRD
void yaw_damper_up();                 // upper half

}  // namespace miscoh
