// Threat detection on tracks whose state is set by hand: the range test with its taus and
// miss distance filter, the altitude test, the sense checks of firm and weak tracks, the
// posts and their order, the end of a threat, and the level an intruder is tested at.
#include <functional>

#include "threat_fixture.h"

namespace tcas::threat {
namespace {

// Range r closing (negative rd) or opening; the taus start afresh.
void range(Scene& s, float r, float rd) {
  // Only the inputs of the range test are set here. The taus themselves are computed by
  // detect_threats, so rows that need particular earlier taus write them after calling this.
  s.itf->r = r;
  s.itf->rd = rd;
  // With Cap_Tau left true the new taus would be limited by the stored ones. A row that wants that
  // cap has to set the flag again after this call, because the call clears it.
  s.itf->Cap_Tau = false;
}

// A track without a post has a null wptr and reads as 0, so the tables can use one integer both
// for "nothing posted" and for the status of a post.
int posted(const ItfEntry& itf) {
  return itf.wptr != nullptr ? itf.wptr->status : 0;
}

// One case: set prepares a fresh scene, one detection cycle runs, then post, threat_state and
// check are compared in that order. Field order matters, since the tables use positional
// initialisers.
struct Row {
  const char* why;
  int sl;  // Effective_SL
  std::function<void(Scene&)> set;
  int post;  // 0 none, else the WorkingListStatus
  int threat_state;
  // The default does nothing, so a row may stop after threat_state. An empty std::function would
  // throw when run_rows calls it.
  std::function<void(Scene&)> check = [](Scene&) {};
};

// Runs one cycle per row. State that takes several cycles to build up, such as a counter at 4,
// therefore has to be written into the track by the row's set function.
void run_rows(std::span<const Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // A new scene for each row keeps counters, posts and threat file entries from leaking into the
    // next one. The row's sl becomes Effective_SL, while the level the intruder is tested at may
    // still be higher.
    Scene s(row.sl);
    row.set(s);
    detect_threats(s.l);
    EXPECT_EQ(posted(*s.itf), row.post);
    EXPECT_EQ(s.itf->threat_state, row.threat_state);
    row.check(s);
  }
}

TEST(Detection, RangeTest) {
  // A level intruder 200 ft above: a firm track whose better sense (descend) does not cross.
  auto above = [](Scene& s) { s.vertical(200, 0); };
  // The lambdas capture the local helper above by reference. This holds because run_rows calls
  // them before the test function returns; the rows must not be stored beyond it.
  const Row rows[] = {
      {"3000 ft closing at 100 ft/s at level 5: inside DMOD 3341.86, modified tau 0", 5,
       [&](Scene& s) {
         above(s);
         range(s, 3000, -100);
         s.itf->RT_Firmness = 3;
       },
       NewThreat, 3,
       [](Scene& s) {
         EXPECT_EQ(s.itf->modified_tau, 0.0f);
         EXPECT_FLOAT_EQ(s.itf->true_tau, 30);
         EXPECT_EQ(s.itf->Intruder_Status, 4);
         EXPECT_TRUE(s.itf->Cap_Tau) << "RT_Firmness 3";
         EXPECT_EQ(s.itf->sl, 5);
       }},
      {"the same with RT_Firmness 2: the firmness gate", 5,
       [&](Scene& s) {
         above(s);
         range(s, 3000, -100);
         // One less than the row before, with the geometry unchanged, so firmness alone decides.
         // Cap_Tau staying false shows that the track is turned away before its taus are marked
         // for capping.
         s.itf->RT_Firmness = 2;
       },
       0, 0, [](Scene& s) { EXPECT_FALSE(s.itf->Cap_Tau); }},
      {"beyond 12 NM, whatever the tau", 4,
       [&](Scene& s) {
         above(s);
         // 12 NM is about 72913.4 ft, so this is just beyond it. The true tau is 72914 / 4000 =
         // 18.2 s, below the 20 s threshold of level 4, so only the range limit can reject the
         // track.
         range(s, 72914, -4000);
       },
       0, 0},
      {"a new candidate whose tau kept rising for 3 cycles, outside DMOD", 4,
       [&](Scene& s) {
         above(s);
         range(s, 10500, -300);  // true tau 35 s, beyond 1.7 NM
         // Set after range(), which clears it. The stored taus of 10 and 5 s then cap the new
         // ones, and both are below 20 s, so the track would pass if the rising count did not stop
         // it.
         s.itf->Cap_Tau = true;
         s.itf->Tau_Rising = 2;
         // The uncapped tau is 10500 / 300 = 35 s against 34 s in the cycle before, which moves
         // Tau_Rising from 2 to 3. With 35 or more here it would not count as rising.
         s.itf->prev_true_tau = 34;  // rising once more; the capped taus stay 10 and 5 s
         s.itf->true_tau = 10;
         s.itf->modified_tau = 5;
       },
       0, 0, [](Scene& s) { EXPECT_EQ(s.itf->Tau_Rising, 3); }},
      {"diverging at 20 ft/s from 2000 ft at level 5: r rd 40000 and inside DMOD", 5,
       [&](Scene& s) {
         above(s);
         range(s, 2000, 20);
         s.itf->Cap_Tau = true;
       },
       NewThreat, 3,
       [](Scene& s) {
         EXPECT_EQ(s.itf->true_tau, 0.0f);
         EXPECT_EQ(s.itf->modified_tau, 0.0f);
         EXPECT_FALSE(s.itf->Cap_Tau) << "cleared by the divergence";
       }},
      {"the same continuing threat counts its diverging cycles", 5,
       [&](Scene& s) {
         above(s);
         range(s, 2000, 20);
         s.itf->threat_state = 3;
         s.itf->divergence_cycles = 4;
       },
       ContinuingThreat, 3, [](Scene& s) { EXPECT_EQ(s.itf->divergence_cycles, 5); }},
      {"at level 3 (DMOD 1215.2231 ft) it fails, and Level_Wait is reset", 3,
       [&](Scene& s) {
         above(s);
         // The same range and rate as at level 5, but 2000 ft is now outside DMOD. A small product
         // of r and rd is not enough by itself for a new candidate.
         range(s, 2000, 20);
         s.itf->Level_Wait = 2;
       },
       0, 0, [](Scene& s) { EXPECT_EQ(s.itf->Level_Wait, 0); }},
      {"at level 3 a threat without firm range trackers passes", 3,
       [&](Scene& s) {
         above(s);
         range(s, 2000, 20);
         s.itf->threat_state = 3;
         // This flag is the only input that separates a pass from the held RA of the next row. The
         // divergence count goes from 4 to 0 because 2000 ft is outside the level 3 DMOD.
         s.itf->Range_Trackers = false;
         s.itf->divergence_cycles = 4;
       },
       ContinuingThreat, 3,
       [](Scene& s) { EXPECT_EQ(s.itf->divergence_cycles, 0) << "outside DMOD"; }},
      {"at level 3 a threat with firm range trackers fails: held", 3,
       [&](Scene& s) {
         above(s);
         range(s, 2000, 20);
         s.itf->threat_state = 3;
       },
       ContinuingThreat, 1},
  };
  run_rows(rows);
}

TEST(Detection, MissDistanceFilter) {
  auto closing_at_level = [](Scene& s) {
    s.vertical(200, 0);
    // Modified tau is (r - DMOD x DMOD / r) / -rd. At level 4 that is (3000 - 1507.5) / 100 = 14.9
    // s; at level 5 the range is inside DMOD and the result is 0.
    range(s, 3000, -100);  // modified tau 14.9 s at level 4, 0 at level 5
  };
  const Row rows[] = {
      {"a new candidate beyond hmd_threshold(5, 1) = 3342 ft fails at once", 5,
       [&](Scene& s) {
         closing_at_level(s);
         s.itf->hmd = 3400;
       },
       0, 0, [](Scene& s) { EXPECT_EQ(s.itf->HMD_Test_Counter, 1); }},
      {"a continuing threat at level 4 passes up to 4 cycles beyond 1.05 DMOD", 4,
       [&](Scene& s) {
         closing_at_level(s);
         s.itf->threat_state = 3;
         // The count is raised before it is compared: 3 becomes 4 and still passes, while 4 in the
         // next row becomes 5 and fails. Changing that order would shift the limit by one cycle.
         s.itf->HMD_Test_Counter = 3;
         s.itf->hmd = 2300;  // 1.05 x 2126.6404 = 2232.97
       },
       ContinuingThreat, 3, [](Scene& s) { EXPECT_EQ(s.itf->HMD_Test_Counter, 4); }},
      {"the fifth cycle ends it", 4,
       [&](Scene& s) {
         closing_at_level(s);
         s.itf->threat_state = 3;
         s.itf->HMD_Test_Counter = 4;
         s.itf->hmd = 2300;
       },
       ContinuingThreat, 1, [](Scene& s) { EXPECT_EQ(s.itf->HMD_Test_Counter, 5); }},
      {"a miss distance inside the threshold resets the count", 4,
       [&](Scene& s) {
         closing_at_level(s);
         s.itf->threat_state = 3;
         s.itf->HMD_Test_Counter = 4;
         // Just inside the 2232.97 ft threshold, where the row before used 2300. One such cycle
         // clears the whole count, so only consecutive cycles beyond the threshold can end a
         // threat.
         s.itf->hmd = 2200;
       },
       ContinuingThreat, 3, [](Scene& s) { EXPECT_EQ(s.itf->HMD_Test_Counter, 0); }},
      {"level 3 never ends a threat (9999 cycles)", 3,
       [&](Scene& s) {
         s.vertical(200, 0);
         range(s, 1500, -100);  // modified tau 5.2 s at level 3
         s.itf->threat_state = 3;
         s.itf->HMD_Test_Counter = 40;
         s.itf->hmd = 2300;
       },
       ContinuingThreat, 3, [](Scene& s) { EXPECT_EQ(s.itf->HMD_Test_Counter, 41); }},
      {"the limit is that of Effective_SL 3, not of the intruder's level 5", 3,
       [&](Scene& s) {
         closing_at_level(s);
         // Raises the intruder's own level to 5, so its thresholds come from there and 4000 ft is
         // beyond the 3342 ft filter. The number of cycles allowed still comes from Effective_SL
         // 3.
         s.itf->min_sl = 5;
         s.itf->threat_state = 3;
         s.itf->HMD_Test_Counter = 6;
         s.itf->hmd = 4000;
       },
       ContinuingThreat, 3,
       [](Scene& s) {
         EXPECT_EQ(s.itf->sl, 5);
         EXPECT_EQ(s.itf->HMD_Test_Counter, 7);
       }},
      {"with a modified tau of 35 s or more the count keeps its value", 7,
       [&](Scene& s) {
         s.vertical(200, 0);
         // 59 s is above the 35 s threshold of level 7, so the range test fails on tau alone. The
         // row is there for the count, which must be neither raised nor reset.
         range(s, 60000, -1000);  // modified tau about 59 s
         s.itf->HMD_Test_Counter = 2;
         s.itf->hmd = -1;
       },
       0, 0, [](Scene& s) { EXPECT_EQ(s.itf->HMD_Test_Counter, 2); }},
  };
  run_rows(rows);
}

TEST(Detection, AltitudeTestAndTheSenseChecks) {
  const Row rows[] = {
      {"climbing at 160 ft/s toward own", 5,
       [](Scene& s) {
         s.vertical(-200, 160);
         // Range geometry that passes in this row and the next, leaving the vertical rate as the
         // only difference: 160 ft/s is accepted and 170 is not.
         range(s, 3000, -100);  // modified tau 0: the projections straddle 0
       },
       NewThreat, 3},
      {"climbing at 170 ft/s: not believed, whatever the geometry", 5,
       [](Scene& s) {
         s.vertical(-200, 170);
         range(s, 3000, -100);
       },
       0, 0},
      {"own level: vertical tau 760 / 40 = 19 s against VTAU[4] 18 s", 4,
       [](Scene& s) {
         s.vertical(-760, 40);
         // Modified tau is (6000 - 753.8) / 300 = 17.49 s, below 20 s, so the range test passes at
         // level 4. The level 4 rows below reuse this geometry, leaving the altitude and sense
         // checks to decide.
         range(s, 6000, -300);
       },
       0, 0},
      {"opposed rates: 19 s against TAU_OPPOSED[4] 20 s", 4,
       [](Scene& s) {
         // Own descends at 20 while the intruder climbs at 20, so they still close at 40 ft/s and
         // the vertical tau stays 19 s. Only the threshold changes, from 18 to 20 s.
         s.l.Own_Tracked_Alt_Rate = -20;
         s.vertical(-760, 20);
         range(s, 6000, -300);
       },
       NewThreat, 3, [](Scene& s) { EXPECT_FLOAT_EQ(s.itf->vertical_tau, 19); }},
      // Own level 700 ft below a descending intruder: climb is better (C > D) and the
      // descend separation is below alim, so the RA would cross.
      {"a crossing 700 ft below waits for 600 ft", 4,
       [](Scene& s) {
         // The vertical tau is 700 / 40 = 17.5 s, which passes the 18 s threshold. The altitude
         // test is therefore not what holds this track back.
         s.vertical(700, -40);
         range(s, 6000, -300);
       },
       0, 0},
      {"at 550 ft below it is a threat", 4,
       [](Scene& s) {
         s.vertical(550, -40);
         range(s, 6000, -300);
       },
       NewThreat, 3},
      {"with own climbing against the intruder's descent the crossing waits only for 850 ft", 4,
       [](Scene& s) {
         s.l.Own_Tracked_Alt_Rate = 20;
         s.vertical(700, -40);
         range(s, 6000, -300);
       },
       NewThreat, 3},
      {"a coordinating crossing intruder is held while own is level: Level_Wait 1", 4,
       [](Scene& s) {
         s.vertical(550, -40);
         range(s, 6000, -300);
         s.itf->equipage = 1;
       },
       0, 0, [](Scene& s) { EXPECT_EQ(s.itf->Level_Wait, 1); }},
      {"held for a third cycle at Level_Wait 2", 4,
       [](Scene& s) {
         s.vertical(550, -40);
         range(s, 6000, -300);
         s.itf->equipage = 1;
         // A wait of 2 is raised to 3 and the track is still held; a wait that is already 3 lets
         // it through in the next row. The hold thus ends after three cycles.
         s.itf->Level_Wait = 2;
       },
       0, 0, [](Scene& s) { EXPECT_EQ(s.itf->Level_Wait, 3); }},
      {"and declared once Level_Wait has counted to 3", 4,
       [](Scene& s) {
         s.vertical(550, -40);
         range(s, 6000, -300);
         s.itf->equipage = 1;
         s.itf->Level_Wait = 3;
       },
       NewThreat, 3, [](Scene& s) { EXPECT_EQ(s.itf->Level_Wait, 0) << "reset by the threat"; }},
  };
  run_rows(rows);
}

TEST(Detection, CoordinatingIntruders) {
  auto coordinating = [](Scene& s) {
    s.vertical(200, 0);
    range(s, 3000, -100);
    s.itf->equipage = 1;
  };
  const Row rows[] = {
      {"in the first 3 s of RA mode: no threat", 5,
       [&](Scene& s) {
         coordinating(s);
         // Exactly 3 s is still inside the waiting period. The next row uses 3.5 s to be clearly
         // past it.
         s.l.ra_mode_start = s.l.now - 3;
       },
       0, 0},
      {"after 3 s it is declared", 5,
       [&](Scene& s) {
         coordinating(s);
         s.l.ra_mode_start = s.l.now - 3.5f;
       },
       NewThreat, 3},
      {"only the newest report had a range: held, Level_Wait counts on", 5,
       [&](Scene& s) {
         coordinating(s);
         s.itf->report_history = 1;
         s.itf->Level_Wait = 1;
       },
       0, 0, [](Scene& s) { EXPECT_EQ(s.itf->Level_Wait, 2); }},
      {"it takes up the threat file entry its address still has", 5,
       [&](Scene& s) {
         coordinating(s);
         bool found = false;
         // The file is empty in a fresh scene, so this creates the entry. The code 6 written here
         // has to survive detection, which shows that the entry is reused and not made anew.
         s.l.threat_file.find_or_create(0x100, found)->ra_code = 6;
       },
       NewThreat, 3,
       [](Scene& s) {
         ASSERT_NE(s.itf->tf, nullptr);
         EXPECT_EQ(s.itf->tf->itf, s.itf);
         EXPECT_EQ(s.itf->tf->ra_code, 6);
       }},
  };
  run_rows(rows);
}

TEST(Detection, WeakTrackForcesItsSense) {
  // Steps on their own, both taus at the cap of level 4 (30 s): own gains 585.9375 ft.
  struct WeakRow {
    const char* why;
    float above, rate, spread;
    float true_tau, modified_tau;
    bool climb_inhibit;
    bool threat;
    int forced;
    float rejected;
  };
  const WeakRow rows[] = {
      // 100 ft above, -5..+5 ft/s: C = -100 at 0 s; D = 100 - 30 + 4 = 74 at 6 s.
      {"both separations at most alim_forced_sense: no threat", 100, 0, 5, 6, 0, false, false, 0,
       0},
      // Descending at -10..-15 ft/s: C = 585.9375 - 200 + 300, D = 200 - 450 + 585.9375.
      {"climb better by 350 ft but crossing 200 ft below: descend is forced", 200, -12.5f, 2.5f, 30,
       30, false, true, -1, 685.9375f},
      // -10..-25 ft/s: D = 200 - 750 + 585.9375.
      {"the other sense gives no more than alim_forced_sense: no threat", 200, -17.5f, 7.5f, 30, 30,
       false, false, 0, 0},
      // Climb inhibited: C = -40 + 8 x 30 = 200 (a level-off), D = 40 - 360 + 585.9375.
      {"under the climb inhibit climb is kept within 100 ft", 40, -10, 2, 30, 30, true, true, +1,
       265.9375f},
  };
  for (const WeakRow& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s;
    s.l.Climb_Inhibit = row.climb_inhibit;
    s.l.alim_forced_sense = 200;
    s.vertical(row.above, row.rate, row.spread);
    s.taus(row.true_tau, row.modified_tau);
    // Preset so that the rows without a threat can expect 0 in this field.
    s.itf->rejected_separation = 0;
    ThreatDetection d(s.l, *s.itf);
    // Must come first: the forcing step below chooses between the separations worked out here.
    d.weak_track_separations();
    d.force_weak_track_sense();
    EXPECT_EQ(d.threat(), row.threat);
    EXPECT_EQ(s.itf->forced_sense, row.forced);
    EXPECT_FLOAT_EQ(s.itf->rejected_separation, row.rejected);
  }

  // Through detection (taus 17.49 and 20 s): C = 248.1 ft beats D = 210.9 ft, a crossing,
  // so descend is forced.
  Scene s;
  // Marks the track as weak, which sends detection through the forced sense. The lower separations
  // come at 17.49 s, where own gains about 273.2 ft: C = 273.2 - 200 + 174.9, D = 200 - 262.4 +
  // 273.2.
  s.itf->alt_firmness = 1;
  s.vertical(200, -12.5f, 2.5f);
  range(s, 6000, -300);
  detect_threats(s.l);
  EXPECT_EQ(posted(*s.itf), NewThreat);
  EXPECT_EQ(s.itf->forced_sense, -1);
}

TEST(Detection, TracksThatAreNotTested) {
  const Row rows[] = {
      {"a suppressed RA intruder is terminated at once, status 0", 4,
       [](Scene& s) {
         s.itf->suppress = true;
         s.itf->threat_state = 3;
         s.itf->Intruder_Status = 4;
       },
       Terminated, 0, [](Scene& s) { EXPECT_EQ(s.itf->Intruder_Status, 0); }},
      {"a suppressed intruder is never a threat", 4,
       [](Scene& s) {
         s.itf->suppress = true;
         // A suppressed intruder shown as a TA keeps its status, unlike the RA intruder above,
         // whose status of 4 drops to 0.
         s.itf->Intruder_Status = 3;
         s.vertical(200, 0);
         range(s, 3000, -100);
       },
       0, 0, [](Scene& s) { EXPECT_EQ(s.itf->Intruder_Status, 3); }},
      {"a dropped track is terminated, shown as a TA at most", 4,
       [](Scene& s) {
         s.itf->dropped = true;
         s.itf->threat_state = 3;
         s.itf->Intruder_Status = 4;
       },
       Terminated, 0, [](Scene& s) { EXPECT_EQ(s.itf->Intruder_Status, 3); }},
      {"suppressed after its altitude was lost (status 2): its RA is terminated", 4,
       [](Scene& s) {
         s.itf->suppress = true;
         s.itf->alt_lost = true;
         s.itf->threat_state = 3;
         s.itf->Intruder_Status = 2;
       },
       Terminated, 0, [](Scene& s) { EXPECT_EQ(s.itf->Intruder_Status, 0); }},
      {"altitude lost during a threat: terminated", 4,
       [](Scene& s) {
         s.itf->alt_lost = true;
         s.itf->Other_Alt_Reporting = false;
         // An RA that is merely held is ended in the same way as an active one.
         s.itf->threat_state = 1;
       },
       Terminated, 0},
      {"an intruder without altitude is never a threat", 4,
       [](Scene& s) {
         s.itf->Other_Alt_Reporting = false;
         s.vertical(200, 0);
         range(s, 3000, -100);
       },
       0, 0},
  };
  run_rows(rows);
}

TEST(Detection, HeldThenTerminated) {
  // A continuing threat diverging at 100 ft/s from 5000 ft: the range test fails.
  Scene s;
  s.vertical(200, 0);
  range(s, 5000, 100);
  s.itf->threat_state = 3;
  s.itf->Intruder_Status = 4;
  // The steps below see the last RA change 2, 3, 4 and 5 s ago, as the clock moves on after each
  // one. The hold therefore ends between the third and the fourth step.
  s.itf->last_ra_change = s.l.now - 2;
  struct Step {
    const char* why;
    int post, threat_state, status;
    bool coc_pending;
  };
  const Step steps[] = {
      {"the first failing cycle holds the RA: threat_state 1", ContinuingThreat, 1, 4, false},
      {"3 s after the last RA change: still held, clear of conflict not yet", ContinuingThreat, 1,
       4, false},
      {"4 s", ContinuingThreat, 1, 4, false},
      {"5 s, past 4.5 s: terminated, clear of conflict to come", Terminated, 0, 3, true},
      {"then nothing", 0, 0, 3, true},
  };
  // The steps share one scene and depend on each other: each starts from the threat_state and
  // status the one before left behind, so they can't be reordered or run singly.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    // Each cycle starts with an empty list, so what posted() reads is the post of this cycle.
    s.l.working_list.clear();
    detect_threats(s.l);
    EXPECT_EQ(posted(*s.itf), step.post);
    EXPECT_EQ(s.itf->threat_state, step.threat_state);
    EXPECT_EQ(s.itf->Intruder_Status, step.status);
    EXPECT_EQ(s.itf->coc_pending, step.coc_pending);
    s.l.now += 1;
  }
}

// A second track with the first one's geometry.
ItfEntry* copy_track(Scene& s, int address, int aircraft_number) {
  ItfEntry* itf = hook::add_track(s.l, address, aircraft_number);
  // The assignment below overwrites every member, links included. Without saving and restoring
  // them the copy would point at the first track's neighbours and break the list.
  ItfEntry* const next = itf->next;
  ItfEntry* const prev = itf->prev;
  *itf = *s.itf;
  itf->next = next;
  itf->prev = prev;
  // Address and number are restored too, or two tracks would share one identity. Copy before
  // running detection, since wptr and tf are copied as they stand.
  itf->address = address;
  itf->aircraft_number = aircraft_number;
  return itf;
}

TEST(Detection, PostsFollowTheTrackListAndAreCounted) {
  Scene s;
  s.vertical(200, 0);
  range(s, 3000, -100);
  ItfEntry* second = copy_track(s, 0x050, 2);  // created later, lower address
  ItfEntry* old = hook::add_track(s.l, 0x300, 3);
  old->dropped = true;  // terminated
  s.l.mt_changed = true;
  detect_threats(s.l);
  // Resolution's order: Terminated first, then the new threats in posting order, which is
  // the track list's (creation) order, not the address order.
  std::span<WorkingListEntry* const> posts = s.l.working_list.sorted();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0]->iptr, old);
  EXPECT_EQ(posts[1]->iptr, s.itf);
  EXPECT_EQ(posts[2]->iptr, second);
  EXPECT_EQ(s.l.threat_count, 2) << "Terminated posts are not threats";
  EXPECT_TRUE(s.l.multi_threat);
  EXPECT_TRUE(s.l.mt_changed) << "kept while several threats are resolved together";

  s.l.working_list.clear();
  // The first run made this track a threat, so suppressing it now yields a Terminated post. That
  // leaves one threat, and the flags for several threats must clear.
  second->suppress = true;  // an RA intruder now suppressed: terminated
  old->dropped = false;
  // No longer dropped, but without altitude, so this track can't become a threat and add to the
  // count.
  old->Other_Alt_Reporting = false;
  detect_threats(s.l);
  EXPECT_EQ(s.l.threat_count, 1);
  EXPECT_FALSE(s.l.multi_threat);
  EXPECT_FALSE(s.l.mt_changed);
}

TEST(Detection, LevelOfAnIntruder) {
  struct LevelRow {
    const char* why;
    int effective_sl, min_sl, previous_sl, threat_state;
    int sl;
  };
  // The level is the higher of Effective_SL and min_sl, at most 7, and for a threat not below its
  // previous level. In the third row Effective_SL 3 would give 3, but the threat keeps 5.
  const LevelRow rows[] = {
      {"the higher of Effective_SL and min_sl", 4, 6, 0, 0, 6},
      {"a new candidate follows Effective_SL down", 3, 0, 5, 0, 3},
      {"a threat's level never falls", 3, 0, 5, 3, 5},
      {"a host level above the tables is taken as 7", 4, 8, 0, 0, 7},
      {"and held at 7 while a threat", 4, 9, 7, 3, 7},
  };
  for (const LevelRow& row : rows) {
    SCOPED_TRACE(row.why);
    Scene s(row.effective_sl);
    s.vertical(200, 0);
    range(s, 3000, -100);
    s.itf->min_sl = row.min_sl;
    s.itf->sl = row.previous_sl;
    s.itf->threat_state = row.threat_state;
    ThreatDetection d(s.l, *s.itf);
    d.set_detection_thresholds();
    EXPECT_EQ(s.itf->sl, row.sl);
    // The expected level also indexes the table, so the cap at 7 is what keeps a host level of 8
    // or 9 from reading past its end.
    EXPECT_EQ(d.range_tau_threshold(), TAU[row.sl]);
  }
}

}  // namespace
}  // namespace tcas::threat
