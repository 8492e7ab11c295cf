// The flight guidance panel through the stand-in: its records, the first draw, the windows and
// their lamp test, every button's keys and click, the timers on the tick and second clocks, the
// NAV flag readers, the approach sync and the EPR-limit hold.
#include <utility>
#include <vector>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqglarerightg";
constexpr const char* kRecorder = "qa_vran_fdrentry";
constexpr const char* kClick = "sound\\wovran\\click.wav";

// Elements, in chain order.
// clang-format off
enum Element : size_t {
  // The enumerators index m.elements, so their order must match kElements in the panel table. A
  // row inserted there moves the later ones up by one, and kElementCount must still come to its 18
  // rows.
  kBackground, kLighting, kMachWindow, kIasWindow, kHeadingWindow, kClimbWindow, kAltitude5,
  kMode792Lamp, kAutothrottleLamp, kAutopilotLamp, kTurbulenceLamp, kHeadingKnob, kSpeedKnob,
  kGlideSlopeReader, kLocalizerReader, kDescentWindow, kZeroWindow, kAltitude4,
  kElementCount
};
// clang-format on
// Mouse rectangles, in list order.
// clang-format off
enum Rect : size_t {
  // These index m.children in the order of kMouse, 28 rectangles. kMach and kIas here are the two
  // mode buttons' rectangles (0 and 11), not the speed-window mode values of the same names in the
  // panel's header.
  kMach, kSpeedDown, kSpeedUp, kVsUpper, kVsLower, kHeadingDown, kHeadingUp, kHeadingPush,
  kAltPlus100, kAltMinus100, kAltitudePush, kIas, kEprLim, kApproachOff, kApproach, kButton10162,
  kMode792, kAutothrottle, kAutopilot, kAutoland, kGoAround, kApproachOn, kAltitudeHold, kVnav,
  kTurbulence, kSpeedPush, kAltPlus1000, kAltMinus1000,
  kRectCount
};
// clang-format on
constexpr size_t kRecorderTest = 2;  // the recorder entry panel's TEST button

using Keys = std::vector<std::pair<uint32_t, int32_t>>;

// A simulator token number with the value to give it, e.g. {109, 7000} for an autopilot altitude
// of 7000.
struct Token {
  int32_t token;
  double value;
};
// A named variable with a value, used both to set variables before an action and to state what
// they must hold after it.
struct Var {
  const char* name;
  int32_t value;
};

// Shared fixture. A test takes mark(), acts, then compares keys_since(mark) with the expected
// list, so keys sent during boot or preparation stay out of the comparison.
class GuidancePanel : public ModuleTest {
 protected:
  // A test gets a powered panel without asking. One that needs other starting values calls boot()
  // again, which begins with its own reset.
  void SetUp() override { boot(); }

  // A fresh flight deck with the panel and the recorder entry panel, the left DC bus on, the
  // given tokens and variables set, then one update and the first draw.
  void boot(const std::vector<Token>& tokens = {}, const std::vector<Var>& vars = {}) {
    sim.reset();
    start({kPanel, kRecorder});
    // Set ahead of the caller's variables, so a row that passes {"ldcbus", 0} overrides it and
    // boots unpowered.
    set_var("ldcbus", 1);
    for (const Token& t : tokens) set_token(t.token, t.value);
    for (const Var& v : vars) set_var(v.name, v.value);
    // The update comes before the draw because power_up runs on the first draw and reads the
    // refreshed altitude token. It also replaces the whole State, so ldcbus_copy,
    // hundred_foot_altitude_ft and the published altwindow need one more update before they are
    // current.
    step();
  }

  // A position in the shared key log, which also holds the keys of other modules. It is a starting
  // index for keys_since, not a count of this panel's keys.
  size_t mark() const { return sim.key_events().size(); }
  // Returns the panel's own (id, value) pairs from the given position, in the order sent.
  // Filtering by module keeps the recorder's keys out, and since order is kept, comparing two
  // lists also checks the sequence.
  Keys keys_since(size_t from) const {
    Keys out;
    for (size_t i = from; i < sim.key_events().size(); ++i)
      if (sim.key_events()[i].module == kPanel)
        out.emplace_back(sim.key_events()[i].id, sim.key_events()[i].value);
    return out;
  }
  // A running total, so tests take it before an action and compare the difference.
  int clicks() { return plays(kPanel, kClick); }
  // Runs updates until the tick counter reads `tick`: the last update saw exactly that tick.
  void update_to(double tick) {
    while (sim.token(1) < tick) update();
  }
};

TEST_F(GuidancePanel, RecordsBindingsAndMouseListInThePanelsOrder) {
  LoadedModule& m = module(kPanel);
  // Numbers of the tokens in kTokens, in refresh order. Tokens 103 and 46 are absent because the
  // panel reads them just as element sources, the autopilot lamp and the two NAV flag readers.
  const int32_t expected_tokens[] = {753, 116, 118, 109, 108, 106, 60,  792, 123,
                                     848, 1,   112, 115, 74,  107, 120, 104, 5};
  ASSERT_EQ(m.refresh_count, 18);
  // The refresh records are read straight from the loaded header, 0xc8 bytes in, so this check
  // depends on the module's memory layout and not on the C++ table.
  const auto* vars =
      reinterpret_cast<const gauge::ModuleVar*>(reinterpret_cast<const uint8_t*>(m.header) + 0xc8);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(vars[i].token, expected_tokens[i]) << "record " << i;

  const std::vector<std::string> bound = {
      "takeoff",   "ldcbus",    "toload",       "autolndtest", "autoland",  "machselb",
      "goaroundb", "goaroundp", "centerlights", "altarm",      "vnavseton", "vnavap",
      "altwindow", "test",      "gapload",      "gabload",     "turb",      "irs",
      "tcpepr",    "eprlim",    "trimode",      "eprnew"};
  // Comparing the vectors whole checks the names, their order and their number, 22, in one step.
  EXPECT_EQ(m.bound, bound);

  // ASSERT rather than EXPECT, because the loop below subscripts m.elements with enum values that
  // hold only for this count.
  ASSERT_EQ(m.elements.size(), kElementCount);
  struct Source {
    size_t element;
    // Both readers share token 46 and pick different bits of it. The zero readout has token 0,
    // meaning no source, which is why its own value prints as 0000.
    int32_t token;
  } sources[] = {{kMode792Lamp, 792},     {kAutothrottleLamp, 123}, {kAutopilotLamp, 103},
                 {kGlideSlopeReader, 46}, {kLocalizerReader, 46},   {kZeroWindow, 0}};
  for (const Source& s : sources)
    EXPECT_EQ(reinterpret_cast<const gauge::SourcedElement*>(m.elements[s.element])->source.token,
              s.token)
        << "element " << s.element;

  ASSERT_EQ(m.children.size(), kRectCount);
  // The rectangles that act again while held. kSpeedPush belongs here even though it toggles a
  // mode, so holding it flips the window back and forth.
  const size_t repeating[] = {kSpeedDown,   kSpeedUp,     kVsUpper,     kVsLower,
                              kHeadingDown, kHeadingUp,   kAltPlus100,  kAltMinus100,
                              kSpeedPush,   kAltPlus1000, kAltMinus1000};
  for (size_t r = 0; r < kRectCount; ++r) {
    const bool repeats =
        std::find(std::begin(repeating), std::end(repeating), r) != std::end(repeating);
    // Compared for equality, so a rectangle that carried both flags would fail as well.
    EXPECT_EQ(m.children[r]->flags, repeats ? gauge::MouseRepeat : gauge::MouseClick) << r;
  }
}

// Pins down what power_up does and when: it runs on the first draw, copies the truncated autopilot
// altitude into the window and sends the 250 knot target once. With no update before that draw the
// token still reads 0, and the window stays at 0 afterwards.
TEST_F(GuidancePanel, FirstDrawSetsTheAltitudeWindowAndTheAirspeedOnce) {
  struct Row {
    bool update_first;
    double ldcbus;
    int32_t altwindow;
    const char* why;
  } rows[] = {
      {true, 1, 12345, "after an update: the autopilot altitude, truncated"},
      {false, 1, 0, "before any update the altitude token reads 0"},
      {true, 0, 12345, "unpowered: the same, and the airspeed key still goes out"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kPanel});
    set_var("ldcbus", static_cast<int32_t>(r.ldcbus));
    // The fraction tells truncation from rounding: 12345.9 must give 12345, where rounding would
    // give 12346.
    set_token(109, 12345.9);
    if (r.update_first) update();
    // Four draws, so a power_up that ran on more than the first would show as extra airspeed keys
    // below.
    for (int i = 0; i < 4; ++i) sim.frame(module(kPanel));
    // power_up sets just the panel's State; altwindow is published by update(), so it can be read
    // only after this call.
    update();
    EXPECT_EQ(var("altwindow"), r.altwindow);
    EXPECT_EQ(keys_since(0), (Keys{{0x101f5, 250}})) << "one KeyAirspeedSet, at the first draw";
    EXPECT_EQ(sim.token(116), 250);
  }
}

// Each row sets the simulator, boots, optionally selects Mach mode or the lamp test, and compares
// eight windows at once. Several windows share a position on the panel, so the rows also show
// which of them appear together.
TEST_F(GuidancePanel, WindowsFormatsShowConditionsAndLampTest) {
  // A null pointer marks a hidden window. The checks below compare pointers against it, so an
  // expected text can be any string, even an empty one.
  constexpr const char* kHidden = nullptr;
  // Windows checked: Mach, IAS, heading, climb, five digits, descent, zero, four digits.
  const size_t windows[] = {kMachWindow, kIasWindow,     kHeadingWindow, kClimbWindow,
                            kAltitude5,  kDescentWindow, kZeroWindow,    kAltitude4};
  // clang-format off
  struct Row {
    bool mach_mode;
    double heading, vs;
    // Given to the autopilot altitude token, from which power_up fills the panel's own window.
    int32_t altitude_window;
    bool lamp_test;
    int32_t ldcbus;
    // Widths include the sign: -700 through %05.0f gives -0700. The four-digit readout pads with a
    // space, so 500 gives "= 500", and Mach 0.78 is printed as .780 from 1000 times the token.
    const char* shows[8];
    const char* why;
  } rows[] = {
      {false, 5, 1500, 9900, false, 1,
       {kHidden, "250", "005", "+1500", kHidden, kHidden, kHidden, "=9900"},
       "IAS mode, climb, four-digit altitude"},
      {true, 0, -700, 10000, false, 1,
       {".780", kHidden, "360", kHidden, "10000", "-0700", kHidden, kHidden},
       "Mach mode; heading 0 shows 360; descent; five digits above 9999"},
      {false, 90, 0, 500, false, 1,
       {kHidden, "250", "090", kHidden, kHidden, kHidden, "0000", "= 500"},
       "zero vertical speed"},
      {false, 90, 0, 9950, false, 1,
       {kHidden, "250", "090", kHidden, "09950", kHidden, "0000", "=9950"},
       "9901..9999 shows both altitude readouts"},
      {false, 0, -700, 500, true, 1,
       {kHidden, "888", "888", "+8888", "88888", "-0700", kHidden, kHidden},
       "lamp test: 8s; the descent readout has no test value and shows beside +8888"},
      {true, 90, 0, 500, true, 1,
       {".888", kHidden, "888", "+8888", "88888", kHidden, "0000", kHidden},
       "lamp test in Mach mode: .888; the zero readout keeps showing"},
      {false, 90, 1500, 12000, true, 0,
       {kHidden, kHidden, kHidden, kHidden, kHidden, kHidden, kHidden, kHidden},
       "without the left DC bus every window is hidden, lamp test or not"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    boot({{109, static_cast<double>(r.altitude_window)},
          {107, r.heading},
          {120, r.vs},
          {116, 250},
          {118, 0.78}},
         {{"ldcbus", r.ldcbus}});
    // Clicked after boot because power_up sets the mode back to IAS; a selection made before the
    // first draw would be lost.
    if (r.mach_mode) click(kPanel, kMach);
    if (r.lamp_test) click(kRecorder, kRecorderTest);
    // This update copies test and ldcbus into the panel, and its draw then uses them. The draw in
    // boot could not serve, as power_up had just cleared ldcbus_copy.
    step();
    for (size_t w = 0; w < 8; ++w) {
      SCOPED_TRACE(windows[w]);
      // Checked for hidden windows too: show_window lights the element first and hides it
      // separately.
      EXPECT_TRUE(lit(kPanel, windows[w]));
      EXPECT_EQ(shown(kPanel, windows[w]), r.shows[w] != kHidden);
      // A hidden window still gets its text printed, but that text is not part of the contract and
      // is left unchecked.
      if (r.shows[w] != kHidden) {
        EXPECT_EQ(text(kPanel, windows[w]), r.shows[w]);
      }
    }
  }
}

TEST_F(GuidancePanel, LampTestLastsAsLongAsTheRecordersTest) {
  set_token(107, 90);
  update_to(100);
  click(kRecorder, kRecorderTest);
  std::vector<std::string> headings;
  // The click came at tick 100, so the five steps are ticks 101 to 105: the test value at 101, 102
  // and 103, the real heading at 104 and 105.
  for (int i = 0; i < 5; ++i) {
    step();
    headings.push_back(text(kPanel, kHeadingWindow));
  }
  // The recorder clears test at tick 103, after this panel has copied it in that round.
  EXPECT_EQ(headings, (std::vector<std::string>{"888", "888", "888", "090", "090"}));
}

TEST_F(GuidancePanel, LampsFollowTheirTokensAndTheTurbulenceLampLagsOneUpdate) {
  set_token(792, 1);
  set_token(103, 1);
  step();
  EXPECT_EQ(value(kPanel, kMode792Lamp), 1);
  EXPECT_EQ(value(kPanel, kAutothrottleLamp), 0);
  EXPECT_EQ(value(kPanel, kAutopilotLamp), 1);
  // token_lamp does not call show_window, so these three keep the draw flags they were loaded
  // with, unlike the turbulence lamp.
  for (size_t lamp : {kMode792Lamp, kAutothrottleLamp, kAutopilotLamp})
    EXPECT_EQ(sim.element_flags(module(kPanel), lamp), gauge::kDrawFlagsPlain) << "as loaded";

  // Turbulence mode with heading hold on: the lamp shows it one update after the button.
  set_token(104, 1);
  // Token 104 is set first because update() clears turb when it reads 0, and turbulence mode would
  // not outlast the next update.
  click(kPanel, kTurbulence);
  // A draw without an update: turb is already 1, but the lamp draws turb_copy, which still holds
  // 0.
  sim.frame(module(kPanel));
  EXPECT_EQ(value(kPanel, kTurbulenceLamp), 0) << "the copy is taken at the update";
  step();
  EXPECT_EQ(value(kPanel, kTurbulenceLamp), 1);
  EXPECT_TRUE(lit(kPanel, kTurbulenceLamp));
  set_var("ldcbus", 0);
  step();
  EXPECT_FALSE(shown(kPanel, kTurbulenceLamp));
  EXPECT_TRUE(lit(kPanel, kTurbulenceLamp)) << "lit in any case";
  EXPECT_EQ(value(kPanel, kAutopilotLamp), 1) << "token lamps need no bus";
}

TEST_F(GuidancePanel, LightingOverlayNeedsBusVoltageAndCentreLights) {
  struct Row {
    double volts;
    int32_t centerlights;
    bool shown;
  } rows[] = {{28, 1, true}, {0, 1, false}, {28, 0, false}, {28, 2, false}};
  // The lighting shows only with voltage present and centerlights at exactly 1; a value of 2
  // leaves it hidden just as 0 does.
  for (const Row& r : rows) {
    set_token(753, r.volts);
    set_var("centerlights", r.centerlights);
    step();
    EXPECT_EQ(shown(kPanel, kLighting), r.shown)
        << r.volts << " V, centerlights " << r.centerlights;
  }
}

// One row per button and condition. A row is complete: the key list must match in ids, values and
// order, so a key too many fails like a missing one.
TEST_F(GuidancePanel, EveryButtonsKeysValuesAndClick) {
  // clang-format off
  struct Row {
    std::vector<Token> tokens;
    // Set after the last update before the click, so the button sees them exactly as written here.
    std::vector<Var> vars;
    std::vector<size_t> before;  // clicks that set up the panel's own state
    size_t rect;
    Keys keys;
    int clicks;
    // Read before another update runs, so this is the button's own effect, without the mode
    // clean-up of update().
    std::vector<Var> after;  // named variables right after the click
    const char* why;
  } rows[] = {
      {{{123, 1}}, {{"eprlim", 1}}, {}, kMach, {{0x10230, 0}}, 1, {{"eprlim", 0}}, "Mach"},
      {{{123, 1}}, {{"eprlim", 1}}, {kMach}, kIas, {{0x1022d, 0}}, 1, {{"eprlim", 0}}, "IAS"},
      {{}, {}, {}, kSpeedDown, {{0x10169, 0}}, 1, {}, "speed down in IAS mode"},
      {{}, {}, {}, kSpeedUp, {{0x10168, 0}}, 1, {}, "speed up in IAS mode"},
      {{}, {}, {kMach}, kSpeedDown, {{0x1017d, 0}}, 1, {}, "speed down in Mach mode"},
      {{}, {}, {kMach}, kSpeedUp, {{0x1017c, 0}}, 1, {}, "speed up in Mach mode"},
      {{}, {}, {}, kSpeedPush, {}, 1, {}, "speed knob push: no key"},
      {{}, {{"takeoff", 1}, {"toload", 1}}, {}, kVsUpper, {{0x10167, 0}}, 0,
       {{"takeoff", 0}, {"toload", 1}}, "vertical speed wheel: no click, ends take-off only"},
      {{}, {{"takeoff", 1}}, {}, kVsLower, {{0x10166, 0}}, 0, {{"takeoff", 0}}, "wheel down"},
      {{}, {}, {}, kHeadingDown, {{0x10158, 0}}, 1, {}, "heading down"},
      {{}, {}, {}, kHeadingUp, {{0x10157, 0}}, 1, {}, "heading up"},
      {{}, {{"autoland", 1}}, {}, kHeadingPush, {{0x1010f, 0}, {0x10115, 0}, {0x10116, 0}}, 1,
       {{"autoland", 0}}, "heading select"},
      {{{106, 1}}, {{"autoland", 1}}, {}, kHeadingPush, {}, 0, {{"autoland", 1}},
       "heading select refused while already in heading select"},
      {{{109, 7000}}, {}, {}, kAltitudePush, {{0x1024c, 7000}, {0x10118, 0}}, 1, {},
       "altitude select"},
      {{{109, 7000}}, {{"vnavseton", 1}, {"vnavap", 1}}, {}, kAltitudePush, {}, 1, {},
       "altitude select in VNAV: only a click"},
      {{{74, 12345.6}}, {{"vnavap", 1}}, {}, kAltitudeHold,
       {{0x1024c, 12300}, {0x10110, 0}, {0x101f4, 0}}, 1, {{"vnavap", 0}},
       "altitude hold at the present altitude in hundreds"},
      {{{74, -150}}, {}, {}, kAltitudeHold, {{0x1024c, -100}, {0x10110, 0}, {0x101f4, 0}}, 1,
       {}, "hundreds toward zero below sea level"},
      {{}, {{"vnavseton", 1}}, {}, kVnav, {}, 1, {{"vnavap", 1}}, "VNAV on"},
      {{}, {{"vnavseton", 1}, {"vnavap", 1}}, {}, kVnav, {}, 1, {{"vnavap", 0}}, "VNAV off"},
      {{}, {{"vnavseton", 0}, {"vnavap", 1}}, {}, kVnav, {}, 1, {{"vnavap", 0}},
       "VNAV unavailable"},
      {{{123, 1}}, {{"trimode", 5}}, {}, kEprLim, {{0x1022e, 0}, {0x10232, 0}}, 1,
       {{"eprlim", 1}}, "EPR LIM in CL"},
      {{{123, 1}}, {{"trimode", 1}}, {}, kEprLim,
       {{0x1011c, 11500}, {0x1011d, 11500}, {0x1022e, 0}, {0x10232, 0}}, 1, {{"eprlim", 1}},
       "EPR LIM in T/O: take-off throttle"},
      {{{123, 1}}, {{"trimode", 2}, {"eprlim", 1}}, {}, kEprLim,
       {{0x1011c, 11500}, {0x1011d, 11500}, {0x1022e, 0}, {0x10232, 0}}, 1, {{"eprlim", 0}},
       "second press in flex: 2 wraps to 0 in the same click"},
      {{{123, 1}}, {{"trimode", 0}}, {}, kEprLim, {{0x1022e, 0}, {0x10232, 0}}, 0,
       {{"eprlim", 0}}, "EPR LIM refused with no rating mode: only the two keys, no click"},
      {{{123, 0}}, {{"trimode", 5}}, {}, kEprLim, {{0x1022e, 0}, {0x10232, 0}}, 0,
       {{"eprlim", 0}}, "EPR LIM refused with the autothrottle off"},
      {{{123, 1}}, {{"trimode", -1}}, {}, kEprLim, {{0x1022e, 0}, {0x10232, 0}}, 1,
       {{"eprlim", 1}}, "a negative mode is above 2 unsigned"},
      {{}, {}, {}, kApproachOff, {{0x10113, 0}}, 1, {}, "approach off"},
      {{}, {}, {}, kApproachOn, {{0x10113, 0}}, 1, {}, "approach on"},
      {{{46, 0xc0}}, {}, {}, kApproach, {{0x1010e, 0}}, 1, {}, "approach with LOC and G/S"},
      {{{46, 0x80}}, {}, {}, kApproach, {}, 0, {}, "approach refused without a glide slope"},
      {{}, {}, {}, kButton10162, {{0x10162, 0}}, 1, {}, "button 10162"},
      {{}, {}, {}, kAutothrottle, {{0x10144, 0}}, 1, {}, "autothrottle"},
      {{}, {}, {}, kAutopilot, {{0x1002c, 0}}, 1, {}, "autopilot"},
      {{}, {}, {}, kMode792, {{0x102f0, 0}}, 1, {}, "mode 792 in flight"},
      {{{60, 1}, {74, 420}}, {}, {}, kMode792,
       {{0x102f0, 0}, {0x1024c, 400}, {0x10110, 0}, {0x101f4, 0}}, 1, {},
       "mode 792 engaged on the ground: level at the present altitude"},
      {{{60, 1}, {792, 1}}, {}, {}, kMode792, {{0x102f0, 0}}, 1, {},
       "mode 792 disengaged on the ground"},
      {{{104, 1}}, {}, {}, kTurbulence, {{0x10111, 0}, {0x10116, 0}, {0x10115, 0}, {0x10118, 0}},
       0, {{"turb", 1}}, "turbulence: no click"},
      {{{60, 1}}, {{"irs", 1}}, {}, kAutoland, {}, 1, {{"autolndtest", 1}},
       "autoland test on the ground"},
      {{{60, 1}}, {{"irs", 0}}, {}, kAutoland, {}, 1, {{"autolndtest", 0}},
       "no test without the inertial reference, still a click"},
      {{{46, 0xc0}, {115, 1}, {112, 1}}, {}, {}, kAutoland, {}, 1, {{"autoland", 1}},
       "autoland in flight in approach mode"},
      {{{46, 0xc0}, {115, 1}}, {}, {}, kAutoland, {{0x1010e, 0}}, 1, {{"autoland", 1}},
       "autoland in flight engages approach mode first"},
      {{{46, 0xc0}, {115, 0}}, {}, {}, kAutoland, {}, 1, {{"autoland", 0}},
       "no autoland without speed hold"},
      {{{46, 0x40}, {115, 1}}, {}, {}, kAutoland, {}, 1, {{"autoland", 0}},
       "no autoland without a localizer"},
      {{{123, 1}}, {}, {}, kGoAround,
       {{0x10111, 0}, {0x101f4, 2000}, {0x10145, 0}, {0x1011c, 12000}, {0x1011d, 12000}}, 1,
       {{"goaroundb", 1}, {"goaroundp", 1}, {"gapload", 1}, {"gabload", 1}, {"eprlim", 1}},
       "go-around in flight with the autothrottle"},
      {{}, {}, {}, kGoAround, {{0x10111, 0}, {0x101f4, 2000}, {0x10145, 0}}, 1,
       {{"goaroundp", 1}, {"eprlim", 0}}, "go-around without the autothrottle: no throttle"},
      {{{60, 1}, {792, 1}}, {}, {}, kGoAround, {{0x10118, 0}, {0x101f4, 1500}}, 1,
       {{"takeoff", 1}, {"toload", 1}, {"goaroundp", 0}}, "take-off by the go-around button"},
      {{{60, 1}}, {}, {}, kGoAround, {}, 1, {{"takeoff", 0}},
       "go-around on the ground without mode 792: only a click"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // The approach and autoland buttons read NAV flags that the readers store while drawing, so
    // token 46 must be in place before this draw.
    boot(r.tokens);  // the flags drawn by the readers
    // Altitude hold, for one, sends hundred_foot_altitude_ft, which power_up zeroed. This update
    // derives it again: 12345.6 truncates to 12345, less the remainder 45 gives 12300.
    update();        // the first draw set the panel's power-up state: refresh it
    // Setting these before the update would let it undo them: vnavap at 1 with vnavseton at 0, or
    // eprlim at 1 without the autothrottle, would be cleared before the click.
    for (const Var& v : r.vars) set_var(v.name, v.value);
    // Runs before the mark and the click count are taken, so these preparatory presses do not
    // appear in the row's results.
    for (size_t b : r.before) click(kPanel, b);
    const size_t from = mark();
    const int clicks_before = clicks();
    click(kPanel, r.rect);
    EXPECT_EQ(keys_since(from), r.keys);
    EXPECT_EQ(clicks() - clicks_before, r.clicks);
    for (const Var& v : r.after) EXPECT_EQ(var(v.name), v.value) << v.name;
  }
}

// Covers the asymmetric limits of the window. The lower limit is tested before the step and not on
// its result, so 950 - 1000 gives -50 while 900 is refused.
TEST_F(GuidancePanel, AltitudeWindowSteps) {
  struct Row {
    int32_t start;
    std::vector<size_t> rects;
    int32_t window;
    int clicks;
    const char* why;
  } rows[] = {
      {950, {kAltMinus1000}, -50, 1, "-1000 acts above 900"},
      {900, {kAltMinus1000}, 900, 0, "-1000 refused at 900: no click"},
      {950, {kAltMinus100}, 850, 1, "-100"},
      {50, {kAltMinus100, kAltMinus100}, -50, 1, "-100 once below 0, then refused"},
      {0, {kAltPlus100}, 100, 1, "+100"},
      {99000, {kAltPlus1000, kAltPlus1000}, 101000, 2, "+1000 has no upper limit"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // The start value reaches the window through the autopilot altitude token and power_up; the
    // panel has no other way to set it directly.
    boot({{109, static_cast<double>(r.start)}});
    const int before = clicks();
    for (size_t rect : r.rects) click(kPanel, rect);
    // The knob changes just the panel's State, and altwindow follows at this update.
    update();
    EXPECT_EQ(var("altwindow"), r.window);
    // A refused step makes no sound, so the clicks count the steps that took effect.
    EXPECT_EQ(clicks() - before, r.clicks);
  }
}

TEST_F(GuidancePanel, HeldRepeatAreasActOnEveryRepeat) {
  const int before = clicks();
  click(kPanel, kSpeedPush);
  std::vector<int32_t> modes;
  // The press and the three repeats make four toggles. An update has to come before each reading
  // because it is what copies the mode into machselb.
  for (int i = 0; i < 3; ++i) {
    update();
    modes.push_back(var("machselb"));
    repeat(kPanel, kSpeedPush);
  }
  update();
  modes.push_back(var("machselb"));
  EXPECT_EQ(modes, (std::vector<int32_t>{1, 0, 1, 0})) << "the push toggles on each repeat";
  EXPECT_EQ(clicks() - before, 4);

  const size_t from = mark();
  click(kPanel, kHeadingUp);
  repeat(kPanel, kHeadingUp);
  repeat(kPanel, kHeadingUp);
  step();
  EXPECT_EQ(keys_since(from).size(), 3u);
  EXPECT_EQ(value(kPanel, kHeadingKnob), 3) << "the knob pointer counts the turns";
  repeat(kPanel, kVsLower);
  // The area was not pressed first: a single repeat event is enough to send the key, and it moves
  // the vertical speed target from 0 to 100.
  EXPECT_EQ(sim.token(120), 100) << "the wheel repeats too";
}

// A press at tick 100 ends at 100 + 1080 = 1180. A second one at 600 replaces the deadline, giving
// 600 + 1080 = 1680.
TEST_F(GuidancePanel, AutolandTestLastsTenEightyTicksAndRestarts) {
  struct Row {
    std::vector<double> presses;  // update ticks after which the button is pressed
    double ends;                  // the update tick at which autolndtest returns to 0
    const char* why;
  } rows[] = {
      {{100}, 1180, "one minute"},
      {{100, 600}, 1680, "a second press restarts it"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // On the ground with irs at 1 the autoland button starts the test. Mode 792 must be on as
    // well: go-around needs it for take-off mode, and update() would otherwise clear that mode at
    // once.
    boot({{60, 1}, {792, 1}}, {{"irs", 1}});
    size_t next = 0;
    // 0 also means "not ended yet" and keeps the loop going; the limit of 1800 stops it if the
    // test does not end.
    double ended = 0;
    for (double t = 2; t <= 1800 && ended == 0; ++t) {
      update_to(t);
      // autolndtest is 0 before the first press too, so the end is looked for only once a press
      // has been made. Checking ahead of the press keeps the order of a real round: update first,
      // then the button.
      if (next > 0 && var("autolndtest") == 0) ended = t;
      if (next < r.presses.size() && r.presses[next] == t) {
        click(kPanel, kAutoland);
        click(kPanel, kGoAround);  // take-off mode ends with the test
        ++next;
      }
    }
    EXPECT_EQ(ended, r.ends);
    EXPECT_EQ(var("takeoff"), 0);
    EXPECT_EQ(var("toload"), 0);
  }
}

TEST_F(GuidancePanel, TickCounterAtZeroEndsTheTestAndTakeOff) {
  boot({{60, 1}, {792, 1}}, {{"irs", 1}});
  click(kPanel, kAutoland);
  click(kPanel, kGoAround);
  // Without these two checks the zeros expected at the end would also pass if nothing had been
  // started.
  ASSERT_EQ(var("autolndtest"), 1);
  ASSERT_EQ(var("takeoff"), 1);
  // The next update advances the counter from -1 to 0. The test's deadline is far off then, so it
  // is the separate tick == 0 condition that clears the three variables.
  sim.set_tick(-1);
  update();  // this update sees tick 0
  EXPECT_EQ(sim.token(1), 0);
  EXPECT_EQ(var("autolndtest"), 0);
  EXPECT_EQ(var("takeoff"), 0);
  EXPECT_EQ(var("toload"), 0);
}

TEST_F(GuidancePanel, AltitudeCaptureSendsAltitudeHoldOnTheNextTick) {
  update_to(50);
  click(kPanel, kAltitudePush);
  // Taken after the push, so the altitude key and 0x10118 that the push itself sends are not
  // counted.
  const size_t from = mark();
  std::vector<double> sent_at;
  for (int i = 0; i < 5; ++i) {
    update();
    // Keeps just the first sighting, since the whole list is scanned again after each update; a
    // second hold key is caught by the count below.
    for (const auto& k : keys_since(from))
      if (k.first == 0x10110 && sent_at.empty()) sent_at.push_back(sim.token(1));
  }
  EXPECT_EQ(sent_at, std::vector<double>{51});
  int holds = 0;
  for (const auto& k : keys_since(from)) holds += k.first == 0x10110;
  EXPECT_EQ(holds, 1) << "once, then the deadline is idle";
}

// Checks the dead band of one unit on either side of the limit and the rate of one key per second.
TEST_F(GuidancePanel, EprLimitHoldNudgesOncePerClockSecond) {
  struct Row {
    // EPR times 100. With a limit of 195 the lower bound is 1.94: 193 gives 1.93 and is nudged,
    // while 194 goes through the same float computation, equals the bound and is left alone.
    int32_t tcpepr, eprnew;
    int increases, decreases;
    const char* why;
  } rows[] = {
      {195, 193, 3, 0, "2 below the limit: one increase per second"},
      {195, 194, 0, 0, "1 below: nothing"},
      {195, 195, 0, 0, "at the limit: nothing"},
      {195, 196, 0, 0, "1 above: nothing"},
      {195, 197, 0, 3, "2 above: one decrease per second"},
      {0, 150, 0, 0, "no limit published yet"},
      {-3, 150, 0, 0, "a negative limit is not one"},
      {195, 0, 0, 0, "no engine EPR published"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    boot({{123, 1}}, {{"tcpepr", r.tcpepr}, {"eprnew", r.eprnew}});
    sim.set_second(10);
    // Switched on last, so the update inside boot passes without a nudge and the count starts in
    // second 10.
    set_var("eprlim", 1);
    const size_t from = mark();
    // At 18 updates a second this covers three seconds. A nudge sent in second 10 waits for 11;
    // the update that first shows 11 only releases the hold, and the one after it sends the next
    // nudge.
    update(3 * 18);  // seconds 10, 11 and 12
    int inc = 0, dec = 0;
    for (const auto& k : keys_since(from)) {
      inc += k.first == 0x1003e;
      dec += k.first == 0x10042;
    }
    EXPECT_EQ(inc, r.increases);
    EXPECT_EQ(dec, r.decreases);
  }
}

TEST_F(GuidancePanel, EprNudgeDeadlineWrapsAtSixty) {
  // An EPR of 150 stays far below the limit of 195, so the hold wants an increase throughout and
  // the timer alone decides when a key goes out.
  boot({{123, 1}}, {{"tcpepr", 195}, {"eprnew", 150}});
  sim.set_second(59);
  set_var("eprlim", 1);
  const size_t from = mark();
  std::vector<double> seconds;
  for (int i = 0; i < 2 * 18; ++i) {
    // Comparing the count around one update ties a key to the clock second that update saw. Two
    // nudges within a second would list that second twice.
    const size_t before = keys_since(from).size();
    update();
    if (keys_since(from).size() > before) seconds.push_back(sim.token(5));
  }
  EXPECT_EQ(seconds, (std::vector<double>{59, 0})) << "the deadline 60 reads 0 and fires";
}

TEST_F(GuidancePanel, EprLimitHoldEndsWithTheAutothrottleAndWorksUnpowered) {
  // eprlim is already 1 here, so the one expected nudge comes from the update inside boot, with
  // the bus off.
  boot({{123, 1}}, {{"tcpepr", 195}, {"eprnew", 150}, {"eprlim", 1}, {"ldcbus", 0}});
  EXPECT_EQ(keys(0x1003e), 1) << "the hold needs no bus";
  set_token(123, 0);
  update();
  // The hold drops eprlim before it looks at the EPR, so the update that sees the autothrottle off
  // ends it, although the EPR is still below the limit.
  EXPECT_EQ(var("eprlim"), 0);
}

// The readers stay hidden; their text serves here to see the decoded bits, 0x40 for the glide
// slope and 0x80 for the localizer. The approach button then shows that the same flags reached the
// panel's State.
TEST_F(GuidancePanel, FlagReadersDecodeBitsSevenAndSix) {
  struct Row {
    uint32_t word;
    const char* glide_slope;
    const char* localizer;
    bool approach_taken;
    const char* why;
  } rows[] = {
      {0x00, "0.00", "0.00", false, "no flags"},
      {0x40, "1.00", "0.00", false, "glide slope only"},
      {0x80, "0.00", "1.00", false, "localizer only"},
      {0xc0, "1.00", "1.00", true, "both"},
      {0x1c1, "1.00", "1.00", true, "bits above 7 and the DME bit change nothing"},
      {0x100, "0.00", "0.00", false, "256: above 127, yet no flag bit"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(46, r.word);
    // The draw in this step stores the flags. Without it the button would act on those of the
    // previous row.
    step();
    EXPECT_EQ(text(kPanel, kGlideSlopeReader), r.glide_slope);
    EXPECT_EQ(text(kPanel, kLocalizerReader), r.localizer);
    EXPECT_FALSE(shown(kPanel, kGlideSlopeReader));
    EXPECT_FALSE(shown(kPanel, kLocalizerReader));
    const size_t from = mark();
    click(kPanel, kApproach);
    EXPECT_EQ(!keys_since(from).empty(), r.approach_taken);
  }
}

TEST_F(GuidancePanel, ApproachSyncRepeatsUntilTheSimulatorFollows) {
  // An empty effect leaves token 848 unchanged by the sync key, so the mismatch lasts and the
  // repetition becomes visible.
  sim.set_key_effect(0x10347, [](Simulator&, int32_t) {});  // a simulator that lags
  click(kPanel, kApproachOn);
  // Taken after the button, whose own key 0x10113 would otherwise head the list.
  const size_t from = mark();
  update(3);
  EXPECT_EQ(keys_since(from), (Keys{{0x10347, 0}, {0x10347, 0}, {0x10347, 0}}));
  set_token(848, 1);
  update(2);
  EXPECT_EQ(keys_since(from).size(), 3u) << "in step: nothing more";
  // Now the selection is 0 while the simulator's mode is still 1, the opposite mismatch, and the
  // same toggle key answers it.
  click(kPanel, kApproachOff);
  const size_t off = mark();
  update();
  EXPECT_EQ(keys_since(off), (Keys{{0x10347, 0}}));
}

// One update per row: conditions are set by hand, update() runs once, and the variables must
// already be cleared or kept. A row that expects no change guards against clearing too much.
TEST_F(GuidancePanel, UpdateClearsModesWhenTheirConditionsEnd) {
  // clang-format off
  struct Row {
    std::vector<Token> tokens;
    std::vector<Var> vars;
    std::vector<Var> after;
    const char* why;
  } rows[] = {
      {{{60, 1}, {792, 0}}, {{"takeoff", 1}, {"toload", 1}}, {{"takeoff", 0}, {"toload", 0}},
       "mode 792 off on the ground ends take-off"},
      {{{60, 0}, {792, 0}}, {{"takeoff", 1}, {"toload", 1}}, {{"takeoff", 1}, {"toload", 1}},
       "in flight it does not"},
      {{{104, 1}}, {{"autoland", 1}}, {{"autoland", 0}}, "heading hold cancels autoland"},
      {{{104, 0}}, {{"autoland", 1}}, {{"autoland", 1}}, "without heading hold it stays"},
      {{}, {{"vnavap", 1}, {"vnavseton", 0}}, {{"vnavap", 0}}, "VNAV withdrawn"},
      {{}, {{"vnavap", 1}, {"vnavseton", 1}}, {{"vnavap", 1}}, "VNAV available"},
      {{{104, 0}}, {{"turb", 1}}, {{"turb", 0}}, "turbulence ends without heading hold"},
      {{{104, 1}, {108, 1}}, {{"turb", 1}}, {{"turb", 0}}, "turbulence ends with altitude hold"},
      {{{104, 1}}, {{"turb", 1}}, {{"turb", 1}}, "turbulence lasts"},
      {{{109, 5000}, {108, 1}}, {}, {{"altarm", 1}}, "window equals the target with hold"},
      {{{109, 5000}, {108, 0}}, {}, {{"altarm", 0}}, "no altitude hold"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // Fixes the altitude window at 5000 through power_up, so the altarm rows compare a target of
    // 5000 with an equal window and depend on altitude hold alone.
    boot({{109, 5000}});
    for (const Token& t : r.tokens) set_token(t.token, t.value);
    for (const Var& v : r.vars) set_var(v.name, v.value);
    update();
    for (const Var& v : r.after) EXPECT_EQ(var(v.name), v.value) << v.name;
  }
}

TEST_F(GuidancePanel, TurbulenceModeDisarmsTheAutothrottleOnEveryUpdate) {
  // The same key that the autothrottle button sends. With its effect removed token 123 stays at 1,
  // so the panel finds the autothrottle armed at each of the three updates and sends the key
  // again.
  sim.set_key_effect(0x10144, [](Simulator&, int32_t) {});  // the autothrottle stays armed
  set_token(104, 1);
  set_token(123, 1);
  click(kPanel, kTurbulence);
  const size_t from = mark();
  update(3);
  EXPECT_EQ(keys_since(from), (Keys{{0x10144, 0}, {0x10144, 0}, {0x10144, 0}}));
}

TEST_F(GuidancePanel, HeadingSelectAndHeadingHoldClearTheApproachSelection) {
  // The approach selection shows only through the sync key: select it, let the simulator
  // follow, then see which action makes the panel ask for approach mode off.
  struct Row {
    size_t rect;
    std::vector<Token> tokens;
    const char* why;
  } rows[] = {
      {kHeadingPush, {}, "heading select"},
      {kApproachOff, {}, "approach off"},
      {kGoAround, {{60, 1}, {792, 1}}, "take-off by the go-around button"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    boot();
    click(kPanel, kApproachOn);
    update(2);
    // A precondition: if the simulator had not followed into approach mode, the 0 expected at the
    // end would prove nothing.
    ASSERT_EQ(sim.token(848), 1);
    for (const Token& t : r.tokens) set_token(t.token, t.value);
    // Refreshes the tokens just set; the go-around button takes its take-off branch only when it
    // reads on ground and mode 792 as 1.
    update();
    click(kPanel, r.rect);
    // The button merely clears the selection. This update notices the mismatch and sends the sync
    // key that turns the simulator's approach mode off.
    update();
    EXPECT_EQ(sim.token(848), 0);
  }
  boot();
  click(kPanel, kApproachOn);
  update(2);
  set_token(104, 1);
  // Two updates are needed, because update() compares the selection with the simulator before
  // heading hold clears it: the first clears the selection, the second sends the key.
  update(2);
  EXPECT_EQ(sim.token(848), 0) << "heading hold";
}

}  // namespace
}  // namespace host
