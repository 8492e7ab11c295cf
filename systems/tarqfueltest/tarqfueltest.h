// Fuel control panel: JET PUMP, BOOST PUMP (fixed at AUTO) and FUEL TRANS switches, the FUEL
// XFEED selector with its valve timing, and eight lights. It drives the simulator's engine 1
// fuel selector with key events and clicks through the Windows multimedia call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gauge_module.h"
#include "panel.h"

namespace fueltest {

enum Side : size_t { kLeft, kRight };

// Switch positions; each switch icon shows its position as the picture.
enum JetPump : int32_t { kJetOff = 0, kJetNorm = 1 };
enum FuelTrans : int32_t { kTransReset = 0, kTransAuto = 1, kTransOn = 2 };
enum Crossfeed : int32_t { kLeftTank = 0, kNorm = 1, kRightTank = 2 };
inline constexpr int32_t kBoostPumpAuto = 2;  // the BOOST PUMP switches never move

struct State {
  int32_t jet_pump[2] = {kJetNorm, kJetNorm};
  int32_t fuel_trans[2] = {kTransAuto, kTransAuto};
  int32_t crossfeed = kNorm;
  int32_t valve_open = 0;
  int32_t valve_in_transit = 0;
  int32_t left_switching = 0;   // lights RH JET PUMP
  int32_t right_switching = 0;  // lights LH JET PUMP
  // Deadlines on SimTickCount, 0 idle.
  gauge::TickDeadline valve_travel_end{gauge::Clock::Tick, 0};  // away from NORM
  gauge::TickDeadline back_to_norm_end{gauge::Clock::Tick, 0};  // back to NORM
  gauge::TickDeadline left_switching_end{gauge::Clock::Tick, 0};
  gauge::TickDeadline right_switching_end[2] = {gauge::TickDeadline{gauge::Clock::Tick, 0},
                                                gauge::TickDeadline{gauge::Clock::Tick, 0}};
  gauge::TickDeadline trans_spring_back[2] = {gauge::TickDeadline{gauge::Clock::Tick, 0},
                                              gauge::TickDeadline{gauge::Clock::Tick, 0}};
  int32_t boost_light[2] = {};      // the BOOST PUMP light conditions, lamp test included
  int32_t generator_available = 0;  // either engine generator on line
  int32_t lettering = 0;            // 0 blank until the first update, then 1
};
extern State state;

void update();
void power_up();

// Light conditions, read by the light elements.
bool boost_light_on(Side side);
bool fuel_trans_light_on(Side side);

// Mouse actions.
void jet_pump_click(Side side);
void fuel_trans_upper_half(Side side);
void fuel_trans_lower_half(Side side);
void crossfeed_right_half();
void crossfeed_left_half();

extern gauge::NamedVar test;

}  // namespace fueltest
