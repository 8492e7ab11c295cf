// Left throttle quadrant logic: trim keys and the wheel's spring-back, the trim clicker, the
// ground spoilers enforced by key events, and the take-off trim band.
#include "tarqthrottleleft.h"

#include <cmath>

#include "panel.h"
#include "simulator_catalogue.h"

namespace throttleleft {

using namespace gauge;

State state{};

NamedVar lhydpress{pv::lhydpress};
NamedVar rhydpress{pv::rhydpress};
NamedVar toflap{pv::toflap};
NamedVar trimcb{pv::trimcb};
NamedVar pedlights{pv::pedlights};
NamedVar trimwarn{pv::trimwarn};

namespace {

constexpr const char* kTrimClick = "sound\\wovran\\trim.wav";

// The trim wheel turns back to centre 18 ticks after the last click; 0 is idle.
TickDeadline wheel_spring{Clock::Tick, 0};

void turn_wheel(KeyEventId key, int32_t picture) {
  send_key(key, 0);
  state.wheel_picture = picture;
  wheel_spring.start(sim(SimTickCount), 18);
}

// The click sounds where the truncated hundredths leave a remainder of 4 or -4 by 5.
bool at_click_point(int32_t hundredths) {
  const double r = std::fmod(static_cast<double>(hundredths), 5.0);
  return r == 4.0 || r == -4.0;
}

void trim_clicker() {
  if (state.powered == 1 && state.clicker_latch == 0 && trimcb.get() == 0 &&
      at_click_point(state.trim_hundredths)) {
    event_sound(kTrimClick);
    state.clicker_latch = 1;
  }
  if (state.clicker_latch == 1 &&
      (state.powered == 0 || trimcb.get() == 1 || !at_click_point(state.trim_hundredths)))
    state.clicker_latch = 0;
}

void ground_spoilers() {
  if (state.spoiler_arm != 1) return;
  if (state.hydraulics == 1 && sim(SimOnGround) == 1 && sim(SimThrottle1Position) < 10000)
    send_key(KeySpoilersExtend, 0);
  // Advancing throttle 1 with the handle out disarms.
  if (state.spoiler_arm == 1 && sim(SimThrottle1Position) > 10000 &&
      sim(SimSpeedBrakePosition) > 16000) {
    state.spoiler_arm = 0;
    send_key(KeySpoilersRetract, 0);
  }
}

}  // namespace

int32_t handle_picture(int32_t sb, int32_t armed, int32_t previous) {
  if (sb == 0) return armed == 1 ? 1 : 0;
  if (sb >= 3501 && sb <= 6999) return 2;
  if (sb >= 7501 && sb <= 8499) return 3;
  if (sb >= 12001 && sb <= 12999) return 4;
  if (sb > 16000) return 5;
  return previous;
}

void trim_nose_down() { turn_wheel(KeyStabilizerTrimDown, 0); }
void trim_nose_up() { turn_wheel(KeyStabilizerTrimUp, 2); }

void spoiler_arm_click() {
  // Arms only with hydraulic power and the handle stowed; any other click disarms.
  state.spoiler_arm =
      state.hydraulics == 1 && state.speed_brake == 0 && state.spoiler_arm == 0 ? 1 : 0;
}

void flap_wheel_down() {
  if (toflap.get() != 0) toflap.set(toflap.get() - 1);
}

void flap_wheel_up() {
  if (toflap.get() <= 24) toflap.set(toflap.get() + 1);
}

void cg_wheel_up() {
  if (state.cg < 35.0f) state.cg = state.cg + 0.1f;
}

void cg_wheel_down() {
  if (state.cg > 0.0f) state.cg = state.cg - 0.1f;
}

void update() {
  state.powered = powered_by(sim(SimBusVolts));
  panel.lights_on = state.powered == 1 && pedlights.get() == 1 ? 1 : 0;
  state.trim_hundredths = trunc_i32(100.0f * state.trim);
  if (wheel_spring.fires_when_set(sim(SimTickCount))) state.wheel_picture = 1;
  state.speed_brake = trunc_i32(sim(SimSpeedBrakePosition));
  state.toflap = toflap.get();
  state.hydraulics = static_cast<uint32_t>(lhydpress.get()) > 5 ||
                     static_cast<uint32_t>(rhydpress.get()) > 5;
  // The simulator's own arming stays off: this quadrant arms the spoilers itself.
  if (sim(SimSpoilersArmed) == 1) send_key(KeySpoilersArmToggle, 0);
  trim_clicker();
  ground_spoilers();
  state.band_centre = 9.5f - 0.2428571f * state.cg;
  state.trim_units = (state.trim + 0.34f) * 23.529411f - 3.0f;
  trimwarn.set(state.band_centre - 1.25f < state.trim_units &&
                       state.trim_units < state.band_centre + 1.25f
                   ? 0
                   : 1);
}

void power_up() {
  state = State{};
  state.wheel_picture = 1;
  state.cg = 12.0f;
  wheel_spring.reset();
}

}  // namespace throttleleft
