// The throttle quadrants and the trim panel through the stand-in: take-off trim band, trim
// clicker, spoiler arming, handle pictures, throttle drags, horns, valve, detents and levers.
#include "module_test.h"
#include "simulator_catalogue.h"

namespace host {
namespace {

using namespace gauge;

constexpr const char* kLeft = "tarqthrottleleft";
constexpr const char* kUp = "tarqthrottleup";
constexpr const char* kLow = "tarqthrottlelow";
constexpr const char* kRight = "tarqthrottleright";
constexpr const char* kTrim = "tarqtrim";
constexpr const char* kTrimClick = "sound\\wovran\\trim.wav";

// The enumerators are passed as plain positions to click(), value() and y(), so their order must
// match the module's mouse rows and elements; inserting one in the middle shifts all that follow
// it.
enum LeftRect : size_t { kTrimDown, kTrimUp, kArm, kFlapDown, kFlapUp, kCgUp, kCgDown };
enum LeftElement : size_t { kBand = 2, kWheel, kPointer, kHandle, kFlapWheel, kCgWheel,
                            kWindow, kTrimReader };

// The quadrants and the trim panel run together on one simulated host, and a bus at 28 volts
// powers them before a test body starts.
class Quadrant : public ModuleTest {
 protected:
  void SetUp() override {
    start({kLeft, kUp, kLow, kRight, kTrim});
    set_token(SimBusVolts.number, 28);
    step();
  }
  // A trim value, read by the reader at the next draw and used by the update after it.
  void trim_to(double trim) {
    set_token(SimElevatorTrim.number, trim);
    step();
    step();
  }
  // Clicks are relative to the current CG, not to 12.0. The sign picks the loop: 230 runs only the
  // first, -120 only the second, and 0 runs neither.
  void set_cg(int clicks_up) {
    for (int i = 0; i < clicks_up; ++i) click(kLeft, kCgUp);
    for (int i = 0; i > clicks_up; --i) click(kLeft, kCgDown);
  }
};

TEST_F(Quadrant, TakeOffBandAndTrimWarning) {
  // Band centre 9.5 - 0.2428571 x CG; trim units (trim + 0.34) x 23.529411 - 3; warning
  // unless strictly inside the centre plus or minus 1.25.
  auto trim_for_units = [](double units) { return (units + 3.0) / 23.529411 - 0.34; };
  // At CG 12 the centre is 9.5 - 2.9143 = 6.5857, so the band runs from 5.3357 to 7.8357; the rows
  // 5.34/5.33 and 7.83/7.84 straddle those edges. 230 clicks add 23.0 and give CG 35, where the
  // centre is 9.5 - 8.5 = 1.0.
  struct Row {
    int cg_clicks;     // from 12.0, 0.1 a click
    double units;      // trim in LONG TRIM units
    int32_t trimwarn;
    const char* why;
  } rows[] = {
      {0, 6.5857, 0, "CG 12: centre 6.5857"},
      {0, 5.34, 0, "just inside the lower edge"},
      {0, 5.33, 1, "just outside the lower edge"},
      {0, 7.83, 0, "just inside the upper edge"},
      {0, 7.84, 1, "just outside the upper edge"},
      {230, 1.0, 0, "CG 35: centre 1.0"},
      {-120, 9.5, 0, "CG 0: centre 9.5"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    // SetUp is called by hand for each row, so the CG clicks count from 12.0 again and not from
    // where the last row left the wheel.
    SetUp();
    set_cg(r.cg_clicks);
    trim_to(trim_for_units(r.units));
    EXPECT_EQ(var("trimwarn"), r.trimwarn);
  }
}

TEST_F(Quadrant, CgAndFlapWheelsStopAtTheirBounds) {
  // 230 clicks of 0.1 lead from 12.0 to 35 and the other 70 must change nothing. The tolerance
  // below allows for the rounding that repeated steps of 0.1 collect.
  set_cg(300);
  step();
  EXPECT_NEAR(y(kLeft, kCgWheel), 35.00003, 1e-4) << "230 clicks up, then it stops";
  // About 350 clicks are enough to come down from 35, so the surplus ones test the stop. It lets
  // the wheel end slightly below 0, by less than one click.
  set_cg(-400);
  step();
  EXPECT_LE(y(kLeft, kCgWheel), 0.0);
  EXPECT_GT(y(kLeft, kCgWheel), -0.1) << "the first value not above 0";
  for (int i = 0; i < 30; ++i) click(kLeft, kFlapUp);
  EXPECT_EQ(var("toflap"), 25);
  for (int i = 0; i < 30; ++i) click(kLeft, kFlapDown);
  EXPECT_EQ(var("toflap"), 0);
  // -2 can only come from outside, since the clicks above stop at 0. It shows that the down click
  // tests for "not 0" and not for "above 0".
  set_var("toflap", -2);
  click(kLeft, kFlapDown);
  EXPECT_EQ(var("toflap"), -3) << "down subtracts while not 0, as written";
}

// Trim in hundredths is cut toward zero: 0.045 gives 4 and 0.095 gives 9, and both leave 4 when
// divided by 5. On the negative side -0.045 gives -4, which clicks as well.
TEST_F(Quadrant, TrimClickerOnEachArrivalAtRemainderFour) {
  struct Row {
    std::vector<double> trims;  // between hundredths, so truncation decides
    int clicks;
    bool breaker, powered;
    const char* why;
  } rows[] = {
      {{0.035, 0.045, 0.055, 0.095, 0.105}, 2, false, true, "3, 4, 5, 9, 10: clicks at 4 and 9"},
      {{-0.035, -0.045, -0.055}, 1, false, true, "-3, -4, -5: one click at -4"},
      {{0.045, 0.0455, 0.0459}, 1, false, true, "held at 4: one click"},
      {{0.035, 0.045, 0.095}, 0, true, true, "breaker pulled: silent"},
      {{0.035, 0.045, 0.095}, 0, false, false, "unpowered: silent"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    SetUp();
    set_var("trimcb", r.breaker ? 1 : 0);
    // This has to follow SetUp, which puts the bus back to 28 volts.
    if (!r.powered) set_token(SimBusVolts.number, 0);
    // Each trim_to runs two steps, so every value stays for more than one update; a clicker that
    // played on each update at remainder 4 would exceed the expected counts.
    for (double t : r.trims) trim_to(t);
    EXPECT_EQ(plays(kLeft, kTrimClick), r.clicks);
  }
}

TEST_F(Quadrant, SpoilerArmingExtendAndDisarm) {
  click(kLeft, kArm);
  step();
  EXPECT_EQ(value(kLeft, kHandle), 0) << "no hydraulics: the arm click is refused";
  set_var("rhydpress", 6);
  step();
  click(kLeft, kArm);
  step();
  EXPECT_EQ(value(kLeft, kHandle), 1) << "armed, stowed";
  set_token(SimOnGround.number, 1);
  set_token(SimThrottle1Position.number, 5000);
  // Later checks compare against this count, so only extend keys sent after touchdown matter.
  const int before = keys(KeySpoilersExtend.id);
  step(3);
  EXPECT_EQ(keys(KeySpoilersExtend.id) - before, 3) << "on every update after touchdown";
  EXPECT_EQ(var("rhydpress"), 6);
  // 6 and 5 enclose the hydraulic limit: 6 still extends the spoilers, 5 no longer does.
  set_var("rhydpress", 5);
  step();
  EXPECT_EQ(keys(KeySpoilersExtend.id) - before, 3) << "no extend without hydraulics";
  set_token(SimThrottle1Position.number, 10000);
  set_token(SimSpeedBrakePosition.number, 16383);
  step();
  EXPECT_EQ(keys(KeySpoilersRetract.id), 0) << "throttle 1 exactly 10000 does not disarm";
  set_token(SimThrottle1Position.number, 12000);
  // Three steps but one key: disarming happens once, and later updates with the throttle still at
  // 12000 send nothing more.
  step(3);
  EXPECT_EQ(keys(KeySpoilersRetract.id), 1) << "disarmed with one retract key";

  // The simulator's own arming is turned off on every update it reports 1.
  set_token(SimSpoilersArmed.number, 1);
  // The first update sends the toggle and the simulated host drops its armed flag, so the second
  // update has nothing to turn off and the count stays at 1.
  step(2);
  EXPECT_EQ(keys(KeySpoilersArmToggle.id), 1) << "the key toggled the simulator's arming off";
}

TEST_F(Quadrant, SpeedBrakeHandlePictureKeepsThePreviousBetweenBands) {
  // The rows build on one another, because the handle keeps its last picture between bands: 7200
  // shows 2 since 6000 came before it. Picture 1 is absent here, being the armed, stowed handle of
  // the arming test.
  struct Row {
    double speed_brake;
    double picture;
  } rows[] = {{0, 0}, {6000, 2}, {7200, 2}, {8000, 3}, {10000, 3}, {12288, 4}, {16383, 5},
              {15000, 5}, {0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.speed_brake);
    set_token(SimSpeedBrakePosition.number, r.speed_brake);
    step();
    EXPECT_EQ(value(kLeft, kHandle), r.picture);
  }
}

TEST_F(Quadrant, TrimWheelSpringsBackEighteenTicksAfterTheLastRepeat) {
  click(kLeft, kTrimUp);
  // The steps between repeats add up with the 17 below to 22 since the first click, more than 18,
  // so the wheel can only still be up if each repeat restarts the count.
  for (int i = 0; i < 5; ++i) {
    step();
    repeat(kLeft, kTrimUp);
  }
  // One click and five repeats send one key each. The wheel's y is 2 while trimming up, 1 at rest
  // and 0 while trimming down.
  EXPECT_EQ(keys(KeyStabilizerTrimUp.id), 6);
  step(17);
  EXPECT_EQ(y(kLeft, kWheel), 2);
  step();
  EXPECT_EQ(y(kLeft, kWheel), 1);
  click(kLeft, kTrimDown);
  step();
  EXPECT_EQ(y(kLeft, kWheel), 0);
  EXPECT_EQ(keys(KeyStabilizerTrimDown.id), 1);
}

TEST_F(Quadrant, ThrottleDragsRudderManualAndReversers) {
  sim.mouse(module(kUp), 7, MouseDrag, 10, 0);
  sim.mouse(module(kUp), 7, MouseDrag, 10, 100);
  sim.mouse(module(kUp), 8, MouseDrag, 10, 157);
  const auto& k = sim.key_events();
  // ASSERT ends the test here on a wrong count, so the indexing below cannot run past the list.
  // The values follow (149 - row) x 110: row 100 gives 49 x 110 = 5390, row 157 gives -8 x 110 =
  // -880.
  ASSERT_EQ(k.size(), 3u);
  EXPECT_EQ(k[0].value, 16390) << "top row";
  EXPECT_EQ(k[1].value, 5390) << "row 100";
  EXPECT_EQ(k[2].id, KeyThrottle2Set.id);
  EXPECT_EQ(k[2].value, -880) << "the taller lever's last row, unclamped";

  // Pressure 4 is the last that forces manual control. -1 compares as a huge unsigned number and
  // so counts as high, while 31 is manual only through the switch.
  struct Row {
    int32_t rhydpress, rudder_switch;
    int32_t rudderman;
  } rows[] = {{4, 0, 1}, {5, 0, 0}, {-1, 0, 0}, {31, 1, 1}};
  for (const Row& r : rows) {
    set_var("rhydpress", r.rhydpress);
    // The click toggles the switch, so it is sent only when the drawn position, element 3, differs
    // from the wanted one.
    if (r.rudder_switch != value(kUp, 3)) click(kUp, 6);
    step();
    EXPECT_EQ(var("rudderman"), r.rudderman) << r.rhydpress;
  }

  struct Reverser {
    double reverser;
    bool lever, reverse;
  } reversers[] = {{0.0, true, false}, {0.5, false, true}, {0.01, false, false}};
  // Elements 6 and 7 are the second engine's lever and reverse picture. They are mutually
  // exclusive, and at exactly 0.01 both strict comparisons fail and hide them both.
  for (const Reverser& r : reversers) {
    set_token(SimEngine2Reverser.number, r.reverser);
    step();
    EXPECT_EQ(shown(kUp, 6), r.lever) << r.reverser;
    EXPECT_EQ(shown(kUp, 7), r.reverse) << r.reverser;
  }
}

TEST_F(Quadrant, SpeedBrakeKeysAndCrossfeedLever) {
  for (size_t rect = 0; rect < 5; ++rect) click(kUp, rect);
  const auto& k = sim.key_events();
  ASSERT_EQ(k.size(), 5u);
  const std::pair<uint32_t, int32_t> expected[] = {{KeySpoilersRetract.id, 0},
                                                   {KeySpoilersExtend.id, 0},
                                                   {KeySpoilersSet.id, 6000},
                                                   {KeySpoilersSet.id, 8192},
                                                   {KeySpoilersSet.id, 12288}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(k[i].id, expected[i].first);
    EXPECT_EQ(k[i].value, expected[i].second);
  }
  // The click writes the variable, but the picture is drawn from the copy that update() takes,
  // hence the step before it changes.
  click(kUp, 5);
  EXPECT_EQ(var("fuelxfeed"), 1) << "written at the click";
  EXPECT_EQ(value(kUp, 2), 0) << "the picture follows the next update";
  step();
  EXPECT_EQ(value(kUp, 2), 1);
  set_var("fuelxfeed", 7);
  step();
  EXPECT_EQ(value(kUp, 2), 1) << "an outside value shows the nearest picture";
}

TEST_F(Quadrant, GearHorns) {
  // All inputs are set before the single step, so no update sees a half-changed state. One gear
  // value serves all three legs: 0 is not down, 16383 is above the 16000 limit.
  auto set = [&](double airspeed, double t1, double t2, double flaps, double gear) {
    set_token(SimAirspeed.number, airspeed);
    set_token(SimThrottle1Position.number, t1);
    set_token(SimThrottle2Position.number, t2);
    set_token(SimFlapPositionLeft.number, flaps);
    for (const SimToken leg : {SimGearNosePosition, SimGearLeftPosition, SimGearRightPosition})
      set_token(leg.number, gear);
    step();
  };
  set(180, 0, 0, 15, 0);
  EXPECT_TRUE(playing(kLow, "gear"));
  click(kLow, 2);  // GEAR HORN OFF
  step();
  // With one throttle still below 2000 the horn's other conditions hold, so silence in the next
  // check can only come from the latch.
  EXPECT_FALSE(playing(kLow, "gear"));
  set(180, 3000, 0, 15, 0);
  EXPECT_FALSE(playing(kLow, "gear")) << "one throttle advanced keeps the latch";
  set(180, 3000, 3000, 15, 0);
  set(180, 0, 0, 15, 0);
  EXPECT_TRUE(playing(kLow, "gear")) << "both advanced cleared the latch: it sounds again";

  set(180, 0, 0, 30, 0);
  EXPECT_TRUE(playing(kLow, "gearflap"));
  EXPECT_FALSE(playing(kLow, "gear"));
  set(180, 0, 0, 15, 0);
  EXPECT_FALSE(playing(kLow, "gearflap"));
  EXPECT_FALSE(playing(kLow, "gear")) << "the gear horn waits for the update after the gear-flap horn";
  step();
  EXPECT_TRUE(playing(kLow, "gear"));
  set(180, 0, 0, 30, 0);
  click(kLow, 2);
  step();
  EXPECT_TRUE(playing(kLow, "gearflap")) << "GEAR HORN OFF does not stop it";
  set(180, 0, 0, 26, 0);
  // The second step rules out the one-update wait after the gear-flap horn as the reason for the
  // silence at 26.
  step();
  EXPECT_FALSE(playing(kLow, "gearflap"));
  EXPECT_FALSE(playing(kLow, "gear")) << "flaps exactly 26: neither horn";
  set(180, 0, 0, 30, 16383);
  EXPECT_FALSE(playing(kLow, "gearflap")) << "gear down and locked: no horn";
  set_var("gearcb", 1);
  set(180, 0, 0, 15, 0);
  EXPECT_FALSE(playing(kLow, "gear")) << "breaker pulled";
}

TEST_F(Quadrant, FuelLeversValveWheelAndDetents) {
  click(kLow, 0);
  click(kLow, 1);
  EXPECT_EQ(var("lcutoff"), 1);
  EXPECT_EQ(var("rcutoff"), 1);
  step();
  EXPECT_EQ(value(kLow, 2), 1);

  set_token(SimOnGround.number, 0);
  // The valve gains one unit per airborne update, so the last updates of the 105 find it at 100
  // already; 40 updates on the ground then bring it down to 60.
  for (int i = 1; i <= 105; ++i) step();
  EXPECT_EQ(y(kRight, 2), 100) << "the valve stops at 100";
  set_token(SimOnGround.number, 1);
  step(40);
  EXPECT_EQ(y(kRight, 2), 60);

  EXPECT_EQ(y(kRight, 4), 26) << "the wheel starts at 26";
  // 26 clicks bring the wheel from 26 to 0 and the other four must not take it below.
  for (int i = 0; i < 30; ++i) click(kRight, 6);
  step();
  EXPECT_EQ(y(kRight, 4), 0);

  for (size_t rect = 0; rect < 6; ++rect) click(kRight, rect);
  const auto& k = sim.key_events();
  // Six is the total for the whole test, which also shows that the fuel levers and the wheel send
  // no simulator keys.
  ASSERT_EQ(k.size(), 6u);
  EXPECT_EQ(k[4].id, KeyFlapsSet.id);
  EXPECT_EQ(k[4].value, 13107);
  EXPECT_EQ(k[5].id, KeyFlapsFull.id);

  struct Row {
    double handle;
    double picture;
  } rows[] = {{0, 0}, {3500, 1}, {5000, 1}, {6500, 2}, {9500, 3}, {13107, 4}, {16383, 5}};
  // Row order matters: 5000 lies between detents and shows 1 only because 3500 was drawn before
  // it.
  for (const Row& r : rows) {
    set_token(SimFlapHandlePosition.number, r.handle);
    step();
    EXPECT_EQ(value(kRight, 3), r.picture) << r.handle;
  }
}

TEST_F(Quadrant, CrossfeedLeversAndTheFireHandles) {
  sim.reset();
  start({kTrim, "tarqfire", "tarqhydlow"});
  set_var("lbus", 1);
  set_token(SimEngine1N2.number, 60);
  set_token(SimEngine2N2.number, 60);
  update();
  sim.frame_all();
  step(35);
  click(kTrim, 4);  // open the left valve
  step();
  // The lever picture needs the step above, since it is drawn from the copy update() takes; the
  // valve variable itself changes at the click.
  EXPECT_EQ(value(kTrim, 5), 1);
  click("tarqfire", 0);  // pulling the left handle closes it again
  EXPECT_EQ(var("lxfeedair"), 0);
  step(5);
  EXPECT_EQ(value(kTrim, 5), 0) << "the lever shows closed after its next update";
  // Five updates with the handle pulled leave the pressure at 26; five more after it is stowed
  // bring it back to 31.
  EXPECT_EQ(var("lhydpress"), 26);
  click(kTrim, 4);  // opening the valve stows the handle
  EXPECT_EQ(var("lfire"), 0);
  EXPECT_EQ(var("lxfeedair"), 1);
  step(5);
  EXPECT_EQ(var("lhydpress"), 31) << "the pump target returns";
  click(kTrim, 4);  // closing writes the valve only
  EXPECT_EQ(var("lxfeedair"), 0);
  EXPECT_EQ(var("lfire"), 0);

  // Rows 0 to 3 are the trim arrows, rudder first; the last one sends the lower trim right key.
  for (size_t rect = 0; rect < 4; ++rect) repeat(kTrim, rect);
  EXPECT_EQ(sim.key_events().back().id, KeyLowerTrimRight.id);
  EXPECT_EQ(plays(kTrim, "sound\\wovran\\click.wav"), 0);
  set_token(SimRudderTrim.number, 0.1);
  set_token(SimBusVolts.number, 28);
  set_var("pedlights", 1);
  step(2);
  EXPECT_EQ(value(kTrim, 2), 0.1);
  EXPECT_FALSE(lit(kTrim, 2)) << "the rudder pointers are never lit";
  // Element 4 being lit proves that the panel lights are on, so the unlit rudder pointer is a
  // property of that element and not of missing power.
  EXPECT_TRUE(lit(kTrim, 4));
}

}  // namespace
}  // namespace host
