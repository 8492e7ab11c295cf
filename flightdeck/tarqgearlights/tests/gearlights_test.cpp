// Both builds of the gear lights through the stand-in: a gear movement with the door-transit
// timer, the click on the lights, the power thresholds, the hydraulic loss on the ground, the
// door timer at a pressure of exactly 5, and the lamp test.
#include <set>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kA = "tarqgearlights";
constexpr const char* kB = "tarqgearlightsb";
constexpr int32_t kLeft = 333, kRight = 334, kNose = 332, kHandle = 331, kOnGround = 60,
                  kBusVolts = 753;
constexpr uint32_t kGearToggle = 0x10022;
constexpr double kUp = 0, kDown = 16383;

// The lights of each build by chain index.
struct Lights {
  size_t green_left, green_right, green_nose, door, red_left, red_right, red_nose;
};
constexpr Lights kLightsA{1, 2, 3, 4, 5, 6, 7};
constexpr Lights kLightsB{5, 6, 7, 1, 2, 3, 4};
constexpr size_t kTestRightB = 8, kTestNoseB = 9, kTestLeftB = 10;

class GearLights : public ModuleTest {
 protected:
  void SetUp() override { power_on(); }
  // Gear down and locked on the ground, hydraulic pressure up.
  void power_on() {
    start({kA, kB});
    set_token(kBusVolts, 28);
    set_token(kOnGround, 1);
    set_legs(kDown, kDown, kDown);
    set_token(kHandle, kDown);
    set_var("rhydpress", 30);
    step(2);
  }
  void set_legs(double left, double right, double nose) {
    set_token(kLeft, left);
    set_token(kRight, right);
    set_token(kNose, nose);
  }
  std::set<size_t> shown_lights(const char* m) {
    std::set<size_t> out;
    for (size_t i = 1; i < module(m).elements.size(); ++i)
      if (shown(m, i)) out.insert(i);
    return out;
  }
  bool door_open() {
    const bool a = shown(kA, kLightsA.door), b = shown(kB, kLightsB.door);
    EXPECT_EQ(a, b) << "both builds follow the same door logic";
    return a;
  }
  int32_t tick() { return static_cast<int32_t>(sim.token(1)); }
};

TEST_F(GearLights, GearUpThenDownWithTheDoorTimerOnTheLeftGear) {
  EXPECT_EQ(shown_lights(kA), (std::set<size_t>{1, 2, 3})) << "three greens";
  EXPECT_EQ(shown_lights(kB), (std::set<size_t>{5, 6, 7}));
  struct Phase {
    double handle, left, right, nose;
    int updates;
    std::set<size_t> shown_a;  // tarqgearlights
    bool door;
    const char* why;
  } phases[] = {
      {kUp, kDown, kDown, kDown, 1, {1, 2, 3, 4, 5, 6, 7}, true, "handle up: reds and door"},
      {kUp, 9000, kDown, 12000, 1, {2, 4, 5, 6, 7}, true, "in transit"},
      {kUp, kUp, 3000, kUp, 1, {4, 6}, true, "left and nose up: right still moving"},
      {kUp, kUp, kUp, kUp, 35, {4}, true, "all up: the door stays 36 ticks"},
      {kUp, kUp, kUp, kUp, 1, {}, false, "36 ticks after the left gear agreed"},
      {kDown, kUp, kUp, kUp, 1, {4, 5, 6, 7}, true, "handle down"},
      {kDown, 16001, 15000, 16001, 1, {1, 3, 4, 5, 6, 7}, true, "greens above 16000"},
      {kDown, kDown, kDown, kDown, 36, {1, 2, 3, 4}, true, "down and locked: door 36 ticks"},
      {kDown, kDown, kDown, kDown, 1, {1, 2, 3}, false, "door shut"},
  };
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.why);
    set_token(kHandle, p.handle);
    set_legs(p.left, p.right, p.nose);
    step(p.updates);
    EXPECT_EQ(shown_lights(kA), p.shown_a);
    EXPECT_EQ(door_open(), p.door);
  }
}

TEST_F(GearLights, ClickSendsTheGearToggleOnlyAbove5AsUnsigned) {
  struct Row {
    int32_t rhydpress;
    int keys;
    const char* why;
  } rows[] = {
      {6, 1, "pressure above 5"},
      {5, 0, "exactly 5: nothing"},
      {0, 0, "no pressure"},
      {-1, 1, "a negative value compares as unsigned: above 5"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("rhydpress", r.rhydpress);  // read at the click, not at the update
    const int before = keys(kGearToggle);
    click(kA, 0);
    click(kB, 0);
    EXPECT_EQ(keys(kGearToggle) - before, 2 * r.keys);
  }
  for (const KeyEventRecord& k : sim.key_events()) EXPECT_EQ(k.value, 0);
  EXPECT_EQ(plays(kA, "sound\\wovran\\click.wav") + plays(kB, "sound\\wovran\\click.wav"), 0);
}

TEST_F(GearLights, PowerThresholds) {
  struct Row {
    double volts;
    bool a, b;
  } rows[] = {{0, false, false}, {5, false, true}, {10, false, true}, {10.5, true, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.volts);
    set_token(kBusVolts, r.volts);
    step();
    EXPECT_EQ(!shown_lights(kA).empty(), r.a);
    EXPECT_EQ(!shown_lights(kB).empty(), r.b);
  }
}

TEST_F(GearLights, HydraulicLossOnTheGround) {
  struct Row {
    std::vector<std::pair<int, int32_t>> pressure;  // (updates, rhydpress)
    int32_t on_ground_after;                        // SimOnGround for the last updates
    bool door;
    const char* why;
  } rows[] = {
      {{{1200, 0}}, 1, false, "1200 ticks after the first update without pressure: not yet"},
      {{{1201, 0}}, 1, true, "the update 1200 ticks after it: GEAR DOOR OPEN"},
      {{{1201, 1}}, 1, true, "at 1 too"},
      {{{1201, 2}}, 1, false, "2 is pressure enough"},
      {{{100, 0}, {1101, 5}}, 1, true, "pressure back to 5 does not cancel the timer"},
      {{{100, 0}, {1101, 11}}, 1, false, "at 11 the flag clears as it is set"},
      {{{1201, 0}, {1, 10}}, 1, true, "10 does not clear it"},
      {{{1201, 0}, {1, 11}}, 1, false, "above 10 clears it"},
      {{{1201, 0}, {1, 0}}, 0, false, "leaving the ground clears it"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power_on();
    set_var("rhydpress", 0);
    for (size_t i = 0; i < r.pressure.size(); ++i) {
      set_var("rhydpress", r.pressure[i].second);
      if (i + 1 == r.pressure.size()) set_token(kOnGround, r.on_ground_after);
      step(r.pressure[i].first);
    }
    EXPECT_EQ(door_open(), r.door);
  }
}

// A door timer that comes due at a pressure of exactly 5 goes idle, so it starts again once
// the pressure is back above 5, and the light goes out 36 ticks later.
TEST_F(GearLights, DoorTimerDueAtAPressureOf5StartsAgainWhenPressureReturns) {
  set_token(kHandle, kUp);
  step();  // in transit
  set_legs(kUp, kUp, kUp);
  step();  // the left gear agrees: the timer starts
  const int32_t due = tick() + 36;
  set_var("rhydpress", 5);
  while (tick() < due + 50) step();
  EXPECT_TRUE(door_open()) << "due at 5: the flag stays";
  set_var("rhydpress", 6);
  step(36);
  EXPECT_TRUE(door_open());
  step();
  EXPECT_FALSE(door_open()) << "36 ticks after the first update with the pressure back";

  // At 4 or less a pending timer is cancelled; it restarts the same way.
  set_token(kHandle, kDown);
  step();
  set_legs(kDown, kDown, kDown);
  step();
  set_var("rhydpress", 4);
  step(60);
  EXPECT_TRUE(door_open());
  set_var("rhydpress", 6);
  step(36);
  EXPECT_TRUE(door_open());
  step();
  EXPECT_FALSE(door_open());
}

TEST_F(GearLights, LampTest) {
  set_var("test", 1);
  step();
  EXPECT_EQ(shown_lights(kA), (std::set<size_t>{1, 2, 3, 4, 5, 6, 7})) << "all seven";
  EXPECT_EQ(shown_lights(kB), (std::set<size_t>{1, 5, 6, 7, kTestRightB, kTestNoseB, kTestLeftB}))
      << "greens, test pictures and door; reds only for a disagreement";
  set_token(kNose, 8000);
  step();
  EXPECT_TRUE(shown(kB, kLightsB.red_nose));
  EXPECT_FALSE(shown(kB, kLightsB.red_left));
  set_var("dim", 1);
  set_token(kBusVolts, 11);
  step();
  for (const char* m : {kA, kB}) {
    for (size_t i = 1; i < module(m).elements.size(); ++i) {
      EXPECT_EQ(value(m, i), 1) << m << " " << i;
      EXPECT_TRUE(lit(m, i));
    }
  }
}

// The AUX pump of the lower hydraulic panel builds the right pressure one step per update: the
// gear handle works from the first update that leaves rhydpress above 5.
TEST_F(GearLights, GearHandleWorksOncePressureFromTheAuxPumpPassesFive) {
  constexpr size_t kAuxPumpOn = 7;  // tarqhydlow
  sim.reset();
  start({"tarqhydlow", kA});
  set_token(kBusVolts, 28);
  set_var("lbus", 1);
  set_var("rbus", 1);
  step();
  click("tarqhydlow", kAuxPumpOn);
  int32_t first_key_at_pressure = -1;
  for (int i = 0; i < 20 && first_key_at_pressure < 0; ++i) {
    step();
    click(kA, 0);
    if (keys(kGearToggle) > 0) first_key_at_pressure = var("rhydpress");
  }
  EXPECT_EQ(first_key_at_pressure, 6);
  EXPECT_EQ(keys(kGearToggle), 1);
}

}  // namespace
}  // namespace host
