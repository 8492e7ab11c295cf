// Left glareshield logic: the selector flag sync on every update and the controls' key events.
#include "tarqglareleft.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace glareleft {

using namespace gauge;

State state;

NamedVar centerlights{pv::centerlights};
NamedVar emergac{pv::emergac};
NamedVar emergdc{pv::emergdc};
NamedVar test{pv::test};

namespace {

constexpr int32_t kTopPosition = 0;
constexpr int32_t kBottomPosition = 2;

// Sends the flag's toggle on every update while the simulator's flag disagrees with the
// selector, whatever the power, until the simulator follows.
void keep_flag(SimToken flag, bool wanted, KeyEventId toggle_key) {
  const bool disagrees = wanted ? sim(flag) == 0 : sim(flag) == 1;
  if (disagrees) send_key(toggle_key, 0);
}

}  // namespace

void power_up() {
  state = State{};
}

void update() {
  panel.test = test.get();
  state.powered = emergac.get() == 1 || emergdc.get() == 1 ? 1 : 0;
  panel.lights_on = panel_lights_on(sim(SimBusVolts), centerlights.get());

  // Flag B is 1 in position 2 only; flag A in positions 1 and 2.
  keep_flag(SimGlareshieldSelectorB, state.selector == 2, KeyGlareshieldSelectorB);
  keep_flag(SimGlareshieldSelectorA, state.selector >= 1, KeyGlareshieldSelectorA);
}

void nav_knob(KeyEventId key) {
  send_key(key, 0);
  click();
}

void course_knob(int direction) {
  send_key(direction < 0 ? KeyCourseDec : KeyCourseInc, 0);
  state.course_knob_turns = saturating_add(state.course_knob_turns, direction);
  click();
}

void toggle_button() {
  send_key(KeyGlareshieldToggle, 0);
  click();
}

void selector_up() {
  step_down(state.selector, kTopPosition);
  click();
}

void selector_down() {
  step_up(state.selector, kBottomPosition);
  click();
}

}  // namespace glareleft
