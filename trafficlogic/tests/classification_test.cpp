// Traffic classification on tracks whose state is set by hand: the range test with the TA
// thresholds and the hysteresis, the TA decision with and without altitude, the 8-cycle
// hold, the proximate test, the counts of the run, the score of every status and the level
// an intruder is classified at.
#include "classification.h"

#include <functional>

#include "threat_fixture.h"

namespace tcas::threat {
namespace {

// Nautical miles in a foot. The scores below take off the range in nautical miles while the tracks
// hold it in feet: 3000 ft costs 0.494, so 1000 becomes 999.506.
constexpr float kNmPerFt = 0.0001645788f;

// A scene in TA mode (RA mode too, as in flight at these levels) with the own aircraft at
// 8000 ft in layer 3 (zthr_ta 850 ft).
struct TrafficScene : Scene {
  explicit TrafficScene(int sl) : Scene(sl) {
    l.ta_mode = true;
    l.zthr_ta = 850;
  }
  // Range in feet and range rate in feet per second; a negative rate is closing.
  void range(float r, float rd) {
    itf->r = r;
    itf->rd = rd;
  }
  // Sets what the previous cycle would have left behind. Hysteresis, hold and the proximate test
  // all depend on the status found on entry, so a row that doesn't call this starts from status 0.
  void status(int status, float hold) {
    itf->Intruder_Status = status;
    itf->ta_hold = hold;
  }
  // Turns both validity flags on, so a row that wants the bearing invalid has to clear it after
  // this call, not before.
  void without_altitude() {
    itf->Other_Alt_Reporting = false;
    itf->bearing_valid = true;
    itf->range_valid = true;
  }
};

// The rows are brace-initialised by position, so the order of these fields matters.
struct Row {
  const char* why;
  int sl;  // Effective_SL
  std::function<void(TrafficScene&)> set;
  int status;  // after one classification
  float hold;
  // Does nothing by default, so a row can leave it out; an empty std::function would throw when
  // run_rows calls it.
  std::function<void(TrafficScene&)> check = [](TrafficScene&) {};
};

// Each row gets a scene of its own and exactly one classification, so no status or hold leaks from
// one row into the next.
void run_rows(std::span<const Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TrafficScene s(row.sl);
    row.set(s);
    classify_traffic(s.l);
    EXPECT_EQ(s.itf->Intruder_Status, row.status);
    // Exact comparison is fine here: the hold is a small whole number that moves in steps of 1.
    EXPECT_EQ(s.itf->ta_hold, row.hold);
    row.check(s);
  }
}

TEST(Classification, AltitudeReportingIntruders) {
  // Level 5: DMOD_TA 4557.0864 ft, TAU_TA 40 s, VTAU_TA 40 s.
  const Row rows[] = {
      {"3000 ft closing at 200 ft/s, 500 ft below: inside DMOD (tau 0), 500 < 850 ft", 5,
       [](TrafficScene& s) {
         s.range(3000, -200);
         s.vertical(-500, 0);
       },
       3, 8,
       [](TrafficScene& s) {
         EXPECT_EQ(s.itf->sl, 5);
         EXPECT_FLOAT_EQ(s.itf->Traffic_Score, 1000 - 3000 * kNmPerFt) << "999.5";
         EXPECT_EQ(s.l.ta_count, 1);
         EXPECT_TRUE(s.l.new_ta) << "from status 0";
       }},
      // (r - d^2 / r) / 10 < 40 s up to r = 4761.5 ft.
      {"rd -5 is taken as -10: at 4750 ft the modified tau is 37.8 s", 5,
       [](TrafficScene& s) {
         // d^2 / r is 4557.0864^2 / 4750 = 4372 ft, which leaves 378 ft. At 10 ft/s that is 37.8 s
         // and passes; at the true 5 ft/s it would be 75.6 s and fail.
         s.range(4750, -5);
         s.vertical(-500, 0);
       },
       3, 8,
       [](TrafficScene& s) {
         EXPECT_FLOAT_EQ(s.itf->Traffic_Score, 600 - 4750 * kNmPerFt)
             << "beyond DMOD closing slowly: 300 w less the range";
       }},
      {"(at 4800 ft 47.3 s fails: proximate, within 6 NM and 1200 ft)", 5,
       [](TrafficScene& s) {
         s.range(4800, -5);
         s.vertical(-500, 0);
       },
       1, 0,
       [](TrafficScene& s) {
         EXPECT_FLOAT_EQ(s.itf->Traffic_Score, 200 - 4800 * kNmPerFt);
         EXPECT_FALSE(s.l.new_ta);
       }},
      {"beyond zthr_ta, closing vertically at 30 ft/s from 1000 ft: vertical tau 33.3 < 40 s", 5,
       [](TrafficScene& s) {
         // 1000 ft is beyond the 850 ft threshold, so only the vertical time, 1000 / 30 = 33.3 s,
         // can pass the altitude test.
         s.range(3000, -200);
         s.vertical(-1000, 30);  // climbing toward own
       },
       3, 8},
      {"850 ft, level: the altitude test needs less than zthr_ta (proximate)", 5,
       [](TrafficScene& s) {
         s.range(3000, -200);
         s.vertical(-850, 0);
       },
       1, 0},
      {"(from 1300 ft: 43.3 s fails, and 1300 ft is not proximate either)", 5,
       [](TrafficScene& s) {
         s.range(3000, -200);
         s.vertical(-1300, 30);
       },
       0, 0},
      {"RA mode clear: rzd and abs_rz_rate are this step's", 5,
       [](TrafficScene& s) {
         s.l.RA_MODE = false;
         s.l.Own_Tracked_Alt_Rate = -10;
         s.range(3000, -200);
         s.vertical(-1000, 30);
         s.itf->rzd = 99;  // left over: RA mode would have computed it
         s.itf->abs_rz_rate = 99;
       },
       3, 8,
       [](TrafficScene& s) {
         // The rate is own less intruder: -10 - 30 = -40 ft/s. The own aircraft is above, so the
         // sign stays and negative means the separation shrinks: 1000 / 40 = 25 s passes the 40 s
         // limit, while the leftover 99 would read as separating.
         EXPECT_EQ(s.itf->rzd, -40.0f);
         EXPECT_EQ(s.itf->abs_rz_rate, -40.0f) << "rz >= 0: the rate as it is";
       }},
      {"RA mode set: detection's rzd is left alone", 5,
       [](TrafficScene& s) {
         s.range(3000, -200);
         s.vertical(-500, 0);
         s.itf->rzd = 99;
       },
       3, 8, [](TrafficScene& s) { EXPECT_EQ(s.itf->rzd, 99.0f); }},
      {"a TA whose tests fail keeps status 3 while its hold runs", 5,
       [](TrafficScene& s) {
         // The modified tau is (30000 - 692) / 200 = 146.5 s, far over 40 s. The range test fails
         // and the hold drops from 8 to 7.
         s.range(30000, -200);
         s.vertical(-500, 0);
         s.status(3, 8);
       },
       3, 7, [](TrafficScene& s) { EXPECT_FALSE(s.l.new_ta) << "not a new TA"; }},
      {"a TA whose altitude test fails keeps it too", 5,
       [](TrafficScene& s) {
         s.range(3000, -200);
         s.vertical(-2000, 0);
         s.status(3, 3);
       },
       3, 2},
      {"the hold run out: proximate or other traffic", 5,
       [](TrafficScene& s) {
         // Same geometry as the row that starts with a hold of 8. With no hold left the status is
         // decided afresh, and 30000 ft with 500 ft is within the proximate limits.
         s.range(30000, -200);
         s.vertical(-500, 0);
         s.status(3, 0);
       },
       1, 0},
      {"an RA keeps status 4 and its hold at 8", 5,
       [](TrafficScene& s) {
         // Far away, diverging and 5000 ft apart, so no traffic test could pass: status 4 survives
         // because it is not reclassified, and its hold is refilled from 2 to 8.
         s.range(90000, 200);
         s.vertical(-5000, 0);
         s.status(4, 2);
         s.itf->sl = 6;
       },
       4, 8,
       [](TrafficScene& s) {
         EXPECT_EQ(s.itf->sl, 6) << "detection's level is kept";
         EXPECT_EQ(s.itf->Traffic_Score, 1200);
         EXPECT_EQ(s.l.ta_count, 0) << "an RA is not counted";
       }},
      {"a suppressed intruder fails the range test: its hold runs as status 3", 5,
       [](TrafficScene& s) {
         // The geometry is that of the first row, which passes, so the suppression alone makes the
         // test fail. The hold goes from 1 to 0 and the status is still 3 in that cycle; it can
         // change only in the next one.
         s.range(3000, -200);
         s.vertical(-500, 0);
         s.status(3, 1);
         s.itf->suppress = true;
         s.itf->sl = 3;
       },
       3, 0, [](TrafficScene& s) { EXPECT_EQ(s.itf->sl, 3) << "no level stored"; }},
      {"a suppressed intruder without a hold is proximate, never a TA", 5,
       [](TrafficScene& s) {
         s.range(3000, -200);
         s.vertical(-500, 0);
         s.itf->suppress = true;
       },
       1, 0},
      {"min_sl 8 is taken as level 7 (DMOD_TA 7898.95 ft): 7800 ft is inside", 3,
       [](TrafficScene& s) {
         // The intruder's own minimum lifts the level above the Effective_SL of 3, and the lift is
         // capped at 7.
         s.itf->min_sl = 8;
         s.range(7800, -200);
         s.vertical(-500, 0);
       },
       3, 8,
       [](TrafficScene& s) {
         EXPECT_EQ(s.itf->sl, 7);
         EXPECT_FLOAT_EQ(s.itf->Traffic_Score, 1000 - 7800 * kNmPerFt) << "inside DMOD_TA[7]";
       }},
  };
  run_rows(rows);
}

TEST(Classification, RangeTestHysteresisOnceATaIsShown) {
  // Level 4: DMOD_TA 2916.5354 ft, D = 4131.7585 ft from status 2 on; RRD_LIMIT_TA 184595.89.
  const Row rows[] = {
      {"diverging at 20 ft/s at 4000 ft: a shown TA passes (4000 <= D)", 4,
       [](TrafficScene& s) {
         // Both conditions hold: 4000 x 20 = 80000 is under the limit and 4000 ft is within D. A
         // passed test refills the hold, here from 5 to 8.
         s.range(4000, 20);
         s.vertical(-500, 0);
         s.status(3, 5);
       },
       3, 8},
      {"(the same intruder not yet a TA fails: 4000 > d, and is proximate)", 4,
       [](TrafficScene& s) {
         s.range(4000, 20);
         s.vertical(-500, 0);
         s.status(1, 0);
       },
       1, 0},
      {"(diverging faster: r x rd above the limit fails even within D)", 4,
       [](TrafficScene& s) {
         // 4000 x 47 = 188000 exceeds 184595.89, while 46 ft/s would give 184000 and still pass.
         // The failed test costs one step of the hold.
         s.range(4000, 47);
         s.vertical(-500, 0);
         s.status(3, 5);
       },
       3, 4},
      {"closing within D: modified tau 0 for a shown TA", 4,
       [](TrafficScene& s) {
         // Starts as a TA without altitude and ends as status 3: the kind of TA follows the
         // altitude reporting of this cycle, not the status shown before. The hold of 0 doesn't
         // matter, because the tests pass.
         s.range(4100, -5);
         s.vertical(-500, 0);
         s.status(2, 0);
         s.itf->Other_Alt_Reporting = true;
       },
       3, 8},
      {"(not yet a TA at 4100 ft, closing at 10 ft/s: (4100 - 2074.6) / 10 = 202 s fails)", 4,
       [](TrafficScene& s) {
         s.range(4100, -5);
         s.vertical(-500, 0);
       },
       1, 0},
  };
  run_rows(rows);
}

TEST(Classification, IntrudersWithoutAltitude) {
  // Level 4: the tau threshold is TAU[4] = 20 s, not TAU_TA[4] = 30 s; closing at 100 ft/s
  // the modified tau (r - d^2 / r) / 100 with DMOD_TA 2916.5354 ft is 18.7 s at 4000 ft.
  const Row rows[] = {
      {"below 15500 ft: a TA of status 2", 4,
       [](TrafficScene& s) {
         // The test uses the modified tau of 18.7 s, but the score uses plain range over rate:
         // 4000 / 100 = 40 s, hence 400 - 40 = 360.
         s.without_altitude();
         s.range(4000, -100);
       },
       2, 8,
       [](TrafficScene& s) {
         EXPECT_FLOAT_EQ(s.itf->Traffic_Score, 360) << "max(300, 400 - 40 s) with w 1";
       }},
      {"(at 4500 ft: 26.1 s fails the RA tau, though below TAU_TA; proximate)", 4,
       [](TrafficScene& s) {
         // 26.1 s lies between the 20 s and 30 s thresholds, so this row fails if the wrong table
         // is used.
         s.without_altitude();
         s.range(4500, -100);
       },
       1, 0},
      {"level 2: the tau threshold is TAU[3] = 15 s; 17.0 s at 2860 ft fails (DMOD_TA 1822.8)", 2,
       [](TrafficScene& s) {
         s.without_altitude();
         s.range(2860, -100);
       },
       1, 0},
      {"(8.6 s at 2300 ft passes)", 2,
       [](TrafficScene& s) {
         s.without_altitude();
         s.range(2300, -100);
       },
       2, 8},
      {"bearing not valid: falls through to the proximate test, not proximate", 4,
       [](TrafficScene& s) {
         // Same range and rate as the first row, which becomes a TA; only the bearing differs.
         s.without_altitude();
         s.itf->bearing_valid = false;
         s.range(4000, -100);
       },
       0, 0},
      {"(unless it was proximate already)", 4,
       [](TrafficScene& s) {
         s.without_altitude();
         s.itf->bearing_valid = false;
         s.range(4000, -100);
         s.status(1, 0);
       },
       1, 0},
      {"(or a TA already: the validity is not asked again)", 4,
       [](TrafficScene& s) {
         // The hold is refilled from 3 to 8, which shows that the tests passed and the TA was not
         // merely carried by its hold.
         s.without_altitude();
         s.itf->bearing_valid = false;
         s.range(4000, -100);
         s.status(2, 3);
       },
       2, 8},
      {"own at 20000 ft: a shown TA is kept only by its hold", 6,
       [](TrafficScene& s) {
         s.l.Own_Tracked_Alt = 20000;
         s.without_altitude();
         s.range(4000, -200);
         s.status(2, 8);
       },
       2, 7},
      {"a TA without altitude whose range test fails keeps status 2 while its hold runs", 4,
       [](TrafficScene& s) {
         s.without_altitude();
         s.range(30000, -100);
         s.status(2, 4);
       },
       2, 3},
      {"(the hold run out, bearing not valid: proximate because it was a TA)", 4,
       [](TrafficScene& s) {
         // 30000 ft is within 6 NM. A nonzero status on entry stands in for the missing bearing,
         // so the track steps down to proximate instead of dropping to 0.
         s.without_altitude();
         s.itf->bearing_valid = false;
         s.range(30000, -100);
         s.status(2, 0);
       },
       1, 0},
      {"(the hold run out: other traffic at once, not proximate above 15500 ft)", 6,
       [](TrafficScene& s) {
         s.l.Own_Tracked_Alt = 20000;
         s.without_altitude();
         s.range(4000, -200);
         s.status(2, 0);
       },
       0, 0},
  };
  run_rows(rows);
}

TEST(Classification, HoldOfATaWithoutAltitudeAbove15500Feet) {
  // Own at 20000 ft: the range test passes every cycle, but a TA without altitude is kept
  // only by its hold: 8 more cycles, then other traffic.
  TrafficScene s(6);
  s.l.Own_Tracked_Alt = 20000;
  s.without_altitude();
  s.range(4000, -200);
  s.status(2, 8);
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    classify_traffic(s.l);
    // Cycle 1 leaves a hold of 7 and cycle 8 leaves 0, still with status 2. Cycle 9 finds the hold
    // at 0 and drops the TA. The count includes status 2 as well as 3.
    EXPECT_EQ(s.itf->Intruder_Status, k <= 8 ? 2 : 0);
    EXPECT_EQ(s.itf->ta_hold, static_cast<float>(k <= 8 ? 8 - k : 0));
    EXPECT_EQ(s.l.ta_count, k <= 8 ? 1 : 0);
  }
}

TEST(Classification, ProximateWithin6NmAnd1200Feet) {
  auto diverging = [](TrafficScene& s, float r, float above) {
    s.range(r, 50);  // diverging beyond DMOD_TA: never a TA
    s.vertical(above, 0);
  };
  const Row rows[] = {
      {"36456 ft and 1199 ft", 4, [&](TrafficScene& s) { diverging(s, 36456, 1199); }, 1, 0},
      {"6 NM exactly is not within", 4, [&](TrafficScene& s) { diverging(s, 36456.69f, 0); }, 0, 0},
      {"1200 ft exactly is not within", 4, [&](TrafficScene& s) { diverging(s, 20000, -1200); }, 0,
       0},
      {"without altitude below 15500 ft, with range and bearing", 4,
       [&](TrafficScene& s) {
         // 9000 ft would fail the 1200 ft limit, so a result of 1 shows that the altitude is
         // ignored once it is not reported.
         diverging(s, 20000, 9000);
         s.without_altitude();
       },
       1, 0},
      {"(above 15500 ft it is not)", 4,
       [&](TrafficScene& s) {
         diverging(s, 20000, 9000);
         s.without_altitude();
         // Exactly 15500 ft already counts as above.
         s.l.Own_Tracked_Alt = 15500;
       },
       0, 0},
  };
  run_rows(rows);
}

TEST(Classification, CountsOfTheRun) {
  TrafficScene s(5);
  ItfEntry* second = hook::add_track(s.l, 0x200, 2);
  ItfEntry* pending = hook::add_track(s.l, 0x300, 3, /*pending=*/true);
  for (ItfEntry* t : {s.itf, second, pending}) {
    t->Other_Alt_Reporting = true;
    t->r = 3000;
    t->rd = -200;
    t->abs_rz = 500;
  }
  // A count these tracks could not have produced: finding 5 in prev_ta_count shows that the old
  // count is saved before the new one starts.
  s.l.ta_count = 5;
  classify_traffic(s.l);
  EXPECT_EQ(s.l.prev_ta_count, 5);
  EXPECT_EQ(s.l.ta_count, 2) << "two TAs in one cycle";
  EXPECT_TRUE(s.l.new_ta);
  EXPECT_EQ(pending->Intruder_Status, 0) << "a pending track is skipped";
  EXPECT_EQ(pending->Traffic_Score, 0.0f);

  classify_traffic(s.l);
  EXPECT_EQ(s.l.prev_ta_count, 2);
  EXPECT_EQ(s.l.ta_count, 2);
  EXPECT_FALSE(s.l.new_ta) << "only in the cycle of the transition";

  // Without TA mode nothing is classified or scored, and the run counts no TA.
  s.l.ta_mode = false;
  // Marker values: a score of 123 and a range that would end the TA or run down its hold if the
  // track were still classified. Status 3, hold 8 and score 123 must all come through unchanged.
  s.itf->Traffic_Score = 123;
  s.itf->r = 90000;
  classify_traffic(s.l);
  // The old count still moves to prev_ta_count although classification is off.
  EXPECT_EQ(s.l.prev_ta_count, 2);
  EXPECT_EQ(s.l.ta_count, 0);
  EXPECT_FALSE(s.l.new_ta);
  EXPECT_EQ(s.itf->Intruder_Status, 3);
  EXPECT_EQ(s.itf->ta_hold, 8.0f);
  EXPECT_EQ(s.itf->Traffic_Score, 123.0f);

  // A TA that comes back from proximate is a new TA again.
  s.l.ta_mode = true;
  // This track is still at status 3 and so is not a new TA; the flag must come from the second
  // track alone, going from 1 to 3.
  s.itf->r = 3000;
  second->Intruder_Status = 1;
  second->ta_hold = 0;
  classify_traffic(s.l);
  EXPECT_EQ(s.l.ta_count, 2);
  EXPECT_TRUE(s.l.new_ta);
}

TEST(Classification, ScoreOfEveryStatus) {
  // Level 4: DMOD_TA 2916.5354 ft. w is 2 with altitude, 1 without.
  struct ScoreRow {
    const char* why;
    int status;
    bool altitude;
    float r, rd;
    float score;
  };
  // Worked values: closing fast with altitude gives 800 - 6000 / 300 = 780, above the floor of
  // 600. Without altitude, 400 - 60000 / 200 = 100 is raised to the floor of 300. For other
  // traffic 60761.157 ft is 10 NM, so half of it takes 5 off 80.
  const ScoreRow rows[] = {
      {"RA", 4, true, 50000, -300, 1200},
      {"TA inside DMOD_TA", 3, true, 2900, -300, 1000 - 2900 * kNmPerFt},
      {"TA without altitude inside DMOD_TA", 2, false, 2900, -300, 500 - 2900 * kNmPerFt},
      {"TA beyond DMOD_TA, closing at 10 ft/s or less", 3, true, 6000, -10, 600 - 6000 * kNmPerFt},
      {"(diverging)", 2, false, 6000, 40, 300 - 6000 * kNmPerFt},
      {"TA beyond DMOD_TA closing fast: 400 w less the time to closest approach", 3, true, 6000,
       -300, 780},
      {"(never below 300 w)", 2, false, 60000, -200, 300},
      {"proximate", 1, true, 20000, 0, 200 - 20000 * kNmPerFt},
      {"proximate without altitude", 1, false, 20000, 0, 100 - 20000 * kNmPerFt},
      {"other traffic: half the range counts", 0, true, 60761.157f, 0, 80 - 5},
      {"other traffic without altitude beyond 80 NM scores below 0", 0, false, 607611.57f, 0,
       40 - 50},
  };
  for (const ScoreRow& row : rows) {
    SCOPED_TRACE(row.why);
    TrafficScene s(4);
    s.itf->Other_Alt_Reporting = row.altitude;
    s.status(row.status, 0);
    s.range(row.r, row.rd);
    // Scores the status as set, without classifying first; a classification could change the
    // status under test.
    TrafficClassification(s.l, *s.itf).compute_traffic_score();
    // A tolerance, because the conversion from feet to nautical miles rounds in float.
    EXPECT_NEAR(s.itf->Traffic_Score, row.score, 1e-3);
  }
}

}  // namespace
}  // namespace tcas::threat
