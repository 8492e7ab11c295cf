// The vertical trackers: the start of a node, the plausibility test, the 100-ft bin
// tracker, the 25-ft alpha-beta tracker and the quantum switches. Expected values follow
// the tracker rules by hand; times are absolute seconds (the rules only take differences).
#include "vertical_tracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tcas_hook.h"

namespace tcas {
namespace {

// Drives track_altitude with hand-made altitude reports and compares the node it leaves with
// values worked out from the tracking rules. Source carries the node pointer from one report to
// the next, and the fixture supplies a new instance whose node and switch pools the sources draw
// on. Some tests reach a state through a run of earlier reports, so their steps depend on order;
// others overwrite node fields so that one report reaches the branch under test. The plausibility
// test can reject a jump and is turned off through the global process_mode_flag where the jump
// itself is the subject.
constexpr bool k25 = true;
constexpr bool k100 = false;

// One altitude source and its node, fed report by report.
struct Source {
  TcasLogic& logic;
  // Null until a report has obtained a node. Sources built on the same instance share its pool, so
  // each new one in a row loop takes another node.
  VerticalTrackerNode* node = nullptr;

  // The initialisers are positional: instance, node, start flag, reporting flag, 25-ft flag, time,
  // validity, initial rate, altitude. Several neighbours are bools, so a changed field order would
  // still compile and quietly test something else. The start flag is set for as long as the source
  // has no node.
  void report(float t, float z, bool quantum_25ft = k100, float initial_rate = 0) {
    AltitudeReport r{&logic, node, node == nullptr, true, quantum_25ft, t, true, initial_rate, z};
    track_altitude(r);
    // The start hands the new node back through nptr, so it must be stored here or the next report
    // would start another one. It stays null when no node could be had.
    node = r.nptr;
  }
  // A cycle without a usable altitude: validity is false and the altitude of 0 only fills the
  // field. The start flag is false too, so this call does not ask for a node.
  void coast(float t, bool quantum_25ft = k100) {
    AltitudeReport r{&logic, node, false, true, quantum_25ft, t, false, 0, 0};
    track_altitude(r);
    node = r.nptr;
  }
  // Needs a node, so a report must have succeeded first. Tests keep the returned reference across
  // later reports and see the node change through it.
  VerticalTrackerNode& n() { return *node; }
};

class VerticalTrackerTest : public ::testing::Test {
 protected:
  // The flag is global and outlives the fixture. Clearing it before and after keeps a test that
  // sets it and does not reset it from switching off the plausibility test for the others.
  void SetUp() override { process_mode_flag = false; }
  void TearDown() override { process_mode_flag = false; }
  // Must stay declared before source: members are initialised in declaration order, and source
  // binds to *logic.
  std::unique_ptr<TcasLogic> logic = hook::bare_logic();
  Source source{*logic};
};

// What a step must leave; NaN fields are not checked.
struct Expect {
  int status;
  int firmness;
  // inner and outer are not lower and upper: inner is the bound nearer zero in the direction of
  // motion. A climb at 50 ft/s may have 37.5 and 62.5, while a descent has a negative outer bound
  // such as -50.
  float alt, rate, inner, outer;
  float bin_estimate = NAN;
};

// Status and firmness are compared in every call, the float fields only where a number is given.
// The expectations do not stop the test, so one bad step reports all its wrong fields at once.
void check(const VerticalTrackerNode& n, const Expect& e) {
  EXPECT_EQ(n.Bin_Transition_Status, e.status);
  EXPECT_EQ(n.Track_Firmness, e.firmness);
  auto expect_near = [](float got, float want, float tolerance, const char* what) {
    // A NaN expectation must be skipped here, since every comparison with NaN is false and
    // EXPECT_NEAR would fail.
    if (!std::isnan(want)) {
      EXPECT_NEAR(got, want, tolerance) << what;
    }
  };
  expect_near(n.VT_Alt, e.alt, 0.01f, "VT_Alt");
  expect_near(n.VT_Alt_Rate, e.rate, 0.001f, "VT_Alt_Rate");
  expect_near(n.VT_Rate_Inner, e.inner, 0.001f, "VT_Rate_Inner");
  expect_near(n.VT_Rate_Outer, e.outer, 0.001f, "VT_Rate_Outer");
  expect_near(n.Bin_Estimate, e.bin_estimate, 0.0001f, "Bin_Estimate");
}

// Start and plausibility

TEST_F(VerticalTrackerTest, NodeStartsInTrendOnlyAboveEightFeetPerSecond) {
  struct Row {
    const char* why;
    bool quantum_25ft;
    float rate;
    int status;
    float rate_sign, bin_estimate, transition_time;
    int firmness;
    bool completed;
  };
  // A start in trend has its last transition placed half a bin time before the report. At 20 ft/s
  // a 100-ft bin takes 5 s, so the transition is 10 - 2.5 = 7.5; at -50 ft/s it is 10 - 1 = 9;
  // with 25 ft at 10 ft/s it is 10 - 1.25 = 8.75.
  const Row rows[] = {
      {"at rest", k100, 0, kBinNew, 0, 0, 10, 0, false},
      {"8 ft/s is not above 8", k100, 8, kBinNew, 0, 0, 10, 0, false},
      {"climbing 20 ft/s: 5 s per bin", k100, 20, kBinTrend, 1, 5, 7.5f, 2, true},
      {"descending 50 ft/s", k100, -50, kBinTrend, -1, 2, 9, 2, true},
      {"a 25-ft node: 2.5 s per quantum", k25, 10, kBinTrend, 1, 2.5f, 8.75f, 2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Source s{*logic};
    s.report(10, 3000, row.quantum_25ft, row.rate);
    ASSERT_NE(s.node, nullptr);
    const VerticalTrackerNode& n = s.n();
    EXPECT_EQ(n.Bin_Transition_Status, row.status);
    EXPECT_EQ(n.quantum, row.quantum_25ft ? 25.0f : 100.0f);
    EXPECT_EQ(n.VT_Alt, 3000.0f);
    EXPECT_EQ(n.bin_alt, 3000.0f);
    EXPECT_EQ(n.VT_AB_Alt, 3000.0f);
    // An initial rate that does not reach trend is dropped, not kept: the 8 ft/s row must show 0.
    EXPECT_EQ(n.VT_Alt_Rate, row.status == kBinTrend ? row.rate : 0.0f);
    EXPECT_EQ(n.VT_AB_Alt_Rate, n.VT_Alt_Rate);
    EXPECT_EQ(n.rate_sign, row.rate_sign);
    EXPECT_FLOAT_EQ(n.Bin_Estimate, row.bin_estimate);
    EXPECT_FLOAT_EQ(n.Transition_Time, row.transition_time);
    EXPECT_EQ(n.Track_Firmness, row.firmness);
    EXPECT_EQ(n.Initialization, row.completed);
    EXPECT_EQ(n.Bins_at_Rate, row.status == kBinTrend ? 5.0f : 0.0f);
    // The start ends the report's step: nothing divided by a zero age.
    EXPECT_EQ(n.VT_Rate_Inner, -200.0f);
    EXPECT_EQ(n.VT_Rate_Outer, 200.0f);
    EXPECT_EQ(n.last_report_time, 10.0f);
    EXPECT_EQ(n.start_time, 10.0f);
    EXPECT_EQ(n.last_update_time, 10.0f);
    EXPECT_EQ(n.switch_list, nullptr);
  }
}

TEST_F(VerticalTrackerTest, NoNodeStartsWithoutAValidAltitudeOrAFreeNode) {
  AltitudeReport invalid{logic.get(), nullptr, true, true, k25, 1, false, 0, 4000};
  track_altitude(invalid);
  EXPECT_EQ(invalid.nptr, nullptr) << "never from an altitude that is not valid";
  AltitudeReport silent{logic.get(), nullptr, true, false, k25, 1, true, 0, 4000};
  track_altitude(silent);
  EXPECT_EQ(silent.nptr, nullptr) << "not reporting altitude: nothing happens";
  EXPECT_EQ(logic->node_pool.used(), 0);

  // Empties the pool by taking nodes and dropping the pointers. They are not given back, which is
  // harmless as the instance ends with the test.
  while (logic->node_pool.acquire() != nullptr) {
  }
  AltitudeReport starved{logic.get(), nullptr, true, true, k25, 1, true, 0, 4000};
  track_altitude(starved);
  EXPECT_EQ(starved.nptr, nullptr) << "an empty pool leaves the source without a node";
}

TEST_F(VerticalTrackerTest, Plausibility) {
  struct Row {
    const char* why;
    bool process_mode;
    float age;   // t - start_time
    float d;     // t - last_report_time
    float rate;  // VT_Alt_Rate
    float dz;
    bool plausible;
  };
  // For an old node the change is measured from what the tracked rate predicts. At 50 ft/s over 1
  // s, a step of 200 lies 150 from the prediction and passes, while -101 lies 151 away and fails.
  // After 3 s the envelope is 180 + 90 + 100 = 370. A young node gets a plain 200 ft/s, so 400 ft
  // over 2 s still passes at an age of 5.4 s.
  const Row rows[] = {
      {"no change is always plausible", false, 10, 1, 90, 0, true},
      {"young: 200 ft/s", false, 3, 1, 0, 200, true},
      {"young: past 200 ft/s", false, 3, 1, 0, 201, false},
      {"young: 200 ft/s over a 2-s gap", false, 5.4f, 2, 0, -400, true},
      {"old: the envelope 20 + 30 + q about a rate of 0", false, 6, 1, 0, 150, true},
      {"old: just outside it", false, 6, 1, 0, 150.5f, false},
      {"old: around the tracked rate", false, 6, 1, 50, 200, true},
      {"old: against the tracked rate", false, 6, 1, 50, -101, false},
      {"old: a 3-s gap widens it to 20 9 + 30 3 + q", false, 9, 3, 0, 370, true},
      {"process mode takes everything", true, 6, 1, 0, 5000, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    process_mode_flag = row.process_mode;
    // The function is called directly on a zeroed node, so only the fields set below take part.
    // The times are counted back from the report time of 100.
    VerticalTrackerNode n{};
    n.quantum = 100;
    n.start_time = 100 - row.age;
    n.last_report_time = 100 - row.d;
    n.VT_Alt_Rate = row.rate;
    EXPECT_EQ(report_is_plausible(n, 100, row.dz), row.plausible);
  }
}

// The 100-ft bin tracker

TEST_F(VerticalTrackerTest, ClimbOfOneBinEveryTwoSecondsGoesThroughNewGuessAndTrend) {
  struct Step {
    const char* why;
    float t, z;
    Expect expect;
  };
  // A guess is placed half a second of motion inside the bin edge it crossed: 1050 + 8 x 0.5 =
  // 1054. The next second lowers the rate to 7.2 and adds it, giving 1061.2. The second transition
  // comes 2 s after the first, so the rate is 100 / 2 = 50 and the altitude 1150 + 25 = 1175, then
  // 50 ft more each second.
  const Step steps[] = {
      {"start", 0, 1000, {kBinNew, 0, 1000, 0, -200, 200}},
      {"same bin: bounds of q over the age", 1, 1000, {kBinNew, 0, 1000, 0, -100, 100}},
      {"first transition: guess at 8 ft/s, bounds by the young age",
       2,
       1100,
       {kBinGuess, 0, 1054, 8, 0, 100}},
      {"guess decays its rate by 0.9", 3, 1100, {kBinGuess, 0, 1061.2f, 7.2f, 0, 100}},
      {"second transition the same way: trend, 2 s per bin",
       4,
       1200,
       {kBinTrend, 1, 1175, 50, 28.571432f, 100, 2}},
      {"inside the bin the prediction stands", 5, 1200, {kBinTrend, 1, 1225, 50, NAN, NAN, 2}},
      {"on time past 5.5 s: firmness 3, bounds 50 (4 +- 1) / 4",
       6,
       1300,
       {kBinTrend, 3, 1275, 50, 37.5f, 62.5f, 2}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    source.report(step.t, step.z);
    check(source.n(), step.expect);
  }
  EXPECT_EQ(source.n().bin_alt, 1300.0f);
  EXPECT_EQ(source.n().Transition_Time, 6.0f);
  EXPECT_EQ(source.n().Bins_at_Rate, 2.0f) << "min(1 + 1, trunc(17 / 2) = 8)";
  EXPECT_EQ(source.n().Residual, 0.0f);
}

TEST_F(VerticalTrackerTest, TrendWithoutItsNextTransitionBecomesLevel) {
  // Repeats the climb of one bin every 2 s, ending with the transition to 1300 at t = 6. The
  // lateness of the steps below counts from there with an estimate of 2 s, so a transition is due
  // at 8.
  for (float t = 0; t <= 6; ++t)
    source.report(t, t < 2 ? 1000 : t < 4 ? 1100 : t < 6 ? 1200 : 1300);
  ASSERT_EQ(source.n().Bin_Transition_Status, kBinTrend);
  struct Step {
    const char* why;
    float t;
    Expect expect;
  };
  // The upper edge of the bin is 1350. At t = 8 the prediction of 1375 passes it by 25, so the
  // altitude is held at the edge and the rate becomes 50 - 25 / 4 = 43.75. Once level, the
  // altitude falls back to the reported 1300 and the outer bound is one bin over the time since
  // the transition: 100 / 7 at t = 13, then 100 / 8.
  const Step steps[] = {
      {"1 s into the bin: inside", 7, {kBinTrend, 3, 1325, 50, NAN, NAN}},
      {"on time but still here: the bin edge, rate corrected by -25 / 4",
       8,
       {kBinTrend, 1, 1350, 43.75f, 33.333332f, NAN}},
      {"1 s late: rate 100 (5 - 1) 0.2 / 4", 9, {kBinTrend, 1, 1350, 20, 0, 33.333332f}},
      {"2 s late", 10, {kBinTrend, 1, 1350, 100 * 3 * 0.2f / 5, 0, 25}},
      {"3.5 s late: firmness 1 still", 11.5f, {kBinTrend, 1, 1350, NAN, 0, NAN}},
      {"4.5 s late: one more firmness", 12.5f, {kBinTrend, 2, 1350, NAN, 0, NAN}},
      {"5 s late: level at the report, rate 0", 13, {kBinLevel, 3, 1300, 0, 0, 100.0f / 7}},
      {"level stays level", 14, {kBinLevel, 3, 1300, 0, 0, 100.0f / 8}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    source.report(step.t, 1300);
    check(source.n(), step.expect);
  }
}

TEST_F(VerticalTrackerTest, TwentyAndAHalfSecondsInOneBinIsLevel) {
  source.report(0, 2000);
  for (int t = 1; t <= 21; ++t) {
    SCOPED_TRACE(t);
    source.report(static_cast<float>(t), 2000);
    const int firmness = t > 14 ? 3 : t > 9 ? 2 : t > 4 ? 1 : 0;  // New: by the time in the bin
    if (t < 21) {
      // While new, the rate can be anything that fits one bin in the time spent there: 20 ft/s
      // either way after 5 s, 5 ft/s after 20 s. The report at 21 is the first one past 20.5 s and
      // closes both bounds to 0.
      check(source.n(), {kBinNew, firmness, 2000, 0, -100.0f / t, 100.0f / t});
    } else {
      check(source.n(), {kBinLevel, 3, 2000, 0, 0, 0});
    }
  }
}

// A slow trend, a bin every 5 s, built from a start at 20 ft/s; firm at t = 8.
void slow_firm_trend(Source& s) {
  // The 20 ft/s start places its transition at -2.5, so the one at 3 comes after 5.5 s and the one
  // at 8 after 5 s. The reports between them keep the node from coasting, which would lower the
  // firmness the callers rely on.
  s.report(0, 1000, k100, 20);
  s.report(1, 1000);
  s.report(2, 1000);
  s.report(3, 1100);
  for (float t = 4; t <= 7; ++t) s.report(t, 1100);
  s.report(8, 1200);
}

TEST_F(VerticalTrackerTest, SlowTrendBuildsItsEstimate) {
  source.report(0, 1000, k100, 20);
  source.report(1, 1000);
  source.report(2, 1000);
  // Two seconds at 20 ft/s have brought the altitude to 1040. One second at the new rate of 100 /
  // 5.1667 = 19.3548 makes it 1059.3548.
  source.report(3, 1100);
  // 5.5 s after the start's placed transition (-2.5): dev 0.5, k = trunc(17 / 5.5) = 3.
  check(source.n(), {kBinTrend, 1, 1059.3548f, 100 / (5 + 0.5f / 3), NAN, NAN, 5 + 0.5f / 3});
  EXPECT_EQ(source.n().Bins_at_Rate, 3.0f);
  EXPECT_FLOAT_EQ(source.n().Residual, 0.5f);
  for (float t = 4; t <= 7; ++t) source.report(t, 1100);
  source.report(8, 1200);
  // per 5 against 5.1667: ratio 0.968 and dev -0.167 give 3 once older than 5.5 s.
  const float estimate = 5 + 0.5f / 3 + (5 - (5 + 0.5f / 3)) / 3;
  check(source.n(), {kBinTrend, 3, NAN, 100 / estimate, NAN, NAN, estimate});
  // The earlier residual of 0.5 carries over as 0.4, and the new deviation 5 - 5.1667 is added to
  // it, leaving about 0.233.
  EXPECT_NEAR(source.n().Residual, -1 / 6.0f + 0.4f, 1e-5);
  EXPECT_NEAR(source.n().VT_Rate_Inner, source.n().VT_Alt_Rate * 14 / 15, 0.001)
      << "m = a Bins_at_Rate = 5 x 3";
}

TEST_F(VerticalTrackerTest, OneBinReversalAgainstAFirmTrendIsASpike) {
  slow_firm_trend(source);
  VerticalTrackerNode& n = source.n();
  // The spike rule under test is for a firm trend, so a weaker start would exercise something
  // else.
  ASSERT_EQ(n.Track_Firmness, 3);
  // Copies are needed because n refers to the live node, which the next report moves.
  const float alt = n.VT_Alt;
  const float rate = n.VT_Alt_Rate;
  source.report(9, 1100);  // 1 s after the transition: 1 / 5.1 is within 0.24
  EXPECT_EQ(n.Bin_Transition_Status, kBinTrend);
  EXPECT_EQ(n.Track_Firmness, 0);
  EXPECT_EQ(n.saved_firmness, 3);
  EXPECT_EQ(n.bin_alt, 1200.0f) << "the bin does not move";
  EXPECT_EQ(n.Transition_Time, 8.0f);
  EXPECT_EQ(n.rate_sign, 1.0f);
  EXPECT_FLOAT_EQ(n.VT_Alt, alt + rate);
  EXPECT_EQ(n.VT_Rate_Inner, 0.0f);
  EXPECT_EQ(n.last_report_time, 8.0f) << "a rejected report is not a report";
  EXPECT_EQ(n.last_update_time, 9.0f);
  source.report(10, 1200);  // back in the bin: the firmness before the spike returns
  EXPECT_EQ(n.Track_Firmness, 3);
  EXPECT_FLOAT_EQ(n.VT_Alt, alt + 2 * rate);
}

TEST_F(VerticalTrackerTest, CoastingAndTheSavedFirmness) {
  slow_firm_trend(source);
  VerticalTrackerNode& n = source.n();
  const float alt = n.VT_Alt;
  const float rate = n.VT_Alt_Rate;
  source.coast(9);
  EXPECT_EQ(n.saved_firmness, 3) << "taken when coasting begins";
  EXPECT_EQ(n.Track_Firmness, 2);
  // The second coast starts from firmness 2, so saving again here would lose the 3 that the next
  // report has to restore.
  source.coast(10);
  EXPECT_EQ(n.saved_firmness, 3);
  EXPECT_EQ(n.Track_Firmness, 1);
  EXPECT_FLOAT_EQ(n.VT_Alt, alt + 2 * rate);
  EXPECT_EQ(n.last_report_time, 8.0f);
  source.report(11, 1200);  // inside the bin, no residual: firmness raised to the saved one
  EXPECT_EQ(n.Track_Firmness, 3);
  EXPECT_FLOAT_EQ(n.VT_Alt, alt + 3 * rate);
  EXPECT_EQ(n.last_report_time, 11.0f);
  source.report(12, 1200);
  EXPECT_EQ(n.Track_Firmness, 3);
}

TEST_F(VerticalTrackerTest, OscilStartsOnAReversalAndTrendFollowsItsDirection) {
  source.report(0, 1000);
  source.report(1, 1000);
  source.report(2, 1100);  // guess up
  source.report(3, 1000);  // one bin back: oscillation
  // In oscillation the altitude lies a third of a bin from the new bin towards the one just left:
  // 1000 + 33.3 after dropping from 1100, and 1100 - 33.3 after the return at t = 13.
  check(source.n(), {kBinOscil, 2, 1000 + 100 / 3.0f, 0, 0, 0});
  EXPECT_EQ(source.n().oscil_time, 2.0f) << "the transition before this one";
  EXPECT_EQ(source.n().rate_sign, -1.0f);
  for (float t = 4; t <= 11; ++t) source.report(t, 1000);
  EXPECT_EQ(source.n().Track_Firmness, 2) << "9 s after the oscillation began";
  source.report(12, 1000);
  EXPECT_EQ(source.n().Track_Firmness, 3) << "more than 9.5 s";
  source.report(13, 1100);  // one bin back up, against the last direction
  check(source.n(), {kBinOscil, 3, 1100 - 100 / 3.0f, 0, 0, 0});
  source.report(14, 1200);  // onward in the same direction: trend, 1 s per bin
  EXPECT_EQ(source.n().Bin_Transition_Status, kBinTrend);
  EXPECT_EQ(source.n().Bin_Estimate, 2.0f) << "older than 5.5 s and on time: max(per, 2)";
  EXPECT_EQ(source.n().VT_Alt_Rate, 50.0f);
  EXPECT_EQ(source.n().Track_Firmness, 1) << "a = 1 s";
  EXPECT_FLOAT_EQ(source.n().VT_Rate_Inner, 100 * 0.2857143f);
  EXPECT_EQ(source.n().VT_Rate_Outer, 200.0f);
}

TEST_F(VerticalTrackerTest, GuessStartsOnJumpsAndOnTheFirstTransition) {
  struct Row {
    const char* why;
    int status;
    float last_report, start;
    float z;  // from the bin at 1000, reported at t = 10
    float rate, outer, alt;
  };
  // The altitude follows the half-second rule in both directions: 1150 + 25 x 0.5 = 1162.5 going
  // up two bins, 850 - 8 x 0.5 = 846 going down. The 25 ft/s comes from (200 - 100) / 4.
  const Row rows[] = {
      {"one bin after a report: 8 ft/s", kBinNew, 9, 0, 1100, 8, 50, 1054},
      {"young: outer (step + r) / age = 200 / 4", kBinNew, 9, 6, 1100, 8, 50, 1054},
      {"two bins after a 4-s gap: (r - step) / g", kBinLevel, 6, 0, 1200, 25, 50, 1162.5f},
      {"two bins from a trend: a new guess", kBinTrend, 9, 0, 800, -8, -50, 846},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Source s{*logic};
    s.report(row.start, 1000);
    VerticalTrackerNode& n = s.n();
    // The start leaves a new node; the fields from here on are forced so that a single report
    // meets each status with a chosen gap and age.
    n.Bin_Transition_Status = row.status;
    n.rate_sign = 1;
    n.Bin_Estimate = 2;
    n.Transition_Time = row.start;
    n.last_report_time = n.last_update_time = row.last_report;
    process_mode_flag = true;  // the jump is what is tested, not its plausibility
    s.report(10, row.z);
    process_mode_flag = false;
    EXPECT_EQ(n.Bin_Transition_Status, kBinGuess);
    EXPECT_EQ(n.Track_Firmness, 0);
    EXPECT_FLOAT_EQ(n.VT_Alt_Rate, row.rate);
    EXPECT_FLOAT_EQ(n.VT_Rate_Outer, row.outer);
    EXPECT_FLOAT_EQ(n.VT_Alt, row.alt);
    EXPECT_EQ(n.VT_Rate_Inner, 0.0f);
    EXPECT_EQ(n.bin_alt, row.z);
  }
}

// A trend at rest in the bin at 1000, last transition at 0, reports up to 1.
VerticalTrackerNode& trend_node(Source& s, float estimate, bool use_ab_filter) {
  // Starting 20 s before the last transition makes the node old for the age rules when the tests
  // report at about 1 to 6 s. The start must come first, as the lines below overwrite what it
  // sets.
  s.report(-20, 1000);
  VerticalTrackerNode& n = s.n();
  n.Bin_Transition_Status = kBinTrend;
  n.Trend_Val = use_ab_filter;
  n.rate_sign = 1;
  n.Bin_Estimate = estimate;
  n.VT_Alt_Rate = 100 / estimate;
  n.VT_Alt = 1040;
  n.Transition_Time = 0;
  // Equal times mean that nothing was coasted since the last report. A test that wants a gap moves
  // last_update_time beyond last_report_time.
  n.last_report_time = n.last_update_time = 1;
  n.Bins_at_Rate = 4;
  n.Track_Firmness = 2;
  // The bound does not follow from the other fields, so a test can tell whether an update kept it
  // or computed a new one.
  n.VT_Rate_Outer = 40;
  return n;
}

TEST_F(VerticalTrackerTest, FastTrafficSwitchesToTheAlphaBetaBinUpdate) {
  // 200 ft in 1 s on a trend of 0.667 s per bin: per 0.5 and the estimate under 1.1.
  VerticalTrackerNode& n = trend_node(source, 100 / 150.0f, false);
  n.VT_Alt = 1000;
  n.Transition_Time = 0.5f;
  n.last_report_time = n.last_update_time = 1;
  source.report(2, 1200);
  EXPECT_TRUE(n.Trend_Val) << "Use_AB_Filter";
  // p = 1150, e = 50: VT_Alt = 1150 + 0.5 e, rate 150 + 0.167 e; c = 41.65 < 60.
  EXPECT_FLOAT_EQ(n.VT_Alt, 1175);
  EXPECT_NEAR(n.VT_Alt_Rate, 158.35, 0.001);
  EXPECT_EQ(n.Track_Firmness, 2) << "min(2, 1), then + 1";
  EXPECT_EQ(n.Bins_at_Rate, 6.0f) << "4 + 2 bins";
  EXPECT_NEAR(n.Bin_Estimate, 100 / 158.35, 1e-5);
  // The low estimate carries the change from the old estimate on by the same amount: 2 x 0.6315 -
  // 0.6667 = 0.5964. The bounds then come to about 145.2 and 181.7 ft/s.
  const float b = 2 * n.Bin_Estimate - 100 / 150.0f;
  EXPECT_NEAR(n.VT_Rate_Inner, 100 * 5.5 / (6 * n.Bin_Estimate), 0.01);
  EXPECT_NEAR(n.VT_Rate_Outer, 100 * 6.5 / (6 * b), 0.01);

  // A later bin 1.5 s after the last, with the estimate above 0.9: back to the estimate.
  Source slow{*logic};
  VerticalTrackerNode& m = trend_node(slow, 1.0f, true);
  // A residual left from before makes the reset visible: carried into the update, it would not
  // leave exactly the new deviation of 0.5.
  m.Residual = 1;
  slow.report(1.5f, 1100);
  EXPECT_FALSE(m.Trend_Val) << "Dont_Use_AB_Filter";
  // The switch zeroes the residual and restarts at 5 bins; the estimate update then adds
  // dev 0.5 and one bin (k = 8).
  EXPECT_FLOAT_EQ(m.Residual, 0.5f);
  EXPECT_EQ(m.Bins_at_Rate, 6.0f);
}

TEST_F(VerticalTrackerTest, CoastedTransitionIsPlacedBackIntoTheGap) {
  VerticalTrackerNode& n = trend_node(source, 2, false);
  n.VT_Alt = 1020;
  n.VT_Alt_Rate = 50;
  // No coast is called, so the altitude set above is not advanced. The gap exists only because the
  // last update is later than the last report at 1.
  n.last_update_time = 5;  // coasted 2 .. 5
  source.report(6, 1100);
  // L1 = 1 + 1.5, L2 = 2 + 0 + 1: the transition is placed at 3, per 3, dev 1, k 5.
  EXPECT_EQ(n.Bins_at_Rate, 5.0f);
  EXPECT_FLOAT_EQ(n.Residual, 1);
  EXPECT_FLOAT_EQ(n.Bin_Estimate, 2.2f);
  EXPECT_FLOAT_EQ(n.VT_Alt_Rate, 100 / 2.2f);
  EXPECT_EQ(n.Track_Firmness, 2) << "ratio 1.5 and |dev| 1";
  EXPECT_FLOAT_EQ(n.VT_Rate_Inner, (100 / 2.2f) * 29 / 30) << "m = 6 s x 5";
  EXPECT_EQ(n.Transition_Time, 6.0f) << "the transition itself is the report's";
}

TEST_F(VerticalTrackerTest, AlphaBetaBinUpdateKeepsWhatItCannotCompute) {
  // A rate that stays against the step gives no time per bin, and a negative low
  // estimate leaves the outer bound alone.
  VerticalTrackerNode& n = trend_node(source, 3, true);
  n.VT_Alt = 1000;
  n.VT_Alt_Rate = 100.0f / 3;
  n.Transition_Time = 0;
  n.last_report_time = n.last_update_time = 0;
  // Both halves of the test need this. Seen from the bin at 1000, 500 ft in 1 s against a
  // predicted 33.3, and 100 ft up against a predicted -100, both lie outside the 150 ft envelope.
  process_mode_flag = true;
  source.report(1, 1500);
  // p = 1033.3, e = 466.7: rate 33.3 + 0.167 e = 111.27, c = 388.7: firmness 2 - 2.
  EXPECT_NEAR(n.VT_Alt_Rate, 100 / 3.0 + 0.167 * (1500 - 1000 - 100 / 3.0), 0.01);
  EXPECT_EQ(n.Track_Firmness, 0);
  EXPECT_EQ(n.Bins_at_Rate, 3.0f) << "max(4 - 1, 3)";
  // Half of the error would give only 1033.3 + 233.3 = 1266.7, which is below the lower edge of
  // the bin at 1500.
  EXPECT_EQ(n.VT_Alt, 1450.0f) << "clamped to the bin";
  EXPECT_NEAR(n.Bin_Estimate, 100 / 111.27, 0.0005);
  EXPECT_NEAR(n.VT_Rate_Inner, 100 * 2.5 / (3 * n.Bin_Estimate), 0.05);
  EXPECT_EQ(n.VT_Rate_Outer, 40.0f) << "lo = 2 x 0.9 - 3 is negative: kept";

  Source against{*logic};
  VerticalTrackerNode& m = trend_node(against, 2, true);
  m.VT_Alt_Rate = -100;
  m.Transition_Time = 1.5f;  // per 0.5 keeps the alpha-beta update
  against.report(2, 1100);
  // The prediction is 1040 - 100 = 940, so the error of 160 raises the rate by about 26.7 only, to
  // -73.3 ft/s.
  EXPECT_LT(m.VT_Alt_Rate, 0.0f);
  EXPECT_EQ(m.Bin_Estimate, 2.0f) << "a rate against the step leaves the estimate";
}

// The 25-ft alpha-beta tracker

TEST_F(VerticalTrackerTest, AlphaBetaTrackerInitialisesAfterTwoAndAHalfSeconds) {
  source.report(0, 1000, k25);
  source.report(1, 1025, k25);
  EXPECT_FALSE(source.n().Initialization);
  EXPECT_EQ(source.n().VT_Alt, 1025.0f);
  EXPECT_EQ(source.n().Transition_Time, 1.0f);
  EXPECT_EQ(source.n().VT_Alt_Rate, 0.0f);
  source.report(2, 1050, k25);
  EXPECT_FALSE(source.n().Initialization);
  // The first report at least 2.5 s after the start. Until then the altitude just follows the
  // reports and the rate stays 0; here the rate comes from the whole span since the start.
  source.report(3, 1075, k25);
  VerticalTrackerNode& n = source.n();
  EXPECT_TRUE(n.Initialization) << "Completed";
  EXPECT_EQ(n.VT_Alt_Rate, 25.0f) << "(1075 - 1000) / 3";
  EXPECT_EQ(n.VT_AB_Alt_Rate, 25.0f);
  EXPECT_EQ(n.bin_alt, 1075.0f);
  EXPECT_EQ(n.Track_Firmness, 1);
  source.report(4, 1100, k25);
  // The report meets the prediction of 1075 + 25 exactly, so altitude and rate show no correction.
  // Over the steps of these tests the half-width of the bounds goes with firmness: 15, 10, 7 and 5
  // ft/s for 0 to 3.
  check(n, {kBinTrend, 2, 1100, 25, 25 - 7.0f, 25 + 7.0f});
  EXPECT_EQ(n.Transition_Time, 4.0f);
}

TEST_F(VerticalTrackerTest, AlphaBetaRateDeadBandAndBounds) {
  for (float t = 0; t <= 4; ++t) source.report(t, 1000, k25);
  VerticalTrackerNode& n = source.n();
  ASSERT_TRUE(n.Initialization);
  check(n, {kBinLevel, 2, 1000, 0, -7, 7});
  struct Step {
    const char* why;
    float t, z;
    Expect expect;
    float ab_rate, accel;
  };
  // The filter takes 0.4 of the error e into altitude and 0.1 into rate; the acceleration is the
  // mean of its old value and the rate change. At 5 the filter is at 1010, but VT_Alt is held at
  // the bin edge 1012.5. At 6 the prediction is 1012.5, giving 1017.5 and 3.75 ft/s. At 7 it is
  // 1021.25, so the filter reaches 1032.75 and VT_Alt is held at 1037.5.
  const Step steps[] = {
      {"e 25, gains of k 2: filter 2.5 ft/s, tracked rate held 0",
       5,
       1025,
       {kBinLevel, 0, 1012.5f, 0, 2.5f - 15, 2.5f + 15},
       2.5f,
       1.25f},
      {"e 12.5: filter 3.75 ft/s, still held",
       6,
       1025,
       {kBinLevel, 1, 1017.5f, 0, 3.75f - 10, 3.75f + 10},
       3.75f,
       1.25f},
      {"e 28.75: filter 6.625 ft/s passes 5; accel 2.06 widens the outer bound",
       7,
       1050,
       {kBinTrend, 0, 1037.5f, 6.625f, 6.625f - 15, 6.625f + 15 + 11},
       6.625f,
       2.0625f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    source.report(step.t, step.z, k25);
    check(n, step.expect);
    EXPECT_FLOAT_EQ(n.VT_AB_Alt_Rate, step.ab_rate);
    EXPECT_FLOAT_EQ(n.VT_AB_Alt_Accel, step.accel);
  }
  // A falling acceleration against a climb widens the inner bound instead.
  n.VT_AB_Alt_Accel = -8;
  // Coasting recomputes the bounds from the forced acceleration. The widening is 11 here as well,
  // so it does not grow with the acceleration between 2.06 and -8.
  source.coast(8, k25);
  EXPECT_FLOAT_EQ(n.VT_Rate_Outer, 6.625f + 15);
  EXPECT_FLOAT_EQ(n.VT_Rate_Inner, 6.625f - 15 - 11);
  EXPECT_FLOAT_EQ(n.VT_AB_Alt, 1032.75f + 6.625f) << "the filter coasts too";
}

TEST_F(VerticalTrackerTest, AlphaBetaResetAndLevel) {
  for (float t = 0; t <= 4; ++t) source.report(t, 1000, k25);
  VerticalTrackerNode& n = source.n();
  // At an age of 5 s the node still counts as young, so 100 ft in 1 s is plausible and reaches the
  // filter instead of being rejected.
  source.report(5, 1100, k25);  // e = 100 > 75: the filter jumps to the report
  EXPECT_EQ(n.VT_AB_Alt, 1100.0f);
  EXPECT_EQ(n.VT_AB_Alt_Rate, 100.0f) << "e over 1 s";
  EXPECT_EQ(n.Track_Firmness, 0);
  EXPECT_EQ(n.VT_Alt, 1100.0f);
  EXPECT_EQ(n.VT_Alt_Rate, 100.0f);
  EXPECT_EQ(n.Transition_Time, 5.0f);

  for (float t = 6; t <= 11; ++t) source.report(t, 1100, k25);
  EXPECT_NE(n.VT_AB_Alt_Accel, 0.0f) << "6 s unchanged: still filtering";
  // Seven seconds after the transition at 5. Going level also clears the filter's rate and
  // acceleration, so the filter agrees with the reported altitude again.
  source.report(12, 1100, k25);
  check(n, {kBinLevel, 3, 1100, 0, -5, 5});
  EXPECT_EQ(n.VT_AB_Alt, 1100.0f);
  EXPECT_EQ(n.VT_AB_Alt_Rate, 0.0f);
  EXPECT_EQ(n.VT_AB_Alt_Accel, 0.0f);
}

// Quantum switches

TEST_F(VerticalTrackerTest, ThreeReportsOfTheOtherQuantumSwitchTheNode) {
  for (float t = 0; t <= 3; ++t) source.report(t, 1000, k25);
  VerticalTrackerNode& n = source.n();
  source.report(4, 1000, k100);
  EXPECT_EQ(n.quantum, 25.0f);
  EXPECT_EQ(n.Switch_Ct, 1);
  EXPECT_EQ(n.last_update_time, 4.0f) << "coasted to the report";
  source.report(5, 1000, k100);
  EXPECT_EQ(n.Switch_Ct, 2);
  source.report(6, 1000, k100);
  // From P1 at 4, plausible: start 5 s earlier; at rest: "New" from there; replays at 5, 6.
  EXPECT_EQ(n.quantum, 100.0f);
  EXPECT_EQ(n.switch_list, nullptr);
  EXPECT_EQ(n.Switch_Ct, 0);
  EXPECT_EQ(logic->switch_pool.used(), 0);
  EXPECT_EQ(n.start_time, -1.0f);
  // The rebuilt node starts at 4 - 5 = -1, so at 6 it has been 7 s in its bin: firmness 1 and
  // bounds of 100 / 7.
  check(n, {kBinNew, 1, 1000, 0, -100.0f / 7, 100.0f / 7});
  EXPECT_EQ(n.last_report_time, 6.0f);

  // And back: three 25-ft reports.
  for (float t = 7; t <= 9; ++t) source.report(t, 1000, k25);
  EXPECT_EQ(n.quantum, 25.0f);
  EXPECT_TRUE(n.Initialization);
  check(n, {kBinLevel, 2, 1000, 0, -7, 7});
  EXPECT_EQ(logic->switch_pool.used(), 0);
}

TEST_F(VerticalTrackerTest, SwitchReplaysItsPointsWithOneSecondCoasts) {
  for (float t = 0; t <= 10; ++t) source.report(t, 1000);
  VerticalTrackerNode& n = source.n();
  source.report(11, 1000, k25);  // P1
  source.coast(12);
  source.coast(13);
  source.report(14, 1000, k25);  // P2, after a gap
  source.report(15, 1000, k25);  // P3: switch
  // Replaying P2 coasts at 12 and 13 first, so it counts as after coasting with more than
  // 2.5 s since P1 (firmness at least 2); P3 then raises it to 3.
  EXPECT_EQ(n.quantum, 25.0f);
  EXPECT_EQ(n.Track_Firmness, 3);
  EXPECT_EQ(n.last_update_time, 15.0f);
  // The rebuilt node dates from P1 at 11, not from the third report that set off the switch.
  EXPECT_EQ(n.Transition_Time, 11.0f);
}

TEST_F(VerticalTrackerTest, AlternatingQuantaNeverSwitch) {
  for (float t = 0; t <= 3; ++t) source.report(t, 1000, k25);
  VerticalTrackerNode& n = source.n();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    source.report(4.0f + i, 1000, i % 2 == 0 ? k100 : k25);
    EXPECT_EQ(n.quantum, 25.0f);
    // A report of the node's own quantum drops the count to 0 and gives the list back, so only
    // three in a row without such a report between them lead to a switch.
    EXPECT_EQ(n.Switch_Ct, i % 2 == 0 ? 1 : 0);
    EXPECT_EQ(logic->switch_pool.used(), i % 2 == 0 ? 1 : 0);
  }
}

TEST_F(VerticalTrackerTest, WithoutAFreeSwitchListTheReportIsOnlyCoasted) {
  for (float t = 0; t <= 3; ++t) source.report(t, 1000, k25);
  // Takes every switch list, so the next report of the other quantum has nowhere to be stored and
  // cannot be counted towards a switch.
  while (logic->switch_pool.acquire(0, 0) != nullptr) {
  }
  source.report(4, 1000, k100);
  EXPECT_EQ(source.n().switch_list, nullptr);
  EXPECT_EQ(source.n().Switch_Ct, 0);
  EXPECT_EQ(source.n().last_update_time, 4.0f);
  EXPECT_EQ(source.n().last_report_time, 3.0f);
}

// Guarded cases

TEST_F(VerticalTrackerTest, SecondReportInTheSameCycleLeavesTheNodeUnchanged) {
  for (float t = 0; t <= 5; ++t) source.report(t, 1000 + 100 * std::floor(t / 2));
  VerticalTrackerNode before;
  // A byte copy and not an assignment, because memcmp below also compares padding, which an
  // assignment need not copy.
  std::memcpy(&before, source.node, sizeof before);
  // Three calls with no time since the last update: another altitude, another quantum and a coast.
  // Each must return before it changes the node, whatever it carries.
  source.report(5, 1400);
  source.report(5, 1400, k25);
  source.coast(5);
  EXPECT_EQ(std::memcmp(&before, &source.n(), sizeof before), 0);
}

TEST_F(VerticalTrackerTest, EstimateThatIsNotPositiveBecomesThePeriod) {
  VerticalTrackerNode& n = trend_node(source, 2, false);
  n.Bin_Estimate = -2;  // forced: the tracker never makes one
  n.VT_Alt_Rate = 20;
  n.VT_Alt = 1050;
  source.report(2, 1100);
  // dev = 2 + 2 > 1.5: Bins_at_Rate 2, estimate -2 + (4) / 2 = 0, so it takes per = 2.
  EXPECT_EQ(n.Bin_Estimate, 2.0f);
  EXPECT_EQ(n.VT_Alt_Rate, 50.0f);
  // One second of the new 50 ft/s from the forced altitude of 1050.
  EXPECT_EQ(n.VT_Alt, 1100.0f);
  EXPECT_EQ(n.Track_Firmness, 0) << "no usable earlier estimate";
  EXPECT_EQ(n.VT_Rate_Inner, 0.0f) << "late bounds";
  EXPECT_EQ(n.VT_Rate_Outer, 50.0f) << "max(40, q / per)";
}

TEST_F(VerticalTrackerTest, BinLimitIsFormedBeforeTheTruncation) {
  // A transition of 1e7 bins 1.2e-7 s after the last one: 17 / per is far past any int.
  // Coasted since the last report, so the filter choice stays with the estimate update.
  VerticalTrackerNode& n = trend_node(source, 1e-7f, false);
  n.Transition_Time = n.last_report_time = 0.9999999f;
  // The next float below 1 is later than the last report, which is two float steps below 1, so the
  // node counts as coasted although the gap is tiny.
  n.last_update_time = std::nextafter(1.0f, 0.0f);
  n.VT_Alt = 1000;
  process_mode_flag = true;
  source.report(1, 1000 + 1e9f);
  // The period is about 1.2e-14 s, so 17 divided by it is about 1.4e15. Converting that to int
  // would be undefined behaviour; the limit of 8 has to be applied while the value is still a
  // float.
  EXPECT_EQ(n.Bins_at_Rate, 8.0f);
  EXPECT_GT(n.Bin_Estimate, 0.0f);
  EXPECT_TRUE(std::isfinite(n.VT_Alt_Rate));
}

}  // namespace
}  // namespace tcas
