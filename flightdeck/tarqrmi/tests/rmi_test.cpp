// The three RMI styles through the stand-in, side by side: pointer sources and power, the
// localizer freeze, the knobs, the flags and their ramps, the glass DME windows and lighting.
#include "module_test.h"

namespace host {
namespace {

// Stands for an element the style lacks. The steam chain has no pointer flags, so its two flag
// fields hold this and must not be passed to value(), shown() or lit(); the PointerFlags test
// leaves steam out for that reason.
constexpr size_t kNone = static_cast<size_t>(-1);

// Each style's chain, by element index.
struct Style {
  const char* name;
  // Positions in the style's element chain, counted from 0, so adding or moving a row in a panel
  // table means renumbering here. Pointer 2 and knob 2 come before pointer 1 and knob 1 in the
  // chains: glass has pointer 2 at 4 and pointer 1 at 5.
  size_t card, pointer1, pointer2, hdg_flag, pointer1_flag, pointer2_flag, knob1, knob2, lighting;
  // Compared in order with the module's bound variables, so a reordered binding list fails even
  // when the names match.
  std::vector<std::string> bindings;
};
const Style kGlass{"tarqrmiglass",
                   1,
                   5,
                   4,
                   6,
                   7,
                   8,
                   14,
                   13,
                   12,
                   {"rbus", "lbus", "emergac", "emergdc", "leftlights"}};
const Style kCard{
    "tarqrmi", 4, 8, 7, 9, 10, 11, 5, 6, 1, {"rbus", "lbus", "emergac", "emergdc", "leftlights"}};
// Steam binds leftlights before the two emergency buses, unlike the other two styles.
const Style kSteam{"tarqrmisteam",
                   3,
                   5,
                   4,
                   6,
                   kNone,
                   kNone,
                   10,
                   9,
                   8,
                   {"rbus", "lbus", "leftlights", "emergac", "emergdc"}};
const Style* const kStyles[] = {&kGlass, &kCard, &kSteam};

// Glass DME elements.
enum GlassDme : size_t {
  // Shutter and readout of one DME share a position on the panel, and dme_window_shown and
  // dme_shutter_shown are never both true: same power test, opposite DME state.
  kDme1Shutter = 15,
  kDme1Readout = 16,
  kDme2Shutter = 17,
  kDme2Readout = 18
};
// Mouse rectangle numbers for click(), separate from the element indexes knob1 and knob2 in Style.
enum Rect : size_t { kKnob1, kKnob2 };
enum Token : int32_t {
  kBusVolts = 753,
  kVor1 = 550,
  kAdf = 39,
  kVor2 = 59,
  kToFrom1 = 49,
  kToFrom2 = 58,
  kHeading = 81,
  kNav1Flags = 46,
  kNav2Flags = 55,
  kDme1 = 31,
  kDme2 = 35,
};
// Bits of the NAV flags tokens. The tests write a whole token, so setting kDme also clears the
// localizer bit, and the reverse.
constexpr uint32_t kLocalizer = 0x80, kDme = 0x01;

class Rmi : public ModuleTest {
 protected:
  // Baseline of a powered panel with no pointer flags. The bearings 30, 60 and 200 differ, so a
  // pointer's value tells which source it came from, and none equals the parked 90.
  void SetUp() override {
    start({"tarqrmiglass", "tarqrmi", "tarqrmisteam"});
    set_token(kBusVolts, 28);
    power(1, 1, 1, 1);
    set_token(kVor1, 30);
    set_token(kVor2, 60);
    set_token(kAdf, 200);
    set_token(kToFrom1, 1);
    set_token(kToFrom2, 1);
    step();
  }
  // Sets the variables only. The logic works from copies taken in update(), so a step or an update
  // must follow before the change can show.
  void power(int32_t rbus, int32_t lbus, int32_t emergac, int32_t emergdc) {
    set_var("rbus", rbus);
    set_var("lbus", lbus);
    set_var("emergac", emergac);
    set_var("emergdc", emergdc);
  }
  void select(const Style& s, int32_t source1, int32_t source2) {
    for (int i = 0;
         i < 4 && (value(s.name, s.knob1) != source1 || value(s.name, s.knob2) != source2); ++i) {
      // A click toggles the source rather than setting it, so it is sent only on a mismatch;
      // clicking a knob that already matches would turn it away.
      if (value(s.name, s.knob1) != source1) click(s.name, kKnob1);
      if (value(s.name, s.knob2) != source2) click(s.name, kKnob2);
      step();
    }
  }
};

TEST_F(Rmi, RecordsOfEachStyle) {
  for (const Style* s : kStyles) {
    SCOPED_TRACE(s->name);
    EXPECT_EQ(module(s->name).bound, s->bindings);
    EXPECT_EQ(module(s->name).children.size(), 2u);
    EXPECT_EQ(module(s->name).refresh_count, 6);
  }
  // The element counts guard the index tables above: a row added to a chain without renumbering is
  // caught here first.
  EXPECT_EQ(module("tarqrmiglass").elements.size(), 19u);
  EXPECT_EQ(module("tarqrmi").elements.size(), 12u);
  EXPECT_EQ(module("tarqrmisteam").elements.size(), 11u);
}

// No localizer is tuned here, so pointer_value never reaches its hold branch and a row's result
// doesn't depend on the row before. With the left AC bus off and both on ADF, pointer 1 needs only
// rbus and reads 200, while pointer 2 also needs lbus and parks at 90.
TEST_F(Rmi, PointerSourcesAndPower) {
  struct Row {
    int32_t source1, source2;  // 0 VOR, 1 ADF
    int32_t rbus, lbus;
    double pointer1, pointer2;
    const char* why;
  } rows[] = {
      {0, 0, 1, 1, 30, 60, "both on VOR: the two VOR bearings"},
      {1, 1, 1, 1, 200, 200, "both on ADF: the one ADF bearing"},
      {1, 0, 1, 1, 200, 60, "one knob to ADF"},
      {0, 0, 0, 1, 90, 90, "no right AC bus: both park pointing right"},
      {1, 1, 0, 1, 90, 90, "no right AC bus on ADF as well"},
      {1, 1, 1, 0, 200, 90, "no left AC bus: only pointer 2 on ADF parks"},
      {0, 0, 1, 0, 30, 60, "no left AC bus on VOR: nothing changes"},
  };
  for (const Style* s : kStyles) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(s->name) + ": " + r.why);
      power(1, 1, 1, 1);
      select(*s, r.source1, r.source2);
      power(r.rbus, r.lbus, 1, 1);
      step();
      EXPECT_EQ(value(s->name, s->pointer1), r.pointer1);
      EXPECT_EQ(value(s->name, s->pointer2), r.pointer2);
      EXPECT_EQ(value(s->name, s->knob1), r.source1);
      EXPECT_EQ(value(s->name, s->knob2), r.source2);
    }
  }
}

TEST_F(Rmi, VorPointerFreezesWhileALocalizerIsTuned) {
  for (const Style* s : kStyles) {
    SCOPED_TRACE(s->name);
    select(*s, 0, 0);
    // The previous style's pass leaves the bearings at 100 and 110, so they are put back before
    // the next style is tested.
    set_token(kVor1, 30);
    set_token(kVor2, 60);
    step();
    // Flags and new bearings change before the same step. The localizer readers sit ahead of the
    // pointers in the glass and steam chains, so the pointers already see the localizer in that
    // draw and hold 30 and 60; with the readers behind them, they would first jump to 100 and 110.
    set_token(kNav1Flags, kLocalizer);
    set_token(kNav2Flags, kLocalizer);
    set_token(kVor1, 100);
    set_token(kVor2, 110);
    step();
    EXPECT_EQ(value(s->name, s->pointer1), 30) << "held at its last bearing";
    EXPECT_EQ(value(s->name, s->pointer2), 60);
    select(*s, 1, 1);
    EXPECT_EQ(value(s->name, s->pointer1), 200) << "ADF does not freeze";
    select(*s, 0, 0);
    EXPECT_EQ(value(s->name, s->pointer1), 200) << "back on VOR it holds the ADF value";
    // Clearing the flags ends the hold, so the next draw takes up the bearings set earlier. It
    // also leaves the tokens clear for the next style.
    set_token(kNav1Flags, 0);
    set_token(kNav2Flags, 0);
    step();
    EXPECT_EQ(value(s->name, s->pointer1), 100);
    EXPECT_EQ(value(s->name, s->pointer2), 110);
  }
}

TEST_F(Rmi, KnobsToggleAndClickAndAreNotShared) {
  click("tarqrmi", kKnob1);
  step();
  EXPECT_EQ(value("tarqrmi", kCard.knob1), 1);
  EXPECT_EQ(value("tarqrmiglass", kGlass.knob1), 0) << "each module keeps its own selectors";
  click("tarqrmi", kKnob1);
  click("tarqrmi", kKnob2);
  step();
  EXPECT_EQ(value("tarqrmi", kCard.knob1), 0);
  EXPECT_EQ(value("tarqrmi", kCard.knob2), 1);
  // Two clicks on knob 1 and one on knob 2: toggle_source plays the sound in both directions.
  EXPECT_EQ(plays("tarqrmi", "sound\\wovran\\click.wav"), 3);
}

TEST_F(Rmi, PointerFlags) {
  struct Row {
    int32_t rbus, emergac, emergdc;
    uint32_t nav1, nav2;
    double to_from1, to_from2;
    int32_t source1, source2;
    bool flag1, flag2;
    const char* why;
  } rows[] = {
      {1, 1, 1, 0, 0, 1, 1, 0, 0, false, false, "powered with TO/FROM: no flags"},
      {0, 1, 1, 0, 0, 1, 1, 0, 0, true, true, "no right AC bus: both flags"},
      {1, 0, 0, 0, 0, 1, 1, 0, 0, true, false, "no emergency bus: pointer 1 flag"},
      {1, 0, 1, 0, 0, 1, 1, 0, 0, false, false, "emergency DC alone powers pointer 1"},
      {1, 1, 0, 0, 0, 0, 0, 0, 0, true, true, "on VOR without TO/FROM"},
      {1, 1, 0, kLocalizer, kLocalizer, 0, 0, 0, 0, false, false,
       "a localizer: the TO/FROM test does not apply"},
      {1, 1, 0, 0, 0, 0, 0, 1, 1, false, false, "on ADF the TO/FROM test does not apply"},
  };
  // Both styles must reach the row's sources, since one set of buses and tokens drives them and
  // one row of expected flags judges them.
  const Style* flagged[] = {&kGlass, &kCard};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    for (const Style* s : flagged) select(*s, r.source1, r.source2);
    power(r.rbus, 1, r.emergac, r.emergdc);
    set_token(kNav1Flags, r.nav1);
    set_token(kNav2Flags, r.nav2);
    set_token(kToFrom1, r.to_from1);
    set_token(kToFrom2, r.to_from2);
    // The update works from the localizer read at the previous draw, so the first step may still
    // use the old one. The other 18 steps cover the needle's travel of 18 at one unit a draw; with
    // fewer, a needle leaving view would stop short of 18.
    step(19);  // the readers, the update's flags, then the glass needles' full travel
    EXPECT_EQ(shown("tarqrmi", kCard.pointer1_flag), r.flag1);
    EXPECT_EQ(shown("tarqrmi", kCard.pointer2_flag), r.flag2);
    EXPECT_EQ(value("tarqrmiglass", kGlass.pointer1_flag), r.flag1 ? 0 : 18) << "0 in view";
    EXPECT_EQ(value("tarqrmiglass", kGlass.pointer2_flag), r.flag2 ? 0 : 18);
  }
}

// Rows run in order, each starting where the last left the needles: from 18, one draw gives 17 and
// 17 more give 0. The first row's 18 draws reach the end from any start, because the ramp stops at
// its target.
TEST_F(Rmi, FlagNeedlesMoveOneUnitPerDraw) {
  struct Row {
    int32_t rbus;
    int draws;
    double glass, steam;  // HDG flag needles
    bool card_icon;
    const char* why;
  } rows[] = {
      {1, 18, 18, 0, false, "powered: glass flag out at 18, steam flag out at 0"},
      {0, 1, 17, 1, true, "power lost: one unit on the first draw"},
      {0, 17, 0, 18, true, "18 draws to swing fully into view"},
      {0, 5, 0, 18, true, "and it stays"},
      {1, 9, 9, 9, false, "back halfway"},
  };
  power(1, 1, 1, 1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("rbus", r.rbus);
    // One update copies rbus, then only draws follow, so the number of draws alone decides how far
    // the needles move.
    update();
    for (int i = 0; i < r.draws; ++i) sim.frame_all();
    EXPECT_EQ(value("tarqrmiglass", kGlass.hdg_flag), r.glass);
    EXPECT_EQ(value("tarqrmisteam", kSteam.hdg_flag), r.steam);
    EXPECT_EQ(shown("tarqrmi", kCard.hdg_flag), r.card_icon) << "an icon without a ramp";
  }
  // Ten draws would have taken the glass needle from 9 to its end at 18.
  update(10);
  EXPECT_EQ(value("tarqrmiglass", kGlass.hdg_flag), 9) << "updates alone do not move the ramps";
}

TEST_F(Rmi, GlassDmeWindows) {
  struct Row {
    int32_t rbus, emergac, emergdc;
    uint32_t nav1, nav2;
    bool dme1, shutter1, dme2, shutter2;
    const char* why;
  } rows[] = {
      {1, 1, 1, kDme, kDme, true, false, true, false, "both DMEs"},
      {1, 1, 1, 0, 0, false, true, false, true, "no DME: the dashes"},
      {0, 1, 0, kDme, kDme, true, false, false, false,
       "no right AC bus: DME-2 window and shutter hidden"},
      {1, 0, 1, kDme, 0, true, false, false, true, "DME 1 on emergency DC alone"},
      {1, 0, 0, kDme, kDme, false, false, true, false, "no emergency power: DME 1 dark"},
  };
  set_token(kDme1, 12.3);
  set_token(kDme2, 104.56);
  // With the panel lights off, a lit DME element can only owe it to its own callback.
  set_var("leftlights", 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    power(r.rbus, 1, r.emergac, r.emergdc);
    set_token(kNav1Flags, r.nav1);
    set_token(kNav2Flags, r.nav2);
    step();
    EXPECT_EQ(shown("tarqrmiglass", kDme1Readout), r.dme1);
    EXPECT_EQ(shown("tarqrmiglass", kDme1Shutter), r.shutter1);
    EXPECT_EQ(shown("tarqrmiglass", kDme2Readout), r.dme2);
    EXPECT_EQ(shown("tarqrmiglass", kDme2Shutter), r.shutter2);
    for (size_t e : {kDme1Shutter, kDme1Readout, kDme2Shutter, kDme2Readout})
      EXPECT_TRUE(lit("tarqrmiglass", e)) << "always lit";
  }
  // The last row hides the DME 1 readout, yet its text is still there, because dme_window prints
  // whether hidden or not. The format pads to five characters with one decimal: 12.3 gives 012.3
  // and 104.56 rounds to 104.6.
  EXPECT_EQ(text("tarqrmiglass", kDme1Readout), "012.3");
  EXPECT_EQ(text("tarqrmiglass", kDme2Readout), "104.6");
}

TEST_F(Rmi, CardsFollowTheHeading) {
  set_token(kHeading, 123.5);
  step();
  EXPECT_EQ(value("tarqrmiglass", kGlass.card), 123.5);
  EXPECT_EQ(value("tarqrmisteam", kSteam.card), 123.5);
  // The card style turns a picture instead of a needle, so its heading is read from result 2 of
  // the element, not through value().
  EXPECT_EQ(sim.element_result(module("tarqrmi"), kCard.card, 2), 123.5) << "the sprite's angle";
}

// Lights need both bus voltage and the switch, so two rows take away one of them at a time.
TEST_F(Rmi, LightingForms) {
  struct Row {
    double volts;
    int32_t leftlights;
    bool on;
    const char* why;
  } rows[] = {
      {28, 1, true, "lights on"},
      {28, 0, false, "switch off"},
      {0, 1, false, "no bus voltage"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kBusVolts, r.volts);
    set_var("leftlights", r.leftlights);
    step();
    for (const Style* s : kStyles) {
      SCOPED_TRACE(s->name);
      for (size_t e : {s->card, s->pointer1, s->pointer2, s->hdg_flag})
        EXPECT_EQ(lit(s->name, e), r.on);
    }
    EXPECT_EQ(lit("tarqrmiglass", kGlass.pointer1_flag), r.on);
    EXPECT_EQ(lit("tarqrmi", kCard.knob1), r.on) << "knobs lit with the panel in tarqrmi only";
    EXPECT_FALSE(lit("tarqrmiglass", kGlass.knob1)) << "loaded flags kept";
    EXPECT_FALSE(lit("tarqrmisteam", kSteam.knob2)) << "loaded flags kept";
    // The glass icon is hidden when the lights go off but stays lit, as its callback sets lit
    // regardless. The card style's lighting element stays shown and changes its picture between 1
    // and 0 instead.
    EXPECT_EQ(shown("tarqrmiglass", kGlass.lighting), r.on);
    EXPECT_TRUE(lit("tarqrmiglass", kGlass.lighting));
    EXPECT_TRUE(shown("tarqrmi", kCard.lighting));
    EXPECT_EQ(value("tarqrmi", kCard.lighting), r.on ? 1 : 0) << "picture = PanelLightsOn";
    EXPECT_TRUE(lit("tarqrmi", kCard.lighting));
    EXPECT_EQ(shown("tarqrmisteam", kSteam.lighting), r.on) << "the hiding overlay";
    EXPECT_TRUE(lit("tarqrmisteam", kSteam.lighting));
  }
}

}  // namespace
}  // namespace host
