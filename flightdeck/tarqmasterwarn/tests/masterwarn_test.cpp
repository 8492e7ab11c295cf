// The master lights through the stand-in: blinking over two periods, the click that
// acknowledges a flag and the light that follows one update later, the lamp test, the stick
// pusher and its cancel latch, stickcancel; then the master lights with the annunciator
// panels that raise their flags, in one registry.
#include "module_test.h"

namespace host {
namespace {

// The tests write named variables and simulator tokens, run the modules with step() and read back
// which elements are shown. A step is an update followed by a frame, so sim.frame() alone
// separates what a click changes at the next draw from what waits for the next update. Blinking
// follows the tick counter, so tests either step to a tick with a known remainder or count over
// whole periods. State carries on within a test, so the order of its steps matters.
constexpr const char* kMaster = "tarqmasterwarn";
constexpr int32_t kBusVolts = 753, kStallWarning = 67;

// Elements and mouse rectangles.
enum Element : size_t { kBackground, kMasterCaution, kMasterWarning, kStall, kPusher };
// Rectangles are numbered apart from elements: the caution light is element 1 but rectangle 0, and
// STALL has no entry here.
enum Rect : size_t { kCautionRect, kWarningRect, kPusherRect };

class MasterLights : public ModuleTest {
 protected:
  void SetUp() override {
    start({kMaster});
    set_token(kBusVolts, 28);
    step();
  }
  // Token 1 is the tick count that sets the blink phase; it grows by one per step().
  int32_t tick() { return static_cast<int32_t>(sim.token(1)); }
};

TEST_F(MasterLights, BlinkPeriodsOverTwoPeriods) {
  struct Row {
    const char* var;  // nullptr: SimStallWarning 1
    size_t element;
    int32_t period;
    const char* why;
  } rows[] = {
      {"caution", kMasterCaution, 18, "MASTER CAUTION: 9 of 18"},
      {"warn", kMasterWarning, 16, "MASTER WARNING: 8 of 16"},
      {nullptr, kStall, 18, "STALL on the stall warning: 9 of 18"},
      {"stalltest", kStall, 18, "STALL in the stall test"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    if (r.var != nullptr) set_var(r.var, 1);
    if (r.var == nullptr) set_token(kStallWarning, 1);
    int lit_updates = 0;
    for (int i = 0; i < 2 * r.period; ++i) {
      step();
      // With period 18 the light shows at remainders 0 to 8 and is hidden at 9 to 17; with period
      // 16 it shows at 0 to 7.
      const bool lit_phase = tick() % r.period < r.period / 2;
      EXPECT_EQ(shown(kMaster, r.element), lit_phase) << "tick " << tick();
      lit_updates += lit_phase;
      // Blinking hides the element but leaves its lit flag set, so lit() holds in the dark half
      // too.
      EXPECT_TRUE(lit(kMaster, r.element));
    }
    // This counts expected phases, not the light: 36 updates of period 18 hold 2 x 9 = 18 whatever
    // the starting tick, provided that the tick moves by one each time.
    EXPECT_EQ(lit_updates, r.period);
    if (r.var != nullptr) set_var(r.var, 0);
    set_token(kStallWarning, 0);
    step();
  }
}

TEST_F(MasterLights, ClickAcknowledgesAtOnceAndTheLightFollowsOneUpdateLater) {
  struct Row {
    const char* flag;
    size_t element, rect;
    int32_t period;
  } rows[] = {{"caution", kMasterCaution, kCautionRect, 18},
              {"warn", kMasterWarning, kWarningRect, 16}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flag);
    set_var(r.flag, 1);
    // Stopping at remainder 0 leaves the next update at remainder 1, still in the lit half, so a
    // dark light there comes from the click and not from the blink.
    do step();
    while (tick() % r.period != 0);  // the first tick of a lit phase
    ASSERT_TRUE(shown(kMaster, r.element));
    click(kMaster, r.rect);
    EXPECT_EQ(var(r.flag), 0) << "written through the binding at the click";
    sim.frame(module(kMaster));
    EXPECT_TRUE(shown(kMaster, r.element)) << "the light shows the copy of the latest update";
    step();
    EXPECT_FALSE(shown(kMaster, r.element)) << "gone at the next update, in the lit phase";
    // Two whole periods bring the tick back to remainder 1, so this check also falls in a lit
    // half.
    step(2 * r.period);
    EXPECT_FALSE(shown(kMaster, r.element)) << "and it stays out";
  }
}

TEST_F(MasterLights, LampTestShowsAllFourOnlyWithPower) {
  set_var("test", 1);
  set_var("warn", 1);
  // 144 is the least common multiple of 16 and 18, so both blink periods are at remainder 0 here
  // and no light is hidden by its phase.
  do step();
  while (tick() % 144 != 0);  // lit phase of both periods
  for (size_t e : {kMasterCaution, kMasterWarning, kStall, kPusher})
    EXPECT_TRUE(shown(kMaster, e)) << e;
  click(kMaster, kWarningRect);
  EXPECT_EQ(var("warn"), 0);
  int warning_lit = 0, pusher_lit = 0;
  // 32 updates are two periods of 16, which gives 16 lit ones from any starting phase, while a
  // steady light gives 32.
  for (int i = 0; i < 32; ++i) {
    step();
    warning_lit += shown(kMaster, kMasterWarning);
    pusher_lit += shown(kMaster, kPusher);
  }
  EXPECT_EQ(warning_lit, 16) << "still blinking through the lamp test after the click";
  EXPECT_EQ(pusher_lit, 32) << "the pusher light is steady";
  set_token(kBusVolts, 0);
  step();
  for (size_t e : {kMasterCaution, kMasterWarning, kStall, kPusher})
    EXPECT_FALSE(shown(kMaster, e));
  set_var("test", 0);
  set_token(kBusVolts, 28);
  // Since the multiple of 144 there have been 32 + 1 + 16 = 49 updates; 49 % 16 = 1 is in the lit
  // half, so a raised flag would show here.
  step(16);
  EXPECT_FALSE(shown(kMaster, kMasterWarning)) << "no flag, no test: out";
}

TEST_F(MasterLights, StickPusherAndItsCancelLatch) {
  set_token(kStallWarning, 1);
  step();
  EXPECT_TRUE(shown(kMaster, kPusher));
  EXPECT_EQ(var("stickcancel"), 0);
  click(kMaster, kPusherRect);
  sim.frame(module(kMaster));
  EXPECT_FALSE(shown(kMaster, kPusher)) << "the pusher reads its latch at once";
  EXPECT_EQ(var("stickcancel"), 0) << "published at the next update";
  // Power goes before the update that publishes the latch, so a write that depended on the bus
  // would leave stickcancel at 0.
  set_token(kBusVolts, 0);
  step();
  EXPECT_EQ(var("stickcancel"), 1) << "written powered or not";
  set_token(kBusVolts, 28);
  int stall_lit = 0;
  for (int i = 0; i < 18; ++i) {
    step();
    stall_lit += shown(kMaster, kStall);
    EXPECT_FALSE(shown(kMaster, kPusher));
  }
  EXPECT_EQ(stall_lit, 9) << "STALL still blinks";
  set_var("stalltest", 1);
  step();
  EXPECT_TRUE(shown(kMaster, kPusher)) << "the stall test shows the pusher through the latch";
  set_var("stalltest", 0);
  // The stall warning token is still 1, so once the latch is released the pusher shows again
  // without the stall test.
  click(kMaster, kPusherRect);
  step();
  EXPECT_TRUE(shown(kMaster, kPusher)) << "a second click releases the latch";
  EXPECT_EQ(var("stickcancel"), 0);

  set_var("windshear", 1);
  step();
  EXPECT_EQ(var("stickcancel"), 1) << "windshear without touching the latch";
  EXPECT_TRUE(shown(kMaster, kPusher));
  set_var("windshear", 0);
  // The 7 stands in for a value left by another writer; with latch and windshear both off, the
  // update must replace it with 0.
  set_var("stickcancel", 7);
  step();
  EXPECT_EQ(var("stickcancel"), 0) << "written on every update";
}

TEST_F(MasterLights, PictureIsTheDimCopy) {
  set_var("test", 1);
  // The picture depends on dim being zero or not, so 4 selects picture 1 just as 1 does.
  for (int32_t dim : {1, 0, 4}) {
    set_var("dim", dim);
    step();
    for (size_t e : {kMasterCaution, kMasterWarning, kStall, kPusher})
      EXPECT_EQ(value(kMaster, e), dim == 0 ? 0 : 1) << dim;
  }
}

// The master lights with the panels that raise their flags, updated in load order.
class MasterLightsWithPanels : public ModuleTest {
 protected:
  // Runs exactly one period, so the count is period / 2 from any starting phase and callers need
  // not align the tick. A steady light counts the full period and a dark one 0; both fail.
  bool blinking(size_t element, int32_t period) {
    int lit = 0;
    for (int i = 0; i < period; ++i) {
      step();
      lit += shown(kMaster, element);
    }
    return lit == period / 2;
  }
  // The default 36 updates cover two periods of 18 and more than two of 16, so a blinking light
  // cannot hide in its dark half. It returns at the first update that shows the light.
  bool dark(size_t element, int updates = 36) {
    for (int i = 0; i < updates; ++i) {
      step();
      if (shown(kMaster, element)) return false;
    }
    return true;
  }
};

// Battery on, no generator: the emergency buses are off until APU power (set here as the
// electrical panel would publish it).
TEST_F(MasterLightsWithPanels, EmergencyBusesOffBlinkMasterWarningUntilClicked) {
  // The master lights come last, so they update after the panels and can see a flag in the same
  // update that raised it.
  start({"tarqwarnpanel", "tarqannmisc1c", kMaster});
  set_token(kBusVolts, 24);
  step(2);
  EXPECT_TRUE(blinking(kMasterWarning, 16));
  click(kMaster, kWarningRect);
  EXPECT_TRUE(dark(kMasterWarning)) << "acknowledged while the buses stay off";
  set_var("emergac", 1);
  set_var("emergdc", 1);
  step();
  EXPECT_EQ(var("warn"), 0) << "APU power clears the latches";
  EXPECT_TRUE(dark(kMasterWarning));
  // Only emergac drops while emergdc stays 1, so losing one bus is enough to raise the flag again.
  set_var("emergac", 0);
  step();
  EXPECT_TRUE(blinking(kMasterWarning, 16)) << "losing it again blinks it again";
}

TEST_F(MasterLightsWithPanels, FireLoopTestLightsBothMasterLightsUntilClicked) {
  constexpr size_t kLoopATest = 7;  // tarqfire
  start({"tarqfire", "tarqwarnpanel", "tarqannmisc1c", "tarqannmisc2c", kMaster});
  set_token(kBusVolts, 28);
  set_var("emergac", 1);
  set_var("emergdc", 1);
  step(2);  // radiofan reads 0: caution from the annmisc2 panel
  // Clears the caution raised by radiofan, so the one seen after the loop test comes from the test
  // itself.
  click(kMaster, kCautionRect);
  EXPECT_TRUE(dark(kMasterCaution));
  EXPECT_TRUE(dark(kMasterWarning));

  click("tarqfire", kLoopATest);
  step();
  EXPECT_EQ(var("warn"), 1);
  EXPECT_EQ(var("caution"), 1);
  EXPECT_TRUE(blinking(kMasterWarning, 16));
  EXPECT_TRUE(blinking(kMasterCaution, 18));
  click(kMaster, kWarningRect);
  EXPECT_TRUE(dark(kMasterWarning));
  EXPECT_TRUE(blinking(kMasterCaution, 18)) << "each master light has its own click";

  click("tarqfire", kLoopATest);  // the test's end
  step();
  EXPECT_EQ(var("fireloop"), 0);
  EXPECT_EQ(var("caution"), 0) << "the latest edge wins though radiofan 0 still holds";
  EXPECT_TRUE(dark(kMasterCaution));
}

TEST_F(MasterLightsWithPanels, WindshearTestRaisesCautionThroughStickcancelAndGpwsfail) {
  constexpr size_t kWndshrRect = 3;
  constexpr size_t kMisc1GpwsFail = 11, kMisc1Windshear = 13, kMisc2StallFail = 11;
  // The switch updates first and the annunciators last, so stickcancel, which the master lights
  // derive from windshear, reaches the annunciators within the same update.
  start({"tarqgpwsswitch", kMaster, "tarqannmisc1c", "tarqannmisc2c"});
  set_token(kBusVolts, 28);
  set_var("radiofan", 1);
  set_var("emergac", 1);
  set_var("emergdc", 1);
  step(2);
  // With radiofan at 1 and both emergency buses on, zeroing caution here leaves the windshear test
  // as the source of the later 1.
  set_var("caution", 0);
  click("tarqgpwsswitch", kWndshrRect);
  step(2);
  EXPECT_EQ(var("stickcancel"), 1);
  EXPECT_EQ(var("gpwsfail"), 1);
  EXPECT_EQ(var("caution"), 1);
  EXPECT_TRUE(shown("tarqannmisc2c", kMisc2StallFail));
  EXPECT_TRUE(shown("tarqannmisc1c", kMisc1GpwsFail));
  EXPECT_TRUE(shown("tarqannmisc1c", kMisc1Windshear));
  EXPECT_TRUE(blinking(kMasterCaution, 18));
  int32_t last_second_seen = 0;  // the clock second of the last update that saw windshear
  while (var("windshear") == 1) {
    last_second_seen = static_cast<int32_t>(sim.token(5));
    step();
  }
  // The two updates before the click put the tick at 2, so the test ends at tick 146.
  EXPECT_EQ(sim.token(1), 144 + 2) << "144 ticks after the click";
  EXPECT_EQ(var("stickcancel"), 0);
  step();
  EXPECT_EQ(var("gpwsfail"), 0) << "one update after windshear";
  EXPECT_FALSE(shown("tarqannmisc2c", kMisc2StallFail));
  EXPECT_FALSE(shown("tarqannmisc1c", kMisc1GpwsFail));
  // Starts at 1 for the update already made since windshear fell; the limit of 200 ends the wait
  // if the lamp stays on.
  int updates = 1;
  while (shown("tarqannmisc1c", kMisc1Windshear) && updates < 200) {
    step();
    ++updates;
  }
  EXPECT_GT(updates, 4 * 18) << "1c's lamp stays 5 s longer";
  // The lamp's time runs on clock seconds, which wrap: last seen at 58, it goes out at (58 + 5) %
  // 60 = 3. As 58 may have been nearly over, the wait can be little more than four seconds of
  // updates.
  EXPECT_EQ(sim.token(5), (last_second_seen + 5) % 60);
}

}  // namespace
}  // namespace host
