// The advisory outputs on composite states set by hand: the display state, the advisory of
// every control code, the aural on change only, the TRAFFIC timing, the low-altitude
// suppression, the mode and its limits, the copy of the last advisory, the aural text table,
// and the state report's composite lines.
#include <cmath>
#include <functional>

#include "threat_fixture.h"

namespace tcas::threat {
namespace {

// One float step below 60, so products with it fall slightly under the round fpm value. The
// expected values that use it must be formed by the same float multiplication, since the checks
// compare exactly.
constexpr float kFpm = 59.999996f;

// An instance in RA mode whose composite is set by each case, with a written advisory
// record behind it (last_advisory) that a copy can be told from.
struct OutputScene {
  // Declared before l because members are initialized in declaration order and l is bound to the
  // object that logic holds.
  hook::Instance logic{TCAS_new(0)};
  TcasLogic& l = *logic;
  TCAS_advisory adv{};
  TCAS_display_state disp{};

  // Starts from RA mode with no advisory (codes 1 and 1). The limits -4321 / -1234 / -2345 match
  // no computed limit in the tables, so finding them in the output proves a copy; code 7 alone
  // would not, because a reversal to descend also gives it.
  OutputScene() {
    l.RA_MODE = true;
    l.ta_mode = true;
    l.Combined_Control = 1;
    l.Vertical_Control = 1;
    l.last_advisory = TCAS_advisory{7, kAuralText[7], -4321, -1234, -2345, 0};
  }
  // The composite: control codes, strengths, and whether it changed.
  void composite(int combined, int vertical, int climb, int descend, bool changed = true) {
    // Strength 8 is a full climb or descend, 4 to 1 are VSL 0, 500, 1000 and 2000, and 0 means
    // nothing on that side. Crossing and target rate are not set here, so a case that depends on
    // them sets them itself.
    l.Combined_Control = combined;
    l.Vertical_Control = vertical;
    l.climb_strength = climb;
    l.descend_strength = descend;
    l.advisory_changed = changed;
  }
  // Passes both records, the normal path; the cases with a null record call write_advisory_outputs
  // directly.
  void write() { l.write_advisory_outputs(&disp, &adv); }
};

TEST(AdvisoryOutput, DisplayState) {
  struct Row {
    const char* why;
    int combined, vertical, climb, descend;
    bool crossing;
    float target;
    TCAS_display_state expected;
  };
  // With an advisory, both control codes come out one lower than the composite's (3, 1 gives 2,
  // 0). The strengths are renumbered so that 8, 4, 3, 2, 1 become 1, 2, 3, 4, 5, and 0 stays 0.
  // Combined code 1 overrides all of this, even a target of 25.
  const Row rows[] = {
      {"no advisory: every field 0 whatever the strengths",
       1,
       3,
       8,
       4,
       true,
       25,
       {0, 0, 0, 0, 0, 0}},
      {"clear of conflict", 2, 1, 0, 0, false, 0, {1, 0, 0, 0, 0, 0}},
      {"corrective climb: rank 8 is 1, the target in fpm by 59.999996",
       3,
       1,
       8,
       0,
       false,
       25,
       {2, 0, 1, 0, 0, 25 * kFpm}},
      {"corrective descend with a crossing", 4, 2, 0, 8, true, -25, {3, 1, 0, 1, 1, -25 * kFpm}},
      {"preventive VSL 0 both sides, maintain", 5, 5, 4, 4, false, 0, {4, 4, 2, 2, 0, 0}},
      {"VSL 500 / 1000 / 2000: ranks 3, 2, 1", 5, 1, 3, 2, false, 0, {4, 0, 3, 4, 0, 0}},
      {"(rank 1)", 5, 4, 1, 0, false, 0, {4, 3, 5, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    OutputScene s;
    s.composite(row.combined, row.vertical, row.climb, row.descend);
    s.l.ra_crossing = row.crossing;
    s.l.target_rate = row.target;
    // Filled with 9 beforehand so that a field the call leaves unwritten fails the check, above
    // all in the rows that expect 0.
    s.disp = TCAS_display_state{9, 9, 9, 9, 9, 9};
    s.write();
    EXPECT_EQ(s.disp.combined_control, row.expected.combined_control);
    EXPECT_EQ(s.disp.vertical_control, row.expected.vertical_control);
    EXPECT_EQ(s.disp.up_sense, row.expected.up_sense);
    EXPECT_EQ(s.disp.down_sense, row.expected.down_sense);
    EXPECT_EQ(s.disp.crossing, row.expected.crossing);
    // An exact comparison: the target must be the product with kFpm and not a rounded rate.
    EXPECT_EQ(s.disp.target_rate_fpm, row.expected.target_rate_fpm);
  }
  // Floats near 1500 are about 0.00012 apart, so 25 times the factor lands on the step just below
  // 1500. This keeps the display rows able to tell the factor from a plain 60.
  EXPECT_NE(25 * kFpm, 1500.0f) << "1499.9999, not 1500";
}

TEST(AdvisoryOutput, AdvisoryOfEveryControlCode) {
  // The last advisory written (code 7, -4321 / -1234 / -2345) shows where a copy is made.
  struct Row {
    const char* why;
    int combined, vertical, climb, descend;
    bool crossing;
    float target;
    int code;
    // A vs_min of -10000 or a vs_max of 10000 means no limit on that side, and a vs_target of
    // 10000 means no target.
    float vs_min, vs_max, vs_target;
  };
  // A climb-side VSL sets vs_min to the negated rate and a descend-side VSL sets vs_max to the
  // positive one: strengths 3 and 4 give -500 and 0. The target follows vs_min for combined code
  // 3, vs_max for code 4, and is 10000 otherwise. That holds for copies too, which is why they
  // expect -4321 or -1234 as the target and not the stored -2345.
  const Row rows[] = {
      {"clear of conflict", 2, 1, 0, 0, false, 0, 13, -10000, 10000, 10000},
      {"corrective climb", 3, 1, 8, 0, false, 25, 1, 1500, 10000, 1500},
      {"corrective climb with a descend-side VSL 0: vs_max 0", 3, 1, 8, 4, false, 25, 1, 1500, 0,
       1500},
      {"a weakened corrective climb at VSL 0: adjust", 3, 1, 4, 0, false, 0, 5, 0, 10000, 0},
      {"(VSL 500)", 3, 1, 3, 0, false, 0, 5, -500, 10000, -500},
      {"(VSL 1000)", 3, 1, 2, 0, false, 0, 5, -1000, 10000, -1000},
      {"(VSL 2000)", 3, 1, 1, 0, false, 0, 5, -2000, 10000, -2000},
      {"corrective climb without a climb side: a copy of the last advisory", 3, 1, 0, 8, false, -25,
       7, -4321, -1234, -4321},
      {"(with a descend-side VSL 0 the copy's vs_max becomes 0)", 3, 1, 0, 4, false, 0, 7, -4321, 0,
       -4321},
      {"crossing climb", 3, 2, 8, 0, true, 25, 3, 1500, 10000, 1500},
      {"reversed to climb", 3, 3, 8, 0, false, 25, 6, 1500, 10000, 1500},
      {"increase climb", 3, 4, 8, 0, false, 41.666668f, 8, 2500, 10000, 2500},
      {"maintain the climb at 30 ft/s", 3, 5, 8, 0, false, 30, 10, 30 * kFpm, 10000, 30 * kFpm},
      {"a crossing climb at VSL 0: a copy", 3, 2, 4, 0, true, 0, 7, -4321, -1234, -4321},
      {"(an increase at VSL 1000: a copy)", 3, 4, 2, 0, false, 0, 7, -4321, -1234, -4321},
      {"corrective descend", 4, 1, 0, 8, false, -25, 2, -10000, -1500, -1500},
      {"corrective descend with a climb-side VSL 0: vs_min 0", 4, 1, 4, 8, false, -25, 2, 0, -1500,
       -1500},
      {"a weakened corrective descend at VSL 0", 4, 1, 0, 4, false, 0, 5, -10000, 0, 0},
      {"(VSL 500)", 4, 1, 0, 3, false, 0, 5, -10000, 500, 500},
      {"(VSL 1000)", 4, 1, 0, 2, false, 0, 5, -10000, 1000, 1000},
      {"(VSL 2000)", 4, 1, 0, 1, false, 0, 5, -10000, 2000, 2000},
      {"corrective descend without a descend side: a copy", 4, 1, 8, 0, false, 25, 7, -4321, -1234,
       -1234},
      {"crossing descend", 4, 2, 0, 8, true, -25, 4, -10000, -1500, -1500},
      {"reversed to descend", 4, 3, 0, 8, false, -25, 7, -10000, -1500, -1500},
      {"increase descent", 4, 4, 0, 8, false, -41.666668f, 9, -10000, -2500, -2500},
      {"maintain the descent at 30 ft/s", 4, 5, 0, 8, false, -30, 10, -10000, -30 * kFpm,
       -30 * kFpm},
      {"(a reversal at VSL 0: a copy)", 4, 3, 0, 4, false, 0, 7, -4321, -1234, -1234},
      {"preventive: monitor, VSL 500 below and VSL 0 above", 5, 1, 3, 4, false, 0, 12, -500, 0,
       10000},
      {"preventive VSL 1000 / 2000", 5, 1, 2, 1, false, 0, 12, -1000, 2000, 10000},
      {"preventive, climb side only (the descend limit stays)", 5, 1, 4, 0, false, 0, 12, 0, 10000,
       10000},
      {"preventive maintain", 5, 5, 4, 4, false, 0, 10, 0, 0, 10000},
      {"preventive maintain with a crossing", 5, 5, 4, 4, true, 0, 11, 0, 0, 10000},
      {"(a preventive crossing without maintain is monitor)", 5, 2, 4, 0, true, 0, 12, 0, 10000,
       10000},
      {"no advisory", 1, 1, 0, 0, false, 0, 0, -10000, 10000, 10000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    OutputScene s;
    // A run without an advisory raises this count to 3, one short of the 4 at which TRAFFIC can
    // replace code 0 in the last row.
    s.l.traffic_repeat = 2;  // no TRAFFIC here
    s.composite(row.combined, row.vertical, row.climb, row.descend);
    s.l.ra_crossing = row.crossing;
    s.l.target_rate = row.target;
    s.write();
    EXPECT_EQ(s.adv.code, row.code);
    EXPECT_STREQ(s.adv.text, kAuralText[row.code]);
    EXPECT_EQ(s.adv.vs_min, row.vs_min);
    EXPECT_EQ(s.adv.vs_max, row.vs_max);
    EXPECT_EQ(s.adv.vs_target, row.vs_target);
    EXPECT_EQ(s.adv.mode, 0);
    // Negative zero compares equal to 0, so the checks above would accept it. Negating a VSL 0 on
    // the climb side could produce one, hence the separate look at the sign bit.
    for (float limit : {s.adv.vs_min, s.adv.vs_max, s.adv.vs_target}) {
      if (limit == 0) {
        EXPECT_FALSE(std::signbit(limit)) << "a VSL 0 limit is +0";
      }
    }
    // The stored record is what a later run copies from, so it has to match what the caller
    // received.
    EXPECT_EQ(s.l.last_advisory.code, s.adv.code) << "stored as written";
    EXPECT_EQ(s.l.last_advisory.vs_target, s.adv.vs_target);

    // The same advisory in a run without a change keeps its limits and loses its aural;
    // clear of conflict is said once anyway.
    OutputScene quiet;
    quiet.l.traffic_repeat = 2;
    quiet.composite(row.combined, row.vertical, row.climb, row.descend, false);
    quiet.l.ra_crossing = row.crossing;
    quiet.l.target_rate = row.target;
    quiet.write();
    // Code 13 is the exception to the rule that an unchanged composite gives code 0. The limits
    // below are still expected in full, since they do not depend on the change flag.
    EXPECT_EQ(quiet.adv.code, row.code == 13 ? 13 : 0);
    EXPECT_EQ(quiet.adv.vs_min, row.vs_min);
    EXPECT_EQ(quiet.adv.vs_max, row.vs_max);
  }
}

TEST(AdvisoryOutput, TrafficAural) {
  struct Row {
    const char* why;
    int combined;
    int repeat;  // before the run
    bool new_ta;
    int prev_ta_count;
    int code;
    int repeat_after;
  };
  // Each run without an advisory adds one to the count, up to 4. From 3 it reaches 4, and with a
  // new TA the code is 14 and the count returns to 0. From 4 without a new TA it stays at 4 with
  // code 0. From 2 it only reaches 3, so even a new TA gives no TRAFFIC.
  const Row rows[] = {
      {"the fourth run without an RA with a new TA: TRAFFIC", 1, 3, true, 0, 14, 0},
      {"(when the previous cycle counted a TA: the other TRAFFIC code)", 1, 3, true, 2, 15, 0},
      {"the count stays at 4 until a new TA", 1, 4, false, 0, 0, 4},
      {"(and then TRAFFIC at once)", 1, 4, true, 1, 15, 0},
      {"the third run: no TRAFFIC, and the new TA is gone by the next run", 1, 2, true, 0, 0, 3},
      {"clear of conflict counts as an advisory: the count starts again", 2, 4, true, 0, 13, 0},
      {"an RA: the count starts again", 3, 4, true, 0, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    OutputScene s;
    // Only the RA row gets a climb strength, which yields code 1; the other rows have no strength
    // on either side.
    s.composite(row.combined, 1, row.combined == 3 ? 8 : 0, 0);
    s.l.traffic_repeat = row.repeat;
    s.l.new_ta = row.new_ta;
    s.l.prev_ta_count = row.prev_ta_count;
    s.write();
    // Codes 14 and 15 share the text TRAFFIC, so only this check tells them apart.
    EXPECT_EQ(s.adv.code, row.code);
    EXPECT_STREQ(s.adv.text, kAuralText[row.code]);
    EXPECT_EQ(s.l.traffic_repeat, row.repeat_after);
  }
}

TEST(AdvisoryOutput, LowAltitudeSuppressionModeAndRecords) {
  struct Row {
    const char* why;
    bool process_mode;
    float radio_alt;
    bool ra_mode, ta_mode;
    int code;
    const char* text;
    int mode;
    float vs_min;
  };
  // The suppression applies strictly below 500 ft and needs process mode as well: 499 clears the
  // code, 500 does not. Mode is 0 with RA mode on, 2 with only TA mode and 1 with neither. In
  // modes 1 and 2 the climb's 1500 limit gives way to the open -10000.
  const Row rows[] = {
      {"499 ft radio altitude in process mode: no aural code, the text stays", true, 499, true,
       true, 0, "CLIMB", 0, 1500},
      {"(500 ft: the aural)", true, 500, true, true, 1, "CLIMB", 0, 1500},
      {"(499 ft outside process mode: the aural)", false, 499, true, true, 1, "CLIMB", 0, 1500},
      {"TA only: mode 2, no limits whatever the composite holds", false, 3000, false, true, 1,
       "CLIMB", 2, -10000},
      {"neither: mode 1", false, 3000, false, false, 1, "CLIMB", 1, -10000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    OutputScene s;
    process_mode_flag = row.process_mode;  // after the creation, which sets it
    s.l.own.radio_alt = row.radio_alt;
    s.l.RA_MODE = row.ra_mode;
    s.l.ta_mode = row.ta_mode;
    s.composite(3, 1, 8, 0);
    s.l.target_rate = 25;
    s.write();
    EXPECT_EQ(s.adv.code, row.code);
    EXPECT_STREQ(s.adv.text, row.text);
    EXPECT_EQ(s.adv.mode, row.mode);
    EXPECT_EQ(s.adv.vs_min, row.vs_min);
    EXPECT_EQ(s.adv.vs_max, 10000.0f);
    EXPECT_EQ(s.adv.vs_target, row.mode == 0 ? 1500.0f : 10000.0f);
    // The record keeps the suppressed code, so the 499 ft row stores 0 and not 1.
    EXPECT_EQ(s.l.last_advisory.code, row.code);
    EXPECT_EQ(s.l.last_advisory.mode, row.mode);
    // The flag outlives the scene, so it is put back for the cases that follow. The EXPECT checks
    // do not leave the loop on failure, so this line is still reached.
    process_mode_flag = false;
  }

  // Only a display state record: filled; the aural state does not move.
  OutputScene s;
  // An RA would reset the TRAFFIC count to 0 and store code 1. The count still at 3 and the stored
  // code still 7 therefore show that the advisory part did not run.
  s.composite(3, 1, 8, 0);
  s.l.traffic_repeat = 3;
  s.l.write_advisory_outputs(&s.disp, nullptr);
  EXPECT_EQ(s.disp.combined_control, 2);
  EXPECT_EQ(s.l.traffic_repeat, 3);
  EXPECT_EQ(s.l.last_advisory.code, 7);
  // Only an advisory record: made from a display state of its own.
  s.disp = TCAS_display_state{};
  // The caller's display record was zeroed just before, so a write into it would show. The count
  // now drops from 3 to 0, because this call does run the aural part.
  s.l.write_advisory_outputs(nullptr, &s.adv);
  EXPECT_EQ(s.adv.code, 1);
  EXPECT_EQ(s.adv.vs_min, 1500.0f);
  EXPECT_EQ(s.l.traffic_repeat, 0);
  EXPECT_EQ(s.disp.combined_control, 0) << "not the caller's";
  // Neither: nothing moves.
  s.l.traffic_repeat = 2;
  // The composite still holds an RA, so any aural handling would reset the count; 2 shows there
  // was none. The stored code 1 is left from the call before.
  s.l.write_advisory_outputs(nullptr, nullptr);
  EXPECT_EQ(s.l.traffic_repeat, 2);
  EXPECT_EQ(s.l.last_advisory.code, 1);
}

TEST(AdvisoryOutput, AuralTextTable) {
  // Written out separately from kAuralText so that a changed or moved entry is caught. The
  // position is the advisory code, and the loop below runs to kAdvisoryCodes, so a new code needs
  // its string here too.
  const char* const texts[] = {"",
                               "CLIMB",
                               "DESCEND",
                               "CROSSING CLIMB",
                               "CROSSING DESCEND",
                               "ADJUST V/S",
                               "CLIMB NOW",
                               "DESCEND NOW",
                               "INCREASE CLIMB",
                               "INCREASE DESCENT",
                               "MAINTAIN V/S",
                               "MAINTAIN V/S CROSSING",
                               "MONITOR V/S",
                               "CLEAR OF CONFLICT",
                               "TRAFFIC",
                               "TRAFFIC"};
  for (int code = 0; code < kAdvisoryCodes; ++code) EXPECT_STREQ(kAuralText[code], texts[code]);
  EXPECT_STREQ(reset_advisory().text, "");
}

// The composite lines of the state report, each from the members it reads.
TEST(StateReport, CompositeLines) {
  struct Row {
    const char* why;
    // Changes a fresh instance; whatever a row does not set keeps its value from creation.
    std::function<void(TcasLogic&)> set;
    const char* combined;
    const char* vertical;
    const char* composite;
  };
  // The combined line tries the climb flag, the descend flag, any strength (Preventive), clear of
  // conflict, then No_Adv. The vertical line tries increase, crossing with maintain, crossing,
  // maintain, reversal, then Other. The composite line uses the strengths alone, climb side first:
  // 4 and 2 give Neg,VSL0,VSL1000.
  const Row rows[] = {
      {"no RA", [](TcasLogic&) {}, "No_Adv", "Other", "No_RA"},
      {"clear of conflict", [](TcasLogic& l) { l.clear_of_conflict = true; }, "Clear_Conf", "Other",
       "No_RA"},
      {"a corrective climb: the flag, not Combined_Control",
       [](TcasLogic& l) {
         l.climb_strength = 8;
         l.Corrective_Climb = true;
         // Set to the preventive code on purpose: the report must still say Cor_Clm.
         l.Combined_Control = 5;
       },
       "Cor_Clm", "Other", "Climb"},
      {"both flags: the climb's first",
       [](TcasLogic& l) {
         // Only the descend side has a strength, so the two lines differ: the flags give Cor_Clm
         // while the strengths give Descend.
         l.descend_strength = 8;
         l.Corrective_Climb = l.Corrective_Descend = true;
       },
       "Cor_Clm", "Other", "Descend"},
      {"a corrective descend",
       [](TcasLogic& l) {
         l.descend_strength = 8;
         l.Corrective_Descend = true;
       },
       "Cor_Des", "Other", "Descend"},
      {"preventive, both sides",
       [](TcasLogic& l) {
         l.climb_strength = 4;
         l.descend_strength = 2;
         // Set together with strengths to show that an advisory on either side outranks clear of
         // conflict.
         l.clear_of_conflict = true;
       },
       "Preventive", "Other", "Neg,VSL0,VSL1000"},
      {"one side only", [](TcasLogic& l) { l.descend_strength = 1; }, "Preventive", "Other",
       "Neg,No_Clm_VSL,VSL2000"},
      {"(the other side)", [](TcasLogic& l) { l.climb_strength = 3; }, "Preventive", "Other",
       "Neg,VSL500,No_Des_VSL"},
      {"increase first, whatever else",
       [](TcasLogic& l) {
         l.climb_strength = 8;
         l.increase_active = true;
         l.composite_crossing = l.composite_maintain = l.composite_reversal = true;
         // The maintain code, which the vertical line must ignore, as it is built from the flags.
         l.Vertical_Control = 5;
       },
       "Preventive", "Increase", "Climb"},
      {"crossing with maintain",
       [](TcasLogic& l) {
         l.composite_crossing = l.composite_maintain = l.composite_reversal = true;
       },
       "No_Adv", "Crossing_Maintain", "No_RA"},
      {"crossing before reversal",
       [](TcasLogic& l) { l.composite_crossing = l.composite_reversal = true; }, "No_Adv",
       "Crossing", "No_RA"},
      {"maintain before reversal",
       [](TcasLogic& l) { l.composite_maintain = l.composite_reversal = true; }, "No_Adv",
       "Maintain", "No_RA"},
      {"reversal", [](TcasLogic& l) { l.composite_reversal = true; }, "No_Adv", "Reversal",
       "No_RA"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // A new instance for each row, so flags set by one row cannot reach the next.
    hook::Instance logic(TCAS_new(0));
    TcasLogic& l = *logic;
    l.Broadcast_Cycle = 3;
    row.set(l);
    const StateReport report = state_report(l);
    EXPECT_EQ(report.own_value("Combined_Control"), row.combined);
    EXPECT_EQ(report.own_value("Vertical_Control"), row.vertical);
    EXPECT_EQ(report.own_value("Composite_RA"), row.composite);
    EXPECT_EQ(report.own_value("Broadcast Cycle"), "3");
    // Expected values are read back from the instance, so these two lines are checked in every
    // row, including those that set neither flag.
    EXPECT_EQ(report.own_value("Corrective_Climb"), l.Corrective_Climb ? "Y" : "N");
    EXPECT_EQ(report.own_value("Corrective_Descend"), l.Corrective_Descend ? "Y" : "N");
  }
}

}  // namespace
}  // namespace tcas::threat
