// The annunciator recall buttons through the stand-in: the recall cycle and the all flag tick
// by tick, second clicks, the flash periods and their clearing, the door tokens, the lamp test
// and the first draw.
#include <map>
#include <string>

#include "module_test.h"

namespace host {
namespace {

constexpr const char* kPanel = "tarqannunbuttons";
constexpr int32_t kBusVolts = 753, kDoorOpenA = 867, kDoorOpenB = 868;

// Elements in chain order; mouse rectangles in chain order without MON.
enum Element : size_t { kBackground, kDoor, kIce, kElec, kCtrl, kMisc, kMon, kHyd, kEng };
// MON has no rectangle, so the numbers part from the element indexes after MISC: kHydRect is 5
// while kHyd is 7.
enum Rect : size_t { kDoorRect, kIceRect, kElecRect, kCtrlRect, kMiscRect, kHydRect, kEngRect };

struct Category {
  const char* shown;
  const char* flash;
  size_t element;
  size_t rect;
  int32_t blink_ticks;
};
// The blink periods are repeated here and not read from the module, so changing one in the module
// makes the flash test fail until this table agrees.
const Category kCategories[] = {
    {"door", "doorflash", kDoor, kDoorRect, 18}, {"ice", "iceflash", kIce, kIceRect, 20},
    {"elec", "elecflash", kElec, kElecRect, 16}, {"ctrl", "ctrlflash", kCtrl, kCtrlRect, 18},
    {"misc", "miscflash", kMisc, kMiscRect, 20}, {"hyd", "hydflash", kHyd, kHydRect, 18},
    {"eng", "engflash", kEng, kEngRect, 16},
};

class RecallButtons : public ModuleTest {
 protected:
  void SetUp() override {
    start({kPanel});
    set_token(kBusVolts, 28);
    // Gets the first draw over with, since it runs power_up, which resets the timers and writes
    // elecflash.
    step();
  }
  int32_t tick() { return static_cast<int32_t>(sim.token(1)); }
  // Moves forward one step at a time and does nothing when the tick is already at or past t.
  void step_to(int32_t t) {
    while (tick() < t) step();
  }
};

// Every change of elec and all after a click at tick 50, as (tick of the update, value).
TEST_F(RecallButtons, RecallCycleAndTheAllFlagTickByTick) {
  step_to(49);
  EXPECT_EQ(var("all"), 1) << "re-armed 20 ticks after the start, no category shown";
  step_to(50);
  // recall counts from the tick of the latest update, 50, so the show deadline is 70 and the hide
  // deadline 158.
  click(kPanel, kElecRect);
  EXPECT_EQ(var("all"), 0) << "a click drops all at once";
  std::map<std::string, std::vector<std::pair<int32_t, int32_t>>> changes;
  int32_t elec = var("elec"), all = var("all");
  bool elec_lit = false;
  int32_t lit_from = 0, lit_to = 0;
  while (tick() < 250) {
    step();
    // The assignment inside the entry also moves the value compared against, so only changes are
    // recorded.
    if (var("elec") != elec) changes["elec"].push_back({tick(), elec = var("elec")});
    if (var("all") != all) changes["all"].push_back({tick(), all = var("all")});
    if (shown(kPanel, kElec) != elec_lit) {
      elec_lit = !elec_lit;
      (elec_lit ? lit_from : lit_to) = tick();
    }
  }
  using Changes = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(changes["elec"], (Changes{{70, 1}, {158, 0}})) << "shown from t + 20 to t + 108";
  // The update at 51 finds all at 0 and nothing shown and sets the re-arm for 51 + 20 = 71. At 72
  // the shown category drops all again. The category goes out at 158 after that update's re-arm
  // check, so the next deadline is set at 159 for 179.
  EXPECT_EQ(changes["all"], (Changes{{71, 1}, {72, 0}, {179, 1}}))
      << "the re-arm set on the update after the click pulses all one update after the "
         "category came on; the next re-arm starts on the update after the category went "
         "out, and all returns 20 ticks later";
  EXPECT_EQ(lit_from, 71) << "the light reads the copy of the update: one update late";
  EXPECT_EQ(lit_to, 159);
}

TEST_F(RecallButtons, SecondClickMovesBothDeadlines) {
  step_to(100);
  click(kPanel, kHydRect);
  step_to(150);
  // Moves the deadlines from 120 and 208 to 170 and 258. The flag is already 1 and a click does
  // not clear it, so the category stays on throughout.
  click(kPanel, kHydRect);
  step_to(169);
  EXPECT_EQ(var("hyd"), 1) << "shown since 120";
  step_to(208);
  EXPECT_EQ(var("hyd"), 1) << "the first click's hide at 208 was moved";
  step_to(257);
  EXPECT_EQ(var("hyd"), 1);
  step_to(258);
  EXPECT_EQ(var("hyd"), 0) << "the second click's t + 108";
}

TEST_F(RecallButtons, ShownCategoriesClearTheOtherFlashFlags) {
  step_to(10);
  click(kPanel, kIceRect);
  step_to(12);
  click(kPanel, kEngRect);
  // ICE comes on at 10 + 20 = 30 and ENG at 12 + 20 = 32, so this is the first tick with both
  // flags at 1.
  step_to(32);
  ASSERT_EQ(var("ice"), 1);
  ASSERT_EQ(var("eng"), 1);
  for (const Category& c : kCategories) set_var(c.flash, 1);
  update();
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.flash);
    EXPECT_EQ(var(c.flash), 0) << "two categories shown: each clears the other's flag too";
  }
  step_to(119);  // ice went out at 118; eng goes out at 120, after that update's clearing
  for (const Category& c : kCategories) set_var(c.flash, 1);
  // The flags of the first round were cleared before the step that starts flash deadlines, so no
  // old deadline is running that could clear engflash here.
  update();
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.flash);
    // The std::string makes this a comparison of text and not of pointers.
    EXPECT_EQ(var(c.flash), c.shown == std::string("eng") ? 1 : 0) << "eng alone: not its own";
  }
}

TEST_F(RecallButtons, FlashFlagsBlinkAndClear64TicksAfterTheyWereSeen) {
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.flash);
    // The light reads a copy that is one update behind the flag. The gap lets the previous
    // category's copy fall to 0 before its light is expected to be dark.
    step_to(tick() + 5);
    set_var(c.flash, 1);
    // The flag is written between updates, so the next update is the first to see it and sets the
    // deadline to this tick + 64.
    const int32_t seen = tick() + 1;
    int lit = 0;
    while (var(c.flash) == 1) {
      step();
      if (tick() == seen + 30) set_var(c.flash, 1);  // set again while the deadline runs
      // Lit in the first half of the period: with 16 ticks, remainders 0 to 7 are lit and 8 to 15
      // dark.
      const bool phase = tick() % c.blink_ticks < c.blink_ticks / 2;
      // The update that clears the flag took its copy beforehand, so the light is not compared
      // with the phase on that last step.
      if (var(c.flash) == 1) {
        EXPECT_EQ(shown(kPanel, c.element), phase) << "tick " << tick();
      }
      lit += shown(kPanel, c.element);
      for (const Category& other : kCategories) {
        if (other.element != c.element) {
          EXPECT_FALSE(shown(kPanel, other.element));
        }
      }
    }
    EXPECT_EQ(tick(), seen + 64) << "cleared at the first deadline";
    // Guards against a light that never came on at all.
    EXPECT_GT(lit, 0);
  }
}

TEST_F(RecallButtons, DoorTokensMonAndTheLampTest) {
  struct Row {
    double door_a, door_b;
    int32_t test;
    double bus_volts;
    std::vector<size_t> shown;
    const char* why;
  } rows[] = {
      {0, 0, 0, 28, {}, "nothing"},
      {0.5, 0, 0, 28, {kDoor}, "door A above 0"},
      {-1, 0, 0, 28, {}, "door A not above 0"},
      {0, 1, 0, 28, {kDoor}, "door B at 1"},
      {0, 2, 0, 28, {}, "door B compares with 1"},
      {0, 0, 1, 28, {kDoor, kIce, kElec, kCtrl, kMisc, kMon, kHyd, kEng}, "lamp test, MON too"},
      {1, 1, 1, 0, {}, "no light without power"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // Each row writes all four inputs, so nothing carries over from the row before.
    set_token(kDoorOpenA, r.door_a);
    set_token(kDoorOpenB, r.door_b);
    set_var("test", r.test);
    set_token(kBusVolts, r.bus_volts);
    step();
    std::vector<size_t> got;
    for (size_t i = 1; i <= kEng; ++i) {
      if (shown(kPanel, i)) got.push_back(i);
      EXPECT_TRUE(lit(kPanel, i));
    }
    EXPECT_EQ(got, r.shown);
  }
  // Eight lights but seven rectangles, since MON cannot be clicked.
  EXPECT_EQ(module(kPanel).children.size(), 7u) << "no rectangle over MON";
}

TEST_F(RecallButtons, FirstDrawClearsElecflashAlone) {
  sim.reset();
  start({kPanel});
  for (const Category& c : kCategories) set_var(c.flash, 1);
  // The flags are written before the first draw because power_up runs there and sets elecflash to
  // 0 while leaving the other flags alone.
  sim.frame(module(kPanel));
  for (const Category& c : kCategories)
    EXPECT_EQ(var(c.flash), c.flash == std::string("elecflash") ? 0 : 1) << c.flash;
}

}  // namespace
}  // namespace host
