// The electrical power panel through the stand-in: its records, power-up, switches and their
// clicks and springs, the APU from start to shut-down, the bus logic, the CSDs, the meter and
// load needles, the battery charge and the lighting.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "electric_panel.h"

namespace host::electric_test {
namespace {

using gauge::ModuleVar;

// ---- Records ---------------------------------------------------------------------------------

TEST_F(ElectricTest, RecordsFollowThePanelsOrder) {
  start({kPanel});
  update();
  LoadedModule& m = module(kPanel);

  // These are the Token values written out as plain numbers, so changing an enumerator cannot
  // quietly change what is expected here. The order matters: entry 0 must be 759, the battery
  // master, and entry 10 must be 5, the clock second.
  const int32_t tokens[] = {759, 1, 753, 60, 566, 576, 323, 625, 644, 752, 5};
  // The table is read from raw memory, 0xc8 bytes into the module header, so this check depends on
  // the header's exact layout. ModuleVar must keep the size and field order of the entries stored
  // there, or every entry after the first is read from the wrong place.
  const auto* vars =
      reinterpret_cast<const ModuleVar*>(reinterpret_cast<const uint8_t*>(m.header) + 0xc8);
  for (size_t i = 0; i < std::size(tokens); ++i) EXPECT_EQ(vars[i].token, tokens[i]) << i;
  EXPECT_EQ(m.refresh_count, 11);

  // The whole vector is compared, so the order and the number of names (32) count as much as the
  // spelling. A name added to the panel has to be inserted here at the position where it is bound.
  const std::vector<std::string> bindings = {
      "extpwr",       "apufire",   "dim",       "test",     "ohlights",  "lgenreset", "rgenreset",
      "simcsdl",      "simcsdr",   "emerpwr",   "lbus",     "rbus",      "ldcbus",    "rdcbus",
      "emergac",      "emergdc",   "dcbusoff",  "lcsdoil",  "rcsdoil",   "lgenb",     "rgenb",
      "apuair",       "apugenoff", "lbusoff",   "rbusoff",  "bothacoff", "lcsdpress", "rcsdpress",
      "bothcsdpress", "apuoil",    "apuagent1", "apuagent2"};
  EXPECT_EQ(m.bound, bindings);
  EXPECT_TRUE(m.registered.empty());

  // Cursors in list order; the CSD test and the disconnects repeat while held.
  const int32_t cursors[] = {2, 1, 2, 1, 5, 1, 2, 5, 5, 5, 5, 5, 5, 5, 5,
                             5, 2, 2, 1, 1, 5, 1, 2, 5, 5, 5, 5, 1, 1};
  // The loop below indexes cursors by the module's own child count, so a longer list would read
  // past the array. The assertion therefore has to end the test rather than merely record a
  // failure.
  ASSERT_EQ(m.children.size(), std::size(cursors));
  for (size_t i = 0; i < m.children.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.children[i]->cursor, cursors[i]);
    // Only rectangles 20, 27 and 28 repeat. Their flags differ from the others in a single bit,
    // 0x00200000.
    const bool repeats = i == kCsdTest || i == kDisconnectL || i == kDisconnectR;
    EXPECT_EQ(m.children[i]->flags, repeats ? 0x20200000u : 0x20000000u);
  }

  // Kinds (0 static, 1 needle, 3 slider, 4 icon) and the icons' picture counts in chain order.
  // clang-format off
  const std::string kinds = "03" "4444444" "44444" "44444444444444444" "1111111111111" "111"
                            "33" "040404040404";
  // clang-format on
  ASSERT_EQ(m.elements.size(), kinds.size());
  // The Element enum and the kinds string must describe the same chain: 2 + 7 + 5 + 17 + 13 + 3 +
  // 2 + 12 = 61, with kFirstPlacard at 49. An element inserted in one and not the other would
  // shift every later index used by the tests.
  ASSERT_EQ(static_cast<size_t>(kElementCount), kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(m.elements[i]->kind, kinds[i] - '0') << i;
  // Elements 2 to 30 are all of kind 4 in the string above, which is what makes the cast to
  // IconRecord valid. The five from kGenLSwitch to kBatterySwitch have three positions and so
  // three pictures; the lights and the remaining switches have two.
  for (size_t i = kApuLeftLight; i <= kDisconnectRSwitch; ++i) {
    const int32_t three = i >= kGenLSwitch && i <= kBatterySwitch ? 3 : 2;
    EXPECT_EQ(reinterpret_cast<const gauge::IconRecord*>(m.elements[i])->pictures, three) << i;
  }

  // Needle points: the values the needles are calibrated for.
  const struct {
    size_t element;
    // These are values at calibration points, not needle positions. The meter selector has no
    // point at 3, so that position falls between the points for 2 and 4, and the first left DC
    // needle is calibrated toward -20 where its neighbours go to 20.
    std::vector<double> values;
    // clang-format off
  } needles[] = {
      {kApuSpeed, {0, 100}},          {kApuSecond, {0, 5}},
      {kApuTemperature, {0, 400, 500, 600, 700}},
      {kMeterSelectorNeedle, {0, 1, 2, 4, 5}},
      {kCsdOilL, {0, 500, 1000}},     {kCsdOilR, {0, 500, 1000}},
      {kLoadL, {0, 50}},              {kLoadR, {0, 50}},
      {kApuLoad, {0, 50}},            {kDcL1, {0, -20}},
      {kDcL2, {0, 20}},               {kDcR1, {0, 20}},
      {kDcR2, {0, 20}},               {kAcMeter1, {25, 100}},
      {kAcMeter2, {25, 115}},         {kDcMeter, {-40, 40}},
  };
  // clang-format on
  for (const auto& n : needles) {
    SCOPED_TRACE(n.element);
    const auto* record = reinterpret_cast<const gauge::NeedleRecord*>(m.elements[n.element]);
    // Asserted because the next loop reads points[k] up to the expected count, which would run
    // past a shorter record.
    ASSERT_EQ(record->point_count, static_cast<int32_t>(n.values.size()));
    for (size_t k = 0; k < n.values.size(); ++k) EXPECT_EQ(record->points[k].value, n.values[k]);
  }
}

// ---- Power-up --------------------------------------------------------------------------------

TEST_F(ElectricTest, PowerUpAtTheFirstDraw) {
  struct Row {
    // Power-up values are chosen at the first draw from the panel's own copies of the tokens, so
    // it matters whether an update has refreshed those copies by then.
    bool draw_first;
    // 1 is battery on, 2 is battery on with the third position set as well.
    double battery_picture;
    double spare;
    const char* why;
  } rows[] = {
      {true, 1, 1, "drawn before the first update, SimBatteryMaster and SimOnGround read 0"},
      {false, 2, 0, "drawn after it: the third-position flag is set, the spare is off on ground"},
  };
  // Every other control's power-up picture (the meter selector is a needle).
  const struct {
    size_t element;
    double value;
    // clang-format off
  } pictures[] = {
      {kGenLSwitch, 2},    {kGenRSwitch, 2},    {kMasterSwitch, 0},  {kLoadSelector, 0},
      {kFireSwitch, 0},    {kApuBusLSwitch, 1}, {kApuBusRSwitch, 1}, {kExtBusLSwitch, 0},
      {kExtBusRSwitch, 0}, {kAcTieSwitch, 1},   {kDcTieSwitch, 1},
      {kApuGenSwitch, 1},  {kCsdTestButton, 0}, {kAgent1Push, 0},    {kAgent2Push, 0},
      {kGuardLSwitch, 0},  {kGuardRSwitch, 0},  {kMeterSelectorNeedle, 5},
  };
  // clang-format on
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // Each row needs a panel that has never been drawn, because the power-up positions are set
    // only once.
    Simulator::Scoped scoped(sim);
    power();
    set_var("emerpwr", 1);
    start({kPanel});
    LoadedModule& m = module(kPanel);
    // The simulator already holds battery 1 and on-ground 1 here, but the panel has not refreshed
    // its copies and still sees 0. The third position therefore stays clear and the spare switch
    // goes to 1; the update that follows brings in battery 1, which gives picture 1 instead of 2.
    if (r.draw_first) sim.frame(m);
    update();
    sim.frame(m);
    EXPECT_EQ(element(kBatterySwitch), r.battery_picture);
    EXPECT_EQ(element(kSpareSwitch), r.spare);
    for (const auto& p : pictures) EXPECT_EQ(element(p.element), p.value) << p.element;
    EXPECT_EQ(var("emerpwr"), 1) << "EMER PWR keeps its outside value";

    // This switch powers up at 1, so if a later draw ran the power-up again the picture would
    // return to 1 and the check for 0 would fail.
    click(kPanel, kApuBusL);
    sim.frame(m);
    EXPECT_EQ(element(kApuBusLSwitch), 0) << "a later draw sets nothing again";
    step();
    EXPECT_EQ(element(kEmerPwrSwitch), 1) << "its picture shows the copy the update takes";
  }
}

// ---- Switches --------------------------------------------------------------------------------

TEST_F(ElectricTest, EachClickMovesOnePositionAndClicksAsItsSwitchDoes) {
  start({kPanel});
  // The first draw sets the power-up positions, so it has to happen before any click or it would
  // overwrite the result. No token has been set, so the panel counts as airborne and the spare
  // switch begins at 1, which is why its row expects 0 after one click.
  step();
  // The rows share one panel and each begins where the previous one stopped: the load selector
  // goes 0, 1, 2, 1 over the first four. A row cannot be moved or removed without checking the
  // later rows for the same switch.
  struct Row {
    size_t rect;
    // Two clicks on the load selector from 1 give picture 2 but two sounds, which shows that the
    // second click is heard although it moves nothing.
    int times;
    size_t element;
    double picture;
    int clicks;
    const char* why;
  } rows[] = {
      {kLoadUpper, 1, kLoadSelector, 0, 0, "load selector at 0: the upper part does nothing"},
      {kLoadLower, 1, kLoadSelector, 1, 1, "the lower part steps up and clicks"},
      {kLoadLower, 2, kLoadSelector, 2, 2, "at 2 it stays, and still clicks"},
      {kLoadUpper, 1, kLoadSelector, 1, 1, "the upper part steps down"},
      {kMeterRight, 1, kMeterSelectorNeedle, 5, 0, "meter selector at 5: right does nothing"},
      {kMeterLeft, 5, kMeterSelectorNeedle, 0, 5, "left steps down to 0, one click each"},
      {kMeterLeft, 1, kMeterSelectorNeedle, 0, 0, "at 0 left does nothing"},
      {kMeterRight, 1, kMeterSelectorNeedle, 1, 1, "right steps up"},
      {kMasterUpper, 1, kMasterSwitch, 0, 1, "APU master at OFF: up stays OFF and clicks"},
      {kMasterLower, 1, kMasterSwitch, 1, 1, "OFF to RUN"},
      {kMasterLower, 1, kMasterSwitch, 2, 1, "RUN to START: one position per click"},
      {kMasterLower, 1, kMasterSwitch, 2, 1, "START stays, and clicks"},
      {kMasterUpper, 1, kMasterSwitch, 0, 1, "up goes straight to OFF"},
      {kFire, 1, kFireSwitch, 1, 1, "fire switch pulled"},
      {kFire, 1, kFireSwitch, 0, 1, "and pushed in"},
      {kApuBusL, 1, kApuBusLSwitch, 0, 1, "APU left bus toggles"},
      {kApuBusR, 1, kApuBusRSwitch, 0, 1, "APU right bus toggles"},
      {kExtBusL, 1, kExtBusLSwitch, 1, 1, "external left bus toggles"},
      {kExtBusR, 1, kExtBusRSwitch, 1, 1, "external right bus toggles"},
      {kAcTie, 1, kAcTieSwitch, 0, 1, "AC tie toggles"},
      {kDcTie, 1, kDcTieSwitch, 0, 1, "DC tie toggles"},
      {kSpare, 1, kSpareSwitch, 0, 1, "spare toggles"},
      {kApuGen, 1, kApuGenSwitch, 0, 1, "APU GEN goes into its reset"},
      {kGenLLower, 1, kGenLSwitch, 2, 1, "generator at OFF: down stays OFF and clicks"},
      {kGenLUpper, 1, kGenLSwitch, 1, 1, "OFF to ON"},
      {kGenLUpper, 1, kGenLSwitch, 0, 1, "ON to RESET"},
      {kGenLUpper, 1, kGenLSwitch, 0, 1, "RESET stays"},
      {kGenLLower, 1, kGenLSwitch, 2, 1, "down from RESET straight to OFF"},
      {kGenRUpper, 1, kGenRSwitch, 1, 1, "right generator OFF to ON"},
      {kCsdTest, 1, kCsdTestButton, 1, 0, "CSD test: no click"},
      {kAgent1, 1, kAgent1Push, 1, 1, "agent 1 pressed"},
      {kAgent2, 1, kAgent2Push, 1, 1, "agent 2 pressed"},
      {kDisconnectL, 1, kDisconnectLSwitch, 0, 0, "disconnect under a closed guard: nothing"},
      {kGuardL, 1, kGuardLSwitch, 1, 1, "guard opened"},
      {kDisconnectL, 1, kDisconnectLSwitch, 1, 0, "under the open guard it presses, no click"},
      {kGuardR, 2, kGuardRSwitch, 0, 2, "right guard open and closed"},
      {kDisconnectR, 1, kDisconnectRSwitch, 0, 0, "right guard closed: nothing"},
  };
  LoadedModule& m = module(kPanel);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    const int before = clicks();
    // Only frames are drawn between the rows, with no updates, so no ticks pass and START, RESET
    // and the APU GEN reset cannot spring back while the table is still using them.
    for (int i = 0; i < r.times; ++i) click(kPanel, r.rect);
    sim.frame(m);
    EXPECT_EQ(element(r.element), r.picture);
    EXPECT_EQ(clicks() - before, r.clicks);
  }
  // The left guard was opened once and left open, while the right one was clicked twice and is
  // closed again. The disconnect icons are shown or hidden accordingly.
  EXPECT_TRUE(shows(kDisconnectLSwitch));
  EXPECT_FALSE(shows(kDisconnectRSwitch)) << "hidden under its closed guard";
  // No row touches the battery switch, so none of the other clicks may have sent its key event.
  EXPECT_EQ(keys(kKeyBatteryMasterToggle), 0);
}

// These variables change in the click itself: the loop reads them straight after the clicks,
// without an update in between.
TEST_F(ElectricTest, ClicksThatWriteNamedVariables) {
  // Both flags begin at 1 so that a click which leaves them alone can be told from one that writes
  // 0.
  set_var("lgenreset", 1);
  set_var("rgenreset", 1);
  start({kPanel});
  step();
  struct Row {
    // Clicked in order before the variable is read. An empty list checks a second variable after
    // the previous row's clicks, here that agent 1 alone did not discharge agent 2.
    std::vector<size_t> rects;
    const char* name;
    int32_t value;
    const char* why;
  } rows[] = {
      {{kEmerPwr}, "emerpwr", 1, "EMER PWR from 0 to 1"},
      {{kEmerPwr}, "emerpwr", 0, "and back"},
      {{kGenLUpper}, "lgenreset", 1, "OFF to ON leaves the reset flag"},
      {{kGenLUpper}, "lgenreset", 0, "ON to RESET writes 0"},
      {{kGenRUpper, kGenRUpper}, "rgenreset", 0, "the right one likewise"},
      {{kAgent1, kAgent2}, "apuagent1", 0, "agents discharge nothing with the fire switch in"},
      {{kFire, kAgent1}, "apuagent1", 1, "with it pulled agent 1 discharges"},
      {{}, "apuagent2", 0, "agent 2 not yet"},
      {{kAgent2}, "apuagent2", 1, "agent 2"},
  };
  // State carries over between the rows. The fire switch pulled in the eighth row's predecessor
  // group stays pulled, so the last row needs to click only agent 2 to discharge it.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    for (size_t rect : r.rects) click(kPanel, rect);
    EXPECT_EQ(var(r.name), r.value);
  }
}

// The switch joins two separate states, the simulator's battery and the panel's own third-position
// flag. The lower part first turns the battery on and then sets the flag; the upper part clears
// the flag first and only turns the battery off at the next click. Going from picture 2 to 0
// therefore takes two clicks, and just the second sends a key.
TEST_F(ElectricTest, BatterySwitchSendsTheToggleOrMovesItsThirdPosition) {
  // power() is not used because the battery has to begin at 0 for the first click on the lower
  // part to turn it on.
  set_token(kBusVolts, 28);
  start({kPanel});
  step();
  struct Row {
    size_t rect;
    int keys, clicks;
    double battery;
    double picture;
    const char* why;
  } rows[] = {
      {kBatteryUpper, 0, 0, 0, 0, "battery off: the upper part does nothing"},
      {kBatteryLower, 1, 1, 1, 1, "battery off: the lower part toggles the battery and clicks"},
      {kBatteryLower, 0, 0, 1, 2, "battery on: the lower part only sets the third position"},
      {kBatteryLower, 0, 0, 1, 2, "again: nothing more"},
      {kBatteryUpper, 0, 0, 1, 1, "the upper part only clears the third position"},
      {kBatteryUpper, 1, 1, 0, 0, "and then toggles the battery off and clicks"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    const int keys_before = keys(kKeyBatteryMasterToggle), clicks_before = clicks();
    click(kPanel, r.rect);
    step();  // the switch reads SimBatteryMaster as refreshed at the last update
    EXPECT_EQ(keys(kKeyBatteryMasterToggle) - keys_before, r.keys);
    EXPECT_EQ(clicks() - clicks_before, r.clicks);
    EXPECT_EQ(sim.token(kBatteryMaster), r.battery);
    EXPECT_EQ(element(kBatterySwitch), r.picture);
  }
  // The table expects two toggles, one on and one off, and both have to carry the value 0.
  for (const KeyEventRecord& k : sim.key_events()) EXPECT_EQ(k.value, 0);
}

// Each row checks the exact tick of release, not just that a release happens. With 32 ticks, START
// must still show on tick 31 and be back at RUN on tick 32.
TEST_F(ElectricTest, SpringsAndPressedPicturesEndOnTheirTick) {
  struct Row {
    std::vector<size_t> setup;
    size_t press;
    int repeats;  // held: one repeat per tick after the press
    size_t element;
    double pressed, released;
    int ticks;  // after the press, or after the last repeat
    const char* why;
  } rows[] = {
      {{kMasterLower}, kMasterLower, 0, kMasterSwitch, 2, 1, 32, "START springs back to RUN"},
      {{kGenLUpper}, kGenLUpper, 0, kGenLSwitch, 0, 1, 32, "RESET springs back to ON"},
      {{kGenRUpper}, kGenRUpper, 0, kGenRSwitch, 0, 1, 32, "right RESET likewise"},
      {{}, kApuGen, 0, kApuGenSwitch, 0, 1, 32, "APU GEN comes back on after its reset"},
      {{}, kCsdTest, 0, kCsdTestButton, 1, 0, 14, "CSD test, one click"},
      {{}, kCsdTest, 5, kCsdTestButton, 1, 0, 14, "CSD test held: 14 ticks after the last"},
      {{}, kAgent2, 0, kAgent2Push, 1, 0, 18, "agent picture"},
      {{kGuardR}, kDisconnectR, 0, kDisconnectRSwitch, 1, 0, 12, "disconnect picture"},
      {{kGuardL}, kDisconnectL, 3, kDisconnectLSwitch, 1, 0, 12, "disconnect held"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kPanel});
    step(5);
    for (size_t rect : r.setup) click(kPanel, rect);
    click(kPanel, r.press);
    // Every repeat moves the deadline on. For the CSD test the press is followed by 5 repeats one
    // tick apart, so the picture ends 5 + 14 = 19 ticks after the press; a deadline counted from
    // the press would end it 5 ticks too early.
    for (int i = 0; i < r.repeats; ++i) {
      step();
      repeat(kPanel, r.press);
    }
    for (int k = 1; k <= r.ticks; ++k) {
      step();
      ASSERT_EQ(element(r.element), k < r.ticks ? r.pressed : r.released) << "tick " << k;
    }
  }

  // The two agent pushes share one deadline: the later press holds both pictures.
  start({kPanel});
  step();
  click(kPanel, kAgent1);
  step(10);
  // Agent 1's own 18 ticks would end at tick 18. This press at tick 10 moves the common deadline
  // to 28, so agent 1 still shows at tick 27 and both pictures end one tick later.
  click(kPanel, kAgent2);
  step(17);
  EXPECT_EQ(element(kAgent1Push), 1);
  step();
  EXPECT_EQ(element(kAgent1Push), 0);
  EXPECT_EQ(element(kAgent2Push), 0);
}

// ---- APU -------------------------------------------------------------------------------------

TEST_F(ElectricTest, ApuStartsRunsGetsReadyTakesLoadAndShutsDown) {
  // The clicks, clock seconds and needle values below build on one another from here to the end of
  // the test, so a changed update count in one part moves the expected values of the later ones.
  power();
  start({kPanel});
  step();
  LoadedModule& m = module(kPanel);

  click(kPanel, kMasterLower);
  click(kPanel, kMasterLower);
  update();  // the start begins at this update
  // Taken after the first update so that the difference below covers just the updates that follow
  // it.
  const int start_plays = sound_calls(SoundCall::Play, "startloop");
  // 824 steps of 0.125 make exactly 103, and 824 steps of 0.75 make exactly 618, so both ramps
  // arrive at the same update. Both step sizes are exact in binary, which is why the needles can
  // be compared for equality. The APU does not run yet because A must be above 103, not equal to
  // it.
  update(kUpdatesToRun - 2);
  sim.frame(m);
  EXPECT_EQ(element(kApuSpeed), 103) << "0.125 per update, not yet above 103";
  EXPECT_EQ(element(kApuSecond), 103) << "the second needle shows A unchanged";
  EXPECT_EQ(element(kApuTemperature), 618) << "0.75 per update up to 618";
  EXPECT_EQ(sound_calls(SoundCall::Play, "startloop") - start_plays, kUpdatesToRun - 2)
      << "requested on every update of the start";
  EXPECT_EQ(var("lbus"), 0);

  update();
  sim.frame(m);
  EXPECT_EQ(element(kApuSpeed), 103.125) << "running once above 103 at RUN";
  EXPECT_FALSE(playing(kPanel, "startloop"));
  EXPECT_TRUE(playing(kPanel, "runloop"));
  EXPECT_EQ(var("lbus"), 1);
  EXPECT_EQ(var("rbus"), 1);
  EXPECT_EQ(var("apuoil"), 0);
  // This baseline leaves out the stops requested up to and including the update that ended the
  // start.
  const int stops_at_run = sound_calls(SoundCall::Stop, "startloop");

  // Ready when the clock second comes round to one below the second it began running.
  click(kPanel, kLoadLower);  // selector 1
  const double began = sim.token(kClockSecond);
  // The panel compares clock seconds, not elapsed time, so the target wraps within the minute: an
  // APU that began running at second 46 is ready at 45, and one that began at 0 is ready at 59.
  const double ready_second = began == 0 ? 59 : began - 1;
  int updates = 0;
  do {
    update();
    ++updates;
    ASSERT_EQ(var("apuair"), 0);
  } while (sim.token(kClockSecond) != ready_second);
  // There are 58 full seconds between the two at 18 updates each, 1044, plus what was left of the
  // first second and one update in the last. Beginning on a second's final update gives 1045,
  // beginning on its first gives 17 + 1044 + 1 = 1062.
  EXPECT_GT(updates, 58 * 18);
  EXPECT_LE(updates, 59 * 18);
  // The loop's last pass still found apuair at 0 although the clock already showed the ready
  // second. The panel acts on that second one update later.
  update();
  EXPECT_EQ(var("apuair"), 1) << "ready, at RUN, load selector on, on the ground";
  EXPECT_EQ(sound_calls(SoundCall::Stop, "startloop") - stops_at_run, updates + 1)
      << "stopped on every update once the start is over";

  // Load ramps of B per update: selector 1 +0.05 toward 648, 2 +0.06 toward 682, 0 -0.05.
  update(99);
  sim.frame(m);
  // The update that made the APU ready already took the first step, so 1 + 99 steps of 0.05 bring
  // B to 623. The tolerance is there because 0.05 has no exact binary form and the rounding adds
  // up over 100 steps.
  EXPECT_NEAR(element(kApuTemperature), 618 + 0.05 * 100, 0.02);
  click(kPanel, kLoadLower);
  update(100);
  sim.frame(m);
  EXPECT_NEAR(element(kApuTemperature), 623 + 0.06 * 100, 0.02);
  // Two clicks take the selector from 2 through 1 to 0. No update runs in between, so B never
  // ramps at position 1.
  click(kPanel, kLoadUpper);
  click(kPanel, kLoadUpper);
  update();
  EXPECT_EQ(var("apuair"), 0) << "no start air with the selector at 0";
  update(99);
  sim.frame(m);
  EXPECT_NEAR(element(kApuTemperature), 629 - 0.05 * 100, 0.02);

  // OFF: 59 s of run-on, then the stop, the shut-down sound once and the decay.
  click(kPanel, kMasterUpper);
  const double off = sim.token(kClockSecond);
  // The same wrap as for readiness: switched off at second 20, the APU runs on until the clock
  // shows 19.
  const double stop_second = off == 0 ? 59 : off - 1;
  while (sim.token(kClockSecond) != stop_second) {
    update();
    ASSERT_TRUE(playing(kPanel, "runloop"));
  }
  EXPECT_EQ(plays(kPanel, kShutSound), 0);
  EXPECT_EQ(var("lbus"), 1) << "the generator feeds the buses until the next update";
  update();
  EXPECT_FALSE(playing(kPanel, "runloop"));
  EXPECT_EQ(plays(kPanel, kShutSound), 1);
  EXPECT_EQ(var("lbus"), 0);
  sim.frame(m);
  // Read from the needle instead of being written as a constant, so the decay check does not
  // depend on how far A had already fallen at the stop.
  const double a = element(kApuSpeed);
  update();
  sim.frame(m);
  EXPECT_FLOAT_EQ(element(kApuSpeed), static_cast<float>(a - 0.005 * a)) << "0.5 % per update";
  update(300);
  EXPECT_EQ(plays(kPanel, kShutSound), 1) << "once per shut-down";
}

// Whatever ends a start or a run, the outcome must be the same: both values decay, the loops stop,
// the bus goes dead and the shut-down sound plays once.
TEST_F(ElectricTest, ApuStartAbandonedOrRunStopped) {
  struct Row {
    bool running;  // act on a running APU, else 100 updates into a start
    // A function, because the rows change different things: a token, a named variable or a switch.
    // It is called after the APU has been brought to its starting state, and its effect is checked
    // one update later.
    std::function<void()> act;
    double speed;  // A one update after the act (a start at A 12.5, B 75)
    double temperature;
    const char* why;
  } rows[] = {
      {false, [this] { set_token(kBatteryMaster, 0); }, 12.625 * 0.995, 75 * 0.998,
       "battery 0: A still rises once, then both decay"},
      {false, [this] { click(kPanel, kFire); }, 12.5 * 0.995, 75 * 0.998, "fire switch pulled"},
      {false, [this] { set_var("apufire", 1); }, 12.5 * 0.995, 75 * 0.998, "APU fire"},
      {false, [this] { click(kPanel, kMasterUpper); }, 12.5 * 0.995, 75 * 0.998,
       "OFF during the start"},
      {true, [this] { set_token(kBatteryMaster, 0); }, 103.125 * 0.995, 618 * 0.998,
       "battery 0 while running"},
      {true, [this] { click(kPanel, kFire); }, 103.125 * 0.995, 618 * 0.998,
       "fire switch while running"},
      {true, [this] { set_var("apufire", 1); }, 103.125 * 0.995, 618 * 0.998,
       "APU fire while running"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    power();
    start({kPanel});
    step();
    if (r.running) {
      run_apu();
    } else {
      click(kPanel, kMasterLower);
      click(kPanel, kMasterLower);
      // The first update only begins the start, so 100 steps follow: A is 12.5 and B is 0.75 x 100
      // = 75.
      update(101);  // A = 0.125 x 100
    }
    r.act();
    update();
    sim.frame(module(kPanel));
    // With the battery cut during a start, A first takes one more step to 12.625 and then loses
    // 0.5 %, giving about 12.562. With the fire switch it decays directly from 12.5 to about
    // 12.438. B loses 0.2 % in both cases, from 75 to 74.85.
    EXPECT_FLOAT_EQ(element(kApuSpeed), static_cast<float>(r.speed));
    EXPECT_FLOAT_EQ(element(kApuTemperature), static_cast<float>(r.temperature));
    update(2);
    EXPECT_FALSE(playing(kPanel, "startloop"));
    EXPECT_FALSE(playing(kPanel, "runloop"));
    EXPECT_EQ(var("lbus"), 0);
    EXPECT_EQ(plays(kPanel, kShutSound), 1) << "a start heard ends with the shut-down sound";
    // A full minute of updates takes the clock through every second once, so a leftover deadline
    // tied to a clock second would show up as a new start or another shut-down sound.
    update(60 * 18);
    EXPECT_FALSE(playing(kPanel, "startloop")) << "no new start";
    EXPECT_EQ(plays(kPanel, kShutSound), 1);
  }
}

TEST_F(ElectricTest, NothingStartsWithoutBatteryEvenAtStart) {
  set_token(kBusVolts, 28);
  start({kPanel});
  step();
  click(kPanel, kMasterLower);
  click(kPanel, kMasterLower);
  // 30 ticks stay below the 32 after which START springs back, so the master is still at START
  // when it is checked and the missing battery is what prevents the start.
  step(30);
  EXPECT_EQ(element(kMasterSwitch), 2);
  EXPECT_EQ(element(kApuSpeed), 0);
  EXPECT_EQ(plays(kPanel, kStartSound), 0);
  EXPECT_EQ(var("apuoil"), 1) << "master not at OFF with A below 30";
}

// Going from OFF to RUN during the run-on keeps the APU running without a new start, since one
// click on the lower part does not reach START.
TEST_F(ElectricTest, LowerClickDuringTheRunOnCancelsTheShutdown) {
  power();
  start({kPanel});
  step();
  run_apu();
  click(kPanel, kMasterUpper);
  // 540 updates are 30 s, about halfway through the 59 s of run-on.
  update(30 * 18);
  click(kPanel, kMasterLower);  // OFF to RUN
  // Another 60 s carries the clock past the second at which the APU would have stopped.
  update(60 * 18);
  EXPECT_TRUE(playing(kPanel, "runloop"));
  EXPECT_EQ(var("lbus"), 1);
  EXPECT_EQ(plays(kPanel, kShutSound), 0);
}

// Stopping the APU and tripping its generator are separate effects of the fire switch. A new start
// undoes the first, but the generator stays off line until APU GEN has gone through its reset.
TEST_F(ElectricTest, FireTripsTheApuGeneratorUntilApuGen) {
  power();
  start({kPanel});
  step();
  run_apu();
  click(kPanel, kFire);  // stops the APU and trips its generator
  update();
  click(kPanel, kFire);
  click(kPanel, kMasterLower);  // RUN to START: a new start from the decayed A
  // A has decayed only to about 102.6, so it passes 103 again within a few steps. The wait is for
  // the master, which takes 32 ticks to spring from START to RUN, and the APU does not count as
  // running before that.
  update(40);
  // The draw has to come before the next update, because apugenoff is worked out from the APU bus
  // lights as they were last drawn.
  sim.frame(module(kPanel));
  update();
  EXPECT_TRUE(playing(kPanel, "runloop")) << "running again once back at RUN";
  EXPECT_EQ(var("lbus"), 0) << "the tripped generator stays off line";
  EXPECT_EQ(var("apugenoff"), 1);
  click(kPanel, kApuGen);
  update(31);
  EXPECT_EQ(var("lbus"), 0) << "APU GEN is in its reset";
  update();
  EXPECT_EQ(var("lbus"), 1);
}

// ---- Buses -----------------------------------------------------------------------------------

TEST_F(ElectricTest, BusLogicWithTheApuRunning) {
  power();
  set_token(kGroundPermissive, 20000);
  start({kPanel});
  step();
  run_apu();
  struct Switches {
    // The wanted switch positions. The ties work in opposite directions: the AC tie joins its
    // buses at 1, the DC tie at 0.
    int apu_l, apu_r, ext_l, ext_r, ac_tie, dc_tie;
  };
  // The first group of fields is what the row sets, the numbers after the battery are the expected
  // buses, and the last four are the bus lights.
  struct Row {
    int g1, g2;
    Switches s;
    double ground;
    int extpwr, emerpwr;
    double battery;
    int lbus, rbus, ldc, rdc, eac, edc;
    int apu_l_light, apu_r_light, ext_l_light, ext_r_light;
    const char* why;
    // clang-format off
  } rows[] = {
      {0, 0, {1, 1, 0, 0, 1, 1}, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
       "the APU alone on the ground feeds both buses through both bus switches"},
      {0, 0, {1, 0, 0, 0, 1, 1}, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0,
       "one APU bus switch on the ground: only its bus; the DC buses stay apart"},
      {0, 0, {1, 0, 0, 0, 1, 1}, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0,
       "airborne the APU feeds the other bus through the AC tie"},
      {0, 0, {1, 0, 0, 0, 0, 1}, 0, 0, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0,
       "AC tie open: only its bus"},
      {0, 0, {1, 0, 0, 0, 0, 0}, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0,
       "DC tie at 0 joins the DC buses"},
      {0, 0, {0, 0, 0, 0, 1, 1}, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
       "both APU bus switches off: nothing is fed"},
      {0, 0, {0, 0, 0, 0, 1, 1}, 1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0,
       "EMER PWR with the battery on powers the emergency buses"},
      {1, 0, {0, 0, 0, 0, 1, 1}, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0,
       "engine 1's generator token feeds both buses through the tie, switch at OFF"},
      {0, 1, {0, 0, 0, 0, 0, 1}, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0,
       "engine 2's generator with the AC tie open feeds only its bus"},
      {1, 0, {1, 1, 0, 0, 1, 1}, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0,
       "with its engine generator on, a side's APU light goes out"},
      {0, 0, {0, 0, 1, 0, 1, 1}, 1, 1, 0, 1, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0,
       "external power feeds the bus its switch names; the tie carries only the engines"},
      {0, 0, {1, 0, 1, 1, 1, 1}, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1,
       "external power on the left yields to the APU there"},
      {0, 0, {0, 0, 1, 1, 1, 1}, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
       "airborne there is no external power"},
      {0, 0, {0, 0, 0, 0, 1, 1}, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
       "EMER PWR needs the battery"},
  };
  // clang-format on
  Switches now{1, 1, 0, 0, 1, 1};
  // These rectangles toggle, so a click is made only when the position has to change. The tracked
  // state must match the panel from the start, because a single click out of step would invert
  // that switch for all later rows.
  auto set = [&](int& state, int want, size_t rect) {
    if (state != want) click(kPanel, rect);
    state = want;
  };
  // All rows use the one APU started above. The row without battery has to stay last, since losing
  // the battery stops the APU and the rows that rely on its power would then fail.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kEngine1Generator, r.g1);
    set_token(kEngine2Generator, r.g2);
    set_token(kOnGround, r.ground);
    set_token(kBatteryMaster, r.battery);
    set_var("extpwr", r.extpwr);
    set_var("emerpwr", r.emerpwr);
    set(now.apu_l, r.s.apu_l, kApuBusL);
    set(now.apu_r, r.s.apu_r, kApuBusR);
    set(now.ext_l, r.s.ext_l, kExtBusL);
    set(now.ext_r, r.s.ext_r, kExtBusR);
    set(now.ac_tie, r.s.ac_tie, kAcTie);
    set(now.dc_tie, r.s.dc_tie, kDcTie);
    step();
    EXPECT_EQ(var("lbus"), r.lbus);
    EXPECT_EQ(var("rbus"), r.rbus);
    EXPECT_EQ(var("ldcbus"), r.ldc);
    EXPECT_EQ(var("rdcbus"), r.rdc);
    EXPECT_EQ(var("emergac"), r.eac);
    EXPECT_EQ(var("emergdc"), r.edc);
    EXPECT_EQ(var("dcbusoff"), r.ldc == 0 || r.rdc == 0);
    EXPECT_EQ(var("bothacoff"), r.lbus == 0 && r.rbus == 0);
    // The flags for a single bus mean that this bus is dead while the other is alive. With both
    // dead, bothacoff is 1 and both single flags are 0, so the three never overlap.
    EXPECT_EQ(var("lbusoff"), r.lbus == 0 && r.rbus == 1);
    EXPECT_EQ(var("rbusoff"), r.lbus == 1 && r.rbus == 0);
    EXPECT_EQ(shows(kApuLeftLight), r.apu_l_light == 1);
    EXPECT_EQ(shows(kApuRightLight), r.apu_r_light == 1);
    EXPECT_EQ(shows(kExtLeftLight), r.ext_l_light == 1);
    EXPECT_EQ(shows(kExtRightLight), r.ext_r_light == 1);
    EXPECT_EQ(shows(kExtPwrLight), r.extpwr == 1 && r.ground == 1);
    // This light follows the switch alone. In the last row it is lit although the missing battery
    // leaves both emergency buses dead.
    EXPECT_EQ(shows(kEmerPwrLight), r.emerpwr == 1);

    // The lights feed the next update's APU load and apugenoff; the needles ramp 1 a call.
    step();
    // The longest way a needle has to go is 26, for an APU load with both lights on, so 30 calls
    // bring every needle to rest.
    frames(30);
    EXPECT_EQ(shows(kApuGenLight), r.battery > 0) << "on line until the battery goes off";
    const int apu_lights = r.apu_l_light + r.apu_r_light;
    EXPECT_EQ(element(kApuLoad), 13 * apu_lights);
    // The flag means an APU generator that is on line but feeds no bus, so it is also 0 once the
    // battery is off and the generator with it.
    EXPECT_EQ(var("apugenoff"), r.battery > 0 && apu_lights == 0);
    EXPECT_EQ(element(kDcL1), -20 * r.ldc) << "the first left DC needle reads downward";
    EXPECT_EQ(element(kDcL2), 20 * r.ldc);
    EXPECT_EQ(element(kDcR1), 20 * r.rdc);
    EXPECT_EQ(element(kDcR2), 20 * r.rdc);
  }
}

// Each AC bus a generator carries adds 13 to its load, so 26 means that it feeds both. External
// power on the far bus takes that half away again.
TEST_F(ElectricTest, GeneratorLoadsShareOrCarryTheBuses) {
  power();
  set_token(kGroundPermissive, 20000);
  start({kPanel});
  step();
  struct Row {
    int g1, g2, ac_tie, ext_r;
    double left, right;
    const char* why;
  } rows[] = {
      {1, 1, 1, 0, 13, 13, "both generators: half each"},
      {1, 0, 1, 0, 26, 0, "one generator carries the other bus through the tie"},
      {1, 0, 0, 0, 13, 0, "tie open: it carries only its own bus"},
      {1, 0, 1, 1, 13, 0, "external power on the far bus: half"},
      {0, 1, 1, 0, 0, 26, "the right generator alone"},
      {0, 0, 1, 0, 0, 0, "no generator"},
  };
  // Left on for the whole table, so the external right bus switch alone decides whether external
  // power takes part.
  set_var("extpwr", 1);
  // These follow the two toggling switches from their power-up positions, so that a click is made
  // only on a change.
  int tie = 1, ext_r = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kEngine1Generator, r.g1);
    set_token(kEngine2Generator, r.g2);
    if (tie != r.ac_tie) click(kPanel, kAcTie);
    if (ext_r != r.ext_r) click(kPanel, kExtBusR);
    tie = r.ac_tie;
    ext_r = r.ext_r;
    step();
    frames(30);
    EXPECT_EQ(element(kLoadL), r.left);
    EXPECT_EQ(element(kLoadR), r.right);
  }
}

// ---- CSDs ------------------------------------------------------------------------------------

TEST_F(ElectricTest, CsdOilPressurePerUpdateAndItsFlags) {
  start({kPanel});
  step();
  // Every input, including both pressures, is written again for each row, so the rows are
  // independent and can be reordered.
  struct Row {
    // The two sides compare N2 differently. At 30.5 the left is above 30 and rises, while the
    // right is first cut to 30 and holds; at 29.9 the right is cut to 29 and drops. The upper
    // limits differ too, 650 on the left and 700 on the right.
    double n2l, n2r;
    int32_t lstart, rstart;
    int simcsdl, simcsdr;
    int32_t left, right;  // after one update
    // Low means below 200. A single side is flagged only if the other is above 200: with 201 and
    // 199 the right flag is set, with 200 and 199 no flag is. Both below 200 sets only the common
    // flag.
    int lpress, rpress, bothpress;
    const char* why;
  } rows[] = {
      {31, 31, 0, 0, 0, 0, 5, 5, 0, 0, 1, "turning: both rise 5"},
      {30.5, 30.5, 100, 100, 0, 0, 105, 100, 0, 0, 1,
       "N2 between 30 and 31: left rises (float), right holds (truncated to 30)"},
      {30, 30, 300, 300, 0, 0, 300, 300, 0, 0, 0, "exactly 30: both hold"},
      {29.5, 29.9, 300, 300, 0, 0, 295, 295, 0, 0, 0, "below 30: both drop"},
      {60, 60, 645, 695, 0, 0, 650, 700, 0, 0, 0, "the last steps to 650 and 700"},
      {60, 60, 650, 700, 0, 0, 650, 700, 0, 0, 0, "held at their limits"},
      {60, 60, 300, 300, 1, 0, 295, 305, 0, 0, 0, "a simulated left failure drains it"},
      {60, 60, 300, 300, 0, 1, 305, 295, 0, 0, 0, "a simulated right failure drains it"},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, "stopped at 0 stays 0"},
      {30, 30, 199, 201, 0, 0, 199, 201, 1, 0, 0, "left low alone"},
      {30, 30, 201, 199, 0, 0, 201, 199, 0, 1, 0, "right low alone"},
      {30, 30, 200, 199, 0, 0, 200, 199, 0, 0, 0, "200 is neither low nor high"},
      {30, 30, 199, 199, 0, 0, 199, 199, 0, 0, 1, "both low"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kEngine1N2, r.n2l);
    set_token(kEngine2N2, r.n2r);
    set_var("lcsdoil", r.lstart);
    set_var("rcsdoil", r.rstart);
    set_var("simcsdl", r.simcsdl);
    set_var("simcsdr", r.simcsdr);
    update();
    EXPECT_EQ(var("lcsdoil"), r.left);
    EXPECT_EQ(var("rcsdoil"), r.right);
    EXPECT_EQ(var("lcsdpress"), r.lpress);
    EXPECT_EQ(var("rcsdpress"), r.rpress);
    EXPECT_EQ(var("bothcsdpress"), r.bothpress);
  }
}

TEST_F(ElectricTest, CsdNeedlesFollowThePressureAndTheTest) {
  start({kPanel});
  step();
  set_token(kEngine1N2, 60);
  set_var("lcsdoil", 600);
  // The pressure needs 10 updates of 5 to go from 600 to its limit of 650, so it is there exactly
  // at the end. The needle began at 0 and has moved by the same 50.
  step(10);
  EXPECT_EQ(var("lcsdoil"), 650);
  EXPECT_EQ(element(kCsdOilL), 50) << "the needle rises 5 per update toward the pressure";
  // The remaining 600 take 120 updates at 5 each.
  step(120);
  EXPECT_EQ(element(kCsdOilL), 650);

  click(kPanel, kCsdTest);  // the needle climbs 10 per update toward 850 while the test holds
  // The test lasts 14 ticks, so 13 updates add 130 to 650. The 14th already turns the needle back,
  // giving 770, and 12 more bring it down to 650. The target of 850 is not reached here.
  step(13);
  EXPECT_EQ(element(kCsdOilL), 780);
  step();
  EXPECT_EQ(element(kCsdOilL), 770) << "test over: down 10 per update to the pressure";
  step(12);
  EXPECT_EQ(element(kCsdOilL), 650);

  set_token(kEngine1N2, 0);  // the pressure drains 5, the needle falls 10 and climbs 5
  step();
  EXPECT_EQ(var("lcsdoil"), 645);
  EXPECT_EQ(element(kCsdOilL), 645);
  // Draining 645 at 5 per update takes 129 updates; the rest show that neither the pressure nor
  // the needle goes below 0.
  step(200);
  EXPECT_EQ(var("lcsdoil"), 0);
  EXPECT_EQ(element(kCsdOilL), 0) << "never below 0";
}

// Whether a CSD is connected cannot be read directly, so the test infers it from the pressure: at
// N2 60 a connected CSD gains 5 per update and a disconnected one loses 5.
TEST_F(ElectricTest, CsdDisconnectAndReconnect) {
  struct Row {
    bool guard_open;
    // The right N2 is truncated before the comparison, so 9.9 counts as 9 and passes, while 10
    // does not.
    double n2l, n2r, permissive, ground;
    bool reconnects;
    const char* why;
  } rows[] = {
      {false, 9.9, 9.9, 20000, 1, true, "stopped engines, guards closed, external power"},
      {true, 9.9, 9.9, 20000, 1, false, "a guard still open"},
      {false, 10, 9.9, 20000, 1, false, "left N2 must be below 10"},
      {false, 9.9, 10, 20000, 1, false, "right N2 must truncate to 9 or less"},
      {false, 9.9, 9.9, 16000, 1, false, "ground permissive must be above 16000"},
      {false, 9.9, 9.9, 20000, 0, false, "only on the ground"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kPanel});
    step();
    // At N2 60 a connected CSD would hold 650, so the drop to 645 can only come from the
    // disconnect.
    set_token(kEngine1N2, 60);
    set_token(kEngine2N2, 60);
    set_var("lcsdoil", 650);
    click(kPanel, kGuardL);
    click(kPanel, kDisconnectL);
    update();
    EXPECT_EQ(var("lcsdoil"), 645) << "disconnected: it drains";
    if (!r.guard_open) click(kPanel, kGuardL);
    set_token(kEngine1N2, r.n2l);
    set_token(kEngine2N2, r.n2r);
    set_token(kGroundPermissive, r.permissive);
    set_token(kOnGround, r.ground);
    // The reconnect conditions are present for this one update only, which is enough. The low N2
    // drains the pressure from 645 to 640 in every row, whether the CSD reconnects or not.
    update();
    set_token(kEngine1N2, 60);
    set_token(kEngine2N2, 60);
    update();
    // From 640, a reconnected CSD climbs to 645 and one still disconnected falls to 635.
    EXPECT_EQ(var("lcsdoil"), r.reconnects ? 645 : 635);
  }
}

// ---- Meter -----------------------------------------------------------------------------------

TEST_F(ElectricTest, MeterNeedlesStepPerCallForEachSelectorPosition) {
  power();
  set_token(kEngine1N2, 30);  // the CSD pressures hold where they are set
  set_token(kEngine2N2, 30);
  set_token(kGroundPermissive, 20000);
  start({kPanel});
  step();
  // Each list holds the needle's value after each successive draw. A shorter list stops being
  // checked when it ends, but its needle keeps moving, so the next block begins from wherever the
  // needles really are.
  auto expect_calls = [&](std::vector<double> ac1, std::vector<double> ac2,
                          std::vector<double> dc) {
    // Draws continue for the longest list, and an empty list leaves that needle unchecked.
    const size_t calls = std::max({ac1.size(), ac2.size(), dc.size()});
    for (size_t k = 0; k < calls; ++k) {
      frames(1);
      SCOPED_TRACE(k);
      if (k < ac1.size()) {
        EXPECT_EQ(element(kAcMeter1), ac1[k]);
      }
      if (k < ac2.size()) {
        EXPECT_EQ(element(kAcMeter2), ac2[k]);
      }
      if (k < dc.size()) {
        EXPECT_EQ(element(kDcMeter), dc[k]);
      }
    }
  };
  {
    SCOPED_TRACE("5 battery current: both AC buses dead, +1 up to 10; AC needles at 25");
    EXPECT_EQ(element(kAcMeter1), 25);
    EXPECT_EQ(element(kAcMeter2), 25);
    // The draw inside the first step has already moved the needle from 0 to 1, so the list below
    // begins at 2.
    EXPECT_EQ(element(kDcMeter), 1);
    expect_calls({25}, {25}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 10});
  }
  {
    SCOPED_TRACE("4 battery volts: toward 24");
    update();  // the first draw cleared the copies; this one takes the battery volts
    click(kPanel, kMeterLeft);
    expect_calls({25}, {25}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 24});
  }
  {
    SCOPED_TRACE("3 right generator: flag set, AC up to 125 by 10; DC down to the 0 bus volts");
    // 351 is the lowest pressure at which the generator reading appears; the next block uses 350
    // to show the other side of the limit. The update is needed for the panel to take the new
    // pressure before the draws.
    set_var("rcsdoil", 351);
    update();
    click(kPanel, kMeterLeft);
    expect_calls({35, 45, 55, 65, 75, 85, 95, 105, 115, 125, 125},
                 {35, 45, 55, 65, 75, 85, 95, 105, 115, 125, 125},
                 {23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13});
  }
  {
    SCOPED_TRACE("2 left generator: CSD at 350, no flag, AC down to 25; DC up to 28 on 115 V");
    set_var("lcsdoil", 350);
    set_token(kEngine1Generator, 1);
    update();
    click(kPanel, kMeterLeft);
    // The DC list is 16 draws long. The AC needles are compared for just two of them but need only
    // 10 to fall from 125 to 25, so they are back at 25 when the next block expects 35.
    expect_calls({115, 105}, {115, 105},
                 {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 28});
  }
  {
    SCOPED_TRACE("1 external power: toward its 125 V; DC down to 0");
    set_var("extpwr", 1);
    update();
    click(kPanel, kMeterLeft);
    expect_calls({35, 45, 55, 65, 75, 85, 95, 105, 115, 125, 125}, {},
                 {27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17});
  }
  {
    SCOPED_TRACE("0 APU generator: off line, toward 0 but never below 25");
    click(kPanel, kMeterLeft);
    expect_calls({115, 105, 95, 85, 75, 65, 55, 45, 35, 25, 25}, {}, {16});
  }
  {
    SCOPED_TRACE("4 battery volts from 125: the first AC needle by 25, the second by 10");
    // Nothing is drawn between these clicks, so the needles never react to the positions passed on
    // the way; just the selector's final position counts.
    for (int i = 0; i < 4; ++i) click(kPanel, kMeterRight);
    click(kPanel, kMeterLeft);  // back to 1 for the 125 V of external power first
    click(kPanel, kMeterLeft);
    click(kPanel, kMeterLeft);
    // From 25 to 125 takes 10 draws at 10 each, so 12 leave both needles settled at 125.
    frames(12);
    for (int i = 0; i < 3; ++i) click(kPanel, kMeterRight);
    expect_calls({100, 75, 50, 25, 25}, {115, 105, 95, 85, 75}, {});
  }
}

// The first row meets every condition and shows 125. Each of the others breaks one of them, and
// the needles then stay at 25.
TEST_F(ElectricTest, GeneratorReadingOnTheAcMeterNeedsItsSwitchResetFlagCsdAndPressure) {
  struct Row {
    std::vector<size_t> clicks;
    int32_t lgenreset, lcsdoil;
    double needle;  // after a dozen calls at the left generator position
    const char* why;
  } rows[] = {
      {{}, 0, 351, 125, "switch at OFF, no reset flag, CSD connected at 351 psi"},
      {{}, 0, 350, 25, "CSD pressure below 351"},
      {{}, 1, 400, 25, "the reset flag set from outside"},
      {{kGenLUpper, kGenLUpper}, 0, 400, 25, "the switch at RESET"},
      {{kGuardL, kDisconnectL}, 0, 400, 25, "the CSD disconnected"},
  };
  sim.reset();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    set_token(kEngine1N2, 30);  // the pressure holds where it is set
    start({kPanel});
    step();
    for (int i = 0; i < 3; ++i) click(kPanel, kMeterLeft);  // 5 to 2
    for (size_t rect : r.clicks) click(kPanel, rect);
    // Set after the clicks, because moving the generator switch to RESET writes this variable as
    // well. Both variables then hold exactly the row's values at the update.
    set_var("lgenreset", r.lgenreset);
    // 400 leaves room in the disconnect row: even after draining 5 in the one update the pressure
    // is 395, still above 351, so the reading is missing because of the disconnect and not the
    // pressure.
    set_var("lcsdoil", r.lcsdoil);
    update();
    // 10 draws cover the way from 25 to 125. Only one update has passed since the clicks, so a
    // switch put to RESET is still there.
    frames(12);
    EXPECT_EQ(element(kAcMeter1), r.needle);
    EXPECT_EQ(element(kAcMeter2), r.needle);
  }
}

// ---- Battery charge --------------------------------------------------------------------------

TEST_F(ElectricTest, BatteryChargesAFewSecondsAMinuteOnTheRightBus) {
  power();
  start({kPanel});
  step();
  sim.set_second(0);
  set_token(kEngine2Generator, 1);  // rbus: the charge starts at second 15, lasts 2 s
  auto second = [&] { return sim.token(kClockSecond); };
  // Steps up to the first update at that second; until then the needle reads `before`.
  auto step_to = [&](double s, double before) {
    // The needle is compared on every step before the target second but not on the one that
    // reaches it, since that step may already show the change. A failed assertion leaves only this
    // lambda, and the test itself goes on.
    for (step(); second() != s; step()) ASSERT_EQ(element(kDcMeter), before);
  };
  step_to(15, 0);  // AC powered, not charging: toward 0
  EXPECT_EQ(element(kDcMeter), -1) << "charging from second 15";
  // With the step that reached second 15 this makes 20 steps, well inside the 36 updates of a 2 s
  // charge.
  step(19);
  EXPECT_EQ(element(kDcMeter), -20) << "charging: -1 a call down to -20";
  while (second() != 17) step();
  EXPECT_EQ(element(kDcMeter), -19) << "the charge ends at second 17";
  // The way back from -19 needs 19 steps, and the rest show that the needle stops at 0.
  step(30);
  EXPECT_EQ(element(kDcMeter), 0);
  step_to(32, 0);
  step(19);
  EXPECT_EQ(element(kDcMeter), -20) << "the next charge 15 s after the last one ended";
}

// The end of a charge is compared with the clock second and does not wrap, so an end of 60 is
// never met by a clock that runs from 0 to 59.
TEST_F(ElectricTest, ChargeEndingPastSecondFiftyNineNeverEnds) {
  power();
  start({kPanel});
  step();
  sim.set_second(43);
  set_token(kEngine2Generator, 1);  // charge at 58 for 2 s: its end, 60, never comes
  // 16 s take the clock from 43 to 59, one second after the charge began, and the extra 20 steps
  // give the needle time to reach -20.
  step(18 * 16 + 20);
  EXPECT_EQ(element(kDcMeter), -20);
  for (int minute = 0; minute < 3; ++minute) {
    // Each pass covers all 60 clock seconds, so any second that could end the charge would be
    // seen.
    step(18 * 60);
    EXPECT_EQ(element(kDcMeter), -20) << "the battery-current needle holds at -20";
  }
  // EMER PWR during the charge: -1 for charging, then +1 for EMER PWR, in that order.
  set_var("emerpwr", 1);
  step();
  // At the lower stop, charging cannot take the needle below -20 and EMER PWR then adds 1, giving
  // -19. Each further draw goes to -20 and back to -19, so the needle stands still. With the two
  // steps in the other order it would remain at -20.
  EXPECT_EQ(element(kDcMeter), -19);
  frames(3);
  EXPECT_EQ(element(kDcMeter), -19);
}

TEST_F(ElectricTest, EmergencyPowerStepsLengthenTheNextCharge) {
  power();
  set_var("emerpwr", 1);
  start({kPanel});
  step();
  set_token(kEngine2Generator, 1);
  sim.set_second(10);
  // 180 updates are 10 s. They cover five of the even seconds, and each adds one step of debt.
  step(180);  // on EMER PWR, a step at seconds 12, 14, 16, 18 and 20
  ASSERT_EQ(sim.token(kClockSecond), 20);
  EXPECT_EQ(element(kDcMeter), 10) << "EMER PWR: +1 up to 10";
  set_var("emerpwr", 0);
  step();  // back on the bus: 5 steps of debt; the charge runs from the next update to second 25
  while (sim.token(kClockSecond) != 25) step();
  // 20 + 5 = 25 is the end of the charge. The needle had to fall from 10 to -20, 30 draws, which
  // fits easily into the 5 s; the first update after the end has moved it back by one.
  EXPECT_EQ(element(kDcMeter), -19) << "charged for 5 s, now back toward 0";
  // 8 s reach second 33, short of 40, which is 15 s after this charge ended.
  step(18 * 8);
  EXPECT_EQ(element(kDcMeter), 0) << "no other charge before second 40";
}

TEST_F(ElectricTest, BatteryCurrentWhileTheApuStarts) {
  power();
  start({kPanel});
  step();
  // Draws only, far more than the 9 needed, so the needle is resting at its normal limit of 10
  // before the start raises that limit to 20.
  frames(20);
  ASSERT_EQ(element(kDcMeter), 10);
  click(kPanel, kMasterLower);
  click(kPanel, kMasterLower);
  step();
  frames(20);
  EXPECT_EQ(element(kDcMeter), 20) << "both AC buses dead while starting: up to 20";
  // Updates draw nothing, so the needle still stands at 20 when the APU begins to feed the buses,
  // and the single frame after this shows exactly one step back.
  update(kUpdatesToRun);
  frames(1);
  EXPECT_EQ(element(kDcMeter), 19) << "an AC bus powered: back toward 0";
}

// ---- Lighting --------------------------------------------------------------------------------

TEST_F(ElectricTest, PanelLightingFollowsOhlightsWithBusVoltage) {
  start({kPanel});
  step();
  // The lighting needs both bus voltage and a variable of exactly 1; 2 counts as off.
  struct Row {
    double volts;
    int32_t ohlights;
    bool lit;
    const char* why;
  } rows[] = {
      {28, 1, true, "bus voltage and ohlights 1"},
      {28, 0, false, "ohlights 0"},
      {0, 1, false, "no bus voltage"},
      {28, 2, false, "a light variable of 2 does not light the panel"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    set_token(kBusVolts, r.volts);
    set_var("ohlights", r.ohlights);
    step();
    // Elements show the lighting in two ways. These overlays are permanently lit and appear or
    // vanish with it, while the ordinary switches and needles further down stay visible and change
    // only their lit state.
    for (size_t overlay : {kLighting, kUpperLighting}) {
      EXPECT_TRUE(lit_element(overlay));
      EXPECT_EQ(shows(overlay), r.lit);
    }
    // The last 12 elements are six pairs of a placard and its lighting, so a stride of 2 from the
    // first lighting visits indices 50 to 60.
    for (size_t k = 0; k < 6; ++k) {
      EXPECT_TRUE(lit_element(kFirstPlacardLighting + 2 * k));
      EXPECT_EQ(shows(kFirstPlacardLighting + 2 * k), r.lit);
    }
    EXPECT_TRUE(shows(kCsdLighting)) << "the CSD slider is always drawn";
    EXPECT_EQ(lit_element(kCsdLighting), r.lit);
    for (size_t e : {kGenLSwitch, kBatterySwitch, kDisconnectLSwitch, kApuSpeed, kDcMeter})
      EXPECT_EQ(lit_element(e), r.lit) << e;
  }
}

TEST_F(ElectricTest, LightsShowTheDimPictureClampedToTheirTwo) {
  set_token(kBusVolts, 28);
  // Turns on one light whose lit state can be checked; the loop at the end also reads the picture
  // of lights that are not on.
  set_var("emerpwr", 1);
  start({kPanel});
  struct Row {
    int32_t dim;
    double picture;
  } rows[] = {{0, 0}, {1, 1}, {7, 1}, {-3, 0}};
  // The lights have two pictures, 0 and 1, so any other dim value must be brought into that range:
  // 7 becomes 1 and -3 becomes 0.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dim);
    set_var("dim", r.dim);
    step();
    EXPECT_EQ(element(kEmerPwrLight), r.picture);
    EXPECT_TRUE(lit_element(kEmerPwrLight)) << "lights are always drawn lit";
    for (size_t light = kApuLeftLight; light <= kEmerPwrLight; ++light)
      EXPECT_EQ(element(light), r.picture);
  }
}

// ---- Robustness ------------------------------------------------------------------------------

TEST_F(ElectricTest, EmptyBindingsAndOutOfRangeValuesAreHarmless) {
  // With unknown names refused, the panel has to run with its variable bindings empty.
  sim.registry().set_unknown_names(Registry::UnknownNames::Refuse);
  start({kPanel});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Both large values lie far outside the 32-bit integer range, and NaN fails every ordered
  // comparison, so each conversion and range check in the panel meets its worst input.
  for (double v : {1e12, -1e12, nan}) {
    SCOPED_TRACE(v);
    for (int32_t t : {kBatteryMaster, kBusVolts, kOnGround, kEngine1Generator, kEngine2Generator,
                      kGroundPermissive, kEngine1N2, kEngine2N2, kBatteryVoltage})
      set_token(t, v);
    // 3e9 is above the largest 32-bit signed value, 2147483647. In the NaN pass the tick jumps
    // back to 1, far below the deadlines set in the earlier passes.
    sim.set_tick(std::isnan(v) ? 1 : 3e9);  // the tick integer and its deadlines saturate
    step(3);
    // Every rectangle is clicked while the extreme values are in place, which takes the click
    // handlers through them as well as the updates and draws.
    for (size_t rect = 0; rect < module(kPanel).children.size(); ++rect) click(kPanel, rect);
    step(40);
  }
  // The absence of recorded faults is the only thing checked; no particular picture or needle
  // value is expected for such input.
  EXPECT_TRUE(sim.faults().empty());
}

}  // namespace
}  // namespace host::electric_test
