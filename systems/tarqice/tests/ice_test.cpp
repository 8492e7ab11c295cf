// The ice protection panels through the stand-in: the METER SEL wrap and the HEATER CUR ramp,
// the switches and their clicks, the cabin signs and their dings, the tail de-ice timing on the
// minute clock (across its wrap), power-up, lighting, and the two panels loaded together.
#include <functional>
#include <string>
#include <vector>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kClick = "sound\\wovran\\click.wav";
constexpr const char* kDing = "sound\\wovran\\ding.wav";

// Elements and mouse rectangles that both panels share, in chain and list order.
enum Element : size_t {
  // The order must match kElements in the panel table, since value(), shown() and lit() address an
  // element by its place in the chain.
  kBackground,
  kLighting,
  kMeterSelect,
  kHeaterCurrent,
  kEngineLeft,
  kEngineRight
};
enum Rect : size_t {
  // Follows the first nine rows of kMouse, which come before its ICE_TWO_WING branch. A row
  // inserted among them shifts the numbers after it.
  kMeterUp,
  kMeterDown,
  kEngLeftRect,
  kEngRightRect,
  kAntiFogRect,
  kAntiIceRect,
  kEmerLower,
  kEmerUpper,
  kTailRect,
};
// tarqice, after the shared rectangles.
enum IceRect : size_t {
  kAirFoilRect = kTailRect + 1,
  kNoSmokeUp,
  kNoSmokeDown,
  kSeatBeltsUp,
  kSeatBeltsDown
};
// tarqice2wing, after the shared rectangles.
enum WingRect : size_t {
  kLeftSysRect = kTailRect + 1,
  kRightSysRect,
  kNoSmokeToggle,
  kSeatBeltsToggle
};

// Places of icons that differ between the panels. The wing panel has L SYS and R SYS at 6 and 7
// where tarqice has only AIR FOIL at 6, so later places are one higher: EMER LTS is 9 on tarqice
// and 10 on tarqice2wing.
struct Panel {
  const char* name;
  size_t emer_lights, no_smoke, seat_belts, tail, cover;  // elements
};
constexpr Panel kIce{"tarqice", 9, 10, 11, 12, 13};
constexpr Panel kWing{"tarqice2wing", 10, 11, 12, 13, 14};
constexpr size_t kAirFoil = 6;                 // tarqice
constexpr size_t kLeftSys = 6, kRightSys = 7;  // tarqice2wing

class IcePanel : public ModuleTest {
 protected:
  void power(const char* name) {
    // Voltage must be there before the first update. An update at 0 volts clears both lit flags,
    // and the next powered one would then ding for each sign, as both power up ON.
    set_token(753, 28);
    start({name});
    step();
  }
  int clicks(const char* name) { return plays(name, kClick); }
  int dings(const char* name) { return plays(name, kDing); }
  // Jumps the minute clock and runs one update there.
  void at_minute(int32_t minute) {
    // The panel's clicks read the minute of the last update, so a test that clicks at a given
    // minute must run an update there first.
    sim.set_minute(minute);
    update();
  }
};

class BothIcePanels : public IcePanel, public ::testing::WithParamInterface<Panel> {
 protected:
  const char* name() const { return GetParam().name; }
};

INSTANTIATE_TEST_SUITE_P(BothPanels, BothIcePanels, ::testing::Values(kIce, kWing),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BothIcePanels, MeterSelectorWrapsBothWaysAndTheIconShowsTheNextUpdate) {
  power(name());
  // clang-format off
  struct Row {
    int32_t start;
    size_t rect;
    int32_t after;
    const char* why;
  } rows[] = {
      {8, kMeterUp, 9, "up to the RAT probe"},
      {9, kMeterUp, 0, "past RAT PROBE wraps to OFF"},
      {0, kMeterDown, 9, "below OFF wraps to RAT PROBE"},
      {5, kMeterDown, 4, "down one"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("pitot", r.start);
    step();
    const int before = clicks(name());
    click(name(), r.rect);
    EXPECT_EQ(var("pitot"), r.after) << "written at the click";
    EXPECT_EQ(clicks(name()), before + 1);
    // A draw without an update: the click has changed the shared variable, but panel_state.pitot
    // holds the old position until update() copies it again.
    sim.frame(module(name()));
    EXPECT_EQ(value(name(), kMeterSelect), r.start) << "the pointer shows the update's copy";
    step();
    EXPECT_EQ(value(name(), kMeterSelect), r.after);
  }
}

TEST_P(BothIcePanels, HeaterCurrentFlowsOnlyWhereTheProbeHeats) {
  power(name());
  // clang-format off
  struct Row {
    double probe_heat, on_ground;
    int32_t pitot;
    double reading;  // after ten draws
    const char* why;
  } rows[] = {
      {1, 0, 1, 9, "CAPT heats"},
      {1, 1, 8, 9, "R STATIC heats on the ground too"},
      {1, 0, 9, 9, "RAT PROBE heats in the air"},
      {1, 1, 9, 0, "but not on the ground"},
      {1, 0, 0, 0, "OFF never heats"},
      {0, 0, 4, 0, "nothing heats without probe heat"},
      {2, 0, 4, 0, "probe heat must be exactly 1"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(13, r.probe_heat);
    set_token(60, r.on_ground);
    set_var("pitot", r.pitot);
    update();
    // The needle keeps its reading from the previous row. Its full travel is nine units at one per
    // draw, so ten draws settle it from either end: RAT PROBE in the air leaves 9, and the ground
    // row is back at 0 on the ninth draw.
    for (int i = 0; i < 10; ++i) sim.frame(module(name()));
    EXPECT_EQ(value(name(), kHeaterCurrent), r.reading);
  }
}

TEST_P(BothIcePanels, HeaterCurrentMovesOneUnitPerDraw) {
  power(name());
  set_token(13, 1);
  set_var("pitot", 1);
  update();
  for (double expected = 1; expected <= 9; ++expected) {
    sim.frame(module(name()));  // draws without updates still move it
    EXPECT_EQ(value(name(), kHeaterCurrent), expected);
  }
  sim.frame(module(name()));
  EXPECT_EQ(value(name(), kHeaterCurrent), 9) << "it stops at 9";
  set_token(13, 0);
  update();
  sim.frame(module(name()));
  sim.frame(module(name()));
  EXPECT_EQ(value(name(), kHeaterCurrent), 7) << "and falls back the same way";
}

TEST_P(BothIcePanels, EverySwitchClicksOnEveryPress) {
  power(name());
  // clang-format off
  struct Row {
    const char* variable;  // nullptr: a switch of the module only
    int32_t start;
    size_t rect;
    // The click does plain arithmetic without clamping: 1 - (-3) gives 4, and the upper half of
    // EMER LTS steps 7 to 6 because only 0 stops it.
    int32_t after;
    size_t element;
    // Kept by picture() within the icon's count, so it can differ from the variable: 6 shows as
    // picture 2 of 0..2, and -3 as 0.
    double picture;  // after the next update
    const char* why;
  } rows[] = {
      {"lengice", 0, kEngLeftRect, 1, kEngineLeft, 1, "ENG L on"},
      {"lengice", 1, kEngLeftRect, 0, kEngineLeft, 0, "and off"},
      {"rengice", 0, kEngRightRect, 1, kEngineRight, 1, "ENG R on"},
      {"rengice", -3, kEngRightRect, 4, kEngineRight, 1, "1 - value; the picture stays within two"},
      {"emerlights", 0, kEmerLower, 1, GetParam().emer_lights, 1, "EMER LTS lower half: ARM"},
      {"emerlights", 1, kEmerLower, 2, GetParam().emer_lights, 2, "ON"},
      {"emerlights", 2, kEmerLower, 2, GetParam().emer_lights, 2, "ON stays"},
      {"emerlights", 2, kEmerUpper, 1, GetParam().emer_lights, 1, "upper half: ARM"},
      {"emerlights", 0, kEmerUpper, 0, GetParam().emer_lights, 0, "OFF stays"},
      {"emerlights", 7, kEmerUpper, 6, GetParam().emer_lights, 2, "an outside value: kept within three"},
      {"emerlights", -4, kEmerLower, -3, GetParam().emer_lights, 0, ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var(r.variable, r.start);
    step();
    const int before = clicks(name());
    click(name(), r.rect);
    EXPECT_EQ(var(r.variable), r.after);
    EXPECT_EQ(clicks(name()), before + 1);
    step();
    EXPECT_EQ(value(name(), r.element), r.picture);
    EXPECT_FALSE(lit(name(), r.element)) << "switch icons keep their load flags";
  }
  // The windshield switches are the module's own.
  for (size_t rect : {kAntiFogRect, kAntiIceRect}) {
    // ANTI-FOG and ANTI-ICE lie just before EMER LTS in both chains: 9 - 2 gives 7 and 8 on
    // tarqice, 10 - 2 gives 8 and 9 on tarqice2wing.
    const size_t element = GetParam().emer_lights - 2 + (rect - kAntiFogRect);
    const int before = clicks(name());
    click(name(), rect);
    step();
    EXPECT_EQ(value(name(), element), 1);
    click(name(), rect);
    step();
    EXPECT_EQ(value(name(), element), 0);
    EXPECT_EQ(clicks(name()), before + 2);
  }
}

TEST_P(BothIcePanels, PowerUpWritesNothingAndLightingFollowsThePanel) {
  set_token(753, 28);
  // Started without power(), since that helper already runs an update and the state of power-up
  // itself would be lost.
  start({name()});
  set_var("airfoil", 1);
  set_var("tailice", 1);
  // Draws without an update. update() writes airfoil on every run, so the planted 1 lasts only
  // until the first step below.
  sim.frame(module(name()));
  EXPECT_EQ(var("airfoil"), 1) << "nothing is written at power-up";
  EXPECT_EQ(value(name(), GetParam().no_smoke), 1) << "signs power up ON";
  EXPECT_EQ(value(name(), GetParam().seat_belts), 1);
  step();
  EXPECT_EQ(var("airfoil"), 0) << "airfoil follows the switch from the first update";
  EXPECT_EQ(var("tailice"), 1) << "tailice is written only at clicks and its timers";
  EXPECT_EQ(dings(name()), 0) << "the signs start lit: no ding";

  struct Row {
    double volts;
    int32_t ohlights;
    bool lights_on;
  } rows[] = {{28, 1, true}, {0, 1, false}, {28, 2, false}, {28, 0, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ohlights);
    set_token(753, r.volts);
    set_var("ohlights", r.ohlights);
    step();
    EXPECT_EQ(shown(name(), kLighting), r.lights_on) << "the hiding overlay";
    EXPECT_TRUE(lit(name(), kLighting));
    // heater_current() calls light_with_panel() when drawn, while meter_select() only returns the
    // position, hence the different expectations for the two needles.
    EXPECT_EQ(lit(name(), kHeaterCurrent), r.lights_on);
    EXPECT_FALSE(lit(name(), kMeterSelect)) << "the selector pointer keeps its load flags";
  }
}

TEST_P(BothIcePanels, TailButtonRunsThreeMinutesAcrossTheWrap) {
  power(name());
  // clang-format off
  struct Row {
    int32_t pressed_at;
    // off_minute holds one value, the minute the period ends. For a press at 58 the deadline is 58
    // + 3 = 61, wrapped to 1, so at 59 it must not count as due although 59 is the larger number.
    std::vector<int32_t> on_minutes, off_minute;
    const char* why;
  } rows[] = {
      {58, {59, 0}, {1}, "started at 58, it ends at minute 1"},
      {57, {58, 59}, {0}, "started at 57, at minute 0"},
      {10, {11, 12}, {13}, ""},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    at_minute(r.pressed_at);
    click(name(), kTailRect);
    EXPECT_EQ(var("tailice"), 1) << "at the click";
    for (int32_t m : r.on_minutes) {
      at_minute(m);
      EXPECT_EQ(var("tailice"), 1) << "minute " << m;
    }
    at_minute(r.off_minute[0]);
    EXPECT_EQ(var("tailice"), 0);
  }
}

TEST_P(BothIcePanels, TailButtonLightShowsEighteenTicks) {
  power(name());
  const size_t tail = GetParam().tail;
  // The button sets the deadline 18 ticks past the last update's tick. Steps 1 to 17 therefore
  // draw the lit picture, and on the 18th update() clears the deadline before the draw.
  click(name(), kTailRect);
  for (int i = 1; i < 18; ++i) {
    step();
    EXPECT_EQ(value(name(), tail), 1) << "tick " << i;
  }
  step();
  EXPECT_EQ(value(name(), tail), 0);
}

// ---- tarqice: three-position signs and the automatic tail cycle -------------------------------

TEST_F(IcePanel, SignsDingOnEveryChangeWhilePowered) {
  const char* m = "tarqice";
  power(m);
  // clang-format off
  struct Row {
    // The rows form one sequence: each starts from the switch positions and simulator values the
    // previous row left, so they can't be reordered. An action is either a click or a simulator
    // change.
    std::function<void()> action;
    // A click only moves the switch; run_sign() dings in the next update. When power returns, SEAT
    // BELTS dings alone: at AUTO its slat value is 120, while NO SMOKE at AUTO sees a gear value
    // of 0.
    int dings;  // on the next update
    double no_smoke, seat_belts;  // switch pictures: 0 OFF, 1 ON, 2 AUTO
    const char* why;
  } rows[] = {
      {[] {}, 0, 1, 1, "power-up: both ON and lit"},
      {[&] { click(m, kNoSmokeUp); }, 1, 0, 1, "NO SMOKE ON -> OFF"},
      {[&] { click(m, kNoSmokeUp); }, 0, 2, 1, "OFF -> AUTO with the gear up: stays off"},
      {[&] { click(m, kNoSmokeUp); }, 0, 2, 1, "AUTO stays"},
      {[&] { set_token(331, 16383); }, 1, 2, 1, "AUTO: the gear handle comes down"},
      {[&] { set_token(331, 8000); }, 0, 2, 1, "any value above 0 keeps it on"},
      {[&] { set_token(331, 0); }, 1, 2, 1, "gear handle up"},
      {[&] { click(m, kSeatBeltsUp); }, 1, 2, 0, "SEAT BELTS ON -> OFF"},
      {[&] { click(m, kSeatBeltsUp); }, 0, 2, 2, "OFF -> AUTO, slats in"},
      {[&] { set_token(329, 120); }, 1, 2, 2, "AUTO: the slats move out"},
      {[&] { set_token(753, 0); }, 0, 2, 2, "power lost: both off without a ding"},
      {[&] { set_token(753, 28); }, 1, 2, 2, "power back: SEAT BELTS comes on again"},
      {[&] { click(m, kSeatBeltsDown); }, 1, 2, 0, "AUTO -> OFF"},
      {[&] { click(m, kSeatBeltsDown); }, 1, 2, 1, "OFF -> ON"},
      {[&] { click(m, kSeatBeltsDown); }, 0, 2, 1, "ON stays"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    const int before = dings(m);
    r.action();
    step();
    EXPECT_EQ(dings(m) - before, r.dings);
    EXPECT_EQ(value(m, kIce.no_smoke), r.no_smoke);
    EXPECT_EQ(value(m, kIce.seat_belts), r.seat_belts);
    // The lit flag already holds the new state, so three more updates with the same inputs must
    // add nothing.
    step(3);
    EXPECT_EQ(dings(m) - before, r.dings) << "once, not on every update";
  }
  for (const SoundRecord& s : sim.sound_events()) {
    if (s.event.file != std::string(kDing)) continue;
    EXPECT_EQ(s.event.loop, 0);
    EXPECT_STREQ(s.event.alias, "") << "played once, with no alias";
  }
}

TEST_F(IcePanel, AirFoilCycleAndItsInterruptions) {
  const char* m = "tarqice";
  power(m);
  // clang-format off
  struct Row {
    // Rows share one clock and its timers. From the first ON the deadlines run: start at 50 + 15 =
    // 65, so 5; end at 8; start at 23; end at 26; start at 41, which OFF at 30 cancels.
    int32_t minute;
    size_t click_before;  // a rectangle clicked before the update at that minute, or none
    int32_t tailice, airfoil;
    const char* why;
  } rows[] = {
      {50, kAirFoilRect, 0, 1, "AIR FOIL ON at minute 50: the first run 15 minutes later"},
      {4, SIZE_MAX, 0, 1, ""},
      {5, SIZE_MAX, 1, 1, "50 + 15 wraps to minute 5"},
      {7, SIZE_MAX, 1, 1, ""},
      {8, SIZE_MAX, 0, 1, "3 minutes on"},
      {22, SIZE_MAX, 0, 1, ""},
      {23, SIZE_MAX, 1, 1, "15 minutes off"},
      {26, SIZE_MAX, 0, 1, ""},
      {30, kAirFoilRect, 1, 0, "AIR FOIL OFF in the pause: one run at once"},
      {32, SIZE_MAX, 1, 0, ""},
      {33, SIZE_MAX, 0, 0, "ends after 3 minutes; no cycle"},
      {41, SIZE_MAX, 0, 0, "the cycle start of minute 41 is gone"},
      {42, kAirFoilRect, 0, 1, "ON again: the cycle is due at 57"},
      {45, kTailRect, 1, 1, "TAIL in the pause"},
      {47, SIZE_MAX, 1, 1, ""},
      {48, SIZE_MAX, 0, 1, "its run ends and the pause restarts from here"},
      {57, SIZE_MAX, 0, 1, "the earlier cycle start is gone"},
      {3, SIZE_MAX, 1, 1, "48 + 15 wraps to minute 3"},
      {4, kAirFoilRect, 1, 0, "OFF during a run: a run of its own, to minute 7"},
      {5, kAirFoilRect, 0, 1, "ON during that run stops it at once"},
      {7, SIZE_MAX, 0, 1, ""},
      {20, SIZE_MAX, 1, 1, "and the cycle starts from the ON"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    sim.set_minute(r.minute);
    if (r.click_before != SIZE_MAX) {
      update();  // the click reads the minute of the last update
      click(m, r.click_before);
    }
    // With AIR FOIL on, the general deadline check leaves the period alone so that the cycle code
    // can end it and set the next start together. If tailice were cleared before that code ran,
    // the cycle would stop after one run. The TAIL press at 45 ends the same way: off at 48, with
    // the start moved from 57 to 3.
    update();
    EXPECT_EQ(var("tailice"), r.tailice) << "minute " << r.minute;
    EXPECT_EQ(var("airfoil"), r.airfoil);
    // A second update at the same minute must not disturb the cycle, and its draw refreshes the
    // icon. One column serves both checks because tarqice writes its switch position straight to
    // airfoil.
    step();
    EXPECT_EQ(value(m, kAirFoil), r.airfoil);
  }
}

// ---- tarqice2wing: two wing systems, two-position signs, no cycle ------------------------------

TEST_F(IcePanel, WingPanelSystemsAndSigns) {
  const char* m = "tarqice2wing";
  power(m);
  // clang-format off
  struct Row {
    size_t rect;
    int32_t airfoil;
    int dings;
    double left, right, no_smoke, seat_belts;  // pictures
    const char* why;
  } rows[] = {
      {kLeftSysRect, 1, 0, 1, 0, 1, 1, "L SYS alone"},
      {kRightSysRect, 1, 0, 1, 1, 1, 1, "both"},
      {kLeftSysRect, 1, 0, 0, 1, 1, 1, "R SYS alone"},
      {kRightSysRect, 0, 0, 0, 0, 1, 1, "neither"},
      {kNoSmokeToggle, 0, 1, 0, 0, 0, 1, "NO SMOKE off: ding"},
      {kNoSmokeToggle, 0, 1, 0, 0, 1, 1, "and on: ding"},
      {kSeatBeltsToggle, 0, 1, 0, 0, 1, 0, "SEAT BELTS off"},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    const int before = dings(m);
    const int clicks_before = clicks(m);
    click(m, r.rect);
    step();
    EXPECT_EQ(clicks(m), clicks_before + 1);
    EXPECT_EQ(var("airfoil"), r.airfoil);
    EXPECT_EQ(dings(m) - before, r.dings);
    EXPECT_EQ(value(m, kLeftSys), r.left);
    EXPECT_EQ(value(m, kRightSys), r.right);
    EXPECT_EQ(value(m, kWing.no_smoke), r.no_smoke);
    EXPECT_EQ(value(m, kWing.seat_belts), r.seat_belts);
  }
  // At 0 volts both signs go out silently. The rows left NO SMOKE ON and SEAT BELTS OFF, so one
  // sign relights and adds one ding to the three from the rows.
  set_token(753, 0);
  step();
  set_token(753, 28);
  step();
  EXPECT_EQ(dings(m), 3 + 1) << "power back: only NO SMOKE (ON) comes on again";

  // Turns a wing system on, as AIR FOIL would start the cycle on tarqice. The sweep covers all 60
  // minute values, so a start 15 minutes later would show whatever minute the click used.
  click(m, kLeftSysRect);
  for (int32_t minute = 0; minute < 60; ++minute) {
    at_minute(minute);
    ASSERT_EQ(var("tailice"), 0) << "no automatic cycle, minute " << minute;
  }
}

// ---- Both forms loaded together ---------------------------------------------------------------

TEST_F(IcePanel, TwinsShareTheirVariablesAndTheLastUpdatedWritesAirfoil) {
  set_token(753, 28);
  start({"tarqice", "tarqice2wing"});
  step();
  click("tarqice", kAirFoilRect);  // AIR FOIL ON here, L and R SYS off there
  struct Row {
    std::vector<std::string> order;
    int32_t airfoil;
  } rows[] = {{{"tarqice", "tarqice2wing"}, 0}, {{"tarqice2wing", "tarqice"}, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.order.back() + " updates last");
    // Both panels write airfoil on each update from their own switches, so the later one wins: 0
    // when tarqice2wing is last, 1 when tarqice is.
    sim.set_update_order(r.order);
    step();
    EXPECT_EQ(var("airfoil"), r.airfoil);
  }
  // One shared selector and switches: a click on either steps the same value, both show it.
  click("tarqice2wing", kMeterUp);
  // No update is needed between these clicks: meter_select_up() reads the shared variable, not the
  // panel's copy, so 0 goes to 1 and then 2.
  click("tarqice", kMeterUp);
  click("tarqice2wing", kEngLeftRect);
  step();
  EXPECT_EQ(var("pitot"), 2);
  for (const char* m : {"tarqice", "tarqice2wing"}) {
    EXPECT_EQ(value(m, kMeterSelect), 2) << m;
    EXPECT_EQ(value(m, kEngineLeft), 1) << m;
  }
}

}  // namespace
}  // namespace host
