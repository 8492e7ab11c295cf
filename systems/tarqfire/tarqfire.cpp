// Fire protection panel logic: handles and their turning counters, detection and alarms, the
// bells with their cut-out, the loop tests, bottle discharge and re-arm.
#include "tarqfire.h"

#include "panel.h"
#include "simulator_catalogue.h"

namespace fire {

using namespace gauge;

State state{};

NamedVar lfire{pv::lfire};
NamedVar rfire{pv::rfire};
NamedVar fireloop{pv::fireloop};
NamedVar bottleagent{pv::bottleagent};
NamedVar lxfeedair{pv::lxfeedair};
NamedVar rxfeedair{pv::rxfeedair};
NamedVar apuagent1{pv::apuagent1};
NamedVar apuagent2{pv::apuagent2};
NamedVar lsimfire{pv::lsimfire};
NamedVar rsimfire{pv::rsimfire};
NamedVar rdcbus{pv::rdcbus};
NamedVar centerlights{pv::centerlights};
NamedVar dim{pv::dim};
NamedVar test{pv::test};

namespace {

constexpr int32_t kCounterRest = 9;
constexpr int32_t kCounterDisch1 = 18;
constexpr int32_t kCounterDisch2 = 0;

// A click on the handle pulls it (closing that side's cross-feed) or stows it; either way it
// silences the bells.
void click_handle(const NamedVar& handle, const NamedVar& crossfeed) {
  if (handle.get() != Pulled) {
    handle.set(Pulled);
    crossfeed.set(0);
  } else {
    handle.set(Stowed);
  }
  state.bell_cut_out = 1;
}

void turn_disch1(const NamedVar& handle) {
  if (handle.get() == Pulled || handle.get() == TurnToDisch2) handle.set(TurnToDisch1);
}

void turn_disch2(const NamedVar& handle) {
  if (handle.get() != Stowed) handle.set(TurnToDisch2);
}

// One step of the handle's angle by its position: stowed and pulled swing back to the rest.
void step_counter(Side& side) {
  switch (side.handle) {
    case Stowed:
    case Pulled:
      if (side.counter <= kCounterRest - 1) {
        ++side.counter;
      } else if (side.counter > kCounterRest) {
        --side.counter;
      }
      break;
    case TurnToDisch1:
      if (side.counter <= kCounterDisch1 - 1) ++side.counter;
      break;
    case TurnToDisch2:
      if (side.counter > kCounterDisch2) --side.counter;
      break;
    default:
      break;  // an outside value leaves the handle still
  }
}

// A turn that has reached its stop discharges its bottle; the handle stands pulled again.
void complete_discharge(Side& side, const NamedVar& handle) {
  if (side.handle == TurnToDisch1 && side.counter == kCounterDisch1) {
    side.handle = Pulled;
    handle.set(Pulled);
    state.bottle1 = 1;
    bottleagent.set(1);
  } else if (side.handle == TurnToDisch2 && side.counter == kCounterDisch2) {
    side.handle = Pulled;
    handle.set(Pulled);
    state.bottle2 = 1;
    bottleagent.set(2);
  }
}

}  // namespace

void left_handle() { click_handle(lfire, lxfeedair); }
void left_turn_disch1() { turn_disch1(lfire); }
void left_turn_disch2() { turn_disch2(lfire); }
void right_handle() { click_handle(rfire, rxfeedair); }
void right_turn_disch1() { turn_disch1(rfire); }
void right_turn_disch2() { turn_disch2(rfire); }

void rearm() {
  if (sim(SimOnGround) != 1 || !(sim(SimGroundPermissive) > 0) || !(sim(SimEngine2N2) < 10) ||
      !(sim(SimEngine1N2) < 10))
    return;
  state.bottle1 = 0;
  state.bottle2 = 0;
  apuagent1.set(0);
  apuagent2.set(0);
}

void loop_a_test() { state.loop_a = 1 - state.loop_a; }
void loop_b_test() { state.loop_b = 1 - state.loop_b; }
void bell_off() { state.bell_cut_out = 1; }

void update() {
  state.left.handle = lfire.get();
  state.right.handle = rfire.get();
  state.apuagent1 = apuagent1.get();
  state.apuagent2 = apuagent2.get();
  panel.dim = dim.get();
  panel.test = test.get();

  state.left.warning = sim(SimEngine1Fire) == 1 || lsimfire.get() == 1;
  state.right.warning = sim(SimEngine2Fire) == 1 || rsimfire.get() == 1;
  state.detection = rdcbus.get() == 1;
  panel.lights_on = panel_lights_on(sim(SimBusVolts), centerlights.get());
  state.left.alarm = state.detection && (state.loop_a || state.left.warning);
  state.right.alarm = state.detection && (state.right.warning || state.loop_b);

  step_counter(state.left);
  step_counter(state.right);

  loop_sound(state.left.alarm && state.bell_cut_out == 0 && state.left.handle == Stowed,
             "sound\\wovran\\fire left.wav", "leftfire");
  loop_sound(state.right.alarm && state.bell_cut_out == 0 && state.right.handle == Stowed,
             "sound\\wovran\\fire right.wav", "fireright");
  if (!state.left.alarm && !state.right.alarm && state.bell_cut_out == 1) state.bell_cut_out = 0;

  fireloop.set(state.loop_a || state.loop_b);

  complete_discharge(state.left, lfire);
  complete_discharge(state.right, rfire);
}

void power_up() {
  state = State{};
  state.left.counter = kCounterRest;
  state.right.counter = kCounterRest;
}

}  // namespace fire
