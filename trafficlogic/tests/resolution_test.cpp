// Resolution of one post on hand-set threats: the sense of a new RA with the tie rules and
// the non-crossing bias, reversals, the increase-rate RA (with the composite advisory's
// members of the previous cycle set by hand), the codes and the mask, and the limits: full
// working list, full threat file, a threat without its entry, an entry without its track.
#include <functional>

#include "threat_fixture.h"
#include "tracking.h"

namespace tcas::threat {
namespace {

constexpr RaWord kClimb = 0x0010;
constexpr RaWord kClimbVsl0 = 0x0030;
constexpr RaWord kDescend = 0x0090;

// The assert log's lines with their line numbers masked. Each test starts without the
// file; the library creates or appends to it with its next line.
std::string assert_lines() {
  return hook::mask_line_numbers(hook::read_file(kAssertLogName));
}

class ResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    process_mode_flag = false;
    DeleteFileA(kAssertLogName);
  }
  void TearDown() override { process_mode_flag = false; }
};

// The sense of a new RA

TEST_F(ResolutionTest, SenseOfANewRa) {
  // Own level at 8000 ft; a gain of g(10) = 85.9375 ft, g(20) = 335.9375 ft by the taus.
  struct Row {
    const char* why;
    float above, rate, tau;
    float alim;
    bool climb_inhibit;
    float v;
    Sense sense;
    float rejected;
  };
  const Row rows[] = {
      {"co-altitude, both level: C = D = 85.9375, the tie gives descend", 0, 0, 10, 350, false, 0,
       Sense::Descend, 85.9375f},
      {"the climb inhibit's level-off ties at 42.96875 ft: climb", -42.96875f, 0, 10, 350, true, 0,
       Sense::Climb, 42.96875f},
      {"climb inhibited, own 100 ft below: climb within 100 ft (C 0, D 85.9375)", 100, -10, 10, 350,
       true, 0, Sense::Climb, 85.9375f},
      {"(101 ft below it is not preferred)", 101, -10, 10, 350, true, 0, Sense::Descend, -1},
      // 150 ft above an intruder climbing at 8 ft/s: C = 150 + 335.9375 - 160, D = 345.9375.
      {"descend is better, but a climb that keeps alim does not cross", -150, 8, 20, 300, false, 0,
       Sense::Climb, 345.9375f},
      {"(not when the climb misses alim)", -150, 8, 20, 350, false, 0, Sense::Descend, 325.9375f},
      {"the mirror below the intruder", 150, -8, 20, 300, false, 0, Sense::Descend, 345.9375f},
      // Descending at 40 ft/s onto a level intruder, taus 25 s: own levels 300 ft lower; a
      // climb gives rz + 35.9375, a descend 1000 - rz.
      {"390 ft above: own would level 90 ft above the intruder, no bias", -390, 0, 25, 350, false,
       -40, Sense::Descend, 425.9375f},
      {"410 ft above: 110 ft, so the climb is kept", -410, 0, 25, 350, false, -40, Sense::Climb,
       590},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s;
    s.l.alim = row.alim;
    s.l.Climb_Inhibit = row.climb_inhibit;
    s.l.Own_Tracked_Alt_Rate = row.v;
    s.vertical(row.above, row.rate);
    s.taus(row.tau, row.tau);
    WorkingListEntry post = post_of(s.itf, NewThreat);
    ThreatResolution resolution(s.l, post);
    resolution.record().word = kClimb;
    resolution.select_sense();
    EXPECT_EQ(resolution.record().sense(), row.sense);
    EXPECT_FLOAT_EQ(s.itf->rejected_separation, row.rejected);
  }
}

TEST_F(ResolutionTest, ForcedSenseIsTakenAsItIs) {
  Scene s;
  s.vertical(200, 0);  // descend would be better
  s.taus(20, 20);
  s.itf->rejected_separation = 777;
  WorkingListEntry post = post_of(s.itf, NewThreat);
  ThreatResolution resolution(s.l, post);
  s.itf->forced_sense = +1;
  resolution.record().word = 0x08F0;  // only the sense bit is written
  resolution.select_sense();
  EXPECT_EQ(resolution.record().word, 0x0870);
  s.itf->forced_sense = -1;
  resolution.select_sense();
  EXPECT_EQ(resolution.record().word, 0x08F0);
  EXPECT_EQ(s.itf->rejected_separation, 777.0f) << "no separations computed";
}

// Reversals

// A continuing corrective climb declared again this cycle, taus 15 s; nothing crossing.
struct Reversing {
  Scene s;
  TfEntry* tf;
  WorkingListEntry post;
  ThreatResolution resolution;

  explicit Reversing(RaWord word = kClimb)
      : tf(s.threat(word)), post(post_of(s.itf, ContinuingThreat)), resolution(s.l, post) {
    s.itf->threat_state = 3;
    s.taus(15, 15);
    s.itf->last_ra_change = s.l.now - 20;
    resolution.record().word = word;
  }
  ItfEntry& t() { return *s.itf; }
  RaWord word() { return resolution.record().word; }
};

TEST_F(ResolutionTest, NonCrossingReversals) {
  struct Row {
    const char* why;
    std::function<void(Reversing&)> set;
    bool reversed;
  };
  auto third_test = [](Reversing& r) {
    // Own 300 ft above, both climbing; own at 20 ft/s as the RA asks, the intruder at 40:
    // in 15 s it is level with own.
    r.s.l.Own_Tracked_Alt_Rate = 20;
    r.s.l.target_rate = 25;
    r.s.vertical(-300, 40);
  };
  const Row rows[] = {
      {"own 200 ft below the intruder of a climb: the wrong side",
       [](Reversing& r) { r.s.vertical(200, 0); }, true},
      {"own 150 ft above: the right side", [](Reversing& r) { r.s.vertical(-150, 0); }, false},
      // Descending at 30 ft/s against the climb: levelled off in 3.75 s, 56.25 ft lower.
      {"own moving against the RA would level off below the intruder",
       [](Reversing& r) {
         r.s.l.Own_Tracked_Alt_Rate = -30;
         r.s.l.target_rate = 25;
         r.s.vertical(-50, 0);
       },
       true},
      {"(levelling off 93.75 ft above it does not)",
       [](Reversing& r) {
         r.s.l.Own_Tracked_Alt_Rate = -30;
         r.s.l.target_rate = 25;
         r.s.vertical(-150, 0);
       },
       false},
      {"(nor for a coordinating intruder)",
       [](Reversing& r) {
         r.s.l.Own_Tracked_Alt_Rate = -30;
         r.s.l.target_rate = 25;
         r.s.vertical(-50, 0);
         r.t().equipage = 1;
       },
       false},
      {"the third test: both climbing, the intruder overtaking own", third_test, true},
      {"(the intruder 25 ft/s only: 225 ft left)",
       [&](Reversing& r) {
         third_test(r);
         r.s.vertical(-300, 25);
       },
       false},
      {"(a coordinating intruder)",
       [&](Reversing& r) {
         third_test(r);
         r.t().equipage = 1;
       },
       false},
      {"(own more than 600 ft above)",
       [&](Reversing& r) {
         third_test(r);
         r.s.vertical(-650, 40);
       },
       false},
      {"(own slower than 1000 fpm)",
       [&](Reversing& r) {
         third_test(r);
         r.s.l.Own_Tracked_Alt_Rate = 16;
       },
       false},
      {"(a weak vertical track)",
       [&](Reversing& r) {
         third_test(r);
         r.t().alt_firmness = 1;
       },
       false},
      {"(own not moving as the RA asks)",
       [&](Reversing& r) {
         third_test(r);
         r.s.l.target_rate = 0;
       },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Reversing r;
    row.set(r);
    r.resolution.evaluate_reversal();
    EXPECT_EQ(r.t().reversal_pending, row.reversed);
    EXPECT_EQ(r.word(), row.reversed ? kDescend : kClimb);
    EXPECT_EQ(r.tf->ra_word, r.word());
    EXPECT_EQ(r.t().Reversal, row.reversed);
    EXPECT_EQ(r.t().Reversal_Inhibit, row.reversed) << "one reversal per encounter";
    EXPECT_EQ(r.t().reversal_hits, 0) << "no history before, and a reversal clears it";
  }
}

TEST_F(ResolutionTest, PerformedReversal) {
  Reversing r;
  r.s.vertical(200, 0);  // the wrong side
  r.t().increase = true;
  r.t().increase_hits = 3;
  r.tf->TCAS_LEVEL_OFF = true;
  r.s.l.now = 40;
  r.resolution.evaluate_reversal();
  EXPECT_EQ(r.word(), kDescend) << "a corrective of the other sense";
  EXPECT_EQ(r.tf->ra_word, kDescend);
  EXPECT_EQ(r.t().last_ra_change, 40.0f);
  EXPECT_FALSE(r.t().increase);
  EXPECT_EQ(r.t().increase_hits, 0);
  EXPECT_FALSE(r.tf->TCAS_LEVEL_OFF);
  EXPECT_TRUE(r.t().Reversal);
  EXPECT_TRUE(r.t().Reversal_Inhibit);

  // Inhibited: no test, but the history still moves.
  r.t().reversal_pending = false;  // as the composite advisory clears it
  r.t().reversal_hits = 3;
  r.s.vertical(-200, 0);  // now the descend's wrong side
  r.resolution.evaluate_reversal();
  EXPECT_FALSE(r.t().reversal_pending);
  EXPECT_EQ(r.word(), kDescend);
  EXPECT_EQ(r.t().reversal_hits, 6);

  // Among several threats a non-coordinating intruder may reverse again.
  Reversing m;
  m.s.vertical(200, 0);
  m.s.l.multi_threat = true;
  m.resolution.evaluate_reversal();
  EXPECT_EQ(m.word(), kDescend);
  EXPECT_FALSE(m.t().Reversal_Inhibit);
}

TEST_F(ResolutionTest, ReversalIsConfirmedOrCancelled) {
  struct Row {
    const char* why;
    RaWord word;
    std::function<void(Reversing&)> set;
    bool reversed;
  };
  const Row rows[] = {
      // Wrong side, 120 ft below, own climbing at 4400 fpm: 980 ft above at closest approach.
      {"the present RA already gives alim: cancelled", kClimb,
       [](Reversing& r) {
         r.s.l.Own_Tracked_Alt_Rate = 73.333336f;
         r.s.vertical(120, 0);
       },
       false},
      // Descents inhibited: the reversed RA is a level-off. The intruder 200 ft above
      // descends at 14 ft/s (13.5 at its inner bound): 10 ft below own in 15 s, so the
      // climb leaves 345.9 ft, and the reversal 200 - 202.5 ft.
      {"the reversed sense gives no separation: cancelled", kClimb,
       [](Reversing& r) {
         r.s.l.Descend_Inhibit = true;
         r.s.vertical(200, -14, 0.5f);
       },
       false},
      {"(descending, the reversal gives 282 ft: reversed)", kClimb,
       [](Reversing& r) { r.s.vertical(200, -14, 0.5f); }, true},
      // Climbing at 40 ft/s, 120 ft below, taus 30 s: the climb would leave far more than
      // alim, the reversed descend 369 ft.
      {"a negative RA is reversed whenever the reversal gives anything", kClimbVsl0,
       [](Reversing& r) {
         r.s.l.Own_Tracked_Alt_Rate = 40;
         r.s.vertical(120, 0);
         r.s.taus(30, 30);
       },
       true},
      // The intruder's rate for the reversed sense is its worst bound: the outer one when it
      // is level with own above it, or when it moves against the RA in force. Taus 10 s.
      {"a level intruder below a descend is taken climbing at its outer +50 ft/s: cancelled",
       kDescend,
       [](Reversing& r) {
         r.s.vertical(-100, 0, 50);
         r.s.taus(10, 10);
       },
       false},
      {"an intruder descending against a climb at its outer -35 ft/s: cancelled", kClimb,
       [](Reversing& r) {
         r.s.l.target_rate = 25;
         r.s.vertical(100, -20, 15);
         r.s.taus(10, 10);
       },
       false},
      {"(with no target rate, its inner -5 ft/s: reversed)", kClimb,
       [](Reversing& r) {
         r.s.vertical(100, -20, 15);
         r.s.taus(10, 10);
       },
       true},
      {"(the same corrective RA is not: it gives alim)", kClimb,
       [](Reversing& r) {
         r.s.l.Own_Tracked_Alt_Rate = 40;
         r.s.vertical(120, 0);
         r.s.taus(30, 30);
       },
       false},
      // Taus 18 s, 100 ft below: as tracked own ends 310.9 ft above; the model of the climb
      // 7 s in puts own 16 ft higher at 16 ft/s: 360.9 ft, alim reached.
      {"early in the RA own is taken where the model of the climb puts it: cancelled", kClimb,
       [](Reversing& r) {
         r.s.vertical(100, 0);
         r.s.taus(18, 18);
         r.s.l.corrective_start_time = r.s.l.now - 7;
         r.s.l.corrective_start_alt = r.s.l.Own_Tracked_Alt;
         r.s.l.corrective_start_rate = 0;
       },
       false},
      {"(9 s in the model no longer counts)", kClimb,
       [](Reversing& r) {
         r.s.vertical(100, 0);
         r.s.taus(18, 18);
         r.s.l.corrective_start_time = r.s.l.now - 9;
         r.s.l.corrective_start_alt = r.s.l.Own_Tracked_Alt;
         r.s.l.corrective_start_rate = 0;
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Reversing r(row.word);
    row.set(r);
    r.t().reversal_pending = true;
    r.resolution.execute_reversal();
    const bool first = r.t().reversal_pending;
    r.t().reversal_pending = true;
    r.resolution.execute_reversal();
    EXPECT_EQ(r.t().reversal_pending, first) << "a second run gives the same verdict";
    EXPECT_EQ(first, row.reversed);
    if (row.word == kClimbVsl0) {
      EXPECT_EQ(r.resolution.record().current_separation, 0.0f);
    }
  }
}

TEST_F(ResolutionTest, CrossingReversals) {
  struct Row {
    const char* why;
    std::function<void(Reversing&)> set;
    bool pending;
    bool int_cross, own_cross;
    bool increase_candidate;
  };
  const Row rows[] = {
      {"true tau exactly 10 s and 150 ft below: no gate passes",
       [](Reversing& r) {
         r.t().Int_Cross = true;
         r.s.vertical(150, 0);
         r.s.taus(10, 10);
       },
       false, true, false, true},
      {"10.5 s and 150 ft below: own still short of the crossing intruder",
       [](Reversing& r) {
         r.t().Int_Cross = true;
         r.s.vertical(150, 0);
         r.s.taus(10.5f, 10.5f);
       },
       true, true, false, false},
      {"200 ft below passes the gate at any tau",
       [](Reversing& r) {
         r.t().Int_Cross = true;
         r.s.vertical(200, 0);
         r.s.taus(8, 8);
       },
       true, true, false, false},
      {"(an intruder projected below own: no reversal)",
       [](Reversing& r) {
         r.t().Int_Cross = true;
         r.s.vertical(250, -30);
         r.s.taus(15, 15);
       },
       false, true, false, false},
      {"own already past the projection of a descending intruder: it crosses now",
       [](Reversing& r) {
         r.t().Own_Cross = true;
         r.s.vertical(250, -30);  // projected 200 ft below own in 15 s
       },
       false, true, false, false},
      // 9 ft/s over 30 s: projected 20 ft below own. C = 585.9375 + 20, D = 585.9375 - 20.
      {"(an intruder slower than 10 ft/s is not re-classified)",
       [](Reversing& r) {
         r.t().Own_Cross = true;
         r.s.vertical(250, -9);
         r.s.taus(30, 30);
       },
       false, false, true, false},
      // Descents inhibited: the reversal is a level-off. The intruder 150 ft above descends
      // at 14 ft/s; at its outer bound (14.5) it ends 2.25 ft below own at 10.5 s.
      {"a crossing intruder is taken at its outer rate: no room to reverse",
       [](Reversing& r) {
         r.t().Int_Cross = true;
         r.s.l.Descend_Inhibit = true;
         r.s.vertical(150, -14, 0.5f);
         r.s.taus(10.5f, 10.5f);
       },
       false, true, false, false},
      // 250 ft above, descending at 5 ft/s: C = 210.9375 - 175, D = 175 + 210.9375.
      {"own crossing, the other sense better by more than 100 ft",
       [](Reversing& r) {
         r.t().Own_Cross = true;
         r.s.vertical(250, -5);
       },
       true, false, true, false},
      {"(not among several threats)",
       [](Reversing& r) {
         r.t().Own_Cross = true;
         r.s.vertical(250, -5);
         r.s.l.multi_threat = true;
       },
       false, false, true, false},
      {"within 4 s of closest approach crossing RAs are not reversed",
       [](Reversing& r) {
         r.t().Int_Cross = true;
         r.s.vertical(200, 0);
         r.s.taus(4, 4);
       },
       false, true, false, false},
      {"nor while the tau keeps rising",
       [](Reversing& r) {
         r.t().Int_Cross = true;
         r.s.vertical(200, 0);
         r.t().Tau_Rising = 3;
       },
       false, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Reversing r;
    row.set(r);
    r.resolution.evaluate_reversal();
    EXPECT_EQ(r.t().reversal_pending, row.pending);
    EXPECT_EQ(r.word(), row.pending ? kDescend : kClimb);
    EXPECT_EQ(r.t().Int_Cross, row.int_cross);
    EXPECT_EQ(r.t().Own_Cross, row.own_cross);
    EXPECT_EQ(r.resolution.record().crossing_increase_candidate, row.increase_candidate);
  }
}

TEST_F(ResolutionTest, CoordinatingReversalsAndTheHitHistory) {
  struct Row {
    const char* why;
    int own_address;
    bool crossing;
    bool wrong_side;
    int hits_before;
    bool reversed;
    int hits_after;
  };
  // The intruder's address is 0x100.
  const Row rows[] = {
      {"own address higher: every pending reversal is cancelled", 0x500, false, true, 0, false, 1},
      {"own address lower: a non-crossing reversal is made at once", 0x050, false, true, 0, true,
       0},
      {"a crossing one needs a hit in one of the two cycles before", 0x050, true, true, 1, true, 0},
      {"(a first hit alone is not enough)", 0x050, true, true, 0, false, 1},
      {"6 with a new hit becomes 5: the oldest drops out", 0x500, false, true, 6, false, 5},
      {"7 with a new hit stays 7", 0x500, false, true, 7, false, 7},
      {"7 without a hit becomes 6", 0x500, false, false, 7, false, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Reversing r;
    r.t().equipage = 1;
    r.s.l.own_address = row.own_address;
    r.t().reversal_hits = row.hits_before;
    r.t().Int_Cross = row.crossing;
    r.s.vertical(row.wrong_side ? 250 : -250, 0);
    r.resolution.evaluate_reversal();
    EXPECT_EQ(r.word(), row.reversed ? kDescend : kClimb);
    EXPECT_EQ(r.t().reversal_pending, row.reversed);
    EXPECT_EQ(r.t().reversal_hits, row.hits_after);
  }
}

// The increase-rate RA

// A corrective climb in the composite for two cycles, 10 s old; own climbing at 25 ft/s,
// the intruder level 250 ft above, taus 15 s: N = 125 ft, I = 320.93 ft.
struct Increasing {
  Scene s;
  TfEntry* tf;
  WorkingListEntry post;
  ResolutionRecord rec;

  explicit Increasing(RaWord word = kClimb)
      : tf(s.threat(word)), post(post_of(s.itf, ContinuingThreat)), rec(s.l, post) {
    rec.word = word;
    s.itf->threat_state = 3;
    s.taus(15, 15);
    s.l.now = 50;
    s.itf->last_ra_change = 30;
    s.l.corrective_start_time = 40;
    const bool climb = (word & kRaDescend) == 0;
    s.l.Own_Tracked_Alt_Rate = climb ? 25 : -25;
    s.vertical(climb ? 250 : -250, 0);
    if (climb)
      s.l.climb_strength = s.l.prev_climb_strength = 8;
    else
      s.l.descend_strength = s.l.prev_descend_strength = 8;
    s.l.target_rate = climb ? 25 : -25;
  }
  ItfEntry& t() { return *s.itf; }
};

TEST_F(ResolutionTest, IncreaseRa) {
  struct Row {
    const char* why;
    RaWord word;
    std::function<void(Increasing&)> set;
    int hits_before;
    int hits_after;
    bool issued;
    bool increase_after = false;
  };
  auto none = [](Increasing&) {};
  const Row rows[] = {
      {"a second hit in two cycles: issued", kClimb, none, 1, 3, true},
      {"a first hit: 1, not yet", kClimb, none, 0, 1, false},
      {"a hit two cycles before: 5", kClimb, none, 2, 5, true},
      {"three in a row: 7", kClimb, none, 3, 7, true},
      {"the oldest drops out: 4 becomes 1", kClimb, none, 4, 1, false},
      {"6 becomes 5", kClimb, none, 6, 5, true},
      {"the corrective is not two cycles old: no test, history cleared", kClimb,
       [](Increasing& i) { i.s.l.prev_climb_strength = 4; }, 3, 0, false},
      {"a negative RA is never increased", kClimbVsl0, none, 3, 0, false},
      {"a tau that keeps rising: no hit, the history stays", kClimb,
       [](Increasing& i) { i.t().Tau_Rising = 3; }, 1, 1, false},
      {"true tau beyond INC_TAU[4] 18 s", kClimb, [](Increasing& i) { i.s.taus(19, 19); }, 1, 2,
       false},
      {"a weak vertical track", kClimb, [](Increasing& i) { i.t().alt_firmness = 1; }, 1, 2, false},
      {"the nominal RA gives 200 ft or more (275 ft)", kClimb,
       [](Increasing& i) { i.s.vertical(100, 0); }, 1, 2, false},
      // Taus 6 s, 50 ft above: N = 150 - 50, I = 195.9 - 50, 4.1 ft short of the 50 needed.
      {"the increase gains less than 50 ft", kClimb,
       [](Increasing& i) {
         i.s.taus(6, 6);
         i.s.vertical(50, 0);
       },
       1, 2, false},
      {"modified tau below 6 s: a hit while true tau is 6 s, without history", kClimb,
       [](Increasing& i) { i.s.taus(6, 5); }, 0, 0, true},
      {"(true tau 5.9 s: no hit)", kClimb, [](Increasing& i) { i.s.taus(5.9f, 5); }, 0, 0, false},
      {"already increased", kClimb, [](Increasing& i) { i.t().increase = true; }, 1, 3, false,
       true},
      {"(a failed gate clears the increase)", kClimb,
       [](Increasing& i) {
         i.t().increase = true;
         i.s.l.prev_climb_strength = 0;
       },
       1, 0, false, false},
      {"climb inhibited", kClimb, [](Increasing& i) { i.s.l.Climb_Inhibit = true; }, 1, 3, false},
      {"(unless an increase is already in force)", kClimb,
       [](Increasing& i) {
         i.s.l.Climb_Inhibit = true;
         i.s.l.increase_active = true;
       },
       1, 3, true, true},
      {"the own input inhibits climb increases", kClimb,
       [](Increasing& i) { i.s.l.own.increase_climb_inhibit = true; }, 1, 3, false},
      {"a target rate already beyond 2500 fpm", kClimb,
       [](Increasing& i) { i.s.l.target_rate = 45; }, 1, 3, false},
      {"a descend is increased too", kDescend, none, 1, 3, true},
      {"but not under the increase descend inhibit", kDescend,
       [](Increasing& i) { i.s.l.Increase_Descend_Inhibit = true; }, 1, 3, false},
      {"a crossing without the candidate flag gets no test", kClimb,
       [](Increasing& i) { i.t().Int_Cross = true; }, 1, 1, false},
      {"a coordinating intruder always gets the regular test", kClimb,
       [](Increasing& i) {
         i.t().equipage = 1;
         i.t().Int_Cross = true;
         i.rec.crossing_increase_candidate = true;
       },
       1, 3, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Increasing i(row.word);
    i.t().increase_hits = row.hits_before;
    row.set(i);
    const bool active_before = i.s.l.increase_active;
    const float target_before = i.s.l.target_rate;
    check_increase(i.rec);
    EXPECT_EQ(i.t().increase_hits, row.hits_after);
    EXPECT_EQ(i.t().increase, row.issued || row.increase_after);
    EXPECT_EQ(i.s.l.increase_active, row.issued || active_before);
    if (row.issued) {
      EXPECT_EQ(i.t().last_ra_change, 50.0f);
      EXPECT_EQ(i.s.l.target_rate, row.word == kDescend ? -41.666668f : 41.666668f);
    } else {
      EXPECT_EQ(i.t().last_ra_change, 30.0f);
      EXPECT_EQ(i.s.l.target_rate, target_before);
    }
  }
}

TEST_F(ResolutionTest, IncreaseOfACrossingRa) {
  // The crossing test: own projected to end within 200 ft on the RA's side of the intruder.
  struct Row {
    const char* why;
    float P_below_own;  // the intruder's projected altitude below own, ft
    float true_tau;
    bool issued;
  };
  const Row rows[] = {
      {"100 ft below own at closest approach", 100, 10, true},
      {"250 ft below is enough without an increase", 250, 10, false},
      {"above own: the crossing is not made", -10, 10, false},
      {"true tau exactly 4 s: too late", 100, 4, false},
      {"(4.01 s)", 100, 4.01f, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Increasing i;
    i.t().Int_Cross = true;
    i.s.taus(row.true_tau, row.true_tau);
    i.rec.crossing_increase_candidate = true;
    i.rec.projected_intruder_alt = i.s.l.Own_Tracked_Alt - row.P_below_own;
    i.t().increase_hits = 5;
    check_increase(i.rec);
    EXPECT_EQ(i.t().increase, row.issued);
    EXPECT_EQ(i.t().increase_hits, 5) << "the crossing test keeps no history";
  }
}

// Codes and the threat file

TEST_F(ResolutionTest, CodesAndTheMask) {
  Scene s;
  s.vertical(200, 0);
  ItfEntry* other = hook::add_track(s.l, 0x200, 2);
  TfEntry* tf = s.threat(kDescend);
  TfEntry* other_tf = hook::add_threat(s.l, other);
  other_tf->ra_word = kDescend;
  other_tf->ra_code = 6;
  ASSERT_EQ(s.l.ra_code_mask, 1 << 6);

  // A Terminated threat whose code another also holds leaves the bit.
  s.itf->reversal_pending = s.itf->increase = s.itf->Reversal = true;
  s.itf->divergence_cycles = 7;
  WorkingListEntry end = post_of(s.itf, Terminated);
  resolve_threat(s.l, end);
  EXPECT_EQ(s.l.ra_code_mask, 1 << 6);
  EXPECT_EQ(s.l.threat_file.size(), 1);
  EXPECT_EQ(s.itf->tf, nullptr);
  EXPECT_EQ(s.itf->last_ra_word, kDescend);
  EXPECT_FALSE(s.itf->reversal_pending || s.itf->increase || s.itf->Reversal);
  EXPECT_EQ(s.itf->divergence_cycles, 0);
  (void)tf;

  // The last holder releases it.
  WorkingListEntry other_end = post_of(other, Terminated);
  resolve_threat(s.l, other_end);
  EXPECT_EQ(s.l.ra_code_mask, 0);
  EXPECT_EQ(s.l.threat_file.size(), 0);

  // A Terminated intruder without an entry only has its flags cleared.
  other->increase = true;
  other->divergence_cycles = 3;
  resolve_threat(s.l, other_end);
  EXPECT_FALSE(other->increase);
  EXPECT_EQ(other->divergence_cycles, 0);

  // The active form: a changed word records the time, the mask follows the codes.
  Scene a;
  TfEntry* atf = a.threat(kClimb);
  a.itf->last_ra_change = -5;
  WorkingListEntry post = post_of(a.itf, ContinuingThreat);
  ThreatResolution resolution(a.l, post);
  resolution.record().word = kClimb;
  resolution.update_threat_codes_active();
  EXPECT_EQ(a.itf->last_ra_change, -5.0f) << "the same word: no change";
  resolution.record().word = kClimbVsl0;
  resolution.update_threat_codes_active();
  update_code_mask(a.l, resolution.record().old_code, resolution.record().new_code);
  EXPECT_EQ(a.itf->last_ra_change, a.l.now);
  EXPECT_EQ(atf->ra_code, 2);
  EXPECT_EQ(a.l.ra_code_mask, 1 << 2);
}

TEST_F(ResolutionTest, PurgeRemovesOnlyEntriesWithoutACode) {
  Scene s;
  ItfEntry* other = hook::add_track(s.l, 0x200, 2);
  TfEntry* kept = s.threat(kClimb);
  TfEntry* gone = hook::add_threat(s.l, other);
  bool found = false;
  s.l.threat_file.find_or_create(0x300, found);  // no track, no code
  purge_threat_file(s.l);
  EXPECT_EQ(s.l.threat_file.size(), 1);
  EXPECT_EQ(s.l.threat_file.find(0x100), kept);
  EXPECT_EQ(s.itf->tf, kept);
  EXPECT_EQ(other->tf, nullptr) << "its intruder is unlinked";
  (void)gone;
}

TEST_F(ResolutionTest, NewThreatOpensItsEntryAndChoosesItsSense) {
  // Another threat holds a descend code: a new climb is a level-off, and the delay comes
  // from the last new RA 1 s ago: 4 s. A level intruder 200 ft below, taus 20 s: climb
  // C = 200 (level-off), descend D = -200 + 360.9375.
  Scene s;
  s.vertical(-200, 0);
  s.taus(20, 20);
  s.itf->threat_state = 3;
  s.itf->reversal_hits = 5;
  s.itf->Reversal_Inhibit = true;
  s.l.ra_code_mask = 1 << 6;
  s.l.now = 30;
  s.l.last_new_ra_time = 29;
  WorkingListEntry* post = s.l.working_list.post(NewThreat, s.itf);
  ASSERT_NE(post, nullptr);
  resolve_threat(s.l, *post);
  TfEntry* tf = s.itf->tf;
  ASSERT_NE(tf, nullptr);
  EXPECT_EQ(tf->itf, s.itf);
  EXPECT_TRUE(tf->new_ra);
  EXPECT_EQ(s.itf->last_ra_change, 30.0f);
  EXPECT_EQ(s.itf->reversal_hits, 0);
  EXPECT_FALSE(s.itf->Reversal_Inhibit);
  EXPECT_FLOAT_EQ(s.itf->rejected_separation, 160.9375f) << "the sense saw the previous time";
  EXPECT_EQ(s.l.last_new_ra_time, 30.0f);
  EXPECT_EQ(tf->ra_word, kClimb) << "200 ft below, own level: corrective";
  EXPECT_EQ(tf->ra_code, 1);
  EXPECT_EQ(s.l.ra_code_mask, (1 << 6) | (1 << 1));

  // An entry that existed keeps its word and code until the bookkeeping replaces them.
  Scene e;
  e.vertical(-200, 0);
  e.taus(20, 20);
  e.itf->threat_state = 3;
  bool found = false;
  TfEntry* old = e.l.threat_file.find_or_create(0x100, found);
  old->ra_word = kDescend;
  old->ra_code = 6;
  WorkingListEntry again = post_of(e.itf, NewThreat);
  ThreatResolution resolution(e.l, again);
  ASSERT_TRUE(resolution.open_threat_entry());
  EXPECT_EQ(e.itf->tf, old);
  EXPECT_EQ(old->ra_word, kDescend);
  EXPECT_EQ(old->ra_code, 6);
}

TEST_F(ResolutionTest, SeveralThreatsOnlyCopyTheWord) {
  Scene s;
  s.vertical(-200, 0);
  s.taus(20, 20);
  s.itf->threat_state = 3;
  s.l.multi_threat = true;
  WorkingListEntry* post = s.l.working_list.post(NewThreat, s.itf);
  resolve_threat(s.l, *post);
  ASSERT_NE(s.itf->tf, nullptr);
  EXPECT_EQ(s.itf->tf->ra_word, kClimb);
  EXPECT_EQ(s.itf->tf->ra_code, 0) << "codes are the multi-threat step's";
  EXPECT_EQ(s.l.ra_code_mask, 0);
  purge_threat_file(s.l);
  EXPECT_EQ(s.itf->tf, nullptr) << "a new entry without a code is purged";
}

// Limits

TEST_F(ResolutionTest, RefusedPostsLeaveTheStateForTheNextCycle) {
  // Five tracks whose posts the full list refuses: a new threat, a continuing one, a held
  // one due to end, a suppressed RA intruder and a dropped track.
  Scene s;
  s.vertical(200, 0);
  s.itf->r = 3000;
  s.itf->rd = -100;
  s.itf->Intruder_Status = 2;
  ItfEntry* fresh = s.itf;
  auto like = [&](int address) {
    ItfEntry* itf = hook::add_track(s.l, address, address);
    ItfEntry* const next = itf->next;
    ItfEntry* const prev = itf->prev;
    *itf = *fresh;
    itf->next = next;
    itf->prev = prev;
    itf->address = address;
    itf->aircraft_number = address;
    return itf;
  };
  ItfEntry* continuing = like(2);
  continuing->threat_state = 3;
  continuing->Intruder_Status = 4;
  TfEntry* continuing_tf = hook::add_threat(s.l, continuing);
  continuing_tf->ra_word = kDescend;
  continuing_tf->ra_code = 6;
  ItfEntry* ending = like(3);
  ending->rd = 100;  // diverging: the range test fails
  ending->r = 5000;
  ending->threat_state = 1;
  ending->Intruder_Status = 4;
  ending->last_ra_change = s.l.now - 10;
  TfEntry* ending_tf = hook::add_threat(s.l, ending);
  ending_tf->ra_word = kClimb;
  ending_tf->ra_code = 1;
  ItfEntry* suppressed = like(4);
  suppressed->suppress = true;
  suppressed->threat_state = 3;
  suppressed->Intruder_Status = 4;
  ItfEntry* dropped = like(5);
  dropped->dropped = true;
  dropped->threat_state = 3;
  dropped->Intruder_Status = 4;
  s.l.ra_code_mask = (1 << 6) | (1 << 1);

  // Twenty posts already made (tracks that detection passes over: no altitude).
  std::vector<ItfEntry*> fillers;
  for (int k = 0; k < MAX_THREATS; ++k) {
    ItfEntry* filler = hook::add_track(s.l, 100 + k, 100 + k);
    filler->Other_Alt_Reporting = false;
    ASSERT_NE(s.l.working_list.post(Terminated, filler), nullptr);
  }
  detect_threats(s.l);
  std::string five_refusals;
  for (int k = 0; k < 5; ++k) five_refusals += "_size < MAX_THREATS: global:<n>\n";
  EXPECT_EQ(assert_lines(), five_refusals);
  struct Kept {
    const char* why;
    ItfEntry* itf;
    int threat_state, status;
    bool coc_pending;
  };
  const Kept kept[] = {
      {"the new threat comes back as a new threat", fresh, 0, 2, false},
      {"the continuing threat keeps its state", continuing, 3, 4, false},
      {"the ending one keeps its entry and is retried", ending, 1, 4, false},
      {"the suppressed one too", suppressed, 3, 4, false},
      {"and the dropped one", dropped, 3, 4, false},
  };
  for (const Kept& k : kept) {
    SCOPED_TRACE(k.why);
    EXPECT_EQ(k.itf->wptr, nullptr);
    EXPECT_EQ(k.itf->threat_state, k.threat_state);
    EXPECT_EQ(k.itf->Intruder_Status, k.status);
    EXPECT_EQ(k.itf->coc_pending, k.coc_pending);
  }
  // The run resolves what was posted; the refused threats keep their words and codes.
  for (WorkingListEntry* post : s.l.working_list.sorted()) resolve_threat(s.l, *post);
  EXPECT_EQ(continuing_tf->ra_word, kDescend);
  EXPECT_EQ(ending->tf, ending_tf);
  EXPECT_EQ(s.l.ra_code_mask, (1 << 6) | (1 << 1));

  // Next cycle, with room: the same posts are made.
  s.l.working_list.clear();
  detect_threats(s.l);
  EXPECT_EQ(fresh->wptr != nullptr ? fresh->wptr->status : 0, NewThreat);
  EXPECT_EQ(continuing->wptr != nullptr ? continuing->wptr->status : 0, ContinuingThreat);
  EXPECT_EQ(ending->wptr != nullptr ? ending->wptr->status : 0, Terminated);
  EXPECT_EQ(suppressed->wptr != nullptr ? suppressed->wptr->status : 0, Terminated);
  EXPECT_EQ(dropped->wptr != nullptr ? dropped->wptr->status : 0, Terminated);
  EXPECT_TRUE(ending->coc_pending);
  for (WorkingListEntry* post : s.l.working_list.sorted()) resolve_threat(s.l, *post);
  EXPECT_EQ(ending->tf, nullptr);
  EXPECT_EQ(s.l.ra_code_mask, 1 << 6) << "the ended threat's code is released";
}

TEST_F(ResolutionTest, NewThreatWithTheThreatFileFull) {
  Scene s;
  s.vertical(-200, 0);
  s.taus(20, 20);
  s.itf->threat_state = 3;
  s.itf->Intruder_Status = 4;
  s.l.last_new_ra_time = -7;
  bool found = false;
  for (int k = 0; k < MAX_THREATS; ++k) s.l.threat_file.find_or_create(0x1000 + k, found);
  WorkingListEntry* post = s.l.working_list.post(NewThreat, s.itf);
  resolve_threat(s.l, *post);
  EXPECT_EQ(assert_lines(), "tf: resolution:<n>\n");
  EXPECT_EQ(s.itf->tf, nullptr);
  EXPECT_EQ(s.itf->threat_state, 0) << "a new threat again next cycle";
  EXPECT_EQ(s.itf->Intruder_Status, 3);
  EXPECT_EQ(s.l.last_new_ra_time, -7.0f) << "none of its resolution ran";
  EXPECT_EQ(s.l.working_list.size(), 1) << "the post stays";
  EXPECT_EQ(s.l.threat_file.size(), MAX_THREATS);
}

TEST_F(ResolutionTest, ContinuingThreatWithoutItsEntry) {
  Scene s;
  s.vertical(-200, 0);
  s.taus(20, 20);
  s.itf->threat_state = 3;
  s.itf->Intruder_Status = 4;
  s.itf->reversal_hits = 2;
  // The report of a threat whose entry is gone: the threat lines without the entry's.
  const std::vector<std::string> expected_block = {
      "Crossing = Non_Cross", "Range_Test = Pass", "Reversal = No_Rev",
      "Consider_Reversal = Prev_Hit", "Reversal_Inhibit = No"};
  EXPECT_EQ(state_report(s.l).block_from(1, "Crossing = "), expected_block);

  WorkingListEntry* post = s.l.working_list.post(ContinuingThreat, s.itf);
  resolve_threat(s.l, *post);
  EXPECT_EQ(assert_lines(), "tf: resolution:<n>\n");
  EXPECT_EQ(s.itf->threat_state, 0);
  EXPECT_EQ(s.itf->Intruder_Status, 3);
  EXPECT_EQ(s.l.working_list.size(), 1) << "the post stays, and was counted";
  EXPECT_EQ(s.l.threat_file.size(), 0);
  EXPECT_EQ(state_report(s.l).value(1, "Intruder_Status"), "TA");
  EXPECT_TRUE(state_report(s.l).has_line(1, "Non-Threat"));
}

TEST_F(ResolutionTest, EntryLosingItsTrackGivesUpItsCode) {
  // A stale track in process mode is removed at once; its entry loses the link and, with
  // it, its code, and the purge removes the entry.
  Scene s;
  TfEntry* tf = s.threat(kDescend);
  s.itf->update_time = s.l.now - 1;  // not reported this cycle
  process_mode_flag = true;
  purge_stale_tracks(s.l);
  EXPECT_EQ(s.l.track_file.size(), 0);
  EXPECT_EQ(tf->itf, nullptr);
  EXPECT_EQ(tf->ra_code, 0);
  EXPECT_EQ(s.l.ra_code_mask, 0);
  purge_threat_file(s.l);
  EXPECT_EQ(s.l.threat_file.size(), 0);
}

}  // namespace
}  // namespace tcas::threat
