// The fire protection panels through the stand-in: handles and their turns, discharge timing,
// bells and their cut-out, loop tests, the AGENT LOW lights, re-arm, and the cargo test.
#include "module_test.h"
#include "simulator_catalogue.h"

namespace host {
namespace {

using namespace gauge;

constexpr const char* kFire = "tarqfire";
constexpr const char* kCargo = "tarqcargo";

// The values are positions in the panel's mouse list, counted from 0, and click() takes them as
// they are. Reordering that list without this enum would send the clicks to other handlers.
enum FireRect : size_t { kLeftHandle, kLeftDisch1, kLeftDisch2, kRightHandle, kRightDisch1,
                         kRightDisch2, kRearm, kLoopA, kLoopB, kBellOff };
// Starts at 2 because the background and the overlay come first in the chain. The unlit handle
// pictures precede the lit ones, in the same left and right order.
enum FireElement : size_t { kAgent1Low = 2, kAgent2Low, kLeftStowed, kLeftPulled, kRightStowed,
                            kRightPulled, kLeftStowedLit, kLeftPulledLit, kRightStowedLit,
                            kRightPulledLit };

class FirePanel : public ModuleTest {
 protected:
  // Detection needs rdcbus at 1, while the lamp test also depends on bus voltage, so both are
  // supplied. The closing step lets the panels read them before a test acts.
  void SetUp() override {
    start({kFire, kCargo, "qa_vran_fdrentry"});
    set_var("rdcbus", 1);
    set_token(SimBusVolts.number, 28);
    step();
  }
};

// Each row forces the handle variable, clicks once and reads the result without another update.
// That works because the mouse handlers read and write the named variables directly, not the
// copies taken in update().
TEST_F(FirePanel, HandleAreas) {
  struct Row {
    size_t rect;
    int32_t before, after;
    bool crossfeed_closed;
    const char* why;
  } rows[] = {
      {kLeftHandle, 0, 1, true, "pull closes the cross-feed"},
      {kLeftHandle, 1, 0, false, "stow"},
      {kLeftHandle, 2, 1, true, "a click on a turning handle returns it to pulled"},
      {kLeftDisch1, 1, 2, false, "turn toward DISCH 1 from pulled"},
      {kLeftDisch1, 3, 2, false, "reverse a turn toward DISCH 2"},
      {kLeftDisch1, 0, 0, false, "a stowed handle does not turn"},
      {kLeftDisch2, 1, 3, false, "turn toward DISCH 2"},
      {kLeftDisch2, 2, 3, false, "reverse a turn toward DISCH 1"},
      {kLeftDisch2, 0, 0, false, "stowed"},
      {kRightHandle, 0, 1, true, "the right handle the same"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // Works only for the six handle and turn areas used in the rows, since the later rectangles
    // also compare greater than kRightHandle.
    const bool right = r.rect >= kRightHandle;
    set_var(right ? "rfire" : "lfire", r.before);
    // Opens the cross-feed first, so that a pull closing it shows as a change from 1 to 0, and a
    // stow or a turn leaves the 1 in place.
    set_var(right ? "rxfeedair" : "lxfeedair", 1);
    step();
    click(kFire, r.rect);
    EXPECT_EQ(var(right ? "rfire" : "lfire"), r.after);
    EXPECT_EQ(var(right ? "rxfeedair" : "lxfeedair"), r.crossfeed_closed ? 0 : 1);
  }
  EXPECT_EQ(plays(kFire, "sound\\wovran\\click.wav"), 0) << "no rectangle clicks";
}

// The counter moves one step per update from its rest at 9, so a full turn takes nine updates. The
// bottle goes in the same update that reaches the stop, because update() steps the counters before
// it checks for a discharge.
TEST_F(FirePanel, DischargeAndReversalTiming) {
  click(kFire, kLeftHandle);
  step();
  click(kFire, kLeftDisch1);
  for (int i = 1; i <= 8; ++i) {
    step();
    EXPECT_EQ(value(kFire, kLeftPulled), 9 + i);
    EXPECT_EQ(var("bottleagent"), 0);
  }
  step();  // the counter reaches 18: the bottle discharges on this update
  EXPECT_EQ(var("lfire"), 1);
  EXPECT_EQ(var("bottleagent"), 1);
  step();
  EXPECT_TRUE(shown(kFire, kAgent1Low));
  EXPECT_FALSE(shown(kFire, kAgent2Low));
  // The step above already moved the counter from 18 to 17. Eight of these nine bring it to 9, and
  // the last one shows that it rests there.
  for (int i = 0; i < 9; ++i) step();
  EXPECT_EQ(value(kFire, kLeftPulled), 9) << "swung back to upright";

  // The right handle turns toward DISCH 2, is reversed once, then completes on bottle 2.
  click(kFire, kRightHandle);
  // No update is needed between the pull and the turn: the turn handler reads rfire, which the
  // pull has just set to 1.
  click(kFire, kRightDisch2);
  for (int i = 0; i < 4; ++i) step();
  EXPECT_EQ(value(kFire, kRightPulled), 5);
  click(kFire, kRightDisch1);  // reversed
  step();
  EXPECT_EQ(value(kFire, kRightPulled), 6);
  click(kFire, kRightDisch2);
  // The reversal left the counter at 6, so six updates down reach 0 and discharge bottle 2. Bottle
  // 1 stays spent, which is why both lights are on afterwards.
  for (int i = 0; i < 6; ++i) step();
  EXPECT_EQ(var("rfire"), 1);
  EXPECT_EQ(var("bottleagent"), 2) << "the last discharge";
  step();
  EXPECT_TRUE(shown(kFire, kAgent1Low));
  EXPECT_TRUE(shown(kFire, kAgent2Low));
}

// Two separate things silence a bell: the cut-out, which lasts until both alarms have cleared, and
// a handle that is not stowed. The test clears the alarm between its phases to tell them apart.
TEST_F(FirePanel, BellsAndTheirCutOut) {
  set_var("lsimfire", 1);
  step();
  EXPECT_TRUE(playing(kFire, "leftfire"));
  EXPECT_TRUE(shown(kFire, kLeftStowedLit));
  EXPECT_TRUE(lit(kFire, kLeftStowedLit));
  EXPECT_FALSE(shown(kFire, kLeftStowed));
  click(kFire, kBellOff);
  step();
  EXPECT_FALSE(playing(kFire, "leftfire"));
  for (int i = 0; i < 5; ++i) step();
  EXPECT_FALSE(playing(kFire, "leftfire")) << "silenced while the alarm lasts";
  set_var("lsimfire", 0);
  step();  // both alarms clear: the cut-out resets
  set_var("lsimfire", 1);
  step();
  EXPECT_TRUE(playing(kFire, "leftfire")) << "the next alarm rings again";
  click(kFire, kLeftHandle);  // pulling silences too, and the handle is out
  step();
  // Clearing the alarm for one update resets the cut-out that the pull had set. The silence that
  // follows can then only be due to the handle being out.
  set_var("lsimfire", 0);
  step();
  set_var("lsimfire", 1);
  step();
  EXPECT_FALSE(playing(kFire, "leftfire")) << "never while its handle is out";
  EXPECT_TRUE(shown(kFire, kLeftPulledLit));
}

TEST_F(FirePanel, LoopTests) {
  click(kFire, kLoopA);
  step();
  EXPECT_EQ(var("fireloop"), 1);
  EXPECT_TRUE(playing(kFire, "leftfire"));
  EXPECT_FALSE(playing(kFire, "fireright"));
  click(kFire, kLoopB);
  step();
  EXPECT_TRUE(playing(kFire, "fireright"));
  EXPECT_TRUE(shown(kFire, kRightStowedLit));
  // Both loops are toggled off before a single update, so fireloop, which is 1 while either loop
  // is on, falls to 0 together with both bells.
  click(kFire, kLoopA);
  click(kFire, kLoopB);
  step();
  EXPECT_EQ(var("fireloop"), 0);
  EXPECT_FALSE(playing(kFire, "leftfire"));
  EXPECT_FALSE(playing(kFire, "fireright"));
}

// The bus gates the alarms but not the loop switches, so fireloop still goes to 1 while nothing
// rings. With no alarm the unlit stowed picture stays in view, and the simulated fire does not
// swap it for the lit one.
TEST_F(FirePanel, WithoutTheRightDcBusNothingAlarms) {
  set_var("rdcbus", 0);
  set_var("lsimfire", 1);
  click(kFire, kLoopB);
  click("qa_vran_fdrentry", 2);  // lamp test
  step();
  EXPECT_FALSE(playing(kFire, "leftfire"));
  EXPECT_FALSE(playing(kFire, "fireright"));
  EXPECT_FALSE(shown(kFire, kAgent1Low)) << "dark even in the lamp test";
  EXPECT_FALSE(shown(kFire, kLeftStowedLit));
  EXPECT_TRUE(shown(kFire, kLeftStowed));
  EXPECT_EQ(var("fireloop"), 1);
}

TEST_F(FirePanel, LampTestLightsTheAgentLightsButNotTheHandles) {
  click("qa_vran_fdrentry", 2);
  step();
  EXPECT_TRUE(shown(kFire, kAgent1Low));
  EXPECT_TRUE(shown(kFire, kAgent2Low));
  EXPECT_FALSE(shown(kFire, kLeftStowedLit));
  EXPECT_TRUE(shown(kFire, kLeftStowed));
  set_var("apuagent2", 1);  // the APU fire switch's agent push lights AGENT 2 LOW too
  // Four updates outlast the lamp test, so AGENT 1 LOW goes dark and the APU flag alone keeps
  // AGENT 2 LOW lit.
  for (int i = 0; i < 4; ++i) step();
  EXPECT_FALSE(shown(kFire, kAgent1Low));
  EXPECT_TRUE(shown(kFire, kAgent2Low));
}

// The first row meets every condition, and each later one breaks a single condition. N2 must be
// below 10, so exactly 10 already refuses the re-arm.
TEST_F(FirePanel, RearmNeedsAllFourConditions) {
  struct Row {
    double on_ground, permissive, n2_left, n2_right;
    bool rearmed;
    const char* why;
  } rows[] = {
      {1, 1, 0, 0, true, "on the ground, engines stopped"},
      {0, 1, 0, 0, false, "in flight"},
      {1, 0, 0, 0, false, "no ground permissive"},
      {1, 1, 10, 0, false, "left engine at N2 10"},
      {1, 1, 0, 12, false, "right engine turning"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("lfire", 2);  // discharge bottle 1
    // From rest the counter needs nine updates to reach 18; twelve leave a margin. Later rows
    // begin with the handle still swinging back and need fewer.
    for (int i = 0; i < 12; ++i) step();
    set_var("lfire", 0);
    set_var("apuagent1", 1);
    set_var("apuagent2", 1);
    set_token(SimOnGround.number, r.on_ground);
    set_token(SimGroundPermissive.number, r.permissive);
    set_token(SimEngine1N2.number, r.n2_left);
    set_token(SimEngine2N2.number, r.n2_right);
    step();
    click(kFire, kRearm);
    step();
    EXPECT_EQ(var("apuagent1"), r.rearmed ? 0 : 1);
    EXPECT_EQ(var("apuagent2"), r.rearmed ? 0 : 1);
    EXPECT_EQ(shown(kFire, kAgent1Low), !r.rearmed);
    EXPECT_EQ(var("bottleagent"), 1) << "the last discharge is never reset";
  }
}

TEST_F(FirePanel, CargoTestHoldAndRelease) {
  const double pressed_at = sim.token(1);
  click(kCargo, 0);
  // The hold outlasts the 14 ticks that the test runs on after release. A deadline counted from
  // the press alone would have expired before the check below, so the repeats must keep moving it.
  for (int i = 0; i < 36; ++i) {  // held two seconds
    step();
    repeat(kCargo, 0);
  }
  const double released_at = sim.token(1);
  EXPECT_GT(released_at, pressed_at + 35);
  EXPECT_EQ(var("cargotest"), 1);
  EXPECT_TRUE(playing(kCargo, "cargo"));
  EXPECT_EQ(value(kCargo, 2), 1) << "the cargo test's picture";
  while (sim.token(1) < released_at + 13) step();
  EXPECT_EQ(var("cargotest"), 1);
  step();  // the tick reaches the deadline: the bell stops and the lamp goes dark
  EXPECT_EQ(var("cargotest"), 0);
  EXPECT_FALSE(playing(kCargo, "cargo"));
  EXPECT_FALSE(shown(kCargo, 2));
  EXPECT_EQ(plays(kCargo, "sound\\wovran\\click.wav"), 0);

  click(kCargo, 0);
  sim.set_tick(-1);  // the next round reads tick 0, which clears the test
  step();
  EXPECT_EQ(var("cargotest"), 0);

  click("qa_vran_fdrentry", 2);
  step();
  EXPECT_TRUE(shown(kCargo, 2));
  EXPECT_EQ(value(kCargo, 2), 0) << "the lamp test's picture";
  // Cut while the lamp test is still running, so the dark lamp is due to the bus voltage and not
  // to the test ending.
  set_token(SimBusVolts.number, 0);
  step();
  EXPECT_FALSE(shown(kCargo, 2)) << "no lamp without bus voltage";
}

}  // namespace
}  // namespace host
