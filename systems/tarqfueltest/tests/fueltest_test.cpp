// The fuel control panel through the stand-in: the engine 1 selector events, the crossfeed
// valve and jet pump timeline, FUEL TRANS and its spring-back, the eight lights and their lamp
// power, the multimedia clicks, the tooltip record and the power-up values.
#include <cstring>
#include <vector>

#include "module_test.h"

namespace host {
namespace {

// Works the fuel control panel by mouse clicks and simulator tokens, and checks the pictures, key
// events and sounds that come back. Clicks change the panel's state at once, while the valve,
// light and selector logic runs only in an update, so most checks click or set tokens first and
// then step. Tests whose rows need a fresh panel call begin() for each one; the click and FUEL
// TRANS tests let each row continue from the last, so their row order matters.
constexpr const char* kPanel = "tarqfueltest";
constexpr const char* kClick = "sound\\kaltimoclick.wav";

// Mouse rectangles, in list order.
enum Rect : size_t {
  // These values are positions in the panel's mouse table, so a row inserted or moved there must
  // be matched here or the clicks land on another control. The tooltip area comes after these
  // eight and has no entry.
  kJetPumpL, kJetPumpR, kTransUpperL, kTransUpperR, kTransLowerL, kTransLowerR,
  kXfeedRight, kXfeedLeft,
};
// Elements, in chain order.
enum Element : size_t {
  // These are positions in the panel's element chain and must change with it; a mismatch would
  // read another element's picture.
  kBackground, kLettering, kJetPumpLSw, kJetPumpRSw, kBoostPumpLSw, kBoostPumpRSw,
  kFuelTransLSw, kFuelTransRSw, kBoostLightL, kBoostLightR, kTransLightL, kTransLightR,
  kFuelXfeedLight, kXfeedLight, kLhJetPumpLight, kRhJetPumpLight, kXfeedKnob,
};

// Here kLeft and kRight are key event ids for the engine 1 selector, not the panel's Side values,
// so they cannot index its two-sided arrays.
constexpr uint32_t kAll = 0x101a4, kLeft = 0x101a5, kRight = 0x101a6, kCentre = 0x101a9;

// Token numbers, not quantities: kCentreGal is the token of the centre tank here, while the
// panel's logic uses the same name for its 5.0 limit. The left tank is 304 and the right 303.
constexpr int kFuelLeft = 304, kFuelRight = 303, kCentreGal = 305, kSelector = 635;
constexpr int kStarter1 = 563, kStarter2 = 573, kGenerator1 = 566, kBusVolts = 753;
constexpr int kPanelLights = 10;

class FuelControl : public ModuleTest {
 protected:
  void SetUp() override { begin(); }
  // A fresh panel with lamp power and full tanks, after its first update and draw.
  void begin() {
    start({kPanel});
    set_token(kBusVolts, 28);
    set_token(kFuelLeft, 100);
    set_token(kFuelRight, 100);
    set_token(kCentreGal, 100);
    // Position 6 is the centre tank, which is what the panel wants with 100 in that tank, so the
    // update below sends no selector event.
    set_token(kSelector, 6);
    step();
  }
  // Returns only the events of this one update by remembering the list's length beforehand; events
  // from earlier updates stay in the list but are left out.
  std::vector<uint32_t> next_update_keys() {
    const size_t from = sim.key_events().size();
    update();
    std::vector<uint32_t> ids;
    for (size_t i = from; i < sim.key_events().size(); ++i) ids.push_back(sim.key_events()[i].id);
    return ids;
  }
  bool light(size_t element) { return value(kPanel, element) == 1; }
  // The total covers every matching sound still on record, so callers take the difference around
  // the clicks they are testing.
  int clicks() {
    int n = 0;
    for (const MultimediaRecord& r : sim.multimedia_sounds())
      n += r.module == kPanel && r.file == kClick;
    return n;
  }
};

TEST_F(FuelControl, EngineOneSelectorFollowsTheCentreTankAndTheCrossfeed) {
  struct Row {
    double q, selector;
    // The value 99 is no mouse rectangle; the loop tests for it and skips the click, which leaves
    // the crossfeed at NORM as power-up set it.
    size_t xfeed_click;  // kXfeedRight, kXfeedLeft, or 99 to stay at NORM
    std::vector<uint32_t> keys;
    const char* why;
  } rows[] = {
      {10, 2, 99, {kCentre}, "more than 5: CENTRE"},
      {10, 2, kXfeedLeft, {kCentre}, "more than 5: CENTRE whatever the crossfeed"},
      {10, 6, kXfeedRight, {}, "already on CENTRE"},
      {4, 6, 99, {kAll}, "below 5 at NORM: ALL"},
      {4, 1, 99, {}, "already on ALL"},
      {4, 1, kXfeedLeft, {kLeft}, "below 5 at L TANK: LEFT"},
      {4, 1, kXfeedRight, {kRight}, "below 5 at R TANK: RIGHT"},
      {4, 3, kXfeedRight, {}, "already on RIGHT"},
      {5, 2, 99, {}, "exactly 5: nothing"},
      {5, 2, kXfeedLeft, {}, "exactly 5 at L TANK: nothing"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    begin();
    // The click moves the crossfeed at once, and the single update that follows sees it together
    // with the new tokens. With 4 in the centre tank, selector 1 and a click to L TANK, the wanted
    // position is 2, so exactly one LEFT event goes out.
    if (r.xfeed_click != 99) click(kPanel, r.xfeed_click);
    set_token(kCentreGal, r.q);
    set_token(kSelector, r.selector);
    EXPECT_EQ(next_update_keys(), r.keys);
  }
  // No memory of an earlier send: a simulator that does not follow gets the event every update.
  begin();
  // An empty effect keeps the selector token at 2 after the event. The panel compares that token
  // afresh at each update, so three updates must send CENTRE three times.
  sim.set_key_effect(kCentre, [](Simulator&, int32_t) {});
  set_token(kCentreGal, 10);
  set_token(kSelector, 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(next_update_keys(), std::vector<uint32_t>{kCentre});
}

TEST_F(FuelControl, CrossfeedValveAndJetPumpTimeline) {
  // Each light's lit spans: offsets from the first click's tick of the updates that turn it on
  // and off (off -1: still lit at the end).
  struct Span {
    int on, off;
    bool operator==(const Span&) const = default;
  };
  using Spans = std::vector<Span>;
  // In the last row the first click sets the right-side deadline 54, the return at 20 sets the
  // second one to 74, and the click at 40 moves the first to 94. The light therefore goes out at
  // 74. The valve's travel restarts at 40, so XFEED lasts until 40 + 36 = 76 and FUEL XFEED
  // follows.
  struct Row {
    std::vector<std::pair<int, size_t>> clicks;  // (tick offset, rectangle)
    Spans xfeed, fuel_xfeed, lh_jet_pump, rh_jet_pump;
    const char* why;
  } rows[] = {
      {{{0, kXfeedRight}}, {{1, 36}}, {{36, -1}}, {{1, 54}}, {},
       "to R TANK: XFEED 36 ticks, then FUEL XFEED; LH JET PUMP 54 ticks"},
      {{{0, kXfeedLeft}}, {{1, 36}}, {{36, -1}}, {}, {{1, 54}}, "to L TANK: RH JET PUMP"},
      {{{0, kXfeedRight}, {10, kXfeedLeft}}, {{1, 46}}, {}, {{1, 54}}, {},
       "back to NORM early: in transit until the back-to-NORM end, the valve never opens"},
      {{{0, kXfeedRight}, {100, kXfeedLeft}}, {{1, 36}, {101, 136}}, {{36, 101}},
       {{1, 54}, {101, 154}}, {}, "R TANK back to NORM: the second right-side deadline"},
      {{{0, kXfeedLeft}, {100, kXfeedRight}}, {{1, 36}, {101, 136}}, {{36, 101}}, {},
       {{1, 54}, {101, 154}}, "L TANK back to NORM: the left deadline again"},
      {{{0, kXfeedRight}, {20, kXfeedLeft}, {40, kXfeedRight}}, {{1, 76}}, {{76, -1}},
       {{1, 74}}, {}, "R TANK, NORM, R TANK again: either right-side deadline ends LH JET PUMP"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    begin();
    const size_t lights[] = {kXfeedLight, kFuelXfeedLight, kLhJetPumpLight, kRhJetPumpLight};
    Spans seen[4];
    size_t next = 0;
    // Each step is one tick, and offset 0 reads the panel before any click. Running to 200 goes
    // past the latest expected change, at 154, so a light that came back on later would show as an
    // extra span.
    for (int offset = 0; offset <= 200; ++offset) {
      if (offset > 0) step();
      // A light shows the last update; a click after this draw shows from the next step.
      for (size_t k = 0; k < 4; ++k) {
        const bool on = light(lights[k]);
        // A span whose off is still -1 is the one being lit; a new span starts only when there is
        // none, so a steady light gives one entry.
        const bool open = !seen[k].empty() && seen[k].back().off < 0;
        if (on && !open) seen[k].push_back({offset, -1});
        if (!on && open) seen[k].back().off = offset;
      }
      while (next < r.clicks.size() && r.clicks[next].first == offset)
        click(kPanel, r.clicks[next++].second);
    }
    EXPECT_EQ(seen[0], r.xfeed) << "XFEED";
    EXPECT_EQ(seen[1], r.fuel_xfeed) << "FUEL XFEED";
    EXPECT_EQ(seen[2], r.lh_jet_pump) << "LH JET PUMP";
    EXPECT_EQ(seen[3], r.rh_jet_pump) << "RH JET PUMP";
  }
}

TEST_F(FuelControl, CrossfeedAndSwitchClicks) {
  struct Row {
    size_t rect;
    int times;
    int clicks;
    double knob_after;
    const char* why;
  } rows[] = {
      {kXfeedRight, 1, 1, 2, "NORM to R TANK"},
      {kXfeedRight, 1, 0, 2, "at R TANK: nothing, no click"},
      {kXfeedLeft, 2, 2, 0, "R TANK to NORM to L TANK"},
      {kXfeedLeft, 1, 0, 0, "at L TANK: nothing, no click"},
      {kJetPumpL, 2, 2, 0, "the JET PUMP click always sounds"},
  };
  // The rows share one panel and build on each other: the second finds the knob already at R TANK,
  // and the JET PUMP row expects 0 because the knob still stands at L TANK.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    const int before = clicks();
    for (int i = 0; i < r.times; ++i) click(kPanel, r.rect);
    step();
    EXPECT_EQ(clicks() - before, r.clicks);
    EXPECT_EQ(value(kPanel, kXfeedKnob), r.knob_after);
  }
  for (const MultimediaRecord& m : sim.multimedia_sounds()) {
    EXPECT_EQ(m.flags, 0x20001u);
    EXPECT_TRUE(m.null_module);
  }
  EXPECT_EQ(plays(kPanel, kClick), 0) << "never through GaugeSound";
}

TEST_F(FuelControl, FuelTransStepsAndSpringBack) {
  struct Row {
    size_t rect;
    double picture_after;
    int clicks;
    const char* why;
  } rows[] = {
      {kTransUpperL, 2, 1, "AUTO to ON"},
      {kTransUpperL, 2, 0, "ON stays"},
      {kTransLowerL, 1, 1, "ON to AUTO"},
      {kTransLowerL, 0, 1, "AUTO to RESET"},
      {kTransLowerL, 0, 0, "at RESET the lower half does nothing"},
      {kTransUpperL, 0, 0, "at RESET the upper half does nothing"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    const int before = clicks();
    click(kPanel, r.rect);
    // Drawing alone leaves the tick where it was, so however many rows run, the spring-back still
    // counts from the last update. The two rows at RESET return early in the panel and do not
    // restart that deadline.
    sim.frame(module(kPanel));
    EXPECT_EQ(value(kPanel, kFuelTransLSw), r.picture_after);
    EXPECT_EQ(clicks() - before, r.clicks);
  }
  // RESET was set at the tick of the last update, t: AUTO again at the update that sees t + 18.
  update(17);
  // 17 ticks after RESET the deadline is not yet due, so the picture is still 0; the next step
  // brings the 18th tick.
  sim.frame(module(kPanel));
  EXPECT_EQ(value(kPanel, kFuelTransLSw), 0);
  step();
  EXPECT_EQ(value(kPanel, kFuelTransLSw), 1);
  EXPECT_EQ(value(kPanel, kFuelTransRSw), 1) << "the right switch was never touched";
}

TEST_F(FuelControl, LightConditions) {
  struct Row {
    std::vector<std::pair<int, double>> tokens;
    std::vector<size_t> clicks;
    std::vector<size_t> lit;
    const char* why;
  } rows[] = {
      {{}, {}, {}, "full tanks, no generator: all dark"},
      {{{kStarter1, 1}}, {}, {kBoostLightL}, "engine 1 starting"},
      {{{kStarter2, 1}}, {}, {kBoostLightR}, "engine 2 starting"},
      {{{kFuelLeft, 1.99}}, {}, {kBoostLightL}, "left tank below 2.0"},
      {{{kFuelLeft, 2.0}}, {}, {}, "left tank at 2.0"},
      {{{kFuelRight, 2.49}}, {}, {kBoostLightR}, "right tank below 2.5"},
      {{{kFuelRight, 2.5}}, {}, {}, "right tank at 2.5"},
      {{}, {kJetPumpR}, {kBoostLightR}, "JET PUMP R at OFF"},
      {{{kCentreGal, 4}}, {kXfeedLeft}, {kBoostLightL, kXfeedLight, kRhJetPumpLight},
       "L TANK below 5"},
      {{{kCentreGal, 5}}, {kXfeedRight}, {kXfeedLight, kLhJetPumpLight}, "R TANK at exactly 5"},
      {{}, {kTransUpperL}, {kTransLightL}, "FUEL TRANS L at ON"},
      {{{kGenerator1, 1}}, {}, {kTransLightL, kTransLightR}, "AUTO with a generator, above 5"},
      {{{kGenerator1, 1}, {kCentreGal, 5}}, {}, {}, "AUTO with a generator at exactly 5"},
      {{{kGenerator1, 1}}, {kTransLowerR}, {kTransLightL}, "RESET never lights it"},
  };
  // All eight lights are checked in each row, so one missing from the row's list must be dark.
  const size_t all[] = {kBoostLightL, kBoostLightR, kTransLightL, kTransLightR,
                        kFuelXfeedLight, kXfeedLight, kLhJetPumpLight, kRhJetPumpLight};
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    begin();
    for (const auto& [token, v] : r.tokens) set_token(token, v);
    for (size_t c : r.clicks) click(kPanel, c);
    // One tick is enough for the conditions but too short for any deadline: a crossfeed click
    // still shows XFEED and the opposite JET PUMP light, and FUEL TRANS R is still at RESET rather
    // than back at AUTO.
    step();
    for (size_t l : all) {
      const bool expected = std::find(r.lit.begin(), r.lit.end(), l) != r.lit.end();
      EXPECT_EQ(light(l), expected) << "light element " << l;
      EXPECT_TRUE(lit(kPanel, l)) << "lights are always drawn lit";
    }
  }
}

TEST_F(FuelControl, LampPowerAboveTenVoltsWithTheRecorderLampTest) {
  sim.reset();
  start({"qa_vran_fdrentry", kPanel});
  // Full side tanks keep the BOOST PUMP lights from lighting for low fuel, so once the lamp test
  // ends all eight lights must go dark.
  set_token(kFuelLeft, 100);
  set_token(kFuelRight, 100);
  set_token(kPanelLights, 1);
  step();
  struct Row {
    double volts;
    bool lamps, knob_lit;
  } rows[] = {{10, false, false}, {10.5, true, true}, {0, false, false}, {28, true, true}};
  const size_t all[] = {kBoostLightL, kBoostLightR, kTransLightL, kTransLightR,
                        kFuelXfeedLight, kXfeedLight, kLhJetPumpLight, kRhJetPumpLight};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.volts << " V");
    set_token(kBusVolts, r.volts);
    click("qa_vran_fdrentry", 2);  // TEST: the lamp test for 3 ticks
    step();
    ASSERT_EQ(var("test"), 1);
    for (size_t l : all) EXPECT_EQ(light(l), r.lamps) << "light element " << l;
    EXPECT_EQ(lit(kPanel, kXfeedKnob), r.knob_lit);
    // The lamp test has to run out here, or the next row would start with it still on and the dark
    // check below would fail.
    step(3);
    ASSERT_EQ(var("test"), 0);
    for (size_t l : all) EXPECT_FALSE(light(l)) << "light element " << l;
  }
  // The last row left the bus at 28 V, so only the panel lights change and the dark knob can be
  // put down to them.
  set_token(kPanelLights, 0);
  step();
  EXPECT_FALSE(lit(kPanel, kXfeedKnob)) << "the knob is lit only with the panel lights";
}

TEST_F(FuelControl, PowerUpLetteringAndTheFixedBoostSwitches) {
  sim.reset();
  start({kPanel});
  LoadedModule& m = module(kPanel);
  // No update has run, so the pictures come straight from the State defaults, where 1 stands for
  // NORM on the jet pumps and crossfeed and for AUTO on FUEL TRANS.
  sim.frame(m);  // the first draw before any update
  EXPECT_EQ(value(kPanel, kLettering), 0) << "blank until the first update";
  EXPECT_TRUE(lit(kPanel, kLettering));
  EXPECT_EQ(value(kPanel, kJetPumpLSw), 1);
  EXPECT_EQ(value(kPanel, kJetPumpRSw), 1);
  EXPECT_EQ(value(kPanel, kFuelTransLSw), 1);
  EXPECT_EQ(value(kPanel, kFuelTransRSw), 1);
  EXPECT_EQ(value(kPanel, kXfeedKnob), 1) << "NORM";
  EXPECT_EQ(value(kPanel, kBoostPumpLSw), 2);
  step();
  EXPECT_EQ(value(kPanel, kLettering), 1);
  EXPECT_EQ(value(kPanel, kBoostPumpRSw), 2) << "fixed at AUTO";
  EXPECT_EQ(m.bound, std::vector<std::string>{"test"}) << "its only named variable";
  EXPECT_EQ(m.sound_references, 1) << "GaugeSound is loaded though it plays nothing";
  sim.kill(m);
  EXPECT_EQ(m.sound_references, 0) << "and freed at kill";
}

TEST_F(FuelControl, TooltipRecordSitsBeforeParentEnd) {
  LoadedModule& m = module(kPanel);
  const gauge::MouseRect* r = m.header->mouse;
  ASSERT_EQ(r->kind, gauge::ParentBegin);
  ++r;
  // The count of eight must equal the number of rows in the panel's mouse table; adding a
  // clickable area there means changing it here and in the children check below.
  for (int i = 0; i < 8; ++i, ++r) ASSERT_EQ(r->kind, gauge::Child) << i;
  ASSERT_EQ(r->kind, gauge::User);
  EXPECT_GT(r->width, 0);
  EXPECT_GT(r->height, 0);
  ASSERT_TRUE(m.contains(r->tooltip));
  EXPECT_GT(strlen(r->tooltip), 0u);
  EXPECT_TRUE(m.contains(r->data));
  ++r;
  EXPECT_EQ(r->kind, gauge::ParentEnd);
  EXPECT_EQ((r + 1)->kind, gauge::EndOfList);
  EXPECT_EQ(m.children.size(), 8u) << "the stand-in calls only the Child records";
}

}  // namespace
}  // namespace host
