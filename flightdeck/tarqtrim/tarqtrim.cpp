#include "tarqtrim.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace trim {

using namespace gauge;

State state{};

NamedVar lxfeedair{pv::lxfeedair};
NamedVar rxfeedair{pv::rxfeedair};
NamedVar pedlights{pv::pedlights};
NamedVar rfire{pv::rfire};
NamedVar lfire{pv::lfire};

namespace {
// A lever click reads the valve as it is now: opening also stows that side's fire handle,
// closing writes the valve only.
void lever(const NamedVar& valve, const NamedVar& handle) {
  if (valve.get() == 0) {
    valve.set(1);
    handle.set(0);
  } else {
    valve.set(0);
  }
}
}  // namespace

void rudder_trim_right() { send_key(KeyRudderTrimRight, 0); }
void rudder_trim_left() { send_key(KeyRudderTrimLeft, 0); }
void lower_trim_left() { send_key(KeyLowerTrimLeft, 0); }
void lower_trim_right() { send_key(KeyLowerTrimRight, 0); }
void left_lever() { lever(lxfeedair, lfire); }
void right_lever() { lever(rxfeedair, rfire); }

void update() {
  state.lxfeedair = lxfeedair.get();
  state.rxfeedair = rxfeedair.get();
  panel.lights_on = panel_lights_on(sim(SimBusVolts), pedlights.get());
}

void power_up() { state = State{}; }

}  // namespace trim
