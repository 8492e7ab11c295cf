// The HSI through the stand-in: card alignment and the HEADING flag, the TO/FROM decision, the
// flags and pointers, glide-slope parking and capture, the GS flag ramp, the DME windows and
// the lighting.
#include "module_test.h"

namespace host {
namespace {

constexpr const char* kHsi = "tarqhsisteam";

// Elements, in chain order.
enum Element : size_t {
  // The numbers must follow kElements row by row: a row added or moved in that table shifts every
  // later index here, and the tests would then read another element's result.
  kBackground,
  kLocalizerReader,
  kGlideSlopeReader,
  kDme1Reader,
  kDme2Reader,
  kCard,
  kCoursePointer,
  kNavFlag,
  kToFrom,
  kDeviationBar,
  kLighting,
  kHeadingMarker,
  kHeadingFlag,
  kGlideSlopePointer,
  kGsFlag,
  kBezel,
  kMilesNo2,
  kMilesNo1,
  kDme1Shutter,
  kDme2Shutter,
};

// Tokens as numbers (the catalogue's names).
enum Token : int32_t {
  kOnGround = 60,
  kBusVolts = 753,
  kHeading = 81,
  kCourse = 854,
  kGsDeviation = 41,
  // Named apart from kToFrom because both enums are unscoped in one namespace, where the element
  // already holds that name.
  kToFromToken = 49,
  kGsValid = 44,
  kReference = 45,
  kVorBearing = 550,
  kHsiFailed = 282,
  kApHeading = 107,
  kCourseDeviation = 40,
  kNav1Flags = 46,
  kNav2Flags = 55,
  kDme1Distance = 31,
  kDme2Distance = 35,
};

// Bits of the NAV flag words. The localizer and glide-slope bits matter only in the NAV 1 word;
// the DME bit is read from both words, once per receiver.
constexpr uint32_t kLocalizer = 0x80, kGlideSlope = 0x40, kDme = 0x01;

// Each step runs an update and then a draw, so an element shows what the update just computed,
// while a NAV flag read in the draw reaches the update logic only one step later. Several expected
// values below rest on that lag.
class Hsi : public ModuleTest {
 protected:
  // Loads the indicator, powered, with its first update and first draw done.
  void begin(bool on_ground, double heading = 0) {
    start({kHsi});
    // The tokens go in before the first step because power_up runs at the first draw and takes the
    // ground state from the values the preceding update refreshed. It also clears the state, so
    // the indicator counts as unpowered until the next update.
    set_token(kOnGround, on_ground ? 1 : 0);
    set_token(kHeading, heading);
    set_token(kBusVolts, 28);
    set_var("emergac", 1);
    set_var("rbus", 1);
    step();
  }
  // Result 2 is the angle. It is the card's own heading while unpowered or aligning and the
  // simulator heading once aligned, so it can jump by a fraction of a degree when the alignment
  // ends.
  double card() { return sim.element_result(module(kHsi), kCard, 2); }
  double heading_flag() { return value(kHsi, kHeadingFlag); }
  // Result 1 is the y callback, which returns the glide-slope pointer in deviation units; the x
  // callback only returns the slot's own value.
  double gs_pointer() { return sim.element_result(module(kHsi), kGlideSlopePointer, 1); }
  // Steps until the HEADING flag starts to leave (the card is aligned); the number of updates.
  int updates_to_align(int limit = 400) {
    double before = heading_flag();
    for (int n = 1; n <= limit; ++n) {
      step();
      if (heading_flag() < before) return n;
      before = heading_flag();
    }
    return -1;
  }
  void expect_clean() {
    for (const std::string& f : sim.take_faults()) ADD_FAILURE() << "stand-in fault: " << f;
  }
};

TEST_F(Hsi, RecordsBindingsAndNoMouse) {
  begin(true);
  EXPECT_EQ(module(kHsi).bound, (std::vector<std::string>{"rbus", "leftlights", "emergac"}));
  EXPECT_TRUE(module(kHsi).children.empty()) << "the list holds only its parent markers";
  // Counts the rows of kTokens alone. The NAV flag words, the course deviation and the DME
  // distances belong to single elements and are not in that list.
  EXPECT_EQ(module(kHsi).refresh_count, 11);
  step(20);
  for (const SoundRecord& s : sim.sound_events()) EXPECT_NE(s.module, kHsi) << "it plays nothing";
}

TEST_F(Hsi, CardAlignsOneDegreePerUpdateAlongTheNumericDifference) {
  struct Row {
    double from, to;  // card before, heading to align to
    int updates;
    const char* why;
  } rows[] = {
      {0, 90, 90, "card 1, 2 .. 89, then 90 within 1 ends the alignment"},
      {10, 350, 340, "350 from 10 turns back through 180, not the short way"},
      {90, 0, 90, "down as well as up"},
      {0, 90.5, 90, "within one degree: 89 < 90.5 < 91"},
      {0, 0.5, 1, "rises past a fraction and falls back: aligned in one update"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    begin(true, r.from);
    // A fresh indicator starts with its card at 0, so another start heading needs a full alignment
    // first. That ends with the flag at -2, and the single unpowered update brings it back to 0
    // while the card keeps its heading and a new alignment is armed.
    if (r.from != 0) {  // align to the start heading, then lose power for a new alignment
      updates_to_align();
      set_var("emergac", 0);
      step();
      set_var("emergac", 1);
    }
    set_token(kHeading, r.to);
    // Stops one update short. For 0 to 90 the card is then at 89, and 90 < 89 + 1 is false because
    // the window is strict, so the alignment is still running.
    step(r.updates - 1);
    EXPECT_EQ(heading_flag(), 0) << "in view while aligning";
    EXPECT_NE(card(), r.to);
    step();
    EXPECT_EQ(heading_flag(), -2) << "leaves on the update that ends the alignment";
    EXPECT_EQ(card(), r.to) << "the card then shows the heading itself";
    step(9);
    EXPECT_EQ(heading_flag(), -20) << "10 updates to leave";
    step();
    EXPECT_EQ(heading_flag(), -20);
    expect_clean();
  }
}

TEST_F(Hsi, CardStepsAreWholeDegreesWhileAligning) {
  begin(true);
  set_token(kHeading, 90);
  step(45);
  EXPECT_EQ(card(), 45);
  set_token(kHeading, 30);  // the target moves: the card turns back
  step(5);
  EXPECT_EQ(card(), 40);
}

TEST_F(Hsi, PowerUpAlignsOnlyOnTheGround) {
  struct Row {
    bool on_ground;
    bool draw_first;
    bool aligns;
    double heading_flag;
    const char* why;
  } rows[] = {
      {true, false, true, 0, "on the ground: the card starts at 0 and aligns"},
      {false, false, false, -2, "in the air: the first powered update sets the card"},
      {true, true, false, -4, "a first draw before any update reads the ground token as 0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kHsi});
    set_token(kOnGround, r.on_ground ? 1 : 0);
    set_token(kHeading, 120);
    set_var("emergac", 1);
    // With this draw, power_up runs before any update. Without it, the first step updates with the
    // state still zero, sets the card to 120 and the flag to -2, and its draw then resets both to
    // 0, so only the second update counts.
    if (r.draw_first) sim.frame(module(kHsi));
    step(2);
    EXPECT_EQ(card(), r.aligns ? 1 : 120);
    EXPECT_EQ(heading_flag(), r.heading_flag);
    expect_clean();
  }
}

TEST_F(Hsi, AnyPowerLossStartsANewAlignment) {
  struct Row {
    const char* name;  // emergac or a token
    int32_t token;
    double lost, restored;
    const char* why;
  } rows[] = {
      {"emergac", 0, 0, 1, "emergency AC lost"},
      {"emergac", 0, 2, 1, "only 1 powers it"},
      {nullptr, kHsiFailed, 1, 0, "the simulator fails the HSI"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    begin(false, 90);
    // Ten updates take the flag from 0 to -20; the other two show nothing further, as the flag
    // stops there.
    step(12);
    ASSERT_EQ(heading_flag(), -20);
    if (r.name)
      set_var(r.name, static_cast<int32_t>(r.lost));
    else
      set_token(r.token, r.lost);
    set_token(kHeading, 100);
    step(3);
    // An unpowered update writes nothing to the card heading, so the new heading of 100 has no
    // effect until power returns.
    EXPECT_EQ(card(), 90) << "the card stays where it was while unpowered";
    EXPECT_EQ(heading_flag(), -14) << "the flag comes back 2 per update";
    EXPECT_FALSE(shown(kHsi, kToFrom) && !shown(kHsi, kNavFlag)) << "NAV flag in view";
    EXPECT_TRUE(shown(kHsi, kNavFlag));
    if (r.name)
      set_var(r.name, static_cast<int32_t>(r.restored));
    else
      set_token(r.token, r.restored);
    // The flag rises from -14 to 0 in the first seven updates, stays there while the card slews,
    // and first falls on the tenth, when the card reaches 100.
    EXPECT_EQ(updates_to_align(), 10) << "realigns from 90 to 100";
    expect_clean();
  }
}

TEST_F(Hsi, ToFromDecision) {
  struct Row {
    double heading, bearing, reference;
    bool to;
    const char* why;
  } rows[] = {
      {0, 100, 30, true, "b 100 lies between hi 300 and lo 120 across north"},
      {0, 200, 30, false, "b 200 is more than 90 degrees away"},
      {0, 119, 30, true, "just inside lo"},
      {0, 120, 30, false, "lo itself: the bound is strict"},
      {0, 300, 30, false, "hi itself"},
      {0, 301, 30, true, "just inside hi"},
      {0.9, 119.5, 30, false, "the sum truncates to 120 before the test"},
      {300, 100, 30, true, "a heading sum above 359 wraps: 400 reads 40"},
      {0, 260, 180, true, "reference 180: TO between 90 and 270"},
      {0, 80, 180, false, "reference 180: FROM below 90"},
      {0, -100, 180, true, "a negative bearing wraps to 260: TO"},
      {0, 20, 300, true, "reference above 270: lo is 30"},
      {0, 30, 300, false, "reference above 270: lo 30 itself"},
  };
  // Starting in the air leaves the card aligned, so it takes each new heading within one update
  // and the arrow angle depends only on the decision.
  begin(false, 0);
  set_token(kToFromToken, 1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kHeading, r.heading);
    // Course minus card heading is then 0, so TO gives 360, which the wrap above 359 turns into 0,
    // and FROM gives 180.
    set_token(kCourse, r.heading);  // the arrow then reads 360 (TO, shown as 0) or 180 (FROM)
    set_token(kVorBearing, r.bearing);
    set_token(kReference, r.reference);
    step();
    // The tolerance covers the card heading being a float: 0.9 does not survive the conversion
    // exactly.
    EXPECT_NEAR(value(kHsi, kToFrom), r.to ? 0 : 180, 1e-4);
  }
}

TEST_F(Hsi, PointerAnglesAndWraps) {
  begin(false, 90);
  set_token(kToFromToken, 1);
  set_token(kCourse, 30);
  set_token(kApHeading, 30);
  set_token(kCourseDeviation, 50);
  set_token(kVorBearing, 300);  // 390 -> 30, against reference 30: TO
  set_token(kReference, 30);
  step();
  EXPECT_EQ(value(kHsi, kCoursePointer), 300) << "course - card, + 360 when negative";
  EXPECT_EQ(value(kHsi, kHeadingMarker), -60) << "no wrap";
  EXPECT_EQ(value(kHsi, kToFrom), 300) << "30 - 90 + 360";
  EXPECT_EQ(sim.element_result(module(kHsi), kDeviationBar, 2), 300) << "turns with the course";
  EXPECT_EQ(sim.element_result(module(kHsi), kDeviationBar, 0), 50);
  // The bar's x is clamped to 127 either side, so a full deflection beyond the scale stays at the
  // end of its travel.
  for (double deviation : {200.0, -300.0}) {
    set_token(kCourseDeviation, deviation);
    step();
    EXPECT_EQ(sim.element_result(module(kHsi), kDeviationBar, 0), deviation > 0 ? 127 : -127);
  }
  set_token(kCourse, 200);
  step();
  EXPECT_EQ(value(kHsi, kToFrom), 110) << "200 - 90 + 360, less 360 above 359";
  EXPECT_EQ(value(kHsi, kNavFlag), 110);
}

TEST_F(Hsi, ToFromArrowTurnsWithTheAligningCard) {
  begin(true, 0);
  set_token(kHeading, 90);
  set_token(kCourse, 90);
  set_token(kToFromToken, 1);
  step(10);
  EXPECT_EQ(card(), 10);
  EXPECT_EQ(value(kHsi, kCoursePointer), 80) << "course - C, C being the card while aligning";
  // The decision uses the live heading, not the card: 90 with bearing and reference still 0 gives
  // a sum of 90, which equals the upper bound 90, and the strict test makes that FROM.
  EXPECT_EQ(value(kHsi, kToFrom), 80 + 180) << "course - card heading + 180 (FROM)";
}

TEST_F(Hsi, NavFlagAndToFromArrowVisibility) {
  struct Row {
    double to_from;
    int32_t emergac;
    bool nav_flag, arrow;
    const char* why;
  } rows[] = {
      {0, 1, true, false, "no TO/FROM: the NAV flag, no arrow"},
      {1, 1, false, true, "a station: the arrow"},
      {1, 0, true, true, "unpowered: the NAV flag in view over the arrow"},
  };
  begin(false, 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kToFromToken, r.to_from);
    // The NAV flag depends on power as well as on the TO/FROM token, the arrow on the token alone,
    // which is why both can be in view at once.
    set_var("emergac", r.emergac);
    step();
    EXPECT_EQ(shown(kHsi, kNavFlag), r.nav_flag);
    EXPECT_EQ(shown(kHsi, kToFrom), r.arrow);
  }
}

TEST_F(Hsi, GlideSlopeParkingAndCapture) {
  begin(false, 0);
  set_token(kNav1Flags, kLocalizer | kGlideSlope);
  set_token(kGsValid, 0);
  set_token(kGsDeviation, 40);
  // The pointer starts at 0 after power-up, so 16 updates of 10 bring it exactly to -160.
  step(16);
  EXPECT_EQ(gs_pointer(), -160) << "invalid: 10 per update down to the bottom";
  set_token(kGsValid, 1);
  std::vector<double> seen;
  for (int i = 0; i < 21; ++i) {
    step();
    seen.push_back(gs_pointer());
  }
  EXPECT_EQ(seen[0], -150);
  // The window around 40 is 28 to 52. The step before stood at 20, outside it; 30 is inside, so
  // this update clears the parked state and the next one copies the deviation.
  EXPECT_EQ(seen[18], 30) << "19 steps of 10 up to 30, within 12 of 40: captured";
  EXPECT_EQ(seen[19], 40) << "then follows the deviation directly";
  set_token(kGsDeviation, -25.7);
  step();
  EXPECT_EQ(gs_pointer(), -25);

  set_token(kGsValid, 0);
  step(3);
  // While captured, each update first sets the pointer back to -25 and then takes one step down,
  // so it rests at -35 however many updates run. With a deviation of 0 the first part is skipped
  // and it really descends.
  EXPECT_EQ(gs_pointer(), -35) << "flag on, signal invalid: trunc(deviation) - 10";
  set_token(kGsValid, 1);
  step();
  EXPECT_EQ(gs_pointer(), -25) << "still captured";

  set_token(kGsDeviation, 0);
  step(3);
  EXPECT_EQ(gs_pointer(), -25) << "a deviation of exactly 0 leaves it where it was";
  set_token(kGsValid, 0);
  step(3);
  EXPECT_EQ(gs_pointer(), -55) << "and invalid it runs down";

  set_token(kGsDeviation, 40);
  set_token(kGsValid, 1);
  set_token(kNav1Flags, kLocalizer);
  // The first update still sees the old flag and follows to 40; its draw reads the lost flag, and
  // the second update parks the pointer and lowers it to 30.
  step(2);  // the update after the draw that read the lost flag parks it
  set_token(kNav1Flags, kLocalizer | kGlideSlope);
  // This update still works with the flag read as off, so the pointer drops to 20; had it stayed
  // captured, it would read 40.
  step();
  EXPECT_LT(gs_pointer(), 30) << "parked: recaptured only by 10-unit steps";
}

TEST_F(Hsi, GlideSlopeParkedIsNotResetByTheFirstDraw) {
  struct Row {
    bool draw_first;
    double pointer_after_two;
    const char* why;
  } rows[] = {
      {true, 50, "0 at load: the first update with the flag follows the deviation at once"},
      {false, 10,
       "the first update (no flag read yet) parks it, the draw keeps it parked: "
       "the pointer steps up from 0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kHsi});
    set_var("emergac", 1);
    set_token(kNav1Flags, kLocalizer | kGlideSlope);
    set_token(kGsValid, 1);
    set_token(kGsDeviation, 50);
    // Drawing first lets the readers set the glide-slope flag while parked is still 0, so no
    // update ever parks the pointer. Otherwise the first update sees no flag and parks it, and
    // power_up clears the pointer but keeps parked, so the second update steps from 0 to 10.
    if (r.draw_first) sim.frame(module(kHsi));
    step(2);
    EXPECT_EQ(gs_pointer(), r.pointer_after_two);
    expect_clean();
  }
}

TEST_F(Hsi, GsFlagRampsThreePerDraw) {
  begin(false, 0);
  step();  // the first draw cleared the powered copy: the flag took one step in
  ASSERT_EQ(value(kHsi, kGsFlag), 0);
  set_var("emergac", 0);
  update(5);
  EXPECT_EQ(value(kHsi, kGsFlag), 0) << "the ramp moves per drawn frame, not per update";
  std::vector<double> seen;
  for (int i = 0; i < 11; ++i) {
    sim.frame(module(kHsi));
    seen.push_back(value(kHsi, kGsFlag));
  }
  EXPECT_EQ(seen.front(), 3);
  EXPECT_EQ(seen[9], 30);
  EXPECT_EQ(seen[10], 30) << "stops in view";
  set_var("emergac", 1);
  update();
  sim.frame(module(kHsi));
  EXPECT_EQ(value(kHsi, kGsFlag), 27) << "powered with no localizer: it leaves";
  set_token(kNav1Flags, kLocalizer);  // a localizer without glide slope
  set_token(kGsValid, 0);
  // The update has not yet seen the localizer, so this draw takes the flag from 27 to 24; after
  // the update, the next draw brings it back to 27.
  sim.frame(module(kHsi));  // the reader sees the localizer
  update();
  sim.frame(module(kHsi));
  EXPECT_EQ(value(kHsi, kGsFlag), 27) << "one draw out, one back in";
  sim.frame(module(kHsi));
  EXPECT_EQ(value(kHsi, kGsFlag), 30);
  set_token(kGsValid, 1);
  update();
  sim.frame(module(kHsi));
  EXPECT_EQ(value(kHsi, kGsFlag), 27);
}

TEST_F(Hsi, DmeWindowsAndShutters) {
  struct Row {
    uint32_t nav1, nav2;
    int32_t emergac, rbus;
    bool no1, shutter1, no2, shutter2;
    const char* why;
  } rows[] = {
      {kLocalizer | kDme, kDme, 1, 1, true, false, true, false, "both DMEs"},
      {kLocalizer, 0, 1, 1, false, true, false, true, "no DME: the dashes"},
      {kDme, kDme, 1, 0, true, false, false, true, "rbus 0: DME 2 dashes even with its flag"},
      {kDme, kDme, 0, 1, false, false, false, false, "unpowered: windows and shutters hidden"},
      {0x100, 0x101, 1, 1, false, true, true, false, "bit 0 itself, whatever the higher bits"},
  };
  begin(false, 0);
  set_token(kDme1Distance, 12.3);
  set_token(kDme2Distance, 7.25);
  // Panel lighting off, so the lit checks show that the windows and shutters do not depend on it.
  set_var("leftlights", 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("emergac", r.emergac);
    set_var("rbus", r.rbus);
    // The update comes first because it copies power and rbus into the state; the frame then reads
    // the NAV flags and draws the windows from both.
    update();
    set_token(kNav1Flags, r.nav1);
    set_token(kNav2Flags, r.nav2);
    sim.frame(module(kHsi));  // the readers come before the windows: one frame is enough
    EXPECT_EQ(shown(kHsi, kMilesNo1), r.no1);
    EXPECT_EQ(shown(kHsi, kDme1Shutter), r.shutter1);
    EXPECT_EQ(shown(kHsi, kMilesNo2), r.no2);
    EXPECT_EQ(shown(kHsi, kDme2Shutter), r.shutter2);
    for (size_t e : {kMilesNo1, kMilesNo2, kDme1Shutter, kDme2Shutter}) EXPECT_TRUE(lit(kHsi, e));
    for (size_t e : {kLocalizerReader, kGlideSlopeReader, kDme1Reader, kDme2Reader})
      EXPECT_FALSE(shown(kHsi, e));
  }
  // The distance is printed even while its window is hidden, so this holds although the last row
  // hides MILES NO 1.
  EXPECT_EQ(text(kHsi, kMilesNo1), "012.3");
  // 7.25 is exact in binary, so one decimal place is a tie, and it goes to the even digit: 7.2,
  // not 7.3.
  EXPECT_EQ(text(kHsi, kMilesNo2), "007.2") << "the distance as a 32-bit float";
  EXPECT_EQ(text(kHsi, kDme2Reader), "1.00") << "a reader prints its flag";
}

TEST_F(Hsi, LightingFollowsPanelLightsOn) {
  // Only the elements whose callbacks copy the panel light. The DME windows, the shutters and the
  // lighting picture set themselves lit, so they do not belong here.
  const size_t kLitWithPanel[] = {kCard,        kCoursePointer,     kNavFlag,
                                  kToFrom,      kDeviationBar,      kHeadingMarker,
                                  kHeadingFlag, kGlideSlopePointer, kGsFlag};
  struct Row {
    double volts;
    int32_t leftlights;
    bool lit;
    const char* why;
  } rows[] = {
      {28, 1, true, "lights on"},
      {28, 0, false, "switch off"},
      {0, 1, false, "no bus voltage"},
      {28, 2, false, "only 1 lights the panel"},
  };
  begin(false, 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kBusVolts, r.volts);
    set_var("leftlights", r.leftlights);
    step();
    for (size_t e : kLitWithPanel) EXPECT_EQ(lit(kHsi, e), r.lit) << "element " << e;
    EXPECT_EQ(shown(kHsi, kLighting), r.lit);
    EXPECT_TRUE(lit(kHsi, kLighting)) << "the lighting picture is lit in any case";
    EXPECT_EQ(value(kHsi, kLighting), 1);
  }
}

}  // namespace
}  // namespace host
