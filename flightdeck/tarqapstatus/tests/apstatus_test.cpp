// The autopilot status panel through the stand-in: its records, the disconnect warnings with
// RESET, the lamp test, the mode windows, the autoland sequence by radio height and its cancels,
// the speed drums, the flap placard, the throttle clamp, and the modes it shares with the flight
// guidance panel.
#include <cmath>
#include <utility>
#include <vector>

#include "module_test.h"

namespace host {
namespace {

// Module names as the host starts them. The recorder entry panel is there for its test button,
// which drives the test variable behind the lamp test.
constexpr const char* kPanel = "tarqapstatus";
constexpr const char* kGuidance = "tarqglarerightg";
constexpr const char* kRecorder = "qa_vran_fdrentry";
constexpr size_t kRecorderTest = 2;

// Elements, in chain order.
// clang-format off
enum Element : size_t {
  // These are positions in kElements, used directly as indexes. A row added to or moved in that
  // table must be added or moved here as well; the count check catches a missing entry but not two
  // swapped ones.
  kBackground, kLocReader, kGsReader, kThrottleLamp, kApLamp, kLampTestPicture, kMachSpd, kAlt,
  kVor, kIls, kLoc, kLnd, kHdgHld, kHdgSel, kVorTrk, kLocTrk, kNavTrk, kTakeOff2, kVertSpd,
  kTakeOff3, kAltHld, kGsTrk, kEprMode, kHundreds, kTens, kUnits, kAutLnd2, kAutLnd3, kAln,
  kFlar, kRetd, kRolOut2, kRolOut3, kGoAroundArmed, kGoRnd2, kGoRnd3, kClmp, kNoFlr, kFlapLim,
  kVnav, kWngLvl, kTurb, kApNumber, kNoAutoland, kTestWindshear,
  kElementCount
};
// clang-format on
// Mouse rectangles.
enum Rect : size_t { kReset, kWindow3Area };
// The flight guidance panel's buttons used here.
constexpr size_t kGuidanceAutoland = 19;
constexpr size_t kGuidanceGoAround = 20;

using Keys = std::vector<std::pair<uint32_t, int32_t>>;
// The keys autoland_sequence() sends below 51 ft, in sending order, which the vector comparison
// also checks. The last is KeyVerticalSpeedSet with 0; on the ground the same key follows once
// more with -1000.
const Keys kFlareKeys = {{0x1022e, 0}, {0x10044, 0}, {0x10116, 0},
                         {0x1010d, 0}, {0x10237, 0}, {0x101f4, 0}};

// Tokens appear as raw numbers; pairing expected_tokens with kTokens gives their names. Often
// used: 103 autopilot engaged, 123 autothrottle armed, 115 airspeed hold, 117 Mach hold, 108
// altitude hold, 848 approach mode, 60 on ground, 614 radio height, 907 flaps and 1 the tick
// count. 46 is SimNav1Flags, the source of the two flag readers.
struct Token {
  int32_t token;
  double value;
};
struct Var {
  const char* name;
  int32_t value;
};

// Same factor as in the panel's logic, which multiplies token 614 by it; dividing here lets the
// tests speak in feet.
constexpr double kFeetPerMetre = 3.28084;

// Fixture for the tests below. Each starts from the default boot, and a test that calls boot()
// again drops the panel state and the tokens set so far.
class StatusPanel : public ModuleTest {
 protected:
  void SetUp() override { boot(); }

  // A fresh flight deck: this panel (and the others named) with the recorder entry panel, the
  // left DC bus on, the autopilot and autothrottle engaged so no warning shows, then one step.
  void boot(const std::vector<Token>& tokens = {}, const std::vector<Var>& vars = {},
            bool with_guidance = false) {
    sim.reset();
    if (with_guidance) {
      start({kPanel, kGuidance, kRecorder});
    } else {
      start({kPanel, kRecorder});
    }
    // Without the bus show() would hide the annunciations whatever their condition, so a test
    // about darkness has to turn it off itself.
    set_var("ldcbus", 1);
    set_token(103, 1);
    set_token(123, 1);
    // Applied after the defaults so that a case can override them, for example {103, 0} to begin
    // with the autopilot off.
    for (const Token& t : tokens) set_token(t.token, t.value);
    for (const Var& v : vars) set_var(v.name, v.value);
    step();
  }

  // Established on an ILS with autoland selected: autopilot, mode 792, approach mode, speed
  // hold, glide-slope track and both NAV flags drawn, landing flaps.
  void on_the_approach(double radio_height_ft) {
    // In token 46 the value 0xc0 sets both the localizer and the glide-slope bit. Flaps at 30 are
    // above the 26 degree limit, which keeps the flap alert out of the picture.
    boot({{792, 1}, {112, 1}, {115, 1}, {111, 1}, {44, 1}, {46, 0xc0}, {907, 30}});
    // Set while the flags in the panel's state are still 0, the variable would be cleared by
    // autoland_conditions().
    set_var("autoland", 1);  // after the first draw has read the flags
    radio_height(radio_height_ft);
    // This second step also captures the glide slope, because the capture needs the flag that the
    // first draw stored.
    step();
  }

  void radio_height(double feet) { set_token(614, feet / kFeetPerMetre); }
  void set(const std::vector<Token>& tokens) {
    for (const Token& t : tokens) set_token(t.token, t.value);
  }

  size_t mark() const { return sim.key_events().size(); }
  // Events of the other started modules are left out, so a key sent by the guidance or recorder
  // panel cannot upset a comparison.
  Keys keys_since(size_t from) const {
    Keys out;
    for (size_t i = from; i < sim.key_events().size(); ++i)
      if (sim.key_events()[i].module == kPanel)
        out.emplace_back(sim.key_events()[i].id, sim.key_events()[i].value);
    return out;
  }
  // Result 1 is that of the second callback, speed_drum_y, which returns the digit. It can be read
  // while the drum is hidden.
  double drum(size_t element) { return sim.element_result(module(kPanel), element, 1); }
  // Runs updates with frames until the tick counter reads `tick`.
  void step_to(double tick) {
    while (sim.token(1) < tick) step();
  }
};

TEST_F(StatusPanel, RecordsBindingsAndNoSound) {
  LoadedModule& m = module(kPanel);
  // Must follow kTokens entry by entry. Token 46 is absent because only the two readers use it, as
  // their source; that is checked separately below.
  const int32_t expected_tokens[] = {103, 123, 792, 106, 108, 112, 848, 109, 120, 104, 111, 41,
                                     44,  74,  105, 614, 117, 115, 118, 116, 60,  1,   907, 61};
  ASSERT_EQ(m.refresh_count, 24);
  // Reads the token records straight out of the loaded module's memory behind its header, so this
  // checks the layout the host sees and not just the source table.
  const auto* vars =
      reinterpret_cast<const gauge::ModuleVar*>(reinterpret_cast<const uint8_t*>(m.header) + 0xc8);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(vars[i].token, expected_tokens[i]) << "record " << i;
  EXPECT_EQ(m.bound, (std::vector<std::string>{"test", "takeoff", "autolndtest", "autoland",
                                               "goaroundp", "goaroundb", "asstemp", "flex",
                                               "altarm", "vnavap", "vnavscale", "ldcbus", "trimode",
                                               "turb", "windshear", "eprlim", "apwarn"}));
  ASSERT_EQ(m.elements.size(), kElementCount);
  for (size_t reader : {kLocReader, kGsReader})
    EXPECT_EQ(reinterpret_cast<const gauge::SourcedElement*>(m.elements[reader])->source.token, 46);
  ASSERT_EQ(m.children.size(), 2u);
  EXPECT_EQ(m.children[kReset]->flags, gauge::MouseClick);
  EXPECT_EQ(m.children[kWindow3Area]->flags, gauge::MouseClick);
  EXPECT_EQ(m.sound_references, 1) << "GaugeSound is loaded at ServiceInitialize";

  click(kPanel, kReset);
  // Marked after the RESET click, so only the key of the window 3 area is compared.
  const size_t from = mark();
  click(kPanel, kWindow3Area);
  EXPECT_EQ(keys_since(from), (Keys{{0x10145, 0}}));
  step(40);
  for (const SoundRecord& s : sim.sound_events())
    EXPECT_NE(s.event.call, SoundCall::Play) << "the panel plays nothing";
}

TEST_F(StatusPanel, FlagReadersPrintLocalizerThenGlideSlope) {
  // 0xc0 is 0x80 for the localizer plus 0x40 for the glide slope. The two readers differ in
  // format, which is why the same 1 prints as 1 and as 1.00.
  set_token(46, 0xc0);
  step();
  EXPECT_EQ(text(kPanel, kLocReader), "1");
  EXPECT_EQ(text(kPanel, kGsReader), "1.00");
  // 0x140 is 256 + 64: the glide-slope bit is set and the localizer bit clear. The extra high bit
  // shows that values above one byte are still tested bit by bit.
  set_token(46, 0x140);  // bit 6 only, above 255
  step();
  EXPECT_EQ(text(kPanel, kLocReader), "0");
  EXPECT_EQ(text(kPanel, kGsReader), "1.00");
  EXPECT_FALSE(shown(kPanel, kLocReader));
  EXPECT_FALSE(lit(kPanel, kLocReader)) << "the readers keep their lit bit as loaded";
}

TEST_F(StatusPanel, DisconnectWarningsBlinkUntilReset) {
  // Both systems off at power-up: both warnings, THROTTLE on 9 ticks of 18, AP on 8 of 16.
  boot({{103, 0}, {123, 0}}, {{"apwarn", 1}});
  // Ticks 2 to 39 take both lamps through at least two full periods. At tick 8 they differ: 8 mod
  // 18 is still lit for THROTTLE, 8 mod 16 is already dark for AP.
  for (double t = 2; t < 40; ++t) {
    step_to(t);
    SCOPED_TRACE(t);
    EXPECT_EQ(shown(kPanel, kThrottleLamp), std::fmod(t, 18) < 9);
    EXPECT_EQ(shown(kPanel, kApLamp), std::fmod(t, 16) < 8);
    EXPECT_TRUE(lit(kPanel, kThrottleLamp));
  }
  // 54 mod 18 is 0 and 54 mod 16 is 6. Clicking while both lamps are visible makes sure that it is
  // RESET that puts them out.
  step_to(54);  // a tick on which both lamps are in their lit phase
  ASSERT_TRUE(shown(kPanel, kThrottleLamp) && shown(kPanel, kApLamp));
  const size_t sounds = sim.sound_events().size();
  click(kPanel, kReset);
  EXPECT_EQ(var("apwarn"), 0);
  EXPECT_EQ(sim.sound_events().size(), sounds) << "RESET makes no sound";
  step(20);
  EXPECT_FALSE(shown(kPanel, kThrottleLamp));
  EXPECT_FALSE(shown(kPanel, kApLamp));

  // Engaging a system re-arms its warning; it shows again when the system drops out.
  set_token(103, 1);
  // One update with the autopilot engaged is needed, since that is where ap_disconnect_ack goes
  // back to 0. Setting 1 and then 0 with no step between would leave the warning acknowledged.
  step();
  set_token(103, 0);
  // 80 mod 16 is 0 and 80 mod 18 is 8, so both lamps are in their lit half. THROTTLE is dark here
  // only because its acknowledgement still stands.
  step_to(80);
  EXPECT_TRUE(shown(kPanel, kApLamp));
  EXPECT_FALSE(shown(kPanel, kThrottleLamp));
}

TEST_F(StatusPanel, ResetAcknowledgesOnlyTheWarningsThatAreOn) {
  // clang-format off
  struct Row {
    // The first pair holds during the click and the second pair afterwards. A system that drops
    // out only later was never acknowledged, so its lamp must show.
    double ap, at;           // engaged or armed at RESET
    double ap_after, at_after;  // then
    bool ap_lamp, throttle_lamp;
    const char* why;
  } rows[] = {
      {0, 1, 0, 0, false, true, "only AP on: THROTTLE, later, is not acknowledged"},
      {1, 0, 0, 0, true, false, "only THROTTLE on"},
      {0, 0, 0, 0, false, false, "both"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    boot({{103, r.ap}, {123, r.at}});
    update();  // the first draw cleared the warnings: raise them
    click(kPanel, kReset);
    set({{103, r.ap_after}, {123, r.at_after}});
    // 144 is 8 x 18 and 9 x 16, so both periods start here and a dark lamp can only mean an
    // acknowledged warning.
    step_to(144);  // both lamps in their lit phase
    EXPECT_EQ(shown(kPanel, kApLamp), r.ap_lamp);
    EXPECT_EQ(shown(kPanel, kThrottleLamp), r.throttle_lamp);
  }
}

TEST_F(StatusPanel, WithoutTheLeftDcBusNothingShowsAndNoWarningIsRaised) {
  boot({{103, 0}, {123, 0}, {115, 1}, {792, 1}}, {{"ldcbus", 0}, {"takeoff", 1}});
  // The click falls just before tick 144, where both lamps would be lit. The lamp test is running
  // as well, so only the missing bus can explain a dark panel.
  step_to(143);
  click(kRecorder, kRecorderTest);
  step();
  // Starts after the background and the two flag readers, which do not go through show().
  for (size_t e = kThrottleLamp; e < kElementCount; ++e) EXPECT_FALSE(shown(kPanel, e)) << e;
  // RESET copies only a raised warning into its acknowledgement. If it acknowledged without that
  // check, the lamps would stay dark after power returns.
  click(kPanel, kReset);  // with no warning raised there is nothing to acknowledge
  set_var("ldcbus", 1);
  // 288 is 16 x 18, again the start of both blink periods.
  step_to(288);
  EXPECT_TRUE(shown(kPanel, kApLamp)) << "with power back the warning shows";
  EXPECT_TRUE(shown(kPanel, kThrottleLamp));
}

TEST_F(StatusPanel, LampTestShowsTheTestPicturesAndBlinksTheLamps) {
  step_to(143);
  click(kRecorder, kRecorderTest);  // test is 1 for the updates at ticks 144 to 146
  std::vector<bool> ap, throttle;
  for (int i = 0; i < 3; ++i) {
    step();
    EXPECT_TRUE(shown(kPanel, kLampTestPicture));
    EXPECT_EQ(value(kPanel, kApNumber), 1) << "AP 2";
    EXPECT_TRUE(shown(kPanel, kNoAutoland));
    EXPECT_EQ(value(kPanel, kTestWindshear), 0);
    ap.push_back(shown(kPanel, kApLamp));
    throttle.push_back(shown(kPanel, kThrottleLamp));
  }
  // No warning is on (autopilot and autothrottle engaged): the lamps show for the test only,
  // in their blink phases.
  EXPECT_EQ(ap, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(throttle, (std::vector<bool>{true, true, true}));
  // 150 leaves 6 for both periods, a lit phase, so the dark lamps here prove that the test has
  // ended and not merely that they are blinking.
  step_to(150);
  for (size_t e : {kLampTestPicture, kNoAutoland, kTestWindshear, kApLamp, kThrottleLamp})
    EXPECT_FALSE(shown(kPanel, e)) << e;
  EXPECT_EQ(value(kPanel, kApNumber), 0) << "AP 1";
  // AP 1 / AP 2 has no condition besides power; the lamp test changes only its picture.
  EXPECT_TRUE(shown(kPanel, kApNumber));

  step_to(152);
  click(kRecorder, kRecorderTest);
  step_to(155);  // 155 mod 18 = 11, mod 16 = 11: both lamps in their dark phase
  EXPECT_TRUE(shown(kPanel, kLampTestPicture));
  EXPECT_FALSE(shown(kPanel, kApLamp));
  EXPECT_FALSE(shown(kPanel, kThrottleLamp));
}

TEST_F(StatusPanel, TestAndWindshearWindowPriority) {
  struct Row {
    int32_t test, autolndtest, windshear;
    bool shown;
    double picture;
    bool no_autoland;
    const char* why;
  } rows[] = {
      {0, 0, 0, false, 0, false, "nothing"},
      {0, 0, 1, true, 2, false, "WIND SHR"},
      {0, 1, 1, true, 1, true, "the autoland test before the windshear test"},
      {1, 1, 1, true, 0, true, "the lamp test first"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("test", r.test);
    set_var("autolndtest", r.autolndtest);
    set_var("windshear", r.windshear);
    step();
    EXPECT_EQ(shown(kPanel, kTestWindshear), r.shown);
    // With nothing on, the callback still returns 2 for the hidden element while the row says 0,
    // so the picture is compared only when it can be seen.
    if (r.shown) {
      EXPECT_EQ(value(kPanel, kTestWindshear), r.picture);
    }
    // NO AUTOLAND follows the lamp test and the autoland test but not the windshear test, hence
    // false in the WIND SHR row.
    EXPECT_EQ(shown(kPanel, kNoAutoland), r.no_autoland);
    EXPECT_EQ(shown(kPanel, kLampTestPicture), r.test == 1);
  }
}

TEST_F(StatusPanel, AutolandSequenceByRadioHeight) {
  // clang-format off
  struct Row {
    // The rows are one descent, not separate cases: autoland_armed, align_mode and the rest carry
    // over, so their order matters.
    double radio_height_ft;
    double on_ground;
    std::vector<size_t> shown;  // of the autoland windows below
    Keys keys;                  // sent by the update
    const char* why;
  } rows[] = {
      {2000, 0, {kLnd}, {}, "selected, not yet armed: LND"},
      {1400, 0, {kAutLnd2, kAutLnd3}, {}, "armed below 1500 ft"},
      {150.5, 0, {kAutLnd2, kAutLnd3, kAln}, {}, "align below 151 ft"},
      {149, 0, {kAutLnd3, kAln}, {}, "window 2 drops AUT LND at 150 ft"},
      {49, 0, {kAln, kFlar, kRetd}, kFlareKeys, "flare and retard below 51 ft"},
      {30, 0, {kAln, kFlar, kRetd}, kFlareKeys, "the six keys again on every update"},
      {0, 1, {kRetd, kRolOut2, kRolOut3},
       [] {
         // On the ground each update first sets flare_mode again and sends the six keys, then the
         // ground branch clears it and adds the touchdown key. That is why the next row expects
         // the same seven.
         Keys k = kFlareKeys;
         k.push_back({0x101f4, -1000});
         return k;
       }(),
       "touchdown: roll-out, and the flare keys then -1000 on every update"},
      {0, 1, {kRetd, kRolOut2, kRolOut3},
       [] {
         Keys k = kFlareKeys;
         k.push_back({0x101f4, -1000});
         return k;
       }(),
       "and again"},
  };
  // clang-format on
  const size_t windows[] = {kLnd, kAutLnd2, kAutLnd3, kAln, kFlar, kRetd, kRolOut2, kRolOut3};
  // Starts above 1500 ft so that autoland is selected but not armed when the first row runs.
  on_the_approach(2500);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    radio_height(r.radio_height_ft);
    set_token(60, r.on_ground);
    // Marked after the inputs are set and before the step, so the keys belong to this one update.
    const size_t from = mark();
    step();
    EXPECT_EQ(keys_since(from), r.keys);
    for (size_t w : windows) {
      const bool expected = std::find(r.shown.begin(), r.shown.end(), w) != r.shown.end();
      EXPECT_EQ(shown(kPanel, w), expected) << "element " << w;
    }
    // The localizer stays tracked for the whole descent. LOC TRK goes dark because its condition
    // also wants autoland unarmed, which is true only in the 2000 ft row.
    EXPECT_EQ(shown(kPanel, kLocTrk), r.radio_height_ft >= 1500) << "gives way once armed";
  }
  // The autopilot off cancels autoland: the sequence, its windows and its keys end at once.
  set_token(103, 0);
  const size_t from = mark();
  step();
  EXPECT_EQ(var("autoland"), 0);
  EXPECT_TRUE(keys_since(from).empty());
  // The copy was taken as 1 in step 1 and the cancel came later in the same update. With
  // autoland_armed already 0, that copy satisfies the condition of LND until the next update.
  for (size_t w : windows)
    EXPECT_EQ(shown(kPanel, w), w == kLnd) << "element " << w << ": only LND, from the copy";
  step();
  EXPECT_FALSE(shown(kPanel, kLnd)) << "one draw later";
}

TEST_F(StatusPanel, AnyLostConditionCancelsAutolandInTheSameUpdate) {
  struct Row {
    std::vector<Token> tokens;
    std::vector<Var> vars;
    // update() alone does not run the element callbacks, and the flags in the panel's state come
    // only from those of the two readers.
    bool redraw_flags;  // a NAV flag change reaches the logic through a draw
    int32_t autoland;
    const char* why;
  } rows[] = {
      {{{46, 0x80}}, {}, true, 0, "glide slope lost"},
      {{{46, 0x40}}, {}, true, 0, "localizer lost"},
      {{{103, 0}}, {}, false, 0, "autopilot off"},
      {{{792, 0}}, {}, false, 0, "mode 792 off"},
      {{}, {{"goaroundp", 1}}, false, 0, "go-around"},
      {{}, {{"goaroundb", 1}}, false, 0, "go-around, second flag"},
      {{{112, 0}}, {}, false, 1, "approach mode lost below 200 ft: it carries on"},
      {{{115, 0}}, {}, false, 1, "speed hold lost below 200 ft: it carries on"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // 40 ft is below 51, so keys are going out, and below 200, so approach mode and speed hold are
    // no longer required.
    on_the_approach(40);  // flaring
    ASSERT_TRUE(shown(kPanel, kFlar));
    set(r.tokens);
    for (const Var& v : r.vars) set_var(v.name, v.value);
    if (r.redraw_flags) sim.frame(module(kPanel));
    const size_t from = mark();
    update();
    EXPECT_EQ(var("autoland"), r.autoland);
    // Reads both ways: a cancelled row must send nothing, and a row that carries on must still
    // send its flare keys.
    EXPECT_EQ(keys_since(from).empty(), r.autoland == 0) << "no flare keys once cancelled";
  }
  // The same two losses at 300 ft, where they do cancel. The last row changes nothing and shows
  // that the height alone is not the cause.
  struct High {
    Token token;
    int32_t autoland;
    const char* why;
  } highs[] = {
      {{112, 0}, 0, "approach mode lost above 200 ft"},
      {{115, 0}, 0, "speed hold lost above 200 ft"},
      {{115, 1}, 1, "both held above 200 ft"},
  };
  for (const High& h : highs) {
    SCOPED_TRACE(h.why);
    on_the_approach(300);
    set({h.token});
    update();
    EXPECT_EQ(var("autoland"), h.autoland);
  }
}

TEST_F(StatusPanel, FlapAlertBlinksLandAndSendsItsKeyBelow300Feet) {
  on_the_approach(1400);
  // 20 degrees is under the 26 that counts as landing flaps, so below 1500 ft the flap alert comes
  // on.
  set_token(907, 20);  // flaps short of landing flaps
  radio_height(250);
  int alerts = 0;
  // Eighteen updates cover one whole blink period of LND. The key has no blinking of its own, so
  // it must be counted in all of them.
  for (int i = 0; i < 18; ++i) {
    const size_t from = mark();
    step();
    for (const auto& k : keys_since(from)) alerts += k.first == 0x100ff;
    EXPECT_EQ(shown(kPanel, kLnd), std::fmod(sim.token(1), 18) < 9);
  }
  EXPECT_EQ(alerts, 18) << "0x100ff on every update below 300 ft";
  // At 350 ft the alert itself is still on, since it begins below 1500 ft; only the key has the
  // 300 ft limit.
  radio_height(350);
  const size_t from = mark();
  step();
  EXPECT_TRUE(keys_since(from).empty());
}

TEST_F(StatusPanel, GoAroundArmingAndItsPicture) {
  // Arming has two ways in. Without speed hold at 1400 ft autoland is cancelled, but the tracked
  // localizer and glide slope keep the go-around armed, so the second row still shows, now with
  // the F/D picture.
  struct Row {
    double speed_hold;
    double flaps;
    bool armed;
    double picture;
    const char* why;
  } rows[] = {
      {1, 30, true, 0, "AUT G/A"},
      {0, 30, true, 1, "F/D G/A without speed hold"},
      {1, 20, false, 0, "not with the flap alert"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    on_the_approach(1400);
    set({{115, r.speed_hold}, {907, r.flaps}});
    step();
    EXPECT_EQ(shown(kPanel, kGoAroundArmed), r.armed);
    if (r.armed) {
      EXPECT_EQ(value(kPanel, kGoAroundArmed), r.picture);
    }
  }
  on_the_approach(1400);
  set_var("goaroundp", 1);
  step();
  EXPECT_FALSE(shown(kPanel, kGoAroundArmed)) << "a go-around disarms it";
  EXPECT_TRUE(shown(kPanel, kGoRnd3));
}

TEST_F(StatusPanel, ModeWindowsOfTheTrackModes) {
  struct Row {
    std::vector<Token> tokens;
    std::vector<Var> vars;
    std::vector<size_t> shown;
    const char* why;
  } rows[] = {
      {{{105, 1}}, {}, {kVorTrk}, "VOR tracking"},
      {{{105, 1}, {104, 1}}, {}, {kVor, kHdgHld}, "VOR armed under heading hold"},
      {{{105, 1}, {848, 1}}, {}, {kNavTrk}, "NAV tracking in approach mode"},
      {{{105, 1}, {46, 0x80}}, {}, {kVorTrk, kLocTrk}, "localizer tracking"},
      {{{105, 1}, {104, 1}, {46, 0x80}}, {}, {kVor, kLoc, kHdgHld}, "localizer armed"},
      {{{112, 1}, {46, 0xc0}}, {}, {kIls, kLocTrk}, "ILS before the glide slope is tracked"},
      {{{106, 1}}, {{"takeoff", 1}}, {kHdgSel}, "heading select ends take-off"},
      {{{104, 1}}, {{"turb", 1}}, {kWngLvl, kTurb}, "turbulence replaces HDG HLD"},
      {{{104, 1}}, {{"goaroundb", 1}}, {kGoRnd2}, "no heading hold in a go-around"},
      {{{792, 1}}, {{"takeoff", 1}}, {kTakeOff2, kTakeOff3}, "take-off"},
      {{{792, 1}, {105, 1}}, {{"takeoff", 1}}, {kVorTrk}, "VOR tracking ends take-off"},
      {{}, {{"vnavap", 1}, {"vnavscale", 1}}, {kVnav}, "VNAV"},
  };
  // The full list is checked for each row, so a window that lights when it should not fails the
  // test just like one that stays dark.
  const size_t mode_windows[] = {kAlt,    kVor,    kIls,      kLoc,     kHdgHld,   kHdgSel, kVorTrk,
                                 kLocTrk, kNavTrk, kTakeOff2, kVertSpd, kTakeOff3, kAltHld, kGsTrk,
                                 kGoRnd2, kGoRnd3, kVnav,     kWngLvl,  kTurb};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    boot(r.tokens, r.vars);
    // One step is not enough: localizer tracking needs a flag stored by an earlier draw, and a
    // take-off cleared in step 27 is still 1 in the copy until the following update.
    step(2);  // the flags drawn, then the copies of the variables the update wrote
    for (size_t w : mode_windows) {
      const bool expected = std::find(r.shown.begin(), r.shown.end(), w) != r.shown.end();
      EXPECT_EQ(shown(kPanel, w), expected) << "element " << w;
    }
  }
}

TEST_F(StatusPanel, AltitudeCaptureWithinNinetyFiveFeet) {
  struct Row {
    // The target is 10000 and the window is strict: 9906 + 95 = 10001 exceeds it, 9905 + 95 =
    // 10000 does not. From above, 10094 - 95 = 9999 is below it and 10095 - 95 = 10000 is not.
    double altitude;
    bool alt_hld, vert_spd;
    const char* why;
  } rows[] = {
      {9906, true, false, "captured: ALT HLD"},
      {9905, false, true, "altitude + 95 must exceed the target: VERT SPD"},
      {10094, true, false, "captured from above"},
      {10095, false, true, "not from 95 ft above"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // The vertical speed of 500 matters: with token 120 at 0, ALT HLD would also show without a
    // capture and the rows could not tell the two apart.
    boot({{109, 10000}, {108, 1}, {120, 500}, {74, r.altitude}});
    step();
    EXPECT_EQ(shown(kPanel, kAltHld), r.alt_hld);
    EXPECT_EQ(shown(kPanel, kVertSpd), r.vert_spd);
  }
}

TEST_F(StatusPanel, VerticalSpeedModeSeesTheGlideSlopeTrackOneUpdateLate) {
  // The altitude target of 30000 is kept far away so that no altitude capture can switch VERT SPD
  // off in place of the glide slope.
  boot({{108, 1}, {120, 500}, {109, 30000}, {112, 1}, {46, 0x40}, {614, 2000 / kFeetPerMetre}});
  set({{111, 1}, {44, 1}, {41, -19.5}});
  step();
  EXPECT_TRUE(shown(kPanel, kGsTrk)) << "captured within -20..20";
  EXPECT_TRUE(shown(kPanel, kVertSpd)) << "the previous update had no glide-slope track";
  step();
  EXPECT_FALSE(shown(kPanel, kVertSpd));
  // 40 is outside the capture window of 20, but nothing in vertical_modes() drops a capture for
  // deviation; only mode 112 at 0 does.
  set_token(41, 40);
  step();
  EXPECT_TRUE(shown(kPanel, kGsTrk)) << "the capture is latched while approach mode lasts";
  set_token(112, 0);
  step();
  EXPECT_FALSE(shown(kPanel, kGsTrk));
}

TEST_F(StatusPanel, SpeedWindowDrums) {
  struct Row {
    // mach_hold is token 117 and speed_hold token 115. Mach 0.78 becomes the readout 780, whose
    // digits are 7, 8 and 0.
    double mach_hold, speed_hold, mach, airspeed;
    int32_t flex, asstemp;
    bool mach_spd;
    double picture;
    bool hundreds_shown, low_shown;
    double hundreds, tens, units;
    const char* why;
  } rows[] = {
      {1, 0, 0.78, 250, 0, 0, true, 0, true, true, 7, 8, 0, "MACH: .780"},
      {0, 1, 0.78, 250, 0, 0, true, 1, true, true, 2, 5, 0, "SPD 250"},
      {0, 1, 0.78, 99, 0, 0, true, 1, true, true, 0, 9, 9, "SPD 99"},
      {0, 0, 0.78, 250, 1, 45, false, 0, false, true, 2, 4, 5, "flex 45 without speed hold"},
      {0, 1, 0.78, 250, 1, 45, true, 1, true, true, 2, 4, 5, "flex 45: hundreds from the speed"},
      {0, 1, 0.78, 1234, 0, 0, true, 1, true, true, 12, 3, 4, "hundreds not reduced mod 10"},
      {0, 0, 0.78, 250, 0, 0, false, 0, false, false, 2, 5, 0, "no speed hold: dark"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    boot({{117, r.mach_hold}, {115, r.speed_hold}, {118, r.mach}, {116, r.airspeed}},
         {{"flex", r.flex}, {"asstemp", r.asstemp}});
    step();
    EXPECT_EQ(shown(kPanel, kMachSpd), r.mach_spd);
    if (r.mach_spd) {
      EXPECT_EQ(value(kPanel, kMachSpd), r.picture);
    }
    EXPECT_EQ(shown(kPanel, kHundreds), r.hundreds_shown);
    EXPECT_EQ(shown(kPanel, kTens), r.low_shown);
    EXPECT_EQ(shown(kPanel, kUnits), r.low_shown);
    // The digits are compared for dark drums as well, because the callbacks work them out whether
    // or not they show; the last row expects 2, 5, 0 unseen.
    EXPECT_DOUBLE_EQ(drum(kHundreds), r.hundreds);
    EXPECT_DOUBLE_EQ(drum(kTens), r.tens);
    EXPECT_DOUBLE_EQ(drum(kUnits), r.units);
  }
}

TEST_F(StatusPanel, FlapPlacardBands) {
  struct Row {
    // A boundary belongs to the lower band: flaps 20 still need 241 kt, so 221 is fine there but
    // too fast at 21. A speed of 200.9 is cut to 200 and stays under the 201 limit.
    double speed, flaps, speed_hold;
    bool shown;
    double picture;  // 0 FLAP LIM, 1 SLAT LIM
    const char* why;
  } rows[] = {
      {245, 15, 1, true, 0, "245 kt with flaps 15: FLAP LIM"},
      {290, 3, 1, true, 1, "290 kt with flaps 3: SLAT LIM"},
      {290, 3, 0, false, 0, "no window without speed hold"},
      {281, 13, 1, true, 0, "flaps 13 belong to the 281-kt band"},
      {280, 13, 1, false, 0, "below 281 kt at flaps 13"},
      {300, 0, 1, false, 0, "flaps up"},
      {241, 14, 1, true, 0, "241 kt above 13"},
      {240, 14, 1, false, 0, "240 kt above 13"},
      {221, 20, 1, false, 0, "flaps 20 are still in the 241-kt band"},
      {221, 21, 1, true, 0, "221 kt above 20"},
      {206, 26, 1, true, 0, "206 kt above 25"},
      {205, 26, 1, false, 0, "205 kt above 25"},
      {201, 32, 1, true, 0, "201 kt above 31"},
      {200.9, 32, 1, false, 0, "the speed is truncated"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set({{116, r.speed}, {907, r.flaps}, {115, r.speed_hold}});
    step();
    EXPECT_EQ(shown(kPanel, kFlapLim), r.shown);
    if (r.shown) {
      EXPECT_EQ(value(kPanel, kFlapLim), r.picture);
    }
  }
}

TEST_F(StatusPanel, EprModeWindowAndThrottleClamp) {
  struct Row {
    // The picture is trimode - 1, so mode 3 expects 2 and mode 6 expects 5.
    int32_t eprlim, trimode;
    bool shown;
    double picture;
    const char* why;
  } rows[] = {
      {1, 1, true, 0, "EPR T/O"},
      {1, 3, true, 2, "EPR G/A"},
      {1, 6, true, 5, "EPR CR"},
      {1, 0, false, 0, "no mode after a go-around set eprlim: dark"},
      {1, 7, false, 0, "no such mode"},
      {0, 5, false, 0, "no EPR hold"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("eprlim", r.eprlim);
    set_var("trimode", r.trimode);
    step();
    EXPECT_EQ(shown(kPanel, kEprMode), r.shown);
    if (r.shown) {
      EXPECT_EQ(value(kPanel, kEprMode), r.picture);
    }
  }

  struct Clamp {
    // These rows also build on each other, since the clamp is latched. Only modes 1 and 2 set it
    // and only 0 or more than 2 releases it, so -1 does neither and the clamp of the row before
    // remains.
    int32_t trimode;
    double airspeed;
    bool clamp;
    const char* why;
  } clamps[] = {
      {1, 60, false, "not yet above 60 kt"},
      {1, 61, true, "take-off roll above 60 kt"},
      {-1, 61, true, "an outside mode keeps the clamp"},
      {3, 61, false, "G/A releases it"},
      {2, 80, true, "flex"},
      {0, 80, false, "no mode"},
  };
  set_var("eprlim", 1);
  // The clamp engages only on the ground with eprlim at 1, and the speed must be more than 60, so
  // exactly 60 leaves it off.
  set_token(60, 1);
  for (const Clamp& c : clamps) {
    SCOPED_TRACE(c.why);
    set_var("trimode", c.trimode);
    set_token(61, c.airspeed);
    step();
    EXPECT_EQ(shown(kPanel, kClmp), c.clamp);
  }
}

TEST_F(StatusPanel, ClearsTheGuidanceFlagsWhenTheirConditionsEnd) {
  struct Row {
    std::vector<Token> tokens;
    const char* name;
    // The values of the variable itself before and after the one step that boot() makes; no second
    // update is needed for these writes.
    int32_t before, after;
    const char* why;
  } rows[] = {
      {{{614, 1001 / kFeetPerMetre}}, "takeoff", 1, 0, "take-off ends above 1000 ft"},
      {{{614, 999 / kFeetPerMetre}}, "takeoff", 1, 1, "below 1000 ft it lasts"},
      {{{112, 1}}, "takeoff", 1, 0, "approach mode ends take-off"},
      {{{105, 1}}, "goaroundb", 1, 0, "tracking ends the go-around (second flag)"},
      {{{106, 1}}, "goaroundb", 1, 0, "heading select too"},
      {{{106, 1}}, "takeoff", 1, 0, "heading select ends take-off"},
      {{{108, 1}}, "goaroundp", 1, 0, "altitude hold ends the go-around"},
      {{{108, 1}}, "goaroundb", 1, 1, "but not the second flag"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    boot(r.tokens, {{r.name, r.before}});
    EXPECT_EQ(var(r.name), r.after);
  }
  // A window driven by a copy follows one draw later.
  boot({{792, 1}}, {{"takeoff", 1}});
  radio_height(1200);
  // Step 13 copies takeoff before step 14 clears it above 1000 ft, so variable and window disagree
  // for this one draw.
  step();
  EXPECT_EQ(var("takeoff"), 0);
  EXPECT_TRUE(shown(kPanel, kTakeOff2)) << "the copy of step 13 still read 1";
  step();
  EXPECT_FALSE(shown(kPanel, kTakeOff2));
}

// ---- With the flight guidance panel --------------------------------------------------------

TEST_F(StatusPanel, TakeOffByTheGoAroundButtonEndsAboveOneThousandFeet) {
  boot({{60, 1}, {792, 1}}, {}, true);
  click(kGuidance, kGuidanceGoAround);
  step();
  EXPECT_TRUE(shown(kPanel, kTakeOff2));
  EXPECT_TRUE(shown(kPanel, kTakeOff3));
  set_token(60, 0);
  radio_height(1100);
  // The first of the two steps clears takeoff, the second takes the new copy that darkens the
  // window.
  step(2);
  EXPECT_EQ(var("takeoff"), 0);
  EXPECT_FALSE(shown(kPanel, kTakeOff2));
  EXPECT_EQ(var("toload"), 1) << "the companion flag is the guidance panel's";
}

TEST_F(StatusPanel, AutolandButtonArmsTheSequenceUntilTheAutopilotDisengages) {
  boot({{792, 1}, {112, 1}, {115, 1}, {46, 0xc0}, {907, 30}}, {}, true);
  radio_height(1400);
  step();
  // Clicked only after a step has drawn both flags; with them still 0 the next update would cancel
  // autoland again.
  click(kGuidance, kGuidanceAutoland);
  EXPECT_EQ(var("autoland"), 1);
  step();
  EXPECT_TRUE(shown(kPanel, kAutLnd2));
  radio_height(40);
  const size_t from = mark();
  step();
  EXPECT_EQ(keys_since(from), kFlareKeys);
  set_token(103, 0);
  step();
  EXPECT_EQ(var("autoland"), 0);
  // Marked after the cancelling update, to show that later updates stay silent too and nothing
  // sets the sequence going again.
  const size_t after = mark();
  step(3);
  EXPECT_TRUE(keys_since(after).empty()) << "the flare keys stop";
}

TEST_F(StatusPanel, AutolandPreFlightTestShowsNoAutolandForItsMinute) {
  boot({{60, 1}, {792, 1}}, {{"irs", 1}}, true);
  step_to(100);
  click(kGuidance, kGuidanceAutoland);
  // The click at tick 100 keeps the test on for about 1080 ticks. Checking at 1179 and 1181 leaves
  // a tick on either side of the end at 1180.
  step_to(1179);
  EXPECT_TRUE(shown(kPanel, kNoAutoland));
  EXPECT_EQ(value(kPanel, kTestWindshear), 1) << "AUTO LND PRE FLT TEST";
  step_to(1181);
  EXPECT_FALSE(shown(kPanel, kNoAutoland));
  EXPECT_FALSE(shown(kPanel, kTestWindshear));
}

TEST_F(StatusPanel, GoAroundInFlightShowsGoRoundAndTheEprGaMode) {
  boot({}, {}, true);
  click(kGuidance, kGuidanceGoAround);
  // No thrust rating computer is started in this test, so its answer is written by hand; eprlim,
  // in contrast, comes from the button click.
  set_var("trimode", 3);  // the thrust rating computer's answer to goaroundp
  step();
  EXPECT_EQ(var("eprlim"), 1);
  EXPECT_TRUE(shown(kPanel, kGoRnd2));
  EXPECT_TRUE(shown(kPanel, kGoRnd3));
  EXPECT_TRUE(shown(kPanel, kEprMode));
  EXPECT_EQ(value(kPanel, kEprMode), 2) << "EPR G/A";
}

}  // namespace
}  // namespace host
