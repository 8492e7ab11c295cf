// The slat advisory lights through the stand-in: the take-off sequence tick by tick, its start
// gates, the landing stage, the reset at exactly 0/0 and the T/O and LAND thresholds.
#include <string>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "qa_vran_main_slatadvisory";
// Token numbers for set_token. The panel does not list the bus voltage among its tokens; it is
// here only to show that changing it has no effect.
constexpr int32_t kSlat1 = 329, kSlat2 = 330, kHandle = 328, kOnGround = 60, kBusVolts = 753;
enum Element : size_t { kBackground, kTakeoff, kDisagree, kAuto, kLand };

// Starts every test on the ground, which the sequence requires, and with the first draw's power_up
// already done.
class SlatAdvisory : public ModuleTest {
 protected:
  void SetUp() override {
    start({kPanel});
    set_token(kOnGround, 1);
    step();
  }
  void set_slats(double a, double b) {
    set_token(kSlat1, a);
    set_token(kSlat2, b);
  }
  // The lights shown, as letters: T (T/O), D (DISAG), A (AUTO), L (LAND).
  std::string lights() {
    // Asks whether a light is shown, not whether it is lit: the panel keeps all four lit and hides
    // them by condition. The letters come in a fixed order, so DISAG with AUTO always reads "DA".
    std::string s;
    if (shown(kPanel, kTakeoff)) s += 'T';
    if (shown(kPanel, kDisagree)) s += 'D';
    if (shown(kPanel, kAuto)) s += 'A';
    if (shown(kPanel, kLand)) s += 'L';
    return s;
  }
};

// The last start, at tick n, ends T/O at n + 12, since 12.6 is cut to 12. The timeline begins at n
// + 1 and so counts 11 steps of T. The stages of 9, 10 and 9 follow, and the remaining 60 - 39 =
// 21 steps are the held T/O.
TEST_F(SlatAdvisory, TakeoffSequenceTickByTick) {
  set_slats(0, 0);
  set_token(kHandle, 3277);
  step(30);
  EXPECT_EQ(lights(), "T") << "at 0/0 every update resets and restarts: T/O holds";
  set_slats(100, 100);  // the slats leave 0: the last start's timer runs
  std::string timeline;
  std::string last;
  int run = 0;
  for (int i = 0; i < 60; ++i) {
    step();
    // Without the run > 0 test the first pass would write an entry of length 0. The final run has
    // no change to end it, so it is added after the loop.
    if (lights() != last && run > 0) {
      timeline += last + std::to_string(run) + " ";
      run = 0;
    }
    last = lights();
    ++run;
  }
  timeline += last + std::to_string(run);
  EXPECT_EQ(timeline, "T11 D9 DA10 D9 T21")
      << "stages of 12, 9, 10 and 9 ticks from the last start, one update before this timeline";
}

// Each row keeps at least one slat off 0. At 0/0 every update would restart the timer, and DISAG
// would never come.
TEST_F(SlatAdvisory, StartGates) {
  struct Row {
    double a, b, handle;
    int32_t on_ground;
    bool starts;
    const char* why;
  } rows[] = {
      {4505.5, 0, 3277, 1, true, "slat 1 below 4505.6"},
      {4505.7, 0, 3277, 1, false, "4505.7 is not below 4505.6"},
      {0, 4505.7, 3277, 1, false, "slat 2 too"},
      {100, 100, 0, 1, false, "handle at 0"},
      {100, 100, 0.5, 1, true, "handle just above 0"},
      {100, 100, 9819, 1, true, "handle below 9820"},
      {100, 100, 9820, 1, false, "handle at 9820"},
      {100, 100, 3277, 0, false, "in the air"},
      {100, 100, 3277, 2, false, "on-ground compares with 1"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kPanel});
    set_slats(r.a, r.b);
    set_token(kHandle, r.handle);
    set_token(kOnGround, r.on_ground);
    // The first step includes the first draw, whose power_up sets the stage to idle, so the
    // sequence is running by the second step at the latest. The 12 steps below then reach its
    // first deadline.
    step(2);
    EXPECT_EQ(lights(), r.starts ? "T" : "");
    step(12);
    EXPECT_EQ(lights(), r.starts ? "D" : "") << "and it runs";
  }
}

TEST_F(SlatAdvisory, LandingStageAndTheResetAtZero) {
  set_slats(100, 100);
  set_token(kHandle, 3277);
  // The sequence starts on the first of these steps, at tick n, and DISAG lasts from n + 12 to n +
  // 20. Step 20 is n + 19, which leaves one more DISAG tick for the 9830 check.
  step(20);
  ASSERT_EQ(lights(), "D");
  set_token(kHandle, 9830);
  step();
  EXPECT_EQ(lights(), "D") << "9830 is not past the landing detent";
  set_token(kHandle, 9831);
  step();
  EXPECT_EQ(lights(), "") << "handle past 9830: the sequence lights go out at once";
  set_slats(11468.7, 11469);
  step();
  EXPECT_EQ(lights(), "") << "LAND needs both above 11468.7";
  set_slats(11468.75, 11469);
  step();
  EXPECT_EQ(lights(), "L");
  // Moving the handle back does not restart anything: the stage is 6, and a start needs 0. LAND
  // looks only at the slats, so it stays on.
  set_token(kHandle, 3277);
  step(60);
  EXPECT_EQ(lights(), "L") << "stage 6 holds until the slats read 0/0";
  set_slats(0, 0);
  step();
  EXPECT_EQ(lights(), "T") << "reset and restarted on the ground";
  // One slat off 0 is enough to stop the resets, so the timer of the previous step runs out after
  // 12 ticks.
  set_slats(0, 0.1);
  step(12);
  EXPECT_EQ(lights(), "D") << "the sequence runs again";
}

TEST_F(SlatAdvisory, TakeoffAndLandTogetherAt11468_75) {
  set_slats(100, 100);
  set_token(kHandle, 3277);
  // The timed stages take 12 + 9 + 10 + 9 = 40 ticks, so after 45 steps the sequence is in its
  // held last stage.
  step(45);
  ASSERT_EQ(lights(), "T") << "stage 5";
  struct Row {
    double a, b;
    const char* lights;
  } rows[] = {
      {11468.75, 11468.75, "TL"},
      {11468.7, 11468.75, "T"},
      {11468.8, 11468.75, "L"},
      {11468.79, 11468.71, "TL"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lights);
    set_slats(r.a, r.b);
    step();
    EXPECT_EQ(lights(), r.lights);
  }
}

TEST_F(SlatAdvisory, IgnoresPowerAndLampTestAndKeepsItsPicture) {
  set_token(kBusVolts, 0);
  set_var("test", 1);
  set_slats(100, 100);
  set_token(kHandle, 3277);
  step(2);
  EXPECT_EQ(lights(), "T");
  for (size_t e = kTakeoff; e <= kLand; ++e) {
    EXPECT_TRUE(lit(kPanel, e));
    EXPECT_EQ(value(kPanel, e), 0) << "each light returns its own value";
  }
  // With nothing bound, the test variable set above has no way into the panel.
  EXPECT_TRUE(module(kPanel).bound.empty());
  sim.kill(module(kPanel));
  ASSERT_FALSE(sim.sound_events().empty());
  EXPECT_EQ(sim.sound_events().back().event.call, SoundCall::Terminate);
}

}  // namespace
}  // namespace host
