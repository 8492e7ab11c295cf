// The miscellaneous overhead switches through the stand-in: the spring-back timing of the
// test switches, their sounds over lamp power and the overspeed breaker, the antiskid outputs
// and TEST CKT, the attendant chime, PA, LOGO LT, YAW DAMP, MACH TRIM, power-up and lamps.
#include <string>
#include <vector>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqmiscoh";
constexpr const char* kClick = "sound\\wovran\\click.wav";
// These paths repeat the literals in tarqmiscoh.cpp. Sounds are counted by file, so a path changed
// on one side only makes the expected counts fail.
constexpr const char* kStall = "sound\\wovran\\stall.wav";
constexpr const char* kOverspeed = "sound\\wovran\\overspeed.wav";
constexpr const char* kChime = "sound\\wovran\\dingdong.wav";

// Each value is the index of a row in kElements, so a row inserted or moved there must be matched
// here or every later check reads the wrong icon.
enum Element : size_t {
  kBackground,
  kLighting,
  kAttendantReset,
  kPaLight,
  kLogoLight,
  kMachTrim,
  kAntiSkid,
  kTestCircuit,
  kStallTest,
  kMaxSpeedTest,
  kYawDamp,
  kAttendantCall,
};
// Indices into kMouse, in its row order. Each spring-loaded switch and YAW DAMP takes two entries,
// with the lower half first.
enum Rect : size_t {
  kCallRect,
  kPaRect,
  kLogoRect,
  kMachTrimRect,
  kAntiSkidRect,
  kTestCircuitRect,
  kStallLower,
  kStallUpper,
  kMaxSpeedLower,
  kMaxSpeedUpper,
  kYawLower,
  kYawUpper,
};

class OverheadSwitches : public ModuleTest {
 protected:
  // Both tokens are set before the start because power_up() reads N2 to place ANTI-SKID, and a
  // later change does not move the switch. The default of 0 leaves it OFF. The step then runs an
  // update, which is where the lamp power is worked out from the bus volts.
  void power(double n2 = 0, double volts = 28) {
    set_token(753, volts);
    set_token(644, n2);
    start({kPanel});
    step();
  }
  int sounds(const char* file) { return plays(kPanel, file); }
};

TEST_F(OverheadSwitches, TestSwitchesSpringBackAfterNinetyTicks) {
  // clang-format off
  struct Row {
    size_t rect;
    size_t element;
    int32_t position;
    bool publishes_stalltest;
    const char* why;
  } rows[] = {
      {kStallLower, kStallTest, 1, true, "STALL TEST lower half: SYS 1"},
      {kStallUpper, kStallTest, 2, true, "upper half: SYS 2"},
      {kMaxSpeedLower, kMaxSpeedTest, 1, false, "MAX SPD WARN TEST lower half: SYS 1"},
      {kMaxSpeedUpper, kMaxSpeedTest, 2, false, "upper half: SYS 2"},
  };
  // clang-format on
  power();
  // The rows share one power-up. Each runs 120 updates, longer than the 90 ticks, so the switch is
  // at OFF again before the next row clicks it.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    click(kPanel, r.rect);
    int stalltest_updates = 0, position_updates = 0;
    for (int i = 0; i < 120; ++i) {
      // Clicking the other half of STALL TEST shows that a running test keeps its system. If this
      // click restarted the timer, the switch would return near update 120 instead of 90.
      if (i == 30) click(kPanel, r.rect == kStallLower ? kStallUpper : r.rect);  // ignored
      step();
      stalltest_updates += var("stalltest");
      position_updates += value(kPanel, r.element) == r.position;
    }
    // update() publishes stalltest before it ends the timer: on update 90 the variable is still
    // set to 1 and the position then drops to 0. That gives 90 updates for the variable and 89 for
    // the icon.
    EXPECT_EQ(stalltest_updates, r.publishes_stalltest ? 90 : 0)
        << "1 through the update on which the switch returns";
    EXPECT_EQ(position_updates, 89) << "the switch is back at OFF on its 90th update";
    EXPECT_EQ(value(kPanel, r.element), 0);
  }
}

TEST_F(OverheadSwitches, TestSoundsOverLampPowerAndTheOverspeedBreaker) {
  // clang-format off
  struct Row {
    double volts;
    bool update_after_power;  // false: the click sees the lamp power of the update before
    size_t rect;
    int32_t speedcb;
    const char* sound;  // nullptr: nothing at all
    bool runs;
    const char* why;
  } rows[] = {
      {28, true, kStallLower, 0, kStall, true, "stall warning with lamp power"},
      {0, true, kStallLower, 0, kClick, true, "a click without"},
      {28, false, kStallUpper, 0, kClick, true, "power back, but not yet seen by an update"},
      {28, true, kMaxSpeedLower, 0, kOverspeed, true, "overspeed warning, breaker in"},
      {28, true, kMaxSpeedUpper, 1, kClick, true, "breaker pulled: a click"},
      {28, true, kMaxSpeedLower, 2, nullptr, false, "any other breaker value: nothing"},
      {28, true, kMaxSpeedLower, -1, nullptr, false, ""},
      {0, true, kMaxSpeedLower, 2, kClick, true, "without lamp power the breaker is not looked at"},
      {0, true, kMaxSpeedUpper, 0, kClick, true, ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    // For the row without an update after power, the panel starts at 0 V. The 28 V set next stays
    // unseen by panel.powered, which only update() refreshes, so the click still takes the
    // unpowered path.
    power(0, r.update_after_power ? r.volts : 0);
    set_token(753, r.volts);
    set_var("speedcb", r.speedcb);
    if (r.update_after_power) step();
    click(kPanel, r.rect);
    // All three files are checked, so an extra sound fails as well as an absent one. The nullptr
    // test comes first because a std::string must not be built from a null pointer.
    for (const char* file : {kClick, kStall, kOverspeed})
      EXPECT_EQ(sounds(file), r.sound != nullptr && file == std::string(r.sound) ? 1 : 0) << file;
    step();
    const size_t element =
        r.rect == kStallLower || r.rect == kStallUpper ? kStallTest : kMaxSpeedTest;
    // With lamp power and a breaker value other than 0 or 1, max_speed_test() returns before it
    // sets the position or starts the timer, so the icon stays at OFF.
    EXPECT_EQ(value(kPanel, element) != 0, r.runs);
    if (element == kStallTest) {
      EXPECT_EQ(var("stalltest"), 1) << "published with or without power";
    }
  }
}

TEST_F(OverheadSwitches, AntiSkidOutputs) {
  power(25);  // N2 of 25: ANTI-SKID powers up armed
  // clang-format off
  struct Row {
    bool arm, test_circuit;
    double gear_left;
    int32_t askidtest, askidoff;
    const char* why;
  } rows[] = {
      {true, false, 16383, 0, 0, "armed, gear down"},
      {true, true, 16383, 1, 1, "TEST CKT held: both outputs"},
      {true, true, 0, 1, 0, "the test output even with the gear up"},
      {false, false, 16383, 0, 1, "OFF with the gear down"},
      {false, true, 16383, 0, 1, "OFF, TEST CKT makes no test"},
      {false, false, 16000, 0, 0, "16000 is not down"},
      {false, false, 16001, 0, 1, ""},
  };
  // clang-format on
  bool armed = true;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // The click toggles the switch, so it is sent only when the wanted position differs from the
    // tracked one. Clicking on every row would undo the OFF that the fourth row sets and the later
    // rows rely on.
    if (armed != r.arm) {
      click(kPanel, kAntiSkidRect);
      armed = r.arm;
    }
    set_token(333, r.gear_left);
    if (r.test_circuit) click(kPanel, kTestCircuitRect);
    step();
    EXPECT_EQ(var("askidtest"), r.askidtest);
    EXPECT_EQ(var("askidoff"), r.askidoff);
    EXPECT_EQ(value(kPanel, kAntiSkid), r.arm ? 1 : 0);
    // The hold is 18 ticks from the click, so 21 updates in all are enough to end it before the
    // next row.
    step(20);  // TEST CKT drops
  }
}

TEST_F(OverheadSwitches, TestCircuitHoldsEighteenTicksAfterItsLastRepeat) {
  power(25);
  const double t0 = sim.token(1);
  click(kPanel, kTestCircuitRect);
  std::vector<double> on_ticks;
  for (int i = 0; i < 60; ++i) {
    // The first press alone would end at t0 + 18. The repeat starts a new 18 ticks from t0 + 10,
    // which moves the end to t0 + 28.
    if (i == 10) repeat(kPanel, kTestCircuitRect);  // the last update saw t0 + 10
    step();
    if (var("askidtest") == 1) on_ticks.push_back(sim.token(1) - t0);
  }
  ASSERT_FALSE(on_ticks.empty());
  EXPECT_EQ(on_ticks.front(), 1);
  EXPECT_EQ(on_ticks.back(), 28) << "re-armed from the repeat; 1 on the update where it ends";
  // Together with the first and last ticks, the count proves there was no gap: 1 to 28 is 28
  // updates in a row.
  EXPECT_EQ(on_ticks.size(), 28u);
  EXPECT_EQ(plays(kPanel, kClick), 2) << "the press and the repeat each click";
}

TEST_F(OverheadSwitches, AntiSkidPowerUpPosition) {
  struct Row {
    double n2;
    double picture;
    const char* why;
  } rows[] = {{20, 1, "ARM from 20 percent"},
              {19.99, 0, ""},
              {15, 0, "an engine turning at 15 is not enough"}};
  // The position is chosen once in power_up(), so each N2 value needs its own start.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power(r.n2);
    EXPECT_EQ(value(kPanel, kAntiSkid), r.picture);
  }
}

TEST_F(OverheadSwitches, AttendantCallPaAndLogoLight) {
  struct Row {
    double volts;
    int chimes;
  } rows[] = {{28, 1}, {0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.volts);
    Simulator::Scoped scoped(sim);
    power(0, r.volts);
    step();  // the first draw clears the lamp power flag; an update sets it
    click(kPanel, kCallRect);
    EXPECT_EQ(sounds(kChime), r.chimes) << "the chime needs bus power";
    EXPECT_EQ(sounds(kClick), 0) << "and never clicks";
    // The light is on while attendant_end runs. The click starts it at the last update's tick, so
    // updates 1 to 17 show it and the 18th ends it, with or without bus power.
    for (int i = 1; i < 18; ++i) {
      step();
      EXPECT_EQ(value(kPanel, kAttendantCall), 1) << "the button light, tick " << i;
    }
    step();
    EXPECT_EQ(value(kPanel, kAttendantCall), 0);
  }

  power();
  click(kPanel, kPaRect);
  step();
  EXPECT_TRUE(shown(kPanel, kPaLight));
  click(kPanel, kPaRect);
  step();
  EXPECT_FALSE(shown(kPanel, kPaLight));
  EXPECT_TRUE(sim.sound_events().empty()) << "PA is silent";

  click(kPanel, kLogoRect);
  // An assertion that stops the test, because back() on an empty list is undefined.
  ASSERT_EQ(keys(0x10348), 1);
  EXPECT_EQ(sim.key_events().back().value, 0);
  EXPECT_EQ(plays(kPanel, kClick), 1);
  EXPECT_EQ(value(kPanel, kLogoLight), 0) << "the icon waits for the simulator's light";
  step();
  EXPECT_EQ(value(kPanel, kLogoLight), 1) << "SimLogoLight toggled by the key event";
  set_token(620, 3);
  step();
  EXPECT_EQ(value(kPanel, kLogoLight), 1) << "kept within two pictures";
}

TEST_F(OverheadSwitches, YawDamperAndMachTrim) {
  power();
  // clang-format off
  struct Row {
    size_t rect;
    int32_t yawdamp;
    const char* why;
  } rows[] = {
      {kYawLower, 1, "OFF -> ON"}, {kYawLower, 2, "ON -> OVRD"}, {kYawLower, 2, "OVRD stays"},
      {kYawUpper, 1, "back to ON"}, {kYawUpper, 0, "OFF"},       {kYawUpper, 0, "OFF stays"},
  };
  // clang-format on
  set_var("yawdamp", 0);
  int clicks = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    click(kPanel, r.rect);
    EXPECT_EQ(plays(kPanel, kClick), ++clicks) << "a click on every press";
    // Checked before the step because the click writes the variable directly. The icon draws the
    // copy that update() takes, so it is checked after the step.
    EXPECT_EQ(var("yawdamp"), r.yawdamp);
    step();
    EXPECT_EQ(value(kPanel, kYawDamp), r.yawdamp);
  }
  set_var("yawdamp", 5);
  step(3);
  EXPECT_EQ(var("yawdamp"), 5) << "written only at a click";
  EXPECT_EQ(value(kPanel, kYawDamp), 2) << "kept within three pictures";
  EXPECT_FALSE(lit(kPanel, kYawDamp)) << "switch icons keep their load flags";

  click(kPanel, kMachTrimRect);
  EXPECT_EQ(plays(kPanel, kClick), ++clicks);
  step();
  EXPECT_EQ(var("machtrim"), 1);
  // An outside write does not move the switch: update() never reads machtrim and puts its own
  // position back.
  set_var("machtrim", 0);
  step();
  EXPECT_EQ(var("machtrim"), 1) << "written on every update";
  EXPECT_EQ(value(kPanel, kMachTrim), 1);
}

TEST_F(OverheadSwitches, LampTestAndLighting) {
  sim.load("qa_vran_fdrentry");
  // PA stays off throughout this test, so its light can come only from the lamp test.
  power();
  struct Row {
    double volts;
    int32_t ohlights;
    bool lamps, overlay;
  } rows[] = {{28, 1, true, true}, {0, 1, false, false}, {28, 0, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.volts);
    set_token(753, r.volts);
    set_var("ohlights", r.ohlights);
    step();
    EXPECT_FALSE(shown(kPanel, kAttendantReset)) << "lamp test only";
    click("qa_vran_fdrentry", 2);  // TEST
    step();
    EXPECT_EQ(shown(kPanel, kAttendantReset), r.lamps);
    EXPECT_EQ(shown(kPanel, kPaLight), r.lamps);
    EXPECT_EQ(shown(kPanel, kLighting), r.overlay);
    // These updates let the lamp test end, since the next row first expects the reset light to be
    // dark.
    step(4);
  }
}

}  // namespace
}  // namespace host
