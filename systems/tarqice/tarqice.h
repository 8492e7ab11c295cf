// The overhead ICE PROTECT panel with its neighbours (EMER LTS, NO SMOKE and SEAT BELTS). Two
// forms share this code: tarqice (one AIR FOIL switch with the automatic tail de-ice cycle,
// three-position signs with AUTO) and tarqice2wing, built with ICE_TWO_WING=1 (AIR FOIL L SYS
// and R SYS, two-position signs, tail de-ice only from the TAIL button).
#pragma once

#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

#ifndef ICE_TWO_WING
#define ICE_TWO_WING 0  // 1: the wing panel
#endif

namespace ice {

inline constexpr bool kTwoWing = ICE_TWO_WING != 0;

// Sign switch positions; AUTO only on the three-position switches of tarqice.
enum SignPosition : int32_t { kSignOff = 0, kSignOn = 1, kSignAuto = 2 };
inline constexpr int32_t kSignPictures = kTwoWing ? 2 : 3;

struct Sign {
  int32_t position = kSignOn;
  int32_t lit = 1;  // the sign itself: not drawn, it only decides when the ding sounds
};

struct Switches {
  int32_t air_foil = 0;                 // tarqice: AIR FOIL
  int32_t left_sys = 0, right_sys = 0;  // tarqice2wing: AIR FOIL L SYS and R SYS
  int32_t anti_fog = 0, anti_ice = 0;   // WINDSHIELD
  Sign no_smoke, seat_belts;
  int32_t heating = 0;  // probe heater current flows
  // Copies taken at the start of each update, which the icons show.
  int32_t pitot = 0, lengice = 0, rengice = 0, emerlights = 0;
};
extern Switches panel_state;

// Tail de-ice timers: the end of a tail period and (tarqice) the start of the next cycle on
// the minute clock, the TAIL button light on the tick clock.
extern gauge::TickDeadline tail_period_end, next_cycle_start, tail_light_end;

// Bound panel variables, in binding order.
extern gauge::NamedVar pitot, lengice, rengice, airfoil, tailice, emerlights, ohlights;

void power_up();
void update();

// Mouse actions; every one clicks, whether or not it changes anything.
void meter_select_up();
void meter_select_down();
void engine_left();
void engine_right();
void anti_fog();
void anti_ice();
void emergency_lights_down();  // lower half: OFF -> ARM -> ON
void emergency_lights_up();    // upper half
void tail_button();
void air_foil();               // tarqice
void sign_up(Sign& sign);      // tarqice: upper half
void sign_down(Sign& sign);    // tarqice: lower half
void left_sys();               // tarqice2wing
void right_sys();              // tarqice2wing
void sign_toggle(Sign& sign);  // tarqice2wing

}  // namespace ice
