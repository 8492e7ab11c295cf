// Cabin pressure controller of the overhead pressurization panel. One cabin altitude model
// serves two panels: the steam panel (PRIMARY / STDBY selector, TRANSFER LOCKOUT and STBY ON
// lights) and the glass panel (AUTO 1 / AUTO 2 selector, AUTO INOP light), built with
// PRESSURE_GLASS=1. Both publish cabinalt, cabinrate, cabwarnr and diffprss on every update.
#pragma once

#include <cstdint>

#include "gauge_module.h"

#ifndef PRESSURE_GLASS
#define PRESSURE_GLASS 0  // 1: the glass panel's element set
#endif

namespace pressure {

inline constexpr bool kGlassPanel = PRESSURE_GLASS != 0;

// The controller, one instance per loaded module. The letters are the controller's own
// symbols, which the update's comments use.
struct Controller {
  float cabin_ft = 0;           // C, never below 100 after an update
  int32_t rate_fpm = 0;         // R, cabin rate of climb
  int32_t target_ft = 0;        // T, target cabin altitude
  int32_t landing_alt_ft = 0;   // L, LDG ALT knob, -1000..8500 by 10
  float landing_baro_inhg = 0;  // B, LDG BARO knob, 28.0..31.0 by 0.01
  int32_t rate_limit_fpm = 0;   // K, RATE LIMIT knob, -700..+1300 by 50
  int32_t field_elev_ft = 0;    // FE
  int32_t unpressurized = 0;    // U: no bleed air, dump or air supply shut down
  int32_t manual = 0;           // M: selector at STDBY or transfer lockout latched
  int32_t selector = 0;         // S: 0 PRIMARY (AUTO 1), 1 STDBY (AUTO 2)
  int32_t lockout = 0;          // X: transfer lockout latch
  float up_ft = 0;              // UP: automatic climb per update
  float down_ft = 0;            // DN: automatic descent per update
  float manual_ft = 0;          // MS: manual movement per update
  int32_t in_air = 0;           // SimOnGround == 0 at the last update (FLOW light)
};
extern Controller cabin;

// Bound panel variables, in binding order.
extern gauge::NamedVar cabinalt, cabinrate, cabwarnr, diffprss;  // published
extern gauge::NamedVar bleedair, simdump, airshutdown;           // pressurization available
extern gauge::NamedVar ohlights, dim, test;

void power_up();
void update();

// Mouse actions.
void rate_limit_down();
void rate_limit_up();
void selector_toggle();
void lockout_reset();
void landing_alt_up();
void landing_alt_down();
void landing_baro_up();
void landing_baro_down();

}  // namespace pressure
