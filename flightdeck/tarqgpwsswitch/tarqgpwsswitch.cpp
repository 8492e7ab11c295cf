// GPWS switch logic: the clicks on the guard, the two GRD PROX WARN areas, WNDSHR TEST and the
// selectors, and the update's eight steps (timers, published flags) in their fixed order.
#include "tarqgpwsswitch.h"

#include "simulator_catalogue.h"

namespace gpwsswitch {

using namespace gauge;

NamedVar engsync{pv::engsync}, ohlights{pv::ohlights}, windshear{pv::windshear},
    cadcswitch{pv::cadcswitch}, fdswitch{pv::fdswitch}, gpwsfail{pv::gpwsfail},
    gpwstest{pv::gpwstest}, flapovrdb{pv::flapovrdb}, gpwscb{pv::gpwscb};

State state{};
TickDeadline gpws_test_end{Clock::Tick, 0};
TickDeadline test_spring_back{Clock::Tick, 0};
TickDeadline windshear_end{Clock::Tick, 0};
TickDeadline wndshr_button_end{Clock::Tick, 0};

namespace {

// The tick refreshed at the latest update: the clicks start their timers from it.
double tick() {
  return sim(SimTickCount);
}

// The switch goes to Test and springs back to Norm 9 ticks later.
void to_test() {
  state.gpws_switch = kTest;
  test_spring_back.start(tick(), kSpringBackTicks);
}

}  // namespace

// Closed: open it. Open at Norm: close it. Open at Test or Ovrd: back to Norm (guard stays open).
void guard() {
  if (state.guard_open == 0) {
    state.guard_open = 1;
  } else if (state.gpws_switch == kNorm) {
    state.guard_open = 0;
  } else {
    state.gpws_switch = kNorm;
    click();
  }
}

// Down: Norm to Test (the GPWS test when powered and its breaker is in), Ovrd to Norm.
void grd_prox_lower() {
  if (state.guard_open == 0) return;
  if (state.gpws_switch == kNorm) {
    if (panel.powered == 1 && gpwscb.get() == 0) {
      to_test();
      gpwstest.set(1);
      gpws_test_end.start(tick(), kGpwsTestTicks);
      event_sound(kGpwsTestSound);
    } else {
      to_test();
      click();
    }
  } else if (state.gpws_switch == kOvrd) {
    state.gpws_switch = kNorm;
    click();
  }
}

// Up: Norm to Ovrd, Test to Norm.
void grd_prox_upper() {
  if (state.guard_open == 0) return;
  if (state.gpws_switch == kNorm) {
    state.gpws_switch = kOvrd;
    click();
  } else if (state.gpws_switch == kTest) {
    state.gpws_switch = kNorm;
    click();
  }
}

// No click; the aural test only with power.
void wndshr_test() {
  state.wndshr_button = 1;
  wndshr_button_end.start(tick(), kButtonTicks);
  windshear.set(1);
  windshear_end.start(tick(), kWindshearTicks);
  if (panel.powered == 1) event_sound(kWindshearSound);
}

// ENG SYNC clicks even at its bounds.
void eng_sync_right() {
  step_up(state.eng_sync, kSyncN2);
  click();
}
void eng_sync_left() {
  step_down(state.eng_sync, kSyncN1);
  click();
}

// CADC and FD CMD step their named variables and click only on a change.
void selector_right(NamedVar& selector) {
  int32_t position = selector.get();
  if (!step_up(position, kSelectorTop)) return;
  selector.set(position);
  click();
}
void selector_left(NamedVar& selector) {
  int32_t position = selector.get();
  if (!step_down(position, 0)) return;
  selector.set(position);
  click();
}

void update() {
  const double t = sim(SimTickCount);
  state.cadc_copy = cadcswitch.get();
  state.fd_copy = fdswitch.get();
  panel.powered = powered_by(sim(SimBusVolts));
  panel.lights_on = panel_lights_on(sim(SimBusVolts), ohlights.get());

  if (gpws_test_end.fires_when_set(t)) gpwstest.set(0);
  // The spring-back returns the switch only from Test: a click may have moved it on since.
  if (test_spring_back.fires_when_set(t) && state.gpws_switch == kTest) state.gpws_switch = kNorm;
  flapovrdb.set(state.gpws_switch == kOvrd ? 1 : 0);
  // Read before the windshear end below, so gpwsfail drops one update after windshear.
  gpwsfail.set(windshear.get() == 1 || gpwscb.get() == 1 ? 1 : 0);
  if (wndshr_button_end.fires_when_set(t)) state.wndshr_button = 0;
  engsync.set(sim(SimGearHandle) > kGearDownAbove && state.eng_sync != kSyncOff ? 1 : 0);
  if (windshear_end.fires_when_set(t)) windshear.set(0);
}

// cadcswitch and fdswitch keep whatever the registry holds.
void power_up() {
  state = State{.eng_sync = kSyncOff};
  gpws_test_end.reset();
  test_spring_back.reset();
  windshear_end.reset();
  wndshr_button_end.reset();
}

}  // namespace gpwsswitch
