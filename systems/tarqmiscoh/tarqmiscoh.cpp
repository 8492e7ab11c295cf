// Miscellaneous overhead switch logic: the published outputs in their fixed order, the
// spring-back timers, and the switches' clicks and test sounds. The clicks test the lamp
// power of the last update and start their timers from its tick.
#include "tarqmiscoh.h"

#include "simulator_catalogue.h"

namespace miscoh {

using namespace gauge;

Switches switches;
TickDeadline test_circuit_end{Clock::Tick, -1};
TickDeadline stall_test_end{Clock::Tick, 0};
TickDeadline max_speed_test_end{Clock::Tick, 0};
TickDeadline attendant_end{Clock::Tick, 0};

NamedVar askidtest{pv::askidtest}, askidoff{pv::askidoff}, stalltest{pv::stalltest},
    machtrim{pv::machtrim}, yawdamp{pv::yawdamp}, speedcb{pv::speedcb}, ohlights{pv::ohlights},
    dim{pv::dim}, test{pv::test};

namespace {

constexpr const char* kStallSound = "sound\\wovran\\stall.wav";
constexpr const char* kOverspeedSound = "sound\\wovran\\overspeed.wav";
constexpr const char* kChime = "sound\\wovran\\dingdong.wav";
constexpr int32_t kTestTicks = 90;       // STALL TEST and MAX SPD WARN TEST spring back
constexpr int32_t kHoldTicks = 18;       // TEST CKT after its last repeat; the CALL light
constexpr double kGearDown = 16000;      // SimGearLeftPosition above it: left gear down
constexpr double kAntiSkidArmedN2 = 20;  // power-up: ANTI-SKID ARM from this N2 (percent)

Switches& s = switches;

double tick() {
  return sim(SimTickCount);
}
bool lamp_power() {
  return panel.powered == 1;
}

}  // namespace

void power_up() {
  s = Switches{};
  s.anti_skid = sim(SimEngine2N2) >= kAntiSkidArmedN2 ? 1 : 0;
  test_circuit_end.reset();
  stall_test_end.reset();
  max_speed_test_end.reset();
  attendant_end.reset();
}

void update() {
  const double now = tick();
  // 1, 2.
  s.yawdamp = yawdamp.get();
  panel.test = test.get();
  panel.dim = dim.get();
  const double volts = sim(SimBusVolts);
  panel.powered = powered_by(volts);
  panel.lights_on = panel_lights_on(volts, ohlights.get());
  const bool testing_armed = s.anti_skid == 1 && s.test_circuit == 1;
  // 3, 4. Published before the timers below end, so each is still 1 on the update where its
  // switch returns.
  askidtest.set(testing_armed ? 1 : 0);
  stalltest.set(s.stall_test != 0 ? 1 : 0);
  // 5. The test switches spring back to OFF.
  if (stall_test_end.fires_when_set(now)) s.stall_test = 0;
  if (max_speed_test_end.fires_when_set(now)) s.max_speed_test = 0;
  // 6, 7.
  machtrim.set(s.mach_trim);
  const bool gear_down = sim(SimGearLeftPosition) > kGearDown;
  askidoff.set(gear_down && (s.anti_skid == 0 || testing_armed) ? 1 : 0);
  // 8, 9.
  attendant_end.fires_when_set(now);
  if (test_circuit_end.fires(now)) s.test_circuit = 0;
}

// ---- Switches -------------------------------------------------------------------------------

// The chime needs bus power; the button light shows either way. No click.
void attendant_call() {
  attendant_end.start(tick(), kHoldTicks);
  if (lamp_power()) event_sound(kChime);
}

void pa() {
  toggle(s.pa);
}  // silent

void logo_light() {
  send_key(KeyLogoLightToggle, 0);
  click();
}

void mach_trim() {
  toggle(s.mach_trim);
  click();
}

void anti_skid() {
  toggle(s.anti_skid);
  click();
}

// Every press and repeat re-arms the 18 ticks.
void test_circuit() {
  s.test_circuit = 1;
  test_circuit_end.start(tick(), kHoldTicks);
  click();
}

// Ignored while a test runs; with lamp power the stall warning sounds, without it a click.
void stall_test(int32_t system) {
  if (s.stall_test != 0) return;
  s.stall_test = system;
  stall_test_end.start(tick(), kTestTicks);
  if (lamp_power()) {
    event_sound(kStallSound);
  } else {
    click();
  }
}

// As the stall test; the overspeed warning sounds only with its breaker in (speedcb 0). With
// the breaker pulled (1) it clicks, and with lamp power and any other breaker value nothing
// happens.
void max_speed_test(int32_t system) {
  if (s.max_speed_test != 0) return;
  const int32_t breaker = speedcb.get();
  const bool sounds = lamp_power() && breaker == 0;
  const bool clicks = (lamp_power() && breaker == 1) || !lamp_power();
  if (!sounds && !clicks) return;
  s.max_speed_test = system;
  max_speed_test_end.start(tick(), kTestTicks);
  if (sounds) {
    event_sound(kOverspeedSound);
  } else {
    click();
  }
}

void yaw_damper_down() {
  const int32_t v = yawdamp.get();
  if (v <= 1) yawdamp.set(v + 1);
  click();
}

void yaw_damper_up() {
  const int32_t v = yawdamp.get();
  if (v != 0) yawdamp.set(v - 1);
  click();
}

}  // namespace miscoh
