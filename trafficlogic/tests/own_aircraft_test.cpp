// The own-aircraft update: the fine tracker, the own tracker switches, air/ground,
// sensitivity level, altitude layer, inhibits, alerter, surveillance and the modes. Most
// cases drive an instance through the exports, one cycle (own update and run) per step.
#include "own_aircraft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include "tcas_hook.h"

namespace tcas {
namespace {

using hook::add_threat;

// Stands for a value that is not there. It never compares equal to anything, itself included, so
// the helpers and tables test for it with std::isnan.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kNoRadio = kNaN;  // a step without a valid radio altitude

using hook::Instance;

// process_mode_flag is a global and not part of an instance, so a test that sets it would change
// the tests that run after it. Clearing it on both sides keeps every case independent of order and
// of an early exit through ASSERT.
class OwnAircraftTest : public ::testing::Test {
 protected:
  void SetUp() override { process_mode_flag = false; }
  void TearDown() override { process_mode_flag = false; }
};

// Own input at an altitude with the radio altitude valid at `radio`, or not valid for NaN.
TCAS_own_input own_at(float alt, float radio = kNoRadio) {
  // The defaults are filled in before the fields below, so they must not be applied again later.
  // With them the own altitude counts as a fine report; tests that need 100-ft reports clear
  // fine_alt_source themselves.
  TCAS_own_input in{};
  TCAS_set_defaults_own(&in);
  in.alt = alt;
  // The NaN stops here: the input carries 0 with the valid flag off. The altitude above is passed
  // on as it is, which lets a test feed a NaN or infinite altitude.
  in.radio_alt = std::isnan(radio) ? 0 : radio;
  in.radio_alt_valid = std::isnan(radio) ? 0 : 1;
  return in;
}

// One cycle: own update and run.
void cycle(TcasLogic& logic, const TCAS_own_input& in) {
  // The update stamps its data with time 1.0 and the run then moves all stored times back by one
  // second. A value stamped in this cycle therefore reads 1.0 between the two calls, 0.0 after the
  // run and -1.0 after the next one. Tests that look at times depend on which side of the run they
  // read.
  TCAS_update_own(&logic, &in);
  TCAS_run(&logic, nullptr, nullptr);
}

// Puts the tracked own altitude exactly at the input's: the fine tracker is placed there
// before the update, so the report has no residual.
void cycle_at(TcasLogic& logic, const TCAS_own_input& in) {
  // There is no fine tracker before the first report or while the 100-ft tracker is in use; then
  // this is a plain cycle. Otherwise the placement lets a table jump from 42500 ft to 2000 ft in
  // one step, which the tracker's gate would reject as a report.
  if (logic.fine_tracker != nullptr) {
    logic.fine_tracker->altitude = in.alt;
    logic.fine_tracker->rate = 0;
  }
  cycle(logic, in);
}

// An intruder 500 ft above the own aircraft, 9000 ft away.
TCAS_intruder_input intruder_above(const TCAS_own_input& own, int address) {
  TCAS_intruder_input in{};
  TCAS_set_defaults_intruder(&in);
  in.address = address;
  in.range = 9000;
  // The altitude is relative to the own input, so the same intruder geometry holds at whatever
  // altitude a test flies.
  in.alt = own.alt + 500;
  return in;
}

// Live intruder tracks, made by two cycles that report each of them.
void live_tracks(TcasLogic& logic, const TCAS_own_input& own, std::initializer_list<int> addresses) {
  std::vector<TCAS_intruder_input> reports;
  for (int address : addresses) reports.push_back(intruder_above(own, address));
  hook::report_cycles(logic, own, reports);
}

// The fine tracker

TEST_F(OwnAircraftTest, FineTrackerGateGainsAndSoftness) {
  // The tracker is driven directly here, without the exports, so the times are the plain numbers
  // passed in and no run moves them back.
  auto logic = hook::bare_logic();
  FineAltitudeTracker* fine = nullptr;
  // The first flag asks for initialisation: altitude 3000, rate 0, time 0. The tracker is not
  // allocated; the pointer is set to the record inside the instance.
  update_fine_tracker(*logic, true, true, 3000, 0, 0, &fine);
  ASSERT_EQ(fine, &logic->fine_tracker_record);
  EXPECT_EQ(fine->softness, 5);
  EXPECT_EQ(fine->correction_time, 0.0f);

  struct Step {
    const char* why;
    bool has_report;
    float alt, t;
    float altitude, rate;
    int softness;
    float correction_time;
  };
  // The steps share one tracker, so each starts from the result of the one before. The first
  // report is rejected and leaves the correction time at 0, so at t = 2 the 10 ft residual gives
  // 3000 + 0.58 * 10 = 3005.8 and a rate of 0.25 * 10 / 2 = 1.25. From then on each report equals
  // the prediction, and only softness and times move.
  const Step steps[] = {
      {"400 ft off with softness 5 (gate 325): rejected", true, 3400, 1, 3000, 0, 5, 0},
      {"10 ft off: 0.58 e, rate 0.25 e over 2 s since the last accepted", true, 3010, 2, 3005.8f,
       1.25f, 4, 2},
      {"no report: predicted, one softer", false, 0, 3, 3007.05f, 1.25f, 5, 2},
      {"accepted reports harden it", true, 3008.3f, 4, 3008.3f, 1.25f, 4, 4},
      {"down to 3", true, 3009.55f, 5, 3009.55f, 1.25f, 3, 5},
      {"and no further", true, 3010.8f, 6, 3010.8f, 1.25f, 3, 6},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    update_fine_tracker(*logic, false, step.has_report, step.alt, step.t, 0, &fine);
    EXPECT_NEAR(fine->altitude, step.altitude, 0.001);
    EXPECT_NEAR(fine->rate, step.rate, 0.0001);
    EXPECT_EQ(fine->softness, step.softness);
    EXPECT_EQ(fine->correction_time, step.correction_time);
    // The update time advances on every call, also for a rejected or absent report; the correction
    // time advances only with an accepted one. The rate correction divides by the time since the
    // latter.
    EXPECT_EQ(fine->update_time, step.t);
  }

  struct Row {
    const char* why;
    bool process_mode;
    float init_time, alt, t;
    float altitude, rate;
  };
  // Each row starts a new tracker at 3000 ft. At the gate: 3000 + 0.58 * 325 = 3188.5 and 0.25 *
  // 325 / 1 = 81.25. In process mode 400 ft passes too: 3000 + 232 and a rate of 100. In the last
  // row no time has passed, so the altitude is corrected by 5.8 ft and the rate, which would need
  // a division by zero, is left alone.
  const Row rows[] = {
      {"a difference equal to the gate is accepted", false, 0, 3325, 1, 3188.5f, 81.25f},
      {"the gate does not apply in process mode", true, 0, 3400, 1, 3232, 100},
      {"a second report at the same time: no rate correction", false, 1, 3010, 1, 3005.8f, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // The flag has to be set before the report is fed, since the gate looks at it then. It stays
    // set until the next row or TearDown.
    process_mode_flag = row.process_mode;
    update_fine_tracker(*logic, true, true, 3000, row.init_time, 0, &fine);
    update_fine_tracker(*logic, false, true, row.alt, row.t, 0, &fine);
    EXPECT_FLOAT_EQ(fine->altitude, row.altitude);
    EXPECT_FLOAT_EQ(fine->rate, row.rate);
    EXPECT_EQ(fine->softness, 4);
  }
}

// Own tracker switches

struct OwnStep {
  bool fine;  // fine_alt_source
  float alt;
  bool fine_tracker;       // Own_Tracker after the step
  // Reads 0, 1 or 2 after a step. The third point either completes the switch, which gives 0, or
  // fails the test and pushes out the oldest, which gives 2.
  int switch_own_tracker;  // points collected
};

// Besides the expected values, each step checks two invariants: a switch list is held exactly
// while points are collected, and exactly one of the two trackers exists. The second holds only
// from the first usable report on, so a step list must not begin with an unusable altitude.
void run_own_steps(TcasLogic& logic, const std::vector<OwnStep>& steps) {
  int n = 0;
  for (const OwnStep& step : steps) {
    SCOPED_TRACE(n++);
    TCAS_own_input in = own_at(step.alt);
    in.fine_alt_source = step.fine ? 1 : 0;
    cycle(logic, in);
    EXPECT_EQ(logic.Own_Tracker, step.fine_tracker);
    EXPECT_EQ(logic.Switch_Own_Tracker, step.switch_own_tracker);
    EXPECT_EQ(logic.own_switch_list != nullptr, step.switch_own_tracker > 0);
    EXPECT_EQ(logic.own_altitude_node != nullptr, !step.fine_tracker);
    EXPECT_EQ(logic.fine_tracker != nullptr, step.fine_tracker);
  }
}

TEST_F(OwnAircraftTest, ThreeConsecutiveReportsOfTheOtherKindSwitchTheOwnTracker) {
  // The same two names serve both bool columns of a step: the kind of report in the first, the
  // tracker in use afterwards in the third.
  constexpr bool kFine = true, k100ft = false;
  struct Row {
    const char* why;
    std::vector<OwnStep> steps;
    float tracked_alt;
  };
  // In the 400 ft row the points are 3000, 3400, 3400. The third step finds the first pair too far
  // apart and drops 3000, leaving two points; the fourth fine report at 3400 then completes a set
  // that agrees. The 300 ft row does the same for 100-ft reports, where the limit is a rate of 200
  // ft/s.
  const Row rows[] = {
      {"fine reports on the 100-ft tracker",
       {{k100ft, 3000, k100ft, 0},
        {kFine, 3000, k100ft, 1},
        {kFine, 3000, k100ft, 2},
        {kFine, 3000, kFine, 0}},
       3000},
      {"a 100-ft report in between discards the points",
       {{k100ft, 3000, k100ft, 0},
        {kFine, 3000, k100ft, 1},
        {kFine, 3000, k100ft, 2},
        {k100ft, 3000, k100ft, 0},
        {kFine, 3000, k100ft, 1},
        {kFine, 3000, k100ft, 2},
        {kFine, 3000, kFine, 0}},
       3000},
      {"the first two 400 ft apart: the oldest goes, the test runs again",
       {{k100ft, 3000, k100ft, 0},
        {kFine, 3000, k100ft, 1},
        {kFine, 3400, k100ft, 2},
        {kFine, 3400, k100ft, 2},
        {kFine, 3400, kFine, 0}},
       3400},
      {"325 ft apart still agree",
       {{k100ft, 3000, k100ft, 0},
        {kFine, 3000, k100ft, 1},
        {kFine, 3325, k100ft, 2},
        {kFine, 3325, kFine, 0}},
       NAN},
      {"100-ft reports on the fine tracker",
       {{kFine, 3000, kFine, 0},
        {k100ft, 3000, kFine, 1},
        {k100ft, 3000, kFine, 2},
        {k100ft, 3000, k100ft, 0}},
       3000},
      {"a fine report in between discards them",
       {{kFine, 3000, kFine, 0},
        {k100ft, 3000, kFine, 1},
        {kFine, 3000, kFine, 0},
        {k100ft, 3000, kFine, 1},
        {k100ft, 3000, kFine, 2},
        {k100ft, 3000, k100ft, 0}},
       3000},
      {"100-ft points 300 ft apart in 1 s: more than 200 ft/s",
       {{kFine, 3000, kFine, 0},
        {k100ft, 3000, kFine, 1},
        {k100ft, 3300, kFine, 2},
        {k100ft, 3300, kFine, 2},
        {k100ft, 3300, k100ft, 0}},
       3300},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic(TCAS_new(0));
    run_own_steps(*logic, row.steps);
    // NaN marks a row whose final altitude is a smoothed value between the points and is not
    // checked; the switch itself is still checked by the steps.
    if (!std::isnan(row.tracked_alt)) {
      EXPECT_EQ(logic->Own_Tracked_Alt, row.tracked_alt);
    }
    // A finished switch gives its list back to the pool. The node pool holds one node exactly
    // while the own aircraft is on the 100-ft tracker, so a switch in either direction that leaked
    // would show here.
    EXPECT_EQ(logic->switch_pool.used(), 0);
    EXPECT_EQ(logic->node_pool.used(), logic->Own_Tracker ? 0 : 1);
  }
}

// The switch replays all three collected points into the new tracker with their own times, so it
// does not start cold from the latest report.
TEST_F(OwnAircraftTest, SwitchedTrackersStartFromTheOldestPoint) {
  // To the fine tracker: started at P1 and fed P2 and P3, so twice accepted.
  Instance logic(TCAS_new(0));
  TCAS_own_input in = own_at(3000);
  in.fine_alt_source = 0;
  cycle(*logic, in);
  in.fine_alt_source = 1;
  for (int i = 0; i < 3; ++i) cycle(*logic, in);
  ASSERT_TRUE(logic->Own_Tracker);
  // Softness starts at 5 with P1 and drops by one for P2 and one for P3.
  EXPECT_EQ(logic->fine_tracker->softness, 3);
  EXPECT_EQ(logic->fine_tracker->correction_time, 0.0f) << "P3's time, after the rebase";

  // To a 100-ft node: started at P1, then the two later points.
  in.fine_alt_source = 0;
  // P1 is stamped 1.0 in the first of these cycles, and three runs follow, which brings it to
  // -2.0. P3 sees a single run and ends at 0.0.
  for (int i = 0; i < 3; ++i) cycle(*logic, in);
  ASSERT_FALSE(logic->Own_Tracker);
  const VerticalTrackerNode& node = *logic->own_altitude_node;
  EXPECT_EQ(node.Bin_Transition_Status, kBinNew);
  EXPECT_EQ(node.start_time, -2.0f) << "P1's time, after the rebase";
  EXPECT_EQ(node.last_report_time, 0.0f);
  EXPECT_EQ(node.VT_Rate_Inner, -50.0f) << "100 ft over the 2 s since P1";
  EXPECT_EQ(logic->fine_tracker, nullptr);
}

TEST_F(OwnAircraftTest, OwnTrackingWithEmptyPools) {
  // No free node at the first 100-ft report: the next update initialises again.
  Instance first(TCAS_new(0));
  // The drained nodes are kept here so that one of them can be given back later, which shows that
  // the failed initialisation recovers by itself.
  std::vector<VerticalTrackerNode*> nodes;
  while (VerticalTrackerNode* node = first->node_pool.acquire()) nodes.push_back(node);
  TCAS_own_input in = own_at(4000);
  in.fine_alt_source = 0;
  cycle(*first, in);
  // The flag is cleared only once a tracker has really been set up. Had it been cleared here, the
  // next update would find neither tracker.
  EXPECT_TRUE(first->first_own_report);
  EXPECT_EQ(first->own_altitude_node, nullptr);
  EXPECT_EQ(first->Own_Tracked_Alt, 0.0f);
  first->node_pool.release(nodes.back());
  cycle(*first, in);
  EXPECT_FALSE(first->first_own_report);
  EXPECT_EQ(first->Own_Tracked_Alt, 4000.0f);

  // No free node at the switch: the fine tracker stays, the points go.
  Instance fine(TCAS_new(0));
  cycle(*fine, own_at(4000));
  // The old pointers belong to the other instance's pool and must not be released into this one.
  nodes.clear();
  while (VerticalTrackerNode* node = fine->node_pool.acquire()) nodes.push_back(node);
  // The input still carries the 100-ft source from the first part, so these are three reports of
  // the other kind. The third one triggers the switch, which needs a node and gets none.
  for (int i = 0; i < 3; ++i) cycle(*fine, in);
  EXPECT_TRUE(fine->Own_Tracker);
  EXPECT_NE(fine->fine_tracker, nullptr);
  EXPECT_EQ(fine->Switch_Own_Tracker, 0);
  EXPECT_EQ(fine->own_switch_list, nullptr);
  EXPECT_EQ(fine->switch_pool.used(), 0);

  // No free switch list: no switch starts, the tracker in use only coasts.
  Instance listless(TCAS_new(0));
  cycle(*listless, own_at(4000));
  // Takes every list out of the pool until it returns null, so the next report of the other kind
  // has nowhere to store its point.
  while (listless->switch_pool.acquire(0, 0) != nullptr) {
  }
  cycle(*listless, in);
  EXPECT_TRUE(listless->Own_Tracker);
  EXPECT_EQ(listless->own_switch_list, nullptr);
  EXPECT_EQ(listless->Switch_Own_Tracker, 0);
  // An accepted report would have hardened the tracker to 4. Coasting makes it one softer, but 5
  // is the upper end.
  EXPECT_EQ(listless->fine_tracker->softness, 5) << "coasted";
}

// A NaN or infinite altitude counts as no report at all: it neither starts a tracker nor feeds
// one, and it is not taken as a report of either kind.
TEST_F(OwnAircraftTest, OwnAltitudeThatCannotBeUsed) {
  Instance logic(TCAS_new(0));
  cycle(*logic, own_at(kNaN));
  EXPECT_TRUE(logic->first_own_report) << "nothing to initialise from";
  EXPECT_EQ(logic->fine_tracker, nullptr);
  EXPECT_EQ(logic->Own_Tracked_Alt, 0.0f);
  EXPECT_EQ(logic->Own_Tracked_Alt_Rate, 0.0f);
  cycle(*logic, own_at(5000));
  EXPECT_FALSE(logic->first_own_report);
  EXPECT_EQ(logic->Own_Tracked_Alt, 5000.0f);

  // On the 100-ft tracker the node coasts, and collected fine points stay.
  Instance other(TCAS_new(0));
  TCAS_own_input in = own_at(5000);
  in.fine_alt_source = 0;
  cycle(*other, in);
  in.fine_alt_source = 1;
  cycle(*other, in);
  cycle(*other, in);
  ASSERT_EQ(other->Switch_Own_Tracker, 2);
  // This input has the fine source, like the two points already collected, yet it must not become
  // the third one. The update is called without its run so that the node's times can be read
  // before they are moved back.
  TCAS_own_input lost = own_at(std::numeric_limits<float>::infinity());
  TCAS_update_own(other.get(), &lost);
  const VerticalTrackerNode& node = *other->own_altitude_node;
  EXPECT_EQ(node.last_update_time, 1.0f) << "coasted to now";
  // The report was stamped 1.0 in the first cycle and three runs have each taken off one second.
  EXPECT_EQ(node.last_report_time, -2.0f) << "its last report, two cycles ago";
  EXPECT_EQ(other->Switch_Own_Tracker, 2) << "the points are kept";
  EXPECT_EQ(other->Own_Tracked_Alt, 5000.0f);
  TCAS_run(other.get(), nullptr, nullptr);
  cycle(*other, in);
  // Three points are enough even with an unusable cycle between them; only a usable report of the
  // kind in use discards them.
  EXPECT_TRUE(other->Own_Tracker) << "the third fine report switches";
}

// Time moves on only in the run, so two updates in a row carry the same time. Both trackers must
// cope with an interval of zero.
TEST_F(OwnAircraftTest, TwoOwnUpdatesWithoutARun) {
  Instance fine(TCAS_new(0));
  cycle(*fine, own_at(3000));
  cycle(*fine, own_at(3010));
  // The 3010 ft report gave 3005.8 ft and 0.25 * 10 / 1 = 2.5 ft/s. The next prediction is 3008.3,
  // so 3020 leaves a residual of 11.7 and the first of the two updates raises the rate to 2.5 +
  // 2.925 = 5.425. The second must leave it there.
  const float rate = fine->fine_tracker->rate;
  TCAS_own_input again = own_at(3020);
  TCAS_update_own(fine.get(), &again);
  TCAS_update_own(fine.get(), &again);
  EXPECT_FLOAT_EQ(fine->fine_tracker->rate, rate + 0.25f * (3020 - (3005.8f + rate)))
      << "the second update has no time to correct the rate over";
  EXPECT_TRUE(std::isfinite(fine->Own_Tracked_Alt));

  Instance coarse(TCAS_new(0));
  TCAS_own_input in = own_at(3000);
  in.fine_alt_source = 0;
  cycle(*coarse, in);
  in.alt = 3100;
  TCAS_update_own(coarse.get(), &in);
  VerticalTrackerNode before;
  // A byte copy also takes the padding, so the memcmp below compares like with like. It proves
  // that the second report, although 200 ft away, changes nothing in the node.
  std::memcpy(&before, coarse->own_altitude_node, sizeof before);
  in.alt = 3300;
  TCAS_update_own(coarse.get(), &in);
  EXPECT_EQ(std::memcmp(&before, coarse->own_altitude_node, sizeof before), 0);
}

// Own state

TEST_F(OwnAircraftTest, AirGroundStatus) {
  constexpr bool kGnd = true, kAir = false;
  struct Row {
    const char* why;
    std::vector<float> radio;
    std::vector<bool> status;
  };
  // Between the two limits the previous status holds, so 55 ft appears twice with opposite
  // results. Without a valid radio altitude the ground status is held for two cycles and given up
  // at the third.
  const Row rows[] = {
      {"55 ft keeps Air", {100, 55}, {kAir, kAir}},
      {"49 ft on Air gives Gnd", {100, 49}, {kAir, kGnd}},
      {"55 ft keeps Gnd", {40, 55}, {kGnd, kGnd}},
      {"61 ft on Gnd gives Air", {40, 61}, {kGnd, kAir}},
      {"the third invalid cycle on the ground gives Air",
       {40, kNoRadio, kNoRadio, kNoRadio},
       {kGnd, kGnd, kGnd, kAir}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic(TCAS_new(0));
    for (std::size_t i = 0; i < row.radio.size(); ++i) {
      SCOPED_TRACE(i);
      cycle(*logic, own_at(1000, row.radio[i]));
      EXPECT_EQ(logic->Own_Air_Status, row.status[i]);
      if (row.status[i] == kGnd) {
        EXPECT_EQ(logic->Effective_SL, 2) << "traffic display permitted";
      }
    }
  }
}

// The level depends on its own previous value and on how long the radio altitude has been invalid,
// so each row flies a new instance and the order of its steps matters.
TEST_F(OwnAircraftTest, SensitivityLevelCascade) {
  struct Step {
    float alt, radio;
    int level;
  };
  struct Row {
    const char* why;
    std::vector<Step> steps;
  };
  // Upward the level may skip values, as from 3 to 7, while the radio altitude brings it down one
  // per update. Level 7 is left only when the pressure altitude itself has come down: at 25000 ft
  // it ignores the 3000 ft radio altitude, at 19500 ft it goes 6, 5, 4. A start without a radio
  // altitude waits for the sixth invalid update; after a valid one the wait is ten invalid updates
  // and the eleventh changes the level.
  const Row rows[] = {
      {"radio valid at 3000 ft: 4, whatever the pressure altitude",
       {{30000, 3000, 4}, {30000, 3000, 4}, {30000, 3000, 4}}},
      {"radio valid at 1000 ft: 3, then 2 only at or below 900",
       {{1000, 1000, 3}, {900, 900, 2}, {1000, 1000, 2}, {1100, 1100, 3}}},
      {"no radio from the start: 3 until the sixth invalid update",
       {{3000, kNoRadio, 3},
        {3000, kNoRadio, 3},
        {3000, kNoRadio, 3},
        {3000, kNoRadio, 3},
        {3000, kNoRadio, 3},
        {3000, kNoRadio, 4}}},
      {"no radio at 5500 ft",
       {{5500, kNoRadio, 3},
        {5500, kNoRadio, 3},
        {5500, kNoRadio, 3},
        {5500, kNoRadio, 3},
        {5500, kNoRadio, 3},
        {5500, kNoRadio, 5}}},
      {"no radio at 10500 ft",
       {{10500, kNoRadio, 3},
        {10500, kNoRadio, 3},
        {10500, kNoRadio, 3},
        {10500, kNoRadio, 3},
        {10500, kNoRadio, 3},
        {10500, kNoRadio, 6}}},
      {"no radio just under 20500 ft",
       {{20499, kNoRadio, 3},
        {20499, kNoRadio, 3},
        {20499, kNoRadio, 3},
        {20499, kNoRadio, 3},
        {20499, kNoRadio, 3},
        {20499, kNoRadio, 6}}},
      {"no radio at 25000 ft: 3 to 7 in one update, kept with the radio back",
       {{25000, kNoRadio, 3},
        {25000, kNoRadio, 3},
        {25000, kNoRadio, 3},
        {25000, kNoRadio, 3},
        {25000, kNoRadio, 3},
        {25000, kNoRadio, 7},
        {25000, 3000, 7},
        {25000, 3000, 7},
        {19500, 3000, 6},
        {19500, 3000, 5},
        {19500, 3000, 4},
        {19500, 3000, 4}}},
      {"down by the radio one level per update",
       {{11000, kNoRadio, 3},
        {11000, kNoRadio, 3},
        {11000, kNoRadio, 3},
        {11000, kNoRadio, 3},
        {11000, kNoRadio, 3},
        {11000, kNoRadio, 6},
        {11000, 3000, 5},
        {11000, 3000, 4},
        {11000, 3000, 4},
        {11000, 2000, 3}}},
      {"a radio lost for ten updates changes nothing",
       {{1000, 1000, 3},
        {30000, kNoRadio, 3},
        {30000, kNoRadio, 3},
        {30000, kNoRadio, 3},
        {30000, kNoRadio, 3},
        {30000, kNoRadio, 3},
        {30000, kNoRadio, 3},
        {30000, kNoRadio, 3},
        {30000, kNoRadio, 3},
        {30000, kNoRadio, 3},
        {30000, kNoRadio, 3},
        {30000, kNoRadio, 7}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic(TCAS_new(0));
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
      SCOPED_TRACE(i);
      // The altitude is placed exactly because several rows sit on a limit, such as 20499 ft, or
      // jump by thousands of feet, where smoothing or the gate would give another level.
      cycle_at(*logic, own_at(row.steps[i].alt, row.steps[i].radio));
      EXPECT_EQ(logic->Effective_SL, row.steps[i].level);
    }
  }
}

TEST_F(OwnAircraftTest, ModeSelectorAndTheModes) {
  struct Row {
    const char* why;
    int flags;
    int selector;
    float alt, radio, ground;  // ground: NaN for no valid elevation
    int climb_inhibit, display_permitted;
    // The level and the modes are checked apart because they do not always go together: level 1
    // turns everything off and level 2 leaves TA mode and surveillance, but selector 2 keeps level
    // 4 and still turns RA mode off.
    int level;
    bool ta_mode, ra_mode, surveillance;
  };
  // The last three rows fly 1500 - 600 = 900 ft above the ground. They differ from each other only
  // in flag bit 1 or in the climb inhibit, so the change from level 3 to level 2 can be put down
  // to that one input.
  const Row rows[] = {
      {"selector 0 caps nothing", 0, 0, 3000, 3000, kNaN, 0, 1, 4, true, true, true},
      {"selector 3 caps at 3", 0, 3, 3000, 3000, kNaN, 0, 1, 3, true, true, true},
      {"selector 2 caps nothing but keeps RAs off", 0, 2, 3000, 3000, kNaN, 0, 1, 4, true, false,
       true},
      {"selector 1 gives level 1", 0, 1, 3000, 3000, kNaN, 0, 1, 1, false, false, false},
      {"a negative selector acts as 1", 0, -3, 3000, 3000, kNaN, 0, 1, 1, false, false, false},
      {"a selector past 7 caps nothing", 0, 9, 3000, 3000, kNaN, 0, 1, 4, true, true, true},
      {"on the ground with the display permitted: 2, TA only", 0, 0, 40, 40, kNaN, 0, 1, 2, true,
       false, true},
      {"on the ground without it: 1", 0, 0, 40, 40, kNaN, 0, 0, 1, false, false, false},
      {"low with descents inhibited and flag bit 1: 2", 2, 0, 1500, 1500, 600, 0, 1, 2, true, false,
       true},
      {"the same without flag bit 1: by the table", 0, 0, 1500, 1500, 600, 0, 1, 3, true, true,
       true},
      {"climb inhibited with descents inhibited: 2", 0, 0, 1500, 1500, 600, 1, 1, 2, true, false,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic(TCAS_new(row.flags));
    TCAS_own_input in = own_at(row.alt, row.radio);
    in.mode_selector = row.selector;
    in.climb_inhibit = row.climb_inhibit;
    in.display_permitted = row.display_permitted;
    in.ground_elev = std::isnan(row.ground) ? 0 : row.ground;
    in.ground_elev_valid = std::isnan(row.ground) ? 0 : 1;
    // Only the update is called: a run would move ra_mode_start back from 1.0 to 0.0.
    TCAS_update_own(logic.get(), &in);
    EXPECT_EQ(logic->Effective_SL, row.level);
    EXPECT_EQ(logic->ta_mode, row.ta_mode);
    EXPECT_EQ(logic->RA_MODE, row.ra_mode);
    EXPECT_EQ(logic->surveillance_enabled, row.surveillance);
    if (row.ra_mode) {
      EXPECT_EQ(logic->ra_mode_start, 1.0f) << "the input time";
    }
  }

  // Not operational: level 1 once RA mode is off.
  Instance logic(TCAS_new(0));
  TCAS_own_input in = own_at(3000, 3000);
  cycle(*logic, in);
  // The level is worked out before RA mode is set anew in the same update. The first cycle
  // therefore still sees RA mode on and keeps 4, and only the second one falls to 1.
  in.operational = 0;
  cycle(*logic, in);
  EXPECT_EQ(logic->Effective_SL, 4) << "RA mode of the previous cycle still counts";
  EXPECT_FALSE(logic->RA_MODE);
  cycle(*logic, in);
  EXPECT_EQ(logic->Effective_SL, 1);
}

TEST_F(OwnAircraftTest, AltitudeLayerAndItsThresholds) {
  struct Step {
    float alt;
    int layer;
  };
  struct Row {
    const char* why;
    std::vector<Step> steps;
  };
  // Each boundary has one altitude for going up and a lower one for coming down, so flying level
  // near it does not make the layer flicker: 2550 and 2150 ft at the lowest, 42500 and 41500 ft at
  // the highest. A climb goes straight to the right layer, a descent takes one layer per update.
  const Row rows[] = {
      {"up at 2550 ft, down at 2150 ft", {{2549, 1}, {2550, 2}, {2151, 2}, {2150, 1}}},
      {"up several layers at once", {{42500, 6}}},
      {"just under the top layer", {{42499, 5}}},
      {"down one layer per update", {{42500, 6}, {2000, 5}, {2000, 4}, {2000, 3}, {2000, 2}}},
      {"layer 6 steps down at 41500 ft", {{50000, 6}, {41501, 6}, {41500, 5}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic(TCAS_new(0));
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
      SCOPED_TRACE(i);
      cycle_at(*logic, own_at(row.steps[i].alt));
      EXPECT_EQ(logic->Alt_Layer, row.steps[i].layer);
    }
  }
  Instance logic(TCAS_new(0));
  cycle_at(*logic, own_at(15000));
  EXPECT_EQ(logic->Alt_Layer, 4);
  EXPECT_EQ(logic->alim, 400.0f);
  EXPECT_EQ(logic->alim_forced_sense, 240.0f);
  EXPECT_EQ(logic->zthr, 600.0f);
  EXPECT_EQ(logic->zthr_ta, 850.0f);
  // The step from layer 4 to layer 6 happens in one update, and the thresholds must follow in that
  // same update.
  cycle_at(*logic, own_at(45000));
  EXPECT_EQ(logic->Alt_Layer, 6);
  EXPECT_EQ(logic->alim, 700.0f);
  EXPECT_EQ(logic->alim_forced_sense, 480.0f);
  EXPECT_EQ(logic->zthr, 800.0f);
  EXPECT_EQ(logic->zthr_ta, 1200.0f);
}

TEST_F(OwnAircraftTest, DescendInhibitsAfterTheWarmUp) {
  constexpr bool kSet = true, kClear = false;
  struct Step {
    const char* why;
    float height;
    bool descend, increase_descend;
  };
  // One instance flies all the steps, and the repeated heights show the hysteresis: 1100 ft gives
  // clear after 5000 ft but set after 999 ft, and 1500 ft gives set after 1449 ft or less but
  // clear after 1651 ft. In the first five updates both inhibits are set whatever the height.
  const Step steps[] = {
      {"warm-up 1", 5000, kSet, kSet},
      {"warm-up 2", 5000, kSet, kSet},
      {"warm-up 3", 5000, kSet, kSet},
      {"warm-up 4", 5000, kSet, kSet},
      {"warm-up 5", 5000, kSet, kSet},
      {"high: both clear", 5000, kClear, kClear},
      {"1100 ft keeps the descend inhibit clear; below 1450 sets the other", 1100, kClear, kSet},
      {"999 ft sets it", 999, kSet, kSet},
      {"1100 ft keeps it set", 1100, kSet, kSet},
      {"1201 ft clears it", 1201, kClear, kSet},
      {"1500 ft keeps the increase inhibit set", 1500, kClear, kSet},
      {"1651 ft clears it", 1651, kClear, kClear},
      {"1500 ft keeps it clear", 1500, kClear, kClear},
      {"1449 ft sets it", 1449, kClear, kSet},
  };
  Instance logic(TCAS_new(0));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    // The ground lies at 300 ft, so a comparison with the altitude in place of the height would
    // fail: 999 ft of height is flown at 1299 ft.
    TCAS_own_input in = own_at(300 + step.height);
    in.ground_elev = 300;
    in.ground_elev_valid = 1;
    cycle_at(*logic, in);
    EXPECT_EQ(logic->ground_level, 300.0f);
    EXPECT_EQ(logic->Descend_Inhibit, step.descend);
    EXPECT_EQ(logic->Increase_Descend_Inhibit, step.increase_descend);
  }
  TCAS_own_input no_ground = own_at(1300);
  cycle_at(*logic, no_ground);
  EXPECT_EQ(logic->ground_level, -100000.0f);
  EXPECT_FALSE(logic->Descend_Inhibit) << "no ground: more than 100000 ft above it";
  EXPECT_FALSE(logic->Increase_Descend_Inhibit);
}

TEST_F(OwnAircraftTest, AltitudeAlerter) {
  Instance logic(TCAS_new(0));
  TCAS_own_input in = own_at(3000);
  in.alerter_valid = 1;
  // The selected altitude comes in hundredths of a foot and is stored as 500000 / 100 = 5000 ft,
  // while the limit is already in feet.
  in.alerter_selected_alt = 500000;  // hundredths: 5000 ft
  in.alerter_limit_alt = 4700;
  // Step 0 is the selection itself, so step 5 is the first at which 5 s have passed.
  for (int k = 0; k <= 5; ++k) {
    SCOPED_TRACE(k);
    cycle(*logic, in);
    EXPECT_EQ(logic->selected_alt, 5000.0f) << "in feet";
    EXPECT_EQ(logic->Altitude_Alerter, k >= 5) << "usable 5 s after the selection";
  }
  EXPECT_EQ(logic->alerter_limit, 4700.0f);

  in.alerter_selected_alt = 510000;
  cycle(*logic, in);
  EXPECT_FALSE(logic->Altitude_Alerter) << "a new selection starts again";
  EXPECT_EQ(logic->selected_alt, 5100.0f);

  in.alerter_valid = 0;
  // The last valid selection was one cycle before k = 1, so at k = 300 it is exactly 300 s old and
  // still kept; the cycle after the loop is the first to exceed that. The alerter is unusable from
  // the first invalid cycle on, although the altitude is still remembered.
  for (int k = 1; k <= 300; ++k) {
    TCAS_update_own(logic.get(), &in);
    ASSERT_FALSE(logic->Altitude_Alerter);
    ASSERT_EQ(logic->selected_alt, 5100.0f) << k;
    TCAS_run(logic.get(), nullptr, nullptr);
  }
  cycle(*logic, in);
  EXPECT_EQ(logic->selected_alt, -100000.0f) << "forgotten after 300 s";
  in.alerter_valid = 1;
  // The raw value is still 510000. With the old selection forgotten there is nothing equal to
  // compare it with, so the 5 s wait starts again.
  cycle(*logic, in);
  EXPECT_FALSE(logic->Altitude_Alerter) << "the same value counts as a new selection";
  EXPECT_EQ(logic->selected_alt, 5100.0f);

  // A limit that is not a number makes the selection unusable for the cycle.
  for (int k = 0; k < 5; ++k) cycle(*logic, in);
  // The five cycles above have completed the wait, so the bad limit alone makes the alerter
  // unusable. The last good limit is kept and not overwritten with the NaN.
  in.alerter_limit_alt = kNaN;
  cycle(*logic, in);
  EXPECT_FALSE(logic->Altitude_Alerter);
  EXPECT_EQ(logic->alerter_limit, 4700.0f);
}

TEST_F(OwnAircraftTest, ClimbInhibitFollowsTheInputOnlyWithoutRaCodes) {
  struct Row {
    const char* why;
    std::uint16_t mask;
    bool follows;
  };
  // Bit n of the mask stands for code n: 0x0002 is code 1 and 0x0400 is code 10. 0x0801 has only
  // bits 0 and 11, on either side of that range, and must not hold the inhibit.
  const Row rows[] = {
      {"no code", 0x0000, true},
      {"a climb code", 0x0002, false},
      {"a descend code", 0x0400, false},
      {"bits outside the codes", 0x0801, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic(TCAS_new(0));
    cycle(*logic, own_at(3000));
    // The first cycle has left the climb inhibit clear. With a code in the mask the new input of 1
    // is ignored and that value stays.
    logic->ra_code_mask = row.mask;
    TCAS_own_input in = own_at(3000);
    in.climb_inhibit = 1;
    cycle(*logic, in);
    EXPECT_EQ(logic->Climb_Inhibit, row.follows);
  }
}

// Surveillance and RA mode

TEST_F(OwnAircraftTest, SurveillanceStaysOnWhileRaModeEnds) {
  // Surveillance goes one update later than RA mode. The test checks the update in between, and
  // then what becomes of a threat entry whose track is removed.
  Instance logic(TCAS_new(0));
  TCAS_own_input in = own_at(3000, 3000);
  live_tracks(*logic, in, {0x100});
  ItfEntry* itf = logic->track_file.find(0x100);
  ASSERT_NE(itf, nullptr);
  TfEntry* tf = add_threat(*logic, itf);
  ASSERT_TRUE(logic->RA_MODE);
  in.mode_selector = 1;  // level 1: surveillance is to go
  TCAS_update_own(logic.get(), &in);
  EXPECT_EQ(logic->Effective_SL, 1);
  EXPECT_TRUE(logic->surveillance_enabled) << "one more update while RA mode ends";
  EXPECT_FALSE(logic->RA_MODE);
  const TCAS_intruder_input report = intruder_above(in, 0x100);
  TCAS_update_intruder(logic.get(), &report, nullptr);
  TCAS_run(logic.get(), nullptr, nullptr);
  EXPECT_EQ(logic->track_file.size(), 1) << "reports are still taken";
  EXPECT_EQ(logic->threat_file.size(), 0) << "the run purged the entry without a code";

  // An entry still linked and holding a code when surveillance goes (made through the hook:
  // resolution terminates such threats when RA mode ends).
  tf = add_threat(*logic, itf);
  tf->ra_code = 1;
  // The mask bit has to match the entry's code, because dropping the track must release both.
  logic->ra_code_mask = 1 << 1;
  TCAS_update_own(logic.get(), &in);
  EXPECT_FALSE(logic->surveillance_enabled);
  EXPECT_EQ(logic->track_file.size(), 0);
  EXPECT_EQ(logic->node_pool.used(), 0) << "the track's node went back";
  EXPECT_EQ(logic->threat_file.size(), 1) << "the threat entry stays until the purge";
  // The entry may still be read here because it leaves the file only in the run; after the run
  // below tf must not be used.
  EXPECT_EQ(tf->itf, nullptr);
  EXPECT_EQ(tf->ra_code, 0) << "without its track nothing could release its code";
  EXPECT_EQ(logic->ra_code_mask, 0);
  TCAS_run(logic.get(), nullptr, nullptr);
  EXPECT_EQ(logic->threat_file.size(), 0);
}

TEST_F(OwnAircraftTest, LeavingRaModeTerminatesTheThreatsThatHoldCodes) {
  Instance logic(TCAS_new(0));
  TCAS_own_input in = own_at(3000, 3000);
  // The entries cover the possible combinations: two tracks with a code, one linked without a
  // code, and below a code without a track. Only a threat with both has something to end and a
  // track to post it for, so two posts are expected.
  live_tracks(*logic, in, {0x100, 0x200, 0x300});
  ItfEntry* a = logic->track_file.find(0x100);
  ItfEntry* b = logic->track_file.find(0x200);
  ItfEntry* c = logic->track_file.find(0x300);
  ASSERT_TRUE(a && b && c);
  // Values that differ from the state after the update, so that the checks below prove a reset and
  // not just an untouched field.
  for (ItfEntry* itf : {a, b, c}) {
    itf->Intruder_Status = 4;
    itf->threat_state = 3;
    itf->Level_Wait = 2;
    itf->Cap_Tau = true;
  }
  add_threat(*logic, a)->ra_code = 1;
  add_threat(*logic, b)->ra_code = 6;
  add_threat(*logic, c);  // linked, no code
  bool found = false;
  logic->threat_file.find_or_create(0x400, found)->ra_code = 2;  // a code, no link
  logic->multi_threat = true;
  ASSERT_TRUE(logic->RA_MODE);

  // Selector 2 ends RA mode but keeps surveillance, so the tracks survive the update and can be
  // examined afterwards.
  in.mode_selector = 2;
  TCAS_update_own(logic.get(), &in);
  EXPECT_FALSE(logic->RA_MODE);
  EXPECT_FALSE(logic->multi_threat);
  EXPECT_TRUE(logic->surveillance_enabled);
  ASSERT_EQ(logic->working_list.size(), 2);
  std::span<WorkingListEntry* const> posts = logic->working_list.sorted();
  EXPECT_EQ(posts[0]->iptr, a);
  EXPECT_EQ(posts[1]->iptr, b);
  EXPECT_EQ(posts[0]->status, Terminated);
  EXPECT_EQ(posts[1]->status, Terminated);
  // The track without a code is cleaned up like the others; only the post in the working list
  // depends on the code.
  for (ItfEntry* itf : {a, b, c}) {
    EXPECT_EQ(itf->Intruder_Status, 3) << "RA becomes TA";
    EXPECT_EQ(itf->threat_state, 0);
    EXPECT_EQ(itf->Level_Wait, 0);
    EXPECT_FALSE(itf->Cap_Tau);
  }

  // The advisory starts zeroed, so the mode of 1 can only come from the reset. The reset also has
  // to empty the working list, whose posts point at the tracks it removes.
  TCAS_advisory adv{};
  TCAS_reset(logic.get(), &adv, nullptr);
  EXPECT_EQ(logic->working_list.size(), 0);
  EXPECT_EQ(logic->track_file.size(), 0);
  EXPECT_EQ(logic->threat_file.size(), 0);
  EXPECT_EQ(logic->node_pool.used(), 0);
  EXPECT_EQ(adv.mode, 1);
}

}  // namespace
}  // namespace tcas
