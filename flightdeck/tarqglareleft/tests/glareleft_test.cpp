// The left glareshield panel through the stand-in: its records, the packed-decimal frequency and
// the course windows with their lamp test and power, the knob keys, and the selector with the two
// simulator flags it keeps in step.
#include <utility>
#include <vector>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqglareleft";
constexpr const char* kRecorder = "qa_vran_fdrentry";
constexpr const char* kClick = "sound\\wovran\\click.wav";
// Mouse rectangle of the recorder module that starts the lamp test. The tests click it instead of
// writing the test variable themselves.
constexpr size_t kRecorderTest = 2;

// clang-format off
enum Element : size_t {
  // Indexes follow the order of kElements in panel_table.cpp, so a change to the chain must be
  // repeated here. kElementCount is compared with the loaded chain's size.
  kBackground, kLighting, kFrequencyWindow, kCourseWindow, kToggleLamp, kSelector, kCourseKnob,
  kElementCount
};
// clang-format on
// clang-format off
enum Rect : size_t {
  // Same order as kMouse. The six repeating knob areas come first and the click areas after them,
  // which the flag check r <= kCourseUp relies on.
  kInnerUp, kOuterUp, kInnerDown, kOuterDown, kCourseDown, kCourseUp, kToggle, kSelectorUpper,
  kSelectorLower,
  kRectCount
};
// clang-format on

constexpr uint32_t kFlagBKey = 0x100d7;
constexpr uint32_t kFlagAKey = 0x10357;

using Keys = std::vector<std::pair<uint32_t, int32_t>>;

// Starts the panel together with the recorder and powers the windows through emergac alone. The
// selector begins at 0, so the first step has no reason to toggle a flag that is already 0.
class LeftGlareshield : public ModuleTest {
 protected:
  void SetUp() override {
    start({kPanel, kRecorder});
    set_var("emergac", 1);
    step();
  }
  size_t mark() const { return sim.key_events().size(); }
  // Returns the id and value of the key events logged from a mark() position onward, in sending
  // order, so a test can compare exactly what one action sent.
  Keys keys_since(size_t from) const {
    Keys out;
    for (size_t i = from; i < sim.key_events().size(); ++i)
      out.emplace_back(sim.key_events()[i].id, sim.key_events()[i].value);
    return out;
  }
  int clicks() { return plays(kPanel, kClick); }
};

TEST_F(LeftGlareshield, RecordsBindingsAndMouseList) {
  LoadedModule& m = module(kPanel);
  ASSERT_EQ(m.refresh_count, 4);
  // The token records are read straight from memory, 0xc8 bytes past the module header, so this
  // check depends on that layout.
  const auto* vars =
      reinterpret_cast<const gauge::ModuleVar*>(reinterpret_cast<const uint8_t*>(m.header) + 0xc8);
  // Bus volts, selector flag B, selector flag A and course, in the order of kTokens.
  const int32_t tokens[] = {753, 14, 869, 854};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(vars[i].token, tokens[i]) << "record " << i;
  EXPECT_EQ(m.bound, (std::vector<std::string>{"centerlights", "emergac", "emergdc", "test"}));
  ASSERT_EQ(m.elements.size(), kElementCount);
  // The cast is valid only for an element that carries a source token, so it is used just for the
  // frequency window and the toggle lamp.
  auto source = [&](size_t e) {
    return reinterpret_cast<const gauge::SourcedElement*>(m.elements[e])->source.token;
  };
  EXPECT_EQ(source(kFrequencyWindow), 24);
  EXPECT_EQ(source(kToggleLamp), 369);
  ASSERT_EQ(m.children.size(), kRectCount);
  for (size_t r = 0; r < kRectCount; ++r)
    EXPECT_EQ(m.children[r]->flags, r <= kCourseUp ? gauge::MouseRepeat : gauge::MouseClick) << r;
  // On the panel the NAV areas run outer down, inner down, inner up, outer up.
  EXPECT_LT(m.children[kOuterDown]->x, m.children[kInnerDown]->x);
  EXPECT_LT(m.children[kInnerDown]->x, m.children[kInnerUp]->x);
  EXPECT_LT(m.children[kInnerUp]->x, m.children[kOuterUp]->x);
}

TEST_F(LeftGlareshield, WindowsDecodeFormatAndTest) {
  // The decoding puts the nibbles after a leading 1 as decimal numbers: 0x1a05 gives 1, 1, 10,
  // point, 0, 5, hence 1110.05. A course of 359.6 reaches 360 by the rounding of %03.0f, while 0
  // is replaced by 360 beforehand. In the last row the test value takes the place of the course
  // before that replacement, so 0 shows 888.
  struct Row {
    uint32_t frequency;
    double course;
    bool lamp_test;
    const char* frequency_text;
    const char* course_text;
    const char* why;
  } rows[] = {
      {0x1090, 5, false, "110.90", "005", "110.90 and a course of 5"},
      {0x0950, 0, false, "109.50", "360", "109.50; course 0 shows 360"},
      {0x0000, 359.6, false, "100.00", "360", "all nibbles 0"},
      {0x1a05, 90, false, "1110.05", "090", "a nibble of 10 prints two digits"},
      {0xffff, 90, false, "11515.15", "090", "every nibble at 15 fits the decoding"},
      {0x1090, 0, true, "888.88", "888", "lamp test: 888.88 and 888"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(24, r.frequency);
    set_token(854, r.course);
    if (r.lamp_test) click(kRecorder, kRecorderTest);
    step();
    EXPECT_EQ(text(kPanel, kFrequencyWindow), r.frequency_text);
    EXPECT_EQ(text(kPanel, kCourseWindow), r.course_text);
    EXPECT_TRUE(shown(kPanel, kFrequencyWindow));
    EXPECT_TRUE(lit(kPanel, kFrequencyWindow));
    step(4);  // past the lamp test
  }
}

TEST_F(LeftGlareshield, WindowsNeedAnEmergencyBusWhileControlsWorkOn) {
  struct Row {
    // Power needs a value of exactly 1 on either bus, so the 2 in the last row leaves the windows
    // hidden.
    int32_t emergac, emergdc;
    bool shown;
  } rows[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}, {2, 0, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.emergac) + "/" + std::to_string(r.emergdc));
    set_var("emergac", r.emergac);
    set_var("emergdc", r.emergdc);
    // With the lamp test requested in each row, the unpowered rows also check that it does not
    // bring up a hidden window.
    click(kRecorder, kRecorderTest);
    step();
    EXPECT_EQ(shown(kPanel, kFrequencyWindow), r.shown);
    EXPECT_EQ(shown(kPanel, kCourseWindow), r.shown);
    const size_t from = mark();
    click(kPanel, kCourseUp);
    click(kPanel, kSelectorLower);
    update();
    // The first key is the course key, sent at the click itself. The last is flag A's toggle, sent
    // by the update because the selector now stands at 1.
    EXPECT_EQ(keys_since(from).front(), std::make_pair(0x1007fu, 0));
    EXPECT_EQ(keys_since(from).back(), std::make_pair(kFlagAKey, 0)) << "the flag sync too";
    click(kPanel, kSelectorUpper);
    // Lets the sync bring flag A back to 0. If it stayed at 1, the next row's move to position 1
    // would send no toggle and its last key would be the course key.
    update(4);
  }
}

TEST_F(LeftGlareshield, KnobsAndButtonSendTheirKeyAndClick) {
  struct Row {
    size_t rect;
    uint32_t key;
    // Running total, since the rows share one panel: course down leaves -1 and the course up after
    // it returns to 0.
    int32_t course_turns;
  } rows[] = {
      {kInnerUp, 0x1006b, 0},   {kOuterUp, 0x10069, 0},     {kInnerDown, 0x1006a, 0},
      {kOuterDown, 0x10068, 0}, {kCourseDown, 0x1007e, -1}, {kCourseUp, 0x1007f, 0},
      {kToggle, 0x102c0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.rect);
    const size_t from = mark();
    const int before = clicks();
    click(kPanel, r.rect);
    // Read before the next step, so the list holds only what the click sent.
    EXPECT_EQ(keys_since(from), (Keys{{r.key, 0}}));
    EXPECT_EQ(clicks() - before, 1);
    step();
    EXPECT_EQ(value(kPanel, kCourseKnob), r.course_turns);
  }
  // The turn count is back at 0 here, so two repeats must give exactly 2.
  repeat(kPanel, kCourseUp);
  repeat(kPanel, kCourseUp);
  step();
  EXPECT_EQ(value(kPanel, kCourseKnob), 2) << "held, the knob acts on every repeat";
}

TEST_F(LeftGlareshield, KnobsTuneTheSimulatorsFrequencyAndCourse) {
  set_token(24, 0x1090);
  set_token(854, 90);
  // Each row continues from the one before. The inner knob moves by 0.05 and wraps without
  // carrying: 111.95 goes up to 111.00, and 110.00 goes down to 110.95. The panel only sends keys,
  // so a changed readout shows that the simulator's token came back.
  struct Row {
    size_t rect;
    const char* frequency;
    const char* course;
  } rows[] = {
      {kOuterUp, "111.90", "090"},    {kInnerUp, "111.95", "090"},   {kInnerUp, "111.00", "090"},
      {kOuterDown, "110.00", "090"},  {kInnerDown, "110.95", "090"}, {kCourseUp, "110.95", "091"},
      {kCourseDown, "110.95", "090"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.frequency);
    click(kPanel, r.rect);
    step();
    EXPECT_EQ(text(kPanel, kFrequencyWindow), r.frequency);
    EXPECT_EQ(text(kPanel, kCourseWindow), r.course);
  }
  // Toggle button: the lamp shows the simulator's answer, with its draw flags as loaded.
  click(kPanel, kToggle);
  step();
  EXPECT_EQ(value(kPanel, kToggleLamp), 1);
  // toggle_lamp returns a picture and never touches the lit or hidden state, so the flags must
  // still be the plain ones.
  EXPECT_EQ(sim.element_flags(module(kPanel), kToggleLamp), gauge::kDrawFlagsPlain);
}

// The first row steps up from 0 and the fourth steps down from 2. Both must leave the picture
// alone and still play the click.
TEST_F(LeftGlareshield, SelectorStepsWithinItsThreePositionsAndAlwaysClicks) {
  struct Row {
    size_t rect;
    double picture;
  } rows[] = {{kSelectorUpper, 0}, {kSelectorLower, 1}, {kSelectorLower, 2},
              {kSelectorLower, 2}, {kSelectorUpper, 1}, {kSelectorUpper, 0}};
  for (const Row& r : rows) {
    const int before = clicks();
    click(kPanel, r.rect);
    step();
    EXPECT_EQ(value(kPanel, kSelector), r.picture);
    EXPECT_EQ(clicks() - before, 1) << "a click also at the ends";
  }
}

TEST_F(LeftGlareshield, SelectorKeepsTheSimulatorFlagsInStep) {
  struct Row {
    std::vector<size_t> clicks;
    double flag_b, flag_a;  // the simulator's flags as the panel sees them
    Keys keys;              // sent by one update
    const char* why;
  } rows[] = {
      {{}, 0, 0, {}, "position 0 with both flags 0: nothing"},
      {{}, 1, 1, {{kFlagBKey, 0}, {kFlagAKey, 0}}, "position 0: both flags to 0, B first"},
      {{kSelectorLower}, 0, 0, {{kFlagAKey, 0}}, "position 1: flag A to 1"},
      {{kSelectorLower}, 0, 1, {}, "position 1 in step"},
      {{kSelectorLower, kSelectorLower},
       0,
       0,
       {{kFlagBKey, 0}, {kFlagAKey, 0}},
       "position 2 with both flags 0: B then A"},
      {{kSelectorLower, kSelectorLower, kSelectorUpper},
       1,
       1,
       {{kFlagBKey, 0}},
       "back to 1: flag B to 0"},
  };
  // A simulator that does not follow: the toggles repeat on every update.
  sim.set_key_effect(kFlagAKey, [](Simulator&, int32_t) {});
  // With both key effects empty, the flags set below stay as they are, so the second update finds
  // the same disagreement and must send the same keys again.
  sim.set_key_effect(kFlagBKey, [](Simulator&, int32_t) {});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    sim.reset();
    start({kPanel});  // unpowered: the sync works whatever the power
    step();
    // Clicks only move the selector. The flags are set afterwards, with no update in between, so
    // the first measured update sees the row's exact combination.
    for (size_t c : r.clicks) click(kPanel, c);
    set_token(14, r.flag_b);
    set_token(869, r.flag_a);
    for (int i = 0; i < 2; ++i) {
      const size_t from = mark();
      update();
      EXPECT_EQ(keys_since(from), r.keys) << "update " << i;
    }
  }
}

// Both clicks land before an update, so the first one finds position 2 with both flags at 0 and
// toggles each. One key per flag over three updates shows that the sync stops once the flags
// agree.
TEST_F(LeftGlareshield, FlagsFollowInTwoClicksWithAFollowingSimulator) {
  click(kPanel, kSelectorLower);
  click(kPanel, kSelectorLower);
  update(3);
  EXPECT_EQ(keys(kFlagBKey), 1);
  EXPECT_EQ(keys(kFlagAKey), 1);
  EXPECT_EQ(sim.token(14), 1);
  EXPECT_EQ(sim.token(869), 1);
}

TEST_F(LeftGlareshield, LightingOverlayFollowsTheCentreLights) {
  // The overlay depends on the bus voltage as well as centerlights, and the fixture sets only
  // emergac, so the voltage is given here.
  set_token(753, 28);
  set_var("centerlights", 1);
  step();
  EXPECT_TRUE(shown(kPanel, kLighting));
  set_var("centerlights", 0);
  step();
  EXPECT_FALSE(shown(kPanel, kLighting));
}

}  // namespace
}  // namespace host
