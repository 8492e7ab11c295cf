// The overhead fuel and engine start panel through the stand-in: the fuel selector rules, boost
// pressure by bus, start air and the PNEU PRESS needle, the switch steps, the FUEL HEAT minute,
// the power-up pumps, and the three fuel selector panels loaded together.
#include <vector>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqfuelpanelstm";
constexpr const char* kClick = "sound\\wovran\\click.wav";

// Mouse rectangles, in list order.
enum Rect : size_t {
  // The six pump rectangles are consecutive and in the same order as the Pump enum, so
  // kLeftAftRect + p is the rectangle of pump p. Inserting a rectangle among them breaks pumps_on.
  kStartPumpRect, kLStartLower, kLStartUpper, kRStartLower, kRStartUpper,
  kLeftAftRect, kCtrAftRect, kRightAftRect, kLeftFwdRect, kCtrFwdRect, kRightFwdRect,
  kLHeatRect, kRHeatRect, kLIgnLower, kLIgnUpper, kRIgnLower, kRIgnUpper,
};
// Elements, in chain order.
enum Element : size_t {
  // These index the drawn elements, not the mouse rectangles: kLeftAft is element 8 while
  // kLeftAftRect is rectangle 5, so the two enums must not be mixed in calls to value and click.
  kBackground, kLighting, kPneuDial, kPneuDialLighting, kStartPump, kPneuNeedle,
  kLStart, kRStart, kLeftAft, kCtrAft, kRightAft, kLeftFwd, kCtrFwd, kRightFwd,
  kLHeat, kRHeat, kLIgnition, kRIgnition,
};

// Pump sets, one bit per pump in list order.
enum PumpBit : unsigned {
  // Bit p stands for rectangle kLeftAftRect + p. LA | RA is binary 101, so pumps_on clicks
  // rectangles 5 and 7.
  LA = 1 << 0, CA = 1 << 1, RA = 1 << 2, LF = 1 << 3, CF = 1 << 4, RF = 1 << 5,
};

constexpr uint32_t C1 = 0x101a9, L1 = 0x101a5, R1 = 0x101a6;  // engine 1: centre, left, right
constexpr uint32_t C2 = 0x103da, L2 = 0x103d6, R2 = 0x103d7;  // engine 2
constexpr uint32_t A1 = 0x101a4;                              // engine 1: all tanks

// Token numbers for set_token and sim.token. The tests for start air and power-up write the N2
// tokens as plain numbers, 625 for engine 1 and 644 for engine 2.
constexpr int kSelector1 = 635, kSelector2 = 654, kCentreGal = 305, kBusVolts = 753;

// Each test starts from a panel that has already been updated and drawn once. Tests that loop over
// rows and need untouched switches call begin() again for each row.
class FuelPanel : public ModuleTest {
 protected:
  void SetUp() override { begin(); }
  // A fresh panel after its first update and draw (engines stopped: every pump off).
  void begin() {
    // The draw inside step() is the panel's first, and it runs power_up, which replaces the whole
    // State. Switches clicked before it would be lost, so tests click only after begin() returns.
    start({kPanel});
    set_token(kBusVolts, 28);
    step();
  }
  // Clicks toggle, so this turns pumps on only when they were off before. A second call with the
  // same bit would switch that pump off again.
  void pumps_on(unsigned set) {
    for (size_t p = 0; p < 6; ++p)
      if (set & (1u << p)) click(kPanel, kLeftAftRect + p);
  }
  // The key events that one update sends, in order.
  std::vector<uint32_t> next_update_keys() {
    // The event list keeps growing over the test, so the count before the update marks where this
    // update's events start. Events from begin() or earlier updates are left out.
    const size_t from = sim.key_events().size();
    update();
    std::vector<uint32_t> ids;
    for (size_t i = from; i < sim.key_events().size(); ++i) {
      // run_selector_rules sends every event with a value of 0; the tank is chosen by the event id
      // alone.
      EXPECT_EQ(sim.key_events()[i].value, 0);
      ids.push_back(sim.key_events()[i].id);
    }
    return ids;
  }
};

TEST_F(FuelPanel, SelectorRulesSendTheirEventsInOrder) {
  struct Row {
    // Centre tank gallons, then the tanks the two selectors report: 2 left, 3 right, 6 centre.
    double q, s1, s2;
    unsigned pumps;
    int32_t xfeed, lbus, rbus;
    // Order matters here: it follows kSelectorRules, and within a rule the engine 1 event comes
    // first. With 10 gal, selectors at 6 and 6, and LA | RA on lbus with crossfeed open, both
    // boosts are true, so neither feeding flag is set; rules 4 and 5 then send one event each,
    // giving L1, R2.
    std::vector<uint32_t> keys;
    const char* why;
  } rows[] = {
      {10, 2, 3, CA, 0, 0, 0, {C1, C2}, "centre fuel and a centre pump: both to CENTRE"},
      {10, 6, 3, CF, 0, 0, 0, {C1, C2}, "one selector off the centre tank sends both"},
      {10, 6, 6, CA, 0, 0, 0, {}, "both on CENTRE; rules 2 to 5 stay quiet with a centre pump"},
      {10, 6, 6, 0, 0, 0, 0, {L1, R2}, "no centre pump, no crossfeed: each engine its own side"},
      {10, 2, 3, 0, 0, 0, 0, {}, "already on their sides"},
      {10, 6, 6, LA, 1, 1, 0, {L1, L2}, "crossfeed with the left side alone pressurized"},
      {10, 2, 6, LA, 1, 1, 0, {L1, L2}, "one selector off the left tank sends both"},
      {10, 6, 6, RF, 1, 0, 1, {R1, R2}, "crossfeed with the right side alone pressurized"},
      {10, 6, 6, LA | RA, 1, 1, 0, {L1, R2}, "crossfeed with both sides pressurized feeds none"},
      {10, 6, 6, LA, 1, 0, 0, {L1, R2}, "a pump without its bus gives no boost"},
      {1, 6, 6, LA | CA, 1, 1, 0, {L1, L2}, "centre low, feeding left: LEFT despite a centre pump"},
      {1, 6, 6, RF, 1, 0, 1, {R1, R2}, "centre low, feeding right"},
      {1, 6, 6, CA, 0, 0, 0, {L1, R2}, "centre low: own sides even with a centre pump on"},
      {1, 2, 3, CA, 0, 0, 0, {}, "centre low, already on their sides"},
      {2, 6, 6, CA, 0, 0, 0, {}, "exactly 2 gal: nothing"},
      {2, 6, 6, 0, 0, 0, 0, {}, "exactly 2 gal without pumps: nothing"},
      {2, 6, 6, LA, 1, 1, 0, {}, "exactly 2 gal feeding left: nothing"},
      {2.01, 2, 3, CA, 0, 0, 0, {C1, C2}, "just above 2 gal"},
      {1.99, 6, 6, 0, 0, 0, 0, {L1, R2}, "just below 2 gal"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    begin();
    // A click changes the switch without running an update, so the rules first see the row's pumps
    // in next_update_keys, together with its variables and tokens.
    pumps_on(r.pumps);
    set_var("fuelxfeed", r.xfeed);
    set_var("lbus", r.lbus);
    set_var("rbus", r.rbus);
    set_token(kCentreGal, r.q);
    // The selectors are set after begin() because its update can itself send selector events, and
    // those move the selector tokens. Set earlier, the row's values could be overwritten.
    set_token(kSelector1, r.s1);
    set_token(kSelector2, r.s2);
    EXPECT_EQ(next_update_keys(), r.keys);
  }
}

// The rules hold no memory of what they sent: a rule stops only when the selector tokens report
// the wanted tanks.
TEST_F(FuelPanel, SelectorEventsRepeatUntilTheSelectorsReport) {
  click(kPanel, kCtrAftRect);
  set_token(kCentreGal, 10);
  set_token(kSelector1, 2);
  set_token(kSelector2, 3);
  EXPECT_EQ(next_update_keys(), (std::vector<uint32_t>{C1, C2}));
  EXPECT_EQ(next_update_keys(), std::vector<uint32_t>{}) << "the stand-in moved both selectors";

  // A simulator that ignores engine 2's event gets both events again on every update.
  sim.set_key_effect(C2, [](Simulator&, int32_t) {});
  // Engine 1 still reports 6 from the first update, so engine 2 alone is off the centre tank. Rule
  // 1 tests the two selectors with an "or" and sends both events even so.
  set_token(kSelector2, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(next_update_keys(), (std::vector<uint32_t>{C1, C2}));
}

TEST_F(FuelPanel, BoostPressureByBus) {
  struct Row {
    unsigned pumps;
    // START PUMP is a switch of its own, outside the six pump bits. It looks at the bus voltage
    // and not at lbus or rbus.
    bool start_pump;
    int32_t lbus, rbus;
    double volts, q;
    // The expected flags after one update. With CF on and exactly 2 gal, ctrlow is 0 because the
    // test is q < 2, while ctrpump is 1 because it depends on the pump switch and not on the
    // quantity.
    int32_t lboost, rboost, ctrlow, ctrpump;
    const char* why;
  } rows[] = {
      {LA | RA, false, 1, 0, 28, 10, 1, 1, 0, 0, "AFT pumps run on lbus"},
      {LA | RA, false, 0, 1, 28, 10, 0, 0, 0, 0, "AFT pumps do not run on rbus"},
      {LF | RF, false, 0, 1, 28, 10, 1, 1, 0, 0, "FWD pumps run on rbus"},
      {LF | RF, false, 1, 0, 28, 10, 0, 0, 0, 0, "FWD pumps do not run on lbus"},
      {LA | RA, false, 2, 2, 28, 10, 0, 0, 0, 0, "a bus variable of 2 powers nothing"},
      {0, true, 0, 0, 28, 10, 0, 1, 0, 0, "START PUMP on bus volts alone feeds the right side"},
      {0, true, 0, 0, 0, 10, 0, 0, 0, 0, "START PUMP without bus volts"},
      {CA, false, 0, 0, 0, 1, 0, 0, 1, 1, "centre pumps need no bus: centre low, pump on"},
      {CF, false, 0, 0, 28, 2, 0, 0, 0, 1, "ctrlow needs less than 2 gal"},
      {0, false, 0, 0, 28, 1, 0, 0, 0, 0, "ctrlow needs a centre pump"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    begin();
    pumps_on(r.pumps);
    if (r.start_pump) click(kPanel, kStartPumpRect);
    set_var("lbus", r.lbus);
    set_var("rbus", r.rbus);
    // This replaces the 28 V that begin() set, which the rows with 0 V depend on.
    set_token(kBusVolts, r.volts);
    set_token(kCentreGal, r.q);
    update();
    EXPECT_EQ(var("lboost"), r.lboost);
    EXPECT_EQ(var("rboost"), r.rboost);
    EXPECT_EQ(var("ctrlow"), r.ctrlow);
    EXPECT_EQ(var("ctrpump"), r.ctrpump);
  }
}

// ctrpump is the "or" of the centre pump switches and the two feeding flags, so it can be 1 with
// both centre pumps off.
TEST_F(FuelPanel, CrossfeedFeedingOneSideCountsAsCentrePump) {
  set_var("fuelxfeed", 1);
  set_var("lbus", 1);
  click(kPanel, kLeftAftRect);
  update();
  EXPECT_EQ(var("ctrpump"), 1) << "crossfeed open, left side alone pressurized";
  // Both AFT pumps run on lbus, so this click adds right boost to the left boost. Feeding needs
  // exactly one side pressurized, so the flag drops although the crossfeed stays open.
  click(kPanel, kRightAftRect);
  update();
  EXPECT_EQ(var("ctrpump"), 0) << "both sides pressurized";
  // The flags are written on every update: a value written by someone else is overwritten.
  set_var("lboost", 7);
  // No air source is set in this test, so the next update computes 0 and writes it over the 7.
  set_var("startair", 7);
  update();
  EXPECT_EQ(var("lboost"), 1);
  EXPECT_EQ(var("startair"), 0);
}

// The rows share one panel: start air is worked out anew in every update and each row sets all
// five inputs, so nothing carries over. The needle part then relies on the last row leaving start
// air at 0.
TEST_F(FuelPanel, StartAirAndThePneuPressNeedle) {
  struct Row {
    int32_t apuair, lxfeedair, rxfeedair;
    double n2_1, n2_2;
    int32_t startair;
    const char* why;
  } rows[] = {
      {1, 0, 0, 0, 0, 1, "APU air"},
      {0, 1, 0, 41, 0, 1, "cross-bleed from a turning engine 1"},
      {0, 1, 0, 40, 0, 0, "engine 1 at exactly 40 % gives no air"},
      {0, 0, 1, 0, 41, 1, "cross-bleed from engine 2"},
      {0, 0, 1, 41, 0, 0, "the right valve takes engine 2's air only"},
      {2, 0, 0, 0, 0, 0, "apuair of 2 is not APU air"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var("apuair", r.apuair);
    set_var("lxfeedair", r.lxfeedair);
    set_var("rxfeedair", r.rxfeedair);
    set_token(625, r.n2_1);
    set_token(644, r.n2_2);
    update();
    EXPECT_EQ(var("startair"), r.startair);
  }

  // The needle moves one psi per drawn frame, not per update.
  LoadedModule& m = module(kPanel);
  set_var("apuair", 1);
  // Forty updates with start air on would carry the needle to 32 if it moved per update. It stays
  // at 0 because pneu_press_ramp steps only when a frame is drawn.
  update(40);
  EXPECT_EQ(value(kPanel, kPneuNeedle), 0) << "no frame drawn";
  for (int i = 1; i <= 40; ++i) {
    sim.frame(m);
    // One step per frame from 0 gives frame i the value i up to 32, and frames 33 to 40 show that
    // it holds there. The assertion ends the test at the first wrong frame, since later frames
    // build on it.
    ASSERT_EQ(value(kPanel, kPneuNeedle), std::min(i, 32)) << "frame " << i;
  }
  // A starter engages: down to 18 and it stays there.
  set_token(573, 1);
  update();
  // From 32 to 18 takes 14 frames; the other six show that the needle rests at 18 and does not
  // swing around it.
  for (int i = 1; i <= 20; ++i) sim.frame(m);
  EXPECT_EQ(value(kPanel, kPneuNeedle), 18);
  // Starter off: back up to 32; start air gone: down to 0.
  set_token(573, 0);
  update();
  for (int i = 1; i <= 14; ++i) sim.frame(m);
  EXPECT_EQ(value(kPanel, kPneuNeedle), 32);
  set_var("apuair", 0);
  update();
  // 31 frames from 32 leave 1. Of the next two, the first reaches 0 and the second checks that the
  // ramp does not go below it.
  for (int i = 1; i <= 31; ++i) sim.frame(m);
  EXPECT_EQ(value(kPanel, kPneuNeedle), 1);
  sim.frame(m);
  sim.frame(m);
  EXPECT_EQ(value(kPanel, kPneuNeedle), 0) << "and it stops at 0";
  // From below 18 a starter brings it up to 18.
  set_var("apuair", 1);
  // This is the other engine's starter token; one starter at 1 is enough. The needle climbs from 0
  // to 18 in 18 frames and holds for the remaining seven.
  set_token(563, 1);
  update();
  for (int i = 1; i <= 25; ++i) sim.frame(m);
  EXPECT_EQ(value(kPanel, kPneuNeedle), 18);
}

TEST_F(FuelPanel, LightingOverlayDialLightingAndNeedle) {
  struct Row {
    double volts;
    int32_t ohlights;
    bool lit;
  } rows[] = {{28, 1, true}, {0, 1, false}, {28, 0, false}, {28, 2, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.volts << " V, ohlights " << r.ohlights);
    set_token(kBusVolts, r.volts);
    set_var("ohlights", r.ohlights);
    step();
    EXPECT_EQ(shown(kPanel, kLighting), r.lit);
    EXPECT_EQ(shown(kPanel, kPneuDialLighting), r.lit);
    // Being shown and being lit are separate: the overlay keeps its lit flag in all rows, even
    // while hidden, whereas the needle's lit flag follows the panel lights.
    EXPECT_TRUE(lit(kPanel, kLighting));
    EXPECT_EQ(lit(kPanel, kPneuNeedle), r.lit);
    EXPECT_FALSE(lit(kPanel, kLeftAft)) << "switch pictures keep their flags as loaded";
  }
}

// The START and IGN OVRD handlers return before the click sound when the position cannot change,
// so the sound count tells a real step from an ignored one.
TEST_F(FuelPanel, SwitchStepsClickOnlyOnAChange) {
  struct Row {
    const char* name;
    int32_t before;
    size_t rect;
    int32_t after;
    const char* why;
  } rows[] = {
      {"lstart", 0, kLStartLower, 1, "lower half counts up"},
      {"lstart", 1, kLStartLower, 2, "up to 2"},
      {"lstart", 2, kLStartLower, 2, "at 2 the lower half does nothing"},
      {"lstart", 2, kLStartUpper, 0, "the upper half returns to 0"},
      {"lstart", 1, kLStartUpper, 0, "from 1 too"},
      {"lstart", 0, kLStartUpper, 0, "at 0 the upper half does nothing"},
      {"rstart", 0, kRStartLower, 1, "R START lower half"},
      {"rstart", 2, kRStartUpper, 0, "R START upper half"},
      {"lignition", 0, kLIgnLower, 1, "IGN lower half: OFF to the lower position"},
      {"lignition", 1, kLIgnLower, 1, "lower position stays"},
      {"lignition", 2, kLIgnLower, 0, "from the upper position back to OFF"},
      {"lignition", 0, kLIgnUpper, 2, "IGN upper half: OFF to the upper position"},
      {"lignition", 2, kLIgnUpper, 2, "upper position stays"},
      {"lignition", 1, kLIgnUpper, 0, "from the lower position back to OFF"},
      {"rignition", 0, kRIgnUpper, 2, "R IGN upper half"},
      {"rignition", 2, kRIgnLower, 0, "R IGN lower half"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_var(r.name, r.before);
    // The play count adds up over the whole test, so only the difference across one click is
    // meaningful.
    const int clicks = plays(kPanel, kClick);
    click(kPanel, r.rect);
    EXPECT_EQ(var(r.name), r.after);
    EXPECT_EQ(plays(kPanel, kClick) - clicks, r.after != r.before ? 1 : 0);
  }
  // START PUMP and the pumps toggle and click every time.
  for (size_t rect : {size_t{kStartPumpRect}, size_t{kLeftAftRect}, size_t{kRightFwdRect}}) {
    const int clicks = plays(kPanel, kClick);
    // Two clicks put the switch back where it was, yet both must sound, since toggling has no end
    // position.
    click(kPanel, rect);
    click(kPanel, rect);
    EXPECT_EQ(plays(kPanel, kClick) - clicks, 2);
  }
}

// A click writes the named variable at once, but the START and IGN pictures read start_copy and
// ignition_copy, which change only in update(). Pump pictures read state.pumps directly.
TEST_F(FuelPanel, StartAndIgnitionPicturesFollowTheUpdatesCopies) {
  LoadedModule& m = module(kPanel);
  set_var("lstart", 0);
  set_var("rignition", 0);
  step();
  click(kPanel, kLStartLower);
  click(kPanel, kRIgnUpper);
  click(kPanel, kCtrFwdRect);
  sim.frame(m);
  EXPECT_EQ(value(kPanel, kLStart), 0) << "shows the copy of the last update";
  EXPECT_EQ(value(kPanel, kRIgnition), 0);
  EXPECT_EQ(value(kPanel, kCtrFwd), 1) << "the panel's own switches show at once";
  step();
  EXPECT_EQ(value(kPanel, kLStart), 1);
  EXPECT_EQ(value(kPanel, kRIgnition), 2);
  set_var("lstart", 9);
  step();
  EXPECT_EQ(value(kPanel, kLStart), 2) << "an outside value stays within the pictures";
}

// The timer is a clock second, not a duration. A press at 30 stores 29, which comes round 59 s
// later. A press at 0 stores -1, which no clock second matches, and step 9 of the next update
// turns it into 59.
TEST_F(FuelPanel, FuelHeatLastsUntilTheSecondBeforeThePress) {
  struct Row {
    int32_t press_second;
    int32_t off_second;
    const char* why;
  } rows[] = {
      {30, 29, "about 59 s later"},
      {0, 59, "a press at second 0 ends at 59"},
      {59, 58, "a press at 59 ends at 58"},
      {1, 0, "a press at 1 ends at 0"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    begin();
    sim.set_second(r.press_second);
    // fuel_heat_press takes the second from the clock token, so the panel is updated with the new
    // second before the click.
    update();
    click(kPanel, kLHeatRect);
    EXPECT_EQ(var("lfuelheat"), 1) << "on at the press";
    int updates = 0;
    // At 18 updates a second this allows 70 s, so a timer that never fires fails the checks below
    // and does not hang the test.
    while (var("lfuelheat") == 1 && updates < 70 * 18) {
      update();
      ++updates;
    }
    EXPECT_EQ(sim.token(5), r.off_second);
    // The expected run is about 59 * 18 = 1062 updates and the bound is 1044. It catches a timer
    // that fires soon after the press, for example one armed at the current second.
    EXPECT_GT(updates, 58 * 18) << "not before the minute has nearly passed";
    EXPECT_EQ(var("rfuelheat"), 0) << "the other side is not touched";
  }
}

TEST_F(FuelPanel, FuelHeatButtonLatchAndRepeatedPresses) {
  sim.set_second(10);
  update();
  // The button deadline counts from the tick copy of the last update, which is this value, so the
  // latch clears at pressed_at + 18.
  const double pressed_at = sim.token(1);
  click(kPanel, kRHeatRect);
  step();
  EXPECT_EQ(value(kPanel, kRHeat), 1) << "button held in";
  // A press while the latch holds only clicks: the minute is not re-armed.
  const int clicks = plays(kPanel, kClick);
  // Had the second press re-armed the minute, it would store 19 and the heat would end there; the
  // check for second 9 further down rules that out.
  sim.set_second(20);
  click(kPanel, kRHeatRect);
  EXPECT_EQ(plays(kPanel, kClick) - clicks, 1);
  while (sim.token(1) < pressed_at + 17) step();
  EXPECT_EQ(value(kPanel, kRHeat), 1) << "17 ticks after the press";
  step();
  EXPECT_EQ(value(kPanel, kRHeat), 0) << "released at the press tick + 18";

  // The minute still ends at second 9, the second before the first press.
  while (var("rfuelheat") == 1) update();
  EXPECT_EQ(sim.token(5), 9);

  // A press after the latch cleared re-arms the minute.
  sim.set_second(40);
  update();
  // The latch is 0 by now, so the press takes the arming branch again and stores 39.
  click(kPanel, kRHeatRect);
  while (var("rfuelheat") == 1) update();
  EXPECT_EQ(sim.token(5), 39);
}

// An idle minute timer holds -5, which no clock second from 0 to 59 equals. The update clears the
// heat variable only when the timer fires, so a value from outside is left alone.
TEST_F(FuelPanel, IdleFuelHeatTimersNeverFire) {
  // Set by someone else, never pressed: no second of the clock ends it.
  set_var("lfuelheat", 1);
  set_var("rfuelheat", 1);
  sim.set_second(50);
  // 70 s of updates pass every clock second at least once, including the wrap from 59 to 0.
  update(70 * 18);
  EXPECT_EQ(var("lfuelheat"), 1);
  EXPECT_EQ(var("rfuelheat"), 1);
}

TEST_F(FuelPanel, PowerUpPumpsFromTheEnginesAtTheFirstDraw) {
  struct Row {
    // Whether the panel gets its token values before the first draw. Without an update they read
    // 0, so even engines at 50 % look stopped to power_up.
    bool update_first;
    double n2_1, n2_2, q;
    // With N2 at 10 and 0 and 10 gal, 10 > 10 is false, so side is 0; the sum is not 0 and 10 > 5,
    // so centre is 1. The two groups follow different tests and can disagree.
    int32_t side, centre;
    const char* why;
  } rows[] = {
      {true, 11, 0, 10, 1, 1, "engine 1 turning, centre fuel"},
      {true, 0, 11, 10, 1, 1, "engine 2 turning"},
      {true, 10, 0, 10, 0, 1, "N2 exactly 10 is not turning; a non-zero sum runs the centre pumps"},
      {true, 20, 20, 5, 1, 0, "centre tank at 5 gal: centre pumps off"},
      {true, 0, 0, 10, 0, 0, "cold engines: all off"},
      {true, 5, -5, 10, 0, 0, "an N2 sum of 0 leaves the centre pumps off"},
      {false, 50, 50, 10, 0, 0, "draw before the first update: tokens read 0"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    set_var("lstart", 2);
    set_var("rignition", 1);
    // begin() is not used here: its step() would draw the first frame before the row's N2 and fuel
    // values are set, and power-up happens at that first draw.
    start({kPanel});
    set_token(625, r.n2_1);
    set_token(644, r.n2_2);
    set_token(kCentreGal, r.q);
    LoadedModule& m = module(kPanel);
    if (r.update_first) update();
    sim.frame(m);
    for (Element e : {kLeftAft, kRightAft, kLeftFwd, kRightFwd})
      EXPECT_EQ(value(kPanel, e), r.side);
    for (Element e : {kCtrAft, kCtrFwd}) EXPECT_EQ(value(kPanel, e), r.centre);
    EXPECT_EQ(value(kPanel, kStartPump), 0);
    EXPECT_EQ(var("lstart"), 2) << "not written at power-up";
    EXPECT_EQ(var("rignition"), 1);
  }
}

// The three panels that steer the fuel selectors, loaded together: each sends its own events
// on every update, and the last sender of an update decides the selector.
TEST_F(FuelPanel, ThreeSelectorPanelsEachSendOnEveryUpdate) {
  sim.reset();
  // The order of the names matters: the panels update in this order, which fixes the order of the
  // events below and which panel has the last word.
  start({kPanel, "tarqfueltest", "qa_vran_fuelpumps"});
  set_token(kBusVolts, 28);
  set_token(kCentreGal, 10);  // no pumps on: this panel wants LEFT and RIGHT
  step();  // the first update also turned engine 2 to its right tank, once
  EXPECT_EQ(sim.token(kSelector2), 3);
  // Repeating the round shows that the panels never settle: each round starts with selector 1 back
  // on the centre tank, so the same events go out again.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const size_t from = sim.key_events().size();
    update();
    std::vector<std::pair<std::string, uint32_t>> sent;
    for (size_t i = from; i < sim.key_events().size(); ++i)
      sent.emplace_back(sim.key_events()[i].module, sim.key_events()[i].id);
    // Engine 2 is missing from the list because its selector already reports 3, which keeps this
    // panel's rule 5 quiet; rule 4 alone sends, for engine 1.
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {kPanel, L1},                   // it finds the selector on CENTRE, left by the last sender
        {"tarqfueltest", C1},           // more than 5 gal: CENTRE, after LEFT above
        {"qa_vran_fuelpumps", A1},      // all switches off: ALL, then CENTRE, whatever it reads
        {"qa_vran_fuelpumps", C1},
    };
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(sim.token(kSelector1), 6) << "the pump panel, updated last, decides";
  }
}

}  // namespace
}  // namespace host
