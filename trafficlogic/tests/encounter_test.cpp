// Encounters with one threat at a time flown through the C interface: declaration at the
// cycle the thresholds give, the RA's sense and strength, weakening, the end of a threat
// by each road, levels above the tables, a degenerate geometry, and the entry of a track
// that goes stale in process mode. Results are read from the state report and the hook.
#include <functional>

#include "threat_fixture.h"

namespace tcas::threat {
namespace {

constexpr int kIntruder = 0x4A0001;

class EncounterTest : public ::testing::Test {
 protected:
  void SetUp() override { process_mode_flag = false; }
  void TearDown() override { process_mode_flag = false; }
};

// The first cycle at which the exact geometry's modified tau is below the threshold.
int declaration_cycle(const Closure& line, double dmod, double tau) {
  for (int k = 0; k < 200; ++k)
    if (line.modified_tau(k, dmod) < tau) return k;
  return -1;
}

TEST_F(EncounterTest, HeadOnIsDeclaredWhenTheModifiedTauPassesTau) {
  // Both aircraft level, closing at 300 ft/s head-on, the intruder 200 ft above or below.
  // The RA is corrective and away from the intruder: own and intruder level, rz and
  // projected_rz both short of alim. The separation rejected is g(Tm) - 200 ft, own's
  // gain g of a 1500 fpm response by the modified tau.
  struct Row {
    const char* why;
    float own_alt, radio_alt;
    bool radio_valid;
    int min_sl;
    int sl;
    float above;
    const char* sense;
  };
  const Row rows[] = {
      {"level 4 (radio 3000 ft), intruder above: descend", 8000, 3000, true, 0, 4, 200, "Descend"},
      {"level 4, intruder below: climb", 8000, 3000, true, 0, 4, -200, "Climb"},
      {"level 3 (radio 2000 ft): TAU 15 s", 8000, 2000, true, 0, 3, 200, "Descend"},
      {"level 3, below", 8000, 2000, true, 0, 3, -200, "Climb"},
      {"level 6 from the intruder's min_sl: TAU 30 s", 8000, 3000, true, 6, 6, 200, "Descend"},
      {"level 6 from min_sl, below", 8000, 3000, true, 6, 6, -200, "Climb"},
      {"level 6 from 12000 ft with the radio lost", 12000, 0, false, 0, 6, 200, "Descend"},
      {"level 6 with the radio lost, below", 12000, 0, false, 0, 6, -200, "Climb"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const double dmod = DMOD[row.sl];
    const double tau = TAU[row.sl];
    const Closure line = Closure::passing_at(40, dmod, tau, 300, row.above);
    const int K = declaration_cycle(line, dmod, tau);
    ASSERT_EQ(K, 40);
    EncounterDriver d;
    for (int k = 0; k <= K; ++k) {
      TCAS_intruder_input in =
          intruder_at(static_cast<float>(line.slant(k)), row.own_alt + row.above);
      in.min_sl = row.min_sl;
      d.cycle(own_at(row.own_alt, row.radio_alt, row.radio_valid), {in});
      const StateReport report = d.report();
      if (k < K) {
        ASSERT_EQ(d.track(kIntruder)->threat_state, 0) << "cycle " << k;
        if (k > 0) {
          ASSERT_TRUE(report.has_line(1, "Non-Threat")) << "cycle " << k;
        }
        continue;
      }
      const ItfEntry& t = *d.track(kIntruder);
      EXPECT_EQ(t.sl, row.sl);
      EXPECT_EQ(report.value(1, "Intruder_Status"), "RA");
      EXPECT_EQ(report.block_from(1, "Crossing = "),
                (std::vector<std::string>{
                    "Crossing = Non_Cross", "Range_Test = Pass", "Reversal = No_Rev",
                    "Consider_Reversal = No_Hit", "Reversal_Inhibit = No",
                    std::string("Sense = ") + row.sense, "Strength = Nom_1500",
                    "Nominal_1500fpm = No_Increase_Hits", "TCAS_LEVEL_OFF = No"}));
      EXPECT_EQ(d.threat_class(0), 3) << "the display's resolution advisory class";
      const int code = row.above > 0 ? 6 : 1;
      ASSERT_NE(t.tf, nullptr);
      EXPECT_EQ(t.tf->ra_code, code);
      EXPECT_EQ(d.logic().ra_code_mask, 1 << code);
      const double Tm = std::min<double>(t.modified_tau, TAU_CAP[row.sl]);
      EXPECT_LT(t.modified_tau, tau);
      EXPECT_NEAR(t.rejected_separation, corrective_gain(Tm) - 200, 0.05);
    }
  }
}

TEST_F(EncounterTest, CrossingRaWaitsForTheIntruderWithin600Feet) {
  // Own level at 8000 ft (level 4, layer 3); the intruder climbs at 40 ft/s from below and
  // is 700 ft below when the range test first passes (cycle 40): its vertical tau 17.5 s
  // passes VTAU 18 s, but descend is the better sense and would cross it, so the RA waits
  // for abs_rz <= 600 ft.
  const Closure line = Closure::passing_at(40, DMOD[4], 20, 300, 0);
  auto intruder_alt = [](int k) { return 7300 + 40.0f * (k - 40); };
  EncounterDriver d;
  int declared = -1;
  for (int k = 0; k <= 45 && declared < 0; ++k) {
    const float alt = intruder_alt(k);
    d.cycle(own_at(8000),
            {intruder_at(static_cast<float>(std::hypot(line.h0 - 300.0 * k, 8000 - alt)), alt)});
    const ItfEntry& t = *d.track(kIntruder);
    if (k < 40) {
      ASSERT_EQ(t.threat_state, 0) << "cycle " << k;
      if (k >= 2) {
        ASSERT_GE(t.modified_tau, 20) << "cycle " << k;
      }
      continue;
    }
    SCOPED_TRACE(k);
    EXPECT_LT(t.modified_tau, 20) << "the range test passes";
    EXPECT_LT(t.vertical_tau, 18) << "so does the altitude test";
    if (t.threat_state == 0) {
      EXPECT_GT(t.abs_rz, 600) << "held back only by the crossing";
      continue;
    }
    declared = k;
    EXPECT_LE(t.abs_rz, 600);
    EXPECT_GT(t.rz, 0) << "own above";
    EXPECT_EQ(d.report().value(1, "Sense"), "Descend");
    // By hand from the tracked values: the climb and descend separations over the window,
    // the intruder on its straight line, own with a 1500 fpm response after 5 s.
    auto at = [&](double T) {
      const double intruder = t.zint + t.zdint * T - 8000;  // relative to own
      return std::pair{corrective_gain(T) - intruder, intruder + corrective_gain(T)};
    };
    const auto [Ct, Dt] = at(std::min<double>(t.true_tau, 30));
    const auto [Cm, Dm] = at(std::min<double>(t.modified_tau, 30));
    const double C = std::min(Ct, Cm);
    const double D = std::min(Dt, Dm);
    EXPECT_LT(C, D) << "descend is better";
    EXPECT_LT(C, 350) << "and the climb misses alim, so no bias toward it";
    EXPECT_NEAR(t.rejected_separation, C, 0.05);
    EXPECT_NEAR(C, 120, 45) << "well below alim";
  }
  EXPECT_EQ(declared, 43) << "580 ft below: the first cycle within 600 ft";
}

TEST_F(EncounterTest, CorrectiveClimbWeakensToVsl0) {
  // A corrective climb against a level intruder 200 ft below (level 4, layer 3: alim 350 ft).
  // From the cycle after the RA own climbs at a scripted rate. The RA becomes VSL 0 in the
  // first cycle in which 10 s have passed since it began and rz, as tracked, is at least
  // alim + 75 ft (a corrective previous word makes VSL 0 need the margin); never a
  // non-zero VSL. With the alerter available its rule decides instead.
  struct Row {
    const char* why;
    float climb_fps;
    float selection_above_limit;  // NaN: no alerter
    int weakens;                  // cycles after the RA, -1: not before closest approach
  };
  const float no_alerter = std::nanf("");
  const Row rows[] = {
      {"climbing at 40 ft/s: beyond 425 ft after 6 s, weakened at 10 s", 40, no_alerter, 10},
      {"climbing at 18 ft/s: 344 ft at 8 s, 416 ft at 12 s, 434 ft at 13 s", 18, no_alerter, 13},
      {"an alerter selection 400 ft above its limit: own at 18 ft/s can level off, kept", 18, 400,
       -1},
      {"a selection 50 ft above: weakened as without it", 18, 50, 13},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const Closure line = Closure::passing_at(40, DMOD[4], 20, 300, 200);
    EncounterDriver d;
    float own = 8000;
    int K = -1;
    int weakened = -1;
    for (int k = 0; k <= 58; ++k) {  // true tau above 2.5 s throughout
      if (K >= 0) own += row.climb_fps;
      TCAS_own_input in = own_at(own);
      if (!std::isnan(row.selection_above_limit)) {
        in.alerter_valid = 1;
        in.alerter_selected_alt = 900000;  // 9000 ft, in hundredths
        in.alerter_limit_alt = 9000 - row.selection_above_limit;
      }
      d.cycle(in, {intruder_at(static_cast<float>(line.slant(k)), 7800)});
      const ItfEntry& t = *d.track(kIntruder);
      if (K < 0) {
        if (t.threat_state == 3) K = k;
        continue;
      }
      const std::string strength = d.report().value(1, "Strength");
      const int n = k - K;
      SCOPED_TRACE(n);
      if (weakened < 0 && strength != "Nom_1500") {
        weakened = n;
        EXPECT_GE(n, 10);
        EXPECT_GE(t.rz, 425);
        EXPECT_EQ(t.last_ra_change, 0.0f) << "the change is this cycle's";
      }
      if (weakened >= 0) {
        EXPECT_EQ(strength, "VSL_0");
      } else if (std::isnan(row.selection_above_limit) && n >= 10) {
        EXPECT_LT(t.rz, 425) << "still corrective: short of alim + 75";
      }
      EXPECT_EQ(d.report().value(1, "Sense"), "Climb");
    }
    EXPECT_EQ(K, 40);
    EXPECT_EQ(weakened, row.weakens);
  }
}

TEST_F(EncounterTest, ThreatsEnd) {
  // A descend RA against a level intruder 200 ft above, declared at cycle 40; afterwards
  // the reports change as each row says.
  enum class After { Pass, Jump, Suppress, StopAltitude, SuppressWithoutAltitude, Stale };
  struct Row {
    const char* why;
    After after;
    int terminated;  // cycle
    const char* status;
    bool track_kept;  // in the cycle of the termination
  };
  const Row rows[] = {
      {"closest approach: the range test fails once, the RA is held a cycle, then ends",
       After::Pass, 68, "TA", true},
      {"reports 1 NM further out: failing at once, held until 4.5 s after the RA began",
       After::Jump, 45, "TA", true},
      {"suppressed: terminated at once with status 0, then held as a TA by the 8 cycles of "
       "its hold (7 left)",
       After::Suppress, 42, "TA", true},
      {"altitude reports stop: terminated at once", After::StopAltitude, 42, "TA", true},
      {"suppressed in the report that loses the altitude (already shown as a TA): its RA "
       "ends all the same",
       After::SuppressWithoutAltitude, 42, "TA", true},
      {"no report: kept as dropped while it holds a code, terminated and shown as a TA at "
       "most",
       After::Stale, 42, "TA", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const Closure line = Closure::passing_at(40, DMOD[4], 20, 300, 200);
    EncounterDriver d;
    int first_fail = -1;
    for (int k = 0; k <= row.terminated + 1; ++k) {
      std::vector<TCAS_intruder_input> reports;
      TCAS_intruder_input in = intruder_at(static_cast<float>(line.slant(k)), 8200);
      if (k > 41) {
        switch (row.after) {
          case After::Pass:
            break;
          case After::Jump:
            in.range += 6076;
            break;
          case After::Suppress:
            in.suppress = 1;
            break;
          case After::StopAltitude:
            in.alt_reporting = 0;
            break;
          case After::SuppressWithoutAltitude:
            in.suppress = 1;
            in.alt_reporting = 0;
            break;
          case After::Stale:
            break;
        }
      }
      if (!(row.after == After::Stale && k > 41)) reports.push_back(in);
      d.cycle(own_at(8000), reports);
      ItfEntry* t = d.track(kIntruder);
      if (k < 40) continue;
      SCOPED_TRACE(k);
      if (k == row.terminated + 1) {
        if (row.after == After::Stale) {
          EXPECT_EQ(t, nullptr) << "no code left: purged";
        }
        break;
      }
      ASSERT_NE(t, nullptr);
      const StateReport report = d.report();
      if (k < row.terminated) {
        EXPECT_EQ(report.value(1, "Intruder_Status"), "RA");
        EXPECT_EQ(d.logic().ra_code_mask, 1 << 6);
        if (report.value(1, "Range_Test") == "Fail" && first_fail < 0) first_fail = k;
        if (first_fail >= 0) {
          EXPECT_EQ(report.value(1, "Range_Test"), "Fail");
          EXPECT_EQ(t->threat_state, 1);
          // Held one cycle at least, and then while the RA changed 4.5 s ago or less (after
          // the run the stored time is that long before the coming cycle's 0).
          if (k > first_fail) {
            EXPECT_LE(-t->last_ra_change, 4.5f) << "held";
          }
        }
        continue;
      }
      EXPECT_TRUE(report.has_line(1, "Non-Threat"));
      EXPECT_EQ(report.value(1, "Intruder_Status"), row.status);
      EXPECT_EQ(d.logic().ra_code_mask, 0) << "the code is released";
      EXPECT_EQ(d.logic().threat_file.size(), 0);
      EXPECT_EQ(t->tf, nullptr);
      EXPECT_EQ(t->last_ra_word, 0x0090);
      // A held RA that ends by a failed range test is announced clear of conflict in this
      // run (the composite takes the intruder's coc_pending); the other roads are not.
      const bool clear = row.after == After::Pass || row.after == After::Jump;
      EXPECT_FALSE(t->coc_pending) << "taken by the composite";
      EXPECT_EQ(report.own_value("Combined_Control"), clear ? "Clear_Conf" : "No_Adv");
      EXPECT_EQ(d.logic().Combined_Control, clear ? 2 : 1);
    }
    if (row.after == After::Pass) {
      EXPECT_EQ(first_fail, row.terminated - 1);
    }
    if (row.after == After::Jump) {
      EXPECT_EQ(first_fail, 42);
    }
  }
}

TEST_F(EncounterTest, IntrudersThatAreNeverThreats) {
  struct Row {
    const char* why;
    bool suppress, alt_reporting;
  };
  const Row rows[] = {
      {"a suppressed intruder", true, true},
      {"an intruder without altitude reporting", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const Closure line = Closure::passing_at(40, DMOD[4], 20, 300, 200);
    EncounterDriver d;
    for (int k = 0; k <= 70; ++k) {
      TCAS_intruder_input in = intruder_at(static_cast<float>(line.slant(k)), 8200);
      in.suppress = row.suppress;
      in.alt_reporting = row.alt_reporting;
      d.cycle(own_at(8000), {in});
      ASSERT_EQ(d.track(kIntruder)->threat_state, 0) << k;
      ASSERT_NE(d.threat_class(0), 3) << k;
    }
    EXPECT_EQ(d.logic().threat_file.size(), 0);
  }
}

TEST_F(EncounterTest, LevelsAboveTheTablesAreTakenAsSeven) {
  // An intruder asking for level 8: tested and resolved at level 7 (TAU 35 s, DMOD
  // 6683.7271 ft), its level staying 7 while a threat, the process going on past it.
  const double dmod = 6683.7271;
  const Closure line = Closure::passing_at(40, dmod, 35, 300, 200);
  const int K = declaration_cycle(line, dmod, 35);
  ASSERT_EQ(K, 40);
  EncounterDriver d;
  int threat_cycles = 0;
  for (int k = 0; k <= 100; ++k) {
    TCAS_intruder_input in = intruder_at(static_cast<float>(line.slant(k)), 8200);
    in.min_sl = 8;
    d.cycle(own_at(8000), {in});
    const ItfEntry& t = *d.track(kIntruder);
    if (k < K) {
      ASSERT_EQ(t.threat_state, 0) << k;
      continue;
    }
    if (k == K) {
      EXPECT_EQ(t.threat_state, 3);
    }
    if (t.threat_state == 0) continue;
    ++threat_cycles;
    EXPECT_EQ(t.sl, 7) << k;
  }
  EXPECT_GT(threat_cycles, 30);
  EXPECT_EQ(d.track(kIntruder)->threat_state, 0) << "ended past closest approach";
}

TEST_F(EncounterTest, IntruderAtRangeZeroGivesFiniteResults) {
  // A host can report an intruder at range 0 that does not move: r = 0 and rd = 0.
  EncounterDriver d;
  for (int k = 0; k < 12; ++k) d.cycle(own_at(8000), {intruder_at(0, 8200)});
  const ItfEntry& t = *d.track(kIntruder);
  EXPECT_EQ(t.r, 0.0f);
  EXPECT_EQ(t.rd, 0.0f);
  EXPECT_EQ(t.modified_tau, 0.0f);
  EXPECT_EQ(t.true_tau, 0.0f);
  EXPECT_EQ(t.threat_state, 3);
  const std::string text = d.report().text;
  EXPECT_EQ(text.find("nan"), std::string::npos) << text;
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_EQ(d.report().value(1, "Intruder_Status"), "RA");
}

TEST_F(EncounterTest, CodeOfATrackRemovedInProcessModeIsReleased) {
  // In process mode a stale track goes at once, even while its entry holds a code. The
  // entry loses its code with its track in the same run, so the climb inhibit follows the
  // input again and a later threat's separations are not level-offs.
  const Closure line = Closure::passing_at(40, DMOD[4], 20, 300, 200);
  EncounterDriver d;
  process_mode_flag = true;
  for (int k = 0; k <= 41; ++k)
    d.cycle(own_at(8000), {intruder_at(static_cast<float>(line.slant(k)), 8200)});
  ASSERT_EQ(d.track(kIntruder)->threat_state, 3);
  ASSERT_EQ(d.logic().ra_code_mask, 1 << 6);

  TCAS_own_input inhibited = own_at(8000);
  inhibited.climb_inhibit = 1;
  d.cycle(inhibited, {});  // the threat's reports stop for one cycle
  EXPECT_FALSE(d.logic().Climb_Inhibit) << "held while the code was held";
  EXPECT_EQ(d.track(kIntruder), nullptr);
  EXPECT_EQ(d.logic().ra_code_mask, 0) << "in the same run";
  EXPECT_EQ(d.logic().threat_file.size(), 0);
  d.cycle(inhibited, {});
  EXPECT_TRUE(d.logic().Climb_Inhibit) << "follows the input again";

  // A later threat, 200 ft below: a climb whose rejected descend is g(Tm) - 200 ft with a
  // 5 s delay, not the level-off a held climb code would make of it.
  const int later = 0x4A0002;
  const int start = d.cycles();
  const Closure second = Closure::passing_at(start + 40, DMOD[4], 20, 300, -200);
  int K = -1;
  for (int k = start; K < 0 && k < start + 60; ++k) {
    d.cycle(own_at(8000), {intruder_at(static_cast<float>(second.slant(k)), 7800, later)});
    if (d.track(later)->threat_state == 3) K = k;
  }
  EXPECT_EQ(K, start + 40);
  const ItfEntry& t = *d.track(later);
  EXPECT_EQ(d.report().value(1, "Sense"), "Climb");
  EXPECT_NEAR(t.rejected_separation, corrective_gain(std::min<double>(t.modified_tau, 30)) - 200,
              0.05);
}

}  // namespace
}  // namespace tcas::threat
