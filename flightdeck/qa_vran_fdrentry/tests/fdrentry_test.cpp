// The recorder entry panel through the stand-in: its registrations, the TEST and EVENT timing,
// the selector and wheels, the lighting and its first draw and kill.
#include <cstdint>
#include <iterator>

#include "module_test.h"

namespace host {
namespace {

// Must be the panel's module name: it loads the panel, and the registry reports it as owner of the
// registered variables.
constexpr const char* kPanel = "qa_vran_fdrentry";

// Mouse rectangles, in list order.
enum Rect : size_t { kModeUp, kModeDown, kTest, kEvent, kDigitAUp, kDigitADown };
// After the four fixed rectangles each wheel takes two entries, up before down. Wheel g (6) is 4 +
// 12 = 16 for up and 17 for down, the last of the 18 rectangles.
constexpr size_t digit_up(int d) { return kDigitAUp + 2 * d; }
constexpr size_t digit_down(int d) { return kDigitADown + 2 * d; }
// Elements, in chain order.
enum Element : size_t { kBackground, kLighting, kModeSelector, kEventLamp, kTestLamp, kDigitA };

// Loads the panel and gets its first draw over with, because that draw runs power_up and would
// wipe out the values a test sets beforehand. Tests about the start itself call sim.reset() and
// load the panel again.
class RecorderEntry : public ModuleTest {
 protected:
  void SetUp() override {
    start({kPanel});
    step();  // first update and first draw
  }
  // Runs updates until the tick counter reads `tick`; the last update saw exactly that tick.
  void update_to(double tick) {
    while (sim.token(1) < tick) update();
  }
};

// The names a to g stand for digits[0] to digits[6], so a swapped pair in the registration list
// would show up here as a wrong order. ohpanel is only bound, so it must not appear among the
// owned names.
TEST_F(RecorderEntry, RegistersItsTenNamesInOrderAndOwnsThem) {
  const std::vector<std::string> expected = {"fdrmode", "test", "evnt", "a", "b",
                                             "c",       "d",    "e",    "f", "g"};
  EXPECT_EQ(module(kPanel).registered, expected);
  EXPECT_EQ(module(kPanel).bound, std::vector<std::string>{"ohpanel"});
  for (const std::string& name : expected) EXPECT_EQ(sim.registry().owner(name), kPanel);
  EXPECT_TRUE(module(kPanel).contains(sim.registry().address("test")))
      << "every binder of test reads the panel's own int32";
}

TEST_F(RecorderEntry, RecordsFollowThePanelsOrder) {
  LoadedModule& m = module(kPanel);
  // Reads the variable table in place, at a fixed distance from the module header, so this check
  // depends on the record layout as well as on the panel's token list.
  const auto* vars = reinterpret_cast<const gauge::ModuleVar*>(
      reinterpret_cast<const uint8_t*>(m.header) + 0xc8);
  EXPECT_EQ(vars[0].token, 1) << "SimTickCount";
  EXPECT_EQ(m.refresh_count, 1);

  // Background, lighting (2), mode selector (3), EVENT and TEST lamps (2), seven wheels (10).
  const int32_t pictures[] = {0, 2, 3, 2, 2, 10, 10, 10, 10, 10, 10, 10};
  // An ASSERT, because the loop below indexes pictures by the element count and would run past the
  // array if the chain were longer.
  ASSERT_EQ(m.elements.size(), std::size(pictures));
  EXPECT_EQ(m.elements[0]->kind, gauge::StaticImageElement);
  // Starts at 1 because the background is a static image, not an icon. The kind is asserted before
  // each cast, since only an icon may be read as an IconRecord.
  for (size_t i = 1; i < m.elements.size(); ++i) {
    ASSERT_EQ(m.elements[i]->kind, gauge::IconElement) << i;
    EXPECT_EQ(reinterpret_cast<const gauge::IconRecord*>(m.elements[i])->pictures, pictures[i]);
  }

  // Mode up, mode down, TEST, EVENT, then per wheel up and down; all single clicks.
  std::vector<int32_t> cursors = {1, 2, 5, 5};
  // Seven wheels add 14 cursors to the first four, which makes 18 mouse rectangles.
  for (int d = 0; d < 7; ++d) cursors.insert(cursors.end(), {1, 2});
  ASSERT_EQ(m.children.size(), cursors.size());
  for (size_t i = 0; i < cursors.size(); ++i) {
    EXPECT_EQ(m.children[i]->cursor, cursors[i]) << i;
    EXPECT_EQ(m.children[i]->flags, 0x20000000u) << i;
  }
  EXPECT_TRUE(sim.sound_events().empty()) << "the panel plays no sound";
}

// Checks both sides of the first draw: a later draw must leave the variables alone, while the
// first one must run power_up, even with no update before it.
TEST_F(RecorderEntry, FirstDrawClearsEverythingAndTurnsTheLightingOff) {
  set_var("ohpanel", 1);
  set_var("a", 4);
  sim.frame(module(kPanel));  // a second draw does nothing
  EXPECT_EQ(var("a"), 4);

  // Starts over so that ohpanel is already 1 when the panel loads. A 0 afterwards can then only
  // come from power_up.
  sim.reset();
  set_var("ohpanel", 1);
  start({kPanel});
  sim.frame(module(kPanel));  // the first draw comes before any update
  EXPECT_EQ(var("ohpanel"), 0) << "written through its binding";
  EXPECT_FALSE(lit(kPanel, kDigitA)) << "unlit before the first update";
}

// Deadlines are whole ticks: a press at 100 adds 3.6 and ends at 103, not 104. EVENT also sets the
// lamp test to end 90 ticks after the press, so a press at 101 gives 191 and 104.
TEST_F(RecorderEntry, TestAndEventTiming) {
  struct Press {
    double tick;
    size_t rect;
  };
  struct Row {
    std::vector<Press> presses;
    double test_until;   // the update tick at which test last went back to 0
    double event_until;  // the update tick at which evnt last went back to 0
    const char* why;
  } rows[] = {
      {{{100, kTest}}, 103, 0, "TEST: 3 ticks"},
      {{{100, kEvent}}, 190, 103, "EVENT: mark 3 ticks, lamp test 90"},
      {{{100, kTest}, {101, kEvent}}, 191, 104, "EVENT after TEST replaces its deadline"},
      {{{100, kEvent}, {120, kTest}}, 190, 103, "TEST during an EVENT's lamp test: nothing"},
      {{{100, kEvent}, {150, kEvent}}, 240, 153, "EVENT again after its mark: both restart"},
  };
  sim.reset();
  // Each row loads the panel again, so no deadline carries over. A second EVENT at 150 finds evnt
  // back at 0 since 103 and is accepted, which moves the end of test from 190 to 240 without a
  // fall in between.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    Simulator::Scoped scoped(sim);
    start({kPanel});
    step();
    size_t next = 0;
    double test_off = 0, event_off = 0;
    int32_t test_was = 0, event_was = 0;
    // Runs to 260, past the latest expected end at 240, so that a fall that comes too late is
    // still recorded and fails the row.
    for (double t = 2; t <= 260; ++t) {
      update_to(t);
      if (test_was == 1 && var("test") == 0) test_off = t;
      if (event_was == 1 && var("evnt") == 0) event_off = t;
      // The click follows the update of the same tick, so the press counts from t. The falls are
      // looked for before it, and the old values are stored after it, so the next tick compares
      // against the state the press left.
      if (next < r.presses.size() && r.presses[next].tick == t) click(kPanel, r.presses[next++].rect);
      test_was = var("test");
      event_was = var("evnt");
    }
    EXPECT_EQ(test_off, r.test_until);
    EXPECT_EQ(event_off, r.event_until);
  }
}

// A press starts its deadline from the tick as last refreshed, not from the simulator's current
// one. Here the deadline of 3 is already far behind at the first update, and 200 updates do not
// end the lamp test.
TEST_F(RecorderEntry, PressWhoseDeadlineTheTickPassesLeavesTestOnUntilAnEvent) {
  sim.reset();
  start({kPanel});
  sim.set_tick(1000);
  click(kPanel, kTest);  // before the first update the tick reads 0: deadline 3
  update(200);
  EXPECT_EQ(var("test"), 1);
  // EVENT tests only evnt, so it is accepted while test is still 1. It gives test a new deadline
  // 90 ticks ahead, which the 90 updates below just reach.
  click(kPanel, kEvent);
  update(90);
  EXPECT_EQ(var("test"), 0);
}

// The up step compares as unsigned: -1 becomes 4294967295, which is above the limit, so it stays.
// The down step refuses only 0 and saturates, so -1 goes to -2 and INT32_MIN stays where it is.
TEST_F(RecorderEntry, SelectorAndWheelsStopAtTheirBounds) {
  struct Row {
    const char* name;
    int32_t start;
    size_t rect;
    int32_t after;
    const char* why;
  } rows[] = {
      {"fdrmode", 2, kModeUp, 2, "mode at 2 stays"},
      {"fdrmode", 0, kModeDown, 0, "mode at 0 stays"},
      {"fdrmode", 1, kModeUp, 2, "mode up"},
      {"fdrmode", -1, kModeUp, -1, "the unsigned up test never raises a negative value"},
      {"fdrmode", -1, kModeDown, -2, "down lowers it further"},
      {"a", 9, digit_up(0), 9, "a wheel at 9 stays"},
      {"a", 0, digit_down(0), 0, "a wheel at 0 stays"},
      {"g", 8, digit_up(6), 9, "g up"},
      {"d", 5, digit_down(3), 4, "d down"},
      {"c", -3, digit_up(2), -3, "negative wheel not raised"},
      {"e", INT32_MIN, digit_down(4), INT32_MIN, "the lowest value stays the lowest"},
      {"fdrmode", INT32_MIN, kModeDown, INT32_MIN, "likewise the mode"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // The panel registers its own int32, so the value set here is the one the click steps. No
    // update is needed in between, and each row sets its own start.
    set_var(r.name, r.start);
    click(kPanel, r.rect);
    EXPECT_EQ(var(r.name), r.after);
  }
}

// The digits light only at exactly 1, while the overlay clamps its value to its two pictures. So 2
// shows overlay picture 1 with dark digits, and -3 shows picture 0.
TEST_F(RecorderEntry, LightingAndPictures) {
  struct Row {
    int32_t ohpanel;
    bool digits_lit;
    double lighting_picture;
  } rows[] = {{1, true, 1}, {0, false, 0}, {2, false, 1}, {-3, false, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ohpanel);
    set_var("ohpanel", r.ohpanel);
    // A step is needed because the elements read lights_copy, which update takes from ohpanel.
    step();
    for (size_t d = 0; d < 7; ++d) EXPECT_EQ(lit(kPanel, kDigitA + d), r.digits_lit);
    EXPECT_EQ(value(kPanel, kLighting), r.lighting_picture);
    EXPECT_TRUE(lit(kPanel, kLighting));
    EXPECT_TRUE(lit(kPanel, kTestLamp));
    EXPECT_TRUE(lit(kPanel, kEventLamp));
    EXPECT_FALSE(lit(kPanel, kModeSelector)) << "the selector keeps its draw flags as loaded";
  }
  // Pictures come from variables that anyone can write: they stay within each icon.
  set_var("fdrmode", -1);
  // Past the ten pictures of a wheel, so it must show the last one, 9. The 7 in b is in range and
  // shows that each wheel reads its own digit.
  set_var("a", 12);
  set_var("b", 7);
  step();
  EXPECT_EQ(value(kPanel, kModeSelector), 2) << "-1 read unsigned shows the last picture";
  EXPECT_EQ(value(kPanel, kDigitA), 9);
  EXPECT_EQ(value(kPanel, kDigitA + 1), 7);
}

// Names are refused before the panel loads, so its binding to ohpanel finds nothing. Reading the
// empty binding must then act like 0: overlay picture 0 and dark digits.
TEST_F(RecorderEntry, WithoutAnOhpanelInTheRegistryItRunsUnlit) {
  sim.reset();
  sim.registry().set_unknown_names(Registry::UnknownNames::Refuse);
  start({kPanel});
  step();
  click(kPanel, kTest);
  // Five steps go past the end of the TEST press, 3 ticks after it.
  step(5);
  EXPECT_FALSE(sim.registry().exists("ohpanel")) << "the binding is left empty";
  EXPECT_EQ(value(kPanel, kLighting), 0);
  EXPECT_FALSE(lit(kPanel, kDigitA));
  EXPECT_EQ(var("test"), 0) << "the lamp test works as ever";
}

// The panel plays no sound of its own, so the Terminate event can only come from the kill. The
// list is asserted non-empty first because back() on an empty one is undefined.
TEST_F(RecorderEntry, KillStopsSoundsFreesAndUnregistersInOrder) {
  LoadedModule& m = module(kPanel);
  sim.kill(m);
  const std::vector<std::string> expected = {"fdrmode", "test", "evnt", "a", "b",
                                             "c",       "d",    "e",    "f", "g"};
  EXPECT_EQ(m.unregistered, expected);
  ASSERT_FALSE(sim.sound_events().empty());
  EXPECT_EQ(sim.sound_events().back().event.call, SoundCall::Terminate);
  EXPECT_EQ(m.sound_references, 0);
}

}  // namespace
}  // namespace host
