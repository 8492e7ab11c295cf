// The COMM radios, the transponder and the ADF panels through the stand-in: decoding, windows
// and lamps, the standby-side knobs and their keys, tones, power and the lamp test.
#include "module_test.h"
#include "simulator_catalogue.h"

namespace host {
namespace {

using namespace gauge;

constexpr const char* kClick = "sound\\wovran\\click.wav";

// COMM rectangles and elements (COMM 1 order; COMM 2 has its overlay second).
enum CommRect : size_t { kTransfer, kLeftInnerUp, kLeftOuterUp, kLeftInnerDown, kLeftOuterDown,
                         // The left areas and the right ones follow different orders, as in
                         // kMouse. kLeftInnerUp and kRightOuterUp bound the loops that click all
                         // eight knob areas.
                         kRightInnerUp, kRightInnerDown, kRightOuterDown, kRightOuterUp,
                         kCommTest };
struct CommBuild {
  const char* module;
  int radio;
  uint32_t colour;
  size_t left_window;  // element index; the right window and the lamps follow
};
// COMM 2's overlay at index 1 moves its left window from 4 to 5. Each radio appears in both
// colours.
constexpr CommBuild kCommBuilds[] = {
    {"tarqcomm1g", 1, 0xafafaf, 4}, {"tarqcomm1", 1, 0x0080ff, 4},
    {"tarqcomm2", 2, 0x0080ff, 5},  {"tarqcomm2g", 2, 0xafafaf, 5}};

class Radios : public ModuleTest {
 protected:
  void SetUp() override {
    start({"tarqcomm1g", "tarqcomm1", "tarqcomm2", "tarqcomm2g", "tarqxpnderg", "tarqxpnder",
           "tarqadfg", "tarqadf", "tarqadf2", "qa_vran_fdrentry"});
    step();
  }
  void power_all() {
    for (const char* bus : {"emergac", "emergdc", "rbus", "lbus"}) set_var(bus, 1);
  }
};

TEST_F(Radios, CommWindowsLampsAndTheStandbySide) {
  power_all();
  for (const CommBuild& b : kCommBuilds) {
    SCOPED_TRACE(b.module);
    const SimToken active = b.radio == 1 ? SimCom1ActiveFrequency : SimCom2ActiveFrequency;
    const SimToken standby = b.radio == 1 ? SimCom1StandbyFrequency : SimCom2StandbyFrequency;
    // Written again for each build, since the clicks below tune and swap frequencies that all the
    // panels share. The digits 1800 read as 118.00.
    set_token(active.number, 0x1800);
    set_token(standby.number, 0x2150);
    step(2);
    const size_t lw = b.left_window, rw = lw + 1, ll = lw + 2, rl = lw + 3;
    EXPECT_EQ(text(b.module, lw), "118.00");
    EXPECT_EQ(text(b.module, rw), "121.50");
    EXPECT_TRUE(shown(b.module, ll));
    EXPECT_FALSE(shown(b.module, rl));
    const auto* window = reinterpret_cast<const StringRecord*>(module(b.module).elements[lw]);
    EXPECT_EQ(window->colour, b.colour) << "the twins differ only in colour";

    const size_t keys_before = sim.key_events().size();
    click(b.module, kLeftOuterUp);
    EXPECT_EQ(sim.key_events().size(), keys_before) << "the left knob tunes only at switch 1";
    click(b.module, kRightOuterUp);
    ASSERT_EQ(sim.key_events().size(), keys_before + 1);
    EXPECT_EQ(sim.key_events().back().id, b.radio == 1 ? KeyCom1OuterInc.id : KeyCom2OuterInc.id);
    click(b.module, kTransfer);  // the stand-in swaps the frequencies on the key
    EXPECT_EQ(sim.key_events().back().id, b.radio == 1 ? KeyCom1Swap.id : KeyCom2Swap.id);
    step(2);
    EXPECT_EQ(text(b.module, lw), "118.00") << "now the standby frequency";
    EXPECT_EQ(text(b.module, rw), "122.50") << "the tuned one, now active";
    EXPECT_FALSE(shown(b.module, ll));
    EXPECT_TRUE(shown(b.module, rl));
    click(b.module, kLeftInnerUp);
    EXPECT_EQ(sim.key_events().back().id, b.radio == 1 ? KeyCom1InnerInc.id : KeyCom2InnerInc.id);
    click(b.module, kTransfer);
  }
  EXPECT_EQ(KeyCom2InnerInc.id, 0x10388u);
  // One transfer each way and three knob clicks make five, including the left one that sent no
  // key.
  EXPECT_EQ(plays("tarqcomm2", kClick), 5) << "every knob click sounds, sent or not";
}

TEST_F(Radios, CommKnobAreasSendTheirKeysInListOrder) {
  click("tarqcomm1g", kTransfer);  // the left window shows standby
  // Each pass clicks all eight areas, but only the four of the standby side send: with the two
  // transfers that makes ten keys, not eighteen.
  for (size_t r = kLeftInnerUp; r <= kRightOuterUp; ++r) click("tarqcomm1g", r);
  click("tarqcomm1g", kTransfer);
  for (size_t r = kLeftInnerUp; r <= kRightOuterUp; ++r) click("tarqcomm1g", r);
  std::vector<uint32_t> ids;
  for (const KeyEventRecord& k : sim.key_events()) ids.push_back(k.id);
  const std::vector<uint32_t> expected = {
      KeyCom1Swap.id,     KeyCom1InnerInc.id, KeyCom1OuterInc.id, KeyCom1InnerDec.id,
      KeyCom1OuterDec.id, KeyCom1Swap.id,     KeyCom1InnerInc.id, KeyCom1InnerDec.id,
      KeyCom1OuterDec.id, KeyCom1OuterInc.id};
  EXPECT_EQ(ids, expected);
}

TEST_F(Radios, CommLampTestAndPower) {
  set_token(SimCom1ActiveFrequency.number, 0x1895);
  // Starts the lamp test with no bus set, so the hidden window shows that the test does not stand
  // in for power.
  click("qa_vran_fdrentry", 2);
  step();
  step();
  EXPECT_FALSE(shown("tarqcomm1g", 4)) << "unpowered: nothing is shown";
  set_var("emergdc", 1);
  click("qa_vran_fdrentry", 3);  // EVENT: a longer lamp test
  step(2);
  EXPECT_EQ(text("tarqcomm1g", 4), "888.88");
  EXPECT_EQ(text("tarqcomm1g", 5), "888.88");
  EXPECT_TRUE(shown("tarqcomm1g", 6));
  EXPECT_TRUE(shown("tarqcomm1g", 7));
  // The reader puts 888.88 only into the state the windows print from; its own text still decodes
  // 0x1895 as 118.95.
  EXPECT_EQ(text("tarqcomm1g", 1), "118.95") << "the reader's own text is the decoded value";
  EXPECT_FALSE(shown("tarqcomm2", 5)) << "COMM 2 runs on rbus only";
  set_var("dim", -4);
  step();
  EXPECT_EQ(value("tarqcomm1g", 6), 0) << "dim below the pictures shows the first";
}

TEST_F(Radios, CommTestTone) {
  struct Row {
    const char* module;
    const char* alias;
    SimToken audio;
    int32_t emergac, emergdc, rbus;
    bool tone;
    const char* why;
  } rows[] = {
      {"tarqcomm1g", "commtest", SimComBothAudioSelected, 0, 1, 0, true, "COMM 1 on emergdc"},
      {"tarqcomm1", "commtest", SimCom1AudioSelected, 1, 0, 0, true, "COMM 1 on emergac"},
      {"tarqcomm1g", "commtest", SimComBothAudioSelected, 0, 0, 1, false, "rbus does not power COMM 1"},
      {"tarqcomm2", "comtest", SimCom2AudioSelected, 0, 0, 1, true, "COMM 2 on rbus"},
      {"tarqcomm2g", "comtest", SimComBothAudioSelected, 1, 1, 0, false, "COMM 2 needs rbus"},
      {"tarqcomm2", "comtest", SimCom1AudioSelected, 0, 0, 1, false, "not COMM 2's audio"},
  };
  // Each row needs a simulator of its own, or a bus or audio token set to 1 by one row would carry
  // over into the next. SetUp runs again to load the panels.
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    SetUp();
    set_var("emergac", r.emergac);
    set_var("emergdc", r.emergdc);
    set_var("rbus", r.rbus);
    set_token(r.audio.number, 1);
    click(r.module, kCommTest);
    step();
    EXPECT_EQ(playing(r.module, r.alias), r.tone);
    EXPECT_EQ(plays(r.module, kClick), 0) << "the test switch makes no click";
    // The second click turns the test switch off, but the tone stops only at the next update,
    // where loop_sound is told the new state.
    click(r.module, kCommTest);
    step();
    EXPECT_FALSE(playing(r.module, r.alias));
  }
}

TEST_F(Radios, TransponderWindowKnobAndSelector) {
  struct Row {
    // The window takes the low four digits and keeps leading zeros: 0x0042 shows 0042, and the
    // upper half of 0xabcd7700 is ignored.
    uint32_t code;
    const char* shown;
  } rows[] = {{0x1200, "1200"}, {0x0042, "0042"}, {0xabcd7700, "7700"}};
  set_var("emergdc", 1);
  for (const Row& r : rows) {
    set_token(SimTransponderCode.number, r.code);
    step();
    EXPECT_EQ(text("tarqxpnderg", 2), r.shown);
    EXPECT_EQ(text("tarqxpnder", 2), r.shown);
  }
  const auto* window = reinterpret_cast<const StringRecord*>(module("tarqxpnder").elements[2]);
  EXPECT_EQ(window->colour, 0x0080ffu);

  set_var("emergdc", 0);
  step();
  EXPECT_FALSE(shown("tarqxpnderg", 2));
  // Sends the raw events, as one press held for two repeats: three keys and three clicks.
  sim.mouse(module("tarqxpnderg"), 5, MouseClick);  // outer ring right
  sim.mouse(module("tarqxpnderg"), 5, MouseRepeat);
  sim.mouse(module("tarqxpnderg"), 5, MouseRepeat);
  EXPECT_EQ(keys(KeyTransponderKnob1Inc.id), 3) << "one key per press and repeat, unpowered";
  EXPECT_EQ(plays("tarqxpnderg", kClick), 3);

  EXPECT_EQ(value("tarqxpnderg", 5), 3) << "airborne at the first draw: XPDR";
  click("tarqxpnderg", 8);
  EXPECT_EQ(plays("tarqxpnderg", kClick), 3) << "at 3 the selector does not move or click";
  // Five clicks from 3 move the selector only three times, to 0, so the count of plays goes from 3
  // to 6.
  for (int i = 0; i < 5; ++i) click("tarqxpnderg", 9);
  EXPECT_EQ(plays("tarqxpnderg", kClick), 6);
  step();
  EXPECT_EQ(value("tarqxpnderg", 5), 0);

  set_var("emergac", 1);
  click("qa_vran_fdrentry", 2);
  step();
  EXPECT_EQ(text("tarqxpnderg", 2), "8888");
}

TEST_F(Radios, TransponderSelectorStartsAtStandbyOnTheGround) {
  sim.reset();
  start({"tarqxpnderg"});
  set_token(SimOnGround.number, 1);
  // Set before the first step, whose update reads it before the draw fixes the selector's start.
  step();
  EXPECT_EQ(value("tarqxpnderg", 5), 0);
  sim.reset();
  start({"tarqxpnderg"});
  set_token(SimOnGround.number, 1);
  // Draws without an update. The start is chosen at this first draw, so the later step, which does
  // read the ground token, leaves the selector at 3.
  sim.frame_all();  // before any update the token reads 0: airborne
  step();
  EXPECT_EQ(value("tarqxpnderg", 5), 3);
}

TEST_F(Radios, AdfWindowSwitchAndKnobs) {
  struct Row {
    // f holds the three digits before the point and x the thousands and the tenths: 0x0415 with
    // 0x0100 is 1415.0, and 0x0350 with 0x0005 is 0350.5. The top digit of f is ignored, as 0xf350
    // shows.
    uint32_t f, x;
    const char* shown;
  } rows[] = {{0x0350, 0x0005, "0350.5"}, {0x0415, 0x0100, "1415.0"}, {0xf350, 0x0005, "0350.5"}};
  set_var("lbus", 1);
  for (const Row& r : rows) {
    set_token(SimAdfFrequency.number, r.f);
    set_token(SimAdfFrequencyExtension.number, r.x);
    step();
    EXPECT_EQ(text("tarqadfg", 3), r.shown);
  }
  click("tarqadfg", 0);  // switch OFF: the window follows at the next update
  EXPECT_TRUE(shown("tarqadfg", 3));
  step();
  EXPECT_FALSE(shown("tarqadfg", 3));
  click("tarqadfg", 0);
  // The switch is back on here, so it is the missing lbus that hides the window.
  set_var("lbus", 0);
  step();
  EXPECT_FALSE(shown("tarqadfg", 3));
  for (size_t r = 1; r <= 8; ++r) click("tarqadf", r);
  EXPECT_EQ(plays("tarqadf", kClick), 8) << "every knob area clicks, unpowered too";
  EXPECT_EQ(keys(KeyAdfDigit4Inc.id), 1);
  set_var("lbus", 1);
  click("qa_vran_fdrentry", 2);
  step();
  EXPECT_EQ(text("tarqadf", 3), "8888.8");

  EXPECT_TRUE(module("tarqadf2").children.empty());
  // Neither the power nor the lamp test given to the other ADF panels moves this panel's element.
  EXPECT_EQ(value("tarqadf2", 2), 0);
}

}  // namespace
}  // namespace host
