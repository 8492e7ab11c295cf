#include "tarqcargo.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace cargo {

using namespace gauge;

State state{};

NamedVar cargotest{pv::cargotest};
NamedVar test{pv::test};
NamedVar pedlights{pv::pedlights};

namespace {
// The test runs 14 ticks after the last press or repeat; 0 is idle.
TickDeadline test_end{Clock::Tick, 0};
}  // namespace

void system_test() {
  cargotest.set(1);
  test_end.start(sim(SimTickCount), 14);
}

void update() {
  const double tick = sim(SimTickCount);
  state.cargotest = cargotest.get();
  panel.test = test.get();
  state.lamp_power = powered_by(sim(SimBusVolts));
  // A tick of 0 also ends the test. The clear holds for the rest of this update.
  if (test_end.due(tick) || tick == 0) {
    cargotest.set(0);
    state.cargotest = 0;
    test_end.reset();
  }
  loop_sound(state.lamp_power == 1 && state.cargotest == 1, "sound\\wovran\\fire.wav", "cargo");
  panel.lights_on = panel_lights_on(sim(SimBusVolts), pedlights.get());
}

void power_up() {
  state = State{};
  test_end.reset();
}

}  // namespace cargo
