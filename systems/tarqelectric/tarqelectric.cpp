// Electrical power panel logic: the switches' clicks, and the update that runs the APU, feeds the
// AC and DC buses, the CSDs and the meter, and publishes the bus and warning variables. The
// update's steps run in a fixed order and several read what an earlier one wrote in the same
// update (or what the element callbacks left at the last frame), so the order is part of the
// behaviour.
#include "tarqelectric.h"

#include <algorithm>

#include "panel.h"
#include "simulator_catalogue.h"

namespace electric {

using namespace gauge;

Controls controls{};
Apu apu{};
Electrics electrics{};
BatteryCharge battery_charge{};
Bindings named{};

namespace {

constexpr const char* kApuStartSound = "sound\\wovran\\apustart.wav";
constexpr const char* kApuRunSound = "sound\\wovran\\apurun.wav";
constexpr const char* kApuShutSound = "sound\\wovran\\apushut.wav";

constexpr int32_t kSpringTicks = 32;      // START, RESET and APU GEN spring back after this
constexpr int32_t kCsdTestTicks = 14;     // the CSD test holds this long after the last repeat
constexpr int32_t kAgentTicks = 18;       // agent push pictures
constexpr int32_t kDisconnectTicks = 12;  // CSD disconnect pictures

// Timers. The tick timers idle at 0 except the disconnect pictures; the second timers at -5.
TickDeadline start_spring{Clock::Tick, 0};
TickDeadline gen_reset_spring[2] = {TickDeadline{Clock::Tick, 0}, TickDeadline{Clock::Tick, 0}};
TickDeadline apu_gen_reset{Clock::Tick, 0};
TickDeadline csd_test_end{Clock::Tick, 0};
TickDeadline agent_pictures{Clock::Tick, 0};
TickDeadline disconnect_pictures[2] = {TickDeadline{Clock::Tick}, TickDeadline{Clock::Tick}};
TickDeadline apu_shutdown{Clock::Second};
TickDeadline apu_ready{Clock::Second};

// The values refreshed at the last update, which the clicks also read.
double battery() {
  return sim(SimBatteryMaster);
}
double tick() {
  return sim(SimTickCount);
}
double clock_second() {
  return sim(SimClockSecond);
}
bool on_ground() {
  return sim(SimOnGround) == 1.0;
}
int32_t tick_integer_plus(int32_t n) {
  return saturating_add(panel.tick, n);
}

const NamedVar& genreset(Side side) {
  return side == kLeft ? named.lgenreset : named.rgenreset;
}
const NamedVar& csd_oil(Side side) {
  return side == kLeft ? named.lcsdoil : named.rcsdoil;
}
const NamedVar& simulated_csd_failure(Side side) {
  return side == kLeft ? named.simcsdl : named.simcsdr;
}
Side other(Side side) {
  return side == kLeft ? kRight : kLeft;
}

// ---- The update's steps, in the order update() runs them ------------------------------------

void take_copies() {
  Electrics& x = electrics;
  x.engine_gen[kLeft] = trunc_i32(sim(SimEngine1Generator));
  x.engine_gen[kRight] = trunc_i32(sim(SimEngine2Generator));
  panel.tick = trunc_i32(tick());
  x.battery_volts = trunc_i32(sim(SimBatteryVoltage));
  x.n2_left = static_cast<float>(sim(SimEngine1N2));
  x.n2_right = trunc_i32(sim(SimEngine2N2));
  x.emerpwr = named.emerpwr.get();
  panel.dim = named.dim.get();
  panel.test = named.test.get();
  panel.powered = powered_by(sim(SimBusVolts));
  panel.lights_on = panel_lights_on(sim(SimBusVolts), named.ohlights.get());
}

void start_spring_return() {
  if (start_spring.due(tick()) && controls.apu_master == kApuStart) {
    controls.apu_master = kApuRun;
    start_spring.reset();
  }
}

// What stops a start and lets A and B run down: no battery, a fire, or the run-on after OFF over.
bool apu_stopped() {
  return battery() == 0 || named.apufire.get() == 1 || controls.apu_fire == 1 ||
         (controls.apu_master == kApuOff && apu.shutdown_fired == 1);
}

void run_apu_start() {
  if (apu.starting == 1 && (named.apufire.get() == 1 || controls.apu_fire == 1)) apu.starting = 0;
  if (apu.starting == 1 && apu.speed < 104) apu.speed += 0.125f;
  if (apu.speed > 103 && controls.apu_master == kApuRun) {
    apu.running = 1;
    apu.starting = 0;
  }
  // Neither starting nor running, A and B decay by 0.5 % and 0.2 % per update.
  if ((apu.starting == 0 && apu.running == 0 && apu.speed > 1) || apu_stopped()) {
    apu.starting = 0;
    apu.speed -= 0.005f * apu.speed;
  }
  if (apu.starting == 1 && apu.temperature < 618) apu.temperature += 0.75f;
  if ((apu.starting == 0 && apu.running == 0 && apu.temperature > 1) || apu_stopped()) {
    apu.starting = 0;
    apu.temperature -= 0.002f * apu.temperature;
  }
  if (battery() == 0) apu.starting = 0;
}

void play_apu_sounds() {
  const bool start_sound = apu.starting == 1 && apu.running == 0;
  loop_sound(start_sound, kApuStartSound, "startloop");
  loop_sound(apu.running == 1, kApuRunSound, "runloop");
  // Once per shut-down: a start arms it, the APU at rest again plays it.
  if (start_sound) {
    apu.shut_sound_armed = 1;
  } else if (apu.running == 0 && apu.starting == 0 && apu.shut_sound_armed == 1) {
    apu.shut_sound_armed = 0;
    event_sound(kApuShutSound);
  }
}

// Once ready at RUN, B follows the load selector: 648 with one load, 682 with two, 618 with none.
void ramp_apu_load() {
  if (apu.running != 1 || apu.ready != 1 || controls.apu_master != kApuRun) return;
  float& b = apu.temperature;
  switch (controls.apu_load) {
    case 1:
      if (b < 648) b += 0.05f;
      if (b > 648) b -= 0.08f;
      break;
    case 2:
      if (b < 682) b += 0.06f;
      break;
    case 0:
      if (b > 618) b -= 0.05f;
      break;
    default:
      break;
  }
}

void begin_apu_start() {
  if (controls.apu_master == kApuStart && controls.apu_fire == 0 && named.apufire.get() == 0 &&
      apu.starting == 0 && battery() > 0 && apu.running == 0)
    apu.starting = 1;
}

void external_power() {
  electrics.ext_available =
      named.extpwr.get() == 1 && sim(SimGroundPermissive) > 16000 && on_ground() ? 1 : 0;
}

void apu_generator() {
  if (apu_gen_reset.fires_when_set(tick())) controls.apu_gen = 1;
  apu.gen_on_line = apu.running == 1 && controls.apu_gen == 1 && apu.trip_latch == 0 ? 1 : 0;
}

// The AC buses follow the simulator's engine generators (the panel's generator switches act only
// on the meter and the published flags), the APU generator through its bus switches, external
// power, and the other side through the AC tie. Airborne, the APU feeds the far bus over the tie.
int32_t ac_bus(Side side) {
  const Side far = other(side);
  const Electrics& x = electrics;
  const bool apu_on = apu.gen_on_line == 1;
  const bool tie = controls.ac_tie == 1;
  return x.engine_gen[side] == 1 || (apu_on && controls.apu_bus[side] == 1) ||
                 (x.ext_available == 1 && controls.ext_bus[side] == 1) ||
                 (x.engine_gen[far] == 1 && tie) ||
                 (apu_on && controls.apu_bus[far] == 1 && tie && sim(SimOnGround) == 0)
             ? 1
             : 0;
}

void ac_buses() {
  electrics.ac_bus[kLeft] = ac_bus(kLeft);
  electrics.ac_bus[kRight] = ac_bus(kRight);
  named.lbus.set(electrics.ac_bus[kLeft]);
  named.rbus.set(electrics.ac_bus[kRight]);
}

void spring_timers() {
  for (Side side : {kLeft, kRight})
    if (gen_reset_spring[side].fires_when_set(panel.tick)) controls.generator[side] = kGenOn;
  if (csd_test_end.fires_when_set(panel.tick)) controls.csd_test = 0;
}

// CSD oil pressure per side, 5 psi per update: it rises with the engine turning (left above
// N2 30 as a float, right above 30 truncated) and drains below N2 30 (right: 29 or less), when
// disconnected or on a simulated failure. The read-back value may have an outside writer.
void csd_oil_pressure(Side side, bool turning, bool stopped, int32_t limit, int32_t test_target) {
  const NamedVar& oil = csd_oil(side);
  const bool disconnected = electrics.csd_disconnected[side] == 1;
  if (turning && oil.get() <= limit && !disconnected && simulated_csd_failure(side).get() == 0) {
    oil.set(oil.get() + 5);
    electrics.csd_test_target[side] = test_target;
  }
  if (oil.get() != 0 && (stopped || disconnected || simulated_csd_failure(side).get() == 1)) {
    oil.set(saturating_add(oil.get(), -5));
    electrics.csd_test_target[side] = 500;
  }
}

// The CSD oil needles move per update: up to the test target while the test is held, else down
// 10 to the pressure and up 5 to it; never below 0.
void csd_needle(Side side) {
  int32_t& needle = electrics.csd_needle[side];
  const int32_t oil = csd_oil(side).get();
  if (controls.csd_test == 1) {
    if (needle < electrics.csd_test_target[side]) needle += 10;
  } else {
    if (needle > oil && needle > 0) needle -= 10;
    if (needle < oil) needle += 5;
  }
  needle = std::max(needle, 0);
}

void csd_oil() {
  const Electrics& x = electrics;
  csd_oil_pressure(kLeft, x.n2_left > 30, x.n2_left < 30, 649, 850);
  csd_oil_pressure(kRight, x.n2_right > 30, x.n2_right <= 29, 699, 900);
  csd_needle(kLeft);
  csd_needle(kRight);
}

void meter_values() {
  Electrics& x = electrics;
  x.apu_gen_volts = apu.gen_on_line == 1 ? 115 : 0;
  x.ext_volts = x.ext_available == 1 ? 125 : 0;
  for (Side side : {kLeft, kRight}) x.bus_volts[side] = x.ac_bus[side] == 1 ? 115 : 0;
}

// A generator carries half the load (13) while the far bus has its own source or the tie is open,
// all of it (26) while it feeds the far bus over the tie alone; otherwise its needle holds.
void generator_load(Side side) {
  const Side far = other(side);
  Electrics& x = electrics;
  if (x.engine_gen[side] != 1) {
    x.gen_load[side] = 0;
    return;
  }
  const bool apu_feeds_far = apu.gen_on_line == 1 && controls.apu_bus[far] == 1;
  const bool ext_feeds_far = x.ext_available == 1 && controls.ext_bus[far] == 1;
  if (x.engine_gen[far] == 1 || apu_feeds_far || ext_feeds_far || controls.ac_tie == 0) {
    x.gen_load[side] = 13;
  } else if (x.ac_bus[far] == 1 && x.engine_gen[far] == 0 && controls.ac_tie == 1 &&
             !apu_feeds_far && !ext_feeds_far) {
    x.gen_load[side] = 26;
  }
}

void load_values() {
  generator_load(kLeft);
  generator_load(kRight);
  electrics.apu_load = 13 * (electrics.apu_feed_lit[kLeft] + electrics.apu_feed_lit[kRight]);
}

void dc_buses() {
  Electrics& x = electrics;
  for (Side side : {kLeft, kRight}) {
    const bool fed = x.ac_bus[side] == 1 || (controls.dc_tie == 0 && x.ac_bus[other(side)] == 1);
    x.dc_value[side] = fed ? 20 : 0;
  }
  named.ldcbus.set(x.dc_value[kLeft] != 0 ? 1 : 0);
  named.rdcbus.set(x.dc_value[kRight] != 0 ? 1 : 0);
}

int32_t flag(bool value) {
  return value ? 1 : 0;
}

void publish_flags() {
  const Electrics& x = electrics;
  const int32_t l = x.ac_bus[kLeft], r = x.ac_bus[kRight];
  named.lgenb.set(flag(controls.generator[kLeft] == kGenOff));
  named.rgenb.set(flag(controls.generator[kRight] == kGenOff));
  named.apuair.set(flag(apu.running == 1 && controls.apu_load != 0 && on_ground() &&
                        apu.ready == 1 && controls.apu_master == kApuRun));
  named.apugenoff.set(
      flag(apu.running == 1 && x.apu_feed_lit[kLeft] == 0 && x.apu_feed_lit[kRight] == 0));
  named.dcbusoff.set(flag(x.dc_value[kLeft] == 0 || x.dc_value[kRight] == 0));
  named.bothacoff.set(flag(l == 0 && r == 0));
  named.lbusoff.set(flag(l == 0 && r == 1));
  named.rbusoff.set(flag(l == 1 && r == 0));
  const int32_t lcsd = named.lcsdoil.get(), rcsd = named.rcsdoil.get();
  named.bothcsdpress.set(flag(lcsd <= 199 && rcsd <= 199));
  named.lcsdpress.set(flag(lcsd <= 199 && rcsd >= 201));
  named.rcsdpress.set(flag(lcsd >= 201 && rcsd <= 199));
  named.apuoil.set(flag(apu.speed < 30 && controls.apu_master != kApuOff));
  const bool emergency = x.emerpwr == 1 && battery() > 0;
  named.emergac.set(flag(r == 1 || l == 1 || emergency));
  named.emergdc.set(flag(named.dcbusoff.get() == 0 || emergency));  // dcbusoff as just written
}

void agent_push_pictures() {
  if (agent_pictures.fires_when_set(panel.tick)) controls.agent[0] = controls.agent[1] = 0;
}

// 59 s after OFF the run-on ends; no battery or a fire stops the APU at once.
void apu_shutdown_timer() {
  if (apu_shutdown.due(clock_second()) && apu.shutdown_fired == 0) {
    apu.shutdown_fired = 1;
    apu_shutdown.reset();
  }
  if (apu.shutdown_fired == 1) {
    apu.running = 0;
  } else if (apu.running == 1 &&
             (battery() == 0 || controls.apu_fire == 1 || named.apufire.get() == 1)) {
    apu.running = 0;
  }
}

// Ready 59 s after it began running: the deadline starts one second behind the clock.
void apu_ready_timer() {
  if (apu.running == 0) {
    apu.ready = 0;
    apu_ready.reset();
  }
  if (apu.running == 1 && apu.ready == 0 && apu_ready.idle()) apu_ready.start(clock_second(), -1);
  if (apu.running == 1 && apu.ready == 0 && apu_ready.due(clock_second())) {
    apu.ready = 1;
    apu_ready.reset();
  }
}

void fire_trip() {
  if (controls.apu_fire == 1) apu.trip_latch = 1;
}

void generator_meter_flags() {
  for (Side side : {kLeft, kRight})
    electrics.meter_flag[side] =
        flag(controls.generator[side] != kGenReset && genreset(side).get() == 0 &&
             electrics.csd_disconnected[side] == 0 && csd_oil(side).get() >= 351);
}

void disconnect_picture_timers() {
  for (Side side : {kLeft, kRight})
    if (disconnect_pictures[side].fires(panel.tick)) controls.csd_disconnect[side] = 0;
}

// On the ground with external power permitted, both guards closed and both engines stopped, the
// CSDs reconnect.
void csd_reconnect() {
  Electrics& x = electrics;
  if (controls.csd_guard[kLeft] == 0 && controls.csd_guard[kRight] == 0 &&
      (x.csd_disconnected[kLeft] == 1 || x.csd_disconnected[kRight] == 1) &&
      sim(SimGroundPermissive) > 16000 && on_ground() && x.n2_left < 10 && x.n2_right <= 9)
    x.csd_disconnected[kLeft] = x.csd_disconnected[kRight] = 0;
}

}  // namespace

void update() {
  take_copies();
  start_spring_return();
  run_apu_start();
  play_apu_sounds();
  ramp_apu_load();
  begin_apu_start();
  external_power();
  apu_generator();
  ac_buses();
  spring_timers();
  csd_oil();
  meter_values();
  load_values();
  dc_buses();
  publish_flags();
  agent_push_pictures();
  apu_shutdown_timer();
  apu_ready_timer();
  fire_trip();
  battery_charge.update(clock_second(), electrics.emerpwr, electrics.ac_bus[kRight]);
  generator_meter_flags();
  disconnect_picture_timers();
  csd_reconnect();
}

// The first draw. SimBatteryMaster and SimOnGround read 0 when it comes before the first update.
// emerpwr keeps its outside value.
void power_up() {
  controls = Controls{};
  controls.battery_third = battery() > 0 ? 1 : 0;
  controls.apu_master = kApuOff;
  controls.apu_gen = 1;
  controls.generator[kLeft] = controls.generator[kRight] = kGenOff;
  controls.apu_bus[kLeft] = controls.apu_bus[kRight] = 1;
  controls.ac_tie = 1;
  controls.dc_tie = 1;
  controls.meter = kMeterBatteryCurrent;
  controls.spare = on_ground() ? 0 : 1;
  apu = Apu{};
  electrics = Electrics{};
  battery_charge = BatteryCharge{};
  for (TickDeadline* t :
       {&start_spring, &gen_reset_spring[kLeft], &gen_reset_spring[kRight], &apu_gen_reset,
        &csd_test_end, &agent_pictures, &disconnect_pictures[kLeft], &disconnect_pictures[kRight],
        &apu_shutdown, &apu_ready})
    t->reset();
}

// ---- Mouse actions --------------------------------------------------------------------------

void apu_load_upper() {
  if (step_down(controls.apu_load, 0)) click();
}

void apu_load_lower() {
  step_up(controls.apu_load, kApuLoadTop);
  click();  // in any case
}

// OFF starts the run-on: the APU stops when the clock second comes round 59 s later.
void apu_master_upper() {
  controls.apu_master = kApuOff;
  apu_shutdown.start(clock_second(), -1);
  start_spring.reset();
  apu.starting = 0;
  apu.shutdown_fired = 0;
  click();
}

// Every click downward also cancels a run-on.
void apu_master_lower() {
  if (controls.apu_master == kApuRun) {
    controls.apu_master = kApuStart;
    start_spring.start(tick(), kSpringTicks);
  } else if (controls.apu_master == kApuOff) {
    controls.apu_master = kApuRun;
  }
  apu.shutdown_fired = 0;
  apu_shutdown.reset();
  click();
}

void apu_fire_switch() {
  toggle(controls.apu_fire);
  if (controls.apu_fire == 1) apu.running = 0;
  click();
}

// The battery switch's lower position is a third position of the ON switch, only a picture.
void battery_lower() {
  if (battery() == 0) {
    send_key(KeyBatteryMasterToggle, 0);
    click();
  } else if (battery() > 0) {
    controls.battery_third = 1;
  }
}

void battery_upper() {
  if (battery() > 0 && controls.battery_third == 0) {
    send_key(KeyBatteryMasterToggle, 0);
    click();
  } else if (controls.battery_third == 1) {
    controls.battery_third = 0;
  }
}

void toggle_and_click(int32_t& position) {
  toggle(position);
  click();
}

void emer_pwr_switch() {
  named.emerpwr.set(named.emerpwr.get() == 0 ? 1 : 0);
  click();
}

void apu_gen_switch() {
  controls.apu_gen = 0;
  apu.trip_latch = 0;
  apu_gen_reset.start(tick(), kSpringTicks);
  click();
}

void generator_lower(Side side) {
  controls.generator[side] = kGenOff;
  gen_reset_spring[side].reset();
  click();
}

void generator_upper(Side side) {
  int32_t& position = controls.generator[side];
  if (position == kGenOn) {
    position = kGenReset;
    gen_reset_spring[side].start(tick(), kSpringTicks);
    genreset(side).set(0);
  } else if (position == kGenOff) {
    position = kGenOn;
    gen_reset_spring[side].reset();
  }
  click();
}

// Repeats while held, so the test ends 14 ticks after the last repeat. No click.
void csd_test_button() {
  controls.csd_test = 1;
  csd_test_end.set(tick_integer_plus(kCsdTestTicks));
}

void meter_right() {
  if (step_up(controls.meter, kMeterBatteryCurrent)) click();
}

void meter_left() {
  if (step_down(controls.meter, kMeterApuGen)) click();
}

// Both pushes share one picture deadline; they discharge only with the fire switch pulled.
void agent_push(int agent) {
  controls.agent[agent] = 1;
  agent_pictures.set(tick_integer_plus(kAgentTicks));
  if (controls.apu_fire == 1) (agent == 0 ? named.apuagent1 : named.apuagent2).set(1);
  click();
}

void csd_guard(Side side) {
  toggle_and_click(controls.csd_guard[side]);
}

// Repeats while held; only under an open guard. No click.
void csd_disconnect(Side side) {
  if (controls.csd_guard[side] != 1) return;
  controls.csd_disconnect[side] = 1;
  electrics.csd_disconnected[side] = 1;
  disconnect_pictures[side].set(tick_integer_plus(kDisconnectTicks));
}

// ---- Element ramps --------------------------------------------------------------------------

namespace {
constexpr double kAcMeterFloor = 25;  // the AC needles never show below their first point
}

// The two AC needles step 10 a call toward what the selector shows; at the battery positions the
// first runs down 25 a call and the second 10.
double ac_meter_step(double value, int needle) {
  const Electrics& x = electrics;
  switch (controls.meter) {
    case kMeterApuGen:
      value = slew(value, static_cast<double>(x.apu_gen_volts), 10.0);
      break;
    case kMeterExternal:
      value = slew(value, static_cast<double>(x.ext_volts), 10.0);
      break;
    case kMeterLeftGen:
    case kMeterRightGen: {
      const Side side = controls.meter == kMeterLeftGen ? kLeft : kRight;
      value = slew(value, x.meter_flag[side] == 1 ? 125.0 : kAcMeterFloor, 10.0);
      break;
    }
    case kMeterBatteryVolts:
    case kMeterBatteryCurrent:
    default:
      value -= needle == 0 ? 25 : 10;
      break;
  }
  return std::max(value, kAcMeterFloor);
}

namespace {

// At a generator position the DC needle climbs to 28 while the bus has its 115 V and falls back
// toward the bus volts (0) otherwise.
double dc_meter_generator(double value, int32_t bus_volts) {
  if (bus_volts == 115) {
    if (value < 28) value += 1;
  } else if (value > bus_volts) {
    value -= 1;
  }
  return value;
}

}  // namespace

double dc_meter_step(double value) {
  switch (controls.meter) {
    case kMeterApuGen:
    case kMeterExternal:
      return value > 0 ? value - 1 : value;
    case kMeterLeftGen:
      return dc_meter_generator(value, electrics.bus_volts[kLeft]);
    case kMeterRightGen:
      return dc_meter_generator(value, electrics.bus_volts[kRight]);
    case kMeterBatteryVolts:
      return slew(value, static_cast<double>(electrics.battery_volts), 1.0);
    case kMeterBatteryCurrent:
    default:
      return battery_current_step(value);
  }
}

// Battery current, one rule after the other in one call: discharging toward 10 (20 while the APU
// starts) with both AC buses dead, back toward 0 otherwise, -20 while charging, and up to 10 on
// EMER PWR.
double battery_current_step(double v) {
  const bool starting = apu.starting == 1;
  const bool charging = battery_charge.charging == 1;
  const bool emerpwr = electrics.emerpwr == 1;
  const bool both_dead = electrics.ac_bus[kLeft] == 0 && electrics.ac_bus[kRight] == 0;
  if (battery() > 0 && both_dead) {
    if (!starting && !charging && v < 10) v += 1;
    if (starting && v < 20) v += 1;
    if (!starting && !emerpwr && v > 10) v -= 1;
  } else {
    if (!charging && v < 0) v += 1;
    if (!emerpwr && v > 0) v -= 1;
  }
  if (charging && v > -20) v -= 1;
  if (emerpwr && v < 10) v += 1;
  return v;
}

}  // namespace electric
