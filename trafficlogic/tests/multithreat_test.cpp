// Multi-threat resolution on hand-set threats: several tracks with their threat file entries,
// words, codes, flags and the previous composite set directly, posts made in the working
// list, then the multi-threat step of a run (and where a row says so, the resolution before
// it and the composite after it). Words, codes, flags and the mask are read back.
#include <functional>
#include <vector>

#include "classification.h"
#include "composite.h"
#include "multithreat.h"
#include "threat_fixture.h"

namespace tcas::threat {
namespace {

constexpr RaWord kClimb = 0x0010;
constexpr RaWord kClimbVsl0 = 0x0030;
constexpr RaWord kClimbVsl1000 = 0x0870;
constexpr RaWord kDescend = 0x0090;
constexpr RaWord kDescendVsl0 = 0x00B0;
constexpr RaWord kDescendVsl1000 = 0x08F0;

constexpr std::uint16_t bit(int code) {
  return static_cast<std::uint16_t>(1u << code);
}

// An instance in RA mode at level 4, own level at 8000 ft in layer 3 (alim 350, MT_ALIM_A
// 300, MT_ALIM_B 250, MT_MARGIN_A 75, MT_MARGIN_B 100 ft), no ground, no inhibits, own
// address 0x500, no composite of a previous cycle. Intruders are added level at a height
// above own, with taus of a closure 20 s out.
struct MtScene {
  hook::Instance logic{TCAS_new(0)};
  TcasLogic& l = *logic;
  std::vector<WorkingListEntry*> posts;

  MtScene() { level_own_at_8000(l, 10); }

  ItfEntry* intruder(int address, float above_ft, float rate_fps = 0, float tau = 20) {
    ItfEntry* t = hook::add_track(l, address, address & 0xFF);
    t->sl = 4;
    t->Other_Alt_Reporting = true;
    t->equipage = 3;
    t->alt_firmness = 3;
    t->RT_Firmness = 8;
    t->Range_Trackers = true;
    t->report_history = 7;
    t->hmd = -1;
    t->update_time = l.now;
    t->threat_state = 3;
    t->Intruder_Status = 4;
    set_vertical(t, above_ft, rate_fps);
    t->true_tau = tau + 0.6f;
    t->modified_tau = tau;
    t->r = 12000;
    t->rd = -600;
    return t;
  }

  void set_vertical(ItfEntry* t, float above_ft, float rate_fps) {
    t->zint = l.Own_Tracked_Alt + above_ft;
    t->zdint = rate_fps;
    t->rz = -above_ft;
    t->abs_rz = std::fabs(above_ft);
    t->rzd = l.Own_Tracked_Alt_Rate - rate_fps;
    t->abs_rz_rate = t->rz >= 0 ? t->rzd : -t->rzd;
    t->rate_inner = rate_fps;
    t->rate_outer = rate_fps;
  }

  // A threat file entry with this word. Held: its code is stored and in the mask; not held:
  // code 0, as a new entry has it.
  TfEntry* entry(ItfEntry* t, RaWord word, bool held = true) {
    TfEntry* tf = hook::add_threat(l, t);
    tf->ra_word = word;
    if (held) {
      tf->ra_code = ra_code_for_word(word);
      l.ra_code_mask = static_cast<std::uint16_t>(l.ra_code_mask | bit(tf->ra_code));
    } else {
      tf->new_ra = true;
    }
    return tf;
  }

  WorkingListEntry* post(ItfEntry* t, WorkingListStatus status) {
    WorkingListEntry* p = l.working_list.post(status, t);
    posts.push_back(p);
    return p;
  }

  // The composite of the previous cycle.
  void previous(int climb, int descend, int prev_climb = 0, int prev_descend = 0) {
    l.climb_strength = climb;
    l.descend_strength = descend;
    l.prev_climb_strength = prev_climb;
    l.prev_descend_strength = prev_descend;
  }

  // The multi-threat step as a run takes it: the count of detection, then every post that
  // is not Terminated, in sorted order.
  void multi() {
    int count = 0;
    for (WorkingListEntry* p : l.working_list.sorted())
      if (p->status != Terminated) ++count;
    l.threat_count = count;
    l.multi_threat = count > 1;
    l.mt_processed = 0;
    for (WorkingListEntry* p : l.working_list.sorted())
      if (p->status != Terminated) resolve_multiple_threats(l, *p);
  }

  // Runs one step function on a hand-made post of t, its working word taken from its entry.
  template <class Step>
  MtRecord step(ItfEntry* t, WorkingListStatus status, Step&& run) {
    WorkingListEntry p = post_of(t, status);
    MultiThreatResolution mt(l, p);
    if (t->tf != nullptr) mt.record().word = t->tf->ra_word;
    run(mt);
    return mt.record();
  }

  float level_off_miss(ItfEntry* t) {
    WorkingListEntry p = post_of(t, ContinuingThreat);
    return MultiThreatResolution(l, p).level_off_miss(*t);
  }
  CpaSeparations cpa(ItfEntry* t, Sense sense, float accel = kInitialAccel) {
    return project_cpa(l, sense, accel, *t);
  }
};

// Own level, intruders level: a level-off misses each by its height. At taus 20/20.6 s
// and no RA in force, a projection in the sense away from an intruder h ft off gives a
// nominal 398.4 + h and an increase 651.7 + h ft; toward it 398.4 - h and 651.7 - h.
TEST(MultiThreatGeometry, FiguresTheTablesBuildOn) {
  MtScene s;
  ItfEntry* above = s.intruder(0x100, 500);
  ItfEntry* below = s.intruder(0x200, -250);
  EXPECT_FLOAT_EQ(s.level_off_miss(above), 500);
  EXPECT_FLOAT_EQ(s.level_off_miss(below), 250);
  EXPECT_NEAR(s.cpa(above, Sense::Climb).nominal_ft, -101.6, 0.1);
  EXPECT_NEAR(s.cpa(above, Sense::Climb).increase_ft, 151.7, 0.1);
  EXPECT_NEAR(s.cpa(below, Sense::Climb).nominal_ft, 648.4, 0.1);
  EXPECT_NEAR(s.cpa(below, Sense::Descend).increase_ft, 401.7, 0.1);
  EXPECT_NEAR(s.cpa(above, Sense::Climb, kIncreaseAccel).nominal_ft, -90.4, 0.1);
  EXPECT_NEAR(s.cpa(below, Sense::Climb, kIncreaseAccel).nominal_ft, 659.6, 0.1);
}

struct Flags {
  bool increase_deferral;
  bool conflict_deferral;
};

void expect_flags(const ItfEntry* t, Flags f, const char* who) {
  SCOPED_TRACE(who);
  EXPECT_EQ(t->increase_deferral, f.increase_deferral);
  EXPECT_EQ(t->conflict_deferral, f.conflict_deferral);
}

// Two new threats in a cycle without an RA in force: U above (alone a VSL 0 descend), L
// below (a VSL 0 climb), U created and posted first.
TEST(MultiThreatNewThreats, FirstCycleArbitration) {
  struct Row {
    const char* why;
    float u_above, u_rejected;
    float l_below, l_rejected;
    RaWord u_word, l_word;
    Flags u, l;
    std::uint16_t mask;
    float u_tau = 20;
  };
  const Row rows[] = {
      {"a tie: the second yields and takes the first's word (the first was compared with "
       "nothing)",
       500, 300, 500, 300, kDescend, kDescend, {}, {}, bit(6)},
      {"the first has the larger rejected separation: it yields, taking the second's word", 500,
       300, 500, 100, kClimb, kClimb, {}, {}, bit(1)},
      {"the second has the larger one: it yields", 500, 100, 500, 300, kDescend, kDescend, {}, {},
       bit(6)},
      {"below MT_ALIM_B a level-off of 500 and 500 resolves both: no deferral, all VSL 0", 500,
       200, 500, 100, kDescendVsl0, kClimbVsl0, {}, {}, bit(2) | bit(7)},
      {"the level outcome defers the yielder (A 600 > B 250, I 401.7 <= M 425), 4.2 moves it "
       "to this threat",
       250, 75, 600, -180, kDescend, kClimb, {}, {false, true}, bit(6)},
      {"this threat defers itself in the level outcome; a larger rejected separation moves it "
       "to the other (4.3)",
       250, 75, 600, 100, kDescend, kClimb, {false, true}, {}, bit(1)},
      {"not both resolved and no flag: the first-cycle rule defers the yielder, 4.2 passes it on",
       500, 200, 250, 100, kDescend, kClimb, {}, {false, true}, bit(6)},
      {"level-off misses A = B = MT_ALIM_A exactly: both resolved, so no deferral (U closer in "
       "time: I 143.3)",
       300, 200, 300, 100, kDescendVsl0, kClimbVsl0, {}, {}, bit(2) | bit(7), 15},
      {"an increase beyond M (401.7 > 375) but within A: the yielder waits for the increase",
       250, 75, 500, -180, kDescend, kClimb, {true, false}, {}, bit(1)},
      {"a tie of rejected separations: this threat yields, defers itself, and keeps it (4.3 "
       "needs a larger one)",
       250, 100, 600, 100, kDescend, kClimb, {}, {false, true}, bit(6)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    ItfEntry* u = s.intruder(0x100, row.u_above, 0, row.u_tau);
    ItfEntry* lo = s.intruder(0x200, -row.l_below);
    u->rejected_separation = row.u_rejected;
    lo->rejected_separation = row.l_rejected;
    TfEntry* ut = s.entry(u, kDescendVsl0, false);
    TfEntry* lt = s.entry(lo, kClimbVsl0, false);
    s.post(u, NewThreat);
    s.post(lo, NewThreat);
    s.multi();
    EXPECT_EQ(s.l.mt_processed, 2);
    EXPECT_EQ(ut->ra_word, row.u_word);
    EXPECT_EQ(lt->ra_word, row.l_word);
    expect_flags(u, row.u, "U");
    expect_flags(lo, row.l, "L");
    EXPECT_EQ(s.l.ra_code_mask, row.mask);
    // A deferred threat's code follows its word; the others' codes are in the mask.
    EXPECT_EQ(ut->ra_code, ra_code_for_word(ut->ra_word));
    EXPECT_EQ(lt->ra_code, ra_code_for_word(lt->ra_word));
  }
}

// A new threat L below (alone a climb) while U above holds a descend RA of the previous
// cycle. L is posted as new, U as continuing, so L's entry comes first.
TEST(MultiThreatNewThreats, AgainstAnRaInForce) {
  struct Row {
    const char* why;
    std::function<void(MtScene&, ItfEntry* u, ItfEntry* lo)> set;
    float u_above;
    RaWord u_held;
    float l_below, l_rejected;
    RaWord u_word, l_word;
    Flags l;
    std::uint16_t mask;
    std::function<void(MtScene&, ItfEntry* u, ItfEntry* lo)> check;
  };
  const auto none = [](MtScene&, ItfEntry*, ItfEntry*) {};
  const auto corrective_two_cycles = [](MtScene& s, ItfEntry*, ItfEntry*) {
    s.previous(0, 8, 0, 8);
  };
  const auto no_descend_increase = [](MtScene& s, ItfEntry*, ItfEntry*) {
    s.previous(0, 8, 0, 8);
    s.l.Increase_Descend_Inhibit = true;
  };
  // The mirror: U below holds a corrective climb, the new L above is alone a descend.
  const auto climb_held = [](int prev_climb, bool climb_inhibit, bool increase_active) {
    return [=](MtScene& s, ItfEntry*, ItfEntry* lo) {
      s.previous(8, 0, prev_climb, 0);
      s.l.own.increase_climb_inhibit = climb_inhibit;
      s.l.increase_active = increase_active;
      lo->tf->ra_word = kDescendVsl0;
    };
  };
  const Row rows[] = {
      {"rejected separation at MT_ALIM_B: it takes the held word", corrective_two_cycles, 500,
       kDescend, 500, 250, kDescend, kDescend, {}, bit(6),
       [](MtScene& s, ItfEntry*, ItfEntry* lo) { EXPECT_EQ(lo->last_ra_change, s.l.now); }},
      {"(the mirror: a new descend threat above while a climb RA is held becomes that climb)",
       [](MtScene& s, ItfEntry* u, ItfEntry* lo) {
         // Here U is the held climb below, L the new one above, alone a descend.
         s.previous(8, 0, 8, 0);
         s.set_vertical(u, -500, 0);
         s.set_vertical(lo, 500, 0);
         u->tf->ra_word = kClimb;
         u->tf->ra_code = 1;
         lo->tf->ra_word = kDescendVsl0;
         s.l.ra_code_mask = bit(1);
       },
       -500, kClimb, -500, 250, kClimb, kClimb, {}, bit(1), none},
      {"the climb increase after two corrective cycles covers the new descend threat",
       climb_held(8, false, false), -500, kClimb, -150, 100, kClimb, kClimb, {}, bit(1),
       [](MtScene&, ItfEntry*, ItfEntry* lo) { EXPECT_TRUE(lo->mt_increase); }},
      {"(the own input inhibits a climb increase: the level-off decides, A 150 <= B 500)",
       climb_held(8, true, false), -500, kClimb, -150, 100, kClimbVsl0, kDescendVsl0, {},
       bit(2) | bit(7), none},
      {"(not while an increase is in force)", climb_held(8, true, true), -500, kClimb, -150, 100,
       kClimb, kClimb, {}, bit(1), none},
      {"(a climb corrective for one cycle only: increase_deferral)", climb_held(0, false, false),
       -500, kClimb, -150, 100, kClimb, kDescend, {true, false}, bit(1), none},
      {"without a code of the opposite sense in the mask it is not coordinated",
       [](MtScene& s, ItfEntry*, ItfEntry*) {
         s.previous(0, 8, 0, 8);
         s.l.ra_code_mask = bit(2);  // a climb code only
       },
       500, kDescend, 500, 250, kDescendVsl0, kClimbVsl0, {}, bit(2) | bit(7), none},
      {"the level-off resolves both (500 and 500) and the increase gains nothing: VSL 0 both",
       [](MtScene& s, ItfEntry*, ItfEntry*) { s.previous(0, 4, 0, 4); }, 500, kDescendVsl0, 500,
       100, kDescendVsl0, kClimbVsl0, {}, bit(2) | bit(7), none},
      {"an increase covers it after two corrective cycles: mt_increase and the held word",
       corrective_two_cycles, 500, kDescend, 150, 100, kDescend, kDescend, {}, bit(6),
       [](MtScene& s, ItfEntry*, ItfEntry* lo) {
         EXPECT_TRUE(lo->mt_increase);
         EXPECT_TRUE(lo->increase);
         EXPECT_TRUE(s.l.increase_active);
         EXPECT_FLOAT_EQ(s.l.target_rate, -kIncreaseRateFps);
       }},
      {"(corrective for one cycle only: increase_deferral, its RA withheld)",
       [](MtScene& s, ItfEntry*, ItfEntry*) { s.previous(0, 8, 0, 0); }, 500, kDescend, 150, 100,
       kDescend, kClimb, {true, false}, bit(6),
       [](MtScene& s, ItfEntry*, ItfEntry* lo) {
         EXPECT_FALSE(lo->mt_increase);
         EXPECT_FALSE(s.l.increase_active);
       }},
      {"no increase and not both resolved: deferred, and the other reverses to its sense at "
       "0.35 g (U 50 ft above: 359.6 >= MT_ALIM_A)",
       no_descend_increase, 50, kDescend, 150, 100, kClimb, kClimb, {}, bit(1),
       [](MtScene& s, ItfEntry* u, ItfEntry*) {
         EXPECT_TRUE(u->Reversal);
         EXPECT_EQ(u->last_ra_change, s.l.now);
         EXPECT_TRUE(s.l.mt_reversal);
         EXPECT_TRUE(s.l.mt_changed);
       }},
      {"(a coordinating other is not reversed: L stays deferred, A 150 > B 50)",
       [](MtScene& s, ItfEntry* u, ItfEntry*) {
         s.previous(0, 8, 0, 8);
         s.l.Increase_Descend_Inhibit = true;
         u->equipage = 1;
       },
       50, kDescend, 150, 100, kDescend, kClimb, {false, true}, bit(6),
       [](MtScene& s, ItfEntry* u, ItfEntry*) {
         EXPECT_FALSE(u->Reversal);
         EXPECT_FALSE(s.l.mt_reversal);
       }},
      {"(U 300 ft above cannot reverse (109.6 ft); the deferral is dropped as A <= B)",
       no_descend_increase, 300, kDescend, 150, 100, kDescendVsl0, kClimbVsl0, {},
       bit(2) | bit(7), [](MtScene&, ItfEntry* u, ItfEntry*) { EXPECT_FALSE(u->Reversal); }},
      {"(A = B = 200: dropped too)", no_descend_increase, 200, kDescend, 200, 100, kDescendVsl0,
       kClimbVsl0, {}, bit(2) | bit(7), none},
      {"the level outcome defers it when A > B (500 against 150); no reversal is tried",
       no_descend_increase, 150, kDescend, 500, 100, kDescend, kClimb, {false, true}, bit(6),
       [](MtScene& s, ItfEntry* u, ItfEntry*) {
         EXPECT_FALSE(u->Reversal);
         EXPECT_FALSE(s.l.mt_changed);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    s.previous(0, 8, 0, 8);
    ItfEntry* u = s.intruder(0x100, row.u_above);
    ItfEntry* lo = s.intruder(0x200, -row.l_below);
    lo->rejected_separation = row.l_rejected;
    s.entry(u, row.u_held);
    s.entry(lo, kClimbVsl0, false);
    row.set(s, u, lo);
    s.post(u, ContinuingThreat);
    s.post(lo, NewThreat);
    s.multi();
    EXPECT_EQ(u->tf->ra_word, row.u_word);
    EXPECT_EQ(lo->tf->ra_word, row.l_word);
    expect_flags(lo, row.l, "L");
    expect_flags(u, {}, "U");
    EXPECT_EQ(s.l.ra_code_mask, row.mask);
    row.check(s, u, lo);
  }
}

// A deferred continuing threat L below (its own word a climb) while U above, continuing
// too, holds a descend RA; U's entry comes first. L is compared with U only.
TEST(MultiThreatDeferred, ContinuingDeferredThreat) {
  struct Row {
    const char* why;
    std::function<void(MtScene&)> set;
    float u_above, l_below;
    Flags before;
    RaWord l_word;
    Flags after;
    std::function<void(MtScene&, ItfEntry* lo)> check;
  };
  const auto none = [](MtScene&, ItfEntry*) {};
  const Row rows[] = {
      {"N in the other's sense reaches MT_ALIM_B (360.9 ft): it joins, both flags clear",
       [](MtScene&) {}, 500, 100, {false, true}, kDescend, {},
       [](MtScene& s, ItfEntry* lo) {
         EXPECT_EQ(lo->last_ra_change, s.l.now);
         EXPECT_EQ(lo->tf->ra_code, 6);
       }},
      {"(N 260.9, the increase inhibited: it joins)",
       [](MtScene& s) { s.l.Increase_Descend_Inhibit = true; }, 500, 200, {false, true}, kDescend,
       {}, none},
      {"(N 245.9 falls short: the level outcome, A 215 < B 500, ends the deferral)",
       [](MtScene& s) { s.l.Increase_Descend_Inhibit = true; }, 500, 215, {false, true},
       kClimbVsl0, {}, none},
      {"(A = B: the level outcome ends it too)", [](MtScene&) {}, 500, 500, {false, true},
       kClimbVsl0, {}, none},
      {"the level outcome keeps it deferred while A > B (500 against 250)", [](MtScene&) {}, 250,
       500, {true, false}, kClimb, {false, true}, none},
      {"(A < B ends the deferral; the word is kept)", [](MtScene&) {}, 600, 500, {false, true},
       kClimbVsl0, {}, none},
      {"the increase after two corrective cycles: it joins with mt_increase", [](MtScene&) {}, 500,
       300, {false, true}, kDescend, {},
       [](MtScene& s, ItfEntry* lo) {
         EXPECT_TRUE(lo->mt_increase);
         EXPECT_TRUE(s.l.increase_active);
         EXPECT_FLOAT_EQ(s.l.target_rate, -kIncreaseRateFps);
       }},
      {"(corrective for one cycle only: increase_deferral replaces the conflict deferral)",
       [](MtScene& s) { s.previous(0, 8, 0, 0); }, 500, 300, {false, true}, kClimb, {true, false},
       [](MtScene&, ItfEntry* lo) { EXPECT_FALSE(lo->mt_increase); }},
      {"(the increase inhibited: the level outcome, A 300 < B 500 ends the deferral)",
       [](MtScene& s) { s.l.Increase_Descend_Inhibit = true; }, 500, 300, {true, false},
       kClimbVsl0, {}, none},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    s.previous(0, 8, 0, 8);
    row.set(s);
    ItfEntry* u = s.intruder(0x100, row.u_above);
    ItfEntry* lo = s.intruder(0x200, -row.l_below);
    const RaWord u_word = row.l_word == kClimbVsl0 ? kDescendVsl0 : kDescend;
    s.entry(u, u_word);
    TfEntry* lt = s.entry(lo, row.l_word == kClimbVsl0 ? kClimbVsl0 : kClimb, false);
    lt->ra_code = ra_code_for_word(lt->ra_word);  // deferred: its code outside the mask
    lt->new_ra = false;
    lo->increase_deferral = row.before.increase_deferral;
    lo->conflict_deferral = row.before.conflict_deferral;
    s.post(u, ContinuingThreat);
    s.post(lo, ContinuingThreat);
    s.multi();
    EXPECT_EQ(lt->ra_word, row.l_word);
    expect_flags(lo, row.after, "L");
    const bool deferred = row.after.increase_deferral || row.after.conflict_deferral;
    EXPECT_EQ((s.l.ra_code_mask & bit(lt->ra_code)) != 0, !deferred);
    row.check(s, lo);
  }
}

// A deferred threat is compared with the first other of the opposite sense only: against
// U1 (600 ft above, created first) its level-off miss of 500 ft is the smaller one, so its
// deferral ends; U2 (250 ft above) would have kept it.
TEST(MultiThreatDeferred, OnlyTheFirstOtherDecides) {
  MtScene s;
  s.previous(0, 4, 0, 4);
  ItfEntry* u1 = s.intruder(0x100, 600);
  ItfEntry* u2 = s.intruder(0x300, 250);
  ItfEntry* lo = s.intruder(0x200, -500);
  s.entry(u1, kDescendVsl0);
  s.entry(u2, kDescendVsl0);
  TfEntry* lt = s.entry(lo, kClimbVsl0, false);
  lt->ra_code = 2;
  lt->new_ra = false;
  lo->conflict_deferral = true;
  s.post(lo, ContinuingThreat);
  s.post(u1, ContinuingThreat);
  s.post(u2, ContinuingThreat);
  s.multi();
  expect_flags(lo, {}, "L");
  EXPECT_EQ(s.l.ra_code_mask, bit(2) | bit(7));
}

// The coordinating variants, own address 0x500: an intruder of address 0x900 gives own the
// priority, one of 0x100 does not.
TEST(MultiThreatCoordinating, OwnAddressAgainstTheIntrudersAddress) {
  struct Row {
    const char* why;
    std::function<void(MtScene&)> set;  // intruders: U (entry first) and L
    RaWord u_word, l_word;
    Flags u, l;
    std::function<void(MtScene&)> check;
  };
  // Each scene builds U above and L below; the threat under test is L unless a row says.
  struct Build {
    float u_above, l_below;
    int u_address, l_address;
    int u_equipage, l_equipage;
  };
  static ItfEntry* U;
  static ItfEntry* L;
  const auto make = [](MtScene& s, Build b) {
    U = s.intruder(b.u_address, b.u_above);
    L = s.intruder(b.l_address, -b.l_below);
    U->equipage = b.u_equipage;
    L->equipage = b.l_equipage;
  };
  // Step 3: L new while U's corrective descend is held.
  const auto held = [make](float u_above, float l_below, int l_address, float l_rejected) {
    return [=](MtScene& s) {
      s.previous(0, 8, 0, 8);
      make(s, {u_above, l_below, 0x300, l_address, 3, 1});
      L->rejected_separation = l_rejected;
      s.entry(U, kDescend);
      s.entry(L, kClimbVsl0, false);
      s.post(U, ContinuingThreat);
      s.post(L, NewThreat);
    };
  };
  // Step 4: both new, U first.
  const auto first = [make](Build b, float u_rejected, float l_rejected) {
    return [=](MtScene& s) {
      make(s, b);
      U->rejected_separation = u_rejected;
      L->rejected_separation = l_rejected;
      s.entry(U, kDescendVsl0, false);
      s.entry(L, kClimbVsl0, false);
      s.post(U, NewThreat);
      s.post(L, NewThreat);
    };
  };
  // Step 6 for a deferred coordinating threat L against U's held descend.
  const auto deferred = [make](float u_above, float l_below, int l_address) {
    return [=](MtScene& s) {
      s.previous(0, 8, 0, 8);
      make(s, {u_above, l_below, 0x300, l_address, 3, 1});
      s.entry(U, kDescend);
      TfEntry* lt = s.entry(L, kClimb, false);
      lt->ra_code = 1;
      lt->new_ra = false;
      L->conflict_deferral = true;
      s.post(U, ContinuingThreat);
      s.post(L, ContinuingThreat);
    };
  };
  const auto none = [](MtScene&) {};
  const Row rows[] = {
      // New threat while an RA is held.
      {"held RA, own has the priority: at MT_ALIM_B the new threat takes the held word",
       held(500, 500, 0x900, 250), kDescend, kDescend, {}, {}, none},
      {"(own has not: no taking; level-off 150 against 300, deferral dropped as A <= B)",
       held(300, 150, 0x100, 250), kDescendVsl0, kClimbVsl0, {}, {}, none},
      {"(A 500 > B 150, not both resolved: it stays deferred; no increase is considered)",
       held(150, 500, 0x100, 100), kDescend, kClimb, {}, {false, true},
       [](MtScene&) { EXPECT_FALSE(L->mt_increase); }},
      {"(the non-coordinating other at 50 ft can reverse: it does, the deferral ends)",
       held(50, 500, 0x100, 100), kClimb, kClimb, {}, {},
       [](MtScene& s) {
         EXPECT_TRUE(U->Reversal);
         EXPECT_TRUE(s.l.mt_reversal);
       }},
      // First cycle.
      {"first cycle, coordinating L with priority: the arbitration (L's larger rejected "
       "separation makes it yield)",
       first({500, 500, 0x100, 0x900, 3, 1}, 100, 300), kDescend, kDescend, {}, {}, none},
      {"(without priority the other yields whatever the separations)",
       first({500, 500, 0x300, 0x100, 3, 1}, 300, 300), kClimb, kClimb, {}, {}, none},
      {"(both coordinating, neither with own's priority: nothing changes)",
       first({500, 500, 0x300, 0x100, 1, 1}, 300, 300), kDescendVsl0, kClimbVsl0, {}, {}, none},
      {"(the other coordinating with priority: the other yields as usual)",
       first({500, 500, 0x900, 0x100, 1, 1}, 300, 300), kClimb, kClimb, {}, {}, none},
      {"non-coordinating L, coordinating U of lower address than own: L yields although its "
       "rejected separation is smaller",
       first({500, 500, 0x100, 0x900, 1, 3}, 300, 250), kDescend, kDescend, {}, {}, none},
      {"(U of higher address: the smaller separation keeps its sense, U yields)",
       first({500, 500, 0x900, 0x300, 1, 3}, 300, 250), kClimb, kClimb, {}, {}, none},
      {"a coordinating L that yields below MT_ALIM_B only runs the level-off: no increase "
       "deferral, no first-cycle deferral",
       first({500, 250, 0x300, 0x900, 3, 1}, 100, 200), kDescendVsl0, kClimbVsl0, {}, {},
       [](MtScene&) { EXPECT_FALSE(L->mt_increase); }},
      {"(the same L without coordination gets the increase deferral)",
       first({500, 250, 0x300, 0x900, 3, 3}, 100, 200), kDescend, kClimb, {}, {true, false},
       none},
      {"4.2 with own's priority: the deferral of the level outcome moves to L",
       first({250, 600, 0x300, 0x900, 3, 1}, 75, -180), kDescend, kClimb, {}, {false, true},
       none},
      {"(without own's priority it stays with U)",
       first({250, 600, 0x300, 0x100, 3, 1}, 75, -180), kDescend, kClimb, {false, true}, {},
       none},
      // Deferred coordinating threat.
      {"deferred, own has the priority, N 360.9 >= MT_ALIM_B: joins with Reversal_Inhibit",
       deferred(500, 100, 0x900), kDescend, kDescend, {}, {},
       [](MtScene&) { EXPECT_TRUE(L->Reversal_Inhibit); }},
      {"(own has not: no join; the level-off 100 against 500 ends the deferral as A <= B)",
       deferred(500, 100, 0x100), kDescendVsl0, kClimbVsl0, {}, {},
       [](MtScene&) { EXPECT_FALSE(L->Reversal_Inhibit); }},
      {"(A 500 > B 150 and U cannot reverse: it stays deferred)", deferred(150, 500, 0x100),
       kDescend, kClimb, {}, {false, true}, none},
      {"(a level-off resolving both, 500 and 500, ends the deferral)", deferred(500, 500, 0x100),
       kDescendVsl0, kClimbVsl0, {}, {}, none},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    row.set(s);
    s.multi();
    EXPECT_EQ(U->tf->ra_word, row.u_word);
    EXPECT_EQ(L->tf->ra_word, row.l_word);
    expect_flags(U, row.u, "U");
    expect_flags(L, row.l, "L");
    row.check(s);
  }
}

// finish_entry of one entry (this threat is the first intruder), as the entry k of n.
TEST(MultiThreatFinish, OneStrengthFormForAll) {
  struct Threat {
    float above;
    RaWord word;
    bool deferred;
  };
  struct Row {
    const char* why;
    std::vector<Threat> threats;
    bool descend_inhibit;
    bool last;
    std::vector<RaWord> words;
    std::uint16_t mask;  // after the recorded changes are applied
  };
  const Row rows[] = {
      {"above and below: every RA VSL 0 of its sense, a VSL 1000 included",
       {{500, kDescendVsl1000, false}, {-500, kClimb, false}, {-400, kClimbVsl1000, false}}, false,
       true, {kDescendVsl0, kClimbVsl0, kClimbVsl0}, bit(2) | bit(7)},
      {"(not the last entry: the words change, the codes wait)",
       {{500, kDescendVsl1000, false}, {-500, kClimb, false}}, false, false,
       {kDescendVsl0, kClimbVsl0}, bit(9) | bit(1)},
      {"one side only: every negative RA corrective, a VSL 1000 included",
       {{400, kDescendVsl1000, false}, {500, kDescendVsl0, false}}, false, true,
       {kDescend, kDescend}, bit(6)},
      {"one descend sense under Descend_Inhibit: VSL 0",
       {{400, kDescend, false}, {500, kDescend, false}}, true, true, {kDescendVsl0, kDescendVsl0},
       bit(7)},
      {"a deferred climb does not make own stay between: the descends become corrective, the "
       "deferred code stays out of the mask",
       {{500, kDescendVsl0, false}, {-500, kClimbVsl0, true}}, false, true, {kDescend, kClimb},
       bit(6)},
      {"(this threat deferred: its word is shaped too, its code never recorded)",
       {{-500, kClimbVsl0, true}, {500, kDescendVsl0, false}}, false, true, {kClimb, kDescend},
       bit(6)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    s.l.Descend_Inhibit = row.descend_inhibit;
    std::vector<TfEntry*> entries;
    std::vector<ItfEntry*> tracks;
    for (std::size_t i = 0; i < row.threats.size(); ++i) {
      const Threat& th = row.threats[i];
      ItfEntry* t = s.intruder(0x100 + static_cast<int>(i), th.above);
      TfEntry* tf = s.entry(t, th.word, !th.deferred);
      if (th.deferred) tf->ra_code = ra_code_for_word(th.word);
      t->conflict_deferral = th.deferred;
      t->mt_increase = true;
      t->increase = true;
      t->Reversal = true;
      entries.push_back(tf);
      tracks.push_back(t);
    }
    const int n = static_cast<int>(row.threats.size());
    s.l.threat_count = n;
    s.l.mt_processed = row.last ? n : 1;
    s.l.mt_changed = true;
    MtRecord rec = s.step(tracks[0], ContinuingThreat, [](MultiThreatResolution& mt) {
      mt.finish_entry();
      if (mt.last_entry()) mt.apply_recorded_codes();
    });
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(entries[i]->ra_word, row.words[i]);
      // Codes follow the words at the last entry; a deferred code follows at every entry.
      if (row.last || row.threats[i].deferred)
        EXPECT_EQ(entries[i]->ra_code, ra_code_for_word(row.words[i]));
      else
        EXPECT_EQ(entries[i]->ra_code, ra_code_for_word(row.threats[i].word));
      // Common VSL 0 ends every increase, and at the last entry every Reversal.
      EXPECT_EQ(tracks[i]->mt_increase, !rec.common_vsl0);
      EXPECT_EQ(tracks[i]->Reversal, !(rec.common_vsl0 && row.last));
    }
    EXPECT_EQ(rec.word, entries[0]->ra_word);  // the working word is reloaded
    EXPECT_EQ(s.l.ra_code_mask, row.mask);
    EXPECT_EQ(s.l.mt_changed, !(rec.common_vsl0 && row.last));
  }
}

TEST(MultiThreatFinish, IncreaseIsReissuedAtEveryEntry) {
  struct Row {
    const char* why;
    int climb_strength;
    bool announced;
    float below_second;  // the second threat: same side (below) or above (negative)
    bool increase_after;
    float target;
  };
  const Row rows[] = {
      {"a climb increase: target +2500 fpm, this threat's change stamped", 8, false, 300, true,
       kIncreaseRateFps},
      {"(already announced: the change time is left)", 8, true, 300, true, kIncreaseRateFps},
      {"a descend increase: -2500 fpm", 0, false, 300, true, -kIncreaseRateFps},
      {"common VSL 0 ends it", 8, false, -300, false, kIncreaseRateFps},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    for (bool last : {false, true}) {
      SCOPED_TRACE(last ? "last entry" : "first entry");
      MtScene s;
      s.previous(row.climb_strength, 0);
      s.l.increase_announced = row.announced;
      ItfEntry* a = s.intruder(0x100, -500);
      ItfEntry* b = s.intruder(0x200, -row.below_second);
      s.entry(a, kClimb);
      s.entry(b, row.below_second > 0 ? kClimb : kDescend);
      b->mt_increase = true;
      a->last_ra_change = 3;
      s.l.threat_count = 2;
      s.l.mt_processed = last ? 2 : 1;
      s.step(a, ContinuingThreat, [](MultiThreatResolution& mt) { mt.finish_entry(); });
      EXPECT_TRUE(s.l.increase_active);
      EXPECT_FLOAT_EQ(s.l.target_rate, row.target);
      EXPECT_EQ(b->mt_increase, row.increase_after);
      EXPECT_EQ(b->increase, row.increase_after);
      EXPECT_EQ(a->last_ra_change, row.announced ? 3.0f : s.l.now);
    }
  }
}

// The 20-entry bound: with the threat file full of new entries above and below, the last
// entry records exactly 20 changes.
TEST(MultiThreatFinish, TwentyEntriesAtTheLastEntry) {
  MtScene s;
  std::vector<ItfEntry*> tracks;
  for (int i = 0; i < MAX_THREATS; ++i) {
    ItfEntry* t = s.intruder(0x100 + i, i < 13 ? 500 : -500);
    ASSERT_NE(s.entry(t, i < 13 ? kDescendVsl0 : kClimbVsl0, false), nullptr);
    tracks.push_back(t);
  }
  s.l.threat_count = MAX_THREATS;
  s.l.mt_processed = MAX_THREATS;
  MtRecord rec = s.step(tracks.back(), NewThreat, [](MultiThreatResolution& mt) {
    mt.finish_entry();
    mt.apply_recorded_codes();
  });
  EXPECT_EQ(rec.count, MAX_THREATS);
  EXPECT_EQ(s.l.ra_code_mask, bit(2) | bit(7));
}

// The mask the threat file calls for: the code of every active, linked entry without a
// deferral flag.
std::uint16_t mask_of_undeferred(TcasLogic& l) {
  std::uint16_t mask = 0;
  l.threat_file.for_each([&mask](TfEntry& tf) {
    if (tf.itf == nullptr || !is_active(tf.ra_word)) return;
    if (tf.itf->deferred()) return;
    mask = static_cast<std::uint16_t>(mask | bit(tf.ra_code));
  });
  return mask;
}

// U 600 ft above with a VSL 0 descend; L 500 ft below with a VSL 0 climb, code 2 and
// deferred since the last cycle; both continuing, L first. L's deferral ends by the level
// outcome of a deferred threat (A 500 < B 600) with its word unchanged. Returns L.
ItfEntry* deferred_below_level_outcome(MtScene& s) {
  ItfEntry* u = s.intruder(0x100, 600);
  ItfEntry* lo = s.intruder(0x200, -500);
  s.entry(u, kDescendVsl0);
  TfEntry* lt = s.entry(lo, kClimbVsl0, false);
  lt->ra_code = 2;
  lt->new_ra = false;
  lo->conflict_deferral = true;
  s.post(lo, ContinuingThreat);
  s.post(u, ContinuingThreat);
  return lo;
}

// A deferral that ends while the word stays the same: the code, already the word's, was
// kept out of the mask while deferred; at the last entry the mask gains it.
TEST(MultiThreatFaults, AFormerlyDeferredCodeEntersTheMask) {
  struct Row {
    const char* why;
    std::function<ItfEntry*(MtScene&)> set;  // the formerly deferred threat
  };
  // In each, the deferral ends at an entry after which no step changes the formerly
  // deferred word, and no other threat ends with the same code.
  const Row rows[] = {
      {"the level outcome of a deferred continuing threat (A 500 < B 600)",
       deferred_below_level_outcome},
      {"the move of the first cycle: a new threat takes over the other's deferral",
       [](MtScene& s) {
         // Descend_Inhibit keeps every RA VSL 0 while the descend N is there. U, below and
         // deferred since the last cycle, passes its deferral to the new L, which yields
         // and takes U's word.
         s.l.Descend_Inhibit = true;
         ItfEntry* n = s.intruder(0x300, 500);
         ItfEntry* u = s.intruder(0x100, -500);
         ItfEntry* lo = s.intruder(0x200, 600);
         u->rejected_separation = 300;
         lo->rejected_separation = 300;  // a tie: L yields, and 4.3 does not move it back
         s.entry(n, kDescendVsl0, false);
         TfEntry* ut = s.entry(u, kClimbVsl0, false);
         ut->ra_code = 2;
         ut->new_ra = false;
         u->conflict_deferral = true;
         s.entry(lo, kDescendVsl0, false);
         s.post(n, NewThreat);
         s.post(lo, NewThreat);
         s.post(u, ContinuingThreat);
         return u;
       }},
      {"a threat reversed on its own this cycle clears every deferral",
       [](MtScene& s) {
         // t reversed to descend in its resolution this cycle; its code is still the climb's.
         ItfEntry* t = s.intruder(0x100, 500);
         ItfEntry* x = s.intruder(0x200, -500);
         TfEntry* tt = s.entry(t, kDescend, false);
         tt->ra_code = 1;
         tt->new_ra = false;
         s.l.ra_code_mask = bit(1);
         t->reversal_pending = true;
         TfEntry* xt = s.entry(x, kClimbVsl0, false);
         xt->ra_code = 2;
         xt->new_ra = false;
         x->conflict_deferral = true;
         s.post(t, ContinuingThreat);
         s.post(x, ContinuingThreat);
         return x;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    ItfEntry* formerly = row.set(s);
    s.multi();
    EXPECT_FALSE(formerly->deferred());
    EXPECT_NE(s.l.ra_code_mask & bit(formerly->tf->ra_code), 0);
    EXPECT_EQ(s.l.ra_code_mask & mask_of_undeferred(s.l), mask_of_undeferred(s.l));
  }
}

TEST(MultiThreatFaults, TheCompositeAgreesWithTheStrengths) {
  // Above and below, the deferral of L ends with its VSL 0 unchanged: codes 2 and 7 are
  // both held, so the composite maintains level flight as a preventive RA.
  MtScene s;
  s.previous(0, 4, 0, 4);
  deferred_below_level_outcome(s);
  s.multi();
  compose_advisory(s.l);
  EXPECT_EQ(s.l.ra_code_mask, bit(2) | bit(7));
  EXPECT_EQ(s.l.climb_strength, 4);
  EXPECT_EQ(s.l.descend_strength, 4);
  EXPECT_TRUE(s.l.composite_maintain);
  EXPECT_EQ(s.l.Combined_Control, 5);
  EXPECT_EQ(s.l.Vertical_Control, 5);
  EXPECT_FLOAT_EQ(s.l.target_rate, 0);
}

// A post whose threat has no entry (the threat file was full, or its entry was gone), as
// the last entry of the cycle: it is counted, and the cycle's codes are still applied.
TEST(MultiThreatFaults, LastPostWithoutAnEntry) {
  for (WorkingListStatus status : {NewThreat, ContinuingThreat}) {
    SCOPED_TRACE(status == NewThreat ? "a new threat" : "a continuing threat");
    MtScene s;
    ItfEntry* a = s.intruder(0x100, 400);
    ItfEntry* b = s.intruder(0x200, 500);
    ItfEntry* x = s.intruder(0x300, 450);
    x->threat_state = 0;  // as resolution leaves it
    TfEntry* at = s.entry(a, kDescendVsl0, false);
    TfEntry* bt = s.entry(b, kDescendVsl0, false);
    s.post(a, NewThreat);
    s.post(b, NewThreat);
    s.post(x, status);
    s.multi();
    EXPECT_EQ(s.l.mt_processed, 3);
    EXPECT_EQ(s.l.threat_count, 3);
    EXPECT_EQ(x->tf, nullptr);
    EXPECT_EQ(at->ra_word, kDescend);
    EXPECT_EQ(bt->ra_word, kDescend);
    EXPECT_EQ(at->ra_code, 6);
    EXPECT_EQ(bt->ra_code, 6);
    EXPECT_EQ(s.l.ra_code_mask, bit(6));
    purge_threat_file(s.l);
    EXPECT_EQ(s.l.threat_file.size(), 2);
  }
}

// Two new threats on one side: both entries get their codes at the last entry, so both
// survive the purge and continue.
TEST(MultiThreatFaults, CodesOfAllThreatsAtTheLastEntry) {
  MtScene s;
  ItfEntry* a = s.intruder(0x100, 400);
  ItfEntry* b = s.intruder(0x200, 500);
  s.entry(a, kDescendVsl0, false);
  s.entry(b, kDescendVsl0, false);
  s.post(a, NewThreat);
  s.post(b, NewThreat);
  s.multi();
  purge_threat_file(s.l);
  ASSERT_NE(a->tf, nullptr);
  ASSERT_NE(b->tf, nullptr);
  EXPECT_EQ(a->tf->ra_code, 6);
  EXPECT_EQ(b->tf->ra_code, 6);
  EXPECT_EQ(a->last_ra_change, s.l.now);
  EXPECT_EQ(s.l.ra_code_mask, bit(6));
}

TEST(MultiThreatFaults, NothingOutlivesTheThreatItWasMadeFor) {
  {
    SCOPED_TRACE("a deferred threat with mt_increase is Terminated");
    MtScene s;
    ItfEntry* t = s.intruder(0x100, 500);
    s.entry(t, kDescend);
    t->conflict_deferral = true;
    t->increase_deferral = true;
    t->mt_increase = true;
    WorkingListEntry* p = s.post(t, Terminated);
    resolve_threat(s.l, *p);
    EXPECT_FALSE(t->conflict_deferral);
    EXPECT_FALSE(t->increase_deferral);
    EXPECT_FALSE(t->mt_increase);
    EXPECT_EQ(s.l.ra_code_mask, 0);
    // Its next encounter, as a single threat: its RA enters the composite.
    s.l.working_list.clear();
    t->threat_state = 3;
    WorkingListEntry* again = s.post(t, NewThreat);
    resolve_threat(s.l, *again);
    compose_advisory(s.l);
    EXPECT_GT(s.l.descend_strength, 0);
  }
  {
    SCOPED_TRACE("a deferred threat left alone in a cycle without multi_threat");
    MtScene s;
    s.l.surveillance_enabled = false;  // no detection: the posts are the test's
    s.previous(0, 8, 0, 8);
    ItfEntry* t = s.intruder(0x100, -500);
    s.entry(t, kClimb);
    t->conflict_deferral = true;
    ItfEntry* gone = s.intruder(0x200, 500);  // deferred too, no longer a threat
    gone->increase_deferral = true;
    gone->threat_state = 0;
    s.post(t, ContinuingThreat);
    s.l.multi_threat = false;
    s.l.run(nullptr, nullptr);
    EXPECT_FALSE(t->conflict_deferral);
    EXPECT_FALSE(gone->increase_deferral);
    // Its own RA, resolved on its own this cycle, is the advisory.
    EXPECT_GT(s.l.climb_strength, 0);
    EXPECT_EQ(s.l.climb_strength, strength_rank(t->tf->ra_word));
    EXPECT_NE(s.l.ra_code_mask & bit(t->tf->ra_code), 0);
  }
}

// mt_reversal is consumed in the run that sets it: after a multi-threat reversal that ends
// in VSL 0 RAs the next run announces no reversal.
TEST(MultiThreatFaults, AReversalEndingInVsl0IsNotAnnouncedLater) {
  MtScene s;
  ItfEntry* u = s.intruder(0x100, 500);
  ItfEntry* lo = s.intruder(0x200, -500);
  s.entry(u, kDescendVsl0);
  s.entry(lo, kClimbVsl0);
  s.l.mt_reversal = true;
  compose_advisory(s.l);
  EXPECT_FALSE(s.l.composite_reversal);
  EXPECT_FALSE(s.l.mt_reversal);
  // The RAs become corrective in the next run: still no reversal.
  u->tf->ra_word = kDescend;
  u->tf->ra_code = 6;
  s.l.ra_code_mask = bit(6) | bit(2);
  compose_advisory(s.l);
  EXPECT_FALSE(s.l.composite_reversal);
  EXPECT_NE(s.l.Vertical_Control, 3);
}

// Reversals among several threats

// Two continuing climb RAs with code 1 held; the second intruder as a row sets it.
TEST(MultiThreatReversals, JointReversal) {
  struct Row {
    const char* why;
    float second_above;
    int second_address, second_equipage;
    bool reversed;
  };
  const Row rows[] = {
      {"both intruders 300 ft above: the descends at 0.35 g beat the climbs and alim", 300, 0x600,
       3, true},
      {"(an intruder below own with a climb RA: the first invalid pair refuses it)", -300, 0x600,
       3, false},
      {"(a coordinating intruder of lower address than own refuses it)", 300, 0x100, 1, false},
      {"(a coordinating intruder of higher address reverses too, inhibited from then on)", 300,
       0x900, 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    s.previous(8, 0, 8, 0);
    ItfEntry* a = s.intruder(0x700, 300);
    ItfEntry* b = s.intruder(row.second_address, row.second_above);
    b->equipage = row.second_equipage;
    a->last_ra_change = b->last_ra_change = 2;
    s.entry(a, kClimb);
    s.entry(b, kClimb);
    s.post(a, ContinuingThreat);
    s.post(b, ContinuingThreat);
    s.multi();
    const RaWord expected = row.reversed ? kDescend : kClimb;
    EXPECT_EQ(a->tf->ra_word, expected);
    EXPECT_EQ(b->tf->ra_word, expected);
    for (ItfEntry* t : {a, b}) {
      EXPECT_EQ(t->Reversal, row.reversed);
      EXPECT_EQ(t->last_ra_change, row.reversed ? s.l.now : 2.0f);
    }
    EXPECT_EQ(b->Reversal_Inhibit, row.reversed && row.second_equipage == 1);
    EXPECT_FALSE(a->Reversal_Inhibit);
    EXPECT_EQ(s.l.mt_reversal, row.reversed);
    EXPECT_EQ(s.l.mt_changed, row.reversed);
    EXPECT_EQ(s.l.ra_code_mask, row.reversed ? bit(6) : bit(1));
  }
}

// One hit test of threat T (a descend RA against an intruder above) against O below.
TEST(MultiThreatReversals, HitTest) {
  struct Row {
    const char* why;
    float above, prev_rz, m;
    int firmness;
    float tau, v, zdint;
    int hits_before, hits_after;
  };
  const Row rows[] = {
      {"closing, m 0, firm, far: a hit", 100, -150, 0, 3, 20, 0, 0, 0, 1},
      {"|rz| grew since the last test: no hit", 100, -50, 0, 3, 20, 0, 0, 0, 0},
      {"the first test of an intruder (prev_rz 0): no hit", 100, 0, 0, 3, 20, 0, 0, 0, 0},
      {"|m| at MT_ALIM_B - 100: no hit", 100, -150, 150, 3, 20, 0, 0, 0, 0},
      {"(|m| just below, negative: a hit)", 100, -150, -149, 3, 20, 0, 0, 0, 1},
      {"altitude track not firm: no hit", 100, -150, 0, 1, 20, 0, 0, 0, 0},
      {"true_tau 4: no hit", 100, -150, 0, 3, 3.4f, 0, 0, 0, 0},
      {"600 ft apart: no hit", 600, -650, 0, 3, 20, 0, 0, 0, 0},
      {"700 ft apart, moving in opposite directions above 10 ft/s: 850 ft applies, a hit", 700,
       -720, 0, 3, 20, 20, -20, 0, 1},
      {"(both climbing: 600 ft, no hit)", 700, -720, 0, 3, 20, 20, 20, 0, 0},
      {"(own at 10 ft/s is level: 600 ft, no hit)", 700, -720, 0, 3, 20, 10, -20, 0, 0},
      {"history 5 without a hit: 2", 100, -50, 0, 3, 20, 0, 0, 5, 2},
      {"history 2 with a hit: 5, pending, then cleared", 100, -150, 0, 3, 20, 0, 0, 2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    s.l.Own_Tracked_Alt_Rate = row.v;
    ItfEntry* t = s.intruder(0x100, row.above, row.zdint, row.tau - 0.6f);
    ItfEntry* o = s.intruder(0x200, -500);
    t->prev_rz = row.prev_rz;
    t->alt_firmness = row.firmness;
    t->mt_hits = row.hits_before;
    s.entry(t, kDescendVsl0);
    s.entry(o, kClimbVsl0);
    s.step(t, ContinuingThreat, [&](MultiThreatResolution& mt) {
      mt.mt_reversal_test(row.m, MtForm::Opposite, *o->tf);
    });
    EXPECT_EQ(t->mt_hits, row.hits_after);
    EXPECT_EQ(t->prev_rz, t->rz);
  }
}

// Hits in cycles n and n + 2: the history goes 1, 2, 5 and the reversal is pending in n + 2.
// The settlement then stamps it (T 130 ft above: a' 279.6 > b + 75, c' -90.4 < a').
TEST(MultiThreatReversals, HitsInAlternateCycles) {
  for (bool mt_changed : {false, true}) {
    SCOPED_TRACE(mt_changed ? "mt_changed set: pending without Reversal" : "mt_changed clear");
    MtScene s;
    s.l.mt_changed = mt_changed;
    ItfEntry* t = s.intruder(0x100, 140);
    ItfEntry* o = s.intruder(0x200, -500);
    t->prev_rz = -150;
    s.entry(t, kDescend);
    s.entry(o, kClimb);
    o->increase_deferral = true;
    o->conflict_deferral = true;
    const auto test = [&] {
      s.step(t, ContinuingThreat, [&](MultiThreatResolution& mt) {
        mt.mt_reversal_test(mt.level_off_miss(*t), MtForm::Opposite, *o->tf);
      });
    };
    s.set_vertical(t, 140, 0);
    t->prev_rz = -150;
    test();  // n: closer than before, m 140
    EXPECT_EQ(t->mt_hits, 1);
    test();  // n + 1: no closer
    EXPECT_EQ(t->mt_hits, 2);
    EXPECT_FALSE(t->reversal_pending);
    EXPECT_TRUE(o->conflict_deferral);
    s.set_vertical(t, 130, 0);
    test();  // n + 2
    EXPECT_EQ(t->mt_hits, 0);
    EXPECT_TRUE(t->reversal_pending);
    EXPECT_FALSE(o->increase_deferral || o->conflict_deferral);  // the other's deferrals end
    EXPECT_EQ(t->tf->ra_word, kClimb);  // flipped, shared with O
    EXPECT_EQ(t->Reversal, !mt_changed);
    EXPECT_EQ(t->last_ra_change, s.l.now);
    EXPECT_TRUE(s.l.mt_changed);
  }
}

// The form of the hit test of a continuing threat T (a descend RA, intruder 100 ft above,
// closing): a level-off misses by 100 ft, the descend being flown by far more.
TEST(MultiThreatReversals, TheOtherThreatOfTheHitTest) {
  struct Row {
    const char* why;
    RaWord t_word;
    bool same_sense_other;
    bool descend_inhibit;
    int hits_after;  // from 4: 0 without a hit, 1 with one, 4 untested
    bool tested;
  };
  const Row rows[] = {
      {"code 6 held, another descend: the same-sense form, m along the descend: no hit",
       kDescend, true, false, 0, true},
      {"(under Descend_Inhibit the descend is a level-off: a hit)", kDescend, true, true, 1, true},
      {"code 6 held, no other descend: no test at all", kDescend, false, false, 4, false},
      {"code 7 held: the opposite form against the climb below, m the level-off: a hit",
       kDescendVsl0, true, false, 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    s.l.Descend_Inhibit = row.descend_inhibit;
    ItfEntry* t = s.intruder(0x100, 100);
    ItfEntry* o = s.intruder(0x200, -500);
    t->prev_rz = -150;
    t->mt_hits = 4;
    s.entry(t, row.t_word);
    s.entry(o, kClimbVsl0);
    if (row.same_sense_other) s.entry(s.intruder(0x300, 800), row.t_word);
    s.step(t, ContinuingThreat, [](MultiThreatResolution& mt) { mt.continuing_threat(); });
    EXPECT_EQ(t->mt_hits, row.hits_after);
    EXPECT_EQ(t->prev_rz, row.tested ? t->rz : -150.0f);
  }
}

// settle_reversal_same: T's descend was reversed to a climb by its hit test; O flies the
// descend T had.
TEST(MultiThreatReversals, SettleAgainstTheFormerSense) {
  enum Outcome { Undo, Stamp, Carry };
  struct Row {
    const char* why;
    float t_above, o_above;
    int t_equipage, t_address, o_equipage, o_address;
    std::function<void(MtScene&, ItfEntry* t)> set;
    Outcome outcome;
  };
  const auto none = [](MtScene&, ItfEntry*) {};
  const Row rows[] = {
      {"both above: keeping the descend with an increase (a 1151.7) is enough: undo", 500, 500, 3,
       0x100, 3, 0x200, none, Undo},
      {"(mt_changed set: the undo keeps Reversal)", 500, 500, 3, 0x100, 3, 0x200,
       [](MtScene& s, ItfEntry*) { s.l.mt_changed = true; }, Undo},
      {"(descend increase inhibited: a from the nominals (898.4), undo without mt_increase)", 500,
       500, 3, 0x100, 3, 0x200,
       [](MtScene& s, ItfEntry*) { s.l.Increase_Descend_Inhibit = true; }, Undo},
      {"both 500 below: a 151.7 + 75 < b 500, c 909.6 > b + 75: carried over", -500, -500, 3,
       0x100, 3, 0x200, none, Carry},
      {"both 200 below: a 451.7 + 75 >= b but + 100 < c 609.6: carried over", -200, -200, 3, 0x100,
       3, 0x200, none, Carry},
      {"a coordinating O of lower address than own: c 0, never carried over: stamp", -500, -500,
       3, 0x100, 1, 0x200, none, Stamp},
      {"(of higher address: carried over, O inhibited)", -500, -500, 3, 0x100, 1, 0x900, none,
       Carry},
      {"a coordinating T of lower address than own: c is N3 alone (909.6 against N4 159.6): "
       "carried over",
       250, -500, 1, 0x100, 3, 0x200, none, Carry},
      {"(not coordinating: c = N4 159.6 < b + 75: stamp)", 250, -500, 3, 0x100, 3, 0x200, none,
       Stamp},
      {"a coordinating T without Reversal_Inhibit is not undone: stamp (c -90.4)", 500, 500, 1,
       0x900, 3, 0x200, none, Stamp},
      {"(with Reversal_Inhibit: undo)", 500, 500, 1, 0x900, 3, 0x200,
       [](MtScene&, ItfEntry* t) { t->Reversal_Inhibit = true; }, Undo},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    ItfEntry* t = s.intruder(row.t_address, row.t_above);
    ItfEntry* o = s.intruder(row.o_address, row.o_above);
    t->equipage = row.t_equipage;
    o->equipage = row.o_equipage;
    s.entry(t, kClimb);
    s.entry(o, kDescend);
    t->reversal_pending = true;
    t->Reversal = true;
    t->last_ra_change = o->last_ra_change = 2;
    row.set(s, t);
    const bool mt_changed = s.l.mt_changed;
    const bool inhibited = s.l.Increase_Descend_Inhibit;
    s.step(t, ContinuingThreat,
           [&](MultiThreatResolution& mt) { mt.settle_reversal_same(*o->tf); });
    switch (row.outcome) {
      case Undo:
        EXPECT_EQ(t->tf->ra_word, kDescend);
        EXPECT_EQ(t->mt_increase, !inhibited);
        EXPECT_FALSE(t->reversal_pending);
        EXPECT_FALSE(t->Reversal_Inhibit);
        EXPECT_EQ(t->Reversal, mt_changed);
        EXPECT_EQ(o->tf->ra_word, kDescend);
        break;
      case Stamp:
        EXPECT_EQ(t->tf->ra_word, kClimb);
        EXPECT_TRUE(t->reversal_pending);
        EXPECT_EQ(t->last_ra_change, s.l.now);
        EXPECT_EQ(o->tf->ra_word, kDescend);
        EXPECT_EQ(o->last_ra_change, 2);
        EXPECT_FALSE(s.l.mt_reversal);
        break;
      case Carry:
        EXPECT_EQ(t->tf->ra_word, kClimb);
        EXPECT_EQ(o->tf->ra_word, kClimb);
        for (ItfEntry* x : {t, o}) {
          EXPECT_TRUE(x->Reversal);
          EXPECT_FALSE(x->reversal_pending);
          EXPECT_EQ(x->last_ra_change, s.l.now);
        }
        EXPECT_EQ(o->Reversal_Inhibit, row.o_equipage == 1);
        EXPECT_TRUE(s.l.mt_changed);
        EXPECT_TRUE(s.l.mt_reversal);
        break;
    }
  }
}

// settle_reversal_opposite: T's climb was reversed to a descend, the sense O flies.
TEST(MultiThreatReversals, SettleWithTheSharedSense) {
  enum Outcome { Undo, Stamp, OtherReverses };
  struct Row {
    const char* why;
    float t_above, o_above;
    int t_equipage, o_equipage, o_address;
    bool o_pending;  // O reversed this cycle: from the descend to a climb
    Outcome outcome;
  };
  const Row rows[] = {
      {"c' 0 (a coordinating O of lower address), a' -90.4 <= b + 75: undo", -500, -500, 3, 1,
       0x100, false, Undo},
      {"(c' 0, both above: a' 909.6 > b + 75: stamp)", 500, 500, 3, 1, 0x100, false, Stamp},
      {"(c' 0, both 190 below: a' 219.6 within b + 75 = 265: undo)", -190, -190, 3, 1, 0x100,
       false, Undo},
      {"a' and c' both within b + 75 (109.6 against 375): undo", 300, -300, 3, 3, 0x200, false,
       Undo},
      {"both below: c' 909.6 > a' -90.4: O reverses instead, to the climb", -500, -500, 3, 3,
       0x200, false, OtherReverses},
      {"(O's reversal already pending: T takes O's word)", -500, -500, 3, 3, 0x200, true,
       OtherReverses},
      {"both above: c' -90.4 < a' 909.6: stamp", 500, 500, 3, 3, 0x200, false, Stamp},
      {"a coordinating T without Reversal_Inhibit only stamps", -500, -500, 1, 3, 0x200, false,
       Stamp},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    ItfEntry* t = s.intruder(0x900, row.t_above);
    ItfEntry* o = s.intruder(row.o_address, row.o_above);
    t->equipage = row.t_equipage;
    o->equipage = row.o_equipage;
    s.entry(t, kDescend);
    s.entry(o, row.o_pending ? kClimb : kDescend);
    o->reversal_pending = row.o_pending;
    o->Reversal = row.o_pending;
    t->reversal_pending = true;
    t->Reversal = true;
    t->last_ra_change = o->last_ra_change = 2;
    s.step(t, ContinuingThreat,
           [&](MultiThreatResolution& mt) { mt.settle_reversal_opposite(*o->tf); });
    switch (row.outcome) {
      case Undo:
        EXPECT_EQ(t->tf->ra_word, kClimb);
        EXPECT_FALSE(t->reversal_pending);
        EXPECT_FALSE(t->Reversal);
        EXPECT_FALSE(s.l.mt_changed);
        break;
      case Stamp:
        EXPECT_EQ(t->tf->ra_word, kDescend);
        EXPECT_TRUE(t->reversal_pending);
        EXPECT_EQ(t->last_ra_change, s.l.now);
        EXPECT_EQ(o->tf->ra_word, kDescend);
        EXPECT_TRUE(s.l.mt_changed);
        break;
      case OtherReverses:
        EXPECT_EQ(o->tf->ra_word, kClimb);
        EXPECT_EQ(t->tf->ra_word, kClimb);
        EXPECT_TRUE(o->reversal_pending);
        EXPECT_TRUE(o->Reversal);
        EXPECT_EQ(o->last_ra_change, s.l.now);
        // Only when O reverses here are T's own reversal flags dropped.
        EXPECT_EQ(t->reversal_pending, row.o_pending);
        EXPECT_EQ(t->Reversal, row.o_pending);
        EXPECT_TRUE(s.l.mt_changed);
        break;
    }
  }
}

// A threat that its own resolution reversed this cycle (to a descend, T 500 ft above):
// every deferral is cleared, then the mask chooses the settlement and its other.
TEST(MultiThreatReversals, ThreatReversedOnItsOwn) {
  struct Row {
    const char* why;
    std::uint16_t mask;
    float other_miss;  // B: which other was settled against
  };
  const Row rows[] = {
      {"code 1 held (the corrective T left): against the first climb (400 ft below)", bit(1), 400},
      {"code 6 held: against the first other descend (450 ft above)", bit(6), 450},
      {"(no corrective held: the same)", bit(7), 450},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    MtScene s;
    ItfEntry* t = s.intruder(0x100, 500);
    ItfEntry* climb = s.intruder(0x200, -400);
    ItfEntry* descend = s.intruder(0x300, 450);
    s.entry(t, kDescend);
    s.entry(climb, kClimb);
    s.entry(descend, kDescend);
    s.l.ra_code_mask = row.mask;
    t->reversal_pending = true;
    climb->conflict_deferral = true;
    descend->increase_deferral = true;
    t->conflict_deferral = true;
    MtRecord rec = s.step(t, ContinuingThreat,
                          [](MultiThreatResolution& mt) { mt.reversed_threat(); });
    EXPECT_FLOAT_EQ(rec.B, row.other_miss);
    for (ItfEntry* x : {t, climb, descend}) {
      EXPECT_FALSE(x->increase_deferral);
      EXPECT_FALSE(x->conflict_deferral);
    }
  }
}

// A deferred threat in the state report and the traffic display: its RA withheld, its
// class still RA.
TEST(MultiThreatDeferred, ReportAndClass) {
  for (int flag : {0, 1}) {
    SCOPED_TRACE(flag == 0 ? "increase_deferral" : "conflict_deferral");
    MtScene s;
    s.l.ta_mode = true;
    ItfEntry* t = s.intruder(0x4A0001, -500);
    t->aircraft_number = 1;
    s.entry(t, kClimb);
    (flag == 0 ? t->increase_deferral : t->conflict_deferral) = true;
    classify_traffic(s.l);
    EXPECT_EQ(t->Intruder_Status, 4);
    const StateReport report = state_report(s.l);
    EXPECT_EQ(report.value(1, "Strength"), "RA_DEFERRAL");
    EXPECT_EQ(report.value(1, "Sense"), "Climb");
  }
}

}  // namespace
}  // namespace tcas::threat
