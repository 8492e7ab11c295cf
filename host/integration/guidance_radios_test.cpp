// Guidance, inertial reference and radios across panels: irs from the inertial reference panel
// gating the flight guidance panel's autoland test on the ground, and the radio, transponder,
// ADF and glareshield windows on the electrical panel's buses from cold and dark.
#include "flight_deck.h"

namespace host::integration {
namespace {

class GuidanceAndRadios : public FlightDeck {};

// On the ground the autoland button starts the 1080-tick autoland test only with irs 1, as the
// inertial reference panel published it at its last update: system 1 aligned at NAV with the
// present position loaded. The status panel shows NO AUTOLAND and AUTO LND PRE FLT TEST.
TEST_F(GuidanceAndRadios, InertialReferenceGatesTheAutolandTestOnTheGround) {
  struct Row {
    bool load;
    bool update_after_load;
    std::vector<size_t> knob_clicks;
    int32_t irs;
    bool test_starts;
    const char* why;
  } rows[] = {
      {false, true, {}, 0, false, "aligned at NAV, no present position"},
      {true, true, {}, 1, true, "present position loaded"},
      {true, false, {}, 0, false, "loaded, but the inertial panel has not updated since"},
      {true, true, {kKnob1Down}, 0, false, "knob 1 back to ALN"},
      {true, true, {kKnob1Up}, 0, false, "knob 1 to ATT"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kIrs, kGuidance, kStatus});
    token(SimBusVolts, 28);
    token(SimOnGround, 1);
    token(SimAutopilotEngaged, 1);
    token(SimAutothrottleArmed, 1);
    set_var("ldcbus", 1);
    step();  // the inertial panel's first draw with bus voltage: both aligned at NAV
    if (r.load) click(kIrs, kPositionLoad);
    if (r.update_after_load) step();
    for (size_t c : r.knob_clicks) click(kIrs, c);
    if (!r.knob_clicks.empty()) step();
    EXPECT_EQ(var("irs"), r.irs);
    const int clicks = plays(kGuidance, "sound\\wovran\\click.wav");
    click(kGuidance, kGuidanceAutoland);
    EXPECT_EQ(plays(kGuidance, "sound\\wovran\\click.wav"), clicks + 1) << "a click in any case";
    EXPECT_EQ(var("autolndtest"), r.test_starts ? 1 : 0);
    step();
    EXPECT_EQ(shown(kStatus, kNoAutoland), r.test_starts);
    EXPECT_EQ(shown(kStatus, kTestWindshearWindow), r.test_starts);
    if (r.test_starts) {
      EXPECT_EQ(value(kStatus, kTestWindshearWindow), 1) << "AUTO LND PRE FLT TEST";
    }
  }
}

// Cold and dark every window is hidden, while the knobs still send their keys. Battery and EMER
// PWR power the emergency buses: COMM 1 (both builds), the transponders and the NAV 1 and course
// windows show. COMM 2 (right AC bus), the ADF (left AC bus) and the flight guidance windows (left
// DC bus) stay dark until the APU generator feeds the buses, and show from the frame after that
// update.
TEST_F(GuidanceAndRadios, WindowsFollowTheElectricalPanelsBusesFromColdAndDark) {
  enum Stage { kEmergencyPower, kApuGenerator };
  struct Window {
    const char* module;
    size_t element;
    Stage from;
    const char* why;
  } windows[] = {
      {"tarqcomm1g", 4, kEmergencyPower, "COMM 1 left window"},
      {"tarqcomm1g", 5, kEmergencyPower, "COMM 1 right window"},
      {"tarqcomm1g", 6, kEmergencyPower, "COMM 1 active lamp"},
      {"tarqcomm1", 4, kEmergencyPower, "COMM 1, second build"},
      {"tarqcomm1", 5, kEmergencyPower, "COMM 1, second build"},
      {"tarqxpnderg", 2, kEmergencyPower, "transponder code"},
      {"tarqxpnder", 2, kEmergencyPower, "transponder code, second build"},
      {kGlareLeft, 2, kEmergencyPower, "NAV 1 frequency"},
      {kGlareLeft, 3, kEmergencyPower, "course"},
      {kVsi, 1, kEmergencyPower, "VSI scale"},
      {"tarqcomm2", 5, kApuGenerator, "COMM 2 left window"},
      {"tarqcomm2", 6, kApuGenerator, "COMM 2 right window"},
      {"tarqcomm2", 7, kApuGenerator, "COMM 2 active lamp"},
      {"tarqcomm2g", 5, kApuGenerator, "COMM 2, second build"},
      {"tarqadfg", 3, kApuGenerator, "ADF frequency"},
      {"tarqadf", 3, kApuGenerator, "ADF frequency, second build"},
      {kGuidance, kGuidanceHeadingWindow, kApuGenerator, "flight guidance heading window"},
  };
  // Updated in load order, the electrical panel first.
  start({kElectric, "tarqcomm1g", "tarqcomm1", "tarqcomm2", "tarqcomm2g", "tarqxpnderg",
         "tarqxpnder", "tarqadfg", "tarqadf", kGlareLeft, kGuidance, kVsi});
  token(SimOnGround, 1);
  token(SimCom1ActiveFrequency, 0x1800);
  token(SimCom2ActiveFrequency, 0x1975);
  token(SimTransponderCode, 0x1200);
  token(SimAdfFrequency, 0x0350);
  step(2);
  auto expect_windows = [&](int stage, const char* when) {
    for (const Window& w : windows)
      EXPECT_EQ(shown(w.module, w.element), static_cast<int>(w.from) <= stage)
          << when << ": " << w.why;
  };
  expect_windows(-1, "cold and dark");

  struct Knob {
    const char* module;
    size_t rect;
    KeyEventId key;
  } knobs[] = {
      {"tarqcomm1g", 5, KeyCom1InnerInc},         {"tarqcomm2", 5, KeyCom2InnerInc},
      {"tarqxpnderg", 2, KeyTransponderKnob3Inc}, {"tarqadfg", 1, KeyAdfDigit1Inc},
      {kGlareLeft, 0, KeyNav1InnerInc},           {kGuidance, kGuidanceHeadingUp, KeyHeadingBugInc},
  };
  for (const Knob& k : knobs) {
    const int before = keys(k.key);
    click(k.module, k.rect);
    EXPECT_EQ(keys(k.key), before + 1) << k.module << ": the knob works unpowered";
  }

  click(kElectric, kBatteryLower);
  EXPECT_EQ(token(SimBatteryMaster), 1) << "the battery toggle key";
  token(SimBusVolts, 28);
  token(SimBatteryVoltage, 24);
  step(2);
  expect_windows(-1, "battery alone");

  click(kElectric, kEmerPwr);
  step();
  EXPECT_EQ(var("emergac"), 1);
  EXPECT_EQ(var("emergdc"), 1);
  expect_windows(kEmergencyPower, "EMER PWR");

  start_apu();
  for (int i = 1; i < kApuStartUpdates; ++i) {
    step();
    for (const Window& w : windows) {
      if (w.from == kApuGenerator) {
        ASSERT_FALSE(shown(w.module, w.element)) << w.why;
      }
    }
  }
  step();
  expect_windows(kApuGenerator, "the APU generator on the buses");
  EXPECT_EQ(text("tarqcomm2", 5), "119.75");
  EXPECT_EQ(text("tarqadfg", 3), "1350.0") << "the thousands digit the unpowered knob sent";
}

}  // namespace
}  // namespace host::integration
