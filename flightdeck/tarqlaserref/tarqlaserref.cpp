// IRS panel logic: alignment on the clock's minute and second, the 30-second ALN cycle,
// attitude mode, the fault arming and latch, the present position load and the horn.
#include "tarqlaserref.h"

#include "simulator_catalogue.h"

namespace laserref {

using namespace gauge;

// Holds the panel's state and advances it once per update: copies of the shared variables first,
// then system 1, system 2, the attitude and fault latches, and last the horn and boxes. Clicks
// change selectors and variables between updates, and the lamp functions read the result when
// drawing. Since attmode and attmode2 are copied at the start, a change made later in an update
// reaches run_system only in the next one.
State state{};

NamedVar irs{pv::irs};
NamedVar test{pv::test};
NamedVar dim{pv::dim};
NamedVar ohlights{pv::ohlights};
NamedVar fmcload{pv::fmcload};
NamedVar fmcavail{pv::fmcavail};
NamedVar attmode{pv::attmode};
NamedVar attmode2{pv::attmode2};
NamedVar boxes{pv::boxes};

namespace {

// Counts the clock's minute, not sixty seconds: a start at 34:50 is due at 35:00.
constexpr double kAlignmentMinutes = 1;

bool at_align_or_nav(int32_t s) { return s == IrsAlign || s == IrsNav; }

// Alignment of one system: start, the ALN cycle, completion on exact equality, reset.
void run_system(System& s, int32_t attitude) {
  const double minute = sim(SimClockMinute), second = sim(SimClockSecond);
  s.on = sim(SimBusVolts) >= 0 && s.selector >= 1;
  // Requiring both deadlines idle keeps a running one from being restarted on each update.
  if (s.minute.idle() && s.on == 1 && s.aligned == 0 && attitude == 0 &&
      at_align_or_nav(s.selector) && s.second.idle())
    s.minute.start(kAlignmentMinutes, minute);
  // Must stay ahead of the completion test: alignment completed below then lasts until the next
  // update drops it here, which gives one dark ALIGN update per 30-second cycle.
  if (s.second.idle() && s.on == 1 && s.aligned == 1 && attitude == 0 && s.selector == IrsAlign) {
    s.aligned = 0;
    s.second.start(second, 30);
  }
  if (attitude == 0 && state.fault == 0 && (s.minute.due(minute) || s.second.due(second))) {
    s.aligned = 1;
    s.minute.reset();
    s.second.reset();
  }
  // Comes last so that OFF or attitude mode overrides a completion from the same update.
  if (s.on == 0 || attitude == 1 || s.selector == IrsOff) {
    s.minute.reset();
    s.second.reset();
    s.aligned = 0;
  }
}

bool ready_in_nav(const System& s, int32_t attitude) {
  return s.on == 1 && s.selector == IrsNav && s.aligned == 1 && fmcload.get() == 1 &&
         attitude == 0 && state.fault == 0;
}

}  // namespace

void knob_up(int n) {
  if (state.sys[n].selector <= 2) {
    ++state.sys[n].selector;
    click();
  }
}

void knob_down(int n) {
  if (state.sys[n].selector > 0) {
    --state.sys[n].selector;
    click();
  }
}

void load_present_position() {
  fmcload.set(1);
  for (System& s : state.sys) {
    // A leftover second deadline would keep a later turn to ALN from starting its cycle until it
    // came due.
    s.minute.reset();
    s.second.reset();
    s.aligned = 1;
    s.selector = IrsNav;
  }
  // If attitude mode stayed set, the next update would drop the alignment just granted.
  attmode.set(0);
  attmode2.set(0);
  state.fault = 0;
}

void update() {
  const double bus_volts = sim(SimBusVolts);
  panel.tick = trunc_i32(sim(SimTickCount));
  panel.dim = dim.get();
  state.fmcload = fmcload.get();
  state.attmode = attmode.get();
  state.attmode2 = attmode2.get();
  panel.test = bus_volts > 0 ? test.get() : 0;
  panel.lights_on = panel_lights_on(bus_volts, ohlights.get());

  System& s1 = state.sys[0];
  System& s2 = state.sys[1];
  run_system(s1, state.attmode);
  if (ready_in_nav(s1, state.attmode)) irs.set(1);
  run_system(s2, state.attmode2);
  state.nav_ready2 = ready_in_nav(s2, state.attmode2) ? 1 : 0;

  if (fmcavail.get() == 0) fmcavail.set(1);
  if (s1.selector == IrsAttitude) attmode.set(1);
  if (s2.selector == IrsAttitude) attmode2.set(1);
  const bool on_ground = sim(SimOnGround) == 1;
  // Knob 1 alone clears the shared fault latch; knob 2 at OFF ends only its own attitude mode.
  if (s1.selector == IrsOff && on_ground) {
    attmode.set(0);
    state.fault = 0;
  }
  if (s2.selector == IrsOff && on_ground) attmode2.set(0);

  if (irs.get() == 1) {
    if (s1.selector != IrsNav) irs.set(0);
    // irs is read again because the line above may have cleared it.
    if (irs.get() == 1) s1.aligned = 1;
  }
  if (state.nav_ready2 == 1) {
    if (s2.selector != IrsNav) state.nav_ready2 = 0;
    if (state.nav_ready2 == 1) s2.aligned = 1;
  }

  // The fault arming deadline is tested before it is brought back into 0..59.
  if (state.fault_arming == trunc_i32(sim(SimClockMinute))) {
    state.fault_armed = 1;
    state.fault_arming = TickDeadline::kIdle;
  }
  // Power-up at minute 59 stores 60: the first test fails, this makes it 0, and arming comes at
  // minute 0.
  if (state.fault_arming > 59) state.fault_arming -= 60;
  if (state.fault == 0 && sim(SimIrsFaultValue) > 2.0 && state.fault_armed == 1 &&
      irs.get() == 0 && on_ground)
    state.fault = 1;

  if (state.fmcload == 0) {
    irs.set(0);
    state.nav_ready2 = 0;
  }
  loop_sound(bus_volts == 0 && (s1.selector != IrsOff || s2.selector != IrsOff),
             "sound\\wovran\\irs.wav", "irshorn");
  boxes.set(at_align_or_nav(s1.selector) && at_align_or_nav(s2.selector) ? 1 : 0);
}

// Steady while aligning without a fault; blinking under a fault, or when aligned with no position
// loaded; dark once aligned with a position.
bool align_lamp(int n) {
  const System& s = state.sys[n];
  const int32_t attitude = n == 0 ? state.attmode : state.attmode2;
  const bool blink = blink_phase(panel.tick, n == 0 ? 18 : 16);
  return panel.test == 1 ||
         (s.on == 1 && attitude == 0 && at_align_or_nav(s.selector) &&
          ((s.aligned == 0 && state.fault == 0) ||
           (blink && (state.fault == 1 || (s.aligned == 1 && state.fmcload == 0)))));
}

bool on_dc_lamp(int n) {
  return panel.test == 1 || (sim(SimBusVolts) == 0 && state.sys[n].selector > 0);
}

void power_up() {
  // The knobs start at NAV, aligned, only if the last refresh saw bus voltage.
  const bool powered = sim(SimBusVolts) > 0;
  state = State{};
  for (System& s : state.sys) {
    s.selector = powered ? IrsNav : IrsOff;
    s.aligned = powered ? 1 : 0;
  }
  state.fault_arming = trunc_i32(sim(SimClockMinute) + 1);
}

}  // namespace laserref
