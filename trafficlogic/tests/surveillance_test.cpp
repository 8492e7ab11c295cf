// Intruder surveillance: the life of a track, the purge, the range trackers with the HMD
// gate and estimate, maneuver detection, the range/bearing tracker, the vertical outputs,
// the display records with the "I" log line, the state report lines of the tracked state,
// the time rebase of every node and list, and no allocation per cycle. Runs in a
// directory of its own (logs, the ini file and the assert log live there).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "tcas_hook.h"

namespace tcas {
namespace {

using hook::add_threat;
using hook::read_file;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using hook::Instance;

class SurveillanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hook::remove_instance_files();
    process_mode_flag = false;
    instance_counter = 0;
  }
  void TearDown() override {
    process_mode_flag = false;
    hook::remove_instance_files();
  }
};

// The own aircraft at 3000 ft with the radio altimeter at 2900 ft: level 4, RA mode.
TCAS_own_input own_input() {
  TCAS_own_input in{};
  TCAS_set_defaults_own(&in);
  in.alt = 3000;
  in.radio_alt = 2900;
  return in;
}

TCAS_intruder_input intruder(int address, float range, float alt = 3600, float bearing = 0.5f) {
  TCAS_intruder_input in{};
  TCAS_set_defaults_intruder(&in);
  in.address = address;
  in.range = range;
  in.alt = alt;
  in.bearing = bearing;
  return in;
}

void own_update(TcasLogic& logic) {
  const TCAS_own_input own = own_input();
  TCAS_update_own(&logic, &own);
}

void report(TcasLogic& logic, const TCAS_intruder_input& in,
            TCAS_intruder_display* disp = nullptr) {
  TCAS_update_intruder(&logic, &in, disp);
}

void run(TcasLogic& logic) {
  TCAS_run(&logic, nullptr, nullptr);
}

// A whole cycle with these reports.
void cycle(TcasLogic& logic, std::initializer_list<TCAS_intruder_input> reports) {
  own_update(logic);
  for (const TCAS_intruder_input& in : reports) report(logic, in);
  run(logic);
}

// A live track after two cycles with reports at this range; the next report comes 1 s on.
ItfEntry* live_track(TcasLogic& logic, const TCAS_intruder_input& in) {
  hook::report_cycles(logic, own_input(), std::span(&in, 1));
  return logic.track_file.find(in.address);
}

// The next cycle's own update and report, without the run, to look at the track.
void next_report(TcasLogic& logic, const TCAS_intruder_input& in) {
  own_update(logic);
  report(logic, in);
}

// Every float of a track is a number.
bool all_finite(const ItfEntry& t) {
  const float values[] = {t.abs_rz,
                          t.bearing,
                          t.r,
                          t.rd,
                          t.rz,
                          t.zdint,
                          t.zint,
                          t.zrint,
                          t.cov_pp,
                          t.cov_pv,
                          t.cov_vp,
                          t.cov_vv,
                          t.range_time,
                          t.hmd,
                          t.hmd_hold,
                          t.bearing_hmd,
                          t.rdd,
                          t.rdd_trend,
                          t.rdd2,
                          t.rd2,
                          t.r2,
                          t.bearing_sign,
                          t.range_variance,
                          t.vel_x,
                          t.pos_x,
                          t.vel_y,
                          t.pos_y,
                          t.rate_inner,
                          t.rate_outer,
                          t.dt,
                          t.report_time,
                          t.update_time};
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The life of a track

TEST_F(SurveillanceTest, FirstReportMakesAPendingTrackAndTheSecondTracksIt) {
  Instance logic(TCAS_new(0));
  own_update(*logic);
  TCAS_intruder_input in = intruder(0xABC, 12000);
  in.aircraft_number = 4;
  TCAS_intruder_display disp{};
  report(*logic, in, &disp);
  ItfEntry* itf = logic->track_file.find(0xABC);
  ASSERT_NE(itf, nullptr);
  EXPECT_TRUE(itf->pending);
  EXPECT_EQ(itf->aircraft_number, 4);
  EXPECT_EQ(itf->RT_Firmness, 0) << "no range tracking on the first report";
  EXPECT_EQ(itf->r, 12000.0f);
  EXPECT_EQ(itf->r2, 12000.0f);
  EXPECT_EQ(itf->rd, 0.0f);
  EXPECT_EQ(itf->report_time, 1.0f);
  EXPECT_EQ(itf->range_time, 0.0f);
  EXPECT_EQ(itf->range_variance, 1225.0f);
  EXPECT_EQ(itf->RB_Track_Firmness, 0) << "bearing valid";
  EXPECT_FLOAT_EQ(itf->pos_x, 12000 * std::sin(0.5f));
  EXPECT_FLOAT_EQ(itf->pos_y, 12000 * std::cos(0.5f));
  EXPECT_EQ(itf->bearing_sign, 1.0f);
  EXPECT_EQ(itf->display, &disp);
  ASSERT_NE(itf->nptr, nullptr) << "the vertical track starts";
  EXPECT_EQ(itf->zint, 3600.0f);
  EXPECT_EQ(itf->zrint, 3600.0f);
  EXPECT_EQ(itf->rz, -600.0f) << "own minus intruder";
  EXPECT_EQ(itf->abs_rz, 600.0f);
  EXPECT_EQ(itf->rate_outer, 200.0f);
  EXPECT_EQ(itf->update_time, 1.0f);
  EXPECT_TRUE(itf->Other_Alt_Reporting);
  run(*logic);
  EXPECT_EQ(disp.filled, 1) << "a pending track's record is filled too";
  EXPECT_EQ(disp.rel_alt, 600.0f);
  EXPECT_EQ(logic->track_file.size(), 1) << "reported this cycle: kept";

  own_update(*logic);
  in.range = 11800;
  report(*logic, in);
  EXPECT_FALSE(itf->pending);
  EXPECT_EQ(itf->RT_Firmness, 1);
  EXPECT_EQ(itf->dt, 1.0f);
  // Gains at index 1 (alpha 1, beta 1) over T = range_time = 1 s.
  EXPECT_EQ(itf->r, 11800.0f);
  EXPECT_EQ(itf->rd, -200.0f);
  EXPECT_EQ(itf->rdd, 0.0f);
  EXPECT_EQ(itf->r2, 11800.0f);
  EXPECT_EQ(itf->rd2, -200.0f);
  EXPECT_EQ(itf->range_time, 0.0f);
  EXPECT_EQ(itf->report_history, 1);
  EXPECT_EQ(itf->hmd, -1.0f) << "range trackers not yet initialised";
  EXPECT_EQ(itf->RB_Track_Firmness, 1);
  const float R = 0.007569f * 11800 * 11800;
  EXPECT_FLOAT_EQ(itf->cov_pp, R) << "firmness 1 starts the covariance from the measurement";
  EXPECT_FLOAT_EQ(itf->cov_pv, R);
  EXPECT_FLOAT_EQ(itf->cov_vv, 2 * R);
  EXPECT_FLOAT_EQ(itf->vel_x, -200 * std::sin(0.5f)) << "the velocity of the two reports";
  EXPECT_FLOAT_EQ(itf->vel_y, -200 * std::cos(0.5f));
  EXPECT_NEAR(itf->bearing_hmd, 0, 0.5) << "coming straight in";
}

TEST_F(SurveillanceTest, OneOffAddressesArePurgedAtTheNextRun) {
  Instance logic(TCAS_new(0));
  std::vector<TCAS_intruder_display> displays(201);
  own_update(*logic);
  for (int i = 0; i < 201; ++i) report(*logic, intruder(1000 + i, 9000), &displays[i]);
  EXPECT_EQ(logic->track_file.size(), 200);
  EXPECT_EQ(logic->track_file.find(1200), nullptr) << "the 201st address is dropped";
  run(*logic);
  EXPECT_EQ(displays[0].filled, 1);
  EXPECT_EQ(displays[199].filled, 1);
  EXPECT_EQ(displays[200].filled, 0) << "a dropped report's record is never filled";

  // The next cycle brings none of them: all 200 go at its run.
  TCAS_intruder_display later{};
  own_update(*logic);
  report(*logic, intruder(5000, 9000), &later);
  EXPECT_EQ(logic->track_file.find(5000), nullptr) << "the file is still full in this cycle";
  run(*logic);
  EXPECT_EQ(later.filled, 0);
  EXPECT_EQ(logic->track_file.size(), 0);
  EXPECT_EQ(logic->node_pool.used(), 0);

  cycle(*logic, {intruder(5000, 9000)});
  cycle(*logic, {intruder(5000, 9000)});
  ItfEntry* itf = logic->track_file.find(5000);
  ASSERT_NE(itf, nullptr) << "a later intruder is not blocked";
  EXPECT_FALSE(itf->pending);
  for (int i = 0; i < 5; ++i) cycle(*logic, {intruder(5000, 9000)});
  EXPECT_EQ(logic->track_file.find(5000), itf) << "reported every cycle: kept";
}

TEST_F(SurveillanceTest, StaleTracksArePurgedUnlessTheirThreatHoldsACode) {
  struct Row {
    const char* why;
    bool threat, code, process_mode;
    bool kept;
  };
  const Row rows[] = {
      {"no threat entry: removed", false, false, false, false},
      {"a threat entry without a code: removed and unlinked", true, false, false, false},
      {"a threat entry holding a code: kept as dropped", true, true, false, true},
      {"the same in process mode: removed at once", true, true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Instance logic(TCAS_new(0));
    ItfEntry* itf = live_track(*logic, intruder(0x77, 9000));
    ASSERT_NE(itf, nullptr);
    TfEntry* tf = row.threat ? add_threat(*logic, itf) : nullptr;
    if (row.code) {
      tf->ra_code = 3;
      logic->ra_code_mask = 1 << 3;
    }
    process_mode_flag = row.process_mode;
    cycle(*logic, {});
    EXPECT_EQ(logic->track_file.find(0x77) != nullptr, row.kept);
    EXPECT_EQ(logic->node_pool.used(), row.kept ? 1 : 0);
    // The run's purge releases an unlinked entry; a kept track's threat is terminated by
    // detection in the same run, which releases its entry and code.
    EXPECT_EQ(logic->threat_file.size(), 0);
    EXPECT_EQ(logic->ra_code_mask, 0);
    if (row.kept) {
      EXPECT_TRUE(itf->dropped);
      EXPECT_EQ(itf->tf, nullptr);
      cycle(*logic, {});
      EXPECT_EQ(logic->track_file.find(0x77), nullptr) << "the code is gone: removed";
    }
  }
}

TEST_F(SurveillanceTest, ReportWithoutItsAltitudeUpdatesATrackButCreatesNone) {
  Instance logic(TCAS_new(0));
  TCAS_intruder_input in = intruder(0x55, 9000);
  in.alt_valid = 0;
  TCAS_intruder_display disp{};
  own_update(*logic);
  report(*logic, in, &disp);
  EXPECT_EQ(logic->track_file.size(), 0);
  run(*logic);
  EXPECT_EQ(disp.filled, 0);

  ItfEntry* itf = live_track(*logic, intruder(0x55, 9000));
  ASSERT_NE(itf, nullptr);
  next_report(*logic, in);
  EXPECT_EQ(itf->RT_Firmness, 2);
  EXPECT_EQ(itf->update_time, 1.0f);
  EXPECT_EQ(itf->nptr->last_update_time, 1.0f) << "the node coasts";
  EXPECT_EQ(itf->nptr->last_report_time, 0.0f);
  EXPECT_EQ(itf->zrint, 3600.0f) << "no new reported altitude";
  EXPECT_TRUE(itf->Other_Alt_Reporting);
}

// Range trackers

TEST_F(SurveillanceTest, RangeTrackersInitialiseAtEightAndCoastWithoutRanges) {
  Instance logic(TCAS_new(0));
  // Closing at 100 ft/s and decelerating at 4 ft/s2; no bearing, so no range/bearing track.
  auto range_at = [](int k) { return 15000.0f - 100 * k + 2.0f * k * k; };
  TCAS_intruder_input in = intruder(0x99, range_at(0));
  in.bearing_valid = 0;
  cycle(*logic, {in});
  ItfEntry* itf = logic->track_file.find(0x99);
  ASSERT_NE(itf, nullptr);
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE(k);
    in.range = range_at(k);
    const float predicted = itf->r + itf->rd + 0.5f * itf->rdd;
    const float old_rdd = itf->rdd;
    cycle(*logic, {in});
    EXPECT_EQ(itf->RT_Firmness, std::min(k, 8));
    EXPECT_EQ(itf->Range_Trackers, k >= 8);
    if (k < 8) {
      EXPECT_EQ(itf->rdd, 0.0f) << "no acceleration before the trackers are initialised";
    } else {
      EXPECT_FLOAT_EQ(itf->rdd, old_rdd + RT2_GAMMA[8] * (in.range - predicted));
    }
    EXPECT_EQ(itf->RB_Track_Firmness, -1);
    EXPECT_EQ(itf->bearing_hmd, 607611.5625f) << "100 NM without a bearing";
  }
  EXPECT_GT(itf->rdd, 0.0f);

  in.range_valid = 0;
  const float hold = itf->hmd_hold;
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const float r = itf->r + itf->rd + 0.5f * itf->rdd;
    const float rd = itf->rd + itf->rdd;
    const float rdd = itf->rdd;
    next_report(*logic, in);
    EXPECT_EQ(itf->RT_Firmness, 8 - k);
    EXPECT_EQ(itf->Range_Trackers, 8 - k >= 3) << "kept down to 3";
    EXPECT_EQ(itf->range_time, static_cast<float>(k));
    EXPECT_FLOAT_EQ(itf->hmd, hold - 16.1f * k * k);
    EXPECT_FLOAT_EQ(itf->r, r);
    EXPECT_FLOAT_EQ(itf->rd, rd);
    EXPECT_EQ(itf->rdd, rdd) << "the acceleration is kept";
    run(*logic);
  }
  EXPECT_EQ(itf->report_history, 0) << "three missing ranges in a row";
}

TEST_F(SurveillanceTest, ReportHistoryKeepsTheLastThreeRanges) {
  Instance logic(TCAS_new(0));
  TCAS_intruder_input in = intruder(0x42, 9000);
  cycle(*logic, {in});
  ItfEntry* itf = logic->track_file.find(0x42);
  const struct {
    bool valid;
    int history;
  } steps[] = {{true, 1}, {false, 2}, {true, 5}, {true, 3}, {false, 6}, {false, 4}};
  for (const auto& step : steps) {
    in.range_valid = step.valid;
    cycle(*logic, {in});
    EXPECT_EQ(itf->report_history, step.history);
    EXPECT_EQ(itf->range_valid, step.valid);
  }
}

// A live track given a state, reported next at range `range`.
struct Designed {
  const char* why;
  std::function<void(ItfEntry&)> set;
  std::function<void(TCAS_intruder_input&)> report;
  std::function<void(const ItfEntry&)> check;
};

void run_designed(const Designed& row) {
  SCOPED_TRACE(row.why);
  Instance logic(TCAS_new(0));
  TCAS_intruder_input in = intruder(0x123, 9000);
  ItfEntry* itf = live_track(*logic, in);
  ASSERT_NE(itf, nullptr);
  row.set(*itf);
  row.report(in);
  next_report(*logic, in);
  row.check(*itf);
  EXPECT_TRUE(all_finite(*itf));
}

// Tracker one and two at range r, rate rd, acceleration rdd, initialised.
void set_range_state(ItfEntry& t, float r, float rd, float rdd) {
  t.r = t.r2 = r;
  t.rd = t.rd2 = rd;
  t.rdd = rdd;
  t.rdd2 = 0;
  t.rdd_trend = 0;
  t.RT_Firmness = 8;
  t.Range_Trackers = true;
  t.Maneuver_Detection = 0;
}

TEST_F(SurveillanceTest, HmdGateAndEstimate) {
  const Designed rows[] = {
      {"20000 ft with tau_h 120 s: no HMD, range/bearing tracker reset",
       [](ItfEntry& t) {
         set_range_state(t, 20000 + 31.666666f, -31.666666f, 0);
         t.Range_Bearing_Tracker = true;
         t.RB_Track_Firmness = 8;
         t.hmd = t.hmd_hold = 500;
       },
       [](TCAS_intruder_input& in) { in.range = 20000; },
       [](const ItfEntry& t) {
         EXPECT_FLOAT_EQ(t.r, 20000);
         EXPECT_EQ(t.hmd, -1.0f);
         EXPECT_EQ(t.RB_Track_Firmness, -1);
         EXPECT_FALSE(t.Range_Bearing_Tracker);
         EXPECT_EQ(t.range_time, 0.0f);
         EXPECT_EQ(t.RT_Firmness, 8) << "the range trackers go on";
         EXPECT_TRUE(t.Range_Trackers);
         EXPECT_EQ(t.hmd_hold, 500.0f) << "no maneuver test behind a closed gate";
       }},
      {"just inside 18000 ft the HMD is estimated from the acceleration",
       [](ItfEntry& t) {
         set_range_state(t, 17999 + 205 - 2.5f, -205, 5);
         t.Range_Bearing_Tracker = false;
         t.RB_Track_Firmness = -1;
       },
       [](TCAS_intruder_input& in) {
         in.range = 17999;
         in.bearing_valid = 0;
       },
       [](const ItfEntry& t) {
         EXPECT_FLOAT_EQ(t.r, 17999);
         EXPECT_FLOAT_EQ(t.rd, -200);
         EXPECT_FLOAT_EQ(t.rdd, 5);
         // h1 = r^2 - r^2 rd^2 / (rd^2 + rdd r): about 14976 ft.
         const double h1 = 17999.0 * 17999 - 17999.0 * 17999 * 40000 / (40000 + 5 * 17999.0);
         EXPECT_NEAR(t.hmd, std::sqrt(h1), 0.5);
         EXPECT_EQ(t.hmd_hold, t.hmd);
         EXPECT_FLOAT_EQ(t.range_variance, 0.9f * 1225);
         EXPECT_FLOAT_EQ(t.rdd_trend, 0.5f) << "from 0: 0.1 rdd";
         EXPECT_EQ(t.Maneuver_Detection, 0);
       }},
      {"a suppressed intruder restarts at firmness 0",
       [](ItfEntry& t) {
         set_range_state(t, 9000, -100, 3);
         t.rdd2 = 3;
         t.RT_Firmness = 5;
         t.suppress = true;  // as its earlier reports said
       },
       [](TCAS_intruder_input& in) { in.suppress = 1; },
       [](const ItfEntry& t) {
         EXPECT_EQ(t.RT_Firmness, 0);
         EXPECT_FALSE(t.Range_Trackers);
         EXPECT_EQ(t.rdd, 0.0f);
         EXPECT_EQ(t.rdd2, 0.0f);
         EXPECT_EQ(t.hmd, -1.0f);
         EXPECT_EQ(t.RB_Track_Firmness, -1);
         EXPECT_TRUE(t.suppress);
       }},
      {"a range ending below 0 is clamped with its rate",
       [](ItfEntry& t) {
         set_range_state(t, 50, -100, 0);
         t.RT_Firmness = 7;
         t.Range_Trackers = false;
       },
       [](TCAS_intruder_input& in) { in.range = 0; },
       [](const ItfEntry& t) {
         // r' = -50, e1 = 50: r = -50 + 0.4 e1 = -30 and rd = -100 + 0.1 e1 = -95.
         EXPECT_EQ(t.r, 0.0f);
         EXPECT_EQ(t.rd, 0.0f);
         EXPECT_FLOAT_EQ(t.rdd, 0.5f) << "0.01 e1, now that the trackers are initialised";
       }},
  };
  for (const Designed& row : rows) run_designed(row);
}

TEST_F(SurveillanceTest, ManeuverDetection) {
  auto flagged = [](const ItfEntry& t) {
    EXPECT_EQ(t.Maneuver_Detection, 10);
    EXPECT_EQ(t.hmd, -1.0f);
    EXPECT_EQ(t.hmd_hold, -1.0f);
  };
  auto no_bearing = [](TCAS_intruder_input& in) {
    in.range = 9000 - 200 + 0.5f * 5;
    in.bearing_valid = 0;
  };
  const Designed rows[] = {
      {"a falling range acceleration trend",
       [](ItfEntry& t) {
         set_range_state(t, 9000, -200, 5);
         t.rdd_trend = -1;
       },
       no_bearing,
       [&](const ItfEntry& t) {
         EXPECT_FLOAT_EQ(t.rdd_trend, -0.9f) << "0.1 (5 - 5) + 0.9 (-1)";
         flagged(t);
       }},
      {"tracker two's residual below -3 max(sigma, 42)",
       [](ItfEntry& t) {
         set_range_state(t, 9000, -200, 0);
         t.r2 = 9300;  // e2 = -300
       },
       [](TCAS_intruder_input& in) {
         in.range = 8800;
         in.bearing_valid = 0;
       },
       flagged},
      {"a range deceleration past the threshold",
       [](ItfEntry& t) { set_range_state(t, 9000, -200, -5); },
       [](TCAS_intruder_input& in) {
         in.range = 9000 - 200 - 2.5f;
         in.bearing_valid = 0;
       },
       flagged},
      {"the bearing miss distance under half the HMD",
       [](ItfEntry& t) {
         set_range_state(t, 9000, -200, 5);
         t.Range_Bearing_Tracker = true;
         t.RB_Track_Firmness = 8;
         t.pos_x = 0;  // on a collision course: bearing miss distance 0
         t.pos_y = 9000;
         t.vel_x = 0;
         t.vel_y = -200;
         t.cov_pp = t.cov_pv = t.cov_vp = t.cov_vv = 0;
       },
       [](TCAS_intruder_input& in) {
         in.range = 9000 - 200 + 2.5f;
         in.bearing = 0;
       },
       [&](const ItfEntry& t) {
         EXPECT_TRUE(t.Range_Bearing_Tracker);
         EXPECT_NEAR(t.bearing_hmd, 0, 0.01);
         flagged(t);
       }},
      {"no maneuver: the count runs down and the HMD waits for it",
       [](ItfEntry& t) {
         set_range_state(t, 9000, -200, 0);
         t.Maneuver_Detection = 10;
       },
       [](TCAS_intruder_input& in) {
         in.range = 8800;
         in.bearing_valid = 0;
       },
       [](const ItfEntry& t) {
         EXPECT_EQ(t.Maneuver_Detection, 9);
         EXPECT_EQ(t.hmd, -1.0f);
       }},
  };
  for (const Designed& row : rows) run_designed(row);
}

// The range/bearing tracker

TEST_F(SurveillanceTest, RangeBearingTrackerOnAStraightCrossing) {
  Instance logic(TCAS_new(0));
  // x along the sine of the bearing: the intruder passes 3000 ft to the right at 300 ft/s.
  auto at = [](int t) {
    const double x = 3000, y = 15000 - 300.0 * t;
    return intruder(0x3C, static_cast<float>(std::hypot(x, y)), 3600,
                    static_cast<float>(std::atan2(x, y)));
  };
  cycle(*logic, {at(0)});
  ItfEntry* itf = logic->track_file.find(0x3C);
  ASSERT_NE(itf, nullptr);
  for (int t = 1; t <= 13; ++t) {
    SCOPED_TRACE(t);
    cycle(*logic, {at(t)});
    EXPECT_EQ(itf->RB_Track_Firmness, std::min(t, 8));
    EXPECT_EQ(itf->Range_Bearing_Tracker, t >= 8);
    EXPECT_NEAR(itf->bearing_hmd, 3000, 3) << "the miss distance of the line";
    EXPECT_EQ(itf->RB_Consistency, 0);
    EXPECT_EQ(itf->Maneuver_Detection, 0);
  }
  EXPECT_NEAR(itf->vel_x, 0, 0.1);
  EXPECT_NEAR(itf->vel_y, -300, 0.1);
}

// A range/bearing track due ahead at 10000 ft (bearing 0) with its prediction `x` ft to
// the side, no velocity and no covariance: sqrt(S2) is sqrt(0.64 + 0.007569 x 10000^2),
// about 870 ft.
void rb_state(ItfEntry& t, float x, int consistency, float sign) {
  t.Range_Bearing_Tracker = true;
  t.RB_Track_Firmness = 8;
  t.RB_Consistency = consistency;
  t.bearing_sign = sign;
  t.pos_x = x;
  t.pos_y = 10000;
  t.vel_x = t.vel_y = 0;
  t.cov_pp = t.cov_pv = t.cov_vp = t.cov_vv = 0;
}

TEST_F(SurveillanceTest, RangeBearingConsistencyAndResets) {
  struct Row {
    const char* why;
    float x, range;
    int consistency;
    float sign;
    int expect_consistency;
    float expect_sign;
    bool tracker;
    int firmness;
  };
  const Row rows[] = {
      {"on the same side beyond 0.1 sqrt(S2): counted", 500, 10000, 0, 1, 1, 1, true, 8},
      {"the other side: the sign turns, the count restarts", -500, 10000, 4, 1, 0, -1, true, 8},
      {"within 0.1 sqrt(S2): sign +1", 50, 10000, 4, -1, 0, 1, true, 8},
      {"eleven in a row within 0.7 sqrt(S2): kept", 600, 10000, 10, 1, 11, 1, true, 8},
      {"eleven in a row beyond 0.7 sqrt(S2): reset", 700, 10000, 10, 1, 11, 1, false, 0},
      {"beyond 3 sqrt(S2): reset at once", 3000, 10000, 0, 1, 1, 1, false, 0},
      {"a radial residual over 150 ft: firmness capped at 4", 0, 10200, 0, 1, 0, 1, true, 4},
  };
  for (const Row& row : rows) {
    Designed designed{row.why, [&](ItfEntry& t) { rb_state(t, row.x, row.consistency, row.sign); },
                      [&](TCAS_intruder_input& in) {
                        in.range = row.range;
                        in.bearing = 0;
                      },
                      [&](const ItfEntry& t) {
                        EXPECT_EQ(t.RB_Consistency, row.expect_consistency);
                        EXPECT_EQ(t.bearing_sign, row.expect_sign);
                        EXPECT_EQ(t.Range_Bearing_Tracker, row.tracker);
                        EXPECT_EQ(t.RB_Track_Firmness, row.firmness);
                        if (row.firmness == 0) {
                          EXPECT_EQ(t.pos_x, 0.0f) << "restarted from the report";
                          EXPECT_EQ(t.pos_y, row.range);
                          EXPECT_EQ(t.vel_y, 0.0f);
                        }
                        if (row.firmness == 4) {
                          // The covariance was predicted again with q = 256 over T = 1 s.
                          const float R = 0.007569f * row.range * row.range;
                          EXPECT_FLOAT_EQ(t.cov_pp, (1 - 64 / (64 + R)) * 64);
                        }
                      }};
    run_designed(designed);
  }
}

TEST_F(SurveillanceTest, WithoutABearingTheBearingMissDistanceIs100Nm) {
  Instance logic(TCAS_new(0));
  TCAS_intruder_input in = intruder(0x12, 9000);
  in.bearing_valid = 0;
  cycle(*logic, {in});
  ItfEntry* itf = logic->track_file.find(0x12);
  EXPECT_EQ(itf->RB_Track_Firmness, -1);
  cycle(*logic, {in});
  EXPECT_EQ(itf->bearing_hmd, 607611.5625f);
  EXPECT_EQ(itf->RB_Track_Firmness, -1);
  EXPECT_FALSE(itf->bearing_valid);
}

// The vertical outputs

TEST_F(SurveillanceTest, AltitudeLostDuringAnRa) {
  Instance logic(TCAS_new(0));
  TCAS_intruder_input in = intruder(0x66, 9000);
  ItfEntry* itf = live_track(*logic, in);
  ASSERT_NE(itf->nptr, nullptr);
  ASSERT_EQ(logic->node_pool.used(), 1);
  itf->threat_state = 3;
  itf->Intruder_Status = 4;
  itf->Display_Arrow = 1;
  in.alt_reporting = 0;
  next_report(*logic, in);
  EXPECT_EQ(itf->nptr, nullptr);
  EXPECT_EQ(logic->node_pool.used(), 0);
  EXPECT_TRUE(itf->alt_lost);
  EXPECT_EQ(itf->Intruder_Status, 2);
  EXPECT_EQ(itf->Display_Arrow, 0);
  EXPECT_FALSE(itf->Other_Alt_Reporting);
  run(*logic);

  in.alt_reporting = 1;
  in.alt = 3800;
  cycle(*logic, {in});
  ASSERT_NE(itf->nptr, nullptr) << "reporting again starts a new node";
  EXPECT_EQ(itf->zint, 3800.0f);
  EXPECT_TRUE(itf->Other_Alt_Reporting);

  // Stopping again, then an altitude-reporting report without its altitude: no node.
  in.alt_reporting = 0;
  itf->threat_state = 0;
  itf->Intruder_Status = 3;
  itf->alt_lost = false;
  next_report(*logic, in);
  EXPECT_EQ(itf->Intruder_Status, 2) << "a TA goes down to 2 as well";
  EXPECT_FALSE(itf->alt_lost) << "only an RA is lost";
  run(*logic);
  in.alt_reporting = 1;
  in.alt_valid = 0;
  itf->alt_firmness = 2;
  itf->Display_Arrow = -1;
  const float zint = itf->zint, rz = itf->rz, outer = itf->rate_outer;
  cycle(*logic, {in});
  EXPECT_EQ(itf->nptr, nullptr) << "never from an altitude that is not valid";
  EXPECT_FALSE(itf->Other_Alt_Reporting);
  EXPECT_EQ(itf->alt_firmness, 0);
  EXPECT_EQ(itf->Display_Arrow, 0);
  EXPECT_EQ(itf->zint, zint) << "the geometry stays as it was";
  EXPECT_EQ(itf->rz, rz);
  EXPECT_EQ(itf->rate_outer, outer);
  in.alt_valid = 1;
  cycle(*logic, {in});
  EXPECT_NE(itf->nptr, nullptr);
}

TEST_F(SurveillanceTest, TrackWithoutAFreeNode) {
  Instance logic(TCAS_new(0));
  std::vector<VerticalTrackerNode*> held;
  while (VerticalTrackerNode* node = logic->node_pool.acquire()) held.push_back(node);
  ItfEntry* itf = live_track(*logic, intruder(0x88, 9000));
  ASSERT_NE(itf, nullptr);
  EXPECT_EQ(itf->nptr, nullptr);
  EXPECT_FALSE(itf->Other_Alt_Reporting);
  EXPECT_EQ(itf->Display_Arrow, 0);
  EXPECT_EQ(itf->RT_Firmness, 1) << "the range trackers run all the same";
  for (VerticalTrackerNode* node : held) logic->node_pool.release(node);
  cycle(*logic, {intruder(0x88, 9000)});
  EXPECT_NE(itf->nptr, nullptr) << "the next valid altitude starts the node";
  EXPECT_EQ(itf->zint, 3600.0f);
}

TEST_F(SurveillanceTest, DisplayArrowFollowsTheTrend) {
  Instance logic(TCAS_new(0));
  // A 100-ft intruder climbing a bin every 2 s goes New, Guess, Trend.
  TCAS_intruder_input in = intruder(0x31, 9000);
  in.quantum_25ft = 0;
  const float alts[] = {3600, 3600, 3700, 3700, 3800};
  const int arrows[] = {0, 0, 0, 0, 1};
  ItfEntry* itf = nullptr;
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    in.alt = alts[k];
    cycle(*logic, {in});
    itf = logic->track_file.find(0x31);
    EXPECT_EQ(itf->Display_Arrow, arrows[k]);
  }
  itf->Display_Arrow = -1;
  in.alt = 3900;
  cycle(*logic, {in});
  ASSERT_EQ(itf->nptr->Bin_Transition_Status, kBinTrend);
  EXPECT_EQ(itf->Display_Arrow, 1);
  itf->nptr->Bin_Transition_Status = kBinGuess;  // a guess keeps the arrow it had
  itf->Display_Arrow = -1;
  own_update(*logic);
  in.alt = 3900;
  report(*logic, in);
  EXPECT_EQ(itf->Display_Arrow, -1);
}

// Pre-filter and ignored reports, end to end

TEST_F(SurveillanceTest, PreFilterInProcessMode) {
  struct Row {
    const char* why;
    int flags;
    const char* ini;
    float range, alt;
    bool radio;
    bool track;
  };
  const Row rows[] = {
      {"a range equal to Range makes no track", 1, "", 100, 3600, true, false},
      {"just past it does", 1, "", 100.5f, 3600, true, true},
      {"a low altitude makes none", 1, "", 9000, 200, true, false},
      {"configured limits", 1, "[Filtering]\nRange=5000\n", 4999, 3600, true, false},
      {"without a configuration the defaults apply", 0, "", 100, 3600, true, false},
      {"without a configuration: default altitude", 0, "", 9000, 200, true, false},
      {"no ground reference: the -100000 ft estimate drops nothing", 1, "", 9000, -50000, false,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    hook::write_ini(row.ini);
    Instance logic(TCAS_new(row.flags));
    process_mode_flag = true;
    TCAS_own_input own = own_input();
    own.radio_alt_valid = row.radio ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
      TCAS_update_own(logic.get(), &own);
      TCAS_intruder_display disp{};
      disp.filled = 9;
      report(*logic, intruder(0x10, row.range, row.alt), &disp);
      EXPECT_EQ(disp.filled, 0);
      run(*logic);
      EXPECT_EQ(disp.filled, row.track ? 1 : 0);
    }
    EXPECT_EQ(logic->track_file.size(), row.track ? 1 : 0);
    hook::remove_instance_files();
  }
}

TEST_F(SurveillanceTest, ReportsWhileSurveillanceIsOffLeaveTheRecordAlone) {
  Instance logic(TCAS_new(0));
  TCAS_own_input own = own_input();
  own.operational = 0;
  TCAS_update_own(logic.get(), &own);
  ASSERT_FALSE(logic->surveillance_enabled);
  TCAS_intruder_display disp{};
  disp.filled = 7;
  disp.display_word = 0x1234;
  report(*logic, intruder(0x10, 9000), &disp);
  run(*logic);
  EXPECT_EQ(disp.filled, 7);
  EXPECT_EQ(disp.display_word, 0x1234);
  EXPECT_EQ(logic->track_file.size(), 0);
}

// Display records and the "I" line

TEST_F(SurveillanceTest, DisplayRecordsAndTheILine) {
  hook::write_ini("[Logging]\nEnabled=1\n");
  Instance logic(TCAS_new(1));
  process_mode_flag = false;
  struct Row {
    const char* why;
    int address;
    int status, arrow;
    float score;
    unsigned host_bits, word;
    const char* line;
  };
  const Row rows[] = {
      {"nothing to show; the host's high byte stays", 7, 0, 0, 0, 0xAB000000u, 0xAB000000u,
       "I 0 <t> @007 O -   +600  1.48\n"},
      {"proximate and climbing, score 12.4 rounds to 12", 0x4B1A2C, 1, 1, 12.4f, 0, 0x0011000Cu,
       "I 0 <t> @4921900 P ^   +600  1.48\n"},
      {"a TA (status 3) descending, score 1200", 300, 3, -1, 1200, 0, 0x002F04B0u,
       "I 0 <t> @300 T v   +600  1.48\n"},
      {"status 2 is a TA too", 301, 2, 0, 0, 0, 0x00200000u, "I 0 <t> @301 T -   +600  1.48\n"},
      {"an RA; only the low 16 bits of the score", 302, 4, 0, 70000.2f, 0x12000000u, 0x12301170u,
       "I 0 <t> @302 R -   +600  1.48\n"},
      {"other traffic far out scores below 0: -9.7 + 0.5 truncates to -9, 0xFFF7 in 16 bits", 303,
       0, 0, -9.7f, 0, 0x0000FFF7u, "I 0 <t> @303 O -   +600  1.48\n"},
  };
  std::vector<TCAS_intruder_display> displays(std::size(rows));
  own_update(*logic);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    displays[i].display_word = static_cast<std::int32_t>(rows[i].host_bits | 0x00FFFFFFu);
    report(*logic, intruder(rows[i].address, 9000), &displays[i]);
    ItfEntry* itf = logic->track_file.find(rows[i].address);
    itf->Intruder_Status = rows[i].status;
    itf->Display_Arrow = rows[i].arrow;
    itf->Traffic_Score = rows[i].score;
  }
  run(*logic);
  std::string lines;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].why);
    EXPECT_EQ(static_cast<unsigned>(displays[i].display_word), rows[i].word);
    EXPECT_EQ(displays[i].rel_alt, 600.0f) << "intruder minus own";
    EXPECT_EQ(displays[i].filled, 1);
    EXPECT_EQ(logic->track_file.find(rows[i].address)->display, nullptr) << "forgotten";
    lines += rows[i].line;
  }
  const std::string log = hook::mask_ticks(read_file("trafficlogic.0.log"));
  EXPECT_NE(log.find(lines), std::string::npos) << log;

  // The next run without reports fills nothing.
  for (TCAS_intruder_display& d : displays) d.filled = 0;
  own_update(*logic);
  run(*logic);
  for (const TCAS_intruder_display& d : displays) EXPECT_EQ(d.filled, 0);
  EXPECT_EQ(hook::mask_ticks(read_file("trafficlogic.0.log")).find("I ", log.size()),
            std::string::npos);
}

TEST_F(SurveillanceTest, StatusPastFourFailsTheOutputCheck) {
  DeleteFileA(kAssertLogName);
  EXPECT_EXIT(
      {
        Instance logic(TCAS_new(0));
        own_update(*logic);
        TCAS_intruder_display disp{};
        report(*logic, intruder(0x10, 9000), &disp);
        logic->track_file.find(0x10)->Intruder_Status = 5;
        run(*logic);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(3), "abnormal program termination");
  EXPECT_EQ(hook::mask_line_numbers(read_file(kAssertLogName)), "false: output:<n>\n");
  DeleteFileA(kAssertLogName);
}

// Guarded cases

TEST_F(SurveillanceTest, SecondReportOfAnAddressInOneCycle) {
  Instance logic(TCAS_new(0));
  ItfEntry* itf = live_track(*logic, intruder(0x21, 9000));
  own_update(*logic);
  TCAS_intruder_display first{}, second{};
  report(*logic, intruder(0x21, 8800), &first);
  ItfEntry before;
  std::memcpy(&before, itf, sizeof before);
  VerticalTrackerNode node_before;
  std::memcpy(&node_before, itf->nptr, sizeof node_before);
  report(*logic, intruder(0x21, 7000, 5000), &second);
  EXPECT_EQ(std::memcmp(&node_before, itf->nptr, sizeof node_before), 0);
  EXPECT_EQ(itf->r, before.r) << "no time to track over: the range trackers stand";
  EXPECT_EQ(itf->rd, before.rd);
  EXPECT_EQ(itf->RT_Firmness, before.RT_Firmness);
  EXPECT_EQ(itf->report_history, before.report_history);
  EXPECT_EQ(itf->hmd, before.hmd);
  EXPECT_EQ(itf->pos_x, before.pos_x);
  EXPECT_EQ(itf->report_time, before.report_time);
  EXPECT_TRUE(all_finite(*itf));
  run(*logic);
  EXPECT_EQ(first.filled, 0) << "the second record replaced the first";
  EXPECT_EQ(second.filled, 1);
}

TEST_F(SurveillanceTest, GuardedGeometry) {
  const Designed rows[] = {
      {"a range of 0", [](ItfEntry&) {}, [](TCAS_intruder_input& in) { in.range = 0; },
       [](const ItfEntry& t) {
         EXPECT_GE(t.r, 0.0f);
         EXPECT_GE(t.cov_pp, 0.0f);
       }},
      {"a negative r2 with a positive rdd2: the plain prediction stands",
       [](ItfEntry& t) {
         set_range_state(t, 100, 5, 0);
         t.r2 = -100;
         t.rd2 = 5;
         t.rdd2 = 10;  // rd2^2 + r2 rdd2 < 0: no straight line
       },
       [](TCAS_intruder_input& in) { in.range = 105; },
       [](const ItfEntry& t) {
         const float r2 = -100 + 5 + 0.5f * 10;
         EXPECT_FLOAT_EQ(t.r2, r2 + RT_ALPHA[8] * (105 - r2));
         EXPECT_FLOAT_EQ(t.rd2, 15 + RT_BETA[8] * (105 - r2));
       }},
      {"a predicted position at the origin without a bearing",
       [](ItfEntry& t) {
         t.Range_Bearing_Tracker = true;
         t.RB_Track_Firmness = 8;
         t.pos_x = t.pos_y = t.vel_x = t.vel_y = 0;
       },
       [](TCAS_intruder_input& in) { in.bearing_valid = 0; },
       [](const ItfEntry& t) {
         EXPECT_EQ(t.pos_x, 0.0f) << "taken along the cosine: S = 0, C = 1";
         EXPECT_GT(t.pos_y, 0.0f);
       }},
      {"no measurement variance and a covariance that is not positive",
       [](ItfEntry& t) {
         rb_state(t, 0, 5, -1);
         t.pos_y = 100;
         t.cov_pp = -1000;
       },
       [](TCAS_intruder_input& in) {
         in.range = 0;
         in.bearing = 0;
       },
       [](const ItfEntry& t) {
         EXPECT_EQ(t.RB_Consistency, 5) << "the consistency tests are skipped";
         EXPECT_EQ(t.bearing_sign, -1.0f);
         EXPECT_TRUE(t.Range_Bearing_Tracker);
         EXPECT_EQ(t.cov_pp, 0.0f) << "Kp = 0 leaves -999.36, which becomes 0";
         EXPECT_FLOAT_EQ(t.pos_y, 100 + RB_ALPHA[8] * (0 - 100.0f));
       }},
      {"the gain clamp would make cov_vv negative",
       [](ItfEntry& t) {
         rb_state(t, 0, 0, 1);
         t.pos_y = 10;
         t.cov_pp = -150;
         t.cov_pv = t.cov_vp = 100;
       },
       [](TCAS_intruder_input& in) {
         in.range = 10;
         in.bearing = 0;
       },
       [](const ItfEntry& t) {
         EXPECT_EQ(t.cov_vv, 0.0f) << "2.56 - 101.28 becomes 0";
         EXPECT_EQ(t.cov_pp, 0.0f);
       }},
  };
  for (const Designed& row : rows) run_designed(row);
}

// The state report

TEST_F(SurveillanceTest, StateReportShowsTheTrackedState) {
  Instance logic(TCAS_new(0));
  TCAS_intruder_input coarse = intruder(0x1A2B3C, 9000);
  coarse.quantum_25ft = 0;
  coarse.aircraft_number = 2;
  TCAS_intruder_input fine = intruder(0x10, 7000);
  fine.aircraft_number = 1;
  cycle(*logic, {coarse, fine});
  cycle(*logic, {coarse, fine});
  own_update(*logic);
  report(*logic, intruder(0x99, 5000));  // pending: not listed

  TcasLogic& l = *logic;
  l.Alt_Layer = 3;
  l.Effective_SL = 5;
  l.Climb_Inhibit = true;
  l.Descend_Inhibit = false;
  l.Increase_Descend_Inhibit = true;
  l.Switch_Own_Tracker = 2;
  l.fine_tracker->softness = 4;
  l.RA_MODE = true;
  l.Own_Air_Status = false;
  l.Own_Tracked_Alt = 3000.4f;
  l.Own_Tracked_Alt_Rate = -13.336f;
  l.Traffic_Display_Permitted = false;
  l.Altitude_Alerter = true;
  ItfEntry& c = *l.track_file.find(0x1A2B3C);
  c.Range_Trackers = true;
  c.Range_Bearing_Tracker = false;
  c.RT_Firmness = 8;
  c.RB_Track_Firmness = 6;
  c.RB_Consistency = 14;
  c.Maneuver_Detection = 3;
  c.Display_Arrow = -1;
  VerticalTrackerNode& cn = *c.nptr;
  cn.Bin_Transition_Status = kBinTrend;
  cn.Trend_Val = true;
  cn.Bin_Estimate = 2.34567f;
  cn.Bins_at_Rate = 4;
  cn.Residual = -0.1234f;
  cn.Track_Firmness = 2;
  cn.Switch_Ct = 1;
  cn.Transition_Time = -3.25f;
  cn.VT_Alt = 3650.4f;
  cn.VT_Alt_Rate = -42.666f;
  cn.VT_Rate_Inner = -30;
  cn.VT_Rate_Outer = -55.554f;
  ItfEntry& f = *l.track_file.find(0x10);
  f.Display_Arrow = 1;
  VerticalTrackerNode& fn = *f.nptr;
  fn.Bin_Transition_Status = kBinLevel;
  fn.Initialization = false;
  fn.Track_Firmness = 3;
  fn.VT_Alt = 3600;
  fn.VT_AB_Alt = 3601.2f;
  fn.VT_AB_Alt_Rate = 0.126f;
  fn.VT_AB_Alt_Accel = -0.5f;
  fn.VT_Rate_Inner = -5;
  fn.VT_Rate_Outer = 5;
  c.Intruder_Status = 3;
  c.Traffic_Score = 612.46f;
  f.Intruder_Status = 0;
  f.Traffic_Score = -3.04f;  // other traffic far out scores below 0

  TCAS_report_open(&l, "report.txt");
  TCAS_report_write(&l, 100, 0);
  TCAS_report_close(&l);
  EXPECT_EQ(read_file("report.txt"),
            "T = 100\n"
            "Broadcast Cycle = 8\n"
            "Alt Layer = 3\n"
            "Effective_SL = 5\n"
            "Climb_Inhibit = Inhib\n"
            "Combined_Control = No_Adv\n"
            "Corrective_Climb = N\n"
            "Corrective_Descend = N\n"
            "Descend_Inhibit = Not_Inhib\n"
            "Increase_Descend_Inhibit = Inhib\n"
            "Switch_Own_Tracker = Two_Reports\n"
            "Own_Tracker = Fine_Tracker\n"
            "Own_Tracker_Softness = 4\n"
            "RA_MODE = Enabled\n"
            "Vertical_Control = Other\n"
            "Composite_RA = No_RA\n"
            "Mode_Selector = 0\n"
            "Own_Air_Status = Air\n"
            "Own_Alt_Radio = 2900\n"
            "Own_Tracked_Alt = 3000\n"
            "Own_Tracked_Alt_Rate = -13.34\n"
            "Radio_Altimeter_Status = Valid\n"
            "TCAS_Operational_Status = T\n"
            "Traffic_Display_Permitted = F\n"
            "Altitude_Alerter = Available\n"
            "Other Aircraft 1\n"
            "Range_Trackers = NOT_INIT\n"
            "Range_Bearing_Tracker = NOT_INIT\n"
            "RT_Firmness = 1\n"
            "RB_Track_Firmness = 1\n"
            "RB_Consistency = 0\n"
            "HMD_Test_Counter = 0\n"
            "Maneuver_Detection = 0\n"
            "Bin_Transition_Status = Level\n"
            "Initialization = Not_Completed\n"
            "Track_Firmness = 3\n"
            "Switch_Ct = 0\n"
            "VT_Alt = 3600\n"
            "VT_Alt_Rate = 0.00\n"
            "VT_AB_Alt = 3601\n"
            "VT_AB_Alt_Rate = 0.13\n"
            "VT_AB_Alt_Accel = -0.50\n"
            "VT_Rate_Inner = -5.00\n"
            "VT_Rate_Outer = 5.00\n"
            "Display_Arrow = Up\n"
            "Intruder_Status = NOTAPA\n"
            "Level_Wait = 0\n"
            "Cap_Tau = No\n"
            "Other_VRC = No_Intent\n"
            "Other_Alt_Reporting = T\n"
            "Tau_Rising = 0\n"
            "Traffic_Score = -3.0\n"
            "Non-Threat\n"
            "Other Aircraft 2\n"
            "Range_Trackers = INIT\n"
            "Range_Bearing_Tracker = NOT_INIT\n"
            "RT_Firmness = 8\n"
            "RB_Track_Firmness = 6\n"
            "RB_Consistency = 11\n"
            "HMD_Test_Counter = 0\n"
            "Maneuver_Detection = 3\n"
            "Bin_Transition_Status = Trend\n"
            "Trend_Val = Use_AB_Filter\n"
            "Bin_Estimate = 2.346\n"
            "Bins_at_Rate = 4\n"
            "Residual = -0.123\n"
            "Track_Firmness = 2\n"
            "Switch_Ct = 1\n"
            "Transition_Time = 96.8\n"
            "VT_Alt = 3650\n"
            "VT_Alt_Rate = -42.67\n"
            "VT_Rate_Inner = -30.00\n"
            "VT_Rate_Outer = -55.55\n"
            "Display_Arrow = Down\n"
            "Intruder_Status = TA\n"
            "Level_Wait = 0\n"
            "Cap_Tau = No\n"
            "Other_VRC = No_Intent\n"
            "Other_Alt_Reporting = T\n"
            "Tau_Rising = 0\n"
            "Traffic_Score = 612.5\n"
            "Non-Threat\n");

  // The 100-ft own tracker has no softness line; a track without a node has no node block.
  l.Own_Tracker = false;
  f.nptr->pool->release(f.nptr);
  f.nptr = nullptr;
  f.Other_Alt_Reporting = false;
  f.Display_Arrow = 0;
  TCAS_report_open(&l, "report.txt");
  TCAS_report_write(&l, 100, 0);
  TCAS_report_close(&l);
  const std::string text = read_file("report.txt");
  EXPECT_NE(text.find("Own_Tracker = 100ft_Tracker\nRA_MODE"), std::string::npos) << text;
  EXPECT_NE(text.find("Maneuver_Detection = 0\nDisplay_Arrow = No_Arrow\n"
                      "Intruder_Status = NOTAPA\nLevel_Wait = 0\nCap_Tau = No\n"
                      "Other_VRC = No_Intent\nOther_Alt_Reporting = F\nTau_Rising = 0\n"
                      "Traffic_Score = -3.0\nNon-Threat\nOther Aircraft 2\n"),
            std::string::npos)
      << text;
  DeleteFileA("report.txt");
}

// The time rebase

TEST_F(SurveillanceTest, EveryNodeListAndTrackerTimeIsRebased) {
  Instance logic(TCAS_new(0));
  TcasLogic& l = *logic;
  TCAS_own_input own = own_input();
  own.fine_alt_source = 0;  // the own 100-ft tracker
  TCAS_intruder_input in = intruder(0x44, 9000);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    TCAS_update_own(&l, &own);
    report(l, in);
    run(l);
    for (VerticalTrackerNode* node : {l.own_altitude_node, l.track_file.find(0x44)->nptr}) {
      EXPECT_EQ(node->last_report_time, 0.0f) << "reported every cycle";
      EXPECT_EQ(node->last_update_time, 0.0f);
      EXPECT_EQ(node->start_time, static_cast<float>(-k));
      EXPECT_EQ(node->oscil_time, static_cast<float>(-k - 1)) << "never set: 0 at the start";
    }
    EXPECT_EQ(l.own_altitude_node->Transition_Time, static_cast<float>(-k)) << "New: the start";
    EXPECT_EQ(l.track_file.find(0x44)->report_time, 0.0f);
    EXPECT_EQ(l.own_100ft_report_time, 0.0f);
  }
  // Points of pending switches: fine own reports, 100-ft intruder reports.
  own.fine_alt_source = 1;
  in.quantum_25ft = 0;
  for (int k = 0; k < 2; ++k) {
    TCAS_update_own(&l, &own);
    report(l, in);
    run(l);
  }
  ASSERT_EQ(l.Switch_Own_Tracker, 2);
  EXPECT_EQ(l.own_switch_list->at(1).time, -1.0f);
  EXPECT_EQ(l.own_switch_list->at(2).time, 0.0f);
  SwitchPointList* points = l.track_file.find(0x44)->nptr->switch_list;
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points->at(1).time, -1.0f);
  EXPECT_EQ(points->at(2).time, 0.0f);
  EXPECT_EQ(l.own_100ft_report_time, -2.0f) << "the last 100-ft own report";

  // The fine tracker after the switch, then coasting through a cycle without altitude.
  TCAS_update_own(&l, &own);
  run(l);
  ASSERT_TRUE(l.Own_Tracker);
  EXPECT_EQ(l.fine_tracker->correction_time, 0.0f);
  EXPECT_EQ(l.fine_tracker->update_time, 0.0f);
  own.alt = kNaN;
  TCAS_update_own(&l, &own);
  run(l);
  EXPECT_EQ(l.fine_tracker->correction_time, -1.0f);
  EXPECT_EQ(l.fine_tracker->update_time, 0.0f);
}

// No allocation per cycle

TEST_F(SurveillanceTest, CyclesAllocateNothing) {
  tcas::test::start_counting_allocations();
  Instance logic(TCAS_new(0));
  ASSERT_EQ(tcas::test::stop_counting_allocations(), 1)
      << "the count sees the library: the instance is its one allocation";
  std::vector<TCAS_intruder_input> inputs;
  for (int i = 0; i < kMaxTracks; ++i)
    inputs.push_back(intruder(0x100 + i, 8000.0f + 50 * i, 3000 + 10.0f * i, 0.03f * i));
  std::vector<TCAS_intruder_display> displays(inputs.size());
  TCAS_advisory adv{};
  TCAS_display_state state{};
  tcas::test::start_counting_allocations();
  for (int k = 0; k < 30; ++k) {
    own_update(*logic);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      inputs[i].range -= 100;
      TCAS_update_intruder(logic.get(), &inputs[i], &displays[i]);
    }
    TCAS_run(logic.get(), &adv, &state);
  }
  EXPECT_EQ(tcas::test::stop_counting_allocations(), 0);
  EXPECT_EQ(logic->track_file.size(), kMaxTracks);
  EXPECT_EQ(logic->node_pool.used(), kMaxTracks);
}

}  // namespace
}  // namespace tcas
