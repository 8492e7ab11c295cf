// The composite advisory on threat files set by hand: strengths, the corrective start,
// limits and target rate, the corrective flags with their hysteresis, the per-intruder
// indications (crossing, reversal, clear of conflict and its vetoes), maintain and
// increase, the control codes, the change flag and the broadcast cycle.
#include "composite.h"

#include <functional>

#include "threat_fixture.h"

namespace tcas::threat {
namespace {

// A descend word is the matching climb word with 0x0080 added: 0x0010 gives 0x0090 and 0x0030
// gives 0x00B0. In the strengths the tests below work with, a corrective word counts 8, VSL 0
// counts 4 and VSL 1000 counts 2.
constexpr RaWord kClimb = 0x0010;         // code 1
constexpr RaWord kClimbVsl0 = 0x0030;     // code 2
constexpr RaWord kClimbVsl1000 = 0x0870;  // code 4
constexpr RaWord kDescend = 0x0090;       // code 6
constexpr RaWord kDescendVsl0 = 0x00B0;   // code 7

// A scene whose intruder holds an RA: status 4, threat state 3, far from closest approach.
struct CompositeScene : Scene {
  CompositeScene() {
    itf->Intruder_Status = 4;
    itf->threat_state = 3;
    taus(20, 20);
  }
  // A second live track, holding an RA with this word when it is not 0.
  ItfEntry* other(RaWord word, int address = 0x200) {
    // With word 0 the track gets status 0, no threat entry and no bit in the mask, so it is a
    // bystander that can still veto a clear of conflict.
    ItfEntry* t = hook::add_track(l, address, 2);
    t->Intruder_Status = word != 0 ? 4 : 0;
    t->threat_state = word != 0 ? 3 : 0;
    t->true_tau = 20;
    if (word != 0) {
      TfEntry* tf = hook::add_threat(l, t);
      tf->ra_word = word;
      tf->ra_code = ra_code_for_word(word);
      // The mask of held codes has to agree with the entries. For kDescend, code 6, this adds bit
      // 6 (0x40) and leaves the bits of earlier threats alone. A test that ends an RA therefore
      // clears both the entry's ra_code and this mask.
      l.ra_code_mask = static_cast<std::uint16_t>(l.ra_code_mask | 1u << tf->ra_code);
    }
    return t;
  }
  // The composite of the previous run: strengths and the corrective flags.
  void previous(int climb, int descend) {
    // The values go into the current fields because a run moves them to prev_climb_strength and
    // prev_descend_strength before it works out new ones. Only strengths are set here; a row that
    // needs Corrective_Climb or Corrective_Descend already on sets the flag itself.
    l.climb_strength = climb;
    l.descend_strength = descend;
  }
  void compose() { compose_advisory(l); }
};

// Two runs on one scene show what happens when the climb becomes corrective and what is left alone
// afterwards. The table then starts from a climb that is already corrective, so that the new RA is
// the one thing that can move the target rate.
TEST(Composite, CorrectiveClimbTargetRate) {
  // A new corrective climb at v = 10 ft/s: target 25 ft/s, the climb limit 25, own short of
  // it, so the climb is corrective.
  CompositeScene s;
  s.l.Own_Tracked_Alt_Rate = 10;
  s.l.Own_Tracked_Alt = 8100;
  s.l.now = 3;
  // new_ra is an input that lasts one run: it makes compose_advisory pick a target rate and raise
  // the change flag, and the run clears it before returning.
  s.threat(kClimb)->new_ra = true;
  s.compose();
  EXPECT_EQ(s.l.climb_strength, 8);
  EXPECT_EQ(s.l.descend_strength, 0);
  EXPECT_TRUE(s.l.any_new_ra);
  EXPECT_EQ(s.l.target_rate, 25.0f);
  EXPECT_TRUE(s.l.Corrective_Climb);
  EXPECT_FALSE(s.l.Corrective_Descend);
  // Combined_Control is 3 for a corrective climb, 4 for a corrective descend, 5 for a preventive
  // advisory, 2 for clear of conflict and 1 for no advisory. The tables below use the same
  // numbers.
  EXPECT_EQ(s.l.Combined_Control, 3);
  // Vertical_Control is 1 when no special indication applies, 2 for a crossing, 3 for a reversal,
  // 4 for an increase and 5 for maintain.
  EXPECT_EQ(s.l.Vertical_Control, 1);
  EXPECT_TRUE(s.l.advisory_changed);
  EXPECT_EQ(s.l.corrective_start_time, 3.0f) << "the corrective start is stored";
  EXPECT_EQ(s.l.corrective_start_alt, 8100.0f);
  EXPECT_EQ(s.l.corrective_start_rate, 10.0f);
  EXPECT_FALSE(s.itf->tf->new_ra) << "cleared at the end of the run";

  // The next run at 30 ft/s: no new RA and already corrective, so the target stays.
  s.l.Own_Tracked_Alt_Rate = 30;
  // The clock moves on so that a start time stored a second time would read 4 and fail the check
  // below.
  s.l.now = 4;
  s.compose();
  EXPECT_EQ(s.l.target_rate, 25.0f);
  EXPECT_TRUE(s.l.Corrective_Climb);
  EXPECT_FALSE(s.l.advisory_changed);
  EXPECT_FALSE(s.l.composite_maintain) << "the target is not above 25 ft/s";
  EXPECT_EQ(s.l.corrective_start_time, 3.0f) << "stored only when the side becomes corrective";

  struct Row {
    const char* why;
    float v;
    float before;  // target rate of the previous run
    float target;
    bool maintain;
  };
  // On a new RA the target becomes the largest of 25 ft/s, own's rate and the previous target,
  // with own's rate capped at 4400 / 60 = 73.33 ft/s. Maintain needs a target above 25 ft/s that
  // own already reaches: 50 against 50 and 80 against 73.33 qualify, 10 against 40 does not.
  const Row rows[] = {
      {"a new RA at 50 ft/s takes own's rate: maintain it", 50, 25, 50, true},
      {"80 ft/s is capped at 4400 fpm", 80, 25, 73.333336f, true},
      {"a new RA at 10 ft/s after a target of 40 keeps it: never lowered", 10, 40, 40, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    CompositeScene n;
    n.l.Own_Tracked_Alt_Rate = row.v;
    n.l.target_rate = row.before;
    // Strength 8 before and after, with the flag already on, rules out a strength change and a
    // fresh corrective start, so the change flag checked below can come only from the new RA.
    n.previous(8, 0);
    n.l.Corrective_Climb = true;
    n.threat(kClimb)->new_ra = true;
    n.compose();
    EXPECT_FLOAT_EQ(n.l.target_rate, row.target);
    EXPECT_EQ(n.l.composite_maintain, row.maintain);
    EXPECT_EQ(n.l.Vertical_Control, row.maintain ? 5 : 1);
    EXPECT_TRUE(n.l.advisory_changed) << "a new RA";
  }
}

// Four threat entries each differ in one respect that decides whether they add a strength, a limit
// or a new RA. The climb strength of 2 must come from the VSL 1000 entry alone: the deferred VSL 0
// would have put 4 on the descend side, and the codeless climb word would have raised the climb to
// 8.
TEST(Composite, WhichEntriesCount) {
  CompositeScene s;
  s.threat(kDescendVsl0)->itf->increase_deferral = true;  // deferred: no strength
  ItfEntry* second = s.other(kClimbVsl1000);
  // The entry needs a track to be created, so it gets one here and loses it below, where the link
  // is cut from both ends to leave neither side pointing at the other.
  TfEntry* unlinked = hook::add_threat(s.l, s.other(0, 0x300));
  unlinked->ra_word = 0x08F0;  // descend side, VSL 1000
  unlinked->ra_code = 9;
  unlinked->itf->tf = nullptr;
  unlinked->itf = nullptr;  // no track: no strength, but its new RA still counts
  unlinked->new_ra = true;
  // The track is made with word 0, so no code is set on the entry and no bit is added to the mask.
  // Writing ra_word afterwards gives a word whose ra_code is still 0.
  TfEntry* codeless = hook::add_threat(s.l, s.other(0, 0x400));
  codeless->ra_word = kClimb;  // a word without a code (left for the multi-threat step)
  // The mask is written outright, with codes 7, 4 and 9 held. Codes 1 and 6 are absent on purpose,
  // since the target rate expected below is 0 only without them.
  s.l.ra_code_mask = 1u << 7 | 1u << 4 | 1u << 9;
  s.compose();
  EXPECT_EQ(s.l.climb_strength, 2) << "only the VSL 1000 counts";
  EXPECT_EQ(s.l.descend_strength, 0);
  EXPECT_TRUE(s.l.any_new_ra);
  EXPECT_FALSE(unlinked->new_ra);
  EXPECT_EQ(s.l.Combined_Control, 3)
      << "the codeless corrective word still limits the climb (25 ft/s): own level is short";
  EXPECT_EQ(s.l.target_rate, 0.0f) << "a corrective flag without code 1 or 6 held";
  (void)second;
}

// A flag is tested against own's rate in two ways: one that is already on is dropped once own
// keeps the limit, while a new one needs own to miss the limit by more than 5 ft/s. Most rows come
// in pairs on either side of one such boundary.
TEST(Composite, CorrectiveFlagsAndTheirHysteresis) {
  struct Row {
    const char* why;
    std::function<void(CompositeScene&)> set;
    // set_this_run is the value expected in corrective_set, which tells a flag that was raised in
    // this run from one that was merely kept.
    bool climb, descend, set_this_run;
    int combined;
  };
  const Row rows[] = {
      {"weakened to VSL 0 while climbing: cleared in step 4, set again as a weakened "
       "corrective in step 7",
       [](CompositeScene& s) {
         // Climbing at 20 ft/s already satisfies the VSL 0 limit of 0 ft/s, so the flag is dropped
         // first. The fall in strength from 8 to 4 then raises it again, which is why
         // corrective_set is expected although the flag was on before the run.
         s.l.Own_Tracked_Alt_Rate = 20;
         s.previous(8, 0);
         s.l.Corrective_Climb = true;
         s.threat(kClimbVsl0);
       },
       true, false, true, 3},
      {"(the same while level: own not descending by more than 5 ft/s keeps VSL 0)",
       [](CompositeScene& s) {
         s.l.Own_Tracked_Alt_Rate = 0;
         s.previous(8, 0);
         s.l.Corrective_Climb = true;
         s.threat(kClimbVsl0);
       },
       true, false, true, 3},
      {"the next run at VSL 0: kept, nothing set",
       [](CompositeScene& s) {
         s.l.Own_Tracked_Alt_Rate = 20;
         // The previous strength of 4 equals that of VSL 0, so this run sees no weakening.
         // Starting from 8 would repeat the first row and set the flag again.
         s.previous(4, 0);
         s.l.Corrective_Climb = true;
         s.threat(kClimbVsl0);
       },
       true, false, false, 3},
      {"weakened to VSL 1000 (limit -16.7 ft/s) while descending at 20 ft/s: still corrective",
       [](CompositeScene& s) {
         // A limit of 1000 fpm is 1000 / 60 = 16.7 ft/s. Own at -20 is beyond -16.7, so the flag
         // stays on without being raised anew.
         s.l.Own_Tracked_Alt_Rate = -20;
         s.previous(8, 0);
         s.l.Corrective_Climb = true;
         s.threat(kClimbVsl1000);
       },
       true, false, false, 3},
      {"(at -10 ft/s it keeps the limit: preventive)",
       [](CompositeScene& s) {
         s.l.Own_Tracked_Alt_Rate = -10;
         s.previous(8, 0);
         s.l.Corrective_Climb = true;
         s.threat(kClimbVsl1000);
       },
       false, false, false, 5},
      {"a new VSL 0 against own descending at 6 ft/s: corrective",
       [](CompositeScene& s) {
         s.l.Own_Tracked_Alt_Rate = -6;
         s.threat(kClimbVsl0);
       },
       true, false, true, 3},
      {"(at 5 ft/s: within the 5 ft/s of level, preventive)",
       [](CompositeScene& s) {
         // The comparison is strict: -5 is not below 0 - 5, while the -6 of the previous row is.
         s.l.Own_Tracked_Alt_Rate = -5;
         s.threat(kClimbVsl0);
       },
       false, false, false, 5},
      {"climb VSL 0 kept at -3 ft/s ends the step: the descend side is not tested",
       [](CompositeScene& s) {
         // Own is a little below the climb limit but inside the tolerance. That alone ends the
         // step, so the descend threat raises no flag even though own is far from descending at
         // the rate it asks for.
         s.l.Own_Tracked_Alt_Rate = -3;
         s.threat(kClimbVsl0);
         s.other(kDescend);
       },
       false, false, false, 5},
      {"(at +1 ft/s the climb side is kept, so the descend side becomes corrective)",
       [](CompositeScene& s) {
         s.l.Own_Tracked_Alt_Rate = 1;
         s.threat(kClimbVsl0);
         s.other(kDescend);
       },
       false, true, true, 4},
      {"a corrective descend clears the climb flag",
       [](CompositeScene& s) {
         s.l.Own_Tracked_Alt_Rate = 0;
         s.previous(0, 0);
         // The opposite flag is left on beforehand to show that raising one side clears the other;
         // otherwise both could be on and the combined control would have no single value.
         s.l.Corrective_Climb = true;
         s.threat(kDescend);
       },
       false, true, true, 4},
      {"weakened descend VSL 0 while descending: the mirror",
       [](CompositeScene& s) {
         s.l.Own_Tracked_Alt_Rate = -20;
         s.previous(0, 8);
         s.l.Corrective_Descend = true;
         s.threat(kDescendVsl0);
       },
       false, true, true, 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    CompositeScene s;
    row.set(s);
    s.compose();
    EXPECT_EQ(s.l.Corrective_Climb, row.climb);
    EXPECT_EQ(s.l.Corrective_Descend, row.descend);
    EXPECT_EQ(s.l.corrective_set, row.set_this_run);
    EXPECT_EQ(s.l.Combined_Control, row.combined);
    // The expected change is worked out from the results and not listed in the table: a flag
    // raised in this run or a strength that differs from the previous run. Rows without a call to
    // previous() start from strengths of the bare scene, so their new RA shows up as a change.
    EXPECT_EQ(s.l.advisory_changed, row.set_this_run ||
                                        s.l.climb_strength != s.l.prev_climb_strength ||
                                        s.l.descend_strength != s.l.prev_descend_strength);
  }
}

// Int_Cross and Own_Cross belong to the intruder and last from run to run, while
// composite_crossing is the indication of a single run. The rows show that a flag can be on
// without the indication, for a VSL word, a deferred intruder or a crossing already announced.
TEST(Composite, CrossingFlags) {
  // A climb-sense RA against an intruder above own (rz < 0) crosses its altitude. Projected
  // intruder altitude p = zint + zdint x min(TAU_CAP[4] = 30, true_tau = 20).
  struct Row {
    const char* why;
    std::function<void(CompositeScene&)> set;
    bool composite_crossing;
    bool int_cross, own_cross;
  };
  const Row rows[] = {
      {"50 ft below the intruder: no crossing geometry",
       [](CompositeScene& s) {
         s.vertical(50, 0);
         s.threat(kClimb);
       },
       false, false, false},
      {"150 ft below, intruder level, code 1 held: own crosses",
       [](CompositeScene& s) {
         // The intruder is at 8000 + 150 = 8150 ft and level, so p is 8150, still above own. Own
         // has to climb through that altitude, and the flag goes to own.
         s.vertical(150, 0);
         s.threat(kClimb);
       },
       true, false, true},
      {"150 ft below with a VSL word: crossing flags, but no crossing advisory",
       [](CompositeScene& s) {
         s.vertical(150, 0);
         s.threat(kClimbVsl0);
       },
       false, true, false},
      {"(nor for a deferred intruder)",
       [](CompositeScene& s) {
         s.vertical(150, 0);
         s.threat(kClimb);
         s.itf->conflict_deferral = true;
       },
       false, false, true},
      {"intruder descending at 20 ft/s, own above where it will be (p = 7750): it crosses",
       [](CompositeScene& s) {
         s.vertical(150, -20);
         // Here p = 8150 - 20 x 20 = 7750, below own at 8000. The intruder passes through own's
         // altitude by itself, so the flag goes to the intruder.
         s.l.Own_Tracked_Alt = 8000;
         s.threat(kClimb);
       },
       true, true, false},
      {"(climbing at 10 ft/s, p = 8350 above own: own crosses)",
       [](CompositeScene& s) {
         // Here p = 8150 + 10 x 20 = 8350, so the intruder moves further away from own's altitude
         // and own is the one that crosses.
         s.vertical(150, 10);
         s.threat(kClimb);
       },
       true, false, true},
      {"descend sense, intruder climbing below own, own below p: the intruder crosses",
       [](CompositeScene& s) {
         s.vertical(-300, 20);  // p = 7700 + 400 = 8100
         s.threat(kDescend);
       },
       true, true, false},
      {"no corrective code held (VSL words only): the intruder crosses",
       [](CompositeScene& s) {
         s.vertical(-300, 0);
         s.threat(0x00B0);
       },
       false, true, false},
      {"true tau below 4 s: both cleared",
       [](CompositeScene& s) {
         s.vertical(150, 0);
         s.threat(kClimb);
         // The flag is set beforehand so that the row proves it is cleared; with the flag off, a
         // run that did nothing would pass as well.
         s.itf->Own_Cross = true;
         s.taus(3.9f, 3.9f);
       },
       false, false, false},
      {"status no longer 4: both cleared",
       [](CompositeScene& s) {
         s.vertical(150, 0);
         s.threat(kClimb);
         s.itf->Own_Cross = true;
         s.itf->Intruder_Status = 3;
       },
       false, false, false},
      {"flag set, still crossing: no new crossing advisory",
       [](CompositeScene& s) {
         s.vertical(150, 0);
         s.threat(kClimb);
         // The same geometry marks own as crossing in the second row. A flag that is already on is
         // neither moved to the other aircraft nor announced again.
         s.itf->Int_Cross = true;
         s.previous(8, 0);
       },
       false, true, false},
      {"(unless the RA became corrective this run)",
       [](CompositeScene& s) {
         s.vertical(150, 0);
         s.threat(kClimb);
         s.itf->Int_Cross = true;
         // A previous strength of 4 makes the climb go from 4 to 8 in this run, which counts as
         // becoming corrective and announces the crossing again even though Int_Cross was on.
         s.previous(4, 0);
       },
       true, true, false},
      {"crossing complete: own 100 ft above the intruder",
       [](CompositeScene& s) {
         // Exactly 100 ft past the intruder completes the crossing; the next row, at 99 ft, keeps
         // the flag.
         s.vertical(-100, 0);
         s.threat(kClimb);
         s.itf->Own_Cross = true;
       },
       false, false, false},
      {"(between the two, the flag stays)",
       [](CompositeScene& s) {
         s.vertical(-99, 0);
         s.threat(kClimb);
         s.itf->Own_Cross = true;
       },
       false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    CompositeScene s;
    s.previous(8, 8);  // steady unless the row says otherwise
    row.set(s);
    s.compose();
    EXPECT_EQ(s.l.composite_crossing, row.composite_crossing);
    EXPECT_EQ(s.itf->Int_Cross, row.int_cross);
    EXPECT_EQ(s.itf->Own_Cross, row.own_cross);
    // Other rows are not tested for ra_crossing, because it outlives the single run that
    // composite_crossing describes.
    if (row.composite_crossing) {
      EXPECT_TRUE(s.l.ra_crossing);
      EXPECT_EQ(s.l.Vertical_Control, 2);
    }
  }
}

// composite_crossing ends with the geometry, but ra_crossing is latched for as long as an RA is
// held. The three runs cross, complete the crossing and then end the RA.
TEST(Composite, RaCrossingIsKeptUntilNoRaIsHeld) {
  CompositeScene s;
  s.vertical(150, 0);
  TfEntry* tf = s.threat(kClimb);
  s.compose();
  ASSERT_TRUE(s.l.ra_crossing);
  s.vertical(-150, 0);  // crossed
  s.compose();
  EXPECT_FALSE(s.l.composite_crossing);
  EXPECT_EQ(s.l.Vertical_Control, 1);
  EXPECT_TRUE(s.l.ra_crossing) << "kept while an RA is held";
  // Both the entry's code and the mask are cleared, since a bit left in the mask would still stand
  // for a held RA.
  tf->ra_code = 0;
  s.l.ra_code_mask = 0;
  s.compose();
  EXPECT_FALSE(s.l.ra_crossing);
}

// The rows fix the order in which indications give way to each other: a reversal beats a crossing,
// and maintain beats both. They also check that reversal requests are consumed even when they lead
// to no indication.
TEST(Composite, ReversalAndIncreaseIndications) {
  struct Row {
    const char* why;
    std::function<void(CompositeScene&)> set;
    int vertical;
    std::function<void(CompositeScene&)> check = [](CompositeScene&) {};
  };
  const Row rows[] = {
      {"a reversal of a corrective RA",
       [](CompositeScene& s) {
         s.threat(kDescend);
         s.itf->reversal_pending = true;
       },
       3, [](CompositeScene& s) { EXPECT_FALSE(s.itf->reversal_pending) << "once"; }},
      {"(of a VSL RA: no reversal indication, the flag still consumed)",
       [](CompositeScene& s) {
         s.threat(kDescendVsl0);
         s.itf->reversal_pending = true;
       },
       1, [](CompositeScene& s) { EXPECT_FALSE(s.itf->reversal_pending); }},
      {"a reversal of the multi-threat step",
       [](CompositeScene& s) {
         s.threat(kClimb);
         s.l.mt_reversal = true;
       },
       3, [](CompositeScene& s) { EXPECT_FALSE(s.l.mt_reversal); }},
      {"(without code 1 or 6: no indication, and the flag is consumed all the same)",
       [](CompositeScene& s) {
         s.threat(kClimbVsl0);
         s.l.mt_reversal = true;
       },
       1, [](CompositeScene& s) {
         EXPECT_FALSE(s.l.mt_reversal);
         EXPECT_FALSE(s.l.composite_reversal);
       }},
      {"a reversal clears the crossing and a maintain carried over",
       [](CompositeScene& s) {
         s.vertical(150, 0);
         s.threat(kClimb);
         s.itf->reversal_pending = true;
         // A maintain left over from the previous run must not hide the reversal. Own is not
         // climbing at a rate that would earn maintain afresh, so the result is 3 and not 5.
         s.l.composite_maintain = true;
       },
       3,
       [](CompositeScene& s) {
         EXPECT_FALSE(s.l.composite_crossing);
         EXPECT_FALSE(s.l.composite_maintain);
       }},
      {"(climbing at 30 ft/s with that target: maintain wins over the reversal and the "
       "crossing)",
       [](CompositeScene& s) {
         s.vertical(150, 0);
         s.threat(kClimb);
         s.itf->reversal_pending = true;
         // Own at 30 ft/s meets a target of 30, which is above 25, so maintain applies. It removes
         // the reversal from the indications but leaves the crossing flag, and Vertical_Control
         // shows just the maintain.
         s.l.Own_Tracked_Alt_Rate = 30;
         s.l.target_rate = 30;
       },
       5,
       [](CompositeScene& s) {
         EXPECT_FALSE(s.l.composite_reversal);
         EXPECT_TRUE(s.l.composite_crossing);
         EXPECT_TRUE(s.l.ra_crossing) << "the crossing indication stays";
       }},
      {"an increase in force: first announced",
       [](CompositeScene& s) {
         s.threat(kClimb);
         s.itf->increase = true;
         s.l.increase_active = true;
         // 2500 fpm is 2500 / 60 = 41.67 ft/s, the rate of an increased climb; the run has to
         // leave it as it is.
         s.l.target_rate = 41.666668f;
       },
       4,
       [](CompositeScene& s) {
         EXPECT_TRUE(s.l.increase_changed);
         EXPECT_TRUE(s.l.increase_announced);
         EXPECT_TRUE(s.l.advisory_changed);
         EXPECT_FLOAT_EQ(s.l.target_rate, 41.666668f);
       }},
      {"(already announced: no change)",
       [](CompositeScene& s) {
         // Strength and corrective flag match the previous run, so the absence of a change shows
         // that an increase is announced once.
         s.previous(8, 0);
         s.l.Corrective_Climb = true;
         s.threat(kClimb);
         s.itf->increase = true;
         s.l.increase_active = true;
         s.l.increase_announced = true;
       },
       4, [](CompositeScene& s) { EXPECT_FALSE(s.l.advisory_changed); }},
      {"an increase whose intruder no longer has it ends",
       [](CompositeScene& s) {
         s.threat(kClimb);
         // The increase is on for the logic as a whole but the intruder's own increase flag is
         // off, and this disagreement is what ends it.
         s.l.increase_active = true;
         s.l.increase_announced = true;
       },
       1, [](CompositeScene& s) { EXPECT_FALSE(s.l.increase_announced); }},
      {"a new RA beyond 2500 fpm ends the increase",
       [](CompositeScene& s) {
         s.threat(kClimb)->new_ra = true;
         s.itf->increase = true;
         s.l.increase_active = true;
         // 45 ft/s is above the 41.67 ft/s of the increase. The new RA takes own's rate as its
         // target, own meets it, and the indication turns from 4 into 5.
         s.l.Own_Tracked_Alt_Rate = 45;
       },
       5, [](CompositeScene& s) { EXPECT_FALSE(s.l.increase_active); }},
      {"codes 2 and 7 from two threats: keep level",
       [](CompositeScene& s) {
         // A climb limit of 0 and a descend limit of 0 together leave level flight as the one rate
         // that keeps both. The target of 10 set below must therefore be replaced by 0.
         s.previous(4, 4);
         s.threat(kClimbVsl0);
         s.other(kDescendVsl0);
         s.l.target_rate = 10;
       },
       5,
       [](CompositeScene& s) {
         EXPECT_EQ(s.l.Combined_Control, 5);
         EXPECT_EQ(s.l.target_rate, 0.0f);
       }},
      {"(one of the two ends: maintain ends)",
       [](CompositeScene& s) {
         s.previous(4, 4);
         s.threat(kClimbVsl0);
         s.l.composite_maintain = true;
       },
       1, [](CompositeScene& s) { EXPECT_EQ(s.l.Combined_Control, 5); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    CompositeScene s;
    s.previous(8, 8);
    row.set(s);
    s.compose();
    EXPECT_EQ(s.l.Vertical_Control, row.vertical);
    row.check(s);
  }
}

// A pending clear of conflict is announced as 2 only if nothing speaks against it; a veto turns it
// into 1, and an RA still held gives that RA's own value. The request is used up either way, so a
// vetoed announcement does not come back later.
TEST(Composite, ClearOfConflictAndItsVetoes) {
  struct Row {
    const char* why;
    // The second argument is the bystander track, which holds no RA and exists to carry the veto.
    std::function<void(CompositeScene&, ItfEntry&)> set;
    int combined;
  };
  const Row rows[] = {
      {"coc_pending with no RA held", [](CompositeScene&, ItfEntry&) {}, 2},
      {"another intruder's track dropped in the same run",
       [](CompositeScene&, ItfEntry& other) { other.dropped = true; }, 1},
      {"another intruder lost its altitude and closes",
       [](CompositeScene&, ItfEntry& other) {
         other.alt_lost = true;
         // A range rate of 0 still counts as closing and vetoes; the next row opens at 5 and does
         // not.
         other.rd = 0;
       },
       1},
      {"(it lost its altitude but opens)",
       [](CompositeScene&, ItfEntry& other) {
         other.alt_lost = true;
         other.rd = 5;
       },
       2},
      {"an RA still held", [](CompositeScene& s, ItfEntry&) { s.threat(kClimb); }, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    CompositeScene s;
    // The previous run had a descend of strength 8. In the rows without an RA it falls to 0, and
    // the check at the end of the loop shows that this fall is not reported as a change.
    s.previous(0, 8);
    s.itf->Intruder_Status = 3;
    s.itf->threat_state = 0;
    s.itf->coc_pending = true;
    ItfEntry* other = s.other(0);
    row.set(s, *other);
    s.compose();
    EXPECT_EQ(s.l.Combined_Control, row.combined);
    EXPECT_EQ(s.l.clear_of_conflict, row.combined == 2);
    EXPECT_FALSE(s.itf->coc_pending) << "taken";
    EXPECT_FALSE(other->alt_lost) << "taken while no RA is held";
    if (row.combined != 3) {
      EXPECT_FALSE(s.l.advisory_changed) << "the end of an RA is no change";
    }
  }
}

// While an RA is held, the loss is remembered for as long as the intruder closes, with a range
// rate of 0 counting as closing. This differs from the test above, where no RA is held and the
// loss is cleared at once.
TEST(Composite, AltitudeLossIsForgottenOnceTheIntruderOpens) {
  CompositeScene s;
  s.threat(kClimb);
  s.itf->alt_lost = true;
  s.itf->rd = 0;
  s.compose();
  EXPECT_TRUE(s.itf->alt_lost) << "closing, while an RA is held";
  s.itf->rd = 20;
  s.compose();
  EXPECT_FALSE(s.itf->alt_lost);
}

TEST(Composite, ChangeDetection) {
  struct Row {
    const char* why;
    int pc, pd;
    RaWord climb_word, descend_word;  // 0: none
    bool changed;
  };
  const Row rows[] = {
      {"the same strengths", 8, 0, kClimb, 0, false},
      {"the climb weakens", 8, 0, kClimbVsl1000, 0, true},
      {"the descend side ends while the climb stays", 2, 4, kClimbVsl1000, 0, true},
      {"the climb side ends while the descend stays", 2, 4, 0, kDescendVsl0, true},
      {"a descend side joins", 2, 0, kClimbVsl1000, kDescendVsl0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    CompositeScene s;
    // At -10 ft/s own keeps both the climb limit of -16.7 and the descend limit of 0. No VSL word
    // can then raise a corrective flag, which would set the change flag by itself and hide the
    // strength comparison.
    s.l.Own_Tracked_Alt_Rate = -10;  // keeps the limits of the VSL words: no flag changes
    s.previous(row.pc, row.pd);
    // A previous strength of 8 stands for a corrective climb, so its flag has to be on already;
    // otherwise the kClimb row would raise it and report a change.
    s.l.Corrective_Climb = row.pc == 8;
    if (row.climb_word != 0) s.threat(row.climb_word);
    if (row.descend_word != 0) s.other(row.descend_word);
    s.compose();
    EXPECT_FALSE(s.l.corrective_set);
    EXPECT_EQ(s.l.advisory_changed, row.changed);
  }
}

TEST(Composite, BroadcastCycle) {
  CompositeScene s;
  TfEntry* tf = s.threat(kClimb);
  std::vector<int> cycles;
  // Ten runs take the counter down to 1 and through its return to 8, so the wrap is covered as
  // well as the countdown.
  for (int k = 0; k < 10; ++k) {
    s.compose();
    cycles.push_back(s.l.Broadcast_Cycle);
  }
  EXPECT_EQ(cycles, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 8, 7, 6}));
  EXPECT_TRUE(s.l.broadcasting);
  // The counter stands at 6 when the RA ends. The next value is 8 and not 5, because the fall of
  // the strengths restarts the cycle; broadcasting then takes one more run to stop.
  tf->ra_code = 0;
  s.l.ra_code_mask = 0;
  s.compose();
  EXPECT_EQ(s.l.Broadcast_Cycle, 8) << "the strengths fell to 0";
  EXPECT_TRUE(s.l.broadcasting) << "ends the next run, at 8";
  s.compose();
  EXPECT_FALSE(s.l.broadcasting);
  EXPECT_EQ(s.l.Broadcast_Cycle, 8);
}

TEST(Composite, NoRaHeld) {
  CompositeScene s;
  s.itf->Intruder_Status = 3;
  // Leftovers of an earlier RA are planted so that the run has something to clear.
  // reversal_pending is the exception and must survive, as it waits for a run in which an RA is
  // held.
  s.l.increase_active = true;
  s.l.composite_maintain = true;
  s.l.target_rate = 25;
  s.itf->reversal_pending = true;
  s.compose();
  EXPECT_FALSE(s.l.increase_active);
  EXPECT_FALSE(s.l.composite_maintain);
  EXPECT_EQ(s.l.target_rate, 0.0f);
  EXPECT_EQ(s.l.Combined_Control, 1);
  EXPECT_EQ(s.l.Vertical_Control, 1);
  EXPECT_TRUE(s.itf->reversal_pending) << "consumed only while an RA is held";
}

}  // namespace
}  // namespace tcas::threat
