// The radio altimeter through the stand-in: the readout and tapes, the DH light cycle and its
// lamp, the tone band, the knob limits, the power flag, the lighting, and the lamp test.
#include "module_test.h"

namespace host {
namespace {

// The fixture brings one powered altimeter to 1000 ft with the decision height at 200, and each
// test then moves height, power or knob and reads variables, elements and sound calls. The module
// computes in its update and draws from the resulting state, so update() and sim.frame() are
// called apart where the two must be told from each other, and step() does both. The light, its
// latch and the tone's arming remember earlier heights, so rows and runs build on the ones before
// them.
constexpr const char* kRa = "tarqradioalt";
constexpr const char* kTone = "sound\\wovran\\ratone.wav";
constexpr const char* kClick = "sound\\wovran\\click.wav";

enum Element : size_t {
  kBackground,
  kTapeLit,
  kTapeUnlit,
  kTapeLighting,
  kPowerFlag,
  kFace,
  kDhLamp,
  kKnobPointer,
  kDhReadout,
  kDhMarker,
};
// These follow the order of the module's mouse rows, with the reset area first.
enum Rect : size_t { kDhReset, kKnobIncrease, kKnobDecrease };
enum Token : int32_t { kRadioHeight = 614, kBusVolts = 753 };

// Decision height has no setter here: it starts at the power-up value of 200 and moves through the
// knob areas. The helpers feed heights through the radio height token, so readings pass through
// the module's own conversion and truncation.
class RadioAltimeter : public ModuleTest {
 protected:
  void SetUp() override {
    start({kRa});
    set_token(kBusVolts, 28);
    set_var("lbus", 1);
    // The token becomes 1008.5 / 3.28084 metres; the module gets back about 1000.5 and truncates
    // to 1000. The half foot keeps rounding in the division from dropping the readout to 999.
    set_height_ft(1000);
    step(2);  // the first draw clears the lbus copy: its frame swings the power flag one unit
  }
  // A radio height in metres whose readout is exactly `ft`.
  void set_height_ft(int ft) { set_token(kRadioHeight, (ft + 8.5) / 3.28084); }
  // Result 1 comes from the tape's second callback, so it is the height in feet, and it is
  // reported even while the tape is hidden.
  double tape_y() { return sim.element_result(module(kRa), kTapeLit, 1); }
  double marker_y() { return sim.element_result(module(kRa), kDhMarker, 1); }
  // The sound calls of the module since `from`.
  std::vector<SoundRecord> sounds_since(size_t from) {
    std::vector<SoundRecord> out;
    // The simulator keeps one list for all modules, so entries of others are skipped.
    for (size_t i = from; i < sim.sound_events().size(); ++i)
      if (sim.sound_events()[i].module == kRa) out.push_back(sim.sound_events()[i]);
    return out;
  }
  // One update and frame at a height; whether that update asked for the tone, checking that
  // it made exactly one tone call.
  bool tone_at(int ft) {
    set_height_ft(ft);
    // Taken before the step, so the calls counted afterwards belong to this update alone.
    const size_t from = sim.sound_events().size();
    step();
    const std::vector<SoundRecord> calls = sounds_since(from);
    EXPECT_EQ(calls.size(), 1u) << "one tone call per update, at " << ft << " ft";
    // The failed count above does not stop the test, and back() on an empty vector is undefined.
    if (calls.empty()) return false;
    const SoundEvent& e = calls.back().event;
    EXPECT_STREQ(e.alias, "tone");
    if (e.call == SoundCall::Play) {
      EXPECT_STREQ(e.file, kTone);
      EXPECT_EQ(e.loop, 1);
    }
    return e.call == SoundCall::Play;
  }
  // The heights at which a run from `from` to `to` (1 ft per update) asked for the tone.
  std::vector<int> tone_heights(int from, int to) {
    std::vector<int> out;
    // Runs in either direction with both ends included; equal ends give one update. Arming carries
    // over from one run to the next.
    for (int ft = from; from > to ? ft >= to : ft <= to; ft += from > to ? -1 : 1)
      if (tone_at(ft)) out.push_back(ft);
    return out;
  }
};

TEST_F(RadioAltimeter, ReadoutAndTapes) {
  struct Row {
    double metres;
    int32_t lbus;
    double tape;
    bool shown;
    const char* why;
  } rows[] = {
      {100, 1, 320, true, "trunc(328.084 - 8)"},
      {0, 1, -8, true, "-8 at zero height"},
      {810, 1, 2649, true, "trunc(2657.48 - 8): the last shown height"},
      {810.5, 1, 2651, false, "above 2649: both tape copies hidden"},
      {100, 0, 0, true, "without lbus the tapes show 0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("lbus", r.lbus);
    // Sets metres directly, without the half foot of set_height_ft(), so the truncation itself is
    // under test.
    set_token(kRadioHeight, r.metres);
    step();
    EXPECT_EQ(tape_y(), r.tape);
    EXPECT_EQ(sim.element_result(module(kRa), kTapeUnlit, 1), r.tape);
    // Which copy shows depends on the panel lights, so either will do; both are hidden when the
    // readout passes 2649, whatever lbus is.
    EXPECT_EQ(shown(kRa, kTapeLit) || shown(kRa, kTapeUnlit), r.shown);
  }
}

TEST_F(RadioAltimeter, DhLightCycle) {
  struct Row {
    int ft;  // the height of the next update, or -1 for a click on DH reset
    int32_t lbus;
    int32_t dhlight;  // after it
    const char* why;
  } rows[] = {
      {400, 1, 0, "above DH"},
      {201, 1, 0, "still above"},
      {200, 1, 0, "at exactly DH nothing changes"},
      {199, 1, 1, "below DH: lit"},
      {200, 1, 1, "back at DH it stays"},
      {150, 1, 1, "further down"},
      {-1, 1, 0, "DH reset: out at once"},
      {120, 1, 0, "latched out while descending"},
      {201, 1, 0, "the climb above DH clears the latch"},
      {199, 1, 1, "the next descent lights it again"},
      {-1, 1, 0, "reset again"},
      {150, 0, 0, "losing lbus: out, and the latch is cleared"},
      {150, 1, 1, "power back below DH: lit again"},
  };
  // The rows form one sequence and cannot be reordered: the light at exactly 200 ft, for example,
  // is 0 or 1 depending on the row before.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("lbus", r.lbus);
    if (r.ft < 0) {
      // No update runs after this click, so the check below sees what the reset wrote by itself.
      click(kRa, kDhReset);
    } else {
      set_height_ft(r.ft);
      step();
    }
    EXPECT_EQ(var("dhlight"), r.dhlight);
  }
  EXPECT_EQ(plays(kRa, kClick), 0) << "the reset area does not click";
}

TEST_F(RadioAltimeter, DhLampShowsTheCopyOneUpdateBehind) {
  set_height_ft(199);
  // The update copies dhlight while it is still 0 and then sets it to 1, so the lamp needs the
  // second step to see the 1.
  step();
  EXPECT_EQ(var("dhlight"), 1);
  EXPECT_FALSE(shown(kRa, kDhLamp)) << "the lamp shows the copy taken before the light came on";
  step();
  EXPECT_TRUE(shown(kRa, kDhLamp));
  EXPECT_TRUE(lit(kRa, kDhLamp));
  struct Row {
    int32_t lbus, test, dim;
    bool shown;
    double picture;
    const char* why;
  } rows[] = {
      {1, 0, 1, true, 1, "lit, bright picture"},
      {1, 0, 0, true, 0, "dim picture"},
      {0, 1, 1, false, 1, "lamp test without lbus: dark"},
  };
  // In the last row the copy is still 1, as it is taken before the missing lbus clears dhlight.
  // Condition and lamp test both ask for the lamp, and power alone keeps it dark.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("lbus", r.lbus);
    set_var("test", r.test);
    set_var("dim", r.dim);
    step();
    EXPECT_EQ(shown(kRa, kDhLamp), r.shown);
    EXPECT_EQ(value(kRa, kDhLamp), r.picture);
  }
}

TEST_F(RadioAltimeter, ToneBand) {
  set_height_ft(400);
  step();
  std::vector<int> band;
  // With DH at 200 the band excludes both ends: 250 and 200 are silent.
  for (int ft = 249; ft >= 201; --ft) band.push_back(ft);
  EXPECT_EQ(tone_heights(400, 150), band) << "armed above 300; from 249 down to 201";
  EXPECT_EQ(tone_heights(151, 290), std::vector<int>{}) << "disarmed below DH; no re-arm at 290";
  EXPECT_EQ(tone_heights(289, 150), std::vector<int>{}) << "a descent without arming is silent";
  // Run for its arming alone: 300 is not above DH + 100, so 301 is the one height here that arms
  // the tone.
  tone_heights(151, 301);
  std::vector<int> again = tone_heights(300, 200);
  EXPECT_EQ(again.front(), 249) << "a climb above 300 arms it again";
  EXPECT_EQ(again.back(), 201);
}

TEST_F(RadioAltimeter, UnpoweredNeverSounds) {
  tone_heights(400, 260);
  EXPECT_TRUE(tone_at(240));
  set_var("lbus", 0);
  EXPECT_FALSE(tone_at(239)) << "no lbus: stopped, still one call per update";
  // Asks whether the alias is still sounding, where tone_at() looks at the call that was made.
  EXPECT_FALSE(playing(kRa, "tone"));
  set_var("lbus", 1);
  // The heights lie inside the band, but with arming lost only a climb above 300 would bring the
  // tone back.
  EXPECT_EQ(tone_heights(238, 201), std::vector<int>{}) << "power back in the band: disarmed";
}

TEST_F(RadioAltimeter, KnobLimitsClickAndPointer) {
  struct Row {
    int32_t start;
    size_t rect;
    int32_t after;
    const char* why;
  } rows[] = {
      {200, kKnobIncrease, 201, "up one"},
      {200, kKnobDecrease, 199, "down one"},
      {998, kKnobIncrease, 999, "up to the top"},
      {999, kKnobIncrease, 999, "at 999: clicks and turns, DH stays"},
      {0, kKnobDecrease, 0, "at 0: clicks and turns, DH stays"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // Walk the knob to the start value (the mouse is the only way to set DH).
    while (var("dh") < r.start) {
      // The knob changes the module's state and dh follows at the next update, so without update()
      // the loop would not see its own turn. No frame is needed until the step below.
      repeat(kRa, kKnobIncrease);
      update();
    }
    while (var("dh") > r.start) {
      repeat(kRa, kKnobDecrease);
      update();
    }
    step();
    // The walk to the start value has already clicked and turned the pointer, so the checks
    // compare against these baselines rather than fixed numbers.
    const int clicks = plays(kRa, kClick);
    const double turns = value(kRa, kKnobPointer);
    click(kRa, r.rect);
    step();
    EXPECT_EQ(var("dh"), r.after) << "published every update";
    EXPECT_EQ(text(kRa, kDhReadout), std::to_string(r.after));
    EXPECT_EQ(plays(kRa, kClick), clicks + 1);
    EXPECT_EQ(value(kRa, kKnobPointer), turns + (r.rect == kKnobIncrease ? 1 : -1));
  }
}

TEST_F(RadioAltimeter, FirstDrawSetsDecisionHeight200) {
  // The fixture has already drawn this module once, and the power-up values are set at the first
  // draw, so a fresh start is needed.
  sim.reset();
  start({kRa});
  set_var("dh", 5);
  sim.frame(module(kRa));
  EXPECT_EQ(var("dh"), 5) << "written by the update, not the draw";
  update();
  EXPECT_EQ(var("dh"), 200);
  EXPECT_EQ(module(kRa).bound,
            (std::vector<std::string>{"lbus", "dhlight", "dim", "test", "leftlights", "dh"}));
}

TEST_F(RadioAltimeter, PowerFlagAndMarker) {
  set_var("lbus", 0);
  update();
  // The flag starts at 0 after the fixture's second step and moves with frames, not updates: 17
  // draws after a single update give 17. Of the next two, one reaches 18 and the other shows that
  // it stops there.
  for (int i = 0; i < 17; ++i) sim.frame(module(kRa));
  EXPECT_EQ(value(kRa, kPowerFlag), 17) << "one unit per draw";
  sim.frame(module(kRa));
  sim.frame(module(kRa));
  EXPECT_EQ(value(kRa, kPowerFlag), 18) << "in view";
  struct Row {
    int ft;
    double marker;
    const char* why;
  } rows[] = {
      {250, 50, "50 ft above DH"},
      {100, -93, "clamped below"},
      {1000, 93, "clamped above"},
      {200, 0, "at DH"},
  };
  // The marker is readout minus DH, held within 93 either way: 100 - 200 = -100 becomes -93, and
  // 1000 - 200 = 800 becomes 93.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_height_ft(r.ft);
    step();
    EXPECT_EQ(marker_y(), r.marker) << "the marker works without lbus";
  }
  set_var("lbus", 1);
  update();
  sim.frame(module(kRa));
  EXPECT_EQ(value(kRa, kPowerFlag), 17);
}

TEST_F(RadioAltimeter, Lighting) {
  struct Row {
    double volts;
    int32_t leftlights;
    bool on;
  } rows[] = {{28, 1, true}, {28, 0, false}, {0, 1, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.on ? "lights on" : "lights off");
    set_token(kBusVolts, r.volts);
    set_var("leftlights", r.leftlights);
    step();
    EXPECT_EQ(shown(kRa, kTapeLit), r.on);
    // Each tape copy keeps its own lit flag in every row, even while hidden; the lights just
    // choose which copy is shown.
    EXPECT_TRUE(lit(kRa, kTapeLit));
    EXPECT_EQ(shown(kRa, kTapeUnlit), !r.on);
    EXPECT_FALSE(lit(kRa, kTapeUnlit));
    EXPECT_EQ(shown(kRa, kTapeLighting), r.on);
    for (size_t e : {kPowerFlag, kDhReadout, kDhMarker}) EXPECT_EQ(lit(kRa, e), r.on);
    EXPECT_FALSE(lit(kRa, kKnobPointer)) << "keeps its loaded draw flags";
  }
}

TEST_F(RadioAltimeter, LampTestFromTheRecorderPanelNeedsLbus) {
  sim.reset();
  start({kRa, "qa_vran_fdrentry"});
  set_var("lbus", 1);
  set_height_ft(1000);
  step();
  for (int32_t lbus : {1, 0}) {
    SCOPED_TRACE(lbus);
    set_var("lbus", lbus);
    step();
    click("qa_vran_fdrentry", 2);  // TEST: the lamp test for 3 ticks
    step();
    EXPECT_EQ(var("test"), 1);
    // At 1000 ft dhlight is 0, so the lamp can come on here through the test alone.
    EXPECT_EQ(shown(kRa, kDhLamp), lbus == 1);
    // With the step above this makes five updates, enough to outlast the 3 ticks before the next
    // pass.
    step(4);
    EXPECT_EQ(var("test"), 0);
    EXPECT_FALSE(shown(kRa, kDhLamp));
  }
}

}  // namespace
}  // namespace host
