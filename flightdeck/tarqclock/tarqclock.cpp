// Digital clock logic: the chronograph, then the elapsed-time steps, the spring-back last, once
// per update; the CHR button and the elapsed-time switch.
#include "tarqclock.h"

#include "simulator_catalogue.h"

namespace digitalclock {

using namespace gauge;

clocks::Chronograph chrono;
ElapsedTime elapsed;
int32_t emergac_copy = 0;

NamedVar leftlights{pv::leftlights};
NamedVar emergac{pv::emergac};

namespace {

double now_s() {
  return sim(SimTimeSeconds);
}

// Counting starts on RUN, holds on HLD and continues from the held value on RUN again: while
// held the base moves with the time, so a later run counts on from where it stopped.
void run_elapsed_time() {
  ElapsedTime& e = elapsed;
  const double t = now_s();
  if (e.count == ElapsedTime::Stopped && e.switch_position == ElapsedTime::Run) {
    e.base_s = trunc_i32(t);
    e.count = ElapsedTime::Running;
  }
  if (e.count == ElapsedTime::Running && e.switch_position == ElapsedTime::Hold) {
    e.hold_start_s = trunc_i32(t);
    e.count = ElapsedTime::Held;
  }
  if (e.count == ElapsedTime::Held && e.switch_position == ElapsedTime::Run)
    e.count = ElapsedTime::Running;
  if (e.count == ElapsedTime::Running) {
    e.previous_base_s = e.base_s;
    e.seconds = clocks::seconds_since(t, e.base_s);
  }
  e.hours = e.seconds / 3600;
  e.minutes = e.seconds / 60 % 60;
  if (e.count == ElapsedTime::Held) e.base_s = trunc_i32(t - e.hold_start_s + e.previous_base_s);
}

}  // namespace

void update() {
  emergac_copy = emergac.get();
  panel.lights_on = panel_lights_on(sim(SimBusVolts), leftlights.get());
  chrono.update(now_s());
  run_elapsed_time();
  if (elapsed.spring_back.fires_when_set(sim(SimTickCount)))
    elapsed.switch_position = ElapsedTime::Hold;
}

void power_up() {
  chrono = clocks::Chronograph{};
  elapsed = ElapsedTime{};
  emergac_copy = 0;
  emergac.set(0);
  leftlights.set(0);
}

void chr_press() {
  chrono.press(now_s());
  click();
}

// The switch clicks only when it moves. HLD or RUN also cancels a pending spring-back, so a
// RUN chosen right after RESET is not forced back to HLD.
void switch_hold() {
  if (elapsed.switch_position == ElapsedTime::Hold) return;
  elapsed.switch_position = ElapsedTime::Hold;
  elapsed.spring_back.reset();
  click();
}

void switch_run() {
  if (elapsed.switch_position == ElapsedTime::Run) return;
  elapsed.switch_position = ElapsedTime::Run;
  elapsed.spring_back.reset();
  click();
}

void switch_reset() {
  ElapsedTime& e = elapsed;
  if (e.switch_position == ElapsedTime::Reset) return;
  e.spring_back.set(trunc_i32(sim(SimTickCount) + kSpringBackTicks));
  e.switch_position = ElapsedTime::Reset;
  e.count = ElapsedTime::Stopped;
  e.base_s = e.seconds = e.hours = e.minutes = 0;
  click();
}

}  // namespace digitalclock
