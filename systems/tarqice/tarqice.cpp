// Ice protection panel logic: the probe heater, the cabin signs with their ding, the AIR FOIL
// output and the tail de-ice periods on the minute clock, and the switches' clicks.
#include "tarqice.h"

#include "simulator_catalogue.h"

namespace ice {

using namespace gauge;

Switches panel_state;
TickDeadline tail_period_end{Clock::Minute};
TickDeadline next_cycle_start{Clock::Minute};
TickDeadline tail_light_end{Clock::Tick, 0};

NamedVar pitot{pv::pitot}, lengice{pv::lengice}, rengice{pv::rengice}, airfoil{pv::airfoil},
    tailice{pv::tailice}, emerlights{pv::emerlights}, ohlights{pv::ohlights};

namespace {

constexpr const char* kDing = "sound\\wovran\\ding.wav";
constexpr int32_t kMeterPositions = 10;  // 0 OFF, 1..8 the probes, 9 RAT PROBE
constexpr int32_t kRatProbe = 9;
constexpr int32_t kTailPeriodMin = 3;
constexpr int32_t kCyclePauseMin = 15;
constexpr int32_t kTailLightTicks = 18;

Switches& s = panel_state;

// The simulator values read by the clicks are those of the last update.
double minute() {
  return sim(SimClockMinute);
}
double tick() {
  return sim(SimTickCount);
}

// The value AUTO follows: the gear handle for NO SMOKE, the first slat for SEAT BELTS. The
// two-position switches of the wing panel have no AUTO and refresh neither token.
double automatic_value(SimToken token) {
  return kTwoWing ? 0.0 : sim(token);
}

// A sign comes on when its switch is ON, or at AUTO with its value above 0, and goes off
// at OFF, or at AUTO with its value 0; each change dings.
void run_sign(Sign& sign, double automatic) {
  const bool auto_pos = sign.position == kSignAuto;
  if (sign.lit == 0 && (sign.position == kSignOn || (auto_pos && automatic > 0))) {
    event_sound(kDing);
    sign.lit = 1;
  }
  if (sign.lit == 1 && (sign.position == kSignOff || (auto_pos && automatic == 0))) {
    event_sound(kDing);
    sign.lit = 0;
  }
}

}  // namespace

void power_up() {
  s = Switches{};
  tail_period_end.reset();
  next_cycle_start.reset();
  tail_light_end.reset();
}

void update() {
  // 1. Copies.
  const double volts = sim(SimBusVolts);
  s.pitot = pitot.get();
  s.lengice = lengice.get();
  s.rengice = rengice.get();
  s.emerlights = emerlights.get();
  // 2. Without bus power the signs are off, silently.
  if (volts == 0) {
    s.no_smoke.lit = 0;
    s.seat_belts.lit = 0;
  }
  // 3.
  panel.lights_on = panel_lights_on(volts, ohlights.get());
  // 4. The probes heat with probe heat on; the RAT probe only in the air.
  const bool probe = s.pitot >= 1 && s.pitot <= 8;
  const bool rat_in_air = s.pitot == kRatProbe && sim(SimOnGround) == 0;
  s.heating = sim(SimPitotHeat) == 1 && (probe || rat_in_air) ? 1 : 0;
  // 5, 6. The signs, while powered.
  if (volts > 0) {
    run_sign(s.no_smoke, automatic_value(SimGearHandle));
    run_sign(s.seat_belts, automatic_value(SimSlatPosition1));
  }
  // 7.
  airfoil.set(kTwoWing ? (s.left_sys == 1 || s.right_sys == 1 ? 1 : 0) : s.air_foil);
  // 8. A tail period ends at its deadline (on tarqice only with AIR FOIL off; with it on, the
  // cycle below ends it). Minute deadlines wrap when they are set.
  const double now = minute();
  if (tail_period_end.due(now) && (kTwoWing || s.air_foil == 0)) {
    tailice.set(0);
    tail_period_end.reset();
  }
  // 9.
  tail_light_end.fires_when_set(tick());
  // 10, 11. The automatic cycle with AIR FOIL on: 3 minutes of tail de-ice every 18.
  if (!kTwoWing && s.air_foil == 1) {
    if (next_cycle_start.due(now) && tailice.get() == 0) {
      tailice.set(1);
      tail_period_end.start(now, kTailPeriodMin);
      next_cycle_start.reset();
    }
    if (tailice.get() == 1 && tail_period_end.due(now)) {
      next_cycle_start.start(now, kCyclePauseMin);
      tailice.set(0);
      tail_period_end.reset();
    }
  }
}

// ---- Switches -------------------------------------------------------------------------------

void meter_select_up() {
  int32_t v = pitot.get() + 1;
  if (v == kMeterPositions) v = 0;
  pitot.set(v);
  click();
}

void meter_select_down() {
  int32_t v = pitot.get() - 1;
  if (v == -1) v = kMeterPositions - 1;
  pitot.set(v);
  click();
}

void engine_left() {
  lengice.set(1 - lengice.get());
  click();
}

void engine_right() {
  rengice.set(1 - rengice.get());
  click();
}

void anti_fog() {
  s.anti_fog = 1 - s.anti_fog;
  click();
}

void anti_ice() {
  s.anti_ice = 1 - s.anti_ice;
  click();
}

void emergency_lights_down() {
  const int32_t v = emerlights.get();
  if (v <= 1) emerlights.set(v + 1);
  click();
}

void emergency_lights_up() {
  const int32_t v = emerlights.get();
  if (v != 0) emerlights.set(v - 1);
  click();
}

// A tail period from the press; the button light shows for 18 ticks.
void tail_button() {
  tailice.set(1);
  tail_period_end.start(minute(), kTailPeriodMin);
  tail_light_end.start(tick(), kTailLightTicks);
  click();
}

// On: the first tail period comes 15 minutes later, a running one stops. Off: one period at
// once, no cycle.
void air_foil() {
  if (s.air_foil == 0) {
    s.air_foil = 1;
    next_cycle_start.start(minute(), kCyclePauseMin);
    tailice.set(0);
    tail_period_end.reset();
  } else {
    s.air_foil = 0;
    tailice.set(1);
    tail_period_end.start(minute(), kTailPeriodMin);
    next_cycle_start.reset();
  }
  click();
}

// AUTO at the top, OFF in the middle, ON at the bottom.
void sign_up(Sign& sign) {
  if (sign.position == kSignOff) {
    sign.position = kSignAuto;
  } else if (sign.position == kSignOn) {
    sign.position = kSignOff;
  }
  click();
}

void sign_down(Sign& sign) {
  if (sign.position == kSignOff) {
    sign.position = kSignOn;
  } else if (sign.position == kSignAuto) {
    sign.position = kSignOff;
  }
  click();
}

void left_sys() {
  s.left_sys = 1 - s.left_sys;
  click();
}

void right_sys() {
  s.right_sys = 1 - s.right_sys;
  click();
}

void sign_toggle(Sign& sign) {
  sign.position = 1 - sign.position;
  click();
}

}  // namespace ice
