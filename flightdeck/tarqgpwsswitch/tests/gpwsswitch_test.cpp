// The GPWS switch panel through the stand-in: GRD PROX WARN with its guard by position, power
// and breaker, with sounds and timers; the WNDSHR TEST button; ENG SYNC, CADC and FD CMD; the
// published flags and the lighting.
#include "module_test.h"

namespace host {
namespace {

// Drives the panel from outside: the tests click mouse rectangles, set simulator tokens and named
// variables, step the tick, then check needle and icon values, published variables and sound
// counts. The panel's clicks change its state at once, but needle copies, engsync, gpwsfail,
// flapovrdb and the ends of timers come from its update, so a check is made either right after a
// click or after a step. Most tests run a table of rows; some restart the panel for each row,
// others carry the state from row to row, which makes their row order matter.
constexpr const char* kPanel = "tarqgpwsswitch";
constexpr int32_t kBusVolts = 753, kGearHandle = 331;
constexpr const char* kClick = "sound\\wovran\\click.wav";
// This path and the next repeat kGpwsTestSound and kWindshearSound of the panel's header; plays
// are counted by path, so they must change together.
constexpr const char* kGpwsTest = "sound\\wovran\\gpwstest.wav";
constexpr const char* kWindshear = "sound\\wovran\\windshew.wav";

// Elements in chain order; mouse rectangles in list order.
enum Element : size_t {
  // The values are positions in the panel's kElements, so a row inserted there must be inserted
  // here too, or later names read the wrong element.
  kBackground,
  kLighting,
  kGpwsSwitch,
  kGuard,
  kWndshrButton,
  kEngSyncKnob,
  kCadcKnob,
  kFdKnob
};
// Same rule against kMouse: the lower area comes before the upper one, and each selector's right
// half before its left.
enum Rect : size_t {
  kGuardRect,
  kLower,
  kUpper,
  kWndshr,
  kEngSyncRight,
  kEngSyncLeft,
  kCadcRight,
  kCadcLeft,
  kFdRight,
  kFdLeft
};
constexpr int32_t kNorm = 0, kTest = 1, kOvrd = 2;  // GRD PROX WARN positions

class GpwsSwitches : public ModuleTest {
 protected:
  // 28 volts counts as powered and 0 as unpowered in these tests. The step in power_on matters
  // because clicks read the powered flag that the last update computed, not the bus token.
  void SetUp() override { power_on(28); }
  void power_on(double volts) {
    start({kPanel});
    set_token(kBusVolts, volts);
    step();
  }
  int32_t tick() { return static_cast<int32_t>(sim.token(1)); }
  // Returns at once if the tick is already reached. The exact deadlines expected below rely on a
  // step landing on each tick.
  void step_to(int32_t t) {
    while (tick() < t) step();
  }
  double position() { return value(kPanel, kGpwsSwitch); }
  // Draws without an update, so that the icons show the state a click left.
  void draw() { sim.frame(module(kPanel)); }
};

TEST_F(GpwsSwitches, GuardAndSwitchAreasByPosition) {
  struct Row {
    // Setup clicks run unpowered so that a lower click reaches Test without setting gpwstest or
    // playing its sound; the rows that start at Test can then expect 0 for both.
    std::vector<size_t> setup;  // clicks from Norm with the guard closed, unpowered
    double volts;
    int32_t gpwscb;
    size_t rect;
    int32_t switch_after, guard_after;
    int clicks, gpws_test_sounds;
    int32_t gpwstest;
    const char* why;
  } rows[] = {
      {{}, 28, 0, kLower, kNorm, 0, 0, 0, 0, "guard closed: the lower area does nothing"},
      {{}, 28, 0, kUpper, kNorm, 0, 0, 0, 0, "guard closed: the upper area does nothing"},
      {{}, 28, 0, kGuardRect, kNorm, 1, 0, 0, 0, "closed guard opens, silently"},
      {{kGuardRect}, 28, 0, kGuardRect, kNorm, 0, 0, 0, 0, "open at Norm: closes, silently"},
      {{kGuardRect}, 28, 0, kLower, kTest, 1, 0, 1, 1, "GPWS test: its sound, no click"},
      {{kGuardRect}, 0, 0, kLower, kTest, 1, 1, 0, 0, "unpowered: Test with a click, no test"},
      {{kGuardRect}, 28, 1, kLower, kTest, 1, 1, 0, 0, "breaker pulled: the same"},
      {{kGuardRect}, 28, 2, kLower, kTest, 1, 1, 0, 0, "a breaker value other than 0 blocks"},
      {{kGuardRect, kLower}, 28, 0, kLower, kTest, 1, 0, 0, 0, "lower at Test: nothing"},
      {{kGuardRect, kUpper}, 28, 0, kLower, kNorm, 1, 1, 0, 0, "lower from Ovrd: Norm"},
      {{kGuardRect}, 28, 0, kUpper, kOvrd, 1, 1, 0, 0, "upper from Norm: Ovrd"},
      {{kGuardRect, kLower}, 28, 0, kUpper, kNorm, 1, 1, 0, 0, "upper from Test: Norm"},
      {{kGuardRect, kUpper}, 28, 0, kUpper, kOvrd, 1, 0, 0, 0, "upper at Ovrd: nothing"},
      {{kGuardRect, kLower},
       28,
       0,
       kGuardRect,
       kNorm,
       1,
       1,
       0,
       0,
       "guard at Test: Norm with a click, the guard stays open"},
      {{kGuardRect, kUpper},
       28,
       0,
       kGuardRect,
       kNorm,
       1,
       1,
       0,
       0,
       "guard at Ovrd: Norm with a click, the guard stays open"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power_on(0);
    for (size_t rect : r.setup) click(kPanel, rect);
    set_token(kBusVolts, r.volts);
    set_var("gpwscb", r.gpwscb);
    // One update takes in the new voltage before the click under test. It is a single tick, so a
    // switch put at Test by the setup has not yet sprung back after its 9.
    step();
    // Baselines, because setup clicks may already have made click sounds: guard then upper, for
    // example, leaves one.
    const int clicks = plays(kPanel, kClick), tests = plays(kPanel, kGpwsTest);
    click(kPanel, r.rect);
    EXPECT_EQ(plays(kPanel, kClick) - clicks, r.clicks);
    EXPECT_EQ(plays(kPanel, kGpwsTest) - tests, r.gpws_test_sounds);
    EXPECT_EQ(var("gpwstest"), r.gpwstest) << "written at the click";
    draw();
    EXPECT_EQ(position(), r.switch_after);
    EXPECT_EQ(value(kPanel, kGuard), r.guard_after);
  }
}

TEST_F(GpwsSwitches, GpwsTestRunsFor64TicksWhileTheSwitchSpringsBackAfter9) {
  struct Row {
    double volts;
    int32_t gpwscb;
    // When set, this is the click's tick plus 64: 100 + 64 = 164.
    int32_t test_over_at;  // 0: gpwstest never set
    int sounds, clicks;
    const char* why;
  } rows[] = {
      {28, 0, 164, 1, 0, "the GPWS test: 64 ticks, the aural test once"},
      {0, 0, 0, 0, 1, "unpowered: Test and back with a click, no test"},
      {28, 1, 0, 0, 1, "breaker pulled: the same"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power_on(r.volts);
    set_var("gpwscb", r.gpwscb);
    click(kPanel, kGuardRect);
    step_to(100);
    click(kPanel, kLower);
    int32_t back_at = 0, test_over_at = 0;
    // Sampled straight after the click, since the click itself sets gpwstest. Without it, the rows
    // where the test never starts would take the constant 0 for an ending at the first step.
    bool test_seen = var("gpwstest") == 1;
    while (tick() < 200) {
      step();
      if (back_at == 0 && position() == kNorm) back_at = tick();
      if (test_seen && test_over_at == 0 && var("gpwstest") == 0) test_over_at = tick();
    }
    EXPECT_EQ(back_at, 109) << "spring-back 9 ticks after the click";
    EXPECT_EQ(test_over_at, r.test_over_at);
    EXPECT_EQ(plays(kPanel, kGpwsTest), r.sounds);
    // The powered row expects no click at all: opening the guard and the spring-back are both
    // silent, and the test plays its own sound instead.
    EXPECT_EQ(plays(kPanel, kClick), r.clicks);
  }
}

// A click that takes the switch out of Test leaves the spring-back pending; when it comes due
// it returns the switch only from Test, and goes idle either way.
TEST_F(GpwsSwitches, SpringBackActsOnlyAtTest) {
  struct Row {
    std::vector<size_t> after_test;  // clicks within the 9 ticks
    int32_t at_the_deadline;
    const char* why;
  } rows[] = {
      {{}, kNorm, "still at Test: back to Norm"},
      {{kUpper, kUpper}, kOvrd, "Norm then Ovrd: stays at Ovrd"},
      {{kGuardRect, kUpper}, kOvrd, "guard to Norm, then Ovrd: stays at Ovrd"},
      {{kUpper}, kNorm, "back at Norm: stays"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power_on(28);
    click(kPanel, kGuardRect);
    step_to(50);
    click(kPanel, kLower);
    step();
    for (size_t rect : r.after_test) click(kPanel, rect);
    // The lower click at tick 50 sets the deadline at 59. The update at 59 handles the spring-back
    // before it publishes flapovrdb, so both checks below see the final position.
    step_to(59);
    EXPECT_EQ(position(), r.at_the_deadline);
    EXPECT_EQ(var("flapovrdb"), r.at_the_deadline == kOvrd ? 1 : 0);
    if (r.at_the_deadline == kOvrd) {
      // Back to Test from Ovrd goes through Norm; the old deadline is gone.
      click(kPanel, kLower);  // Ovrd -> Norm
      step_to(70);
      EXPECT_EQ(position(), kNorm);
    }
  }
}

TEST_F(GpwsSwitches, WindshearTestTimersSoundAndGpwsfail) {
  struct Row {
    double volts;
    int sounds;
    const char* why;
  } rows[] = {{28, 1, "powered: the aural test"}, {0, 0, "unpowered: silent, timers the same"}};
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power_on(r.volts);
    step_to(20);
    click(kPanel, kWndshr);
    EXPECT_EQ(var("windshear"), 1) << "at the click";
    EXPECT_EQ(plays(kPanel, kWindshear), r.sounds);
    EXPECT_EQ(plays(kPanel, kClick), 0) << "never a click";
    draw();
    EXPECT_EQ(value(kPanel, kWndshrButton), 1);
    int32_t button_up = 0, windshear_off = 0, gpwsfail_off = 0;
    while (tick() < 200) {
      // The button comes up at 20 + 25 = 45 and windshear ends at 20 + 144 = 164. The update at
      // 164 still reads windshear as 1 when it sets gpwsfail and only then clears it, so gpwsfail
      // drops at 165.
      step();
      if (button_up == 0 && value(kPanel, kWndshrButton) == 0) button_up = tick();
      if (windshear_off == 0 && var("windshear") == 0) windshear_off = tick();
      if (gpwsfail_off == 0 && var("gpwsfail") == 0) gpwsfail_off = tick();
      // gpwsfail is published by the update and not by the click, so tick 21 is the first at which
      // it can be seen.
      if (tick() == 21) {
        EXPECT_EQ(var("gpwsfail"), 1);
      }
    }
    EXPECT_EQ(button_up, 45);
    EXPECT_EQ(windshear_off, 164);
    EXPECT_EQ(gpwsfail_off, 165) << "gpwsfail reads windshear before the update ends it";
  }
}

TEST_F(GpwsSwitches, GpwsfailFollowsTheBreaker) {
  // The 0 between the two clears the flag, so that 2 is seen not to raise it. Only 1 does,
  // although the GPWS test is blocked by any value other than 0.
  for (int32_t cb : {1, 0, 2}) {
    set_var("gpwscb", cb);
    update();
    EXPECT_EQ(var("gpwsfail"), cb == 1 ? 1 : 0) << cb;
  }
}

TEST_F(GpwsSwitches, EngSyncSelectorAndEngsync) {
  EXPECT_EQ(value(kPanel, kEngSyncKnob), 1) << "OFF at power-up";
  struct Row {
    size_t rect;
    double gear_handle;
    double selector;
    int32_t engsync;
    const char* why;
  } rows[] = {
      {kEngSyncRight, 16383, 2, 1, "N2 with the gear down"},
      {kEngSyncRight, 16383, 2, 1, "at N2 it stays, and clicks"},
      {kEngSyncLeft, 16383, 1, 0, "OFF: no sync"},
      {kEngSyncLeft, 16383, 0, 1, "N1 with the gear down"},
      {kEngSyncLeft, 16000, 0, 0, "at N1 it stays; handle at 16000 is not down"},
      {kEngSyncRight, 0, 1, 0, "OFF, gear up"},
  };
  int clicks = plays(kPanel, kClick);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    click(kPanel, r.rect);
    EXPECT_EQ(plays(kPanel, kClick), ++clicks) << "a click in any case";
    set_token(kGearHandle, r.gear_handle);
    step();
    EXPECT_EQ(value(kPanel, kEngSyncKnob), r.selector);
    EXPECT_EQ(var("engsync"), r.engsync);
  }
}

TEST_F(GpwsSwitches, CadcAndFdCmdStepTheirVariablesAndClickOnlyOnAChange) {
  sim.reset();
  // Set before the start, because power-up leaves these two variables alone and the first update
  // copies them for the needles.
  set_var("cadcswitch", 2);
  set_var("fdswitch", 0);
  start({kPanel});
  step(2);
  EXPECT_EQ(var("cadcswitch"), 2) << "not written at power-up";
  EXPECT_EQ(value(kPanel, kCadcKnob), 2) << "the needle shows the copy";
  struct Row {
    size_t rect;
    const char* var;
    int32_t after;
    bool clicks;
  } rows[] = {
      {kCadcRight, "cadcswitch", 2, false}, {kCadcLeft, "cadcswitch", 1, true},
      {kCadcLeft, "cadcswitch", 0, true},   {kCadcLeft, "cadcswitch", 0, false},
      {kFdLeft, "fdswitch", 0, false},      {kFdRight, "fdswitch", 1, true},
      {kFdRight, "fdswitch", 2, true},      {kFdRight, "fdswitch", 2, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.var) + " to " + std::to_string(r.after));
    const int clicks = plays(kPanel, kClick);
    click(kPanel, r.rect);
    EXPECT_EQ(var(r.var), r.after) << "at the click";
    EXPECT_EQ(plays(kPanel, kClick) - clicks, r.clicks ? 1 : 0);
  }
  // The clicks wrote the variables directly; the needles draw copies that only an update
  // refreshes, hence this step before reading them.
  step();
  EXPECT_EQ(value(kPanel, kCadcKnob), 0);
  EXPECT_EQ(value(kPanel, kFdKnob), 2);
}

TEST_F(GpwsSwitches, LightingOverlayHidesWhileTheLightsAreOffAndNothingElseIsLit) {
  struct Row {
    int32_t ohlights;
    double volts;
    bool overlay_shown;
  } rows[] = {{1, 28, true}, {0, 28, false}, {2, 28, false}, {1, 0, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ohlights);
    set_var("ohlights", r.ohlights);
    set_token(kBusVolts, r.volts);
    step();
    EXPECT_EQ(shown(kPanel, kLighting), r.overlay_shown);
    // Holds in the hidden rows too: the overlay goes dark by being hidden, not by losing its lit
    // state.
    EXPECT_TRUE(lit(kPanel, kLighting));
    // Covers the icons and needles after the overlay, whose callbacks return a value and leave the
    // flags alone, whatever the lights do.
    for (size_t e = kGpwsSwitch; e <= kFdKnob; ++e) {
      EXPECT_EQ(sim.element_flags(module(kPanel), e), 0x83u) << "element " << e << " as loaded";
    }
  }
}

}  // namespace
}  // namespace host
