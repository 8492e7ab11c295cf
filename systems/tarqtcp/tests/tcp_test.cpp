// The thrust rating computer through the stand-in: the three tables at their band edges in every
// mode, the NO MODE condition, the limit's slew with TEST and without power, go-around update by
// update, the ASSUMED TEMP knob, and the lamps with the flight deck's lamp test.
#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqtcp";
constexpr const char* kRecorder = "qa_vran_fdrentry";

// Mouse rectangles, in list order.
enum Rect : size_t { kTest, kTakeOff, kFlex, kGoAround, kMct, kClimb, kCruise, kWarmer, kColder };
// Elements, in chain order.
enum Element : size_t { kOverlay = 1, kNoModeLamp = 9, kModeLamp = 10 };  // + mode - 1

constexpr int32_t kOutsideTemp = 350, kEngine1AntiIce = 883, kEngine2AntiIce = 884,
                  kOnGround = 60, kAltitude = 74, kBusVolts = 753;

class ThrustRating : public ModuleTest {
 protected:
  // With lbus at 1 the limit runs to the mode's target instead of 2.04, and with bleedair at 1 the
  // modes from MCT up do not raise NO MODE by themselves. Tests that need the other case set it
  // again.
  void SetUp() override {
    start({kPanel, kRecorder});
    sim.frame_all();
    set_var("lbus", 1);
    set_var("bleedair", 1);
  }
  // update() multiplies the token by 256, so the test divides by it. Dividing by a power of two
  // loses nothing here, so 10 C comes back as exactly 10 and the strict comparisons can be tested
  // at their edge.
  void set_outside_c(double c) { set_token(kOutsideTemp, c / 256); }
  void at(double altitude_ft, double c) {
    set_token(kAltitude, altitude_ft);
    set_outside_c(c);
  }
  // Enough updates for the limit to reach any target of the tables.
  void settle() { update(80); }
  bool lamp(size_t element) { return shown(kPanel, element); }
};

TEST_F(ThrustRating, TablesAtTheirBandEdgesInEveryMode) {
  // Each expected value can be read off the tables. For MCT at 20000 ft and -10 C, the climb row
  // from 17500 ft and the column -14..-5 give 198, and 4 more make 202.
  struct Row {
    Rect mode;
    double altitude_ft, c;
    int32_t artactive, asstemp;
    int32_t tcpepr;
    const char* why;
  } rows[] = {
      {kTakeOff, 1000, 15, 0, 0, 195, "T.O. at 1000 ft, 15 C"},
      {kTakeOff, 1000, 15, 1, 0, 200, "artactive adds 5"},
      {kTakeOff, 499, 19, 0, 0, 193, "499 ft is below 500"},
      {kTakeOff, 500, 19, 0, 0, 195, "500 ft starts the second row"},
      {kTakeOff, 2000, 34, 0, 0, 194, "34 C belongs to 30..34"},
      {kTakeOff, 1500, 20, 0, 0, 197, "1500 ft starts the 1500..2499 row"},
      {kTakeOff, 3000, 24.9, 0, 0, 199, "24.9 C truncates to 24"},
      {kTakeOff, 3000, 25, 0, 0, 198, "25 C starts the 25..29 column"},
      {kTakeOff, 4500, 19, 0, 0, 204, "4500 ft and above, 19 C and below"},
      {kTakeOff, 90000, -80, 0, 0, 204, "both ends open"},
      {kTakeOff, -2000, 70, 0, 0, 176, "below sea level and above 50 C"},
      {kFlex, 3000, 10, 0, 45, 180, "TO FLEX reads the assumed temperature, not the outside"},
      {kFlex, 3000, 10, 0, 1000, 176, "an outside asstemp stays in the open end"},
      {kFlex, 3000, 60, 0, -40, 199, "a negative asstemp reads the coldest column"},
      {kGoAround, 1000, 15, 1, 0, 195, "GA is the take-off value without artactive"},
      {kMct, 20000, -10, 0, 0, 202, "MCT is climb + 4"},
      {kClimb, 20000, -10, 0, 0, 198, "CL at 20000 ft, -10 C"},
      {kClimb, 1499, -15, 0, 0, 197, "class 1, below -14"},
      {kClimb, 1500, -15, 0, 0, 200, "1500 ft is class 2"},
      {kClimb, 1500, -14.7, 0, 0, 199, "-14.7 C truncates toward zero: -14"},
      {kClimb, 5499, 26, 0, 0, 180, "class 5, 26..34"},
      {kClimb, 5500, 25, 0, 0, 184, "5500 ft is class 10"},
      {kClimb, 27500, 45, 0, 0, 161, "the 45 C block of every class"},
      {kClimb, 1000, 35, 0, 0, 173, "35..44 C: 173 at every altitude"},
      {kCruise, 31000, -30, 0, 0, 207, "CR at 31000 ft, -30 C"},
      {kCruise, 35000, -30, 0, 0, 206, "CR at 35000 ft, -30 C"},
      {kCruise, 14999, 34, 0, 0, 161, "class 10 up to 14999 ft"},
      {kCruise, 15000, 35, 0, 0, 149, "15000 ft is class 20"},
      {kCruise, 34000, 4.9, 0, 0, 187, "4.9 C truncates into -5..4"},
      {kCruise, 34000, 5, 0, 0, 180, "5 C starts 5..14"},
      {kCruise, -100, -100, 0, 0, 206, "both ends open"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    at(r.altitude_ft, r.c);
    set_var("artactive", r.artactive);
    set_var("asstemp", r.asstemp);
    click(kPanel, r.mode);
    // The limit carries over from the row before and moves by 1 per update. Targets lie between
    // 148 (cruise) and 210 (climb 206 + 4), so the longest run is 62 updates, plus one because the
    // slew uses the previous update's target.
    settle();
    EXPECT_EQ(var("tcpepr"), r.tcpepr);
    // The mouse rectangles TEST to CR are numbered 0 to 6 just like the modes NoMode to Cruise, so
    // the rectangle clicked is also the mode expected. Reordering either list breaks this.
    EXPECT_EQ(var("trimode"), static_cast<int32_t>(r.mode));
    EXPECT_EQ(var("tcpmode"), 1);
    EXPECT_EQ(var("flex"), r.mode == kFlex ? 1 : 0);
  }
}

TEST_F(ThrustRating, NoModeAndFlexWithArtKeepTheLastTarget) {
  at(1000, 15);
  click(kPanel, kTakeOff);
  settle();
  ASSERT_EQ(var("tcpepr"), 195);
  set_var("art", 1);
  // At 45 C the take-off table gives 180 at this altitude, so a limit still at 195 proves that art
  // blocked the new target, and the later 180 proves that clearing it lets the target through.
  set_var("asstemp", 45);
  click(kPanel, kFlex);
  settle();
  EXPECT_EQ(var("tcpepr"), 195) << "TO FLEX with art keeps the take-off target";
  set_var("art", 0);
  settle();
  EXPECT_EQ(var("tcpepr"), 180);
  click(kPanel, kTest);
  // TEST drives the limit up by 1 per update for about 12 updates, and the way back to 180 takes
  // as many, so 30 updates cover both.
  update(30);  // NoMode: back to the last target once TEST has run out
  EXPECT_EQ(var("trimode"), 0);
  EXPECT_EQ(var("tcpmode"), 0);
  EXPECT_EQ(var("tcpepr"), 180);
}

TEST_F(ThrustRating, NoModeCondition) {
  struct Row {
    Rect mode;  // kTest: no mode
    int32_t on_ground, engine_anti_ice, airfoil, art, bleedair;
    double c;
    bool lit;
    const char* why;
  } rows[] = {
      {kTest, 0, 0, 0, 0, 1, 0, true, "no mode selected"},
      {kTakeOff, 0, 0, 0, 0, 1, 0, false, "a mode, nothing else"},
      {kFlex, 0, 0, 0, 1, 1, 0, true, "TO FLEX with art"},
      {kFlex, 0, 0, 0, 0, 1, 0, false, "TO FLEX without art"},
      {kTakeOff, 1, 1, 0, 0, 1, 10.5, true, "engine anti-ice on the ground above 10 C (table 10)"},
      {kTakeOff, 1, 1, 0, 0, 1, 10, false, "10 C exactly is not above 10"},
      {kTakeOff, 0, 1, 0, 0, 1, 12, false, "in the air the engine limit is 14 C"},
      {kTakeOff, 0, 1, 0, 0, 1, 14.5, true, "engine anti-ice above 14 C"},
      {kTakeOff, 0, 1, 1, 0, 1, 5, false, "wing with engine anti-ice below 14 C"},
      {kTakeOff, 0, 1, 1, 0, 1, 15, true, "wing with engine anti-ice above 14 C"},
      {kTakeOff, 0, 0, 1, 0, 1, -20, true, "wing anti-ice without engine anti-ice"},
      {kMct, 0, 0, 0, 0, 0, 0, true, "MCT without bleed air"},
      {kCruise, 0, 0, 0, 0, 0, 0, true, "CR without bleed air"},
      {kGoAround, 0, 0, 0, 0, 0, 0, false, "GA is below MCT: bleed air does not matter"},
      {kClimb, 0, 0, 0, 0, 1, 0, false, "CL with bleed air"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kOnGround, r.on_ground);
    set_token(kEngine1AntiIce, 0);
    set_token(kEngine2AntiIce, r.engine_anti_ice);  // either engine counts
    set_var("airfoil", r.airfoil);
    set_var("art", r.art);
    set_var("bleedair", r.bleedair);
    // The condition compares the untruncated temperature, unlike the table lookup: 10.5 C is above
    // 10 and lights the lamp, though it would truncate to 10.
    set_outside_c(r.c);
    click(kPanel, r.mode);
    // The click has set the mode, and the same update works out NO MODE from it, so one step is
    // enough.
    step();
    EXPECT_EQ(lamp(kNoModeLamp), r.lit);
    // A mode's lamp sits at kModeLamp + mode - 1, so CL, mode 5, is element 14. The selected mode
    // stays lit even when NO MODE is lit as well.
    for (int m = 1; m <= 6; ++m)
      EXPECT_EQ(lamp(kModeLamp + m - 1), r.mode != kTest && m == static_cast<int>(r.mode)) << m;
  }
}

TEST_F(ThrustRating, TestButtonHoldsTheLimitAt204UpdateByUpdate) {
  // Below 1500 ft the climb column 35..44 gives 173, the value the limit leaves and later returns
  // to.
  at(1000, 35);
  click(kPanel, kClimb);
  settle();
  ASSERT_EQ(var("tcpepr"), 173);
  const double pressed = sim.token(1);  // the tick the press reads
  click(kPanel, kTest);
  step();
  EXPECT_EQ(var("trimode"), 0) << "TEST selects no mode";
  EXPECT_TRUE(lamp(kNoModeLamp));
  // Held: each repeat restarts the 12 ticks from the tick of the update before it.
  for (int i = 0; i < 3; ++i) {
    repeat(kPanel, kTest);
    update();
  }
  while (sim.token(1) < pressed + 3 + 12) update();
  // The last repeat reads the tick pressed + 3, so the deadline falls at pressed + 15. update()
  // slews before it checks the deadline, so that update still adds 1: one step, three repeats and
  // eleven more updates make 15.
  EXPECT_EQ(var("tcpepr"), 173 + 15) << "the update in which the deadline fires still runs up";
  update();
  EXPECT_EQ(var("tcpepr"), 173 + 14) << "then back toward the climb target";
  settle();
  EXPECT_EQ(var("tcpepr"), 173) << "NoMode keeps the last climb target";
}

TEST_F(ThrustRating, LimitRunsTo204WithoutPowerAndLampsStayDark) {
  set_var("lbus", 0);
  // This is the flight deck's lamp test, copied to panel.test, and not the panel's own TEST
  // button. No mode is selected either, so the NO MODE lamp has two reasons to light and only the
  // missing power keeps it dark.
  set_var("test", 1);
  for (int n = 1; n <= 30; ++n) {
    step();
    // From the power-up limit of 180 the 24th step reaches 204, and the limit then stays there.
    EXPECT_EQ(var("tcpepr"), n < 24 ? 180 + n : 204) << n;
  }
  EXPECT_FALSE(lamp(kNoModeLamp)) << "the lamp test needs power too";
  for (int m = 0; m < 6; ++m) EXPECT_FALSE(lamp(kModeLamp + m));
}

TEST_F(ThrustRating, GoAroundForcesGaAfterFlexAndTcpmodeAreWritten) {
  at(31000, -30);  // cruise 207, take-off 204
  set_var("asstemp", 20);
  click(kPanel, kFlex);
  set_var("goaroundp", 1);
  update();
  EXPECT_EQ(var("trimode"), 3) << "GA at once";
  EXPECT_EQ(var("flex"), 1) << "written before the mode became GA";
  EXPECT_EQ(var("tcpmode"), 1);
  update();
  EXPECT_EQ(var("flex"), 0);

  // goaroundp must be cleared before the button is pressed, since any update that finds it at 1
  // puts the mode back to GA.
  set_var("goaroundp", 0);
  click(kPanel, kCruise);
  settle();
  ASSERT_EQ(var("tcpepr"), 207);
  set_var("goaroundp", 1);
  // The first update still computes the cruise target and changes the mode only at its end. The
  // second slews toward that old 207 before it computes 204, so the limit first moves in the
  // third.
  const int32_t expected[] = {207, 207, 206, 205, 204, 204};
  for (int32_t e : expected) {
    update();
    EXPECT_EQ(var("trimode"), 3);
    EXPECT_EQ(var("tcpepr"), e) << "the take-off target arrives one update late";
  }
  set_var("goaroundp", 0);
  update(3);
  EXPECT_EQ(var("trimode"), 3) << "GA stays after goaroundp returns to 0";
  click(kPanel, kClimb);
  update();
  EXPECT_EQ(var("trimode"), 5);
}

TEST_F(ThrustRating, AssumedTempKnobClicksAndStepsOnlyInFlex) {
  struct Row {
    Rect mode;
    int32_t start;
    Rect knob;
    int32_t after;
    const char* why;
  } rows[] = {  // a click, then one repeat while held
      {kTakeOff, 30, kWarmer, 30, "outside TO FLEX it only clicks"},
      {kTakeOff, 30, kColder, 30, "outside TO FLEX it only clicks"},
      {kFlex, 30, kWarmer, 32, "warmer"},
      {kFlex, 30, kColder, 28, "colder"},
      {kFlex, 58, kWarmer, 59, "59 is the top"},
      {kFlex, 2, kColder, 1, "1 is the bottom"},
      {kFlex, -1, kWarmer, -1, "-1 read unsigned is above 58"},
      {kFlex, -1, kColder, -3, "-1 read unsigned is above 1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    click(kPanel, r.mode);
    // No update is needed in this loop, because the knob's handlers read the mode set by the click
    // and write asstemp directly. From 58, the click gives 59 and the repeat leaves it there.
    set_var("asstemp", r.start);
    const int before = plays(kPanel, "sound\\wovran\\click.wav");
    click(kPanel, r.knob);
    repeat(kPanel, r.knob);
    EXPECT_EQ(var("asstemp"), r.after);
    EXPECT_EQ(plays(kPanel, "sound\\wovran\\click.wav") - before, 2) << "a click on every click";
  }
  const int before = plays(kPanel, "sound\\wovran\\click.wav");
  for (Rect b : {kTest, kTakeOff, kFlex, kGoAround, kMct, kClimb, kCruise}) click(kPanel, b);
  EXPECT_EQ(plays(kPanel, "sound\\wovran\\click.wav"), before) << "buttons play no sound";
}

TEST_F(ThrustRating, PowerUpLeavesAsstempAlone) {
  sim.reset();
  // The value is set before the module starts, so a default written to asstemp at power-up would
  // show. 77 is also beyond the knob's range, so it shows that nothing pulls it back to 59.
  set_var("asstemp", 77);
  start({kPanel});
  sim.frame_all();
  update();
  EXPECT_EQ(var("asstemp"), 77);
  EXPECT_EQ(var("trimode"), 0);
  EXPECT_EQ(var("tcpepr"), 181) << "from 180 toward 204 while lbus is 0";
}

TEST_F(ThrustRating, RecorderLampTestLightsThePoweredLamps) {
  set_token(kBusVolts, 28);
  set_var("dim", 1);
  click(kPanel, kClimb);
  step();
  click(kRecorder, 2);  // its TEST button: test for 3 ticks
  step();
  ASSERT_EQ(var("test"), 1);
  // The range takes in NO MODE and all six mode lamps. Only CL is selected, so the others can be
  // lit by the lamp test alone.
  for (size_t i = kNoModeLamp; i < kModeLamp + 6; ++i) {
    EXPECT_TRUE(lamp(i)) << i;
    EXPECT_TRUE(lit(kPanel, i));
    EXPECT_EQ(value(kPanel, i), 1) << "picture: the dim copy";
  }
  // Four steps outlast the test's 3 ticks. NO MODE then goes out because CL is selected with bleed
  // air on and no anti-ice.
  step(4);
  EXPECT_EQ(var("test"), 0);
  EXPECT_FALSE(lamp(kNoModeLamp));
  EXPECT_TRUE(lamp(kModeLamp + 4)) << "CL stays lit";
  set_var("dim", 5);
  step();
  EXPECT_EQ(value(kPanel, kModeLamp + 4), 1) << "an outside dim stays within the two pictures";
}

TEST_F(ThrustRating, HidingOverlay) {
  set_token(kBusVolts, 28);
  set_var("centerlights", 1);
  // The lighting state is worked out in update(), so each change of centerlights needs a step
  // before the overlay can follow.
  step();
  EXPECT_TRUE(shown(kPanel, kOverlay));
  set_var("centerlights", 0);
  step();
  EXPECT_FALSE(shown(kPanel, kOverlay));
}

}  // namespace
}  // namespace host
