// Strength selection on hand-set threats: corrective or a vertical speed limit, the margins,
// the diverging rules, weakening with and without the altitude alerter, the level-off
// against a coordinating intruder, the inhibits, the slow-closure goal and the rank.
#include <functional>

#include "threat_fixture.h"

namespace tcas::threat {
namespace {

constexpr RaWord kClimb = 0x0010;
constexpr RaWord kClimbVsl0 = 0x0030;
constexpr RaWord kClimbVsl500 = 0x1070;
constexpr RaWord kClimbVsl1000 = 0x0870;
constexpr RaWord kClimbVsl2000 = 0x1870;
constexpr RaWord kDescend = 0x0090;
constexpr RaWord kDescendVsl0 = 0x00B0;

// A threat declared this cycle: closing at 300 ft/s, taus 10 and 8 s, firm, its RA last
// changed 20 s ago; the intruder level, `below` ft under own.
void declared(Scene& s, float below) {
  s.vertical(-below, 0);
  s.itf->threat_state = 3;
  s.itf->r = 3000;
  s.itf->rd = -300;
  s.taus(10, 8);
  s.itf->projected_rz = s.itf->rz;
  s.itf->last_ra_change = s.l.now - 20;
}

struct Row {
  const char* why;
  WorkingListStatus status;
  RaWord previous;  // the threat file entry's word
  RaWord word;      // the working word handed in
  std::function<void(Scene&)> set;
  RaWord expected;
  std::function<void(Scene&)> check = [](Scene&) {};
};

void run_rows(std::span<const Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s;
    s.threat(row.previous);
    row.set(s);
    WorkingListEntry post = post_of(s.itf, row.status);
    ResolutionRecord rec(s.l, post);
    rec.word = row.word;
    select_strength(rec);
    EXPECT_EQ(rec.word, row.expected);
    row.check(s);
  }
}

TEST(Strength, CorrectiveOrAVerticalSpeedLimit) {
  const Row rows[] = {
      {"own level and both rz and projected_rz short of alim: corrective", NewThreat, 0, kClimb,
       [](Scene& s) { declared(s, 200); }, kClimb},
      {"short, but own climbing at 15 ft/s: choose_vsl, which gives a diverging new threat VSL 0",
       NewThreat, 0, kClimb,
       [](Scene& s) {
         declared(s, 200);
         s.l.Own_Tracked_Alt_Rate = 15;
         s.itf->rd = 5;
       },
       kClimbVsl0},
      {"own level and diverging, but short: corrective", NewThreat, 0, kClimb,
       [](Scene& s) {
         declared(s, 200);
         s.itf->rd = 5;
       },
       kClimb},
      // rz 400 ft is not short of alim; projected_rz 200 ft is.
      {"an intruder moving vertically needs only projected_rz short", NewThreat, 0, kClimb,
       [](Scene& s) {
         declared(s, 400);
         s.vertical(-400, -20);  // descending away: VSL 1000 would hold 400 + 33.3
         s.itf->projected_rz = 200;
       },
       kClimb},
      {"a level intruder needs rz short too: VSL 0 holds 400 ft", NewThreat, 0, kClimb,
       [](Scene& s) {
         declared(s, 400);
         s.itf->projected_rz = 200;
       },
       kClimbVsl0},
      // Own level, level intruder, new threat: s = rz - L x 10 s against alim + 75 for a
      // non-zero limit and against alim for VSL 0.
      {"760 ft: 760 - 333.3 reaches 425: VSL 2000", NewThreat, 0, kClimb,
       [](Scene& s) { declared(s, 760); }, kClimbVsl2000},
      {"700 ft: 700 - 166.7 reaches 425: VSL 1000", NewThreat, 0, kClimb,
       [](Scene& s) { declared(s, 700); }, kClimbVsl1000},
      {"550 ft: 550 - 83.3 reaches 425: VSL 500", NewThreat, 0, kClimb,
       [](Scene& s) { declared(s, 550); }, kClimbVsl500},
      {"500 ft: 416.7 misses the margin, VSL 0 needs only alim", NewThreat, 0, kClimb,
       [](Scene& s) { declared(s, 500); }, kClimbVsl0},
      {"the descend sense mirrors it", NewThreat, 0, kDescend, [](Scene& s) { declared(s, -500); },
       kDescendVsl0},
  };
  run_rows(rows);
}

TEST(Strength, DivergingContinuingThreat) {
  // Opening at 5 ft/s, slower than detection's diverging branch, so the taus are those of
  // the 10 ft/s floor (30 s and 29 s here). Own climbing at 15 ft/s, 200 ft above.
  auto opening = [](float below, float rd, int cycles) {
    return [below, rd, cycles](Scene& s) {
      declared(s, below);
      s.l.Own_Tracked_Alt_Rate = 15;
      s.itf->rd = rd;
      s.taus(30, 29);
      s.itf->divergence_cycles = cycles;
    };
  };
  // A corrective RA opening at 20 ft/s is a slowly closing threat: its true tau is r / rd
  // = 150 s for the step. 800 ft above, VSL 500 holds (800 - 8.3 x 30 >= 425).
  const Row rows[] = {
      {"10 diverging cycles keep the word", ContinuingThreat, kClimbVsl2000, kClimbVsl2000,
       opening(200, 5, 10), kClimbVsl2000},
      {"from the 11th the limits are tested again: none holds 200 ft, so corrective",
       ContinuingThreat, kClimbVsl2000, kClimbVsl2000, opening(200, 5, 11), kClimb},
      {"a corrective RA is kept for 10 cycles too", ContinuingThreat, kClimb, kClimb,
       opening(800, 20, 10), kClimb},
      {"and then weakens", ContinuingThreat, kClimb, kClimb, opening(800, 20, 11), kClimbVsl0},
  };
  run_rows(rows);
}

TEST(Strength, VerticalSpeedLimitTest) {
  struct VslRow {
    const char* why;
    WorkingListStatus status;
    RaWord previous;
    float below, v, since_change;
    float limit;
    bool pass;
  };
  // Taus 10 s; the level intruder `below` ft under own.
  const VslRow rows[] = {
      {"a continuing VSL 1000: testing VSL 2000 needs alim + 75 (720 - 333.3 < 425)",
       ContinuingThreat, kClimbVsl1000, 720, 0, 20, 33.333332f, false},
      {"testing VSL 1000 needs only alim (600 - 166.7 >= 350)", ContinuingThreat, kClimbVsl1000,
       600, 0, 20, 16.666666f, true},
      {"a continuing corrective: every limit needs the margin (400 < 425)", ContinuingThreat,
       kClimb, 400, 0, 20, 0, false},
      {"(425 reaches it)", ContinuingThreat, kClimb, 425, 0, 20, 0, true},
      {"a previous word of rank 0 also takes the margin", ContinuingThreat, 0, 400, 0, 20, 0,
       false},
      // Own descending at 20 ft/s levels off after the delay: 2.5 s to stop.
      {"new: own projected with 5 s delay, 125 ft lower (470 - 125 < 350)", NewThreat, 0, 470, -20,
       20, 0, false},
      {"(480 - 125 >= 350)", NewThreat, 0, 480, -20, 20, 0, true},
      {"continuing, changed 3 s ago: 2 s delay, 65 ft lower (485 - 65 < 425)", ContinuingThreat,
       kClimb, 485, -20, 3, 0, false},
      {"(495 - 65 >= 425)", ContinuingThreat, kClimb, 495, -20, 3, 0, true},
      {"changed long ago: the delay floor -2.5 s puts own 25 ft higher (395 + 25 < 425)",
       ContinuingThreat, kClimb, 395, -20, 20, 0, false},
      {"(405 + 25 >= 425)", ContinuingThreat, kClimb, 405, -20, 20, 0, true},
      {"own already inside the limit: the straight line at -500 fpm (500 - 83.3 < 425)", NewThreat,
       0, 500, -5, 20, 8.333333f, false},
  };
  for (const VslRow& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s;
    s.threat(row.previous);
    declared(s, row.below);
    s.taus(10, 10);
    s.l.Own_Tracked_Alt_Rate = row.v;
    s.itf->last_ra_change = s.l.now - row.since_change;
    WorkingListEntry post = post_of(s.itf, row.status);
    ResolutionRecord rec(s.l, post);
    rec.word = kClimb;
    StrengthSelection selection(rec);
    selection.set_goal(s.l.zthr);  // the goal never enters the test: always alim
    EXPECT_EQ(selection.vsl_separation_test(row.limit), row.pass);
  }

  // A new threat with a forced sense is tested against the worst intruder rate: climbing
  // at up to 5 ft/s takes 50 ft of the 390.
  Scene s;
  declared(s, 390);
  s.taus(10, 10);
  WorkingListEntry post = post_of(s.itf, NewThreat);
  ResolutionRecord rec(s.l, post);
  rec.word = kClimb;
  StrengthSelection selection(rec);
  EXPECT_TRUE(selection.vsl_separation_test(0));
  s.itf->forced_sense = +1;
  EXPECT_FALSE(selection.vsl_separation_test(0));
  // Both tau times must pass: climbing at 4 ft/s, 10 s leave 350 ft and 12 s 342 ft.
  s.itf->forced_sense = 0;
  s.vertical(-390, 4);
  EXPECT_TRUE(selection.vsl_separation_test(0));
  s.taus(10, 12);
  EXPECT_FALSE(selection.vsl_separation_test(0));
  s.taus(12, 10);
  EXPECT_FALSE(selection.vsl_separation_test(0));
}

TEST(Strength, WeakeningOfAContinuingRa) {
  // A corrective climb; own now climbing at 20 ft/s, 800 ft above the level intruder:
  // the candidate is VSL 2000 (800 - 333.3 >= 425).
  auto clear_above = [](float since_change, bool reversal = false) {
    return [since_change, reversal](Scene& s) {
      declared(s, 800);
      s.l.Own_Tracked_Alt_Rate = 20;
      s.itf->last_ra_change = s.l.now - since_change;
      s.itf->Reversal = reversal;
    };
  };
  const Row rows[] = {
      {"9.9 s after the RA began it is kept", ContinuingThreat, kClimb, kClimb, clear_above(9.9f),
       kClimb},
      {"after 10 s it weakens to VSL 0, never to the VSL 2000 candidate", ContinuingThreat, kClimb,
       kClimb, clear_above(10), kClimbVsl0},
      {"after a reversal 5 s suffice, and Reversal is cleared", ContinuingThreat, kClimb, kClimb,
       clear_above(5, true), kClimbVsl0, [](Scene& s) { EXPECT_FALSE(s.itf->Reversal); }},
      {"(4.9 s are not enough)", ContinuingThreat, kClimb, kClimb, clear_above(4.9f, true), kClimb,
       [](Scene& s) { EXPECT_TRUE(s.itf->Reversal); }},
      {"(among several threats the weakening keeps Reversal)", ContinuingThreat, kClimb, kClimb,
       [&](Scene& s) {
         clear_above(5, true)(s);
         s.l.multi_threat = true;
       },
       kClimbVsl0, [](Scene& s) { EXPECT_TRUE(s.itf->Reversal); }},
      {"a weak vertical track keeps it", ContinuingThreat, kClimb, kClimb,
       [&](Scene& s) {
         clear_above(20)(s);
         s.itf->alt_firmness = 1;
       },
       kClimb},
      {"rz short of the goal keeps it, whatever the candidate", ContinuingThreat, kClimb, kClimb,
       [&](Scene& s) {
         clear_above(20)(s);
         s.vertical(-300, -30);  // descending away: VSL 500 holds 300 + 21.7 x 8
         s.itf->projected_rz = 800;
       },
       kClimb},
      {"a previous VSL 0 with a VSL 2000 candidate keeps VSL 0", ContinuingThreat, kClimbVsl0,
       kClimbVsl0, clear_above(20), kClimbVsl0},
      {"a previous VSL 1000 is kept without the alerter", ContinuingThreat, kClimbVsl1000,
       kClimbVsl1000, clear_above(20), kClimbVsl1000},
      {"a stronger candidate waits while closest approach is far and the track weak",
       ContinuingThreat, kClimbVsl0, kClimbVsl0,
       [](Scene& s) {
         declared(s, 200);
         s.taus(25, 21);
         s.itf->alt_firmness = 1;
       },
       kClimbVsl0},
      {"(and with closest approach 20 s away it stands)", ContinuingThreat, kClimbVsl0, kClimbVsl0,
       [](Scene& s) {
         declared(s, 200);
         s.taus(25, 20);
         s.itf->alt_firmness = 1;
       },
       kClimb},
      {"(with a firm track it stands)", ContinuingThreat, kClimbVsl0, kClimbVsl0,
       [](Scene& s) {
         declared(s, 200);
         s.taus(25, 21);
       },
       kClimb},
  };
  run_rows(rows);
}

TEST(Strength, AltitudeAlerterDecidesTheWeakening) {
  // Past every other weakening test: 800 ft above the intruder, 20 s after the RA began.
  // The selection is 400 ft beyond the alerter limit.
  auto alerter = [](float v, float selection_offset) {
    return [v, selection_offset](Scene& s) {
      declared(s, 800);
      s.l.Own_Tracked_Alt_Rate = v;
      s.l.Altitude_Alerter = true;
      s.l.alerter_limit = 9000;
      s.l.selected_alt = 9000 + selection_offset;
      s.itf->Reversal = true;
    };
  };
  const Row rows[] = {
      {"climbing at 30 ft/s: 400 - 75 - 112.5 = 212.5 ft to spare, no weakening", ContinuingThreat,
       kClimb, kClimb, alerter(30, 400), kClimb, [](Scene& s) { EXPECT_TRUE(s.itf->Reversal); }},
      {"at 50 ft/s: 400 - 125 - 312.5 < 0, VSL 0", ContinuingThreat, kClimb, kClimb,
       alerter(50, 400), kClimbVsl0, [](Scene& s) { EXPECT_FALSE(s.itf->Reversal); }},
      {"descending at 30 ft/s toward a selection 400 ft below: no weakening", ContinuingThreat,
       kClimb, kClimb, alerter(-30, -400), kClimb},
      {"a selection on the other side: weakening", ContinuingThreat, kClimb, kClimb,
       alerter(30, -400), kClimbVsl0},
      {"a previous VSL 1000 weakens by the alerter rule too", ContinuingThreat, kClimbVsl1000,
       kClimbVsl1000, alerter(0, 400), kClimbVsl0},
  };
  run_rows(rows);
}

TEST(Strength, LevelOffAgainstACoordinatingIntruder) {
  // Own descending at 30 ft/s 2000 ft above a level coordinating intruder, one threat,
  // climb sense: L = 800 + 150 + 56.25 = 1006.25 ft.
  auto level_off = [](float above, float v, float intruder_rate = 0) {
    return [above, v, intruder_rate](Scene& s) {
      s.l.Own_Tracked_Alt_Rate = v;
      s.vertical(-above, intruder_rate);
      s.itf->equipage = 1;
    };
  };
  struct LevelRow {
    const char* why;
    WorkingListStatus status;
    std::function<void(Scene&)> set;
    bool level_off;
    RaWord word;
  };
  const LevelRow rows[] = {
      {"2000 ft beyond L: a level-off, VSL 0 of the climb sense", NewThreat, level_off(2000, -30),
       true, kClimbVsl0},
      {"1000 ft is inside L", NewThreat, level_off(1000, -30), false, kClimb},
      // The intruder climbing at 5 ft/s toward own adds 25 + 1.5625 ft: L = 1032.8125.
      {"1020 ft with the intruder coming closer", NewThreat, level_off(1020, -30, 5), false,
       kClimb},
      {"(1020 ft with it going away)", NewThreat, level_off(1020, -30, -5), true, kClimbVsl0},
      {"own moving away from the intruder", NewThreat, level_off(2000, 30), false, kClimb},
      {"own slower than 1000 fpm", NewThreat, level_off(2000, -16), false, kClimb},
      {"not a coordinating intruder", NewThreat,
       [&](Scene& s) {
         level_off(2000, -30)(s);
         s.itf->equipage = 3;
       },
       false, kClimb},
      {"not with several threats", NewThreat,
       [&](Scene& s) {
         level_off(2000, -30)(s);
         s.l.multi_threat = true;
       },
       false, kClimb},
  };
  for (const LevelRow& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s;
    TfEntry* tf = s.threat(0);
    row.set(s);
    WorkingListEntry post = post_of(s.itf, row.status);
    ResolutionRecord rec(s.l, post);
    rec.word = kClimb;  // the candidate
    StrengthSelection(rec).level_off_rule();
    EXPECT_EQ(tf->TCAS_LEVEL_OFF, row.level_off);
    EXPECT_EQ(rec.word, row.word);
    if (row.level_off) {
      EXPECT_FLOAT_EQ(tf->level_off_end, s.l.now + 7.75f);
      EXPECT_EQ(tf->level_off_own_rate, -30.0f);
      EXPECT_EQ(tf->level_off_intruder_rate, s.itf->zdint);
    }
  }

  // Held while own is still faster than 10 ft/s, before its end, with no turn toward.
  struct HoldRow {
    const char* why;
    float after, v, intruder_rate;
    bool held;
  };
  const HoldRow holds[] = {
      {"7.75 s in, still descending at 30 ft/s", 7.75f, -30, 0, true},
      {"past its end", 7.8f, -30, 0, false},
      {"own slowed to 10 ft/s", 2, -10, 0, false},
      {"own turned toward the intruder by more than 10 ft/s", 2, -40.5f, 0, false},
      {"(by 10 ft/s exactly)", 2, -40, 0, true},
      {"the intruder climbing toward own by more than 10 ft/s", 2, -30, 10.5f, false},
  };
  for (const HoldRow& row : holds) {
    SCOPED_TRACE(row.why);
    Scene s;
    TfEntry* tf = s.threat(kClimbVsl0);
    level_off(2000, row.v, row.intruder_rate)(s);
    tf->TCAS_LEVEL_OFF = true;
    tf->level_off_end = s.l.now + 7.75f;
    tf->level_off_own_rate = -30;
    tf->level_off_intruder_rate = 0;
    s.l.now += row.after;
    WorkingListEntry post = post_of(s.itf, ContinuingThreat);
    ResolutionRecord rec(s.l, post);
    rec.word = kClimb;  // a corrective candidate is made negative again while it holds
    StrengthSelection(rec).level_off_rule();
    EXPECT_EQ(tf->TCAS_LEVEL_OFF, row.held);
    EXPECT_EQ(rec.word, row.held ? kClimbVsl0 : kClimb);
  }
}

TEST(Strength, InhibitsMakeACorrectiveVsl0) {
  struct InhibitRow {
    const char* why;
    RaWord word;
    bool climb_inhibit, descend_inhibit, reversal;
    RaWord result;
    bool reversal_after;
  };
  const InhibitRow rows[] = {
      {"a corrective climb under the climb inhibit", kClimb, true, false, false, kClimbVsl0, false},
      {"not when it is a reversal", kClimb, true, false, true, kClimb, true},
      {"a corrective descend under the descend inhibit, reversal or not", kDescend, false, true,
       true, kDescendVsl0, false},
      {"a negative RA is left alone", kClimbVsl500, true, true, true, kClimbVsl500, true},
  };
  for (const InhibitRow& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s;
    s.threat(0);
    s.l.Climb_Inhibit = row.climb_inhibit;
    s.l.Descend_Inhibit = row.descend_inhibit;
    s.itf->Reversal = row.reversal;
    WorkingListEntry post = post_of(s.itf, NewThreat);
    ResolutionRecord rec(s.l, post);
    rec.word = row.word;
    StrengthSelection(rec).apply_inhibits();
    EXPECT_EQ(rec.word, row.result);
    EXPECT_EQ(s.itf->Reversal, row.reversal_after);
  }
}

TEST(Strength, HeldAndLastSecondsKeepThePreviousWord) {
  // 500 ft above the intruder, closing: VSL 0 is the candidate (500 - 83.3 < 425 for VSL 500).
  auto candidate_vsl0 = [](Scene& s) { declared(s, 500); };
  const Row rows[] = {
      {"a held RA (threat_state 1) keeps its word and skips the inhibits", ContinuingThreat, kClimb,
       kClimb,
       [&](Scene& s) {
         candidate_vsl0(s);
         s.itf->threat_state = 1;
         s.l.Climb_Inhibit = true;
       },
       kClimb},
      {"in the last 2.5 s of true tau the word is kept", ContinuingThreat, kClimb, kClimb,
       [&](Scene& s) {
         candidate_vsl0(s);
         s.taus(2.5f, 2);
       },
       kClimb},
      {"(2.6 s is not the last)", ContinuingThreat, kClimb, kClimb,
       [&](Scene& s) {
         candidate_vsl0(s);
         s.taus(2.6f, 2);
       },
       kClimbVsl0},
      {"inhibits still apply to the kept word of a declared threat", ContinuingThreat, kClimb,
       kClimb,
       [&](Scene& s) {
         candidate_vsl0(s);
         s.taus(2.5f, 2);
         s.l.Climb_Inhibit = true;
       },
       kClimbVsl0},
  };
  run_rows(rows);
}

TEST(Strength, SlowlyClosingThreatUnderACorrectiveRa) {
  // 500 ft above a level intruder, 2000 ft out: against alim VSL 0 would do (500 >= 425);
  // against zthr 600 the RA stays corrective. Level 4: slow means rd > -2126.6404 / 20.
  struct SlowRow {
    const char* why;
    float rd;
    RaWord result;
    float true_tau_after, projected_after;
  };
  const SlowRow rows[] = {
      {"diverging at 20 ft/s: goal zthr, then true_tau 0 and projected_rz rz", 20, kClimb, 0, 500},
      {"at 5 ft/s: true_tau is not r / rd, so it stays", 5, kClimb, 7, 500},
      {"closing at 50 ft/s: both stay as detection left them", -50, kClimb, 7, 123},
      {"closing at 200 ft/s is not slow: goal alim", -200, kClimbVsl0, 7, 123},
  };
  for (const SlowRow& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s;
    s.threat(kClimb);
    declared(s, 500);
    s.itf->r = 2000;
    s.itf->rd = row.rd;
    s.itf->divergence_cycles = 11;
    s.taus(7, 7);
    s.itf->projected_rz = 123;
    WorkingListEntry post = post_of(s.itf, ContinuingThreat);
    ResolutionRecord rec(s.l, post);
    rec.word = kClimb;
    select_strength(rec);
    EXPECT_EQ(rec.word, row.result);
    EXPECT_EQ(s.itf->true_tau, row.true_tau_after);
    EXPECT_EQ(s.itf->projected_rz, row.projected_after);
  }
}

TEST(Strength, RankOfAWord) {
  struct RankRow {
    RaWord word;
    int rank;
  };
  const RankRow rows[] = {{0x1870, 1}, {0x18F0, 1}, {0x0870, 2}, {0x08F0, 2},
                          {0x1070, 3}, {0x10F0, 3}, {0x0030, 4}, {0x00B0, 4},
                          {0x0010, 8}, {0x0090, 8}, {0x0000, 0}, {0x0020, 0}};
  for (const RankRow& row : rows) {
    SCOPED_TRACE(row.word);
    EXPECT_EQ(strength_rank(row.word), row.rank);
  }
}

}  // namespace
}  // namespace tcas::threat
